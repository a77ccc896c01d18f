// The files layer's part of the run state: the open status word with its
// converted-copy record, the list of converted copies that the end of the
// run deletes and the temporary names the run holds. Creating it installs
// the deletion of the copies and of the files still holding names as the
// run state's hook, so VXSTOP (run/) reaches it without including this layer.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "files/sequential_open.h"

struct FileState {
  OpenStatus open_status;
  /// The converted copies made in this run, deleted by VXSTOP.
  std::vector<std::string> converted_copies;
  /// The file each converted copy of this run was made from, by the copy's name: the name
  /// that the lines about a file being read show.
  std::map<std::string, std::string> converted_from;
  /// Temporary names held by an empty file of this run's own until a file is opened
  /// in its place (VXTMPN); the end of the run deletes the files of those left. A name let go
  /// leaves an empty entry behind, so that the others keep their places.
  std::vector<std::string> held_temporary_names;
  /// The place of each name held in held_temporary_names.
  std::unordered_map<std::string, std::size_t> held_name_places;
  /// The names whose old version this run replaced with its empty file, held as temporary names
  /// until opened: the end of the run keeps the file of such a name still held, and names it.
  std::vector<std::string> replaced_old_versions;
  /// Every temporary name whose file this run made, held or opened since: a run that
  /// runs out of memory deletes what its error exit did not reach.
  std::vector<std::string> made_temporary_names;
  /// The names of made_temporary_names.
  std::unordered_set<std::string> made_name_set;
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
