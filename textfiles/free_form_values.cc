// The free-form value readers: the group engine of the real reader, the
// list-directed reader of spreadsheet rows, and the n*value word splitter.
#include "textfiles/free_form_values.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "run/text/io_status.h"
#include "run/units/unit_io.h"

#include "run/constants_clock.h"
#include "run/text/conversions.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/dialogue/integer_answers.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/stops_said.h"
#include "textfiles/text_data_layout.h"
#include "run/text/text_primitives.h"
#include "textfiles/value_fields.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxctmr = "VXCTMR";
constexpr const char* kVxinra = "VXINRA";

enum class Group { kRead, kRefused, kNoLine, kFailed };

// One item of a group: a real or an integer, alone or as r*v. False, with
// the problem and the column to mark, when the word is no item.
bool take_item(const std::string& word, int first, std::int64_t& repeat, float& value,
               std::string& problem, int& at, std::string& errmes) {
  // A plain number, nearly every word of a data file, is read at once.
  repeat = 1;
  if (plain_real(word, value)) return true;
  int ok = 0;
  int count = 0;
  int errpos = 0;
  VXCTMR(word, ok, count, value, errpos, errmes);
  repeat = count;
  if (ok == 0) {
    problem = "Expecting one or more real numbers.";
    at = first + errpos - 1;
  }
  return ok == 1;
}

bool take_item(const std::string& word, int first, std::int64_t& repeat, int& value,
               std::string& problem, int& at, std::string& errmes) {
  const int last = first + static_cast<int>(word.size()) - 1;
  const std::size_t star = word.find('*');
  std::string number = word;
  int number_at = first;
  repeat = 1;
  if (star != std::string::npos) {
    int flag = 0;
    int count = 0;
    if (star > 0 && star + 1 < word.size()) VXCTIP(word.substr(0, star), flag, count, errmes);
    if (star + 1 == word.size() && star > 0) {
      problem = "Expecting an integer.";
      at = last;
      return false;
    }
    if (flag == 0) {
      problem = "Expecting a (positive) integer.";
      at = first;
      return false;
    }
    repeat = count;
    number = word.substr(star + 1);
    number_at = first + static_cast<int>(star) + 1;
  }
  int flag = 0;
  VXCTAI(number, flag, value, errmes);
  if (flag == 0) {
    problem = "Expecting an integer.";
    at = number_at;
  }
  return flag == 1;
}

// Stores as many of the REPEAT copies of VALUE as the group of N still has
// room for at its next positions; COUNT grows by REPEAT all the same.
template <typename T>
void store_item(std::span<T> x, int start, int n, int stride, std::int64_t repeat, T value,
                std::int64_t& count) {
  const std::int64_t stored = std::min<std::int64_t>(repeat, n - count);
  for (std::int64_t k = 0; k < stored; ++k) {
    x[static_cast<std::size_t>(start - 1 + (count + k) * stride)] = value;
  }
  count += repeat;
}

bool is_row_blank(char c) { return c == ' ' || c == '\t'; }

// The first column from P on in LINE that holds neither a blank nor a tab.
std::size_t skip_blanks(std::string_view line, std::size_t p) {
  while (p < line.size() && is_row_blank(line[p])) ++p;
  return p;
}

// The end of the word of LINE that starts at P: a comma alone, or the run
// of characters up to the next blank, tab or comma.
std::size_t word_end(std::string_view line, std::size_t p) {
  if (line[p] == ',') return p + 1;
  std::size_t end = p + 1;
  while (end < line.size() && !is_row_blank(line[end]) && line[end] != ',') ++end;
  return end;
}

template <typename T>
constexpr const char* kind_name() {
  return std::is_same_v<T, float> ? "real" : "integer";
}

