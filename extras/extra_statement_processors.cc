#include "extras/extra_statement_processors.h"

#include "run/error_trace.h"
#include "run/messages.h"
#include "scanner/scanner_state.h"

namespace {

// The statement cannot be checked yet: say so and clear both OK flags, as
// the error reporters do for a faulty statement.
void cannot_check_yet(const std::string& name, int statement, const std::string& keyword,
                      std::string& ERRMES) {
  VXTO1("\\n \\%\\% Extra statement %i ('%t') cannot be checked yet.", keyword, statement,
        ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  ExtraStatementWords& words = extra_statement_words();
  words.statement_ok = 0;
  words.all_ok = 0;
}

}  // namespace

void MQPESS(int statement, const StatementStore&, std::string& ERRMES) {
  cannot_check_yet("MQPESS", statement, "xsubset", ERRMES);
}

void MQPEST(int statement, const StatementStore&, std::string& ERRMES) {
  cannot_check_yet("MQPEST", statement, "xset", ERRMES);
}
