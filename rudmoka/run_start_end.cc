// The run from its start to its exit code. Until the start-up options menu
// and the model's own steps exist, the basic-options menu stands in for the
// options menu: start-up is asked for it, so a Stored-input file named on the
// command line goes on to answer it.
#include "rudmoka/run_start_end.h"

#include <utility>

#include "commands/run_start.h"
#include "run/command_line.h"
#include "run/error_trace.h"
#include "commands/log_report.h"
#include "run/run_control.h"
#include "run/run_state.h"
#include "run/start_stop.h"
#include "run/text_primitives.h"

int run_rudmoka(std::vector<std::string> words) {
  // The run's common storage lives exactly as long as the run.
  RunState state;
  const UseRunState use(state);
  set_command_words(std::move(words));
  try {
    std::string errmes(70, ' ');
    const std::string progid = pad_text(kProgramIdentification, 70);
    VXSPVI(20000);
    VXSTRT(progid, "1988-2001", 1, 1, "MQPROG", errmes);
    if (is_error(errmes)) {
      PERET("Main Program");
      // The run failed before the temporary-LOG phase ended: the Report
      // file, if there is one, still names the LOG file.
      VXLFRP(errmes);
      VXSTOP(errmes);
    }
    // The options selection of start-up has ended the temporary-LOG phase.
    int tlog = 0;
    VXTLG(tlog, 0, errmes);
    if (is_error(errmes)) PERET("Main Program");
    VXSTOP(errmes);
  } catch (const RunEnd& end) {
    return end.exit_code;
  }
}
