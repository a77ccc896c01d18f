#include "rudmoka/pass_words.h"

#include "run/constants_clock.h"
#include "run/messages.h"
#include "run/text_primitives.h"

bool start_statements(PassWords& w, std::string& ERRMES) {
  VXCPU(w.statements_start, ERRMES);
  return !is_error(ERRMES);
}

bool report_pass_cpu(const PassWords& w, int cpu_report, std::string& ERRMES) {
  float pass_end = 0.0f;
  VXCPU(pass_end, ERRMES);
  if (is_error(ERRMES) || cpu_report != 1) return !is_error(ERRMES);
  VXTOG('t', 0, "[CPU for %t is %r seconds.]", "\\x", "\\x", "reads, formulas etc", "", "", 0,
        0, pass_end - w.statements_start, 0.0f, ERRMES);
  return !is_error(ERRMES);
}
