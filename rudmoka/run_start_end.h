// The start and the end of a run of rudmoka, as the run driver does them
// around everything else: the program version, start-up with the
// identification and the basic options, the end of the temporary-LOG phase
// and the end of the run with its exit code.
#pragma once

#include <string>
#include <vector>

/// The program identification that start-up shows and every new LOG file names.
inline constexpr const char* kProgramIdentification =
    "<rudmoka 30-JUL-2001 (a MERIX-generated program)>";

/// Runs rudmoka with the command-line WORDS (after the program's name); returns the exit code.
int run_rudmoka(std::vector<std::string> words);
