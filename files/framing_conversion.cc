// VXKRMTBF, VXCVBF, VXKRMCVB and VXKRMTMN: which framing a file has, and
// the temporary converted copy that is opened in its place.
#include "files/framing_conversion.h"

#include <cstdlib>
#include <filesystem>

#include "files/file_state.h"
#include "files/file_suffixes.h"
#include "files/framing_test_copy.h"
#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/text/error_trace.h"
#include "run/text/file_name_text.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/story/file_ledger.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxcvbf = "VXCVBF";
constexpr const char* kVxkrmcvb = "VXKRMCVB";
constexpr const char* kVxkrmtmn = "VXKRMTMN";

// The counter of converted-copy names runs from 1 to this.
constexpr int kCopyNames = 9999;
// The longest converted-copy name.
constexpr std::size_t kCopyNameLength = 256;

// The build dialect: 'o' for the Ostry dialects QUNA and QUNOR, 'k' for the
// Kavenor dialect QUNE, 0 for anything else.
char dialect_framing() {
  std::string name(6, ' ');
  std::string own = private_errmes();
  VXCCMP(name, own);
  if (is_word(name, "QUNA") || is_word(name, "QUNOR")) return 'o';
  if (is_word(name, "QUNE")) return 'k';
  return 0;
}

void unexpected_dialect(const char* routine, std::string& errmes) {
  fail_internal(routine, "E-Unexpected CMPILE", errmes);
}

// Whether FNAME is framed for the other run-time than this build's.
bool in_other_framing(const char* routine, char dialect, const std::string& fname, std::string& errmes) {
  int finished = 0;
  int answer = 0;
  VXTCLF(dialect == 'o' ? "f2q" : "f1q", fname, "   ", " ", 1, finished, answer, errmes);
  if (is_error(errmes)) PERET(routine);
  return finished == 1 && answer == 1;
}

// Fails with a status line in the form of VXKRMTMN's three reports.
void fail_with_status(const char* what, const char* text, int status, std::string& errmes) {
  VXTO1(std::string("\\n  ** ") + what + "  (IOSTAT value is %i.)", " ", status, errmes);
  fail_after_print(kVxkrmtmn, text, errmes);
}

}  // namespace

void VXKRMTBF(const std::string& fname, int& iopsts, std::string& errmes) {
  int flag = 0;
  VXTLF(flag, errmes);
  if (error_passed_on("VXKRMTBF", errmes)) return;
  if (flag == 0) return;
  const char dialect = dialect_framing();
  if (dialect == 0) {
    unexpected_dialect("VXKRMTBF", errmes);
    return;
  }
  const bool other = in_other_framing("VXKRMTBF", dialect, fname, errmes);
  if (is_error(errmes)) return;
  if (other) iopsts = dialect == 'o' ? 21 : 22;
}

void VXCVBF(const std::string& fname, int& converted, std::string& newnam, std::string& errmes) {
  converted = 0;
  store_text(newnam, trim_right(fname));
  if (dialect_framing() == 0) return;
  int flag = 0;
  int report = 0;
  VXCLF(flag, report, errmes);
  if (error_passed_on(kVxcvbf, errmes)) return;
  if (flag == 0) return;
  VXKRMCVB(fname, report, converted, newnam, errmes);
  if (is_error(errmes)) PERET(kVxcvbf);
}

void VXKRMCVB(const std::string& fname, int report, int& converted, std::string& newnam, std::string& errmes) {
  const char dialect = dialect_framing();
  if (dialect == 0) {
    unexpected_dialect("VXKRMCVB", errmes);
    return;
  }
  const bool other = in_other_framing("VXKRMCVB", dialect, fname, errmes);
  if (is_error(errmes) || !other) return;
  std::string copy(kCopyNameLength, ' ');
  VXKRMTMN(".tmv", copy, errmes);
  if (error_passed_on(kVxkrmcvb, errmes)) return;
  int finished = 0;
  int answer = 0;
  VXTCLF(dialect == 'o' ? "f2t" : "f1t", fname, dialect == 'o' ? "f1t" : "f2t", copy, 1, finished, answer, errmes);
  if (error_passed_on(kVxkrmcvb, errmes)) return;
  // An incomplete copy is never used: the file is then opened as it is and
  // refused by the framing test.
  if (finished != 1 || answer != 1) return;
  const std::string made(trim_right(copy));
  note_deleted_at_end(made, trim_right(fname));
  converted = 1;
  store_text(newnam, made);
  if (report == 0) return;
  VXTO2(dialect == 'o' ? "[Converted Kavenor file \\b\"%t\" to Ostry file \\b\"%t\".]"
                       : "[Converted Ostry file \\b\"%t\" to Kavenor file \\b\"%t\".]",
        "\\x", fname, made, 0, 0, errmes);
  if (is_error(errmes)) PERET(kVxkrmcvb);
}

void VXKRMTMN(const std::string& suffix, std::string& newnam, std::string& errmes) {
  const char* temp = std::getenv("TEMP");
  std::string folder(temp == nullptr ? "" : trim_right(temp));
  if (is_blank(folder)) folder = ".";
  // The folder is part of the copy's name, which the terminal, the LOG and
  // the Report show: it is refused as a file name holding one would be.
  if (refuse_control_character_in_temp(folder, kVxkrmtmn, errmes)) return;
  const int day = run_control_store().integer(rcint::kStartDay);
  if (day < 1 || day > 366) {
    fail_internal(kVxkrmtmn, "E-Unexpected DAYNO", errmes);
    return;
  }
  const std::string stem = "v" + zero_padded(day, 3);
  const std::string tail(trim_right(suffix));
  for (int counter = 1; counter <= kCopyNames; ++counter) {
    const std::string name = (std::filesystem::path(folder) / (stem + zero_padded(counter, 4) + tail)).string();
    if (name.size() > newnam.size()) {
      VXTO1("\\n \\%\\% The temporary folder name \\b'%t' is too long.", folder, 0, errmes);
      fail_after_print(kVxkrmtmn, "E-TEMP folder name too long", errmes);
      return;
    }
    bool exists = false;
    int status = file_exists(name, exists);
    if (status != kIoOk) {
      fail_with_status("INQUIRE error", "E-INQUIRE error", status, errmes);
      return;
    }
    if (exists) continue;
    // The name is taken in one step with making its file, which the copy
    // then replaces: another run converting a file at the same time cannot
    // take it in between.
    bool created = false;
    status = hold_temporary_name(name, created);
    if (status == kIoOk && !created) continue;
    if (status != kIoOk) {
      fail_with_status(created ? "FILE CLOSE error" : "FILE OPEN error",
                       created ? "E-FILE CLOSE error" : "E-FILE OPEN error", status, errmes);
      return;
    }
    store_text(newnam, name);
    return;
  }
  fail_internal(kVxkrmtmn, "E-Cannot find new temporary file name", errmes);
}

std::string shown_file_name(int unit) {
  std::string name(trim_right(unit_file_name(unit)));
  if (const std::string* from = converted_copy_of(name); from != nullptr) return *from;
  return name;
}
