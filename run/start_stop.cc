// The end of a run: the stopping flag is set and the run ends with the
// exit code that its final error text gives.
#include "run/start_stop.h"

#include <cstdio>

#include "files/framing_conversion.h"
#include "run/run_control.h"
#include "run/text_primitives.h"

void VXSTOP(std::string errmes) {
  VXSSTP(1);
  // Converted copies of files in the other record framing live only as long as the run.
  delete_converted_copies();
  std::fflush(stdout);
  throw RunEnd{is_error(errmes) ? 1 : 0, errmes};
}
