// Small services of the statement checkers: message lines of several formats
// and the lookup of a logical file by its name.
#pragma once

#include <span>
#include <string>

#include "run/text/name_index.h"

/// Formats F1, F2, F3 (texts C1-C3, integer I1) on the terminal and on the file of IUNIT (when not
/// 0).
void scanner_message3(int iunit, const std::string& f1, const std::string& f2,
                      const std::string& f3, const std::string& c1, const std::string& c2,
                      const std::string& c3, int i1, std::string& errmes);
/// The number of the logical file NAME among the first NUMFL of NAMES (capacity MMNFL); 0 when
/// none. Found through INDEX, the index of NAMES, when one is given.
int logical_file_number(const std::string& name, int mmnfl, std::span<const std::string> names,
                        NameIndex* index, int numfl, std::string& errmes);
