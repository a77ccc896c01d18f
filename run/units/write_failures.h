// A failed write to a unit, reported and noted for the end of the run.
#pragma once

#include <string>

/// Reports a failed write to IUNIT and records it in the run-control store; the end of the run
/// names the file as incomplete.
void VXWERR(int iunit, int status, std::string& errmes);
