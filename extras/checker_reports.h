// What the xfile and xtransfer checkers add to the token at hand: reports
// that go on with the check, the report of a token that ends it, and the
// token loop with its end-of-text flag.
#pragma once

#include <functional>
#include <string>

#include "extras/checker_tokens.h"

/// A syntax error at the token with its message (F1, F2; text C1, integer I1); the check goes on.
void report_syntax(CheckerTokens& c, const std::string& f1, const std::string& f2 = kNoFormat,
                   const std::string& c1 = " ", int i1 = 0);
/// A semantic error at the token with its message (only while semantic checks are on).
void report_semantic(CheckerTokens& c, const std::string& f1, const std::string& f2 = kNoFormat,
                     const std::string& c1 = " ");
/// A token that does not fit: the window (unless the tokenizer reported it) and the line.
void report_misfit(CheckerTokens& c, const std::string& f1, const std::string& f2 = kNoFormat,
                   const std::string& c1 = " ");
/// Hands each token to STEP until STEP returns false; EOT = 1 when the statement ends first.
/// A failure stored on the way is traced under NAME.
void check_tokens(CheckerTokens& c, const char* name, int& eot, const std::function<bool()>& step);
/// After a checker: true, with the internal error "E-EOF error" under NAME, when EOT is set.
bool ended_without_semicolon(const char* name, int eot, std::string& errmes);
