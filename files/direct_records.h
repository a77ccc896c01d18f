// The record store: one fixed-length record of a direct-access file read
// or written by its number (from 1). The caller's text has the file's
// record length.
#pragma once

#include <string>

/// TEXT = record IREC of the direct-access file on IUNIT.
void MRGTRC(int iunit, int irec, std::string& text, std::string& errmes);
/// Writes TEXT as record IREC of the direct-access file on IUNIT.
void MRPTRC(int iunit, int irec, const std::string& text, std::string& errmes);
