// The one road from the run options to the passes (see option_settings.h).
#include "commands/option_settings.h"

OptionSettings option_settings(const RunOptions& options) {
  // Every field is named, in order, so that a field added to either record
  // and left out here is a compiler warning rather than a silent default.
  const DisplaySettings display{options.DPNEWP, options.DPNOID, options.DP1ROW,
                                options.DSPWID, options.DSPLPG, options.DPDEC};
  return OptionSettings{display,        options.TWCORD, options.NOELAB, options.SERSTY,
                        options.DWSALL, options.DWSCPY, options.LEVRES, options.CPUREP,
                        options.NEWTON};
}
