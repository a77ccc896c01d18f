// The start of a run. VXSTRT resets the run-control store, sets its defaults,
// opens the temporary LOG file, reads the command line, settles the basic
// options when asked and prints the identification (ECHPRV). The end of the
// run, VXSTOP, is in run/start_stop.h.
#pragma once

#include <string>

/// Starts the run: defaults, temporary LOG, command line, basic options (OPTS or command line), identification.
void VXSTRT(const std::string& progid, const std::string& years, int banner, int opts,
            const std::string& prgnam, std::string& errmes);
