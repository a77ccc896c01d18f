// The run's common storage in one object. The run driver creates a RunState
// for each run and makes it the current one; every accessor of a common
// storage area (run_control_store(), unit_pool(), open_status(),
// model_tables(), ...) forwards to its field in the current state. A test
// gets a fresh state for each test (tests/support/test_main.cc), so nothing
// carries over from one test to the next and no reset can forget a field.
//
// This header is the lowest of run/: it includes nothing of run's other
// parts. Their storage (the unit pool, the open units, the command-line
// settings, the LOG's copy cuts, the ledger) is declared here only by name
// and made with the state (run/story/run_state_made.cc) or at its first use.
// Each higher layer keeps its storage in one struct of its own (FileState,
// ModuleState, CommandState, ...), declared here only by name and created by
// that layer on first use, so that this header includes nothing above run/.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "run/state/local_time.h"
#include "run/state/run_control_store.h"

struct CommandLineSettings;
struct LogCopyCuts;
struct UnitPool;
struct OpenUnitTable;
struct ModuleState;
struct FileLedger;
struct FileState;
struct CommandState;
struct LogicalFileState;
struct ExecutionState;
struct ModelProgramState;
struct ScannerState;
struct StatementStore;

/// The calls that go from a lower layer (or a lower part of run/) up to a higher one, installed by
/// that one.
struct RunHooks {
  /// VXTOW's line, checked (run/text/ calls it; the making of a state installs write_prepared_line
  /// of run/line_writers.h): target, unit, spacing, text, ERRMES.
  std::function<void(char, int, char, const std::string&, std::string&)> write_line;
  /// VXTOWE's line, never failing (run/text/ calls it; the making of a state installs
  /// write_prepared_line_unchecked): target, unit, spacing, text, whole (past the record width).
  std::function<void(char, int, char, const std::string&, bool)> write_line_unchecked;
  /// A marker's terminal line, kept whole in the LOG (run/text/ calls it; the making of a state
  /// installs write_marker_terminal_line): marker, ERRMES.
  std::function<void(const std::string&, std::string&)> write_marker_line;
  /// VXWIDE's record width of a unit (run/text/ calls it; the making of a state installs
  /// unit_record_width): unit, width, ERRMES.
  std::function<void(int, int&, std::string&)> unit_width;
  /// Ends the run with an error and never returns (run/text/ calls it; the making of a state
  /// installs VXSTOP of run/story/run_end.h): the error.
  std::function<void(std::string)> end_run;
  /// Finishes a new Header Array file on a unit before the data-file switch closes it
  /// (logical_files/ calls it, execution/ installs CLNWHF): unit, action, ERRMES.
  std::function<void(int, const std::string&, std::string&)> finish_new_header_file;
  /// The files of a store's xfile statements, true when read (commands/ calls it, extras/ installs extra_file_names).
  std::function<std::vector<std::pair<std::string, bool>>(const StatementStore&)> extra_file_names;
};

/// Everything one run shares.
struct RunState {
  RunState();
  ~RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  RunControlStore run_control;
  /// The settings of the command line (run/dialogue/command_line.h).
  std::shared_ptr<CommandLineSettings> command_line;
  /// The words that followed the program's name.
  std::vector<std::string> command_words;
  /// The pool of units and their record widths (run/units/unit_pool.h).
  std::shared_ptr<UnitPool> unit_pool;
  /// The files open on units (run/units/unit_table.h).
  std::shared_ptr<OpenUnitTable> open_units;
  /// Set while VXSTOP runs.
  bool stopping = false;
  /// Set once the end of the run has given the Report its Status: the last words of a run out
  /// of memory (run/story/last_words.h) add nothing to it then.
  bool report_finished = false;
  /// The stop signal this run has taken (run/state/stop_flags.h); 0 when none.
  int stop_signal = 0;
  /// Set once the run has reached its error exit (run/state/stop_flags.h).
  bool stop_at_error_exit = false;
  /// While above 0, a stop signal waits for the line under way (StopTakenAfter).
  int stop_held = 0;
  /// The terminal lines a silent run has written to its LOG only since keep_silent_lines
  /// (run/line_writers.h); none kept when empty.
  std::optional<std::vector<std::string>> silent_lines;
  /// The lines of the temporary LOG whose copy into the LOG named later is noted
  /// (run/text/log_copy_cuts.h).
  std::shared_ptr<LogCopyCuts> log_copy_cuts;
  /// The clock a test installed; empty for the real clock.
  std::function<LocalTime()> clock;
  /// The program's random-number generator, seeded by VXSRND.
  std::mt19937 random;
  RunHooks hooks;
  /// The ledger of the files this run touches (run/story/file_ledger.h), made at its first note.
  std::shared_ptr<FileLedger> ledger;

  /// The storage of the higher layers, each created by its layer on first use.
  std::shared_ptr<ModuleState> modules;
  std::shared_ptr<FileState> files;
  std::shared_ptr<CommandState> commands;
  std::shared_ptr<LogicalFileState> logical_files;
  std::shared_ptr<ExecutionState> execution;
  std::shared_ptr<ModelProgramState> model_program;
  std::shared_ptr<ScannerState> scanner;
};

/// The current run's state (the process's own state when no run installed one).
RunState& run_state();
/// As run_state, taking no memory: nullptr when no run installed one and the process's own state
/// was never made.
RunState* run_state_if_made();

/// The ledger a signal's handler reads (run/story/signal_view.h): the current state's, once made;
/// nullptr while none is shown.
const FileLedger* ledger_for_signals();
/// Shows LEDGER (nullptr: none) to a signal's handler from now on.
void show_ledger_to_signals(const FileLedger* ledger);
/// Shows none from now on if LEDGER is the one shown (it is going).
void forget_ledger_for_signals(const FileLedger* ledger);

/// Makes a state the current one for its lifetime, then restores the one before.
class UseRunState {
 public:
  explicit UseRunState(RunState& state);
  ~UseRunState();
  UseRunState(const UseRunState&) = delete;
  UseRunState& operator=(const UseRunState&) = delete;

 private:
  RunState* previous_;
};

/// The part of a higher layer in the current state, created empty on first use.
template <class Part>
Part& state_part(std::shared_ptr<Part>& slot) {
  if (!slot) slot = std::make_shared<Part>();
  return *slot;
}
