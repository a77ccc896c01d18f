// Writes a 1000 x 1000 real array to a text data file in row order, reads
// it back, checks that every value came back as written, and prints how
// long each direction took. The file goes to the temporary folder (or to
// the path given as the only argument) and is deleted at the end.
//
// Beside its own figures it times what the values alone cost: a plain
// std::to_chars loop that writes each value into the same 15 columns of
// lines in memory, and a plain std::from_chars loop that reads them back.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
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

// The value lines of the file as a plain loop builds them in memory: five
// 15-character fields a line, each value in exponent form with nine
// significant digits from one std::to_chars call. TEXT comes sized and
// touched, so that the loop pays for no new memory.
void plain_lines(const std::vector<float>& values, std::string& text) {
  char* out = text.data();
  for (std::size_t row = 0; row < static_cast<std::size_t>(kRows); ++row) {
    for (int done = 0; done < kColumns; done += 5) {
      const int n = std::min(5, kColumns - done);
      std::fill(out, out + 16 * n, ' ');
      for (int i = 0; i < n; ++i) {
        // Row order: element (row, column) of the array stands at row + column x rows.
        const float value = values[row + static_cast<std::size_t>(done + i) * kRows];
        char field[15];
        const auto written =
            std::to_chars(field, field + 15, value, std::chars_format::scientific, 8);
        std::copy_backward(field, written.ptr, out + 16 * i + 16);
      }
      out += 16 * n;
      *out++ = '\n';
    }
  }
}

// The size of the text of plain_lines.
std::size_t plain_size() {
  return static_cast<std::size_t>(kRows) *
         (static_cast<std::size_t>(kColumns) * 16 + (kColumns + 4) / 5);
}

// Reads the fields of TEXT back with std::from_chars, in the order written.
std::size_t plain_read(const std::string& text, std::vector<float>& values) {
  std::size_t count = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\n')) ++p;
    if (p == end) break;
    float value = 0.0f;
    const auto got = std::from_chars(p, end, value);
    if (got.ec != std::errc()) return count;
    const std::size_t row = (count / kColumns) % kRows;
    const std::size_t column = count % kColumns;
    values[row + column * kRows] = value;
    ++count;
    p = got.ptr;
  }
  return count;
}

constexpr const char* kUsage =
    "usage: textbench [file]\n"
    "Times writing and reading 1000 x 1000 reals as a text data file, in the file named\n"
    "(default: textbench.txt in the temporary folder), which is deleted at the end, and\n"
    "beside them plain std::to_chars and std::from_chars loops over the same fields in memory.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "--help" || arg == "-h") {
      std::printf("%s", kUsage);
      return 0;
    }
  }
  const char* refused = argc > 2                        ? "one file at most"
                        : argc == 2 && argv[1][0] == '-' ? "unknown option"
                                                         : nullptr;
  if (refused != nullptr) {
    std::fprintf(stderr, "textbench: %s: %s\n%s", refused, argv[argc - 1], kUsage);
    return 2;
  }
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

  std::size_t differ = 0;
  for (std::size_t k = 0; k < values.size(); ++k) differ += back[k] != values[k] ? 1 : 0;

  std::string plain(plain_size(), ' ');
  start = std::chrono::steady_clock::now();
  plain_lines(values, plain);
  const double plain_write_seconds = seconds_since(start);
  std::vector<float> plain_back(values.size(), 0.0f);
  start = std::chrono::steady_clock::now();
  const std::size_t plain_count = plain_read(plain, plain_back);
  const double plain_read_seconds = seconds_since(start);
  std::size_t plain_differ = plain_count == values.size() ? 0 : values.size();
  for (std::size_t k = 0; k < values.size(); ++k) {
    plain_differ += plain_back[k] != values[k] ? 1 : 0;
  }
  std::printf("textbench: %d x %d reals, row order, file of %llu bytes\n", kRows, kColumns,
              static_cast<unsigned long long>(bytes));
  std::printf("  write: %.3f s (%.2f million values/s)%s\n", write_seconds,
              1e-6 * static_cast<double>(values.size()) / write_seconds, wrote ? "" : " FAILED");
  std::printf("  read:  %.3f s (%.2f million values/s)%s\n", read_seconds,
              1e-6 * static_cast<double>(values.size()) / read_seconds, read ? "" : " FAILED");
  std::printf("  values read back different from those written: %zu\n", differ);
  const double million = 1e-6 * static_cast<double>(values.size());
  std::printf("plain std::to_chars / std::from_chars loops over the same fields, in memory:\n");
  std::printf("  write: %.3f s (%.2f million values/s); the file takes %.1f times as long\n",
              plain_write_seconds, million / plain_write_seconds,
              write_seconds / plain_write_seconds);
  std::printf("  read:  %.3f s (%.2f million values/s); the file takes %.1f times as long\n",
              plain_read_seconds, million / plain_read_seconds, read_seconds / plain_read_seconds);
  std::printf("  values read back different from those written: %zu\n", plain_differ);
  delete_file(name);
  return wrote && read && differ == 0 ? 0 : 1;
}
