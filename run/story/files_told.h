// What the end of a run says of the files it touched, read from the ledger
// alone (run/story/file_ledger.h): each line was made when its file entered
// the state that gives it, so that saying it takes no memory.
#pragma once

#include <string>
#include <string_view>

/// What the end of a failed run tells of the files made, through WRITE (one line a call, taking
/// no memory itself; false when the lines can no longer be written): deletes each file still in
/// the making while its name leads to it; then says that a LOG or Report expected was not left
/// there, names each output left that no line named (ALL_OUTPUTS: every one still there; else
/// those that IS_OPEN says a unit has open; once the outputs are written, only those), says each
/// old version deleted whose line did not come, and each kept as it was (note_name_kept). Each is
/// said once. Takes no memory.
void tell_made_files_left(bool all_outputs, bool (*is_open)(const std::string& name),
                          bool (*write)(std::string_view line));
