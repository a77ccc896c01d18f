// The comment rule and the word rules of every line the program reads:
// '!' starts a comment and "!!" stands for one '!'; words are separated by
// blanks and tabs, optionally by single separator characters, and may be
// double-quoted. The word routines never move the start position: callers
// go on at the last position of a word plus 1. Positions are 1-based.
#pragma once

#include <string>

/// Removes the comment of TEXT and collapses "!!" into '!'; NEWLEN = the length that is left.
/// Tabs that end what is left before a comment become blanks, as at a line's end.
void VXISEX(std::string& text, int& newlen, std::string& errmes);
/// Finds the next word of LINE at or after START, with separators and quoted words when asked.
void VXGNW3(const std::string& line, int start, int sepon, const std::string& seps, int quotes,
            int& found, int& first, int& last, std::string& errmes);
/// VXGNW3 without quoted words.
void VXGNW2(const std::string& line, int start, int sepon, const std::string& seps, int& found,
            int& first, int& last, std::string& errmes);
/// VXGNW2 without separators: words separated by blanks and tabs only.
void VXGNWL(const std::string& line, int start, int& found, int& first, int& last,
            std::string& errmes);
