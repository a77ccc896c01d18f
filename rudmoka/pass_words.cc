/*
 * Measures a pass's CPU time as the difference of two clock readings, the first kept in PassWords,
 * so the start must be taken before the report; also turns an unset completion word into an error.
 */
#include "rudmoka/pass_words.h"

#include "run/constants_clock.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

bool start_statements(PassWords& w, std::string& ERRMES) {
  VXCPU(w.statements_start, ERRMES);
  return !is_error(ERRMES);
}

bool report_pass_cpu(const PassWords& w, int cpu_report, std::string& ERRMES) {
  float pass_end = 0.0f;
  VXCPU(pass_end, ERRMES);
  // One test serves two exits: a failed clock reading returns false even when no line is wanted.
  if (is_error(ERRMES) || cpu_report != 1) return !is_error(ERRMES);
  // With a start of 2.5 and an end of 4.0, %r shows 1.5.
  VXTOG('t', 0, "[CPU for %t is %r seconds.]", "\\x", "\\x", "reads, formulas etc", "", "", 0,
        0, pass_end - w.statements_start, 0.0f, ERRMES);
  return !is_error(ERRMES);
}

bool check_simulation_completion(const SimulationCompletion& done, bool& raised,
                                 std::string& ERRMES) {
  // SZENDN is tested first, so with both words unset only it is named.
  const char* text = done.SZENDN != 1   ? "E-Expect SZENDN  true"
                     : done.SHDONE != 1 ? "E-Expect SHDONE true"
                                        : nullptr;
  // On success raised keeps the caller's value; it is never cleared here.
  if (text == nullptr) return true;
  set_error(ERRMES, text);
  VXPGER(0, ERRMES);
  raised = true;
  return false;
}
