// Raising the soft limit of open files at the start of a run.
#include "run/units/open_files_limit.h"

#include <sys/resource.h>

void raise_open_files_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  // A hard limit that the system would not grant as a soft one (no limit at
  // all, on some systems) leaves the soft limit as it was: the run then
  // holds as many files as it always could.
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}
