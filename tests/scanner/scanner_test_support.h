// Statements for the scanner tests: stored through the Command-file reader
// (or placed in the store directly where the reader could not produce them),
// then read token by token from the blank after the keyword, as the
// extra-statement driver starts each statement.
#pragma once

#include <string>
#include <vector>

#include "modules/statement_store.h"
#include "support/test_terminal.h"

/// One token as MRSNT2 returned it; POS counted from the statement's first character.
struct ScannedToken {
  char type;
  int pos;
  std::string text;
  int length;
  bool operator==(const ScannedToken&) const = default;
};

/// Places TEXT in the store as its only statement (for texts the reader would change).
StatementStore& store_directly(const std::string& text);
/// Sets RDCPOS on the blank after the keyword of statement I; returns its last position.
int start_statement(const StatementStore& store, int i);
/// Reads the tokens of statement I up to and including the end token.
std::vector<ScannedToken> scan_all(const StatementStore& store, int i, std::string& errmes);
/// The driver's words as before the first statement: both OK flags and SEMCHK set.
void start_extra_statements();

/// The first line of the internal-error box as the terminal shows it.
inline constexpr const char* kBoxLine = "   A fatal error has occurred while running this program.";
/// The last lines of an internal error raised in NAME (six characters) with TEXT.
std::vector<std::string> raised_in(const std::string& name, const std::string& text);
/// True when LINES hold the line LINE.
bool holds_line(const std::vector<std::string>& lines, const std::string& line);
