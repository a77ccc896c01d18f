// The syntax and semantic reporters of the scanner, the "should not be
// called" report, and the message and internal-error output that goes to the
// terminal and to the INF file alike.
#include "scanner/error_reports.h"

#include "commands/statement_error_report.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "scanner/scanner_state.h"
#include "scanner/translator_only.h"

namespace {

// Shows the statement through the Command-file reporter and marks it bad.
void report_at(const std::string& name, const char* kind, int pos, int icm,
               const StatementStore& store, std::string& errmes) {
  CMSEP(kind, icm, pos, store, errmes);
  if (error_passed_on(name, errmes)) return;
  ExtraStatementWords& words = extra_statement_words();
  words.all_ok = 0;
  words.statement_ok = 0;
}

}  // namespace

void MRSSE2(int lineno, int pos, int icm, const StatementStore& store, bool extras,
            std::string& errmes) {
  if (!extras) {
    MRSSE(lineno, pos, errmes);
    error_passed_on("MRSSE2", errmes);
    return;
  }
  report_at("MRSSE2", "sy", pos, icm, store, errmes);
}

void MRSME2(int lineno, int pos, int icm, const StatementStore& store, bool extras,
            std::string& errmes) {
  if (extra_statement_words().SEMCHK == 0) {
    fail_internal_inf("MRSME2", "E-Cannot be semantic error if SEMCHK is FALSE", errmes);
    return;
  }
  if (!extras) {
    MRSME(lineno, pos, errmes);
    error_passed_on("MRSME2", errmes);
    return;
  }
  report_at("MRSME2", "sm", pos, icm, store, errmes);
}

void VXNCAL(const std::string& name, std::string& errmes) {
  VXTO1("\\n Subroutine '%t' should not be called in this setting.", name, 0, errmes);
  if (error_passed_on("VXNCAL", errmes)) return;
  fail_internal("VXNCAL", "E-Routine should not be called", errmes);
}

void scanner_message(int iunit, const std::string& format, const std::string& text, int value,
                     std::string& errmes) {
  VXTOG(iunit == 0 ? 't' : 'b', iunit, format, "\\x", "\\x", text, " ", " ", value, 0, 0.0f, 0.0f,
        errmes);
}

bool fail_internal_inf(const std::string& name, std::string_view text, std::string& errmes) {
  const int unit = extra_statement_words().inf_unit;
  if (unit != 0) VXPGER(unit, errmes);
  return fail_internal(name, text, errmes);
}
