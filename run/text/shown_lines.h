// How a line looks where the terminal, the LOG or the Report shows it: each
// control character but the tab, and each byte that is part of no letter,
// as "<code N>". A '?' that marks a character of such a line stands under
// that character as shown: a code takes its width, a letter of two to four
// bytes one column, and a tab stays a tab, so that the marker lines up
// wherever the tab stops are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Shows LINE as the terminal, the LOG and the Report do (each control character but the tab,
/// and each byte that is part of no letter, as "<code N>"); true when LINE held one (a line
/// without one keeps its bytes).
bool show_line(std::string& line);
/// The marker line that puts a '?' under the character of LINE at byte AT (the letter that
/// holds that byte; past LINE's end, just after it) as LINE is shown: before the '?', a blank
/// for each column shown before that character, a tab where LINE has one.
std::string marker_under(std::string_view line, std::size_t at);
