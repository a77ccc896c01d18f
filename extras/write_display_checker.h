// The checker of the xwrite and xdisplay statements:
//
//   xwrite [ (SET | ALLSETS | BY_ELEMENTS) ] [ (ALL,index,set) ... ] item
//          TO FILE name [HEADER "hdr" [LONGNAME "text"]] | TO TERMINAL [ #information# ] ;
//   xdisplay [ (ALL,index,set) ... ] coefficient [ (arguments) ] [ #information# ] ;
//
// It reads the statement after its keyword, reports every fault against it
// and, while every extra statement so far is sound, codes the statement into
// a token stream for the record writer. A semantic fault lets the check go
// on; a syntax fault ends the statement.
#pragma once

#include <string>

#include "extras/checker_tokens.h"
#include "extras/write_display_records.h"
#include "scanner/quantifier_parser.h"
#include "scanner/statement_parsing.h"

/// Cells of the token stream of one xwrite or xdisplay statement (the longest needs about 95).
inline constexpr int kWriteDisplayCells = 128;

/// What the checker hands back about one statement.
struct WriteDisplayResult {
  int eot = 0;       ///< the statement ended before its ';'
  int item = 0;      ///< coefficient, minus a set, minus by_elements_base - mapping (BY_ELEMENTS); 0 for ALLSETS
  int file = 0;      ///< logical file; -1 the terminal
  std::string header = "    ";
  std::string information = std::string(80, ' ');
  int first = 0;     ///< the statement's first cell in the stream
  int last = 0;      ///< its last cell
};

/// Checks the xwrite ('wr') or xdisplay ('ds') statement AT into STREAM; NUMWR (writes) and
/// DISPLAY_COUNT (displays) count the statement at its ';'.
void MRSRWD(const std::string& igtype, WriteDisplayTables& x, TokenCells& stream,
            IndexNameTable& names, int& display_count, const StatementAt& at,
            WriteDisplayResult& out, std::string& errmes);
