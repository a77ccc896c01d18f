// The run's work files, kept where a signal handler can reach them: a
// signal that ends the process at once deletes those files first, each only
// while its name still leads to the file the run made (lstat and unlink are
// safe in a handler; nothing else of the run is).
#pragma once

#include <string>
#include <string_view>

#include "run/file_holds.h"

/// Makes room to note one more work file (may throw std::bad_alloc): had before the file is
/// made, so that noting it takes no memory and no file the run makes is ever left unnoted.
void make_room_for_work_file();
/// Notes NAME, the work file ID the run has just made (in place of any earlier note of NAME),
/// for deletion by a signal that ends the run at once; takes no memory once room was made.
void note_work_file(std::string name, const FileIdentity& id);
/// Forgets NAME: the file is gone, kept, or no longer the run's work file.
void forget_work_file(std::string_view name);
/// Forgets every name noted (a run's start).
void forget_all_work_files();
/// Deletes each file noted whose name still leads to it; safe in a signal handler.
void delete_work_files_now();
/// True when NAME is noted as a work file.
bool work_file_noted(std::string_view name);
/// True when NAME leads to the file ID itself (not through a link); safe in a signal handler.
bool name_leads_to_file(const std::string& name, const FileIdentity& id);
