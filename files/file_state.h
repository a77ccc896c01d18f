// The files layer's part of the run state: the open status word with its
// converted-copy record and what a refusal or a reader names. What the run
// knows of the files it makes, holds and deletes is the ledger's
// (run/story/file_ledger.h).
#pragma once

#include <string>

#include "files/sequential_open.h"

struct FileState {
  OpenStatus open_status;
  /// The name of the run's own new file that another program removed, or put a file of its
  /// own under, when the run last came to put it in an old version's place: the refusal names it.
  std::string lost_own_file;
  /// The LOG has been set up: the note of files left unlocked may be said.
  bool unlocked_note_ready = false;
  /// A line has named the array being read, and its file, since its header was found: a
  /// reader that fails on a damaged file names them no second time.
  bool array_named = false;
};

/// The files layer's part of the current run state, created on first use.
FileState& file_state();