// One attempt at the N values of a group; stores them as they come. The
// lines come from the answer reader (comments removed, blank lines skipped,
// the end of a file reported by it).
template <typename T>
Group read_group(int iunit, std::span<T> x, int start, int n, int stride, std::string& errmes) {
  const bool terminal = iunit == 0;
  const std::string kind = kind_name<T>();
  std::int64_t count = 0;
  std::string line(kValueLineLength, ' ');
  int last_end = 0;
  for (;;) {
    if (count == n) return Group::kRead;
    if (count > n) {
      show_bad_item(terminal, line, last_end, last_end, last_end,
                    "Expecting " + int_text(n) + " " + kind + (kind == "real" ? " numbers" : "s") +
                        " but found (at least) " + std::to_string(count) + ".",
                    errmes);
      return is_error(errmes) ? Group::kFailed : Group::kRefused;
    }
    int got = 0;
    // VXINC2 stores every line it gives in the whole of LINE; the blanks
    // that pad it out after FILLED hold no word, so the search stops there.
    int filled = 0;
    VXINC2(iunit, line, got, filled, errmes);
    if (is_error(errmes)) return Group::kFailed;
    if (got == 0) return Group::kNoLine;
    if (!is_blank(std::string_view(line).substr(kSignificantColumns))) {
      show_long_line(terminal, kind, kSignificantColumns, line, errmes);
      return is_error(errmes) ? Group::kFailed : Group::kRefused;
    }
    // The words of the line: runs of characters other than blanks, tabs
    // and commas, a comma being a word of its own. A plain number is read
    // where it stands; every other word takes the general way.
    const std::string_view text(line.data(), static_cast<std::size_t>(filled));
    bool after_value = false;
    for (std::size_t p = skip_blanks(text, 0); p < text.size(); p = skip_blanks(text, p)) {
      if constexpr (std::is_same_v<T, float>) {
        float plain = 0.0f;
        const char* after = plain_number(text.data() + p, text.data() + text.size(), plain);
        const std::size_t end = after == nullptr ? p : static_cast<std::size_t>(after - text.data());
        if (end > p && (end == text.size() || is_row_blank(text[end]) || text[end] == ',')) {
          store_item(x, start, n, stride, 1, plain, count);
          after_value = true;
          last_end = static_cast<int>(end);
          p = end;
          continue;
        }
      }
      const std::size_t end = word_end(text, p);
      const int first = static_cast<int>(p) + 1;
      const int last = static_cast<int>(end);
      const std::string word(text.substr(p, end - p));
      p = end;
      if (after_value && word == ",") {
        after_value = false;
        continue;
      }
      std::int64_t repeat = 1;
      T value{};
      std::string problem;
      int at = first;
      const bool taken = take_item(word, first, repeat, value, problem, at, errmes);
      if (is_error(errmes)) return Group::kFailed;
      if (!taken) {
        show_bad_item(terminal, line, at, first, last, problem, errmes);
        return is_error(errmes) ? Group::kFailed : Group::kRefused;
      }
      store_item(x, start, n, stride, repeat, value, count);
      after_value = true;
      last_end = last;
    }
  }
}

// The consistency checks of a group's positions; false after the trace of ROUTINE.
bool positions_checked(const char* routine, int xdim, std::size_t held, int start, int n,
                       int stride, std::string& errmes) {
  // Every position written, the step included, must lie in the array.
  const std::int64_t room = std::min<std::int64_t>(xdim, static_cast<std::int64_t>(held));
  const std::int64_t last = start + std::int64_t{std::max(n, 1) - 1} * stride;
  TSTLEI(1, start, "E 1 110", errmes);
  if (!is_error(errmes)) TSTLEI(0, n, "E 1 120", errmes);
  if (!is_error(errmes)) TSTLEI(clamp_to_int(std::int64_t{start} + n - 1), xdim, "E 1 130", errmes);
  if (!is_error(errmes) && n > 0) {
    TSTLEI(1, clamp_to_int(std::min<std::int64_t>(start, last)), "E 1 110", errmes);
    if (!is_error(errmes)) TSTLEI(clamp_to_int(last), clamp_to_int(room), "E 1 130", errmes);
  }
  return !check_traced(routine, errmes);
}

// A line or word a list-directed read cannot take: its message, then the read fails.
Group row_refused(std::string& errmes) {
  VXTO1(kErrorWhileReading, kFromTextFile, 0, errmes);
  return is_error(errmes) ? Group::kFailed : Group::kRefused;
}

