// Value lines of rows and columns with their label comments, and integer
// spreadsheet records.
#include "textfiles/value_line_writers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#include "run/text/error_trace.h"
#include "run/line_writers.h"
#include "run/text/messages.h"
#include "textfiles/text_data_layout.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "textfiles/value_fields.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kTxwiss = "TXWISS";

// Where the pieces of a value line and its label line stand (columns from 1).
struct Layout {
  int per_line;     // values on a full line
  int value_at;     // column of the first value field
  int value_step;   // columns from one value field to the next
  int value_width;  // width of a value field
  std::array<int, 5> label_at;  // columns of the label fields, unevenly spaced for reals
  int label_width;
  int trailer_step;  // the trailer stands at trailer_step * n + trailer_at
  int trailer_at;
  int name_room;     // room for a trailer name: name_room - trailer_step * n
  int number_room;
  int label_line_count;  // a group of more values than this always gets label lines
};

constexpr std::array<int, 5> kRealLabelColumns{6, 21, 37, 53, 68};
constexpr std::array<int, 5> kIntegerLabelColumns{5, 17, 29, 41, 53};
constexpr Layout kRealLayout{5, 1, 16, 15, kRealLabelColumns, 12, 16, 0, 75, 76, 4};
constexpr Layout kRealLabelledLayout{4, 1, 16, 15, kRealLabelColumns, 12, 16, 0, 75, 76, 4};
constexpr Layout kIntegerLayout{5, 2, 11, 10, kIntegerLabelColumns, 11, 12, 5, 70, 71, 5};
constexpr Layout kIntegerLabelledLayout{5, 5, 12, 11, kIntegerLabelColumns, 11, 12, 5, 70, 71, 5};

// Places TEXT in LINE from column AT (cut at the line's end).
void place(std::string& line, int at, const std::string& text) {
  const std::size_t from = static_cast<std::size_t>(at - 1);
  if (from >= line.size()) return;
  const std::size_t n = std::min(text.size(), line.size() - from);
  line.replace(from, n, text, 0, n);
}

// Places the field of VALUE in LINE from column AT, as place does.
void place_field(std::string& line, int at, float value, int /*width*/) {
  const std::size_t from = static_cast<std::size_t>(at - 1);
  if (from + kRealFieldWidth <= line.size()) {
    put_real_field(value, line.data() + from);
  } else {
    place(line, at, real_field(value));
  }
}
void place_field(std::string& line, int at, int value, int width) {
  place(line, at, integer_field(value, width));
}

// Writes one line of a group: to a file after one blank, to the terminal as it is.
bool write_group_line(char outch, int iunit, const std::string& line, std::string& errmes) {
  const bool to_file = outch == 'f' || (outch == 'u' && iunit != 0);
  const bool to_terminal = outch == 't' || (outch == 'u' && iunit == 0);
  if ((to_terminal || outch == 'b') && !write_text('t', 0, line, errmes)) return false;
  if (to_file || outch == 'b') return write_data_line(iunit, " " + line, errmes);
  return true;
}

// A set number given for labels: 0 is none, a negative one is refused, and
// one whose names may be used must lie in the tables.
bool label_set_checked(const char* routine, int s, int labels, const SetLabels& tables,
                       std::string& errmes) {
  if (s < 0) return fail_internal(routine, "E-Bad SETNO", errmes);
  return s == 0 || labels == 0 || set_number_checked(routine, s, tables, errmes);
}

