// The token stream: how an accepted write or display statement is coded for
// its record writer. The stream is an array of 4-character cells, numbered
// from 1; a token takes one or more consecutive cells and the first character
// of its first cell is its type letter.
//
//   integer token, value as decimal text of NDIG characters ('-' if negative):
//     NDIG 1-3   [L d d d]               "S5  "  the set 5
//     NDIG 4-6   [L d d *] [d d d d]     "C12*" "345 "  the coefficient 12345
//     NDIG 7-11  [L d d *] [d d d d] [* d d d] ...  "S10*" "0000" "*0  "  the set 1000000
//     (each further cell a '*' and the next three characters, the last blank-padded)
//   text token, NCH characters (at most 128):
//     [L c c c] [* c c c] [* c c c] ...  (NCH - 1) div 3 + 1 cells, the last blank-padded
//   operator: one cell, 'O' for a text of at most three characters up to
//     its first blank, else 'X'; then the text's first three characters:
//     "OLT " LT, "OALL" ALL, "XBWR" BWRIT (read back from the code list below)
//   $POS: one cell "p   "
//
// An index with an offset is two tokens, the index ('J', 'j' or 'n') and
// then the offset ('o'), which never stands where an item begins.
#pragma once

#include <string_view>

/// Characters in one cell of the stream.
inline constexpr int kCellLength = 4;
/// The longest text a token may carry.
inline constexpr int kMaxTokenText = 128;
/// Capacity name the producers pass for the stream in memory.
inline constexpr std::string_view kStreamCapacityName = "MMREC";

/// What a token carries after its type letter.
enum class CellValue { kInteger, kText, kOperator, kPos };

/// One token type: its TKTP, its cell letter, the TKTP the decoder returns for
/// that letter, and whether an offset token follows it.
struct StreamTokenType {
  std::string_view tktp;
  char letter;
  CellValue value;
  std::string_view decoded;
  bool offset_follows;
};

inline constexpr StreamTokenType kStreamTokenTypes[] = {
    {"rv", 'C', CellValue::kInteger, "rv", false},  // coefficient number
    {"ar", 'A', CellValue::kInteger, "ar", false},  // coded number of what is written
    {"vv", 'V', CellValue::kInteger, "vv", false},  // variable number
    {"ln", 'F', CellValue::kInteger, "ln", false},  // logical file number
    {"st", 'S', CellValue::kInteger, "st", false},  // set number
    {"in", 'I', CellValue::kInteger, "in", false},  // index number
    {"el", 'E', CellValue::kInteger, "el", false},  // element number
    {"jn", 'J', CellValue::kInteger, "in", true},   // index number, an offset follows
    {"os", 'o', CellValue::kInteger, "os", false},  // the offset of the index before it
    {"i*", 'i', CellValue::kInteger, "i*", false},  // index number, star form
    {"j*", 'j', CellValue::kInteger, "i*", true},   // star form, an offset follows
    {"ex", 'e', CellValue::kInteger, "ex", false},
    {"df", 'd', CellValue::kInteger, "df", false},
    {"mp", 'm', CellValue::kInteger, "mp", false},  // set mapping number
    {"np", 'n', CellValue::kInteger, "mp", true},   // set mapping number, an offset follows
    {"op", 'O', CellValue::kOperator, "op", false},  // operator of up to three characters
    {"op", 'X', CellValue::kOperator, "op", false},  // longer operator, by its code
    {"rc", 'R', CellValue::kText, "rc", false},
    {"fn", 'f', CellValue::kText, "fn", false},
    {"hd", 'H', CellValue::kText, "hd", false},  // header
    {"lg", 'L', CellValue::kText, "lg", false},  // long name
    {"$p", 'p', CellValue::kPos, "$p", false},   // the word $POS
};

/// The operator words of four or more characters, by their three-character codes.
struct OperatorCode {
  std::string_view code;
  std::string_view word;
};
inline constexpr OperatorCode kOperatorCodes[] = {
    {"RSU", "RSUM"},  {"VSU", "VSUM"},  {"ESU", "ESUM"},  {"EAL", "EALL"},  {"BRE", "BREAD"},
    {"ERE", "EREAD"}, {"BWR", "BWRIT"}, {"EWR", "EWRIT"}, {"BDI", "BDISP"}, {"EDI", "EDISP"},
    {"BFA", "BFARG"}, {"EFA", "EFARG"}, {"BCO", "BCOND"}, {"ECO", "ECOND"},
};

/// The type of TKTP for the encoder (the 'O' row for "op"); nullptr when there is none.
inline constexpr const StreamTokenType* stream_type_of(std::string_view tktp) {
  for (const StreamTokenType& t : kStreamTokenTypes) {
    if (t.tktp == tktp) return &t;
  }
  return nullptr;
}

/// The type whose cells begin with LETTER; nullptr when none does.
inline constexpr const StreamTokenType* stream_type_of_letter(char letter) {
  for (const StreamTokenType& t : kStreamTokenTypes) {
    if (t.letter == letter) return &t;
  }
  return nullptr;
}
