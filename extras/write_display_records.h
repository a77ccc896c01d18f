// The record group ('3t') of an accepted xwrite or xdisplay statement: the
// writer walks the statement's token stream and appends the records that the
// statement executor reads for the model's own WRITE and DISPLAY statements
// (integers 4 bytes little-endian, texts blank-padded; every record after
// the group head begins with four blanks):
//
//   group head     "    " "3t"                                     6 bytes
//   type record    "    " IGTYPE(2) group                         10 bytes
//   mapping record "    " form(1) c CSNM(12) CSMD CSMC name-length 33 bytes
//                  (after 'wm' only: a set mapping written whole)
//   main record    "    " ACTP(1) item NDIM NDIM*set file new-file kind(1)
//                  header(4) header(4) name-length, then for a coefficient
//                  CSTP(1) CSOW CSPOS CSNM(12) 0 'y' FLTOO(3) FLSPSP(1) 0 ' '
//                  0 information(80), for a set 's'/'S' 0 0 STNM(12) 0 'y'
//                  "???" ' ' 0 'n' 0 blank(80)            153 + 4*NDIM bytes
//   long name      "    " long-name(name-length)             (writes only)
//   choice record  "    " NDIM*choice 0                      (ACTP 'c')
//   subset record  "    " NDIM*choice NDIM*set NDIM*maps N N*subset 0
//                                                            (ACTP 'S')
#pragma once

#include <span>
#include <string>

#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"

/// The cells of one statement's token stream from its first to its last cell.
struct StatementCells {
  std::span<const std::string> cells;  ///< the whole stream, cell 1 first
  int first = 0;
  int last = 0;
};

/// The tables an xwrite or xdisplay statement is checked against and coded from.
struct WriteDisplayTables {
  ModelTables& tables;
  const CoefficientTable& coefficients;
  const ReadLists& reads;
  int numfl = 0;  ///< logical files, the extra ones included
};

/// The header that marks a WRITE(ALLSETS) in the write list and its group.
inline constexpr const char* kAllSetsHeader = "xXaS";
/// A set mapping written BY_ELEMENTS is coded as minus this, less its number: below minus
/// every set that a set table of capacity MMNST holds, so no set is taken for a mapping.
inline int by_elements_base(int MMNST) { return MMNST > 1000 ? MMNST : 1000; }

/// Appends the '3t' group of statement group GROUP ('wr' or 'ds' in IGTYPE) to the file on
/// UNIT from the statement's cells, with INFORMATION as its label.
void MRCD3T(int group, int unit, const std::string& igtype, const StatementCells& stream,
            const std::string& information, WriteDisplayTables& x, std::string& errmes);
