// The new files that the basic options open (LOG, store-inputs and Report
// files) are checked against the run's input files before anything is
// deleted: a new file of the name of the Stored-input file or the Command
// file would delete that input before it is read.
#pragma once

#include <string>

/// Fails with a " %% " message when NAME is the Stored-input file or the Command file of this run.
void refuse_input_file_name(const std::string& name, std::string& errmes);
/// Opens a new formatted file on UNIT: NAME when NAMED, else a full name asked for; refuses an input file's name.
void open_new_output_file(int unit, bool named, std::string& name, int& opened,
                          std::string& errmes);
