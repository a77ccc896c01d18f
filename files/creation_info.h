// Creation information: which program wrote a file, under which release of
// the package, and when. RCREPW finds it at the start of a file that is
// being opened, skips it, and prints it on request.
#pragma once

#include <string>

/// Finds and skips the creation information of the file just opened on IUNIT (KIND "header",
/// "formatted" or "unformatted"); PRINT nonzero shows it on the terminal (IOUT 0) or on IOUT.
void RCREPW(int iunit, const std::string& kind, int print, int iout, std::string& errmes);
