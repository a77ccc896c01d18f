// Whole runs started the way batch servers, schedulers and shell scripts
// start programs: under memory limits, with standard streams closed, into a
// pipe that closes early, stopped while they wait, on endless lines, two at
// once on the same files, and under a umask that makes new files read-only.
// Each run must end with exit code 0 or 1, a message that says why, no work
// file left, and its outputs whole or marked as possibly incomplete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"
