/*
 * Fetches the storage modules' state from the current run state.
 */
#include "modules/module_state.h"

#include "run/state/run_state.h"

ModuleState& module_state() { return state_part(run_state().modules); }