template <typename T>
void write_group(const char* routine, char outch, int iunit, int capacity,
                 std::span<const T> values, int start, int count, int stride, int labon,
                 int labels, int first, char trailer_letter, char placeholder_letter,
                 int trailer_set, int trailer_position, int value_set, const SetLabels& tables,
                 std::string& errmes) {
  constexpr bool reals = std::is_same_v<T, float>;
  const Layout& layout = reals ? (labon != 0 ? kRealLabelledLayout : kRealLayout)
                               : (labon != 0 ? kIntegerLabelledLayout : kIntegerLayout);
  if (labon != 0 && (!label_set_checked(routine, trailer_set, labels, tables, errmes) ||
                     !label_set_checked(routine, value_set, labels, tables, errmes))) {
    return;
  }
  // Every value taken must lie in the array.
  const std::int64_t held = std::min<std::int64_t>(capacity, static_cast<std::int64_t>(values.size()));
  const std::int64_t last = start + std::int64_t{std::max(count, 1) - 1} * stride;
  if (count > 0 && (start < 1 || last < 1 || start > held || last > held)) {
    fail_internal(routine, "E-Values outside the array", errmes);
    return;
  }
  const bool names = labon != 0 && value_set > 0 && labels != 0 && names_known(value_set, tables);
  const bool trailer_by_name =
      labon != 0 && trailer_set > 0 && labels != 0 && names_known(trailer_set, tables);
  const bool label_lines =
      labon != 0 && value_set > 0 && (count > layout.label_line_count || first != 0);
  const int p = layout.per_line;
  for (int k = 1, done = 0; done < count; ++k) {
    const int n = std::min(p, count - done);
    if (label_lines) {
      std::string line(kWorkLineLength, ' ');
      place(line, 1, placeholder_letter == ' ' ? "!   "
                                               : std::string("!%") + placeholder_letter + "=");
      for (int i = 1; i <= n; ++i) {
        std::string label(static_cast<std::size_t>(layout.label_width), ' ');
        if (names) {
          std::string name;
          if (!element_name_checked(routine, value_set, done + i, tables, name, errmes)) return;
          if (reals) {
            label = pad_text(name, 12);
          } else {
            VXPTCS('r', name, label, errmes);
          }
        } else {
          VXPTCS(reals ? 'c' : 'r', (reals ? "" : "#") + int_text(done + i), label, errmes);
        }
        if (error_passed_on(routine, errmes)) return;
        place(line, layout.label_at[static_cast<std::size_t>(i - 1)], label);
      }
      if (k == 1 && !write_group_line(outch, iunit, " ", errmes)) break;
      if (!write_group_line(outch, iunit, line, errmes)) break;
    }
    std::string line(kWorkLineLength, ' ');
    for (int i = 1; i <= n; ++i) {
      const std::int64_t at = start + std::int64_t{done + i - 1} * stride;
      place_field(line, layout.value_at + (i - 1) * layout.value_step,
                  values[static_cast<std::size_t>(at - 1)], layout.value_width);
    }
    if (k == 1 && labon != 0 && trailer_set > 0) {
      const int at = layout.trailer_step * n + layout.trailer_at;
      place(line, at, std::string(" !%") + trailer_letter + "=");
      std::string text;
      if (trailer_by_name) {
        std::string name;
        if (!element_name_checked(routine, trailer_set, trailer_position, tables, name, errmes)) {
          return;
        }
        text.assign(static_cast<std::size_t>(layout.name_room - layout.trailer_step * n), ' ');
        VXPTCS('l', name, text, errmes);
        if (error_passed_on(routine, errmes)) return;
      } else {
        text = int_text(trailer_position);
      }
      place(line, at + 5, text);
    }
    if (!write_group_line(outch, iunit, line, errmes)) break;
    done += n;
  }
  error_passed_on(routine, errmes);
}

}  // namespace

int write_text_record(int iunit, const std::string& record, std::string& errmes) {
  if (iunit != 0) return unit_write_line(iunit, record);
  VXTOG('t', 0, "%s", "\\x", "\\x", record, " ", " ", 0, 0, 0.0f, 0.0f, errmes);
  return 0;
}

void VXOARE(char outch, int iunit, int capacity, std::span<const float> values, int start,
            int count, int stride, int labon, int labels, int first, char trailer_letter,
            char placeholder_letter, int trailer_set, int trailer_position, int value_set,
            const SetLabels& tables, std::string& errmes) {
  write_group("VXOARE", outch, iunit, capacity, values, start, count, stride, labon, labels,
              first, trailer_letter, placeholder_letter, trailer_set, trailer_position, value_set,
              tables, errmes);
}

void VXOAIE(char outch, int iunit, int capacity, std::span<const int> values, int start,
            int count, int stride, int labon, int labels, int first, char trailer_letter,
            char placeholder_letter, int trailer_set, int trailer_position, int value_set,
            const SetLabels& tables, std::string& errmes) {
  write_group("VXOAIE", outch, iunit, capacity, values, start, count, stride, labon, labels,
              first, trailer_letter, placeholder_letter, trailer_set, trailer_position, value_set,
              tables, errmes);
}

void TXWISS(int iunit, int capacity, std::span<const int> values, int start, int count,
            int stride, int reclen, char sepch, int& ok, std::string& errmes) {
  ok = 0;
  // Each value takes 12 columns after the leading blank; at least one a record.
  const int p = std::max(1, (reclen - 1) / 12);
  const std::int64_t held = std::min<std::int64_t>(capacity, static_cast<std::int64_t>(values.size()));
  const std::int64_t last = start + std::int64_t{std::max(count, 1) - 1} * stride;
  if (count > 0 && (start < 1 || last < 1 || start > held || last > held)) {
    fail_internal(kTxwiss, "E-Values outside the array", errmes);
    return;
  }
  for (int done = 0; done < count;) {
    const int n = std::min(p, count - done);
    std::string record = " ";
    for (int i = 0; i < n; ++i) {
      record += integer_field(values[static_cast<std::size_t>(start - 1 + std::int64_t{done + i} * stride)], 10);
      record += sepch;
    }
    if (write_text_record(iunit, record, errmes) != 0 || is_error(errmes)) {
      if (error_passed_on(kTxwiss, errmes)) return;
      VXTO1("\\n Error writing integer data to text file in %s", "spreadsheet form.", 0, errmes);
      error_passed_on(kTxwiss, errmes);
      return;
    }
    done += n;
  }
  ok = 1;
}
