// The free-form readers of values: a given count of numbers, written as
// numbers or n*value repeats separated by blanks, tabs or single commas,
// over as many lines as it takes, stored into an array at a start position
// with a fixed step. VXINRA reads reals from a text file or the terminal;
// the spreadsheet row readers read one row of a spreadsheet file, whose
// lines carry no comments and whose refusals never depend on the mode.
#pragma once

#include <span>
#include <string>

/// Reads N reals from IUNIT (0: the terminal) into X (declared XDIM) at START, START+STRIDE, ...
///
/// OK 1 when all N were read. A refused line gives OK 0 from a file in
/// recovery mode, asks for all N again at the terminal in recovery mode,
/// and is the non-recovery refusal in batch mode.
void VXINRA(int iunit, const std::string& style, int xdim, std::span<float> x, int start, int n,
            int stride, int& ok, std::string& errmes);
/// Takes WORD apart into REPEAT copies of VALUE (n*value or a plain number); OK 0 with ERRPOS when it is neither.
void VXCTMR(const std::string& word, int& ok, int& repeat, float& value, int& errpos,
            std::string& errmes);

/// Reads one spreadsheet row of N reals from the file on IUNIT into X at START, START+STRIDE, ...
///
/// List-directed: an empty field leaves its element as it was, the row may
/// run on over lines, and the rest of the line after its last value is
/// skipped. A refused row and the end of the file give OK 0 in either
/// mode; an error is traced with the name of ROUTINE, the caller.
void read_spreadsheet_row(const char* routine, int iunit, std::span<float> x, int start, int n, int stride, int& ok,
                          std::string& errmes);
/// The same for a row of N integers.
void read_spreadsheet_row(const char* routine, int iunit, std::span<int> x, int start, int n, int stride, int& ok,
                          std::string& errmes);
