// OPSEQ2: one sequential file opened by name, old or new, with the old
// version of a new file replaced in one step and the test record that proves
// a new file writable before it is handed to the caller.
#include "files/sequential_open.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "run/text/error_trace.h"
#include "run/story/file_ledger.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "files/file_state.h"
#include "files/file_suffixes.h"
#include "run/units/files_taken.h"
#include "files/framing_conversion.h"
#include "run/text/installation_constants.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/story/outputs_in_place.h"
#include "run/run_control.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kOpseq2 = "OPSEQ2";
// The columns of a terminal line, its leading blank among them.
constexpr std::size_t kTerminalWidth = 80;

OpenStatus& status_store() { return file_state().open_status; }

// What the caller asked for, checked.
struct Request {
  bool existing = false;  // "old" or "wro"
  bool read_write = false;
  int attempts = 1;
  UnitForm form = UnitForm::kFormatted;
  UnitForm other_form = UnitForm::kUnformatted;
};

// Statuses and forms are compared without regard to case and at their exact length.
bool is_status_word(const std::string& text, std::string_view word) { return lower_case(text) == word; }

bool read_request(const std::string& status, const std::string& form, Request& r) {
  if (is_status_word(status, "old")) {
    r.existing = true;
  } else if (is_status_word(status, "wro")) {
    r.existing = true;
    r.read_write = true;
    r.attempts = 2;
  } else if (is_status_word(status, "new") || is_status_word(status, "nwk")) {
    r.attempts = 2;
  } else {
    return false;
  }
  if (is_status_word(form, "formatted")) return true;
  if (!is_status_word(form, "unformatted")) return false;
  r.form = UnitForm::kUnformatted;
  r.other_form = UnitForm::kFormatted;
  return true;
}

UnitOpenSpec spec_of(UnitForm form, UnitAccess access, int reclen) {
  UnitOpenSpec spec;
  spec.form = form;
  spec.access = access;
  if (form == UnitForm::kFormatted) spec.record_length = reclen;
  return spec;
}

bool exists_now(const std::string& name, int& status) {
  bool exists = false;
  status = file_exists(name, exists);
  return exists;
}

// The failure report of an open, rewind, close or question that failed.
// Returns false when OPNOFH turned it into an error.
bool report_failure(const std::string& name, int code, bool inquire, int quiet,
                    std::string& errmes) {
  OPNOFH(name, static_cast<int>(name.size()), code, errmes);
  if (error_passed_on(kOpseq2, errmes)) return false;
  if (quiet == 0) {
    VXTO1(inquire ? "     (IOSTAT value is %i, an Inquire error.) " : "     (IOSTAT value is %i.)",
          " ", code, errmes);
    if (error_passed_on(kOpseq2, errmes)) return false;
    VXTIOS(code);
  }
  // Another run writes the file: nothing of it was changed, and the run
  // cannot go on with a file of its own under that name.
  if (explain_file_in_use(name, code, errmes)) return fail_after_print(kOpseq2, kFileInUseError, errmes);
  if (explain_file_taken(name, code, std::exchange(file_state().lost_own_file, std::string()), errmes)) {
    return fail_after_print(kOpseq2, taken_file_error(code), errmes);
  }
  return true;
}

enum class Step { kGoOn, kNotOpened, kFailed };

// Puts an empty file of the run's own in place of the existing version of a
// new file, in one step that never leaves the name free, and says that the
// old version is gone; HELD is then true: the new file takes its place.
Step replace_existing_version(const std::string& name, int quiet, bool& held, std::string& errmes) {
  // A stop that has come is taken before the old version goes, which then stays as it was.
  if (stopped_by_signal(kOpseq2, errmes)) return Step::kFailed;
  bool free = false;
  const int code = replace_old_version(name, free);
  // Nothing is changed when it fails; the platform's reason goes before the
  // explanation, which can only guess.
  if (code != kIoOk) {
    status_store().word = 2;
    return report_failure(name, code, false, quiet, errmes) ? Step::kNotOpened : Step::kFailed;
  }
  // Deleted by another run since it was found: nothing was left to replace.
  if (free) return Step::kGoOn;
  held = true;
  return report_old_file_deleted(name, kOpseq2, errmes) ? Step::kGoOn : Step::kFailed;
}

