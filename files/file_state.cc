#include "files/file_state.h"

#include "files/file_suffixes.h"
#include "files/framing_conversion.h"
#include "run/run_state.h"

FileState& file_state() {
  RunState& run = run_state();
  if (!run.files) {
    run.files = std::make_shared<FileState>();
    run.hooks.delete_converted_copies = [] {
      delete_converted_copies();
      delete_held_temporary_names();
    };
  }
  return *run.files;
}
