// The CPU time of a pass's statements: the clock read when the statements
// begin, and the CPU line printed at the end of the pass, when asked for;
// and the two completion words that the end of the first pass of a
// simulating run checks.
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

/// What the simulation needs done before the end of its first pass. Created
/// fresh by the pass loop for each run.
struct SimulationCompletion {
  int SZENDN = 0;  ///< every coefficient has its size and its place in memory
  int SHDONE = 0;  ///< the first pass's statements (or BCV reading) and extra records have run
};

/// The checks at the end of the first pass of a simulating run: a word not set is an
/// error of the program itself (internal-error box; RAISED: the main program's own error).
bool check_simulation_completion(const SimulationCompletion& done, bool& raised,
                                 std::string& ERRMES);
