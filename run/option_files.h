// The new files that the basic options open (LOG, store-inputs and Report
// files) are checked against the run's input files and the files it is
// writing before anything is deleted: a new file of the name of the
// Stored-input file or the Command file would delete that input before it is
// read, one of the name of a file in use would delete what it holds.
#pragma once

#include <string>

/// Fails with a " %% " message when NAME is the Stored-input or Command file, or a file this run writes.
void refuse_input_file_name(const std::string& name, std::string& errmes);
/// Opens a new formatted file on UNIT: NAME when NAMED, else a full name asked for; refuses the names above.
/// For an OPTIONAL file the refusal of batch mode after a failed opening leaves OPENED 0 and no error.
void open_new_output_file(int unit, bool named, std::string& name, int& opened,
                          std::string& errmes, bool optional = false);
/// True (ERRMES blanked) when a file not OPENED was refused only because the run is in batch mode.
bool refusal_of_optional_file(int opened, std::string& errmes);
