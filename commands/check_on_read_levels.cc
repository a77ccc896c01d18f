/*
 * Gives access to the check-on-read levels in the shared command state and resets them.
 */
#include "commands/check_on_read_levels.h"

#include "commands/command_state.h"

CheckOnReadLevels& check_on_read_levels() { return command_state().check_on_read_levels; }

void reset_check_on_read_levels() { check_on_read_levels() = CheckOnReadLevels{}; }
