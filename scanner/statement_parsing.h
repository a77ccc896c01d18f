// What the clause parsers of a READ, WRITE or DISPLAY statement share: the
// stored statement they read token by token (and report against), and the
// token stream in memory that they append the accepted parts to.
#pragma once

#include <span>
#include <string>

#include "scanner/location_clause.h"

/// The statement a parser reads: where its reports go and where it ends.
struct ScannedStatement {
  ReportedStatement at;  ///< line, INF unit, statement number, store, extras mode
  int cmend = 0;         ///< store position of the statement's ';'
  int mfunit = 0;        ///< the tokenizer's unit (0: the Command-file store)
};

/// The token stream being filled: capacity (tested under "MMREC"), cells used, the cells.
struct TokenCells {
  int mmrec = 0;
  int used = 0;
  std::span<std::string> cells;
};

/// Appends one token (MRTTK1) at the next free cell and counts the cells it took.
void append_token(TokenCells& stream, const std::string& tktp, int tkint,
                  const std::string& text, std::string& errmes);
