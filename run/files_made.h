// The files this run made, each noted as it is made with the line that its
// end says of it, made ready then: so an end that comes at any moment, with
// memory or with none left, deletes what was still being made, names every
// output left ("Retained (possibly incomplete)"), says where a LOG or Report
// named is not, and says an old version deleted whose line never came.
//
// The table is process-wide, as a signal is: a handler may read the names
// and lines (plain characters, each ending in a NUL), never change them. The
// run's own thread changes it only with the stop signals blocked; the room
// for a file and its lines is had before the file is made, so that noting
// it, and each later change, takes no memory.
#pragma once

#include <string>
#include <string_view>

#include "run/file_holds.h"

/// What a file made is to the end of the run.
enum class MadeFileRole : unsigned char {
  kPlain,   // a work file, an own copy, a file of lines the closing lines name: the end leaves it to them
  kOutput,  // an output: a failed run that leaves it unnamed names it "Retained (possibly incomplete)"
  kLog,     // the file made for the LOG named: in the making until the run takes it as its LOG
  kReport,  // the file made for the Report: in the making until the run takes it as its Report
};

/// Forgets every file noted (a run's start).
void forget_all_made_files();
/// The file to be made under NAME is ROLE's (the LOG, the Report, or plain; outputs need none):
/// whichever makes it, it is that file (may throw std::bad_alloc).
void expect_made_file(std::string_view name, MadeFileRole role);
/// Notes NAME before its file is made, with the lines it may need (may throw std::bad_alloc):
/// made_file_made then takes no memory. HELD: the file will hold a name (plain, unless
/// expected). One file is planned at a time.
void plan_made_file(const std::string& name, bool held);
/// The planned file was made as ID: in the making from now on, which an end that comes before
/// made_file_done deletes.
void made_file_made(const FileIdentity& id);
/// The planned file was not made: its note goes.
void drop_planned_file();
/// The making of the planned file is done: one that holds a name is plain, one open to be
/// written an output, unless it was expected (the LOG or the Report stay in the making until
/// taken). Takes no memory.
void made_file_done();
/// The run has taken the file NAME as its LOG or its Report: no longer in the making, and plain
/// from now on (the closing lines name a LOG, and a Report ends with its Status).
void made_file_taken(std::string_view name);
/// The file NAME is the run's LOG from now on (taken as such, see made_file_taken); no memory.
void made_file_is_log(std::string_view name);
/// The name of the LOG the run made, while it leads to its file; nullptr when none.
const std::string* made_log_name();
/// The file NAME, made by the run, is an output from now on (may throw std::bad_alloc).
void made_file_is_output(std::string_view name);
/// A line has named the file NAME as left (retained, incomplete): the end does not again.
void made_file_told(std::string_view name);

/// Before the run's own file takes NAME's place (may throw std::bad_alloc): the notes it needs
/// then are made ready, with the line that says NAME's old version deleted; an OUTPUT is noted
/// as one from then on. Made ready again for the same NAME, it keeps OUTPUT.
void prepare_made_file_swap(std::string_view name, bool output);
/// True when a swap is made ready for NAME.
bool made_file_swap_ready(std::string_view name);
/// The run's file OWN has taken the place of the name made ready (no memory): its note follows
/// it, and when DELETED (the old version went) the end says so unless old_version_deletion_told
/// comes first.
void made_file_swapped(const std::string& own, bool deleted);
/// The line that says NAME's old version deleted has been written.
void old_version_deletion_told(std::string_view name);

/// The old version under NAME is held while the run writes its file elsewhere, to take its
/// place later: until then an end says it is left as it was (WHY), unless a line said so before
/// (may throw std::bad_alloc). REPORT: the Report's name, whose file the end names then.
void note_name_kept(std::string_view name, std::string_view why, bool report = false);
/// True while the Report's name is kept as it was (note_name_kept) and no line has said so.
bool report_kept_elsewhere();
/// A line has said that NAME is left as it was.
void name_kept_told(std::string_view name);

/// Every statement that writes to an output is done (the normal end of a run): from now on an
/// output is left unfinished only while a unit has it open.
void made_outputs_written();

/// What the end of a failed run tells of the files made, through WRITE (one line a call, taking
/// no memory itself; false when the lines can no longer be written): deletes each file still in
/// the making while its name leads to it; then says that a LOG or Report expected was not left
/// there, names each output left that no line named (ALL_OUTPUTS: every one still there; else
/// those that IS_OPEN says a unit has open; once the outputs are written, only those), says each old version deleted whose line did not
/// come, and each kept as it was (note_name_kept). Each is said once. Takes no memory.
void tell_made_files_left(bool all_outputs, bool (*is_open)(const std::string& name),
                          bool (*write)(std::string_view line));
