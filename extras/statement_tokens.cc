// The token reader and reporters of the extra-statement checkers.
#include "extras/statement_tokens.h"

#include "run/error_trace.h"
#include "run/text_primitives.h"
#include "scanner/checker_support.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

namespace {

/// Length of the token text the tokenizer fills.
constexpr std::size_t kTokenText = 80;

}  // namespace

// Keeps a reference to AT, which must therefore outlive this object. The INF unit is read once, so
// a later change of the driver's word has no effect here.
StatementTokens::StatementTokens(const StatementSpan& at, std::string& errmes)
    : at_(at), errmes_(errmes), iunit_(extra_statement_words().inf_unit) {}

bool StatementTokens::next() {
  std::string raw(kTokenText, ' ');
  int length = 0;
  MRSNT2(0, type, pos, raw, length, at_.icm, *at_.store, at_.cmend, at_.extras, errmes_);
  // The tokenizer fills a fixed buffer and returns the length apart, so the padding is cut off
  // before any comparison.
  text = raw.substr(0, static_cast<std::size_t>(length));
  return !is_error(errmes_);
}

bool StatementTokens::is(const char* word) const {
  return type == kTokName && same_word(text, word);
}

bool StatementTokens::is_operator(const char* op) const {
  return type == kTokOperator && text == op;
}

void StatementTokens::say(const std::string& f1, const std::string& f2, const std::string& c1,
                          int i1) {
  // Keeps the first stored error from being followed by further message lines.
  if (!is_error(errmes_)) scanner_message3(iunit_, f1, f2, "\\x", c1, " ", " ", i1, errmes_);
}

void StatementTokens::syntax(const std::string& f1, const std::string& f2, const std::string& c1,
                             int i1) {
  MRSSE2(0, pos, at_.icm, *at_.store, at_.extras, errmes_);
  say(f1, f2, c1, i1);
}

void StatementTokens::semantic(const std::string& f1, const std::string& f2,
                               const std::string& c1) {
  // With semantic checks off, both the window and its message are dropped.
  if (extra_statement_words().SEMCHK == 0) return;
  MRSME2(0, pos, at_.icm, *at_.store, at_.extras, errmes_);
  say(f1, f2, c1);
}

void StatementTokens::misfit(const std::string& f1, const std::string& f2, const std::string& c1) {
  // An error token has been reported by the tokenizer already, and a second window would repeat
  // it.
  if (type != kTokError) MRSSE2(0, pos, at_.icm, *at_.store, at_.extras, errmes_);
  say(f1, f2, c1);
}

void check_tokens(StatementTokens& tokens, const char* name, int& eot,
                  const std::function<bool()>& step, std::string& errmes) {
  eot = 0;
  while (tokens.next()) {
    if (tokens.type == kTokEnd) {
      eot = 1;
      return;
    }
    // STEP returning false is the normal end, for instance at the semicolon, and leaves EOT at 0.
    // An error stored by STEP also stops the loop, even when it returned true.
    if (!step() || is_error(errmes)) break;
  }
  if (is_error(errmes)) PERET(name);
}

bool ended_without_semicolon(const char* name, int eot, std::string& errmes) {
  if (eot == 0) return false;
  // Callers should return at once on true, as the error is already stored.
  fail_internal_inf(name, "E-EOF error", errmes);
  return true;
}
