// The token at hand for the extra statements' checkers: reads the statement
// token by token, hands a token to a location clause, and reports against it
// (the window through the scanner's reporters, then the message line on the
// terminal and the INF file).
#pragma once

#include <string>

#include "modules/statement_store.h"
#include "scanner/location_clause.h"

/// The statement under check: its number, the store and the position of its ';'.
struct StatementAt {
  int icm = 0;
  const StatementStore* store = nullptr;
  int cmend = 0;
};

/// The key under which set and element names are compared: the whole name in capitals,
/// trailing blanks dropped.
std::string name_key(const std::string& name);

/// No format: the marker for an unused message piece.
inline const std::string kNoFormat = "\\x";

class CheckerTokens {
 public:
  CheckerTokens(const StatementAt& at, std::string& errmes) : at_(at), errmes_(errmes) {}

  char type = ' ';   ///< token type
  int pos = 0;       ///< store position of its first character
  std::string text;  ///< its text, cut to its length

  /// Reads the next token; false when the tokenizer failed.
  bool next();
  /// True when the token is the name WORD, without regard to case.
  bool is(const char* word) const;
  /// True when the token is the operator OP.
  bool is_operator(const char* op) const;
  /// Prints one message of up to three pieces (texts C1-C3, integers I1, I2); false on failure.
  bool say(const std::string& f1, const std::string& f2 = kNoFormat,
           const std::string& f3 = kNoFormat, const std::string& c1 = " ",
           const std::string& c2 = " ", const std::string& c3 = " ", int i1 = 0, int i2 = 0);
  /// A syntax report at store position AT (0: the token); false on failure.
  bool syntax_at(int at);
  /// A semantic report at store position AT (0: the token); false on failure.
  bool semantic_at(int at);
  /// Hands the token to the location clause of a read from a Header Array file (SUBSTATE kept
  /// by the caller, R its results); false when the clause refused the token or failed.
  bool read_location(int& substate, const LogicalFileColumns& files, LocationResult& r);
  /// The INF unit the message lines also go to.
  int unit() const;
  const StatementAt& at() const { return at_; }
  std::string& errmes() { return errmes_; }

 private:
  const StatementAt& at_;
  std::string& errmes_;
};
