// The rudmoka program: one run from its command line to its exit code.
#include <string>
#include <utility>
#include <vector>

#include "rudmoka/run_start_end.h"
#include "run/units/open_files_limit.h"
#include "run/stop_signals.h"

int main(int argc, char** argv) {
  open_closed_standard_streams();
  raise_open_files_limit();
  std::vector<std::string> words;
  for (int k = 1; k < argc; ++k) words.emplace_back(argv[k]);
  catch_stop_signals();
  ignore_write_signals();
  return run_rudmoka(std::move(words));
}
