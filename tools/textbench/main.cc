// Writes a 1000 x 1000 real array to a text data file in row order, reads
// it back, checks that every value came back as written, and prints how
// long each direction took. The file goes to the temporary folder (or to
// the path given as the only argument) and is deleted at the end.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "run/unit_io.h"
#include "run/unit_pool.h"
#include "run/run_control.h"
#include "textfiles/array_text_entry.h"

namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 1000;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int open_unit(const std::string& name, UnitAccess access) {
  std::string errmes(70, ' ');
  int unit = 0;
  VXUNIT("new", unit, errmes);
  UnitOpenSpec how;
  how.form = UnitForm::kFormatted;
  how.access = access;
  return unit_open(unit, name, how) == 0 ? unit : -1;
}

// One call of the real entry point on the whole array, vector mode, no labels.
int transfer(char action, int unit, std::vector<float>& values, std::string& errmes) {
  Sizes7 sizes{kRows, kColumns, 1, 1, 1, 1, 1};
  std::string order = "row";
  const std::vector<std::string> no_names;
  const std::vector<int> no_offsets;
  const SetLabels tables{0, no_names, no_names, no_offsets, 0, no_names};
  int ok = 0;
  RWR7TX(action, unit, 'v', 1, 0, 2, sizes, {}, {1, 1, 1, 1, 1, 1, 1},
         static_cast<int>(values.size()), "DWA", values, 1, sizes, order, ' ', 0, 80, 1, 0,
         "BENCH", {1, 2}, {}, tables, 0, ok, 0, " ", " ", errmes);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name =
      argc > 1 ? argv[1]
               : (std::filesystem::temp_directory_path() / "textbench.txt").string();
  std::string errmes(70, ' ');
  VXSREC(1, errmes);
  delete_file(name);

  std::vector<float> values(static_cast<std::size_t>(kRows) * kColumns);
  for (std::size_t k = 0; k < values.size(); ++k) {
    values[k] = static_cast<float>(static_cast<double>(k % 9973) * 1.2345 - 4000.0) *
                (k % 3 == 0 ? 1e-6f : 1.0f);
  }

  int unit = open_unit(name, UnitAccess::kCreate);
  auto start = std::chrono::steady_clock::now();
  const int wrote = unit < 0 ? 0 : transfer('w', unit, values, errmes);
  const double write_seconds = seconds_since(start);
  unit_close(unit, true);
  const auto bytes = std::filesystem::file_size(name);

  std::vector<float> back(values.size(), 0.0f);
  unit = open_unit(name, UnitAccess::kRead);
  start = std::chrono::steady_clock::now();
  const int read = unit < 0 ? 0 : transfer('r', unit, back, errmes);
  const double read_seconds = seconds_since(start);
  unit_close(unit, true);
  delete_file(name);

  std::size_t differ = 0;
  for (std::size_t k = 0; k < values.size(); ++k) differ += back[k] != values[k] ? 1 : 0;
  std::printf("textbench: %d x %d reals, row order, file of %llu bytes\n", kRows, kColumns,
              static_cast<unsigned long long>(bytes));
  std::printf("  write: %.3f s (%.2f million values/s)%s\n", write_seconds,
              1e-6 * static_cast<double>(values.size()) / write_seconds, wrote ? "" : " FAILED");
  std::printf("  read:  %.3f s (%.2f million values/s)%s\n", read_seconds,
              1e-6 * static_cast<double>(values.size()) / read_seconds, read ? "" : " FAILED");
  std::printf("  values read back different from those written: %zu\n", differ);
  return wrote && read && differ == 0 ? 0 : 1;
}
