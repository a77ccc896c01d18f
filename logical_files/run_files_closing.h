// The last file step of every run, after success and after an error: every
// run file still open is closed, the files that are the run's results are
// kept and reported, the work files and anything incomplete deleted, and
// the user is reminded which Command file the inputs came from. A failure
// while closing one file is remembered and the walk goes on.
#pragma once

#include <string>

#include "commands/debug_options.h"

/// Closes, keeps or deletes every run file open in run_files() and clears its flag.
void MQCMF(int DOSIM, int HASUPD, int cmf_in_use, const std::string& cmf_name,
           const DebugOptions& debug, std::string& ERRMES);
