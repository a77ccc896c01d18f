// The last look at a run's outputs before it reports success: each file the
// run made must still be where it wrote it, under its name and as long as
// the run left it. Another program may have moved, removed or replaced it
// meanwhile; the run then has not put its results where it was asked to.
#pragma once

#include <string>

/// Prints each file the run made whose name no longer leads to it as the run left it, and stores
/// the error text (ERRMES is left blank when all are in place); false when one is not.
bool outputs_in_place(std::string& errmes);
