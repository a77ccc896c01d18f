// The pass-control words of the generated program that the set, subset and
// planning routines read without being passed them: which pass runs, the
// used lengths of the element-name table and the subset map, and the
// planning flags of the coefficient memory. One struct, owned by the run.
#pragma once

struct PassControlWords {
  int PRELIM = 0;                ///< 1 while the preliminary pass runs
  int prelim_wanted = 1;         ///< 1 when the run makes a preliminary pass
  int NSSMP = 0;                 ///< used length of the subset map
  int NUMEL = 0;                 ///< element names placed in STEL
  int memory_assigned = 0;       ///< 1 once coefficient memory is planned
  int coefficient_planning = 1;  ///< plan coefficient positions (the prelim-wanted word)
  int subset_planning = 1;       ///< plan subset-map starts (the prelim-wanted word)
};

/// The run's pass-control words.
PassControlWords& pass_control();
