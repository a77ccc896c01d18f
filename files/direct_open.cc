// Opening direct-access files, whose fixed record length follows from the
// characters, integers and reals that one record holds.
#include <algorithm>
#include <string>
#include <utility>

#include "files/file_state.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "run/text/io_status.h"
#include "files/file_suffixes.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/units/unit_io.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kOpdir = "OPDIR";
constexpr const char* kOpdpfn = "OPDPFN";

// A failed open: the advice on file handles, then the status code.
void report_failed_open(const std::string& name, int code, std::string& errmes) {
  OPNOFH(name, static_cast<int>(name.size()), code, errmes);
  if (!is_error(errmes)) VXTO1("     (IOSTAT value is %i.)", " ", code, errmes);
  if (!is_error(errmes) && explain_file_in_use(name, code, errmes)) {
    fail_after_print(kOpdir, kFileInUseError, errmes);
    return;
  }
  const std::string own = std::exchange(file_state().lost_own_file, std::string());
  if (!is_error(errmes) && explain_file_taken(name, code, own, errmes)) {
    fail_after_print(kOpdir, taken_file_error(code), errmes);
    return;
  }
  if (is_error(errmes)) PERET(kOpdir);
}

// Opens an existing direct-access file, for reading and writing when it may
// be written; one that another run writes is refused.
int open_existing(int iunit, const std::string& name, const UnitOpenSpec& spec) {
  UnitOpenSpec read_write = spec;
  read_write.access = UnitAccess::kReadWrite;
  int code = unit_open(iunit, name, read_write);
  if (code == kIoOk || taken_by_another(code)) return code;
  UnitOpenSpec read_only = spec;
  read_only.access = UnitAccess::kRead;
  return unit_open(iunit, name, read_only) == kIoOk ? kIoOk : code;
}

// The statuses and forms a direct-access file takes (compared without regard to case).
bool direct_words(const std::string& status, const std::string& form) {
  const std::string st = lower_case(status);
  const std::string fm = lower_case(form);
  return (st == "old" || st == "new") && (fm == "formatted" || fm == "unformatted");
}

}  // namespace

void OPDIR(int iunit, const std::string& fname, const std::string& status,
           const std::string& form, int nchar, int nint, int nreal, int& opened,
           std::string& errmes) {
  opened = 0;
  const std::string st = lower_case(status);
  const std::string fm = lower_case(form);
  if (!direct_words(status, form)) {
    fail_traced(kOpdir, "E-Unexpected STATUS or FORM", errmes);
    return;
  }
  UnitOpenSpec spec;
  spec.form = fm == "formatted" ? UnitForm::kDirectFormatted : UnitForm::kDirectUnformatted;
  spec.record_length = fm == "formatted" ? nchar : 4 * (nint + nreal) + nchar;
  const int length = NLFNAM(fname, 0, errmes);
  if (error_passed_on(kOpdir, errmes)) return;
  if (length == 0) return;
  const std::string name = fname.substr(0, static_cast<std::size_t>(length));
  // A unit that already holds a file would refuse the opening after an old
  // version had been deleted: refuse it first.
  int code = unit_connected(iunit) ? kIoUnitInUse : kIoOk;
  if (code == kIoOk && st == "old") code = open_existing(iunit, name, spec);
  // A temporary name this run holds, and an old version's name once
  // replaced, has an empty file of our own in place: the new file takes its
  // place, so the name is never free in between.
  bool held = st == "new" && holds_temporary_name(name);
  // The name was found free just now.
  bool name_free = false;
  // A link, pipe or device under the name is never deleted.
  if (code == kIoOk && st == "new" && !held && explain_odd_name(name, errmes)) {
    error_passed_on(kOpdir, errmes);
    return;
  }
  if (code == kIoOk && st == "new" && !held) {
    bool exists = false;
    code = file_exists(name, exists);
    name_free = code == kIoOk && !exists;
    if (code == kIoOk && exists) {
      code = replace_old_version(name, name_free);
      held = code == kIoOk && !name_free;
      if (held && !report_old_file_deleted(name, kOpdir, errmes)) return;
    }
  }
  if (code == kIoOk && st == "new") {
    spec.access = held ? UnitAccess::kReplace : UnitAccess::kCreate;
    code = unit_open(iunit, name, spec);
    if (name_free) code = new_file_status(name, code);
  }
  if (code == kIoOk) {
    if (held) release_temporary_name(name);
    opened = 1;
    tell_unlocked_files(errmes);
    error_passed_on(kOpdir, errmes);
    return;
  }
  report_failed_open(name, code, errmes);
}

void OPDPFN(int iunit, const std::string& fname, const std::string& status,
            const std::string& kind, int nchar, int nint, int nreal, int& opened,
            std::string& errmes) {
  opened = 0;
  if (!direct_words(status, kind)) {
    fail_traced(kOpdpfn, "E-UNEXPECTED STATUS OR TYPE", errmes);
    return;
  }
  OPDIR(iunit, fname, status, kind, nchar, nint, nreal, opened, errmes);
  if (error_passed_on(kOpdpfn, errmes)) return;
  if (opened == 0) {
    VXTO1("\\n **UNABLE TO OPEN FILE \\b'%t'.", fname, 0, errmes);
    // A new file whose folder is missing or refuses this run is said so, in place of the guesses.
    if (!is_error(errmes) && lower_case(status) == "new" && explain_folder_bar(fname, FolderWords::kSentence, errmes)) {
      if (is_error(errmes)) PERET(kOpdpfn);
      return;
    }
    if (!is_error(errmes)) {
      VXTO2("\\n This may be because this file does not exist, or",
            "\\n  because this is not a legal file name, or\\n%s",
            "   for one of several other reasons.", " ", 0, 0, errmes);
    }
    if (is_error(errmes)) PERET(kOpdpfn);
    return;
  }
  int echo = 0;
  VXEFO(echo, errmes);
  if (!is_error(errmes) && echo != 0) {
    VXIEFN(0, iunit, lower_case(status) == "new" ? "Opened new file" : "Opened existing file", errmes);
  }
  if (is_error(errmes)) PERET(kOpdpfn);
}
