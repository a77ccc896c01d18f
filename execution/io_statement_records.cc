// Reading one statement's record group field by field; a record is taken
// whole and its fields are consumed from the front, so a record shorter
// than its fields is a read failure and never a read past its end.
#include "execution/io_statement_records.h"

#include <cstdint>

#include "files/record_bytes.h"
#include "run/text/error_trace.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// One Record is created per statement and passed from helper to helper, so their calls must follow
// the order of the records in the file. What is read early decides what comes next: the statement
// type settles whether a mapping record and a long name follow, ndim sets how many integers each
// later record holds, and actp picks the last record. Each helper moves to its record with read()
// before it takes fields. A helper that returns false has already reported the failure through
// ERRMES, so the && chains simply stop there.
const std::string kName = "MQSCRS";

// The two lines of a failed read and its error text.
bool read_failed(int unit, int status, std::string& ERRMES) {
  VXTO2("\\n  **STOP since error during read from unit number %i.",
        "\\n     (IOSTAT value is %i.) ", " ", " ", unit, status, ERRMES);
  return fail_after_print(kName, "E--READ ERROR", ERRMES);
}

// The end-of-file lines, then the lines of a failed read.
bool end_of_file(int unit, std::string& ERRMES) {
  VXTO2("\\n  **STOP since end of file reached during",
        "\\n    a read statement from unit number %i.", " ", " ", unit, 0, ERRMES);
  // Printing can itself leave an error; that one is then passed on and the read-failure lines are
  // skipped.
  if (error_passed_on(kName, ERRMES)) return false;
  // The end-of-file status goes in as the IOSTAT value, so both kinds of failure end with the same
  // error text.
  return read_failed(unit, kIoEnd, ERRMES);
}

// One record of the group, its tag consumed.
class Record {
 public:
  Record(int unit, std::string& ERRMES) : unit_(unit), errmes_(ERRMES), in_(bytes_) {}

  // Fields that the previous record left unconsumed are dropped here, because the bytes are
  // replaced and the reader starts again at the front.
  bool read() {
    const int status = unit_read_record(unit_, bytes_);
    in_ = RecordReader(bytes_);
    if (status == kIoEnd) return end_of_file(unit_, errmes_);
    if (status != kIoOk) return read_failed(unit_, status, errmes_);
    std::string tag;
    // The tag is consumed only to bring the reader to the first field; a record of fewer than four
    // characters already fails here as a short one.
    return take(in_.get_text(4, tag));
  }
  bool text(int width, std::string& out) { return take(in_.get_text(width, out)); }
  bool letter(char& out) {
    std::string one;
    if (!text(1, one)) return false;
    out = one[0];
    return true;
  }
  bool integer(int& out) {
    // The fixed 32-bit variable matches the 4-byte integers of the file, and out keeps its old
    // value when the get fails.
    std::int32_t v = 0;
    if (!take(in_.get_i32(v))) return false;
    out = v;
    return true;
  }
  // The fields missing from a short record are a failed read.
  bool take(bool got) { return got || read_failed(unit_, kIoShortRecord, errmes_); }

 private:
  int unit_;
  std::string& errmes_;
  // Must stay declared before in_, which is constructed from it.
  std::string bytes_;
  RecordReader in_;
};

bool out_of_range(const char* field, std::string& ERRMES) {
  return fail_internal(kName, std::string("E-") + field + " out of range", ERRMES);
}

// SET counts from 1 and is not checked here, so it must have passed set_in_table first; set 1
// reads SSZ[0].
int set_size(const ModelTables& t, int set) { return t.SSZ[static_cast<std::size_t>(set - 1)]; }

bool set_in_table(const ModelTables& t, int set) {
  // The vector's own length is tested besides NUMST, so that set - 1 is a valid index of SSZ even
  // if the two differ.
  return set >= 1 && set <= t.NUMST && set <= static_cast<int>(t.SSZ.size());
}

bool read_type(Record& r, const ModelTables& t, IoStatement& s, std::string& ERRMES) {
  if (!r.read() || !r.text(2, s.igtype) || !r.integer(s.statement)) return false;
  if (s.statement < 1 || s.statement > t.MMNIG ||
      s.statement > static_cast<int>(t.DOIG.size())) {
    return out_of_range("Statement number", ERRMES);
  }
  return true;
}

