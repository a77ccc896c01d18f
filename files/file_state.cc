/*
 * Hangs the files layer's state on the current run state, making it when first asked for.
 */
#include "files/file_state.h"

#include "run/state/run_state.h"

FileState& file_state() {
  RunState& run = run_state();
  if (!run.files) run.files = std::make_shared<FileState>();
  return *run.files;
}
