// The installation constants, fetched by key: the widths, lengths and
// characters that the readers and writers of lines and records take as
// given.
#pragma once

#include <string>

/// VALUE = the integer installation constant named KEY.
void VXBNF1(const std::string& key, int& value, std::string& errmes);
/// VALUE = the character constant named KEY ("npch"), LENGTH its length.
void VXBNFC(const std::string& key, std::string& value, int& length, std::string& errmes);
