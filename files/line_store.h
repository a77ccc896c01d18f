// Line-store conversions: a numbered list of text lines copied between a
// direct-access file of fixed-length records, a text file, and the
// four-byte record form on an unformatted file:
//
//   record 1:            the 4-character header
//   record 2:            four blanks | NLINES (int32 LE) | MAXL (int32 LE)    12 bytes
//   records 3..NLINES+2: four blanks | the line, MAXL characters blank-padded  4 + MAXL bytes
//
// MAXL is the longest line without its trailing blanks, at least 1; lines
// hold at most 256 characters. Like a Header Array the form is found by its
// header record.
#pragma once

#include <string>

/// Copies a line store: ACTION "dto4b", "tto4b", "4bto4b", "4btod" or "4btot" between IUNIT1 and IUNIT2;
/// FOUND 1 when the array under HEADER was found (or written).
void VXDT4B(const std::string& action, int iunit1, int iunit2, int lldaf,
            const std::string& header, int& found, int& nlines, std::string& errmes);
