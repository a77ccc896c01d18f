// The rules for the lines that the program reads: '!' starts a comment and
// "!!" stands for one '!'; words are separated by blanks and tabs, with
// optional one-character separator words and double-quoted words.
#pragma once

#include <string>

/// Removes a trailing comment in place and collapses "!!"; LENGTH = characters before the comment.
void VXISEX(std::string& text, int& length, std::string& errmes);
/// Next word of LINE at or after START, with optional separator words and quoted words.
void VXGNW3(const std::string& line, int start, int use_separators, const std::string& separators,
            int use_quotes, int& found, int& first, int& last, std::string& errmes);
/// VXGNW3 without quoted words.
void VXGNW2(const std::string& line, int start, int use_separators, const std::string& separators,
            int& found, int& first, int& last, std::string& errmes);
/// VXGNW2 without separators: words separated by blanks and tabs only.
void VXGNWL(const std::string& line, int start, int& found, int& first, int& last,
            std::string& errmes);
