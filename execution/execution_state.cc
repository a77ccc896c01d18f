// The executor's state lives in the run state, created with its first use.
#include "execution/execution_state.h"

#include "run/state/run_state.h"

ExecutionState& execution_state() { return state_part(run_state().execution); }
