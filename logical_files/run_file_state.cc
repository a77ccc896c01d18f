// The logical_files layer's part of the run state.
#include "logical_files/run_file_state.h"

#include "run/run_state.h"

RunFiles& run_files() { return state_part(run_state().logical_files).run_files; }

void reset_run_files() { run_files() = RunFiles{}; }
