// Scaffolding for the set and subset builders: statement records built by
// hand from their byte layouts, a small set table with listed names, a data
// file bound to logical file 1, and the read unit, in a fresh environment.
#pragma once

#include <string>
#include <vector>

#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "run/units/unit_pool.h"
#include "model_tables/read_unit.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "modules/work_arrays.h"
#include "support/run_settings.h"

namespace settest {

using hatest::chars;
using hatest::i4;
using hatest::Records;

/// The fields of a set statement record; defaults describe a fixed-size ordinary set.
struct SetFields {
  int number = 3;
  std::string name = "NEWSET";
  int szub0 = 0;
  char type = 'n', szst = 'f', elst = 'f';
  int elfn = 0;
  std::string elhd = "    ";
  int isin = 0, iein = 0, szcn = 0, iscn = 0, iecn = 0;
  std::string stem = "";
  char iscomp = ' ';
  int opst1 = 0, opst2 = 0, setcnd = 0;
};

inline std::string group_code(const std::string& code) { return "    " + code; }

inline std::string set_record(const SetFields& f) {
  return "    " + i4(f.number) + chars(f.name, 12) + i4(f.szub0) + std::string(1, f.type) +
         std::string(1, f.szst) + std::string(1, f.elst) + i4(f.elfn) + chars(f.elhd, 4) +
         i4(f.isin) + i4(f.iein) + i4(f.szcn) + i4(f.iscn) + i4(f.iecn) + chars(f.stem, 6) +
         std::string(1, f.iscomp) + i4(f.opst1) + i4(f.opst2) + i4(f.setcnd);
}

/// The record of an ordinary subset statement (SSTP 'e', 'n' or 'f').
inline std::string subset_record(int number, int small, int big, char sstp, int file,
                                 const std::string& header, const std::string& small_name,
                                 const std::string& big_name) {
  return "    " + i4(number) + i4(small) + i4(big) + std::string(1, sstp) + i4(file) +
         chars(header, 4) + chars(small_name, 12) + chars(big_name, 12);
}

/// Element names blank-padded to 12 characters.
inline std::vector<std::string> names12(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) out.push_back(chars(n, 12));
  return out;
}

/// Sets 1 .. 4 with listed names in sets 1, 2 and 4 (set 3 has no place yet),
/// the preliminary pass running, and logical file 1 bound to "data.har".
class SetWorld {
 public:
  SetWorld() {
    set_default_run_settings();
    pass_control() = PassControlWords{};
    pass_control().PRELIM = 1;
    work_arrays() = WorkArrays{};
    define({{"a", "b", "c", "d", "e"}, {"b", "D"}, {}, {"x", "y"}});
    AFN[0] = chars("data.har", 128);
    std::string errmes;
    VXUNIT("new", rdun, errmes);
    read.RDUN = rdun;
  }

  /// Gives the sets these listed names, one block after the other (an empty list: no place).
  void define(const std::vector<std::vector<std::string>>& sets) {
    const int n = static_cast<int>(sets.size());
    SSZ.assign(n, 0);
    SZUB.assign(n, 0);
    STIST.assign(n, 0);
    ELAD.assign(n, 0);
    STNM.assign(n, std::string(12, ' '));
    std::vector<std::string> all;
    for (int s = 0; s < n; ++s) {
      STNM[s] = chars("SET" + std::to_string(s + 1), 12);
      if (sets[s].empty()) continue;
      ELAD[s] = static_cast<int>(all.size()) + 1;
      SSZ[s] = SZUB[s] = static_cast<int>(sets[s].size());
      for (const auto& name : sets[s]) all.push_back(chars(name, 12));
    }
    elements = ElementTable{all, static_cast<int>(all.size()), true};
    pass_control().NUMEL = static_cast<int>(all.size());
  }

  /// Writes the Header Array file "data.har" from encoded records.
  void data_file(const Records& records) {
    const int unit = env.create("data.har");
    for (const auto& r : records) unit_write_record(unit, r);
    unit_close(unit, true);
  }

  /// Opens the statement records on a unit of their own.
  int statements(const Records& records) {
    return env.open_records("s" + std::to_string(++files) + ".axs", records);
  }

  /// The names of SET as placed.
  std::vector<std::string> names_of(int set) const {
    const int first = ELAD[set - 1];
    return std::vector<std::string>(elements.STEL.begin() + first - 1,
                                    elements.STEL.begin() + first - 1 + SSZ[set - 1]);
  }

  hatest::HaEnv env;
  std::vector<int> SSZ, SZUB, STIST, ELAD;
  std::vector<std::string> STNM;
  ElementTable& elements = element_table();  ///< the run's table, which MQINCP grows
  std::vector<int> ICMEM = {0, 0, 0};
  std::vector<std::string> AFN = std::vector<std::string>(9, std::string(128, ' '));
  std::vector<std::string> AFS = std::vector<std::string>(9, "n");
  int LFNORD = 0;
  int rdun = 0;
  ReadUnit read{1, AFN, AFS, LFNORD, 1, 0};
  std::vector<int> SSMP = std::vector<int>(20, 0);
  std::vector<int> SSMPST = std::vector<int>(5, 0);
  int SERSTY = 1;
  int files = 0;
};

/// A character header of names in the encoder's records.
inline Records names_header(const std::string& header, const std::vector<std::string>& names,
                            int length) {
  std::vector<std::string> cut;
  for (const auto& n : names) cut.push_back(chars(n, length));
  return {hatest::header(header),
          hatest::descriptor("1C", "names", {static_cast<int>(names.size()), length}),
          hatest::strings(1, static_cast<int>(names.size()), cut)};
}

}  // namespace settest
