// Text primitives: blank-padded fixed-length texts, their trimmed length,
// letter case, case-blind comparison, digit tests and integer <-> text.
// Also the small helpers every routine uses for texts, for 1-based
// positions and for ERRMES.
//
// A text is a std::string blank-padded to its declared length; an output
// text arrives with its declared length and receives its value padded or
// cut to that length (store_text). ERRMES is blank (or empty) on success,
// begins with 'E' on an error and with 'W' on a warning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// True when ERRMES holds an error (first character 'E').
bool is_error(std::string_view errmes);
/// True when ERRMES holds a warning (first character 'W').
bool is_warning(std::string_view errmes);
/// True when every character is a blank (an empty text too).
bool is_blank(std::string_view text);
/// Stores TEXT in ERRMES, padded or cut to its length; an empty ERRMES takes TEXT whole.
void set_error(std::string& errmes, std::string_view text);
/// The length of the error text ERRMES that the main program and the routines' own error texts have.
inline constexpr std::size_t kErrmesLength = 70;
/// A blank error text of that length, for a routine's own calls whose errors it handles itself.
inline std::string private_errmes() { return std::string(kErrmesLength, ' '); }

/// The first character of TEXT; a blank when TEXT is empty.
char first_char(std::string_view text);
/// True when C is a digit 0-9.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
/// True when C is a letter a-z or A-Z.
inline bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
/// The index in a vector of the 1-based position K.
inline std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }
/// TEXT padded with blanks or cut to LENGTH characters.
std::string pad_text(std::string_view text, std::size_t length);
/// TEXT cut to at most LENGTH characters; a shorter TEXT as it is, not padded.
std::string cut(std::string text, std::size_t length);
/// TEXT cut as cut() does and padded with blanks to LENGTH characters: a field of fixed width
/// that a user's text fills, ending in a whole letter.
std::string pad_letters(std::string_view text, std::size_t length);
/// Stores TEXT in OUT, padded or cut to OUT's declared (current) length.
void store_text(std::string& out, std::string_view text);
/// TEXT without its trailing blanks (empty when all blank).
std::string_view trim_right(std::string_view text);
/// TEXT without leading and trailing blanks.
std::string_view trim(std::string_view text);
/// The trimmed length as MRSLL gives it: 0 for an empty text, 1 for an all-blank one.
int trimmed_length(std::string_view text);
/// TEXT up to its trimmed length (MRSLL rule: an all-blank text keeps one blank).
std::string_view trimmed(std::string_view text);
/// TEXT with its letters a-z turned to capitals.
std::string upper_case(std::string_view text);
/// TEXT with its letters A-Z turned to small letters.
std::string lower_case(std::string_view text);
/// Equal without regard to letter case and trailing blanks (the ICCEQ2 rule).
bool same_text(std::string_view a, std::string_view b);
/// TEXT without trailing blanks equals WORD exactly (the rule for action words and keys).
bool is_word(std::string_view text, std::string_view word);

/// Trimmed length of TEXT: last non-blank position, 1 when all blank, 0 when empty.
void MRSLL(const std::string& text, int& length, std::string& errmes);
/// Translates TEXT to capitals (TYPE "UPPER") or small letters ("LOWER").
void MRTRCS(std::string& text, const std::string& type, std::string& errmes);
/// The character IN with its letter case swapped.
void CHCS1(char in, char& out, std::string& errmes);
/// OUT receives IN with the case of every letter swapped (OUT at least as long as IN).
void CHCS(const std::string& in, std::string& out, std::string& errmes);
/// EQUAL = 1 when A and B have one length and are equal without regard to case.
void ICCHEQ(const std::string& a, const std::string& b, int& equal, std::string& errmes);
/// EQUAL = 1 when A and B are equal without regard to case and trailing blanks.
void ICCEQ2(const std::string& a, const std::string& b, int& equal, std::string& errmes);
/// Sets every position of TEXT to CH, which must be one character long.
void INITCH(std::string& text, const std::string& ch, std::string& errmes);
/// FLAG = 1 when C is a digit.
void VXISDG(char c, int& flag);
/// FLAG = 1 when C is a letter a-z or A-Z.
void VXISLT(char c, int& flag);
/// VALUE = the digit string DIGITS; a non-digit, or a value beyond a 4-byte integer, fails.
void VXCHTI(const std::string& digits, int& value, std::string& errmes);
/// FLAG = 1 and VALUE set when TEXT is an unsigned integer (trailing blanks allowed).
void VXCTIP(const std::string& text, int& flag, int& value, std::string& errmes);
/// As VXCTIP, with a leading minus sign allowed.
void VXCTAI(const std::string& text, int& flag, int& value, std::string& errmes);
/// TEXT = the decimal digits of a non-negative VALUE, left-justified; LENGTH = their count.
void VXPITC(int value, std::string& text, int& length, std::string& errmes);
/// As VXPITC, with a leading '-' for a negative VALUE.
void VXAITC(int value, std::string& text, int& length, std::string& errmes);

/// VALUE written in decimal with a leading '-' when negative (what VXAITC gives).
std::string int_text(int value);
/// V brought within the range of a 4-byte integer (a 64-bit count shown or checked as an int).
int clamp_to_int(std::int64_t v);
/// VALUE in decimal, right-aligned in WIDTH columns (wider when it needs more).
std::string right_aligned(int value, int width);
/// VALUE in decimal, filled with leading zeros to WIDTH digits.
std::string zero_padded(int value, int width);
