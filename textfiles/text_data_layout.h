// The facts of the text data file that its readers and writers share.
//
// A file is a sequence of lines. '!' starts a comment ("!!" is one '!' of
// the text); once the comment is removed a line may carry text in columns
// 1 to 500 only. Each array stands after its "how much data" statement:
//
//     <sizes> [real|integer|<n1> strings length <n2>] [row_order|col_order|spreadsheet]
//             [header "HHHH"] [longname "..."] [coefficient NAME(ARGS)] ;
//
// e.g. ` 2 3  real row_order;`, ` 5  real ;`, ` 2,3, real spreadsheet;`.
// The values start on the line after the ';'. In row_order each row of each
// 2-D matrix is a group, in col_order each column, with one size the whole
// vector; a group starts on a new line. Written value lines (labels off):
//
//     reals     1PG15.8E2 in columns 1-15, 17-31, 33-47, 49-63, 65-79
//     integers  I10 in columns 2-11, 13-22, 24-33, 35-44, 46-55
//
// each line written to a file preceded by one blank. Element labels live in
// comment lines above the values and after a '!' trailing a value line:
//
//     reals     12 characters at columns 6-17, 21-32, 37-48, 53-64 (uneven)
//     integers  11 characters at columns 5-15, 17-27, 29-39, 41-51, 53-63
// Spreadsheet records hold a leading blank and, per value, a 15-character
// real (10-character integer) followed by the separator.
#pragma once

#include <string>

/// The longest line a reader keeps.
inline constexpr int kTextLineHeld = 512;
/// The last column that may carry text once the comment is removed.
inline constexpr int kSignificantColumns = 500;
/// The line of the free-form value readers.
inline constexpr int kValueLineLength = 510;
/// Work lines of the writers.
inline constexpr int kWorkLineLength = 80;
/// Width of one written real (1PG15.8E2).
inline constexpr int kRealFieldWidth = 15;

/// The order codes of the statement.
inline constexpr const char* kRowOrder = "row";
inline constexpr const char* kColOrder = "col";
inline constexpr const char* kSpreadsheet = "sso";
inline constexpr const char* kLabelledSpreadsheet = "sse";

/// The texts of the read failures shared by several readers.
inline constexpr const char* kEndOfFileWhileReading =
    "\\n  End of file reached unexpectedly while reading %s";
inline constexpr const char* kErrorWhileReading = "\\n  There was an error reading %s";
inline constexpr const char* kFromTextFile = "data from a text file.";
