// The end of a run. VXSTOP never returns: it throws a RunEnd that carries
// the exit code; only main (and tests that drive a whole run) catch it.
// Nothing else may catch it, so no code catches all exceptions.
#pragma once

#include <string>

/// What VXSTOP throws: the process's exit code and the run's final error text.
struct RunEnd {
  int exit_code;
  std::string errmes;
};

/// Ends the run with the final error text ERRMES: exit code 1 when it begins with 'E', else 0.
[[noreturn]] void VXSTOP(std::string errmes);
