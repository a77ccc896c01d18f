#include "commands/statement_forms.h"

#include "commands/command_reader.h"
#include "commands/unit_command_source.h"
#include "run/units/file_name_echo.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqrcmf = "MQRCMF";

}  // namespace

// The table is fixed at build time: its count and the length of each form
// are checked here once, not at every run.
static_assert(kStatementFormCount <= kStatementFormRoom, "MSCMD too small");
static_assert([] {
  for (std::string_view form : kStatementForms) {
    if (form.size() > static_cast<std::size_t>(kStatementFormLength)) return false;
  }
  return true;
}());

void MQRCMF(CommandSource& source, StatementStore& store, int count_only, std::string& errmes) {
  int statement_ok = 1;
  CMRDF(source, kStatementFormCount, kStatementForms, count_only, "MMCMCH", "MMCM", store,
        statement_ok, errmes);
  if (error_passed_on(kMqrcmf, errmes)) return;
  if (count_only != 0 || statement_ok == 1) return;
  VXTO("\\n There is at least one error in your Command file.", errmes);
  if (error_passed_on(kMqrcmf, errmes)) return;
  char mode = 'n';
  int log_unit = 0;
  VXLOG(mode, log_unit, errmes);
  if (!is_error(errmes) && mode != 'n') {
    VXIEFN(0, log_unit, "To see the error(s), look at the LOG file", errmes);
    if (!is_error(errmes)) VXTO("(Search for \\%\\% in this LOG file.)", errmes);
  }
  fail_after_print(kMqrcmf, "E-Error in command file input", errmes);
}

void MQRCMF(int unit, StatementStore& store, int count_only, std::string& errmes) {
  UnitCommandSource source(unit);
  MQRCMF(source, store, count_only, errmes);
}
