// Naming the file open on a unit in parentheses (the echo of an opening,
// and the names shown at the end of a run), the report of an old file
// deleted, and the tolerant close of a sequential file, which goes on
// closing while the run is stopping.
#pragma once

#include <string>

/// Prints LABEL and the quoted name of the file on IUNIT on the terminal (IOUT 0) or into the stored-answers file IOUT.
void VXIEFN(int iout, int iunit, const std::string& label, std::string& errmes);
/// Prints LABEL and the quoted NAME (not blank) on the terminal (IOUT 0) or into the stored-answers
/// file IOUT, as VXIEFN does for the file on a unit; into a file, NAME as the terminal shows it.
void echo_file_name(int iout, const std::string& name, const std::string& label);
/// Prints that the existing file NAME has been deleted; a stop signal that came meanwhile is
/// taken only after the line (traced as ROUTINE). False when the run stops there or failed.
bool report_old_file_deleted(const std::string& name, const char* routine, std::string& errmes);
/// Rewinds and closes the sequential file on IUNIT with STATUS "keep" or "delete"; the unit stays handed out.
void CLSEQ(int iunit, const std::string& status, std::string& errmes);
