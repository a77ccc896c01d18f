// The fields in which values are written to text data files: a real in
// 1PG15.8E2 (15 characters) and an integer in I10 or I11. The text of a
// real reads back as the real nearest to it; plain_real reads it so.
#pragma once

#include <string>
#include <string_view>

/// VALUE in 1PG15.8E2: 0 and magnitudes from 0.1 to below 10^8 (after rounding to 8 digits) as
/// 8 significant digits right-justified in 11 plus 4 blanks, others as d.ddddddddE+xx in 15.
///
/// Rounding is from the exact value, to nearest, exact ties away from zero;
/// -0 is written as 0, a value that is not finite fills the field with '*'.
std::string real_field(float value);
/// real_field written into FIELD[0 .. 15) without building a text.
void put_real_field(float value, char* field);
/// VALUE = the real that WORD spells when WORD is a plain number: an optional sign, digits with at
/// most one point, and an optional exponent ('E' or 'e', an optional sign, digits).
///
/// False for every other word, and for a number at or beyond the largest
/// real or one that underflows to zero: those are left to the general
/// reader, which gives a plain number the same real.
bool plain_real(std::string_view word, float& value);
/// The end of the plain number that starts at FIRST (and ends at LAST at the latest), VALUE its
/// real; nullptr, VALUE untouched, when none starts there that plain_real would take.
///
/// The number ends where the plain form does: what follows it is left to
/// the caller, which reads it as a word's end or not.
const char* plain_number(const char* first, const char* last, float& value);
/// KEPT = DIGITS[0..KEEP) rounded to nearest by the digits after them, ties away from zero
/// (the digit after them decides). True when the rounding
/// carried into a new leading digit: KEPT then holds KEEP + 1 digits.
bool round_digits(const std::string& digits, int keep, std::string& kept);
/// VALUE right-justified in WIDTH; '*' in every place when it is too wide.
std::string integer_field(int value, int width);
