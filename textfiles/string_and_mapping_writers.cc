// Strings, set mappings and coefficient comments on text data files.
#include "textfiles/string_and_mapping_writers.h"

#include <algorithm>
#include <cstdint>

#include "files/array_echo.h"
#include "run/text/error_trace.h"
#include "textfiles/how_much_data_line.h"
#include "run/text/messages.h"
#include "textfiles/text_data_layout.h"
#include "run/text/text_primitives.h"
#include "textfiles/value_line_writers.h"
#include "run/units/write_failures.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqhwct = "MQHWCT";
constexpr const char* kTxwcar = "TXWCAR";
constexpr const char* kWrmptx = "WRMPTX";

// TXWCAR refuses a string length above this.
constexpr int kLongestString = 2048;
constexpr std::size_t kLongNameLength = 70;
// Both comment lengths end at column 80: 70 characters from column 11 after a number, 65 from
// column 16 after a name.
constexpr std::size_t kNumberCommentLength = 70;
constexpr std::size_t kNameCommentLength = 65;

// Passes the text as an argument for %t instead of building it into the format. The result is
// false once errmes holds an error, so calls can be chained with ||.
bool write_line(int iunit, const std::string& format, const std::string& text,
                std::string& errmes) {
  VXTOG('u', iunit, format, "\\x", "\\x", text, " ", " ", 0, 0, 0.0f, 0.0f, errmes);
  return !is_error(errmes);
}

// LINE with TEXT placed from column AT (1-based), blank-filled before it.
std::string placed(std::string line, std::size_t at, const std::string& text) {
  // Blanks fill a short line and a long one is cut, so the text starts exactly at the given
  // column: "12" with column 11 gets 8 blanks. The column must be at least 1, as the subtraction
  // is unsigned.
  if (line.size() < at - 1) line.resize(at - 1, ' ');
  return line.substr(0, at - 1) + text;
}

}  // namespace

// Runs its checks in order, stopping at the first that fails, and writes the statement only when
// all of them hold; then each string becomes one record of strlen characters. A count of 0 is
// accepted and gives a statement with no records after it.
void TXWCAR(int iunit, std::span<const std::string> strs, int capacity, int firsts, int nstr,
            int strlen, int hdgivn, const std::string& header, const std::string& longnm,
            std::string& errmes) {
  // The first string's size stands for the length of all. An empty list gives 0, which no strlen
  // of 1 or more can satisfy, so it is refused even for a count of 0.
  const int declared = strs.empty() ? 0 : static_cast<int>(strs.front().size());
  const int held = std::min(capacity, static_cast<int>(strs.size()));
  TSTLEI(1, strlen, "E 1 110", errmes);
  if (!is_error(errmes)) TSTLEI(strlen, declared, "E 1 120", errmes);
  if (!is_error(errmes)) TSTLEI(strlen, kLongestString, "E 1 130", errmes);
  if (!is_error(errmes)) TSTLEI(1, firsts, "E 1 140", errmes);
  if (!is_error(errmes)) TSTLEI(0, nstr, "E 1 150", errmes);
  if (!is_error(errmes)) {
    // The last string wanted must be held: 4 strings from number 3 end at 6. The sum is formed in
    // 64 bits and clamped, so it cannot wrap to a small number.
    TSTLEI(clamp_to_int(std::int64_t{firsts} + nstr - 1), held, "E 1 160", errmes);
  }
  if (check_traced(kTxwcar, errmes)) return;
  if (hdgivn == 0) {
    VXTOG('u', iunit, " %i strings length %i ;", "\\x", "\\x", " ", " ", " ", nstr, strlen, 0.0f,
          0.0f, errmes);
  } else {
    VXTOG('u', iunit, " %i strings length %i header \"%s\"  longname", "\\x", "\\x", header, " ",
          " ", nstr, strlen, 0.0f, 0.0f, errmes);
    // The long name goes out in a second call, which also supplies the ';' that ends the
    // statement.
    if (!is_error(errmes)) write_line(iunit, "  \"%t\" ;", longnm, errmes);
  }
  if (error_passed_on(kTxwcar, errmes)) return;
  for (int i = 0; i < nstr; ++i) {
    // The string's characters as they stand, trailing blanks included.
    const std::string line = pad_text(strs[static_cast<std::size_t>(firsts - 1 + i)],
                                      static_cast<std::size_t>(strlen));
    const int status = write_text_record(iunit, line, errmes);
    if (status != 0) VXWERR(iunit, status, errmes);
    if (error_passed_on(kTxwcar, errmes)) return;
  }
}

