// The finisher hook and its plain default.
#include "logical_files/header_array_finisher.h"

#include "run/units/file_name_echo.h"
#include "run/state/run_state.h"

void finish_header_array(int unit, const std::string& status, std::string& errmes) {
  // Until statement execution installs its finisher, no WRITE has put an
  // array on the file: it holds its creation information and is closed plainly.
  const auto& finisher = run_state().hooks.finish_new_header_file;
  if (finisher) {
    finisher(unit, status, errmes);
  } else {
    CLSEQ(unit, status, errmes);
  }
}
