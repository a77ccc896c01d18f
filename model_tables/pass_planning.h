// Pass planning: at the start of every pass, which statement groups run
// (DOIG 'y') and which coefficients must hold valid values (CSRTN 'y'). The
// groups are walked from the last to the first: what writes, displays, set
// statements and the range test need is marked first, and a formula or read
// that runs marks what it reads, so earlier producers run as well.
#pragma once

#include <span>
#include <string>

#include "commands/option_settings.h"

/// The run switches and pass numbers that decide a pass's plan.
struct PassPlanSwitches {
  int DOALLI = 0;        ///< every formula and read runs (debug option 14)
  int axt_unit = 0;      ///< unit of the Auxiliary Table file ("CSRC")
  char range_test = 'w'; ///< range test of initial values: 'y', 'n' or 'w'
  int step = 1;          ///< KSTEPA
  int solution = 1;      ///< number of the multi-step solution
  int subinterval = 1;
  int DOWR = 0, DODS = 0, DOAS = 0, DOSIM = 0, DOEQ = 0;
  int DOSIM_read = 0;    ///< the model can simulate (head records)
  int temporary_bcv = 0, existing_bcv = 0;
  int NUMIG_read = 0;    ///< the model's own statement groups
  int DODS_read = 0, DOWR_read = 0, DOAS_read = 0;
  /// DWSALL (displays and writes at all steps) and LEVRES ("levels results"), from the run options.
  OptionSettings options = option_settings();
};

/// The per-variable tables of a simulating program (empty in a model without variables).
struct VariableSelections {
  int count = 0;                            ///< number of variables
  std::span<const std::string> selection;   ///< one letter per variable
  std::span<const int> list_length;         ///< coefficients listed per variable
  std::span<const int> coefficients;        ///< the lists, one variable after the other
  std::span<const int> levels;              ///< levels coefficient per variable (0: none)
};

/// Rebuilds DOIG and CSRTN for the pass that begins (PRELIM from the pass-control words).
void MQRFTD(const PassPlanSwitches& run, const VariableSelections& variables, int MMNCS,
            int NUMCS, std::span<const std::string> CSNU, std::span<std::string> CSRTN,
            std::span<const int> CSMD, std::span<const int> CSMC, int MMNIG, int NUMIG,
            std::span<const std::string> IGTP, std::span<const int> NCSRIG, int DCSRIG,
            std::span<const int> CSRIG, std::span<std::string> DOIG, std::string& ERRMES);