bool read_mapping(Record& r, IoStatement& s) {
  // Takes the number between the form and the mapping name so that the following fields line up;
  // its value is then dropped.
  int overwritten = 0;
  return r.read() && r.letter(s.mapping_form) && r.integer(overwritten) &&
         r.text(12, s.mapping_name) && r.integer(s.from_set) && r.integer(s.to_set);
}

bool read_main(Record& r, const ModelTables& t, IoStatement& s, std::string& ERRMES) {
  if (!r.read() || !r.letter(s.actp) || !r.integer(s.coefficient) || !r.integer(s.ndim)) {
    return false;
  }
  // Must come before the loop below, since argument_sets has seven places. An ndim of 0 is
  // accepted and reads no sets.
  if (s.ndim < 0 || s.ndim > kMostArguments) {
    return fail_internal(kName, "E - MMIND problem", ERRMES);
  }
  for (int k = 0; k < s.ndim; ++k) {
    if (!r.integer(s.argument_sets[static_cast<std::size_t>(k)])) return false;
  }
  // The operands of && run from left to right, so their order is the order of the fields in the
  // record; swapping two would read both from the wrong bytes.
  const bool fields =
      r.integer(s.logical_file) && r.integer(s.new_file) && r.letter(s.file_form) &&
      r.text(4, s.header) && r.text(4, s.second_header) && r.integer(s.long_name_length) &&
      r.letter(s.cstp) && r.integer(s.work_file) && r.integer(s.CSPOS) && r.text(12, s.name) &&
      r.integer(s.UPDMOD) && r.letter(s.read_timing) && r.text(3, s.TXOO) &&
      r.letter(s.separator) && r.integer(s.READNO) && r.letter(s.kept) &&
      r.integer(s.update_position) && r.text(80, s.display_label);
  if (!fields) return false;
  // Later helpers pass these sets to set_size without a further check and rely on this loop.
  for (int k = 0; k < s.ndim; ++k) {
    if (!set_in_table(t, s.argument_sets[static_cast<std::size_t>(k)])) {
      return out_of_range("Argument set", ERRMES);
    }
  }
  return true;
}

bool read_long_name(Record& r, IoStatement& s, std::string& ERRMES) {
  if (s.long_name_length > 70) return out_of_range("Long-name length", ERRMES);
  std::string text;
  // The record is read even when the length is 0 or negative; the text is then empty and the name
  // becomes 70 blanks.
  if (!r.read() || !r.text(s.long_name_length > 0 ? s.long_name_length : 0, text)) return false;
  s.long_name = pad_text(text, 70);
  // Set before the marker is replaced below: an empty name counts as the default, while the marker
  // gives a blank name with this flag false.
  s.default_long_name = trim_right(s.long_name).empty();
  if (trim_right(s.long_name) == " % Blank long name %") s.long_name = std::string(70, ' ');
  return true;
}

bool read_choice(Record& r, const ModelTables& t, IoStatement& s, std::string& ERRMES) {
  if (!r.read()) return false;
  for (int k = 0; k < s.ndim; ++k) {
    if (!r.integer(s.chosen[static_cast<std::size_t>(k)])) return false;
  }
  if (!r.integer(s.zero_first)) return false;
  for (int k = 0; k < s.ndim; ++k) {
    int& c = s.chosen[static_cast<std::size_t>(k)];
    // The reference changes s itself. With a set of 3 elements, -1 becomes 0 (the whole set), 3 is
    // accepted and 4 is out of range.
    if (c < 0) c = 0;
    if (c > set_size(t, s.argument_sets[static_cast<std::size_t>(k)])) {
      return out_of_range("Chosen position", ERRMES);
    }
  }
  return true;
}

