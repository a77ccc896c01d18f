// Copying one array, whatever its data type, from one open Header Array file
// to another: found by its header without regard to letter case, read with
// its descriptor (and, for a labelled real array, its set and element
// labelling) and written again with the same long name.
#pragma once

#include <string>

/// Longest string of a character array that a copy takes.
inline constexpr int kLongestCopiedString = 1024;

/// Copies the array at HEADER from the file on FROM_UNIT to the end of the file on TO_UNIT.
void VXTRHD(const std::string& header, int from_unit, int to_unit, std::string& ERRMES);
