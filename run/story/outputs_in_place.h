// The last look at a run's outputs before it reports success: each file the
// run made must still be where it wrote it, under its name and as long as
// the run left it. Another program may have moved, removed or replaced it
// meanwhile; the run then has not put its results where it was asked to.
// The LOG is looked at again as the run ends, whatever its result: a run
// never says that its lines are in a file that its LOG's name no longer
// leads to.
#pragma once

#include <string>

/// The error of a run whose output, or an output's old version it held, another program moved,
/// removed or replaced.
inline constexpr char kOutputsAstrayError[] = "E-Output moved, removed or replaced during the run";

/// Prints each file the run made whose name no longer leads to it as the run left it, and stores
/// the error text (ERRMES is left blank when all are in place); false when one is not.
bool outputs_in_place(std::string& errmes);
/// LOST is true when the LOG's name no longer leads to the LOG (another program moved, removed or
/// replaced it), set before anything takes memory. The first time, says so; a run whose lines
/// went to its LOG only shows them on the terminal first, read back from its own open LOG, and
/// its terminal shows its lines from then on.
void tell_log_lost(bool& lost);
/// As tell_log_lost for the LOG on UNIT, taking no memory (the last words of a run whose memory
/// ran out for good): the lines that say so go to standard output as they stand; the LOG's own
/// lines are not shown.
bool log_lost_said_without_memory(int unit);
