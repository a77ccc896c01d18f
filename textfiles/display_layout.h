// The values that the display routines hand down together: the page control
// of the Display file, the table settings, the layout of one table, the
// three groups of framing lines, and the state of one display as it passes
// through the submatrix splitter, the table and the page control.
//
// A Display file is a print file of text lines. A page begins with a line
// holding only the form-feed character (a blank line on the terminal), then
// the page heading group. Each column block of a table:
//
//   (blank)
//   opening lines still due        '+' line, title, size, labels, blank (once)
//                                  "Next submatrix" lines (every block)
//   (blank)
//     COLUMN         1    2 ...    two column-heading lines
//     ROW
//    No. Name     usa   eu         element names (when known)
//      1 food   ...                17-character stub, then W + 1 per value
//   (blank)                        totals: blank, "   COLUMN"/"   MATRIX",
//      COLUMN                      "   TOTALS"/"   TOTAL" row
//      TOTALS   ...
//
// In new-page mode a page closes with blank fill lines and the footer group.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "files/real_array_blocks.h"

/// Characters of a framing line and of a table line.
inline constexpr int kDisplayLineLength = 200;
/// Characters of the row stub that begins every table line.
inline constexpr int kRowStubWidth = 17;

/// The page control of the Display file.
struct DisplayPage {
  int length = 0;     ///< lines per page
  int width = 0;      ///< characters per line
  int number = 0;     ///< current page number
  int mode = 0;       ///< bit value 1: begin with a new page; 2: close the last page
  int used = 0;       ///< lines used on the current page
  int keep_rows = 0;  ///< fewest rows kept together on a page
};

/// How a table shows its values.
struct DisplayTableSettings {
  int min_width = 0;  ///< minimum value field width
  int decimals = 0;   ///< decimals shown after the point
  int identical = 0;  ///< identical rows from which a message replaces them (0: never)
};

/// The shape code of a table and the label numbers of its first row and column.
struct DisplayLayout {
  int code = 1;  ///< 1 matrix, 2 single value, 4 one column, 5 one row
  int first_row_label = 1;
  int first_column_label = 1;
};

/// One group of framing lines: its lines (their number is the capacity) and its count.
struct DisplayLineGroup {
  std::vector<std::string> lines;
  int count = 0;
};

/// The page heading, page footer and opening groups.
struct DisplayLineGroups {
  DisplayLineGroup heading;
  DisplayLineGroup footer;
  DisplayLineGroup opening;
};

/// The state of one display on its way through the splitter, table and page control.
struct DisplayFlow {
  int unit = 0;                         ///< output unit; 0 the terminal
  std::string errsec{std::string(70, ' ')};  ///< secondary error text of the table routines
  int pausing = 0;                      ///< 1: pause at each page change on the terminal
  char reply = ' ';                     ///< the reply read at a pause
  int first_submatrix = 1;              ///< 1 until the opening lines have been printed
  int once_count = 0;                   ///< opening lines printed only for the first submatrix
  int show_names = 1;                   ///< 1: element names in stubs and headings
};

/// The values of one table: a column-major matrix and the section of it shown.
struct DisplayMatrix {
  char dtype = 'r';  ///< 'r' real, 'i' integer
  std::span<const float> reals;
  std::span<const int> ints;
  int rows = 0;  ///< declared rows
  int columns = 0;
  int shown_rows = 0;
  int shown_columns = 0;
  int first_row = 1;
  int first_column = 1;
};

/// The sets (0: none) and element choices (0: the whole set) of a table's rows and columns.
struct DisplayAxes {
  int row_set = 0;
  int column_set = 0;
  int row_choice = 0;
  int column_choice = 0;
};

/// What the page control writes at the head of one column block.
struct BlockHeading {
  std::string line1;          ///< first column-heading line
  std::string line2;          ///< second column-heading line
  std::string names;          ///< element-name line, blank when absent
  int row_label_offset = 0;   ///< row label = array row + this
  int first_column_label = 0;
  int last_column_label = 0;
};

/// The array of a display: up to 7 dimensions, column-major, with its declared sizes.
struct DisplayArray {
  char dtype = 'r';  ///< 'r' real, 'i' integer
  std::span<const float> reals;
  std::span<const int> ints;
  Sizes7 dims{1, 1, 1, 1, 1, 1, 1};
};

/// Which part of which coefficient a display shows.
struct DisplayPart {
  std::string cname;                          ///< coefficient name
  int ndim = 0;                               ///< its number of arguments
  Sizes7 starts{1, 1, 1, 1, 1, 1, 1};  ///< first array position shown
  Sizes7 shown{1, 1, 1, 1, 1, 1, 1};   ///< positions shown
  Sizes7 shwset{};                ///< sets over which each dimension is shown
  Sizes7 elcho{};                 ///< 0 the whole set, k element k alone
};

/// The work arrays a display may copy each submatrix into.
struct DisplayWork {
  int usewk = 1;  ///< 1 copy each submatrix; 0 lay out straight from the whole array
  int mxrwk = 0;  ///< capacity of the real work array
  std::string nmrwk{"DWA"};
  std::span<float> rwork;
  int mxiwk = 0;  ///< capacity of the integer work array
  std::string nmiwk{"DIWA"};
  std::span<int> iwork;
};
