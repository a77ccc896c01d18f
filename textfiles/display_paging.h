// Page control of a display table: before each row CHKNPG decides whether a
// new page must begin, and writes what a page change and a new column block
// need (fill lines and footer, the page start and heading, the opening
// lines, the column headings and the element names). On the terminal it can
// pause at each page change and read one reply through VXPAUS.
#pragma once

#include <string>

#include "textfiles/display_layout.h"

/// Reads one answer (terminal or Stored-input file) into REPLY, its first character.
void VXPAUS(char& reply, std::string& errmes);

/// Page control before array row ROW of a block of rows FIRST_ROW..LAST_ROW.
///
/// AVAILABLE is the table's lines available per page; PAGE.used counts the
/// lines used. NEW_PAGE: 0 decide, 1 a new page is due, 2 only close the page.
/// PAGE_STARTED is 1 once the table has a page of its own. FF is the form-feed
/// character. A reply 'f' at a pause returns at once.
void CHKNPG(int row, int first_row, int last_row, int available, DisplayPage& page,
            int& new_page, int& page_started, DisplayLineGroups& groups, DisplayFlow& flow,
            const BlockHeading& block, char ff, std::string& errmes);
