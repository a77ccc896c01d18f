// Time-date stamps: a text of exactly 40 characters written into a file and
// read back later, on a Header Array file as a 1C array of one string under
// a header of the caller's choice, on a text file as a marker line followed
// by the stamp line. A stamp that is not there reads as "??".
#pragma once

#include <string>

/// Writes STAMP (40 characters) under HEADER with LONGNAME (FILTYP "unformatted") or after the marker line HEADER ("formatted").
void WRTMDT(int iunit, const std::string& filtyp, const std::string& stamp,
            const std::string& header, const std::string& longname, std::string& errmes);
/// Reads the stamp under HEADER or after the marker line HEADER; FOUND 0 and STAMP "??" when it is not there.
void RDTMDT(int iunit, const std::string& filtyp, const std::string& header, int& found,
            std::string& stamp, std::string& longname, std::string& errmes);
