// The parser of the "how much data" statement that stands before every
// array of a text data file: it skips comment and blank lines, splits the
// lines into words, classifies each word and returns the sizes, type,
// order, header, long name and coefficient clause, or refuses the
// statement with a problem text inside a help block of the expected forms.
#pragma once

#include <string>

#include "files/real_array_blocks.h"

/// Reads the next statement on ACTUN into FLSZ/NFLSZ, the type DATTYP, the order DFTOPT and the rest.
///
/// CHKTYP 0 reports the type found in DATTYP ('x' after a failure); 1 takes
/// DATTYP as the expected type, which the statement must give. NOINFO 1
/// (with OK 1) when the file ends before any word of a statement. A refused
/// statement gives OK 0 in recovery mode and the non-recovery refusal in
/// batch mode. The check of the coefficient clause's arguments is not
/// built: CHKCOF must be 0.
void TXHMDF(int actun, Sizes7& flsz, int& nflsz, int chktyp, char& dattyp, std::string& dftopt,
            int& noinfo, int& ok, int& hdfnd, std::string& header, int& lnfnd,
            std::string& longnm, int chkcof, int& coffnd, std::string& cofnam,
            std::string& errmes);
/// SAME = 1 when the type found NEWTP is the expected EXTP; else the message and SAME = 0.
void VXCDT(char extp, char newtp, int& same, std::string& errmes);
