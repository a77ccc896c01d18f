#include "rudmoka/run_passes.h"

#include "logical_files/pass_banners.h"
#include "modules/pass_control.h"
#include "run/constants_clock.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"

void set_multistep_words(PassWords& w) {
  w.solutions = w.KMSTSL = w.subinterval = w.subintervals = 1;
  w.last_pass = w.subinterval_word = w.passes = 1;
  w.newton = 0;
}

int first_pass(const PassWords& w, int prelim_wanted) {
  return w.KMSTSL == 1 && w.subinterval_word == 1 && prelim_wanted == 1 ? 0 : 1;
}

bool begin_pass(PassWords& w, int echo_all, int DOSIM, int bcv_in_use, std::string& ERRMES) {
  const int PRELIM = w.pass == 0 ? 1 : 0;
  pass_control().PRELIM = PRELIM;
  w.KSTEPA = w.pass;
  PassPosition at;
  at.pass = w.KSTEPA;
  at.solution = w.KMSTSL;
  at.solutions = w.solutions;
  at.subinterval = w.subinterval;
  at.subintervals = w.subintervals;
  at.PRELIM = PRELIM;
  NewtonSwitches sw;
  sw.DOSIM = DOSIM;
  sw.NEWTON = w.newton;
  NewtonChoice choice;
  MQNEWT(at, sw, choice, w.passes, {}, {}, ERRMES);
  if (is_error(ERRMES)) return false;
  w.later_step = w.subinterval > 1 || w.KSTEPA > 1 ? 1 : 0;
  w.ECHO1 = PRELIM == 1 ? 1 : echo_all;
  w.FSTPAS = w.KSTEPA == 1 && w.KMSTSL == 1 && w.subinterval == 1 ? 1 : 0;
  w.first_step = w.KSTEPA == 1 && w.KMSTSL == 1 ? 1 : 0;
  if (w.KSTEPA <= 1) {
    w.RDFSNO = w.subinterval == 1 ? 1 : 8 + w.subinterval % 2;
  } else {
    w.RDFSNO = w.KSTEPA % 2 == 0 ? 3 : 4;
  }
  w.WRFSNO = w.KSTEPA == 1 && w.KMSTSL == 1 && bcv_in_use == 0 ? 1 : 0;
  VXSEHA(w.ECHO1 == 1 ? "on" : "off", ERRMES);
  return !is_error(ERRMES);
}

bool plan_this_pass(PassWords& w, int PRELIM, int bcv_in_use) {
  if (w.newton == 1) return false;
  const bool planned = (bcv_in_use == 0 && w.FSTPAS == 1) || PRELIM == 1 ||
                       (w.FSTPAS == 0 && w.plan_done == 0);
  if (w.FSTPAS == 0 && w.plan_done == 0) w.plan_done = 1;
  return planned;
}

bool start_statements(PassWords& w, std::string& ERRMES) {
  VXCPU(w.statements_start, ERRMES);
  w.zero_by_zero = 0.0f;
  w.nonzero_by_zero = 0.0f;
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
