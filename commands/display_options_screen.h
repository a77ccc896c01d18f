// The display, terminal and text options screen of the start-up options
// menu (code DTO): nine options on the layout of displays, writes to the
// terminal and text files, selected and deselected by their codes, with
// new values for the page width, page length and decimals, and help on
// each. The menu keeps the screen's items across visits and turns them
// into run option flags when it ends.
#pragma once

#include <string>

/// The items of the screen, kept by the menu (flags 0 or 1; the menu's initial values).
struct DisplayScreenStates {
  int dws = 0;               ///< displays and terminal writes at all steps
  int twc = 0;               ///< terminal writes in column order
  int dpw = 0;               ///< the page width was changed here
  int dpl = 0;               ///< the page length was changed here
  int ddc = 0;               ///< the number of decimals was changed here
  int dpn = 1;               ///< a new page only when needed
  int d1c = 0;               ///< one-dimensional arrays as columns
  int doi = 0;               ///< "identical" row messages left out
  int nel = 0;               ///< no element labels on ROW_ORDER and COL_ORDER files
  int default_width = 80;    ///< restored when DPW is deselected
  int default_length = 58;   ///< restored when DPL is deselected
  int default_decimals = 6;  ///< restored when DDC is deselected
};

/// Runs the screen until an empty answer; BAT and STI_STATE say whether a wrong code is fatal.
void MQCXO1(int bat, char sti_state, DisplayScreenStates& states, int& dsplpg, int& dspwid,
            int& dpdec, std::string& errmes);
/// Draws the screen, marking the options in effect.
void MQDXO1(const DisplayScreenStates& states, std::string& errmes);
/// Prints the help asked for by REQUEST (the answer after its '?'); CODE = the code (N characters).
void MQHXO1(const std::string& request, int n, std::string& code, std::string& errmes);
