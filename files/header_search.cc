// The search with one wrap-around and the readers built on it. A search reads
// only the leading characters of each record, whatever the record holds.
#include "files/header_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "run/units/file_positioning.h"
#include "files/ha_read_failures.h"
#include "files/header_array_chain_skip.h"
#include "files/header_array_format.h"
#include "files/ha_codec_support.h"
#include "files/header_array_layout.h"
#include "run/text/io_status.h"
#include "files/record_bytes.h"
#include "run/units/unit_io.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/units/terminal.h"
#include "run/text/text_primitives.h"

namespace {

// Only PSFIL2 holds its text to this length: 256 characters pass, 257 are refused. The other
// searches take their length from the caller's buffer.
constexpr std::size_t kLongestSearchText = 256;

// kAbsent is an ordinary answer, not an error; each caller decides whether a missing text fails.
enum class Outcome { kFound, kAbsent, kFailed };

// Reads the leading characters (as many as BUFFER holds) of record after
// record until MATCH accepts one; at the first end of the file it rewinds
// and searches once more. REWIND_AT_LAST also rewinds at the second end, so
// that an absent text leaves the file at its start. kFailed: either ERRMES
// holds a rewind failure, or STATUS the code of a failed read.
template <typename Match>
Outcome search(int unit, std::string& buffer, bool rewind_at_last, Match match, int& status,
               std::string& errmes) {
  // The first pass covers only the records from the present position to the end; the second starts
  // at the first record and so reads the whole file. With the file standing at record 6 of 10,
  // records 6 to 10 are read, then 1 to 10. That makes a text before the starting point findable,
  // and the pass count ends the loop when there is none.
  int pass = 1;
  for (;;) {
    std::string bytes;
    status = unit_read_prefix(unit, buffer.size(), bytes);
    if (status == kIoEnd) {
      if (pass == 1 || rewind_at_last) {
        VXREW(unit, errmes);
        if (is_error(errmes)) return Outcome::kFailed;
      }
      // The second end is reached only after a complete pass from the start, so the text is
      // nowhere on the file. Without REWIND_AT_LAST the unit stays at its end, and a later search
      // then begins by rewinding.
      if (pass == 2) return Outcome::kAbsent;
      pass = 2;
      continue;
    }
    if (status != kIoOk) return Outcome::kFailed;
    // The buffer takes the lead of each record read, matching or not. After a match it holds the
    // matching text in the file's own letters; after an absent text, that of the last record read.
    buffer = bytes;
    if (match(buffer)) return Outcome::kFound;
  }
}

// After a failed search: the rewind has printed its trace, or the read
// failure is reported here in the words REPORT chooses.
template <typename Report>
void search_failed(int unit, int status, const std::string& name, Report report,
                   std::string& errmes) {
  if (error_passed_on(name, errmes)) return;
  report(unit, status, errmes);
  PERETM(name, errmes);
}

// Exact-match search of POSFIL and PSFILS; false after an error.
bool exact_search(int unit, const std::string& text, std::string& buffer, int& found,
                  const std::string& name, std::string& errmes) {
  // The search reads as many characters as the buffer holds and compares them whole, so a text of
  // another length could not match. The check turns that into an error before the file is touched.
  TSTEQI(static_cast<int>(text.size()), static_cast<int>(buffer.size()), "E 1 110", errmes);
  if (is_error(errmes)) {
    PERETM(name, errmes);
    return false;
  }
  int status = 0;
  Outcome outcome = search(
      unit, buffer, false, [&](const std::string& lead) { return lead == text; }, status, errmes);
  if (outcome == Outcome::kFailed) {
    search_failed(unit, status, name, report_chain_read_failure, errmes);
    return false;
  }
  // Set only when the search has run to an answer; after an error the caller's FOUND keeps its
  // former value, so ERRMES must be looked at first.
  found = outcome == Outcome::kFound ? 1 : 0;
  return true;
}

}  // namespace

void POSFIL(int unit, const std::string& text, std::string& buffer, std::string& errmes) {
  const std::string name = "POSFIL";
  int found = 0;
  // A false result has already been reported with its trace, so only a completed search without a
  // match goes on to the message below.
  if (!exact_search(unit, text, buffer, found, name, errmes) || found == 1) return;
  VXTO2(" ?? while searching unit number %i,", "\\n  unable to find header '%s'.", text, " ",
        unit, 0, errmes);
  fail_after_print(name, "E--TYPE: 5", errmes);
}

void PSFILS(int unit, const std::string& text, std::string& buffer, int& found,
            std::string& errmes) {
  // The result can be dropped because a failure is already in ERRMES.
  exact_search(unit, text, buffer, found, "PSFILS", errmes);
}

