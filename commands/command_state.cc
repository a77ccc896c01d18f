/*
 * Hands out references into the current run's state and holds none itself.
 */
#include "commands/command_state.h"

#include "run/state/run_state.h"

CommandState& command_state() { return state_part(run_state().commands); }

RunOptions& run_options() { return command_state().run_options; }
