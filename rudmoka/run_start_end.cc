// The run from its start to its exit code, as the main program drives it:
// start-up, the start-up options menu, the Command file read in its two
// passes with its debug options, the Auxiliary files opened, the option
// statements, the model description loaded, the run actions and the start
// banner, the end of the temporary-LOG phase and the end of the run. Each group of steps is one
// function, in the order of the run; a step that fails leaves its error
// text in the run's ERRMES and the run goes to the error exit.
#include "rudmoka/run_start_end.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "model_tables/coefficient_memory_plan.h"
#include "run/dialogue/command_line.h"
#include "run/constants_clock.h"
#include "logical_files/data_file_closing.h"
#include "logical_files/data_file_name_checks.h"
#include "commands/debug_options.h"
#include "modules/element_table.h"
#include "run/text/error_trace.h"
#include "extras/extra_statement_counts.h"
#include "extras/extra_statement_file.h"
#include "run/story/file_ledger.h"
#include "files/file_suffixes.h"
#include "run/story/files_deleted_at_end.h"
#include "run/text/io_status.h"
#include "run/story/last_words.h"
#include "commands/log_report.h"
#include "commands/log_statements.h"
#include "run/text/messages.h"
#include "rudmoka/model_setup.h"
#include "modules/model_tables.h"
#include "execution/new_file_finish.h"
#include "commands/option_statements.h"
#include "commands/options_menu.h"
#include "run/story/outputs_in_place.h"
#include "modules/pass_control.h"
#include "run/run_control.h"
#include "run/story/run_end.h"
#include "logical_files/run_file_state.h"
#include "logical_files/run_files_closing.h"
#include "logical_files/run_files_opening.h"
#include "rudmoka/run_files_steps.h"
#include "commands/run_options.h"
#include "rudmoka/run_passes.h"
#include "commands/run_start.h"
#include "run/state/run_state.h"
#include "run/start_stop.h"
#include "commands/statement_access.h"
#include "commands/statement_forms.h"
#include "modules/statement_store.h"
#include "run/state/stop_flags.h"
#include "modules/storage_allocation.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_files.h"
#include "run/units/unit_io.h"
#include "execution/warning_counters.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMainProgram = "Main Program";

constexpr int kProgramVersion = 20000;
constexpr const char* kProgramName = "rudmoka";
constexpr int kNameWordLength = 128;

// Memory set aside at the start of the run and given back when memory runs
// out or the run comes to its end (whether a step found no memory through a
// status or an exception), so that the end (its messages, the files it
// closes and marks, the LOG and Report files) has room to work. It is taken in blocks small
// enough to come from the C library's heap, where the small pieces the
// error exit asks for are found again, and as many as can be had.
class MemoryReserve {
 public:
  MemoryReserve() {
    for (std::unique_ptr<char[]>& block : blocks_) {
      block.reset(new (std::nothrow) char[kBlockBytes]);
      if (!block) break;
    }
  }
  void release() {
    for (std::unique_ptr<char[]>& block : blocks_) block.reset();
  }

 private:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
  std::array<std::unique_ptr<char[]>, 8> blocks_;
};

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
  // The step under way (its trace name), and whether the end of the run
  // (VXSTOP) is under way.
  const char* step = kMainProgram;
  bool ending = false;
  // Set when memory ran out; the unit of the LOG then kept by the error exit.
  bool out_of_memory = false;
  int log_unit = 0;
  // Kept back for the end of the run.
  MemoryReserve reserve;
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
  // The names given before the Command file is read are checked against its xfile statements' too.
  install_extra_file_names();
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
  // Without a Command file the run's files are asked for as they are opened: a LOG, Report or
  // store-inputs file named at the start waits for the data files (settle_files_named_at_prompts),
  // but one named like an input is refused as soon as that input is known, the Auxiliary files
  // now, before the first prompt, so that a refused run has opened no output.
  if (run.cmf_flag != 1) {
    const std::vector<NamedRunFile> inputs = named_run_files(command_line_settings().cmf_name, " ", run.axs_name,
                                                             run.axt_name, statement_store(), run.errmes);
    if (ok(run)) refuse_files_named_before(run.options, inputs, run.errmes);
    return ok(run);
  }
  MQOPCF("mq", run.options, statement_store(), run.progid, command_line_settings().cmf_name,
         run.axs_name, run.axt_name, run.errmes);
  return ok(run);
}