void PSFIL2(int unit, const std::string& text, std::string& buffer, int capflag, int repflag,
            int& found, std::string& foundtext, std::string& errmes) {
  const std::string name = "PSFIL2";
  // Cleared ahead of the checks, so that no error or absent text leaves the result of an earlier
  // call behind.
  store_text(foundtext, "");
  if (text.size() != buffer.size()) {
    fail_internal(name, "E-LENCH problem", errmes);
    return;
  }
  if (text.size() > kLongestSearchText) {
    fail_internal(name, "E-LENCH too large", errmes);
    return;
  }
  // The wanted text is converted once, the lead of each record as it is compared. The buffer
  // itself is not converted: with CAPFLAG 1, "modl" matches a record "Modl" and FOUNDTEXT receives
  // "Modl".
  const std::string wanted = capflag != 0 ? upper_case(text) : text;
  auto match = [&](const std::string& lead) {
    return (capflag != 0 ? upper_case(lead) : lead) == wanted;
  };
  int status = 0;
  const Outcome outcome = search(unit, buffer, false, match, status, errmes);
  if (outcome == Outcome::kFailed) {
    search_failed(unit, status, name, VXRERR, errmes);
    return;
  }
  if (outcome == Outcome::kFound) {
    found = 1;
    store_text(foundtext, buffer);
    return;
  }
  found = 0;
  if (repflag == 0) return;
  VXTO2("\\n \\%\\% while searching unit number %i,", " unable to find header \"%s\".\\n", text,
        " ", unit, 0, errmes);
  fail_after_print(name, "E-header \"" + text + "\" not found", errmes);
}

void PS4BFS(int unit, const std::string& header, int& found, std::string& errmes) {
  const std::string name = "PS4BFS";
  if (header.size() != hafmt::kHeaderLength) {
    fail_traced(name, "E-HEADER HAS WRONG LENGTH", errmes);
    return;
  }
  // The data records of an array begin with blanks where a header record has its name, so a blank
  // header would match data.
  if (is_blank(header)) {
    fail_traced(name, "E-INVALID HEADER: ALL BLANKS", errmes);
    return;
  }
  std::string buffer(hafmt::kHeaderLength, ' ');
  auto match = [&](const std::string& lead) {
    int equal = 0;
    ICCHEQ(header, lead, equal, errmes);
    return equal == 1;
  };
  int status = 0;
  // The rewind at the second end is asked for here, unlike in the exact searches, so an absent
  // header leaves the unit at its start.
  const Outcome outcome = search(unit, buffer, true, match, status, errmes);
  if (outcome == Outcome::kFailed) {
    search_failed(unit, status, name, report_header_read_failure, errmes);
    return;
  }
  found = outcome == Outcome::kFound ? 1 : 0;
}

bool report_missing_header(const std::string& header, const std::string& name, std::string& errmes) {
  VXTO1("\\n There is no header '%s' on the file.", header, 0, errmes);
  if (error_passed_on(name, errmes)) return false;
  return fail_traced(name, "E-HEADER NOT FOUND", errmes);
}

bool find_header_traced(int unit, const std::string& header, const std::string& name,
                        std::string& errmes) {
  start_array_read();
  if (header.size() != hafmt::kHeaderLength) {
    return fail_traced(name, "E-UNEXPECTED HEADER LENGTH", errmes);
  }
  int found = 0;
  PS4BFS(unit, header, found, errmes);
  if (error_passed_on(name, errmes)) return false;
  // A missing header is an error for these readers; the report yields false, so true means that
  // the unit stands just after the header record.
  return found != 0 || report_missing_header(header, name, errmes);
}

void HAHMD1(int unit, const std::string& header, int& nvalues, std::string& errmes) {
  // A LONGEST of 0 sets no limit, so strings are checked at their full length.
  HAHMD1(unit, header, 0, nvalues, errmes);
}