// One spreadsheet row by the list-directed rules: values separated by a
// comma (blanks around it allowed) or by blanks, a line end counting as a
// blank; n*value repeats; a comma with no value since the last separator
// is an empty field, whose element keeps its value. The row runs on over
// lines until it has N values; the rest of that line is skipped. The
// lines are taken as they are: a '!' is no comment among the values.
template <typename T>
Group read_list_directed(int iunit, std::span<T> x, int start, int n, int stride,
                         std::string& errmes) {
  std::int64_t count = 0;
  bool after_value = false;  // a value waits for its separating comma
  std::string line;
  while (count < n) {
    const int status = unit_read_line(iunit, kValueLineLength, line);
    if (status != kIoOk) {
      if (stopped_while_waiting(status, kVxinra, errmes)) return Group::kFailed;
      if (status != kIoEnd) return row_refused(errmes);
      VXTO1(kEndOfFileWhileReading, kFromTextFile, 0, errmes);
      return is_error(errmes) ? Group::kFailed : Group::kNoLine;
    }
    const std::size_t significant = std::min<std::size_t>(line.size(), kSignificantColumns);
    if (!is_blank(std::string_view(line).substr(significant))) {
      show_long_line(false, kind_name<T>(), kSignificantColumns,
                     pad_text(line, std::max<std::size_t>(line.size(), kValueLineLength)), errmes);
      return is_error(errmes) ? Group::kFailed : Group::kRefused;
    }
    std::size_t p = 0;
    while (count < n) {
      p = skip_blanks(line, p);
      if (p >= line.size()) break;
      const std::size_t end = word_end(line, p);
      if (line[p] == ',') {
        p = end;
        if (!after_value) ++count;
        after_value = false;
        continue;
      }
      std::int64_t repeat = 1;
      T value{};
      std::string problem;
      int at = 0;
      const bool taken = take_item(line.substr(p, end - p), 1, repeat, value, problem, at, errmes);
      if (is_error(errmes)) return Group::kFailed;
      if (!taken) return row_refused(errmes);
      store_item(x, start, n, stride, repeat, value, count);
      after_value = true;
      p = end;
    }
  }
  return Group::kRead;
}

template <typename T>
void read_row(const char* routine, int iunit, std::span<T> x, int start, int n, int stride, int& ok,
              std::string& errmes) {
  ok = 0;
  const int held = clamp_to_int(static_cast<std::int64_t>(x.size()));
  if (!positions_checked(routine, held, x.size(), start, n, stride, errmes)) return;
  const Group group = read_list_directed(iunit, x, start, n, stride, errmes);
  if (group == Group::kFailed) PERET(routine);
  if (group == Group::kRead) ok = 1;
}

}  // namespace

void VXCTMR(const std::string& word, int& ok, int& repeat, float& value, int& errpos,
            std::string& errmes) {
  ok = 0;
  const std::string w(trim_right(word));
  const std::size_t star = w.find('*');
  std::string number = w;
  int number_at = 1;
  repeat = 1;
  if (star != std::string::npos) {
    if (star == 0) {
      errpos = 1;
      return;
    }
    if (star + 1 == w.size()) {
      errpos = static_cast<int>(w.size());
      return;
    }
    int is_count = 0;
    VXCTIP(w.substr(0, star), is_count, repeat, errmes);
    if (error_passed_on(kVxctmr, errmes)) return;
    if (is_count == 0) {
      errpos = 1;
      return;
    }
    number = w.substr(star + 1);
    number_at = static_cast<int>(star) + 2;
  }
  // A word that only looks like a number ("d5", "E+", or one beyond the
  // range of a real) is no number here, not a failed conversion.
  if (!real_from_text(number, value)) {
    errpos = number_at;
    return;
  }
  ok = 1;
}

void VXINRA(int iunit, const std::string& style, int xdim, std::span<float> x, int start, int n,
            int stride, int& ok, std::string& errmes) {
  ok = 0;
  if (!is_word(style, "vx")) {
    fail_internal(kVxinra, iunit == 0 ? "E-Bad terminal STYLE" : "E-Unexpected STYLE", errmes);
    return;
  }
  if (!positions_checked("VXINRA", xdim, x.size(), start, n, stride, errmes)) return;
  int recovery = 0;
  VXREC(recovery, errmes);
  if (error_passed_on(kVxinra, errmes)) return;
  for (;;) {
    const Group group = read_group(iunit, x, start, n, stride, errmes);
    if (group == Group::kFailed) {
      PERET(kVxinra);
      return;
    }
    if (group == Group::kRead) {
      ok = 1;
      return;
    }
    if (group == Group::kNoLine) return;
    if (recovery == 0) {
      fail_traced(kVxinra, kNonRecoveryRefusal, errmes);
      return;
    }
    if (iunit != 0) return;
    if (n == 1) {
      VXTO("\\n Please input the number again.", errmes);
    } else {
      VXTO1("\\n Please input the %i numbers again.", " ", n, errmes);
    }
    if (error_passed_on(kVxinra, errmes)) return;
  }
}

void read_spreadsheet_row(const char* routine, int iunit, std::span<float> x, int start, int n, int stride, int& ok,
                          std::string& errmes) {
  read_row(routine, iunit, x, start, n, stride, ok, errmes);
}

void read_spreadsheet_row(const char* routine, int iunit, std::span<int> x, int start, int n, int stride, int& ok,
                          std::string& errmes) {
  read_row(routine, iunit, x, start, n, stride, ok, errmes);
}
