// Integer answers: N integers from the dialogue or a text file (items
// separated by blanks, tabs or commas, r*v for r copies of v, over as many
// lines as it takes), one integer, an integer at least a minimum and an
// integer in a range. A bad answer is asked for again in recovery mode and
// is an error in batch mode.
#pragma once

#include <span>
#include <string>

/// Shows LINE with a '?' under column AT (or the word FIRST..LAST alone when the line is too
/// wide to show and TERMINAL is false), then the PROBLEM text.
void show_bad_item(bool terminal, const std::string& line, int at, int first, int last,
                   const std::string& problem, std::string& errmes);
/// The report of a LINE with text past column LIMIT, read for KIND ("integer", "real") data:
/// columns 1 to 70 and 460 to 510, each beginning and ending with whole letters; a line from a
/// text file (TERMINAL false) is said to be one.
void show_long_line(bool terminal, const std::string& kind, int limit, const std::string& line,
                    std::string& errmes);
/// Reads N integers from IUNIT (0: the dialogue) into VALUES at FIRST, FIRST+STEP, ... (1-based).
void VXINI2(int iunit, const std::string& style, int capacity, std::span<int> values, int first,
            int n, int step, int& doneok, std::string& errmes);
/// VXINI2 on the dialogue with style "vx".
void VXINIA(int capacity, std::span<int> values, int first, int n, int step, std::string& errmes);
/// One integer from the dialogue.
void VXINNT(int& value, std::string& errmes);
/// One integer that is at least MINIMUM.
void VXINIM(int& value, int minimum, std::string& errmes);
/// One integer between MINIMUM and MAXIMUM inclusive.
void VXBET(int minimum, int maximum, int& value, std::string& errmes);
