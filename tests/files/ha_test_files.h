// Test scaffolding for the Header Array routines: a fresh run environment
// with the echo on, a scratch folder, and unformatted files made of given
// records (written through the unit layer, so in this build's framing).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace hatest {

using Records = std::vector<std::string>;

// A fresh environment: stores reset, LOG off, echo on, no warnings, the
// duplicate-header policy 'd', a captured terminal and a scratch folder.
class HaEnv {
 public:
  HaEnv() {
    std::string errmes;
    VXSEHA("on", errmes);
    int zero = 0;
    VXWRN("st", zero);
    char policy = 'd';
    char seen = 'n';
    VXDPHS('s', policy, seen, 0, errmes);
  }
  ~HaEnv() { unit_close_all(); }

  // Creates NAME holding RECORDS and opens it for reading and writing on a new unit.
  int open_records(const std::string& name, const Records& records) {
    const int unit = create(name);
    for (const auto& r : records) EXPECT_EQ(unit_write_record(unit, r), kIoOk);
    EXPECT_EQ(unit_rewind(unit), kIoOk);
    return unit;
  }

  // Creates an empty unformatted file NAME on a new unit.
  int create(const std::string& name) {
    int unit = 0;
    std::string errmes;
    VXUNIT("new", unit, errmes);
    UnitOpenSpec spec;
    spec.form = UnitForm::kUnformatted;
    spec.access = UnitAccess::kCreate;
    EXPECT_EQ(unit_open(unit, (dir.path() / name).string(), spec), kIoOk);
    return unit;
  }

  int warnings() const {
    int n = 0;
    VXWRN("hm", n);
    return n;
  }

  // The lines printed so far, joined.
  std::string printed() const { return env.terminal.text(); }

  RunEnvForTest env;
  ScratchDir dir;
};

// Every record of the file on UNIT, from its start; the unit is left at its end.
inline Records records_of(int unit) {
  Records all;
  EXPECT_EQ(unit_rewind(unit), kIoOk);
  std::string r;
  while (unit_read_record(unit, r) == kIoOk) all.push_back(r);
  return all;
}

// The next record on UNIT (empty at the end of the file).
inline std::string next_record(int unit) {
  std::string r;
  return unit_read_record(unit, r) == kIoOk ? r : std::string();
}

using ::errmes70;

inline std::string trimmed_text(const std::string& s) {
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace hatest
