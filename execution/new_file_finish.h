// Finishing a Header Array file that the program has written: its headers
// are listed and checked for duplicates (headers equal apart from letter
// case), the run's duplicate-header setting decides whether the file stays,
// and the file is closed.
#pragma once

#include <string>
#include <vector>

/// Finishes the new Header Array file on UNIT and closes it, kept or deleted by ACTION.
void CLNWHF(int unit, const std::string& action, std::string& ERRMES);

/// Lists the headers of the file on UNIT into LIST, allocated at their number (at least 1);
/// COUNT out, UNIT left at its start; false after an error (trace of NAME).
bool list_file_headers(int unit, const std::string& name, std::vector<std::string>& list,
                       int& count, std::string& errmes);

/// Installs CLNWHF as the run-state hook that the data-file switch calls (run start-up).
void install_new_file_finisher();
