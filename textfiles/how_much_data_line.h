// The "how much data" statement of one real or integer array: its sizes
// in the form the file uses, the statement with its comment lines written
// before the values, or read through the parser and checked against the
// sizes and type that a read expects. At the terminal the size of the
// array to type is announced.
#pragma once

#include <string>

#include "files/real_array_blocks.h"

/// Writes (ACTTP 'w') or reads ('r') the statement of an array of SIZES on IUNIT (0: the terminal).
///
/// FLSZ/NFLSZ/FLDIM receive the file form (for a file read the sizes found,
/// while FLDIM keeps the mapping computed from SIZES). OK 0 when a read must
/// not go on: no statement, a refused statement, sizes that do not agree.
void TXPHMD(char acttp, int iunit, char rqdtp, int knowsz, int alldim, std::string& dftopt,
            char sepch, int solns, int showsz, const Sizes7& sizes, int& isread, int& iswrit,
            int& isterm, Sizes7& flsz, int& nflsz, Sizes7& fldim, int labels, int& exact,
            int& ok, int hdgivn, const std::string& header, const std::string& longnm,
            std::string& errmes);

/// What the statement step of an entry point settles.
struct EntryStatement {
  int labon = 0;   ///< labels on: arguments, and option NEL off
  int isterm = 0;  ///< the unit is the terminal
  Sizes7 flsz{1, 1, 1, 1, 1, 1, 1};
  int nflsz = 1;
  Sizes7 fldim{};
};

/// The statement step of RWR7TX and RWI2TX: TXPHMD for an array of NDIM arguments with option NEL.
///
/// A write shows the size first when one of the first NDIM sizes is 1; the
/// entries comment counts the values a line as the lines hold them (labels
/// on or off).
void entry_statement(char acttp, int iunit, char rqdtp, int knowsz, int alldim,
                     std::string& dftopt, char sepch, int solns, int ndim, int nel,
                     const Sizes7& sizes, EntryStatement& form, int& ok, int hdgivn,
                     const std::string& header, const std::string& longnm, std::string& errmes);

/// The size text of the first N sizes such as 3x4 ("1" when nothing is left).
std::string array_size_text(int n, const Sizes7& sizes, std::string& errmes);
