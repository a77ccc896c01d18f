// The help pages of the basic options: one page per option (BAT, BPR, LOG,
// STI, SIF, ASI) with its heading, shown on request from the options menu,
// all of them with a pager between pages. The page heading and the pager
// serve the start-up options menu's own help pages too.
#pragma once

#include <string>
#include <vector>

/// Lines of a help page and their width.
inline constexpr int kHelpPageLines = 24;
inline constexpr int kHelpPageWidth = 79;

/// Shows the help asked for by REQUEST (the answer after its '?'); CODE = the option code (N characters).
void VXHOP(const std::string& request, int n, std::string& code, std::string& errmes);
/// Takes the option code from REQUEST (asking for one when it is empty); BASIC and ALL flags out.
void VXIBOP(std::string& request, int n, std::string& code, int& basic, int& all,
            std::string& errmes);
/// Prints the page of the basic option CODE, or all six pages with the pager (ALL nonzero), then the end line.
void VXBHOP(const std::string& code, int all, std::string& errmes);
/// Fills lines 1 to 3 of PAGE with the heading of option CODE with HEADING, for width W.
void VXBHM(const std::string& code, const std::string& heading, int w,
           std::vector<std::string>& page, std::string& errmes);
/// Prints the pager prompt and reads the answer: STOP = 1 unless it is blank.
void VXBBM(int& stop, std::string& errmes);
