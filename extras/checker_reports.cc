// Reports and the token loop of the xfile and xtransfer checkers.
#include "extras/checker_reports.h"

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

void report_syntax(CheckerTokens& c, const std::string& f1, const std::string& f2,
                   const std::string& c1, int i1) {
  // The message follows only if the window was printed; otherwise the failure stays in the stored
  // error text.
  if (c.syntax_at(0)) c.say(f1, f2, kNoFormat, c1, " ", " ", i1);
}

void report_semantic(CheckerTokens& c, const std::string& f1, const std::string& f2,
                     const std::string& c1) {
  if (extra_statement_words().SEMCHK == 0) return;
  if (c.semantic_at(0)) c.say(f1, f2, kNoFormat, c1);
}

void report_misfit(CheckerTokens& c, const std::string& f1, const std::string& f2,
                   const std::string& c1) {
  // For a kTokError token the first test is false, so the window is skipped and the message still
  // goes out.
  if (c.type != kTokError && !c.syntax_at(0)) return;
  c.say(f1, f2, kNoFormat, c1);
}

void check_tokens(CheckerTokens& c, const char* name, int& eot, const std::function<bool()>& step) {
  eot = 0;
  while (c.next()) {
    if (c.type == kTokEnd) {
      eot = 1;
      return;
    }
    // A step that returns true but has stored an error also ends the loop, with EOT still 0.
    if (!step() || is_error(c.errmes())) break;
  }
  if (is_error(c.errmes())) PERET(name);
}

bool ended_without_semicolon(const char* name, int eot, std::string& errmes) {
  // EOT is 0 if a step ended the check or a failure stopped it.
  if (eot == 0) return false;
  fail_internal_inf(name, "E-EOF error", errmes);
  return true;
}
