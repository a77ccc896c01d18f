// The passes of a run: the preliminary pass (aimed at sets and subsets) and
// the main pass (reads, formulas, writes and displays). The main program's
// words that say which pass runs and how, set at the start of each pass,
// and the steps every pass shares: its banner and per-pass words, the start
// time of its statements and the CPU line at its end.
#pragma once

#include <string>

/// The main program's pass-control words (the shared ones are in pass_control()).
struct PassWords {
  int pass = 0;              ///< pass counter: 0 preliminary, 1 main
  int last_pass = 1;         ///< the loop runs while pass <= last_pass
  int KSTEPA = 0;            ///< step number of the multi-step solution (the pass counter)
  int KMSTSL = 1;            ///< number of the multi-step solution
  int solutions = 1;         ///< number of multi-step solutions
  int subinterval = 1;       ///< subinterval number
  int subintervals = 1;      ///< number of subintervals
  int passes = 1;            ///< number of passes (in the banner)
  int subinterval_word = 1;  ///< decides the first pass
  int newton = 0;            ///< the Newton word
  int FSTPAS = 0;            ///< first pass after the preliminary one
  int ECHO1 = 1;             ///< echo switch of the pass
  int first_step = 0;        ///< KSTEPA = 1 and KMSTSL = 1
  int later_step = 0;        ///< subinterval or KSTEPA above 1
  int RDFSNO = 1;            ///< version slot of the files read
  int WRFSNO = 1;            ///< version slot of the files written (0: none written)
  int plan_done = 0;         ///< a pass with FSTPAS 0 has been planned
  float zero_by_zero = 0.0f;     ///< what a 0/0 of a formula with zero-divide handling stores
  float nonzero_by_zero = 0.0f;  ///< what a nonzero/0 stores there
  float statements_start = 0.0f;  ///< CPU seconds when the pass's statements began
};

/// The words of the multi-step calculation before the first pass (one solution, one subinterval).
void set_multistep_words(PassWords& w);
/// The number of the first pass: 0 when a preliminary pass is wanted.
int first_pass(const PassWords& w, int prelim_wanted);
/// Starts pass W.pass: PRELIM, banner (MQNEWT), the per-pass words and the header-array echo.
bool begin_pass(PassWords& w, int echo_all, int DOSIM, int bcv_in_use, std::string& ERRMES);
/// Takes the statements' start time and resets both zero-divide values.
bool start_statements(PassWords& w, std::string& ERRMES);
/// The CPU line of the pass, when CPU_REPORT is 1.
bool report_pass_cpu(const PassWords& w, int cpu_report, std::string& ERRMES);
/// Whether the pass is planned (MQRFTD), and the plan-done word after it.
bool plan_this_pass(PassWords& w, int PRELIM, int bcv_in_use);
