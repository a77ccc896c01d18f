// The Command-file stem: the name of a Command file ending in ".cmf" (any
// letter case) without that suffix. It names the Display file when no
// statement does, and it replaces "<cmf>" in the names of the Command file.
#pragma once

#include <string>

/// STEM (256) and FLAG: the stem and 1 when CMF_IN_USE and NAME is longer than 4 and ends in ".cmf".
void command_file_stem(int cmf_in_use, const std::string& name, std::string& stem, int& flag);
