// Creation information: which program wrote a file, under which release of
// the package, and when. WRCREF writes it at the start of a new file in the
// form that fits the file's kind; RCREPW finds it at the start of a file
// that is being opened, skips it, and prints it on request.
#pragma once

#include <string>

/// Writes the creation information of PROGRAM into the new file on IUNIT (KIND "header",
/// "formatted", "unformatted" or "print").
void WRCREF(int iunit, const std::string& program, const std::string& kind, std::string& errmes);
/// Finds and skips the creation information of the file just opened on IUNIT (KIND "header",
/// "formatted" or "unformatted"); PRINT nonzero shows it on the terminal (IOUT 0) or on IOUT.
void RCREPW(int iunit, const std::string& kind, int print, int iout, std::string& errmes);
