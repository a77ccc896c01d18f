// A displayed array of up to 7 dimensions is cut into two-dimensional
// submatrices: the first dimension shown with more than one position runs
// down the rows, the second across the columns, and every combination of
// positions of the others gives one submatrix, headed by two "Next
// submatrix" lines in the opening group and laid out by the table routine.
#pragma once

#include <string>

#include "textfiles/display_layout.h"
#include "textfiles/heading_texts.h"

/// Lays out PART of ARRAY as submatrix tables; the three line counts come back as they were.
///
/// PAGE.mode applies to the display as a whole: the first submatrix may begin
/// a new page and the last close it. DSPROW 1 shows a one-dimensional part as a row.
void WR7DMT(const DisplayArray& array, const DisplayPart& part, DisplayWork& work,
            DisplayPage& page, const DisplayLayout& layout, const DisplayTableSettings& settings,
            DisplayLineGroups& groups, DisplayFlow& flow, int dsprow, const SetLabels& tables,
            std::string& errmes);
