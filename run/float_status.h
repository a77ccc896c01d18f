// The floating-point status checks: arithmetic runs with the processor's
// exceptions masked, and the sticky flags are examined at fixed points (around
// each formula and at the end of the run). Overflow, division by zero and an
// invalid operation make the run fail; underflow is read, cleared and ignored.
#pragma once

#include <string>

/// Reads the flags (clears them all when CLEAR is nonzero); PROBLEM = 1 and LIST names them; never fails.
void VXAPRB(int clear, int& problem, std::string& list, std::string& errmes);
/// Reads and clears the flags; a problem is reported with WHERE and EXTRA and fails "E-Arithmetic problem -".
void VXAPRW(const std::string& where, const std::string& extra, std::string& errmes);