void HAHMD1(int unit, const std::string& header, int longest, int& nvalues,
            std::string& errmes) {
  const std::string name = "HAHMD1";
  if (!find_header_traced(unit, header, name, errmes)) return;
  std::string type(hafmt::kTypeLength, ' ');
  std::string storage(hafmt::kStorageLength, ' ');
  std::string longname(hafmt::kLongNameLength, ' ');
  // Starts as zeros, so a size that the file does not give counts as 0.
  std::array<int, hafmt::kMaxDimensions> dims{};
  int ndim = 0;
  RDR2HA(unit, header, type, storage, hafmt::kMaxDimensions, ndim, dims, longname, errmes);
  if (damage_passed_on(unit, header, name, errmes)) return;
  // The clamp keeps the span inside the array whatever number of dimensions was read.
  const auto read = static_cast<std::size_t>(std::clamp(ndim, 0, hafmt::kMaxDimensions));
  if (!sizes_not_negative(unit, header, std::span(dims).first(read), name, errmes)) return;
  std::int64_t product = dims[0];
  // For strings the first size is the count and the second their length, so nothing is multiplied:
  // 10 strings of 12 characters give 10, while a 3 by 4 by 5 real array gives 60.
  if (type != hafmt::kTypeStrings) {
    // The loop stops once the product leaves the int range, so the 64-bit product cannot overflow:
    // 50000 by 50000 gives 2500000000, which ends the loop and is refused below.
    for (int k = 1; k < ndim && product >= 0 && product <= std::numeric_limits<int>::max(); ++k) {
      product *= dims[k];
    }
  }
  // Sizes from the file: a negative size, or a count beyond a 4-byte integer,
  // would mislead the caller that sizes an array by it.
  if (product < 0 || product > std::numeric_limits<int>::max()) {
    refuse_damaged(unit, header, "E-UNEXPECTED DIMENSIONS", name, errmes);
    return;
  }
  // Checked before a caller takes room for the count: strings at their
  // length, but no longer than the caller reads them, since a longer length
  // is the reader's to name.
  const int length = longest > 0 ? std::min(dims[1], longest) : dims[1];
  const bool held = type == hafmt::kTypeStrings
                        ? file_holds_strings(unit, header, product, length, name, errmes)
                        : file_holds_declared(unit, header, product * 4,
                                              std::to_string(product) + " values", name, errmes);
  if (!held) return;
  // The range check above makes the cast exact. NVALUES is set on this path alone and keeps its
  // old value after an error.
  nvalues = static_cast<int>(product);
}

void FNDARR(int unit, const std::string& header, std::string& type, int& size1, int& size2,
            std::string& longname, int& found, std::string& errmes) {
  const std::string name = "FNDARR";
  if (header.size() != hafmt::kHeaderLength) {
    fail_traced(name, "E-UNEXPECTED HEADER LENGTH", errmes);
    return;
  }
  if (is_blank(header)) {
    fail_traced(name, "E-HEADER CANNOT BE ALL BLANKS", errmes);
    return;
  }
  // A local result keeps the caller's FOUND unchanged until the outcome is certain.
  int here = 0;
  PS4BFS(unit, header, here, errmes);
  if (error_passed_on(name, errmes)) return;
  if (here == 0) {
    found = 0;
    return;
  }
  std::string storage(hafmt::kStorageLength, ' ');
  std::array<int, hafmt::kMaxDimensions> dims{};
  int ndim = 0;
  RDR2HA(unit, header, type, storage, hafmt::kMaxDimensions, ndim, dims, longname, errmes);
  if (error_passed_on(name, errmes)) return;
  if (type != hafmt::kTypeIntegerMatrix && type != hafmt::kTypeRealMatrix &&
      type != hafmt::kTypeStrings) {
    fail_traced(name, "E-UNEXPECTED DATA TYPE", errmes);
    return;
  }
  // For strings these are their number and their length, for matrices the two dimensions.
  size1 = dims[0];
  size2 = dims[1];
  // Back before the header, so that the caller's reader finds it first.
  VXBSP(unit, 2, errmes);
  if (error_passed_on(name, errmes)) return;
  found = 1;
}

void RHMD1H(int unit, const std::string& header, int& value, std::string& errmes) {
  std::string buffer(hafmt::kHeaderLength, ' ');
  // This search respects letter case, unlike PS4BFS, and an absent header is already an error.
  POSFIL(unit, header, buffer, errmes);
  if (!is_error(errmes)) RHMD1(unit, 1, value, errmes);
  // Failures of the search and of the read both go on from here, to share one line naming the
  // header; ERRMES stays set for the caller.
  if (!is_error(errmes)) return;
  terminal().write_line("Header is " + header);
  PERET("RHMD1H");
}

void RMODEL(int unit, std::string& model, int& version, std::string& identifier,
            std::string& buffer, std::string& errmes) {
  const std::string name = "RMODEL";
  // The buffer is also the one POSFIL compares with "MODL", so its length must agree with that
  // text.
  TSTEQI(static_cast<int>(buffer.size()), hafmt::kHeaderLength, "E 1 110", errmes);
  if (is_error(errmes)) {
    PERETM(name, errmes);
    return;
  }
  POSFIL(unit, "MODL", buffer, errmes);
  if (error_passed_on(name, errmes)) return;
  std::string record;
  int status = unit_read_record(unit, record);
  if (status == kIoOk) {
    // The fields are taken in file order, the lengths of the caller's strings giving their widths.
    // With 4, 12 and 20 characters and the 4-byte version, the record must hold 40 bytes; a
    // shorter one becomes kIoShortRecord.
    RecordReader in(record);
    if (!in.get_text(static_cast<int>(buffer.size()), buffer) ||
        !in.get_text(static_cast<int>(model.size()), model) || !in.get_i32(version) ||
        !in.get_text(static_cast<int>(identifier.size()), identifier)) {
      status = kIoShortRecord;
    }
  }
  if (status == kIoOk) return;
  // An end of file straight after the "MODL" record arrives here too, as kIoEnd.
  chain_read_failed(unit, status, name, errmes);
}
