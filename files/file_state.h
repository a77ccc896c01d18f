// The files layer's part of the run state: the open status word with its
// converted-copy record, and the list of converted copies that the end of
// the run deletes. Creating it installs that deletion as the run state's
// hook, so VXSTOP (run/) reaches it without including this layer.
#pragma once

#include <string>
#include <vector>

#include "files/sequential_open.h"

struct FileState {
  OpenStatus open_status;
  /// The converted copies made in this run, deleted by VXSTOP.
  std::vector<std::string> converted_copies;
};

/// The files layer's part of the current run state, created on first use.
FileState& file_state();
