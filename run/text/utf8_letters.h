// The letters of a text in UTF-8: where a well-formed character of two to
// four bytes begins and how long it is, and where a line may be cut so that
// no such character is split in two. Every place that cuts or wraps a line
// at a column (the message layout, the LOG copy, the Report's lines) cuts
// through letter_cut; the column itself is still counted in bytes. A
// message that names one character of a text names it whole
// (shown_character), and a line to the terminal, the LOG or the Report shows
// each byte that is part of no letter as its code (show_bytes_of_no_letter).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The longest well-formed UTF-8 character, in bytes: a reader that keeps the first N bytes of
/// a line keeps N + kLongestLetter - 1 to see whole the letter that a cut at N would split.
inline constexpr std::size_t kLongestLetter = 4;

/// The length of the well-formed UTF-8 character that begins at TEXT[AT] with a byte of 0x80
/// or more (2 to 4 bytes); 0 when none begins there.
std::size_t utf8_length(std::string_view text, std::size_t at);
/// Where TEXT may be cut to keep at most its first AT bytes: AT itself, or the start of the
/// well-formed multi-byte character that a cut at AT would split (0 when that character
/// begins the text). A byte that is no part of such a character is cut like any other.
std::size_t letter_cut(std::string_view text, std::size_t at);
/// Writes TEXT over LINE from byte AT on, as far as LINE reaches; a letter of LINE that the
/// write covers only in part is blanked whole, so LINE keeps its length and no letter is split.
void write_over(std::string& line, std::size_t at, std::string_view text);
/// The character that begins at TEXT[AT] as a message names it: a well-formed letter of two to
/// four bytes whole, a byte of 0x80 or more that begins none as "<code N>" (N the byte), any
/// other byte as it is (the line writers show a control character as "<code N>").
std::string shown_character(std::string_view text, std::size_t at);
/// Shows each byte of LINE that is part of no well-formed UTF-8 letter as "<code N>" (N the
/// byte, as shown_character names it); true when LINE held one (a line of whole letters keeps
/// its bytes).
bool show_bytes_of_no_letter(std::string& line);
