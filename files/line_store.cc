// The conversions of VXDT4B. The sources are read twice where the longest
// line must be known before the first line record is written.
#include "files/line_store.h"

#include <algorithm>
#include <cstdint>

#include "files/direct_records.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "files/header_search.h"
#include "run/text/io_status.h"
#include "run/units/record_frames.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxdt4b = "VXDT4B";

// The working line of the conversions.
constexpr int kMaxLine = 256;
constexpr const char* kLead = "    ";

enum class Action { kDirectTo4b, kTextTo4b, kCopy4b, k4bToDirect, k4bToText, kUnknown };

Action action_of(const std::string& action) {
  if (is_word(action, "dto4b")) return Action::kDirectTo4b;
  if (is_word(action, "tto4b")) return Action::kTextTo4b;
  if (is_word(action, "4bto4b")) return Action::kCopy4b;
  if (is_word(action, "4btod")) return Action::k4bToDirect;
  if (is_word(action, "4btot")) return Action::k4bToText;
  return Action::kUnknown;
}

// An argument error: the internal-error box, the text and the trace.
void fail_with_box(std::string& errmes, const char* text) { fail_internal(kVxdt4b, text, errmes); }

// Reports a failed read of UNIT (an end of file inside the array when CODE is kIoEnd).
void read_failed(int unit, int code, std::string& errmes) {
  if (code == kIoEnd) {
    VXEOFE(unit, errmes);
  } else {
    VXRERR(unit, code, errmes);
  }
  PERETM(kVxdt4b, errmes);
}

bool write_record(int unit, const std::string& bytes, std::string& errmes) {
  const int code = unit_write_record(unit, bytes);
  if (code == kIoOk) return true;
  VXWERR(unit, code, errmes);
  PERETM(kVxdt4b, errmes);
  return false;
}

std::string count_record(int nlines, int maxl) {
  std::string bytes = kLead;
  put_le32(bytes, static_cast<std::uint32_t>(nlines));
  put_le32(bytes, static_cast<std::uint32_t>(maxl));
  return bytes;
}

// Line J of the source of "dto4b" or "tto4b", cut to the working line.
bool source_line(Action a, int unit, int j, int lldaf, std::string& line, bool& at_end,
                 std::string& errmes) {
  at_end = false;
  if (a == Action::kDirectTo4b) {
    line.assign(static_cast<std::size_t>(lldaf), ' ');
    MRGTRC(unit, j, line, errmes);
    if (error_passed_on(kVxdt4b, errmes)) return false;
  } else {
    const int code = unit_read_line(unit, kMaxLine, line);
    if (code == kIoEnd) {
      at_end = true;
      return true;
    }
    if (code != kIoOk) {
      read_failed(unit, code, errmes);
      return false;
    }
  }
  line = pad_text(line, kMaxLine);
  return true;
}

// "dto4b" and "tto4b": the longest line first, then the array.
void write_four_byte_form(Action a, int from, int to, int lldaf, const std::string& header,
                          int& found, int& nlines, std::string& errmes) {
  const bool text = a == Action::kTextTo4b;
  if (text) {
    VXREW(from, errmes);
    if (error_passed_on(kVxdt4b, errmes)) return;
    nlines = 0;
  }
  int maxl = 1;
  std::string line;
  bool at_end = false;
  for (int j = 1; text || j <= nlines; ++j) {
    if (!source_line(a, from, j, lldaf, line, at_end, errmes)) return;
    if (at_end) break;
    maxl = std::max(maxl, trimmed_length(line));
    if (text) nlines = j;
  }
  if (text) {
    VXREW(from, errmes);
    if (error_passed_on(kVxdt4b, errmes)) return;
  }
  if (!write_record(to, header, errmes) || !write_record(to, count_record(nlines, maxl), errmes)) return;
  for (int j = 1; j <= nlines; ++j) {
    if (!source_line(a, from, j, lldaf, line, at_end, errmes)) return;
    if (at_end) {
      VXEOFE(from, errmes);
      PERETM(kVxdt4b, errmes);
      return;
    }
    if (!write_record(to, kLead + line.substr(0, static_cast<std::size_t>(maxl)), errmes)) return;
  }
  found = 1;
}

