// The statement executor's part of the run state: what the executors and the
// formula reports keep from one statement to the next.
#pragma once

#include "execution/warning_counters.h"

struct ExecutionState {
  WarningCounters warnings;
};

/// The statement executor's part of the current run state, created on first use.
ExecutionState& execution_state();
