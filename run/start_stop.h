// The identification lines and the memory probe of the run environment
// (VXSTRT, the start, is in commands/run_start.h, above the files it opens;
// VXSTOP, the end, in run/story/run_end.h, beside the ledger of the run's
// files it reads).
#pragma once

#include <string>

/// Prints the identification lines: the program identification and the release.
void ECHPRV(const std::string& progid, std::string& errmes);
/// MB = an estimate of the storage that can still be allocated, printed with WHEN.
void VXHMEM(const std::string& when, float& mb, std::string& errmes);
