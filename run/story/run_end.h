// The end of a run (VXSTOP): closes what the run environment owns, says what
// became of the run's files (from the ledger, run/story/file_ledger.h),
// prints the result, finishes the LOG and Report files and ends the run: it
// never returns but throws a RunEnd that carries the exit code; only main
// (and tests that drive a whole run) catch it. Nothing else may catch it, so
// no code catches all exceptions.
#pragma once

#include <string>

/// What VXSTOP throws: the process's exit code, the run's final error text, and whether memory
/// failed while the run ended.
struct RunEnd {
  int exit_code;
  std::string errmes;
  bool out_of_memory = false;
};

/// Ends the run with the final error text ERRMES: exit code 1 when it begins with 'E', else 0.
[[noreturn]] void VXSTOP(std::string errmes);
