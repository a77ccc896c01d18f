// The small file operations that every subsystem uses on the files of the
// unit pool: the length of a file name, rewind, backspace, end-file, close
// with keep or delete, and positioning after the last record to extend a
// sequential file.
#pragma once

#include <string>

/// The length of NAME up to its last non-blank character (0 for a blank name); LARGEST is not used.
int NLFNAM(const std::string& name, int largest, std::string& errmes);
/// Rewinds the file on IUNIT; a failure while an error is pending is ignored.
void VXREW(int iunit, std::string& errmes);
/// Moves the file on IUNIT back by N records, one at a time.
void VXBSP(int iunit, int n, std::string& errmes);
/// Writes an end-of-file record at the current position of IUNIT.
void VXWNDF(int iunit, std::string& errmes);
/// Closes IUNIT with STATUS "keep" or "delete"; the unit stays handed out.
void CLFILE(int iunit, const std::string& status, std::string& errmes);
/// Positions IUNIT after its last record (FILTYP "header", "formatted" or "unformatted"); ATEND = 1 on success.
void ENDSEQ(int iunit, const std::string& filtyp, int& atend, std::string& errmes);