// One attempt at an existing file ("old", "wro").
Step open_existing(int iunit, const std::string& name, const Request& r, int reclen, bool last,
                   int quiet, std::string& errmes) {
  int code = kIoOk;
  // A file the run made is opened through its own open file, whatever its name leads to now
  // (nowhere, once another program removed it): the end of the run says so.
  if (!unit_made_file_held(name) && !exists_now(name, code)) {
    if (code != kIoOk) return report_failure(name, code, true, quiet, errmes) ? Step::kNotOpened : Step::kFailed;
    return Step::kNotOpened;
  }
  if (!r.read_write && r.form == UnitForm::kUnformatted) {
    VXKRMTBF(name, status_store().word, errmes);
    if (error_passed_on(kOpseq2, errmes)) return Step::kFailed;
    if (status_store().word != 0) return Step::kNotOpened;
  }
  UnitAccess access = r.read_write ? UnitAccess::kReadWrite : UnitAccess::kRead;
  code = unit_open(iunit, name, spec_of(r.form, access, r.read_write ? reclen : 0));
  if (code != kIoOk) return report_failure(name, code, false, quiet, errmes) ? Step::kNotOpened : Step::kFailed;
  if (!unit_connected(iunit)) {
    status_store().word = 1;
    return Step::kNotOpened;
  }
  if (last) {
    code = unit_rewind(iunit);
    // A file that cannot be positioned is not handed over; it does not stay on the unit either.
    if (code != kIoOk) unit_close(iunit, true);
  } else {
    code = unit_close(iunit, true);
  }
  if (code != kIoOk) {
    status_store().word = 1;
    return report_failure(name, code, false, quiet, errmes) ? Step::kNotOpened : Step::kFailed;
  }
  return Step::kGoOn;
}

// One attempt at a new file ("new", "nwk"); the first one writes and deletes
// a test record. A temporary name this run holds, and an old version's name
// once replaced, has an empty file of our own in place: it is opened as the
// new file (and the test file kept for the next attempt), so the name is
// never free for another run in between.
Step open_new(int iunit, const std::string& name, const Request& r, int reclen, bool first,
              int quiet, std::string& errmes) {
  bool held = holds_temporary_name(name);
  int code = kIoOk;
  // A link, pipe or device under the name is never deleted, and never
  // opened to look at: that could wait for ever.
  if (!held && explain_odd_name(name, errmes)) {
    if (error_passed_on(kOpseq2, errmes)) return Step::kFailed;
    status_store().word = kNameNotPlainFile;
    return Step::kNotOpened;
  }
  if (!held && exists_now(name, code)) {
    Step step = replace_existing_version(name, quiet, held, errmes);
    if (step != Step::kGoOn) return step;
  } else if (code != kIoOk) {
    return report_failure(name, code, true, quiet, errmes) ? Step::kNotOpened : Step::kFailed;
  }
  bool write_failed = false;
  code = unit_open(iunit, name, spec_of(r.form, held ? UnitAccess::kReplace : UnitAccess::kCreate, reclen),
                   write_failed);
  if (!held) code = new_file_status(name, code);
  // A new file that does not take its first byte (an unformatted file's mark) cannot be written.
  if (code != kIoOk && write_failed) status_store().word = 3;
  if (code != kIoOk) return report_failure(name, code, false, quiet, errmes) ? Step::kNotOpened : Step::kFailed;
  int inquire = kIoOk;
  // The run's own file is there, open, whatever its name leads to now.
  if (!unit_connected(iunit) || (!unit_made_file_held(name) && !exists_now(name, inquire))) {
    if (unit_connected(iunit)) unit_close(iunit, true);
    return Step::kNotOpened;
  }
  if (!first) return Step::kGoOn;
  code = r.form == UnitForm::kFormatted ? unit_write_line(iunit, "OPSEQ2")
                                        : unit_write_record(iunit, "OPSEQ2");
  // The test file goes whether or not the record could be written; a held
  // name keeps its file, which the next attempt empties.
  int closed = unit_close(iunit, held);
  const bool gone = held || !exists_now(name, inquire);
  // Deleted, the run's file has left a file under its name: one that another program put there
  // in its place, which the run left alone.
  if (!gone && code == kIoOk && closed == kIoOk && inquire == kIoOk) {
    code = taken_status(name, kIoOwnFileRemoved, kIoOwnFileReplaced);
    note_taken_by_another(name, TakenHow::kMadeReplaced);
    return report_failure(name, code, false, quiet, errmes) ? Step::kNotOpened : Step::kFailed;
  }
  if (code != kIoOk || closed != kIoOk || !gone || inquire != kIoOk) {
    status_store().word = 3;
    const bool asked = code == kIoOk && closed == kIoOk;
    if (code == kIoOk) code = closed != kIoOk ? closed : inquire;
    if (code != kIoOk && !report_failure(name, code, asked, quiet, errmes)) return Step::kFailed;
    return Step::kNotOpened;
  }
  return Step::kGoOn;
}

}  // namespace

