// The logical_files layer's part of the run state.
#include "logical_files/run_file_state.h"

#include "modules/run_file_flags.h"
#include "run/state/run_state.h"

RunFiles& run_files() { return state_part(run_state().logical_files).run_files; }

void reset_run_files() { run_files() = RunFiles{}; }

int& run_file_flag(RunFileFlag k) { return run_file_flags().flag[static_cast<std::size_t>(k - 1)]; }
