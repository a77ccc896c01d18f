// The run-control routines with actions: the duplicate-header policy and
// its end-of-run note, and the files to delete at the end of the run.
#include "run/units/unit_files.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// Holds the policy on duplicate headers and the files to delete after a good or a failed run, all
// kept in the run-control store. VXDPHS and VXDFRO pick their work by an action, which also
// decides which reference arguments are read and which are filled. An occurrence under 'd' or 'k'
// becomes an error at once, unless one is already pending; under 'w' or 'i' it is only recorded,
// and the end-of-run action turns that record into a warning.
bool is_policy(char c) { return c == 'd' || c == 'k' || c == 'w' || c == 'i'; }

// A failure that a run already failing does not add: box and trace.
void fail_unless_pending(const std::string& text, std::string& errmes, const char* routine) {
  if (is_error(errmes)) return;
  fail_internal(routine, text, errmes);
}

void set_policy(char dupfat, char dupocc, std::string& errmes) {
  RunControlStore& store = run_control_store();
  if (is_policy(dupfat)) {
    store.pos(rcpos::kDuplicatePolicy) = dupfat;
  } else {
    // An unknown policy becomes 'd', under which duplicates are an error. A newly reported failure
    // ends the call here, before the remembered file name and the occurrence letter are touched.
    store.pos(rcpos::kDuplicatePolicy) = 'd';
    if (!is_error(errmes)) {
      fail_unless_pending("E-Unexpected DUPFAT value to set", errmes, "VXDPHS");
      return;
    }
  }
  // Forgetting the name lets the next occurrence record its own file. A blank DUPOCC then leaves
  // the occurrence letter as it was.
  store.first_duplicate_file.assign(256, ' ');
  if (dupocc == 'y' || dupocc == 'n') {
    store.pos(rcpos::kDuplicatesSeen) = dupocc;
  } else if (dupocc != ' ') {
    store.pos(rcpos::kDuplicatesSeen) = 'n';
    fail_unless_pending("E-Unexpected DUPOCC value to set", errmes, "VXDPHS");
  }
}

void note_occurrence(char& dupfat, char dupocc, int unit, std::string& errmes) {
  RunControlStore& store = run_control_store();
  store.pos(rcpos::kDuplicatesSeen) = dupocc;
  // Only the first file is remembered. A unit with a blank name stores nothing, so a later
  // occurrence can still fill the field.
  if (is_blank(store.first_duplicate_file)) {
    std::string name = unit_file_name(unit);
    if (!is_blank(name)) store.first_duplicate_file = pad_text(name, 256);
  }
  dupfat = store.pos(rcpos::kDuplicatePolicy);
  if ((dupfat == 'd' || dupfat == 'k') && !is_error(errmes)) {
    fail_traced("VXDPHS", "E-Duplicate headers", errmes);
  }
}

void query(char& dupfat, char& dupocc, std::string& errmes) {
  RunControlStore& store = run_control_store();
  dupfat = store.pos(rcpos::kDuplicatePolicy);
  dupocc = store.pos(rcpos::kDuplicatesSeen);
  if (!is_policy(store.pos(rcpos::kDuplicatePolicy))) {
    store.pos(rcpos::kDuplicatePolicy) = 'd';
    if (!is_error(errmes)) {
      fail_unless_pending("E-Unexpected value in VXRCON(16:16)", errmes, "VXDPHS");
      return;
    }
  }
  if (store.pos(rcpos::kDuplicatesSeen) != 'y' && store.pos(rcpos::kDuplicatesSeen) != 'n') {
    store.pos(rcpos::kDuplicatesSeen) = 'n';
    fail_unless_pending("E-Unexpected value in VXRCON(18:18)", errmes, "VXDPHS");
  }
}

void end_of_run_note(std::string& errmes) {
  RunControlStore& store = run_control_store();
  char policy = store.pos(rcpos::kDuplicatePolicy);
  if (store.pos(rcpos::kDuplicatesSeen) != 'y' || policy == 'd' || policy == 'k') return;
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', "%%WARNING. There have been duplicate headers on at least one file.");
  if (!is_blank(store.first_duplicate_file)) {
    VXTOWE('t', 0, 'x', "First such file is");
    VXTOWE('t', 0, 'x', store.first_duplicate_file);
  }
  VXTOWE('t', 0, 'x', "See the LOG file (if is one) for details.");
  VXTOWE('t', 0, 'x', " ");
  count_warning();
  // A text already in ERRMES is kept, so the warning cannot hide an error; it has been counted
  // above all the same.
  if (is_blank(errmes)) set_error(errmes, "W-Have been duplicate headers");
}

}  // namespace

void VXDPHS(char action, char& dupfat, char& dupocc, int unit, std::string& errmes) {
  // 's' reads DUPFAT and DUPOCC, 'o' reads DUPOCC and fills DUPFAT, '?' fills both, and 'm' uses
  // neither.
  switch (action) {
    case 's':
      set_policy(dupfat, dupocc, errmes);
      break;
    case 'o':
      note_occurrence(dupfat, dupocc, unit, errmes);
      break;
    case '?':
      query(dupfat, dupocc, errmes);
      break;
    case 'm':
      end_of_run_note(errmes);
      break;
    default:
      fail_unless_pending(std::string("E-Unexpected ACTION=") + action, errmes, "VXDPHS");
  }
}

void VXDFRO(const std::string& action, int& flag, int& unit, std::string& fname,
            std::string& errmes) {
  RunControlStore& store = run_control_store();
  bool ok_run = action == "so" || action == "?o";
  bool error_run = action == "se" || action == "?e";
  if (!ok_run && !error_run) {
    fail_unless_pending("E-Unexpected ACTION " + action, errmes, "VXDFRO");
    return;
  }
  int position = ok_run ? rcpos::kDeleteIfOk : rcpos::kDeleteIfError;
  // The unit and the name are taken as references into the store, so the assignments below change
  // the record itself.
  int& slot = store.integer(ok_run ? rcint::kDeleteIfOkUnit : rcint::kDeleteIfErrorUnit);
  std::string& name = ok_run ? store.delete_if_ok_file : store.delete_if_error_file;
  if (action[0] == 's') {
    if (flag == 0) {
      store.pos(position) = 'n';
      slot = -1000;
      name.assign(256, ' ');
    } else {
      store.pos(position) = 'y';
      slot = unit;
      name = pad_text(fname, 256);
    }
    return;
  }
  bool set = store.pos(position) == 'y';
  flag = set ? 1 : 0;
  store_text(fname, set ? std::string_view(name) : std::string_view());
  // Copied even when nothing is set: after a clearing call UNIT comes back as -1000, so the caller
  // has to test FLAG first.
  unit = slot;
}
