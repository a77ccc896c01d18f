/*
 * Hands out the flags by reference, so changes reach the run.
 */
#include "modules/run_file_flags.h"

#include "modules/module_state.h"

RunFileFlags& run_file_flags() { return module_state().run_file_flags; }
