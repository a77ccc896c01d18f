// The run from its start to its exit code, as the main program drives it:
// start-up, the start-up options menu, the Command file read in its two
// passes with its debug options, the Auxiliary files opened, the option
// statements, the model description loaded, the run actions and the start
// banner, the end of the temporary-LOG phase and the end of the run. Each group of steps is one
// function, in the order of the run; a step that fails leaves its error
// text in the run's ERRMES and the run goes to the error exit.
#include "rudmoka/run_start_end.h"

#include <array>
#include <utility>

#include "commands/debug_options.h"
#include "commands/log_report.h"
#include "commands/option_statements.h"
#include "commands/options_menu.h"
#include "commands/run_start.h"
#include "commands/run_options.h"
#include "commands/statement_access.h"
#include "commands/statement_forms.h"
#include "execution/new_file_finish.h"
#include "execution/warning_counters.h"
#include "extras/extra_statement_counts.h"
#include "extras/extra_statement_file.h"
#include "logical_files/data_file_closing.h"
#include "logical_files/run_files_closing.h"
#include "model_tables/coefficient_memory_plan.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "modules/statement_store.h"
#include "rudmoka/model_setup.h"
#include "logical_files/run_file_state.h"
#include "rudmoka/run_passes.h"
#include "rudmoka/run_files_steps.h"
#include "run/command_line.h"
#include "run/constants_clock.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/run_state.h"
#include "run/start_stop.h"
#include "run/stop_signals.h"
#include "run/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMainProgram = "Main Program";

constexpr int kProgramVersion = 20000;
constexpr const char* kProgramName = "rudmoka";
constexpr int kNameWordLength = 128;

// The main program's words of the start-up.
struct StartUp {
  std::string errmes = std::string(kErrmesLength, ' ');
  std::string progid = pad_text(kProgramIdentification, 70);
  RunOptions& options = run_options();
  int log_settled = 0;
  float start_time = 0.0f;
  int cmf_flag = 0;
  std::string program_name = pad_text(kProgramName, kNameWordLength);
  std::string axs_name = pad_text(kProgramName, kNameWordLength);
  std::string axt_name = pad_text(kProgramName, kNameWordLength);
  // Set when the main program raised the error itself (its trace then
  // carries the error text).
  bool raised_here = false;
  ModelSetup model;
  ExtraStatementCounts extra_counts;
  DataFileSetup files;
};

bool ok(const StartUp& run) { return !is_error(run.errmes); }

// The run-file flags cleared, start-up, the program version, the LOG named
// on the command line, the start time, the Command-file flag, the names.
bool start(StartUp& run) {
  MQIPFL();
  // A Header Array file being written is finished by the writers' routine.
  install_new_file_finisher();
  // Start-up settles the basic options only for a Stored-input or LOG file
  // named on the command line; the options menu offers them otherwise.
  VXSTRT(run.progid, "1988-2001", 1, 0, "MQPROG", run.errmes);
  if (!ok(run)) return false;
  VXSPVI(kProgramVersion);
  const CommandLineSettings& line = command_line_settings();
  if (line.log != 0 || line.log_only != 0) {
    run.log_settled = 1;
    run.options.TMPLOG = 0;
  }
  VXCPU(run.start_time, run.errmes);
  if (ok(run)) VXCMDF(run.cmf_flag, run.errmes);
  run.axs_name = run.program_name;
  run.axt_name = run.program_name;
  return ok(run);
}

// The start-up options menu.
bool options_menu(StartUp& run) {
  MQCOP("mq", run.options, run.progid, debug_options().DBOPT, run.axs_name, run.axt_name,
        run.errmes);
  if (ok(run)) run.cmf_flag = run.options.CMFUSE;
  return ok(run);
}

// The statement store, and with a Command file its
// counting pass, the store made exactly large enough, its storing pass and
// the debug options.
bool read_command_file(StartUp& run) {
  StatementStore& store = statement_store();
  VXALCM("p", 1, 1, run.errmes);
  if (!ok(run) || run.cmf_flag != 1) return ok(run);
  MQRCMF(run.options.CMFUN, store, 1, run.errmes);
  if (!ok(run)) return false;
  const int characters = store.CMST[0];
  VXALCM("d", store.NCM, characters, run.errmes);
  if (ok(run)) MQRCMF(run.options.CMFUN, store, 0, run.errmes);
  if (ok(run)) CMDBOP(store, kDebugOptionCount, debug_options().DBOPT, run.errmes);
  return ok(run);
}

// The extra statements counted, so that the tables get room for them.
bool count_extra_statements(StartUp& run) {
  MQCEXS(run.cmf_flag, statement_store(), run.extra_counts, kDebugOptionCount,
         debug_options().DBOPT, run.errmes);
  return ok(run);
}

