// The checker of an xsubset statement: the small and the big set, the kind
// (by element names or by element numbers read from a file), and whether the
// relation can hold. A sound statement adds the relation to the subset table
// (NUMSS + 1); a faulty one leaves the statement-OK flag clear.
#pragma once

#include <string>

#include "extras/set_checker.h"

/// What the xsubset checker found beyond the subset table's entry.
struct SubsetStatementValues {
  int subset = 0;                        ///< the new subset's number, 0 unless accepted
  char kind = 'e';                       ///< 'e' by element names, 'n' by element numbers
  int element_file = 0;                  ///< kind 'n': the logical file of the numbers
  std::string element_header = "    ";  ///< kind 'n': their header
};

/// Checks the xsubset statement AT; EOT = 1 when its tokens ran out.
void MRSSS(int& EOT, ExtraStatementTables& x, const StatementAt& at, SubsetStatementValues& out,
           std::string& ERRMES);
