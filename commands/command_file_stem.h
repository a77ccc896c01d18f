// The Command-file stem: the name of a Command file ending in ".cmf" (any
// letter case) without that suffix. It names the Display file when no
// statement does, and it replaces "<cmf>" in the names of the Command file.
#pragma once

#include <cstddef>
#include <string>

/// STEM (256) and FLAG: the stem and 1 when CMF_IN_USE and NAME is longer than 4 and ends in
/// ".cmf".
void command_file_stem(int cmf_in_use, const std::string& name, std::string& stem, int& flag);
/// NAME = WORD with enclosing quotes removed and every "<cmf>" replaced by STEM (VXREPS,
/// refused when FLAG is 0), never cut; TOO_LONG when the result exceeds LIMIT characters.
void replace_command_file_stem(const std::string& word, const std::string& stem, int flag,
                               std::size_t limit, std::string& name, bool& too_long,
                               std::string& errmes);