// Reads the count record after a header found on UNIT; false when the routine failed.
bool read_counts(int unit, int& nlines, int& maxl, std::string& errmes) {
  std::string bytes;
  int code = unit_read_record(unit, bytes);
  if (code == kIoOk && bytes.size() < 12) code = kIoShortRecord;
  if (code != kIoOk) {
    read_failed(unit, code, errmes);
    return false;
  }
  nlines = static_cast<int>(get_le32(bytes.data() + 4));
  maxl = static_cast<int>(get_le32(bytes.data() + 8));
  // Counts from a damaged file must not drive the loops below.
  TSTLEI(0, nlines, "E 3 110", errmes);
  if (!is_error(errmes)) TSTLEI(1, maxl, "E 3 120", errmes);
  if (is_error(errmes)) {
    PERETM(kVxdt4b, errmes);
    return false;
  }
  return true;
}

// Finds the array under HEADER on UNIT and reads its counts; HERE 0 when it
// is absent. MAXL must fit LIMIT (when given) and the working line.
bool find_array(int unit, const std::string& header, int limit, int& here, int& nlines,
                int& maxl, std::string& errmes) {
  std::string buffer(4, ' ');
  here = 0;
  PSFILS(unit, header, buffer, here, errmes);
  if (error_passed_on(kVxdt4b, errmes)) return false;
  if (here == 0) return true;
  if (!read_counts(unit, nlines, maxl, errmes)) return false;
  if (limit > 0 && maxl > limit) {
    fail_with_box(errmes, "E-LLDAF,MAXL problem");
    return false;
  }
  if (maxl > kMaxLine) {
    fail_with_box(errmes, "E-MMLINE is too small");
    return false;
  }
  return true;
}

// "4btod" and "4btot": the array under HEADER on FROM written to the direct or text file TO.
void read_four_byte_form(Action a, int to, int from, int lldaf, const std::string& header,
                         int& found, int& nlines, std::string& errmes) {
  int here = 0;
  int maxl = 0;
  const int limit = a == Action::k4bToDirect ? lldaf : 0;
  if (!find_array(from, header, limit, here, nlines, maxl, errmes) || here == 0) return;
  found = 1;
  for (int j = 1; j <= nlines; ++j) {
    std::string bytes;
    const int code = unit_read_prefix(from, 4 + static_cast<std::size_t>(maxl), bytes);
    if (code != kIoOk) {
      read_failed(from, code, errmes);
      return;
    }
    const std::string line = pad_text(std::string_view(bytes).substr(4), kMaxLine);
    if (a == Action::k4bToDirect) {
      MRPTRC(to, j, line.substr(0, static_cast<std::size_t>(lldaf)), errmes);
      if (error_passed_on(kVxdt4b, errmes)) return;
    } else if (int w = unit_write_line(to, std::string(trim_right(line))); w != kIoOk) {
      VXWERR(to, w, errmes);
      PERETM(kVxdt4b, errmes);
      return;
    }
  }
}

// "4bto4b": the array under HEADER on FROM copied unchanged to TO.
void copy_four_byte_form(int from, int to, const std::string& header, int& found, int& nlines,
                         std::string& errmes) {
  VXREW(from, errmes);
  if (error_passed_on(kVxdt4b, errmes)) return;
  int here = 0;
  int maxl = 0;
  if (!find_array(from, header, 0, here, nlines, maxl, errmes) || here == 0) return;
  if (!write_record(to, header, errmes) || !write_record(to, count_record(nlines, maxl), errmes)) return;
  found = 1;
  for (int j = 1; j <= nlines; ++j) {
    std::string bytes;
    const int code = unit_read_record(from, bytes);
    if (code != kIoOk) {
      read_failed(from, code, errmes);
      return;
    }
    if (!write_record(to, bytes, errmes)) return;
  }
}

}  // namespace

void VXDT4B(const std::string& action, int iunit1, int iunit2, int lldaf,
            const std::string& header, int& found, int& nlines, std::string& errmes) {
  found = 0;
  const Action a = action_of(action);
  if (a == Action::kUnknown) {
    fail_with_box(errmes, "E-Unexpected ACTION");
    return;
  }
  if ((a == Action::kDirectTo4b || a == Action::k4bToDirect) && lldaf > kMaxLine) {
    fail_with_box(errmes, "E-MMLINE is too small");
    return;
  }
  if (header.size() != 4) {
    fail_with_box(errmes, "E-HEADER problem");
    return;
  }
  switch (a) {
    case Action::kDirectTo4b:
    case Action::kTextTo4b:
      write_four_byte_form(a, iunit1, iunit2, lldaf, header, found, nlines, errmes);
      return;
    case Action::k4bToDirect:
    case Action::k4bToText:
      read_four_byte_form(a, iunit1, iunit2, lldaf, header, found, nlines, errmes);
      return;
    case Action::kCopy4b:
      copy_four_byte_form(iunit1, iunit2, header, found, nlines, errmes);
      return;
    case Action::kUnknown:
      return;
  }
}
