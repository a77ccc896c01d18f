// A two-dimensional display table: WR2DMT cuts the columns of a matrix into
// blocks that fit the page width and prints each block down the page with
// its column headings, optional element names, one line per row, messages
// for runs of identical rows and a line of totals; WR2DRS builds the
// 17-character row stub that begins each row line.
#pragma once

#include <string>

#include "textfiles/display_layout.h"
#include "textfiles/heading_texts.h"

/// STUB = the row stub of row LABEL: the number, and the element name when names are shown.
///
/// Names are shown when SHOW_NAMES is 1, ROW_SET is positive, ROW_CHOICE is 0
/// and the set's element names are known.
void WR2DRS(std::string& stub, int label, int row_set, int row_choice, int show_names,
            const SetLabels& tables, std::string& errmes);

/// Lays out the shown section of MATRIX as a table; PAGE.number and PAGE.used come back updated.
void WR2DMT(const DisplayMatrix& matrix, DisplayPage& page, const DisplayLayout& layout,
            const DisplayTableSettings& settings, DisplayLineGroups& groups, DisplayFlow& flow,
            const DisplayAxes& axes, const SetLabels& tables, std::string& errmes);

/// True when the names of SET are shown (as WR2DRS says); a bad set number fails for ROUTINE.
bool element_names_shown(const std::string& routine, int show_names, int set, int choice,
                         const SetLabels& tables, bool& shown, std::string& errmes);
