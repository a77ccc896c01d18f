// The file is opened before any question about the model is asked, so a
// failed answer leaves a new, empty Equations file open for the end-of-run
// handling.
#include "logical_files/prompted_run_file_openers.h"

#include "files/prompted_open.h"
#include "run/dialogue.h"
#include "run/error_trace.h"
#include "run/file_positioning.h"
#include "run/integer_answers.h"
#include "run/messages.h"
#include "run/text_primitives.h"

void MROPEQ(int unit, const std::string& suffix, std::string& name, int& name_length,
            std::string& model, int& version, std::string& identifier, std::string& ERRMES) {
  const std::string routine = "MROPEQ";
  VXTO1("\\n  THE EQUATIONS FILE TO BE CREATED\\n%s", "  --------------------------------", 0,
        ERRMES);
  int opened = 0;
  if (!is_error(ERRMES)) OPAPPS(unit, "new", "unformatted", suffix, name, opened, ERRMES);
  if (error_passed_on(routine, ERRMES)) return;
  if (opened == 0) {
    fail_traced(routine, "E-UNABLE TO OPEN THE NEW EQUATIONS FILE", ERRMES);
    return;
  }
  name_length = NLFNAM(name, 0, ERRMES);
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