// Writes a two-line statement and then one line for each element of the from-set, with the mapped
// value in front and an explanation behind '!'. A value outside the to-set does not stop the
// writing: its line carries a remark instead, so the number of lines still agrees with the count
// in the statement.
void WRMPTX(char wrtp, int iunit, const std::string& name, int capacity,
            std::span<const int> values, int offset, int from_set, int to_set,
            std::span<const int> set_sizes, const SetLabels& tables, std::string& errmes) {
  // Must come first, because the set numbers index setnam and eloff below without another range
  // test.
  if (!set_number_checked("WRMPTX", from_set, tables, errmes) ||
      !set_number_checked("WRMPTX", to_set, tables, errmes)) {
    return;
  }
  if (wrtp != 'i' && wrtp != 'c') {
    fail_internal(kWrmptx, "E-Unexpected WRTP", errmes);
    return;
  }
  auto size_of = [&](int s) {
    // A set beyond the end of set_sizes counts as empty. As the from-set it gives no value lines;
    // as the to-set it puts every value out of range.
    return s <= static_cast<int>(set_sizes.size()) ? set_sizes[static_cast<std::size_t>(s - 1)] : 0;
  };
  auto has_names = [&](int s) { return tables.eloff[static_cast<std::size_t>(s - 1)] >= 1; };
  const int n1 = size_of(from_set);
  const int n2 = size_of(to_set);
  const std::string s1(trimmed(tables.setnam[static_cast<std::size_t>(from_set - 1)]));
  const std::string s2(trimmed(tables.setnam[static_cast<std::size_t>(to_set - 1)]));
  // Form 'c' writes element names as its data, so a to-set without names cannot be written that
  // way.
  if (wrtp == 'c' && !has_names(to_set)) {
    fail_internal(kWrmptx, "E-Unexpected CODESK for WRTP c", errmes);
    return;
  }
  // The last value read is at index offset + n1 - 1, so offset 10 with 5 elements needs 15 values.
  // A negative offset matters only when there is something to read.
  if (std::int64_t{offset} + n1 > std::min<std::int64_t>(capacity, static_cast<std::int64_t>(values.size())) ||
      (n1 > 0 && offset < 0)) {
    fail_internal(kWrmptx, "E-Values outside the array", errmes);
    return;
  }
  // For example "M from S(3) to T(2)", with the set sizes in brackets.
  const std::string longname = std::string(trimmed(name)) + " from " + s1 + "(" + int_text(n1) +
                               ") to " + s2 + "(" + int_text(n2) + ")";
  const std::string head = wrtp == 'i' ? " " + int_text(n1) + " integer longname"
                                       : " " + int_text(n1) + " strings length 12 longname";
  if (!write_line(iunit, "%t", head, errmes) ||
      !write_line(iunit, " \"%t\" ;", pad_text("Mapping " + longname, kLongNameLength), errmes)) {
    PERET(kWrmptx);
    return;
  }
  for (int i = 1; i <= n1; ++i) {
    const int v = values[static_cast<std::size_t>(offset + i - 1)];
    // Guards the name lookup below, which may only be asked for elements 1 to n2.
    const bool in_range = v >= 1 && v <= n2;
    std::string from_name;
    std::string to_name;
    if (has_names(from_set) &&
        !element_name_checked("WRMPTX", from_set, i, tables, from_name, errmes)) {
      return;
    }
    if (in_range && has_names(to_set) &&
        !element_name_checked("WRMPTX", to_set, v, tables, to_name, errmes)) {
      return;
    }
    from_name = pad_text(from_name, 12);
    to_name = pad_text(to_name, 12);
    const std::string from_part = has_names(from_set)
                                      ? "! " + from_name
                                      : "! Element number " + int_text(i) + " of set " + s1;
    std::string comment;
    if (!in_range) {
      comment = "! %% Value not in the required range 1 to " + int_text(n2);
    } else if (has_names(to_set)) {
      comment = from_part + " maps to " + to_name;
    } else {
      comment = from_part + " maps to element number " + int_text(v) + " of set " + s2;
    }
    std::string line;
    if (wrtp == 'i') {
      // A value too wide for its columns moves the comment to the right.
      const std::string digits = int_text(v);
      // The comment normally starts at column 11. A 10-digit value moves it to column 12, which
      // keeps one blank between them.
      line = placed(digits, std::max<std::size_t>(11, digits.size() + 2),
                    cut(comment, kNumberCommentLength));
    } else {
      // The name fills columns 1 to 12. An out-of-range value leaves them blank, and only the
      // comment tells why.
      line = placed(in_range ? to_name : std::string(12, ' '), 16,
                    cut(comment, kNameCommentLength));
    }
    if (!write_line(iunit, "%t", line, errmes)) {
      PERET(kWrmptx);
      return;
    }
  }
}

// Builds the title from the name and its arguments, underlines it, and adds the size on the same
// line if it fits. With ndim below 1 neither arguments nor size are looked up.
void MQHWCT(int iunit, const std::string& cname, int ndim, const Sizes7& /*orst*/,
            const Sizes7& orsz, const Sizes7& sets, const Sizes7& elcho, const SetLabels& tables,
            std::string& errmes) {
  std::string line = " ! Values of " + std::string(trimmed(cname));
  std::string size;
  if (ndim >= 1) {
    // The length of this blank string is the room offered for the arguments: what is left of 80
    // columns, but at least 3. A 4-character name makes the title 17 long and leaves 63.
    std::string args(static_cast<std::size_t>(std::max<int>(3, kWorkLineLength - static_cast<int>(line.size()))), ' ');
    int length = 0;
    VXSESZ(ndim, sets, elcho, tables, args, length, errmes);
    if (error_passed_on(kMqhwct, errmes)) return;
    line += args.substr(0, static_cast<std::size_t>(length));
    int n = ndim;
    std::string text(kWorkLineLength, ' ');
    int text_length = 0;
    VXCXSZ(n, orsz, text, text_length, errmes);
    if (error_passed_on(kMqhwct, errmes)) return;
    size = text.substr(0, static_cast<std::size_t>(text_length));
  }
  const std::string dashes = " !" + std::string(kWorkLineLength - 2, '-');
  // Taken before the size is appended, so the dashes run under the name and arguments only, up to
  // 80 columns.
  const std::string underline = dashes.substr(0, std::min(line.size(), dashes.size()));
  bool size_alone = false;
  if (ndim < 1) {
    line += "  (a single number)";
  } else if ((line + " - an array of size " + size).size() < 79) {
    line += " - an array of size " + size;
  } else {
    size_alone = true;
  }
  VXTOG('u', iunit, "\\n !", "\\n%t", "\\n%t\\n !", line, underline, " ", 0, 0, 0.0f, 0.0f,
        errmes);
  if (!is_error(errmes) && size_alone) {
    write_line(iunit, "%t\\n !", " ! This array is of size " + size, errmes);
  }
  error_passed_on(kMqhwct, errmes);
}
