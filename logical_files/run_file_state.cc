// The one instance of the run files' common storage.
#include "logical_files/run_file_state.h"

namespace {
RunFiles& instance() {
  static RunFiles files;
  return files;
}
}  // namespace

RunFiles& run_files() { return instance(); }

void reset_run_files() { instance() = RunFiles{}; }
