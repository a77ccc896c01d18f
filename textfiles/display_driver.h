// The DISPLAY of one coefficient on the Display file or the terminal: the
// statement executor hands over the values and the display settings; MQDSP
// composes the title, size line, label lines, page headings and footers,
// chooses between new-page and continuous mode, and has the array laid out
// as submatrix tables.
#pragma once

#include <span>
#include <string>

#include "textfiles/display_layout.h"
#include "textfiles/heading_texts.h"

/// The display settings of the run options.
struct DisplaySettings {
  int dspnew = 0;   ///< 1 new-page mode, 0 continuous mode
  int dspdoi = 0;   ///< 1 show identical rows, no "identical" messages
  int dsprow = 1;   ///< 1 a one-dimensional array as a row, 0 as a column
  int dspwid = 80;  ///< page width, 70 to 200
  int dsplpg = 58;  ///< page length, at least 20
  int dspdec = 6;   ///< decimals, clamped to 0..10 in place
};

/// Displays PART of ARRAY (coefficient with argument sets ARGSET of full sizes SETSZ) on DSPUNT.
///
/// CALLER is 'mq' or 'tm'; LABELS (the first NLABEL) head the display.
/// PAGENO and LINENO carry the continuous mode from one display to the next.
void MQDSP(const std::string& caller, int dspunt, const DisplayArray& array,
           const DisplayPart& part, const Sizes7& setsz, const Sizes7& argset,
           const SetLabels& tables, int nlabel, std::span<const std::string> labels,
           DisplaySettings& settings, int& pageno, int& lineno, DisplayWork& work,
           std::string& errmes);