// The memory estimate at the start when debug option 95 asks for it.
bool memory_report(StartUp& run, const char* when) {
  if (debug_options().DBOPT[94] != 1) return true;
  float mb = 0.0f;
  VXHMEM(when, mb, run.errmes);
  return ok(run);
}

// The option statements of the Command file.
bool option_statements(StartUp& run) {
  if (run.cmf_flag != 1) return true;
  MQOPCF("mq", run.options, statement_store(), run.progid, command_line_settings().cmf_name,
         run.axs_name, run.axt_name, run.errmes);
  return ok(run);
}

// The end of the temporary-LOG phase.
bool settle_log(StartUp& run) {
  VXTLG(run.options.TMPLOG, run.options.KEEPLG, run.errmes);
  if (ok(run)) run.log_settled = 1;
  return ok(run);
}

// The passes: the preliminary pass, then the main pass, each with its
// banner, the model's statements, the groups of the extra statement file
// and, when asked for, its CPU line.
bool run_all_passes(StartUp& run) {
  ModelSetup& m = run.model;
  const RunFiles& files = run_files();
  PassInputs in{m.heads, m.coefficients, m.reads, run.files.words, m.actions, debug_options().DBOPT};
  in.axs_unit = m.axs_unit;
  in.axt_unit = m.axt_unit;
  in.rdt_unit = files.units[kRdtUnit];
  in.display_unit = run_file_flag(kDisplayOpen) == 1 ? files.units[kDisplayUnit] : 0;
  in.work_unit = files.units[kCwkUnit];
  in.prelim_wanted = pass_control().prelim_wanted;
  in.record_limit = files.mmrlr;
  in.direct_record_limit = files.mmrdr;
  in.exs = &m.exs;
  in.numfl = m.numfl;
  run_passes(in, run.raised_here, run.errmes);
  return ok(run);
}

// The error exit: the LOG file's name for the Report file when the LOG was
// not yet settled, the trace line of the main program, the end of the run.
[[noreturn]] void error_exit(StartUp& run) {
  stop_reaches_error_exit();
  if (run.log_settled == 0) VXLFRP(run.errmes);
  if (run.raised_here) {
    PERETM(kMainProgram, run.errmes);
  } else {
    PERET(kMainProgram);
  }
  close_run_files(run.files, run.model, run.cmf_flag, run.errmes);
  VXSTOP(run.errmes);
}

// The normal end: the total CPU line, the warnings summary, the memory
// report when asked for, the end of the run.
[[noreturn]] void normal_end(StartUp& run) {
  float end_time = 0.0f;
  VXCPU(end_time, run.errmes);
  if (ok(run) && run.options.CPUREP == 1)
    VXTOG('t', 0, " [Total CPU is %r seconds.]", "\\x", "\\x", " ", " ", " ", 0, 0,
          end_time - run.start_time, 0.0f, run.errmes);
  if (ok(run)) MQERWA(run.errmes);
  // A stop signal that a step took without failing still ends the run as a failed one.
  if (ok(run) && run_state().stop_signal != 0) {
    set_error(run.errmes, kStopSignalError);
    run.raised_here = true;
  }
  if (!ok(run)) error_exit(run);
  // A failure of the run files' handling is not tested here: it reaches
  // the end of the run through the error text.
  close_run_files(run.files, run.model, run.cmf_flag, run.errmes);
  if (!memory_report(run, "at the end")) error_exit(run);
  VXSTOP(run.errmes);
}

}  // namespace

int run_rudmoka(std::vector<std::string> words) {
  // The run's common storage lives exactly as long as the run.
  RunState state;
  const UseRunState use(state);
  set_command_words(std::move(words));
  try {
    StartUp run;
    const bool done =
        start(run) && options_menu(run) && read_command_file(run) &&
        count_extra_statements(run) && memory_report(run, "at the start") &&
        open_model_files(run.model, run.axs_name, run.axt_name, run.cmf_flag, run.errmes) &&
        option_statements(run) &&
        load_model(run.model, run.options, run.extra_counts, run.errmes) &&
        ready_file_tables(run.files, run.errmes) &&
        add_extra_statements(run.model, run.cmf_flag, run.errmes) &&
        announce_run(run.model, run.options, run.cmf_flag, run.errmes) &&
        open_run_and_data_files(run.files, run.model, run.options, run.progid, run.raised_here,
                                run.errmes) &&
        settle_log(run) && run_all_passes(run);
    if (!done) error_exit(run);
    normal_end(run);
  } catch (const RunEnd& end) {
    return end.exit_code;
  }
}