bool read_element_list(Record& r, const ModelTables& t, IoStatement& s, std::string& ERRMES) {
  if (!r.read()) return false;
  // The record holds all ndim values of one field before those of the next, hence fields outside
  // and arguments inside.
  for (auto* field : {&s.chosen, &s.part_sets, &s.NSSMAP}) {
    for (int k = 0; k < s.ndim; ++k) {
      if (!r.integer((*field)[static_cast<std::size_t>(k)])) return false;
    }
  }
  if (!r.integer(s.list_length)) return false;
  // The list is as long as the chains it holds; a length past the record's end is a short record.
  s.list.clear();
  for (int k = 0; k < s.list_length; ++k) {
    int entry = 0;
    if (!r.integer(entry)) return false;
    s.list.push_back(entry);
  }
  if (!r.integer(s.zero_first)) return false;
  // A negative length made the loop above run zero times, so it can be rejected after the record
  // is consumed.
  if (s.list_length < 0) return out_of_range("List length", ERRMES);
  for (int k = 0; k < s.ndim; ++k) {
    const std::size_t d = static_cast<std::size_t>(k);
    // A single chosen element has no chain to follow, so its step count must be 0.
    if (s.chosen[d] > 0 && s.NSSMAP[d] != 0) {
      return fail_internal(kName, "E-IEINT,NSSMAP error", ERRMES);
    }
    if (s.chosen[d] < 0) return out_of_range("IEINT", ERRMES);
    if (s.chosen[d] == 0 && !set_in_table(t, s.part_sets[d])) {
      return out_of_range("Part set", ERRMES);
    }
    if (s.chosen[d] > set_size(t, s.argument_sets[d])) return out_of_range("IEINT", ERRMES);
  }
  for (int k = 0; k < s.list_length; ++k) {
    const int entry = s.list[static_cast<std::size_t>(k)];
    if (entry < 1 || entry > t.NUMSS || entry > static_cast<int>(t.SSMPST.size())) {
      return out_of_range("List entry", ERRMES);
    }
  }
  // Summed in 64 bits because seven counts may overflow an int, and so that the smallest int can
  // be negated. The loop that rewrites the list relies on this sum matching list_length.
  std::int64_t steps = 0;
  for (int k = 0; k < s.ndim; ++k) {
    const int c = s.NSSMAP[static_cast<std::size_t>(k)];
    steps += c < 0 ? -std::int64_t{c} : c;
  }
  TSTEQI(static_cast<int>(std::min<std::int64_t>(steps, INT32_MAX)), s.list_length, "E 1 123",
         ERRMES);
  if (check_traced(kName, ERRMES)) return false;
  // Map steps become the start of the subset's map less one, so the section
  // copy follows the chain; offset steps stay subset numbers.
  int at = 0;
  int counted = 0;
  for (int k = 0; k < s.ndim; ++k) {
    const std::size_t d = static_cast<std::size_t>(k);
    const int c = s.NSSMAP[d];
    const int n = c < 0 ? -c : c;
    for (int e = 0; e < n; ++e, ++at) {
      int& entry = s.list[static_cast<std::size_t>(at)];
      // With NSSMAP {2, -1}, nothing chosen and list {4, 7, 3}, the first two entries become
      // SSMPST[3] - 1 and SSMPST[6] - 1, while 3 stays.
      if (s.chosen[d] == 0 && c > 0) entry = t.SSMPST[static_cast<std::size_t>(entry - 1)] - 1;
    }
    if (s.chosen[d] == 0) counted += n;
  }
  TSTEQI(counted, s.list_length, "E 1 154", ERRMES);
  return !check_traced(kName, ERRMES);
}

}  // namespace

bool read_io_statement(int unit, const ModelTables& tables, int NUMFL, IoStatement& s,
                       std::string& ERRMES) {
  Record r(unit, ERRMES);
  // Clears what an earlier statement left, since fields whose record is absent are not assigned
  // below.
  s = IoStatement{};
  if (!read_type(r, tables, s, ERRMES)) return false;
  if (s.igtype == "wm") {
    s.mapping = true;
    // From here a mapping write is handled as an ordinary write, long name included; only the
    // mapping flag tells them apart.
    s.igtype = "wr";
    if (!read_mapping(r, s)) return false;
  }
  const bool write = s.igtype == "wr";
  if (!write && s.igtype != "rd" && s.igtype != "ds") {
    return fail_internal(kName, "E-Unexpected IGTYPE", ERRMES);
  }
  if (!read_main(r, tables, s, ERRMES)) return false;
  // With NUMFL 12, a stored 0 becomes file number 13.
  if (s.new_file == 0) s.new_file = NUMFL + 1;
  if (write && !read_long_name(r, s, ERRMES)) return false;
  switch (s.actp) {
    case 's':
    case 'c':
      // These forms carry no part sets of their own. For 's' the chosen positions also stay 0,
      // which means every argument runs over its whole set.
      s.part_sets = s.argument_sets;
      return s.actp == 's' || read_choice(r, tables, s, ERRMES);
    case 'S':
      return read_element_list(r, tables, s, ERRMES);
    default:
      return fail_internal(kName, "E-Unexpected ACTP", ERRMES);
  }
}
