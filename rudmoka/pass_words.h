// The CPU time of a pass's statements: the clock read when the statements
// begin, and the CPU line printed at the end of the pass, when asked for.
#pragma once

#include <string>

/// The words of a pass that the CPU line needs.
struct PassWords {
  int subinterval = 1;            ///< subinterval number
  int subintervals = 1;           ///< number of subintervals
  float statements_start = 0.0f;  ///< CPU seconds when the pass's statements began
};

/// Takes the statements' start time.
bool start_statements(PassWords& w, std::string& ERRMES);
/// The CPU line of the pass, when CPU_REPORT is 1.
bool report_pass_cpu(const PassWords& w, int cpu_report, std::string& ERRMES);
