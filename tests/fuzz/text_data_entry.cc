// The fuzzer's bytes as a text data file, read as a READ statement reads it:
// real arrays through RWR7TX into a section of an array and into a vector
// whose size the file tells, and an integer matrix through RWI2TX, one after
// the other from the same file until one of them stops. Inputs of odd length
// run in batch mode, the others in recovery mode. Every buffer has guard
// elements past the room it was given.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_run.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "support/test_units.h"
#include "textfiles/array_text_entry.h"

namespace {

// Room of the arrays: 6 x 6 x 6 reals, a vector of 216, 6 x 6 integers.
const Sizes7 kDeclared{6, 6, 6, 1, 1, 1, 1};
constexpr int kRealRoom = 216;
constexpr int kIntegerRows = 6;
constexpr int kIntegerColumns = 6;

// Three sets with known element names (ROW, COL, K), for the labels.
struct Labels {
  std::vector<std::string> names = {pad_text("ROW", 12), pad_text("COL", 12), pad_text("K", 12)};
  std::vector<std::string> status = {"k", "k", "k"};
  std::vector<int> first = {1, 7, 13};
  std::vector<std::string> elements;
  Labels() {
    for (const char* stem : {"r", "c", "k"}) {
      for (int k = 1; k <= 6; ++k) elements.push_back(pad_text(stem + std::to_string(k), 12));
    }
  }
  SetLabels view() const { return {3, names, status, first, 18, elements}; }
};

struct Reads {
  int unit;
  SetLabels labels;
  std::string fault;
  bool stopped = false;

  // One read; the file is read on while the reads end sound.
  template <typename Read>
  void run(const std::string& who, Read read) {
    if (!fault.empty() || stopped) return;
    std::string errmes = fresh_errmes();
    int ok = 0;
    read(ok, errmes);
    fault = error_text_fault(who, errmes);
    stopped = is_error(errmes) || ok == 0;
  }
};

}  // namespace

std::string fuzz_text_data(std::string_view data) {
  FuzzRun run;
  std::string errmes = fresh_errmes();
  if (data.size() % 2 == 1) VXSREC(0, errmes);
  run.dir.write("data.txt", std::string(data));
  const int unit = open_test_unit("data.txt", UnitForm::kFormatted, UnitAccess::kRead);
  if (unit < 0) return "the file could not be opened";
  const Labels labels;
  Reads r{unit, labels.view(), ""};
  const Sizes7 sets{1, 2, 3, 1, 1, 1, 1};
  std::vector<float> array = guarded(kRealRoom, -9.0F);
  std::vector<float> vector = guarded(kRealRoom, -9.0F);
  std::vector<int> integers = guarded(kIntegerRows * kIntegerColumns, -9);
  const std::span<float> array_room = std::span(array).first(kRealRoom);
  const std::span<float> vector_room = std::span(vector).first(kRealRoom);
  for (int round = 0; round < 3 && r.fault.empty() && !r.stopped; ++round) {
    // A section 4 x 3 x 2 at (2, 1, 3) of the array, labelled.
    r.run("RWR7TX", [&](int& ok, std::string& e) {
      Sizes7 sizes{4, 3, 2, 1, 1, 1, 1};
      std::string order = "row";
      RWR7TX('r', r.unit, 'a', 1, 0, 3, kDeclared, array_room, {2, 1, 3, 1, 1, 1, 1}, kRealRoom,
             "DWA", vector_room, 1, sizes, order, ' ', 0, 80, 18, 1, "V", sets, {}, r.labels, 1,
             ok, 0, " ", " ", e);
    });
    // A vector of whatever size the file tells.
    r.run("RWR7TX", [&](int& ok, std::string& e) {
      Sizes7 sizes{1, 1, 1, 1, 1, 1, 1};
      std::string order = "row";
      RWR7TX('r', r.unit, 'v', 0, 0, 7, kDeclared, {}, {1, 1, 1, 1, 1, 1, 1}, kRealRoom, "DWA",
             vector_room, 1, sizes, order, ' ', 0, 80, 0, 0, "V", {1, 2, 3, 4, 5, 6, 7}, {},
             r.labels, 0, ok, 0, " ", " ", e);
    });
    // An integer matrix 3 x 4 at (2, 2).
    r.run("RWI2TX", [&](int& ok, std::string& e) {
      std::string order = "row";
      RWI2TX('r', r.unit, order, 2, std::span(integers).first(kIntegerRows * kIntegerColumns),
             ',', 80, {kIntegerRows, kIntegerColumns}, {2, 2}, {3, 4}, 18, 1, "M", {1, 2},
             {0, 0}, r.labels, 1, ok, 0, " ", " ", e);
    });
  }
  unit_close(unit, true);
  if (!r.fault.empty()) return r.fault;
  if (std::string f = guard_fault("RWR7TX's array", array, -9.0F); !f.empty()) return f;
  if (std::string f = guard_fault("RWR7TX's vector", vector, -9.0F); !f.empty()) return f;
  return guard_fault("RWI2TX", integers, -9);
}
