// The names of the run's work files, kept where a signal handler can reach
// them: a signal that ends the process at once deletes those files first
// (unlink is safe in a handler; nothing else of the run is).
#pragma once

#include <string_view>

/// Notes NAME (a work file the run has made) for deletion by a signal that ends the run at once.
void note_work_file(std::string_view name);
/// Forgets NAME: the file is gone, kept, or no longer the run's work file.
void forget_work_file(std::string_view name);
/// Forgets every name noted (a run's start).
void forget_all_work_files();
/// Deletes every file noted; safe in a signal handler.
void delete_work_files_now();
