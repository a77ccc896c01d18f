// The files that keep the lines of a run's LOG when it ends at once (a late
// second signal): the first LOG (`vxxx1.log`, or a LOG moved under such a
// name) and the run's own copy beside a held LOG's old version
// (`vxxx-....new`). Such a file is no work file, which the end at once
// deletes: it stays, and each one whose name still leads to it is named on
// standard error by a line made when it was noted ("(The LOG of this run is
// in file 'vxxx1.log'.)"), written from the signal handler without memory or
// locks. The table is process-wide, as the work files' is
// (run/work_file_names.h); the run's own thread changes it with the stop
// signals blocked, and a note is updated where the lines move: a file is
// noted when it is opened as the LOG, the note passes to the copy its lines
// go into (carry_kept_file), and it goes when the file is deleted.
#pragma once

#include <string>
#include <string_view>

/// The label of the line that names the file holding the LOG's lines.
inline constexpr char kLogKeptLabel[] = "The LOG of this run is in file";

/// Notes NAME, a file of the run's own that now holds its LOG's lines, as kept by an end at once
/// and named then by "(LABEL 'NAME'.)" (LABEL a text that lives as long as the process); a work
/// file of that name is one no longer. May throw std::bad_alloc before it changes anything.
void note_kept_file(const std::string& name, const char* label);
/// Before the lines of the kept file FROM are copied into TO, the run's own work file: makes TO's
/// note, not in force yet (an end at once deletes TO and names FROM meanwhile). Nothing when FROM
/// is not kept or TO is no work file (a LOG under the name it was given). May throw
/// std::bad_alloc before it changes anything.
void prepare_kept_copy(const std::string& from, const std::string& to);
/// The lines are whole in TO: its note prepared before comes into force, and TO is no work file
/// any more (FROM stays noted until it goes). Nothing when none was prepared. Takes no memory.
void carry_kept_file(std::string_view to);
/// Forgets NAME: the file is deleted, or no longer the run's.
void forget_kept_file(std::string_view name);
/// Forgets every file noted (a run's start).
void forget_all_kept_files();
/// Writes to standard error the line of each file noted whose name still leads to it, each
/// waiting a moment at most for room; safe in a signal handler.
void tell_kept_files_now();
