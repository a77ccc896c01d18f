// File-kind suffixes and temporary file names: each kind of file the
// package writes has a codeword that stands for one four-character suffix,
// and temporary files get names that no existing file has.
#pragma once

#include <array>
#include <string_view>
#include <string>

struct FileKindSuffix {
  std::string_view codeword;
  std::string_view suffix;
};

/// The suffix table in its order of search.
extern const std::array<FileKindSuffix, 46> kFileKindSuffixes;

/// SUFFIX = the suffix of CODEWORD (exact, trailing blanks ignored); LENGTH = 4.
void VXSUF(const std::string& codeword, std::string& suffix, int& length, std::string& errmes);
/// NAME = "vxxxx" + SUFFIX with 1..99 written over its end: the first such name no file has.
void VXTMPN(const std::string& suffix, std::string& name, std::string& errmes);
