// The readers of an array's values once its statement has been read:
// real arrays of up to 7 dimensions into a vector, integer arrays of at
// most 2 dimensions into a rectangle of a 2-D array, from the value lines
// of a text data file or, with prompts, from the terminal; and the
// question whether the user will type by rows or by columns.
#pragma once

#include <span>
#include <string>

#include "files/real_array_blocks.h"

/// Reads the real array of sizes RDSZ (NRDSZ in use) in order DFTOPT from IUNIT into X (declared XDIM) from START.
void R7RVTX(int iunit, const std::string& dftopt, const Sizes7& rdsz, int nrdsz,
            std::span<float> x, int xdim, int start, int& ok, std::string& errmes);
/// Reads NROWS x NCOLS integers into IVALS (declared IDIM1 x IDIM2) from (ROW1, COL1), the file holding NFLSZ sizes FLSZ1, FLSZ2.
void R2IATX(int iunit, int idim1, int idim2, std::span<int> ivals, int row1, int col1, int nrows,
            int ncols, int nflsz, int flsz1, int flsz2, const std::string& dftopt, int& ok,
            std::string& errmes);
/// Asks whether the data will be typed by rows or by columns; DFTOPT 'row' or 'col'.
void TXORTR(int nflsz, std::string& dftopt, std::string& errmes);
