// The run driver of rudmoka: start-up, the start-up options menu, the
// Command file and its option statements, the end of the temporary-LOG
// phase and the end of the run with its exit code.
#pragma once

#include <string>
#include <vector>

/// The program identification that start-up shows and every new LOG file names.
inline constexpr const char* kProgramIdentification =
    "<rudmoka 30-JUL-2001 (a MERIX-generated program)>";

/// Runs rudmoka with the command-line WORDS (after the program's name); returns the exit code.
int run_rudmoka(std::vector<std::string> words);