OpenStatus& open_status() { return status_store(); }

void reset_open_status() { status_store() = OpenStatus(); }

void OPSEQ2(int iunit, const std::string& fname, const std::string& status,
            const std::string& form, int recwid, int& reclen, int& opened, int quiet,
            std::string& errmes) {
  opened = 0;
  status_store().word = 0;
  Request r;
  if (!read_request(status, form, r)) {
    fail_traced(kOpseq2, "E-Unexpected STATUS or FORM", errmes);
    return;
  }
  const int length = NLFNAM(fname, 0, errmes);
  if (error_passed_on(kOpseq2, errmes)) return;
  if (length == 0) return;
  const std::string name = fname.substr(0, static_cast<std::size_t>(length));
  reclen = 0;
  if (r.form == UnitForm::kFormatted && recwid >= 1) {
    int longest = 32000;
    VXBNF1("mxrecl", longest, errmes);
    reclen = std::max(std::min(recwid, longest), 80);
    int unit = iunit;
    if (!is_error(errmes)) VXUNIT(reclen >= 1000 ? "w999" : "w" + int_text(reclen), unit, errmes);
    if (error_passed_on(kOpseq2, errmes)) return;
  }
  // A unit that already holds a file would refuse the opening after an old
  // version had been deleted: refuse it before anything is touched.
  if (unit_connected(iunit)) {
    report_failure(name, kIoUnitInUse, false, quiet, errmes);
    return;
  }
  for (int attempt = 1; attempt <= r.attempts; ++attempt) {
    Step step = r.existing
                    ? open_existing(iunit, name, r, reclen, attempt == r.attempts, quiet, errmes)
                    : open_new(iunit, name, r, reclen, attempt == 1, quiet, errmes);
    if (step != Step::kGoOn) return;
  }
  if (!r.existing) release_temporary_name(name);
  opened = 1;
}

void OPSEQ(int iunit, const std::string& fname, const std::string& status, const std::string& form,
           int recwid, int& reclen, int& opened, std::string& errmes) {
  OPSEQ2(iunit, fname, status, form, recwid, reclen, opened, 0, errmes);
  if (is_error(errmes)) PERET("OPSEQ");
}

int new_file_status(const std::string& name, int code) {
  // Another run or program made it since. The run asks whether a lock is held on it, and takes
  // none: a run locks the file it makes a moment after making it, and a lock taken in between
  // would make that run find it held. (A folder of that name is no run's file.)
  std::error_code ec;
  if (code == static_cast<int>(std::errc::file_exists) && std::filesystem::is_regular_file(name, ec)) {
    return taken_status(name, kIoNameTaken, kIoNameTaken);
  }
  return code;
}

bool explain_file_in_use(const std::string& fname, int status, std::string& errmes) {
  if (status != kIoHeldByAnotherRun) return false;
  VXTO1("\\n **UNABLE TO OPEN FILE \\b'%t'\\b: another run or program holds it.", fname, 0, errmes);
  return true;
}

