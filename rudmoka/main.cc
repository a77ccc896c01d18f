// The rudmoka program: until the run driver exists this only starts and
// ends a run. The run ends by the RunEnd that VXSTOP throws.
#include <cstdio>

#include "run/start_stop.h"

int main() {
  try {
    VXSTOP(" ");
  } catch (const RunEnd& end) {
    std::fflush(stdout);
    return end.exit_code;
  }
}
