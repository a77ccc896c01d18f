// The files the end of a run deletes, read from the ledger: those the run
// made to delete at its end (converted copies, the element store), the
// empty files that still hold a name for a file never opened, and, when
// memory ran out, the work files still open.
#pragma once

#include <string>
#include <vector>

/// The files the run made to be deleted when it ends, in the order they were noted.
std::vector<std::string> files_to_delete_at_end();
/// The file the run was told to delete after it ended without an error (KEY 'o') or with one
/// ('e') is deleted, with the lines that say so, when the run ended so; else it is closed and kept.
void delete_specified_file(char key, std::string& errmes);
/// Deletes each file the run made to delete at its end, while it is the run's own; never fails.
void delete_files_made_for_the_end();
/// Deletes the empty files of the names still held, each while it is the run's own, but those put
/// in place of an old version, which stay, each named "Retained (possibly incomplete)".
void delete_held_names();
/// Closes and deletes each file of a temporary name this run made, and each work file of the run's
/// (a copy beside a held file's old version), open (but the one on unit KEPT) or closed, and
/// each name still held for a file not yet opened (but those put in
/// place of an old version), taking no memory: the end of a run that ran out of memory, whose
/// error exit did not reach them.
void delete_open_temporary_files(int kept);