const char* taken_file_error(int status) {
  switch (status) {
    case kIoOwnFileRemoved:
    case kIoOwnFileReplaced:
    case kIoPlacedFileRemoved:
    case kIoPlacedFileReplaced: return kOwnFileLostError;
    case kIoOldVersionRemoved:
    case kIoOldVersionReplaced:
    case kIoNameTaken: return kOutputsAstrayError;
    default: return nullptr;
  }
}

bool explain_file_taken(const std::string& fname, int status, const std::string& own, std::string& errmes) {
  if (taken_file_error(status) == nullptr) return false;
  VXTO1("\\n **UNABLE TO OPEN NEW FILE \\b'%t'\\b:", fname, 0, errmes);
  if (is_error(errmes)) return true;
  const bool made = status == kIoOwnFileRemoved || status == kIoOwnFileReplaced;
  const bool removed = status == kIoOwnFileRemoved || status == kIoPlacedFileRemoved || status == kIoOldVersionRemoved;
  if (status == kIoNameTaken) {
    VXTO("   another program made a file of its own there just before this run could,", errmes);
    if (!is_error(errmes)) VXTO("   which is left there.", errmes);
    return true;
  }
  if (made && !own.empty()) {
    // The file the run made under a name of its own, to take the old version's place.
    VXTO1("   the new file that this run made to take its place, \\b'%t'\\b,", own, 0, errmes);
    if (is_error(errmes)) return true;
    VXTO(removed ? "   was removed by another program."
                 : "   was replaced by another program's file, which is left there.",
         errmes);
    return true;
  }
  const std::string what = made ? "   the new file that this run made there"
                           : status == kIoPlacedFileRemoved || status == kIoPlacedFileReplaced
                               ? "   the new file that this run put in its place"
                               : "   its old version";
  // On one line where it fits the terminal's.
  const std::string replaced = what + " was replaced by another program's file, which is left there.";
  if (removed) {
    VXTO(what + " was removed by another program.", errmes);
  } else if (replaced.size() < kTerminalWidth) {
    VXTO(replaced, errmes);
  } else {
    VXTO(what + " was replaced by another", errmes);
    if (!is_error(errmes)) VXTO("   program's file, which is left there.", errmes);
  }
  // What the run moved aside to make room and could not put back is named where it is.
  const std::string* left = old_version_moved_aside(trim_right(fname));
  if (left != nullptr && !is_error(errmes)) VXTO1("   Its old version is left in file \\b'%t'\\b.", *left, 0, errmes);
  return true;
}

namespace {

// Prints that FNAME, to open as OPENING ("NEW FILE" or "FILE"), is KIND (when
// not empty), not a plain file; true then.
bool explain_not_plain(const char* opening, const std::string& fname, const std::string& kind,
                       std::string& errmes) {
  if (kind.empty()) return false;
  VXTO1("\\n **UNABLE TO OPEN " + std::string(opening) + " \\b'%t'\\b:\\n   the name is " + kind +
            ", not a plain file.",
        fname, 0, errmes);
  return true;
}

}  // namespace

bool explain_odd_name(const std::string& fname, std::string& errmes) {
  return explain_not_plain("NEW FILE", fname, unit_name_kind(fname), errmes);
}

bool explain_odd_data_file(const std::string& fname, std::string& errmes) {
  return explain_not_plain("FILE", fname, unit_file_kind(fname), errmes);
}

