/*
 * Puts the run-control store into a known state through its setters, then writes the start date
 * straight into two integer slots.
 */
#include "support/run_settings.h"

#include <string>

#include "run/run_control.h"
#include "run/text/text_primitives.h"

void set_default_run_settings() {
  std::string errmes = private_errmes();
  VXSREC(1, errmes);
  VXSCMF(0, errmes);
  VXSSIL(0, errmes);
  VXSSTI('n', 0, errmes);
  VXSTLF(1, errmes);
  VXSSIF(0, 0, errmes);
  VXSCLF(1, 1, errmes);
  VXSEHA("on", errmes);
  VXSEFO(1, errmes);
  VXSECI(1, errmes);
  VXSCMP(errmes);
  VXSRPT(0, 0, errmes);
  // Start-up stores the day and year on which the run started.
  run_control_store().integer(49) = 45;
  // Constants rather than the clock's date keep this the same whenever tests run.
  run_control_store().integer(50) = 2001;
  int count = 0;
  VXWRN("st", count);
}
