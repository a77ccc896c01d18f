// The commands layer's part of the run state: the settings that the options
// and the Command file give the run (the run option flags among them), and
// the files the basic options opened.
#pragma once

#include "commands/basic_options.h"
#include "commands/check_on_read_levels.h"
#include "commands/debug_options.h"
#include "commands/run_options.h"

struct CommandState {
  CheckOnReadLevels check_on_read_levels;
  DebugOptions debug_options;
  BasicOptionFiles basic_option_files;
  RunOptions run_options;
};

/// The commands layer's part of the current run state, created on first use.
CommandState& command_state();
