// The first lines of a new text data file that is also to be read by the
// GAMS modelling system: comment lines GAMS understands and the directives
// that make '!' begin an end-of-line comment, as this program's own text
// files use it.
#pragma once

#include <string>

/// ACTION "top": writes the GAMS top lines on the text file open on IUNIT.
void TXTBGF(const std::string& action, int iunit, std::string& errmes);
