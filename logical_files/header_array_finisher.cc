// The finisher hook and its plain default.
#include "logical_files/header_array_finisher.h"

#include "run/file_name_echo.h"
#include "run/run_state.h"

void finish_header_array(int unit, const std::string& status, std::string& errmes) {
  const auto& finisher = run_state().hooks.finish_header_array;
  if (finisher) {
    finisher(unit, status, errmes);
  } else {
    CLSEQ(unit, status, errmes);
  }
}