// Without a Command file the data files are named at prompts, after the files named at the
// start and the Display file: those are checked against them now, and only then put in place
// of their old versions.
bool settle_files_named_at_prompts(StartUp& run) {
  if (run.cmf_flag == 1) return true;
  const RunFiles& rf = run_files();
  const std::vector<NamedRunFile> known = bound_run_file_names(
      model_tables(), run.model.numfl,
      !rf.display_held.empty() ? rf.display_held
      : run_file_flag(kDisplayOpen) != 0 ? rf.settings.display_name
                                           : std::string());
  settle_files_named_before(run.options, command_line_settings().cmf_name, " ", run.axs_name, run.axt_name,
                            statement_store(), known, run.errmes);
  if (ok(run)) put_held_display_in_place(run.errmes);
  if (ok(run)) put_held_outputs_in_place(run.errmes);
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
  run.ending = true;
  run.reserve.release();
  stop_reaches_error_exit();
  if (run.log_settled == 0) VXLFRP(run.errmes);
  if (run.raised_here) {
    PERETM(kMainProgram, run.errmes);
  } else {
    PERET(kMainProgram);
  }
  close_run_files(run.files, run.model, run.cmf_flag, run.errmes);
  tell_held_files_left();
  // Handed over as it is: the end of the run must not need memory to begin.
  VXSTOP(std::move(run.errmes));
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
  // Every output has had all its lines: one the end finds closed is finished, whatever fails now.
  made_outputs_written();
  // A failure of the run files' handling is not tested here: it reaches
  // the end of the run through the error text.
  close_run_files(run.files, run.model, run.cmf_flag, run.errmes);
  if (!memory_report(run, "at the end")) error_exit(run);
  // Success is reported only for outputs still under their names.
  if (ok(run) && !outputs_in_place(run.errmes)) {
    run.raised_here = true;
    error_exit(run);
  }
  run.ending = true;
  run.reserve.release();
  VXSTOP(std::move(run.errmes));
}

// One step of the run: its trace name and what it does.
struct Step {
  const char* name;
  bool (*body)(StartUp&);
};

// The steps of the run in their order, each named as the trace of a
// failure to get memory within it shows it.
constexpr Step kSteps[] = {
    {"VXSTRT", start},
    {"MQCOP", options_menu},
    {"MQRCMF", read_command_file},
    {"MQCEXS", count_extra_statements},
    {"VXHMEM", [](StartUp& r) { return memory_report(r, "at the start"); }},
    {"MQOAXF",
     [](StartUp& r) { return open_model_files(r.model, r.axs_name, r.axt_name, r.cmf_flag, r.errmes); }},
    {"MQOPCF", option_statements},
    {"MQRAXS", [](StartUp& r) { return load_model(r.model, r.options, r.extra_counts, r.errmes); }},
    {"MQIAFS", [](StartUp& r) { return ready_file_tables(r.files, r.errmes); }},
    {"MQPEAC", [](StartUp& r) { return add_extra_statements(r.model, r.cmf_flag, r.errmes); }},
    {"MQPOP", [](StartUp& r) { return announce_run(r.model, r.options, r.cmf_flag, r.errmes); }},
    {"MQONDF",
     [](StartUp& r) {
       return open_run_and_data_files(r.files, r.model, r.options, r.progid, r.raised_here, r.errmes);
     }},
    {"MQONDF", settle_files_named_at_prompts},
    {"VXTLG", settle_log},
    {"M00001", run_all_passes},
};

