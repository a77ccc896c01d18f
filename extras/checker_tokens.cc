/*
 * Wraps the tokenizer and the scanner's reporters around one current token. next() overwrites
 * type, pos and text, and the tests, reports and location clause then work on those until the next
 * call. Failures collect in the caller's error text, which the calls return as false.
 */
#include "extras/checker_tokens.h"

#include <algorithm>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

std::string name_key(const std::string& name) { return upper_case(trimmed(name)); }

bool CheckerTokens::next() {
  std::string buffer(80, ' ');
  int length = 0;
  MRSNT2(0, type, pos, buffer, length, at_.icm, *at_.store, at_.cmend, true, errmes_);
  if (is_error(errmes_)) return false;
  // The reported length is clamped to the buffer: 95 gives 80 characters and -1 gives an empty
  // text.
  text = buffer.substr(0, static_cast<std::size_t>(std::max(0, std::min(length, 80))));
  return true;
}

bool CheckerTokens::is(const char* word) const {
  return type == kTokName && same_text(text, word);
}

bool CheckerTokens::is_operator(const char* op) const {
  // Operators are compared exactly, whereas is() ignores case.
  return type == kTokOperator && text == op;
}

int CheckerTokens::unit() const { return extra_statement_words().inf_unit; }

bool CheckerTokens::say(const std::string& f1, const std::string& f2, const std::string& f3,
                        const std::string& c1, const std::string& c2, const std::string& c3,
                        int i1, int i2) {
  const int iunit = unit();
  // With unit 0 there is no INF file to write to, so mode 't' replaces 'b'.
  VXTOG(iunit == 0 ? 't' : 'b', iunit, f1, f2, f3, c1, c2, c3, i1, i2, 0.0f, 0.0f, errmes_);
  return !is_error(errmes_);
}

bool CheckerTokens::syntax_at(int at) {
  MRSSE2(0, at == 0 ? pos : at, at_.icm, *at_.store, true, errmes_);
  return !is_error(errmes_);
}

bool CheckerTokens::semantic_at(int at) {
  MRSME2(0, at == 0 ? pos : at, at_.icm, *at_.store, true, errmes_);
  return !is_error(errmes_);
}

bool CheckerTokens::read_location(int& substate, const LogicalFileColumns& files,
                                  LocationResult& r) {
  char kind = 'r';
  const ReportedStatement where{0, unit(), at_.icm, at_.store, true};
  MRSLOC(kind, substate, text, type, pos, 1, r, files, where, errmes_);
  // A refusal can show in r.failed alone, with no error text stored, so both are tested.
  return !is_error(errmes_) && r.failed == 0;
}
