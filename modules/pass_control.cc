/*
 * Hands out the pass-control words kept in the module state.
 */
#include "modules/pass_control.h"

#include "modules/module_state.h"

PassControlWords& pass_control() { return module_state().pass_control; }
