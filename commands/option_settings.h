// What the passes, the statement executor and the displays take from the
// run options. The run options live in one place, the run's RunOptions;
// option_settings() is the one road from there to the routines that act on
// them, so no carrier of these settings holds a value of its own that could
// stand in for an option. A new option that a pass needs is one more field
// here and one more line in option_settings().
#pragma once

#include <string>

#include "commands/run_options.h"
#include "textfiles/display_driver.h"

/// The run options as the passes use them; made only by option_settings().
struct OptionSettings {
  DisplaySettings display;     ///< DSPWID, DSPLPG, DPDEC, DPNEWP, DPNOID and DP1ROW
  std::string terminal_order;  ///< TWCORD: order of writes to the terminal, "row" or "col"
  int NEL;                     ///< NOELAB: no element labels on row_order and col_order files
  int SERSTY;                  ///< set elements read in MERIX syntax (0: flexible)
  int DWSALL;                  ///< displays at all steps (the all-steps display switch)
  int DWSCPY;                  ///< writes at all steps (the all-steps write switch)
  int LEVRES;                  ///< levels results (pass planning)
  int CPUREP;                  ///< the CPU line of each pass
  int NEWTON;                  ///< Newton's method (the pass banners' Newton choice)
};

/// The settings of OPTIONS (by default the current run's options).
OptionSettings option_settings(const RunOptions& options = run_options());
