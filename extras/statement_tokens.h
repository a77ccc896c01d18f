// What the extra-statement checkers share: the statement they read, the
// current token, and the three ways of reporting against it.
#pragma once

#include <functional>
#include <string>

#include "modules/statement_store.h"

/// Where a checker reads: the statement number, the store, the statement's last position, extras
/// mode.
struct StatementSpan {
  int icm = 0;
  const StatementStore* store = nullptr;
  int cmend = 0;
  bool extras = true;
};

/// The current token of a statement under check and the reports made against it.
/// Message lines go to the terminal and to the INF file of the driver's words.
class StatementTokens {
 public:
  StatementTokens(const StatementSpan& at, std::string& errmes);

  char type = ' ';   ///< token type
  int pos = 0;       ///< store position of its first character
  std::string text;  ///< its text, cut to its length

  /// Reads the next token; false when the tokenizer failed.
  bool next();
  /// True when the token is the name WORD, without regard to case.
  bool is(const char* word) const;
  /// True when the token is the operator OP.
  bool is_operator(const char* op) const;
  /// The message line F1, F2 (texts C1, integer I1); nothing once an error is stored.
  void say(const std::string& f1, const std::string& f2 = "\\x", const std::string& c1 = " ",
           int i1 = 0);
  /// A syntax error at the token with its message; the check goes on.
  void syntax(const std::string& f1, const std::string& f2 = "\\x", const std::string& c1 = " ",
              int i1 = 0);
  /// A semantic error at the token with its message (only while semantic checks are on).
  void semantic(const std::string& f1, const std::string& f2 = "\\x", const std::string& c1 = " ");
  /// A token that does not fit: the window (unless the tokenizer reported it) and the line.
  void misfit(const std::string& f1, const std::string& f2 = "\\x", const std::string& c1 = " ");
  /// The INF unit the lines also go to.
  int unit() const { return iunit_; }

 private:
  const StatementSpan& at_;
  std::string& errmes_;
  int iunit_;
};

/// Hands each token to STEP until STEP returns false; EOT = 1 when the statement ends first.
/// A failure stored on the way is traced under NAME.
void check_tokens(StatementTokens& tokens, const char* name, int& eot,
                  const std::function<bool()>& step, std::string& errmes);
/// After a checker: true, with the internal error "E-EOF error" under NAME, when EOT is set.
bool ended_without_semicolon(const char* name, int eot, std::string& errmes);
