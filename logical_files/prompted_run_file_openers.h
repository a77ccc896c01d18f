// Prompted openers of a new Equations file (with the three items that
// identify the model in it) and of a new Display file. Neither writes into
// the file it opens: the caller writes the creation information.
#pragma once

#include <string>

/// Opens a new Equations file named at a prompt (SUFFIX appended), then asks for the model's name, version and identifier.
void MROPEQ(int unit, const std::string& suffix, std::string& name, int& name_length,
            std::string& model, int& version, std::string& identifier, std::string& ERRMES);
/// Opens a new Display file named at a prompt.
void MROPDS(int unit, std::string& name, int& name_length, std::string& ERRMES);
