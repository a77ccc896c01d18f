// The start of every pass: the banner that tells the user which pass
// begins and, in a simulation by Newton's method, whether this pass adds a
// Newton correction and how many corrections follow. In a run that neither
// simulates nor writes an Equations file it selects the variable
// "$del_Newton" for pass planning.
#pragma once

#include <span>
#include <string>

/// Where the pass stands among the passes, solutions and subintervals.
struct PassPosition {
  int extrapolating = 0;  ///< the extrapolation phase is running
  int pass = 1;           ///< pass number within the solution
  int solution = 1;       ///< multi-step solution number
  int solutions = 1;      ///< number of multi-step solutions
  int subinterval = 1;    ///< subinterval number
  int subintervals = 1;   ///< number of subintervals
  int PRELIM = 0;         ///< this pass is the preliminary pass
};

/// The run's simulation switches that decide the Newton choice.
struct NewtonSwitches {
  int DOSIM = 0;       ///< the run simulates
  int DOEQ = 0;        ///< the run has equations
  int NEWTON = 0;      ///< Newton's method is chosen
  int NEWEQF = 0;      ///< a new Equations file is written
  std::string method;  ///< solution method (6 characters)
};

/// What the pass decides about Newton corrections.
struct NewtonChoice {
  int newton_pass = 1;    ///< this pass may add a Newton correction
  char shock = ' ';       ///< 'u' usual shocks, 'c' with a correction, 'n' no question asked
  int corrections = 0;    ///< number of Newton corrections that follow
};

/// Prints the pass banner and settles the Newton choice; PASSES grows by the corrections asked.
void MQNEWT(const PassPosition& at, const NewtonSwitches& sw, NewtonChoice& choice, int& passes,
            std::span<const std::string> variables, std::span<char> selections,
            std::string& ERRMES);
