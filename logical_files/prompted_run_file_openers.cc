// The file is opened before any question about the model is asked, so a
// failed answer leaves a new, empty Equations file open for the end-of-run
// handling.
#include "logical_files/prompted_run_file_openers.h"

#include <algorithm>

#include "commands/log_statements.h"
#include "commands/option_files.h"
#include "files/prompted_open.h"
#include "run/units/file_name_echo.h"
#include "run/dialogue/dialogue.h"
#include "run/run_control.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "run/dialogue/integer_answers.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

// Repeats the prompt until a file is open, an error is set or no retry is wanted. OPENED still 0
// with ERRMES clear means the asking was given up, and the caller must decide whether that is an
// error.
void open_prompted_new_file(int unit, const PromptedNewFile& file, const NewNameCheck& check,
                            std::string& name, int& name_length, int& opened,
                            std::string& errmes, int* reclen, const OpenInstead& instead) {
  opened = 0;
  int recovery = 0;
  VXREC(recovery, errmes);
  if (is_error(errmes)) return;
  const bool suffixed = !is_blank(file.suffix);
  const std::string suffix(trim_right(file.suffix));
  // NAME must arrive at its full width, since its size is the limit: a width of 128 and a suffix
  // of 4 characters leave 124 for the answer.
  const int room = static_cast<int>(name.size() - (suffixed ? suffix.size() : 0));
  for (;;) {
    if (suffixed) {
      VXTO("\\n Input the full name (excluding suffix) of this file.", errmes);
      if (!is_error(errmes)) {
        VXTO2("  (The suffix '%s' will be ", "appended automatically to your input.)", suffix, " ",
              0, 0, errmes);
      }
    } else {
      VXTO("\\n Input the full name (INCLUDING suffix) of this file.", errmes);
    }
    std::string answer(kFileAnswerLength, ' ');
    bool cut = false;
    if (!is_error(errmes)) dialogue_answer(answer, cut, errmes);
    if (is_error(errmes)) return;
    // This also catches an empty answer, because the buffer starts out filled with blanks.
    if (answer[0] == ' ') {
      VXTO(" Filenames should not begin with a blank character.", errmes);
    } else if (cut || static_cast<int>(trim_right(answer).size()) > room) {
      // An answer is read in its first columns: a longer one was refused by those.
      refuse_long_file_name(answer, std::min(kDialogueColumns, room), errmes);
    } else {
      const std::string full = std::string(trim_right(answer)) + (suffixed ? suffix : "");
      // The check sees the name with its suffix and before any file is created. Its error leaves
      // the loop for good, unlike a badly formed answer, which may be given again.
      if (check) check(full, errmes);
      if (is_error(errmes)) return;
      // Once INSTEAD returns true the outcome is final, with no second prompt even if nothing was
      // opened; NAME is stored only for an open file.
      if (instead && instead(full, opened, errmes)) {
        if (opened == 1) {
          store_text(name, full);
          name_length = static_cast<int>(full.size());
        }
        return;
      }
      int length = 0;
      OPSFL(unit, FileRequest{1, full, "new", file.kind, 0, " ", 0, " ", file.recwid,
                              file.essential},
            length, name, name_length, opened, errmes);
      if (reclen != nullptr) *reclen = length;
      if (is_error(errmes) || opened == 1) return;
    }
    if (is_error(errmes)) return;
    // Outside recovery mode retry stays 0, so one unsuccessful answer ends the loop.
    int retry = 0;
    if (recovery != 0) VXDFNM(retry, errmes);
    if (is_error(errmes) || retry == 0) return;
  }
}

// The questions about the model come only after the file is open. Each step is skipped once ERRMES
// holds an error, so model, version and identifier may be only partly filled when the routine
// fails.
void MROPEQ(int unit, const std::string& suffix, std::string& name, int& name_length,
            std::string& model, int& version, std::string& identifier, std::string& ERRMES,
            const NewNameCheck& check) {
  const std::string routine = "MROPEQ";
  VXTO1("\\n  THE EQUATIONS FILE TO BE CREATED\\n%s", "  --------------------------------", 0,
        ERRMES);
  int opened = 0;
  if (!is_error(ERRMES)) {
    open_prompted_new_file(unit, PromptedNewFile{suffix}, check, name, name_length, opened,
                           ERRMES);
  }
  if (error_passed_on(routine, ERRMES)) return;
  // Giving up at the prompt sets no error of its own, so it is turned into one here; the Equations
  // file is not optional.
  if (opened == 0) {
    fail_traced(routine, "E-UNABLE TO OPEN THE NEW EQUATIONS FILE", ERRMES);
    return;
  }
  if (!is_error(ERRMES)) VXTO("\\n Type in the name of the model.", ERRMES);
  if (!is_error(ERRMES)) VXINCS(model, ERRMES);
  if (!is_error(ERRMES)) VXTO("\\n Type in the VERSION number for the model.", ERRMES);
  if (!is_error(ERRMES)) VXINNT(version, ERRMES);
  if (!is_error(ERRMES)) VXTO1(" Version is %i.", " ", version, ERRMES);
  if (!is_error(ERRMES)) {
    VXTO("\\n Type in the MODEL IDENTIFIER for this version of the model.", ERRMES);
  }
  if (!is_error(ERRMES)) VXINCS(identifier, ERRMES);
  error_passed_on(routine, ERRMES);
}

// Leaves the naming and opening to OPFILE and treats an unopened file as an error. The length is
// taken from NAME only after the file is open.
void MROPDS(int unit, std::string& name, int& name_length, std::string& ERRMES) {
  const std::string routine = "MROPDS";
  VXTO1("\\n THE FILE FOR THE COEFFICIENT DISPLAYS REQUESTED\\n%s",
        " -----------------------------------------------", 0, ERRMES);
  int opened = 0;
  if (!is_error(ERRMES)) OPFILE(unit, "new", "print", name, opened, ERRMES);
  if (error_passed_on(routine, ERRMES)) return;
  if (opened == 0) {
    fail_traced(routine, "E-UNABLE TO OPEN THE DISPLAY FILE", ERRMES);
    return;
  }
  name_length = NLFNAM(name, 0, ERRMES);
  error_passed_on(routine, ERRMES);
}

// Fits the OpenInstead contract: the result says whether the opening was dealt with here, not
// whether it succeeded. Callers must look at OPENED and ERRMES after true.
bool open_beside_old_version(const std::string& name, const char* routine, const char* failure, int unit,
                             int recwid, int& opened, std::string& errmes, const char* kind, int* reclen) {
  bool held = false;
  if (!hold_existing_file(name, routine, held, errmes)) return false;
  // Either failure returns true with OPENED unchanged, which keeps the ordinary opener from going
  // on to open NAME itself.
  if (!held || !open_own_file_beside(name, failure, unit, recwid, errmes, kind, reclen)) return true;
  opened = 1;
  int echo = 0;
  VXEFO(echo, errmes);
  // The echo gives the name the user asked for, not the run's own name under which the file is
  // being written. An error from VXEFO suppresses it but leaves OPENED at 1.
  if (!is_error(errmes) && echo != 0) echo_file_name(0, name, "Opened new file");
  return true;
}