// A failure to get memory within the step NAME: the storage reporter's
// lines and error, with the step's trace line, in place of whatever the step
// had. The LOG's unit is noted first, as the file the error exit keeps.
void out_of_memory(StartUp& run, const char* name) {
  run.reserve.release();
  run.out_of_memory = true;
  char mode = 'n';
  int log_unit = 0;
  // Asked as a failing run asks, with a text too short to take memory: memory that ran out
  // before the LOG was set up is no fault of the program's.
  std::string failing = "E-";
  VXLOG(mode, log_unit, failing);
  if (mode == 'l' || mode == 'b') run.log_unit = log_unit;
  run.errmes.assign(kErrmesLength, ' ');
  VXAERR(kNoStorageStatus, run.errmes);
  // At the normal end the main program's own trace line (in the error exit) is the step's.
  run.raised_here = name == kMainProgram;
  if (!run.raised_here) PERETM(name, run.errmes);
}

// The last words of a run that could not even end through its error exit for want of memory.
int ended_without_memory() { return end_run_without_memory(0, std::string_view(), false); }

// Before the run can catch it (as the program starts, or where the memory
// for the exception itself cannot be had), a failure to get memory ends the
// process through std::terminate: it still ends with the run's words for it
// and exit code 1, not an abort. Any other reason keeps the handler before.
std::terminate_handler handler_before = nullptr;

bool memory_to_spare() {
  void* probe = std::malloc(std::size_t{1} << 16);
  std::free(probe);
  return probe != nullptr;
}

[[noreturn]] void end_by_terminate() {
  const std::type_info* thrown = abi::__cxa_current_exception_type();
  const bool no_memory = thrown != nullptr ? *thrown == typeid(std::bad_alloc) : !memory_to_spare();
  if (no_memory) std::_Exit(ended_without_memory());
  if (handler_before != nullptr) handler_before();
  std::abort();
}

// Installed before any other initialisation of the program's own.
struct TerminateWithoutMemory {
  TerminateWithoutMemory() { handler_before = std::set_terminate(end_by_terminate); }
};
#if defined(__GNUC__)
__attribute__((init_priority(101)))
#endif
const TerminateWithoutMemory terminate_without_memory;

// The run with its state made current: each step in turn, a failure to get
// memory within one taken as that step's error, then the normal end or the
// error exit. When memory runs out, the work files still open that the error
// exit did not know of are deleted after it; should the error exit itself
// find no memory, they are deleted without it.
int run_in_state(RunState& state, std::vector<std::string> words) {
  const UseRunState use(state);
  // The work files that a late stop signal deletes, and the files it keeps, are this run's own.
  forget_all_files();
  std::optional<StartUp> started;
  try {
    set_command_words(std::move(words));
    started.emplace();
  } catch (const std::bad_alloc&) {
    return ended_without_memory();
  }
  StartUp& run = *started;
  try {
    try {
      for (const Step& step : kSteps) {
        run.step = step.name;
        if (!step.body(run)) error_exit(run);
      }
      run.step = kMainProgram;
      normal_end(run);
    } catch (const std::bad_alloc&) {
      if (run.ending) throw;
      out_of_memory(run, run.step);
    }
    error_exit(run);
  } catch (const RunEnd& end) {
    if (run.out_of_memory || end.out_of_memory) delete_open_temporary_files(run.log_unit);
    return end.exit_code;
  } catch (const std::bad_alloc&) {
    run.reserve.release();
    delete_open_temporary_files(run.log_unit);
    return end_run_without_memory(run.log_unit, run.errmes, true);
  }
}

}  // namespace

int run_rudmoka(std::vector<std::string> words) {
  try {
    // The run's common storage lives exactly as long as the run.
    RunState state;
    return run_in_state(state, std::move(words));
  } catch (const std::bad_alloc&) {
    return ended_without_memory();
  }
}
