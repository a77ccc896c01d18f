// The framing test on opening and the conversion of an unformatted file
// written in the other supported framing into a temporary copy in this
// build's framing. Converted copies are deleted at the end of the run
// (run/story/files_deleted_at_end.h).
#pragma once

#include <string>
#include <vector>

/// Sets IOPSTS to 21 (Kavenor file) or 22 (Ostry file) when FNAME is framed for the other run-time.
void VXKRMTBF(const std::string& fname, int& iopsts, std::string& errmes);
/// CONVERTED = 1 and NEWNAM = a converted copy of FNAME when conversion is on and needed; else NEWNAM = FNAME.
void VXCVBF(const std::string& fname, int& converted, std::string& newnam, std::string& errmes);
/// Converts FNAME when it is in the other framing; REPORT 1 prints the conversion.
void VXKRMCVB(const std::string& fname, int report, int& converted, std::string& newnam, std::string& errmes);
/// NEWNAM = a name with SUFFIX in the temporary folder (TEMP, else the current one) under which a file can be made.
void VXKRMTMN(const std::string& suffix, std::string& newnam, std::string& errmes);

/// The name of the file open on UNIT as its user named it, without trailing blanks: for a
/// converted copy the file it was made from, else the name it was opened with.
std::string shown_file_name(int unit);