void hold_outputs_before_change(const std::vector<std::string>& names, const char* routine,
                                std::string& errmes) {
  for (const std::string& given : names) {
    // Between two files made or held, a moment to look for a stop: a Command file may name
    // thousands. (Its caller looks after the last.)
    if (&given != names.data() && stopped_by_signal(routine, errmes)) return;
    const std::string name(trim_right(given));
    if (name.empty() || holds_temporary_name(name)) continue;
    bool free = false;
    int code = hold_old_version(name, free);
    // A free name is taken for the run now: a second run that wants it is
    // refused at its own hold. One taken in between is held as an old version.
    bool created = false;
    if (code == kIoOk && free) code = hold_output_name(name, created);
    // Its file is the output's from now on: a failed run that leaves it names it.
    if (code == kIoOk && created) made_file_is_output(name);
    if (code == kIoOk && free && !created) code = hold_old_version(name, free);
    // An old version held must be one that this run may replace.
    ReplaceBar bar = ReplaceBar::kNone;
    if (code == kIoOk && !free && !created) code = replace_bar(name, bar);
    // A free name's file that cannot be made, or an old version held that may not be replaced,
    // may be its folder's doing; an old version that cannot be held is its own.
    const bool folder_asked = free || bar != ReplaceBar::kNone;
    const std::string kind = code == EISDIR ? "a folder" : unit_name_kind(name);
    if ((code == kIoNotPlainFile || code == EISDIR) && explain_not_plain("NEW FILE", name, kind, errmes)) {
      if (!error_passed_on(routine, errmes)) fail_traced(routine, kNotPlainFileError, errmes);
      return;
    }
    if (explain_file_in_use(name, code, errmes)) {
      if (!error_passed_on(routine, errmes)) fail_traced(routine, kFileInUseError, errmes);
      return;
    }
    if (explain_file_taken(name, code, std::string(), errmes)) {
      if (!error_passed_on(routine, errmes)) fail_traced(routine, taken_file_error(code), errmes);
      return;
    }
    if (code != kIoOk) {
      VXTO1("\\n **UNABLE TO OPEN NEW FILE \\b'%t'\\b:", name, 0, errmes);
      const FolderWords words = free ? FolderWords::kNewFile : FolderWords::kOldVersion;
      if (!is_error(errmes) && !(folder_asked && explain_folder_bar(name, words, errmes)) && !is_error(errmes)) {
        VXTO(free ? "   its file cannot be made." : "   its old version cannot be opened to hold it.", errmes);
      }
      if (!is_error(errmes)) VXTO1("     (IOSTAT value is %i.)", " ", code, errmes);
      if (!error_passed_on(routine, errmes)) {
        VXTIOS(code);
        fail_traced(routine, kOutputNotHeldError, errmes);
      }
      return;
    }
  }
}

void tell_unlocked_files(std::string& errmes) {
  if (!file_state().unlocked_note_ready) return;
  std::string name;
  if (!unit_unlocked_file_untold(name)) return;
  VXTO1("\\n  (File \\b'%s'\\b cannot be locked: the file system there offers no locks,",
        name, 0, errmes);
  if (!is_error(errmes)) VXTO("   so the files of this run there are not locked against other runs.)", errmes);
}

void unlocked_note_from_now(std::string& errmes) {
  file_state().unlocked_note_ready = true;
  tell_unlocked_files(errmes);
}

void OPNOFH(const std::string& fname, int length, int status, std::string& errmes) {
  std::string dialect(6, ' ');
  VXCCMP(dialect, errmes);
  // The run-times of QUNA and QUNOR had a code of their own for this; here
  // it is the platform's "too many open files".
  const bool has_code = is_word(dialect, "QUNA") || is_word(dialect, "QUNOR");
  if (!has_code || (status != EMFILE && status != ENFILE)) return;
  const std::string name = fname.substr(0, static_cast<std::size_t>(std::clamp<int>(length, 0, static_cast<int>(fname.size()))));
  VXTO1("\\%\\% Unable to open file %s", name, 0, errmes);
  if (!is_error(errmes)) VXTO1(" Not enough file handles (IOSTAT = %i, %t)", dialect, status, errmes);
  static const char* const kAdvice[] = {
      "\\n\\%\\% You need to add the statement",
      " FILES=70",
      "    (no spaces) in a CONFIG file.",
      " If running Windows NT or 2000, put this",
      "    statement in the file CONFIG.NT (usually found in",
      "    C:\\\\WINNT\\\\SYSTEM32), reboot and try running again.",
      " If running Windows 3.1, 95 or 98, put the FILES",
      "   statement in CONFIG.SYS (usually found in C:\\\\),",
      "   reboot and try running again.",
  };
  for (const char* line : kAdvice) {
    if (!is_error(errmes)) VXTO(line, errmes);
  }
  fail_after_print("OPNOFH", "E - Not enough file handles", errmes);
}
