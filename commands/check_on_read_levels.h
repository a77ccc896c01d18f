// The check-on-read levels: four letters that the run options settle and
// that the statement executor hands to the real-array reads, which compare
// the set and element labelling stored with an array against the model.
// Letter 1 governs the sets (and in exact mode the number of arguments),
// letter 2 the elements, letter 3 the coefficient name: 'n' no check, 'f'
// fatal, any other letter a warning. Letter 4 is 'y' for exact mode.
#pragma once

#include <string>

#include "files/check_on_read.h"  // kCheckOnReadOff

/// Common storage of the check-on-read levels; the options menu starts them at "wynn".
struct CheckOnReadLevels {
  std::string levels = "wynn";
};

/// The run's check-on-read levels.
CheckOnReadLevels& check_on_read_levels();
/// Puts the levels back to their state at the start of a run (for tests).
void reset_check_on_read_levels();
