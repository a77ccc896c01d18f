// The new files that the basic options open (LOG, store-inputs and Report
// files) are checked against the run's input files and the files it is
// writing before anything is deleted: a new file of the name of the
// Stored-input file or the Command file would delete that input before it is
// read, one of the name of a file in use would delete what it holds. The
// same check guards the run files and the data files that a run creates.
#pragma once

#include <string>

/// True when names A and B are one file: the same file, or the same absolute path apart from letter case.
bool names_one_file(const std::string& a, const std::string& b);
/// Fails with a " %% " message when NAME is the Stored-input or Command file, or a file open on a
/// unit; ROUTINE names the trace line.
void refuse_input_file_name(const std::string& name, std::string& errmes,
                            const std::string& routine = "VXPBOP");
/// Opens a new formatted file on UNIT: NAME when NAMED, else a full name asked for; refuses the names above.
void open_new_output_file(int unit, bool named, std::string& name, int& opened,
                          std::string& errmes);
