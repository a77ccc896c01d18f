// Listing the headers of a Header Array file: a header record is the one
// record of an array whose first four characters are not blank, so listing
// reads four characters of each record and nothing more.
#include "files/header_list.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "run/units/file_positioning.h"
#include "files/ha_codec_support.h"
#include "files/ha_read_failures.h"
#include "files/header_array_layout.h"
#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

constexpr std::string_view kSortAlphabet =
    " 0123456789AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz";
constexpr std::int64_t kSortBase = 65;
constexpr int kOutsideAlphabet = 64;

bool has_header_entries(std::span<const std::string> list) {
  return list.empty() || list.front().size() == hafmt::kHeaderLength;
}

using ReadReport = void (*)(int unit, int status, std::string& errmes);

// Reads the first four characters of every record from the start and counts
// the headers in COUNT; unless COUNTONLY, each goes into LIST, within
// CAPACITY (named CAPNAME). REPORT words a failed read. False after an error.
bool collect_headers(int unit, const std::string& name, bool countonly, int capacity,
                     const std::string& capname, std::span<std::string> list, int& count,
                     ReadReport report, std::string& errmes) {
  count = 0;
  auto collect = [&](const std::string& header) {
    ++count;
    if (countonly) return true;
    INCPAR(count, capacity, capname, errmes);
    if (error_passed_on(name, errmes)) return false;
    list[static_cast<std::size_t>(count - 1)] = header;
    return true;
  };
  VXREW(unit, errmes);
  if (error_passed_on(name, errmes)) return false;
  for (;;) {
    std::string lead;
    const int status = unit_read_prefix(unit, hafmt::kHeaderLength, lead);
    if (status == kIoEnd) break;
    if (status != kIoOk) {
      report(unit, status, errmes);
      PERETM(name, errmes);
      return false;
    }
    if (!is_blank(lead) && !collect(lead)) return false;
  }
  VXREW(unit, errmes);
  if (error_passed_on(name, errmes)) return false;
  return true;
}

// Whether entry A belongs before entry B: a smaller key, or an equal key and
// every character code of A at most that of B.
bool goes_before(const std::string& a, std::int64_t key_a, const std::string& b) {
  const std::int64_t key_b = ANVAL(b);
  if (key_a != key_b) return key_a < key_b;
  for (std::size_t k = 0; k < hafmt::kHeaderLength; ++k) {
    if (static_cast<unsigned char>(a[k]) > static_cast<unsigned char>(b[k])) return false;
  }
  return true;
}

}  // namespace

void LSTHD2(int unit, int countonly, int capacity, const std::string& capname,
            std::span<std::string> list, int& count, std::string& errmes) {
  const std::string name = "LSTHD2";
  if (!has_header_entries(list)) {
    fail_internal(name, "E-UNEXPECTED HEADER LENGTH", errmes);
    return;
  }
  if (countonly == 0 && !holds_declared(list.size(), capacity, name, errmes)) return;
  collect_headers(unit, name, countonly != 0, capacity, capname, list, count, VXRERR, errmes);
}

void LISTHD(int unit, int capacity, const std::string& capname, std::span<std::string> list,
            int& count, std::string& errmes) {
  const std::string name = "LISTHD";
  if (!has_header_entries(list)) {
    fail_traced(name, "E-UNEXPECTED HEADER LENGTH", errmes);
    return;
  }
  if (!holds_declared(list.size(), capacity, name, errmes)) return;
  if (!collect_headers(unit, name, false, capacity, capname, list, count,
                       report_header_read_failure, errmes)) {
    return;
  }
  int nodup = 1;
  DUPHD(capacity, count, list, nodup, errmes);
  if (error_passed_on(name, errmes)) return;
  if (nodup == 0) {
    char policy = ' ';
    char seen = 'y';
    VXDPHS('o', policy, seen, unit, errmes);
    if (error_passed_on(name, errmes)) return;
  }
  STHDAN(capacity, list, count, errmes);
  if (is_error(errmes)) PERET(name);
}

void DUPHD(int capacity, int count, std::span<const std::string> list, int& nodup,
           std::string& errmes) {
  const std::string name = "DUPHD ";
  (void)capacity;
  nodup = 1;
  if (count < 2) return;
  if (!holds_declared(list.size(), count, name, errmes)) return;
  auto print = [&](const std::string& f1, const std::string& f2, const std::string& c1, int i1) {
    VXTO2(f1, f2, c1, " ", i1, 0, errmes);
    if (!is_error(errmes)) return true;
    PERET(name);
    return false;
  };
  auto entry_line = [&](int position) {
    return print("       %i                  %s", "\\x", list[position - 1], position);
  };
  // The positions of each header in file order, the headers equal apart from
  // letter case together, so that a file of many headers is checked in one
  // pass rather than pair by pair.
  std::unordered_map<std::string, std::vector<int>> positions;
  positions.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) positions[upper_case(list[i - 1])].push_back(i);
  if (positions.size() == static_cast<std::size_t>(count)) return;
  // Each group of duplicates is shown at its first header's position.
  for (int i = 1; i < count; ++i) {
    const std::vector<int>& same = positions.at(upper_case(list[i - 1]));
    if (same.size() < 2 || same.front() != i) continue;
    if (nodup == 1) {
      if (!print("\\n \\%\\%WARNING.   This Header Array file contains two or more",
                 "\\n  different arrays with headers which are identical (apart", " ", 0) ||
          !print("   from possible differences between upper and lower case",
                 "\\n    letters).", " ", 0) ||
          !print("\\n NOTE that a Header Array file should not contain two such",
                 "\\n  headers because results of reading data from such a file", " ", 0) ||
          !print("   are unpredictable.",
                 "\\n\\n Details of such duplicate headers are displayed below.", " ", 0)) {
        return;
      }
      count_warning();
      set_error(errmes, "W-Duplicate headers");
      nodup = 0;
    }
    if (!print("\\n\\n **** Below are details %s", "\\x",
               "of two (or more) identical headers. ***", 0) ||
        !print("\\n   POSITION ON FILE        HEADER\\n", "\\x", " ", 0)) {
      return;
    }
    for (const int k : same) {
      if (!entry_line(k)) return;
    }
  }
  if (nodup == 0) print("**** END OF WARNING about duplicate headers.  ********\\n", "\\x", " ", 0);
}

void STHDAN(int capacity, std::span<std::string> list, int count, std::string& errmes) {
  const std::string name = "STHDAN";
  (void)capacity;
  if (!has_header_entries(list)) {
    fail_traced(name, "E-UNEXPECTED HEADER LENGTH", errmes);
    return;
  }
  if (count < 2) return;
  if (!holds_declared(list.size(), count, name, errmes)) return;
  for (int i = 2; i <= count; ++i) {
    const std::string moving = list[i - 1];
    const std::int64_t key = ANVAL(moving);
    for (int j = 1; j < i; ++j) {
      if (!goes_before(moving, key, list[j - 1])) continue;
      std::move_backward(list.begin() + (j - 1), list.begin() + (i - 1), list.begin() + i);
      list[j - 1] = moving;
      break;
    }
  }
}

std::int64_t ANVAL(const std::string& name) {
  // Unsigned arithmetic: names longer than ten characters wrap around
  // instead of overflowing; headers have four.
  std::uint64_t key = 0;
  for (char c : name) {
    const std::size_t at = kSortAlphabet.find(c);
    const int index = at == std::string_view::npos ? kOutsideAlphabet : static_cast<int>(at) + 1;
    key = key * kSortBase + static_cast<std::uint64_t>(index);
  }
  return static_cast<std::int64_t>(key);
}
