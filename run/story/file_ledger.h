// The ledger of the files a run touches: one entry for each name the run
// makes a file under, writes, holds, swaps, keeps or deletes, with what the
// file is to the run (its role), what has become of it (its state) and the
// line each state gives the end of the run, made when the entry is made or
// its state changes, so that an end that comes at any moment, with memory or
// with none left, says each thing from here alone (run/story/files_told.h),
// and a signal that ends the run at once finds here what to delete and what
// to name (run/story/signal_view.h).
//
// The ledger is process-wide, as a signal is: the handler reads its entries,
// never changes them. The run's own thread changes it only with the stop
// signals blocked, and has the room for an entry and its lines before the
// file is made, so that noting it and every later change take no memory.
// Every lookup by name goes through an index beside the entries: a run of
// many thousand files notes and forgets each in constant time.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What tells one file from every other: its device and inode.
struct FileIdentity {
  std::uintmax_t device = 0;
  std::uintmax_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

/// What a file made is to the end of the run.
enum class MadeFileRole : unsigned char {
  kPlain,   // a work file, an own copy, a file of lines the closing lines name: the end leaves it to them
  kOutput,  // an output: a failed run that leaves it unnamed names it "Retained (possibly incomplete)"
  kLog,     // the file made for the LOG named: in the making until the run takes it as its LOG
  kReport,  // the file made for the Report: in the making until the run takes it as its Report
};

/// The label of the line that names an output a failed run leaves, kept, as it was.
inline constexpr const char* kRetainedLabel = "%%Information. Retained (possibly incomplete) file";
/// The label of the line that names the file holding the LOG's lines.
inline constexpr char kLogKeptLabel[] = "The LOG of this run is in file";

/// Forgets every file noted (a run's start).
void forget_all_files();

// --- Files made -----------------------------------------------------------

/// The file to be made under NAME is ROLE's (the LOG, the Report, or plain; outputs need none):
/// whichever makes it, it is that file (may throw std::bad_alloc).
void expect_made_file(std::string_view name, MadeFileRole role);
/// Notes NAME before its file is made, with the lines it may need, and the room for one more
/// entry (may throw std::bad_alloc): made_file_made and the notes after it then take no memory.
/// HELD: the file will hold a name (plain, unless expected). One file is planned at a time.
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
void made_file_swapped(std::string_view own, bool deleted);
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

/// NAME is an output that the run's statements write (a data file, the Display file): a failed run
/// that leaves its file names it retained unless every statement due to it was carried out and it
/// is closed (may throw std::bad_alloc).
void note_statement_output(std::string_view name);
/// Every statement due to the output NAME has been carried out.
void made_output_written(std::string_view name);
/// Every statement that writes to an output is done (the normal end of a run): from now on an
/// output is left unfinished only while a unit has it open.
void made_outputs_written();

// --- Files taken by another program -------------------------------------------

/// What another program did to a file of the run's under a name, as the run found when it acted
/// on it.
enum class TakenHow : unsigned char {
  kOldVersionRemoved,   // the old version the run held to replace it
  kOldVersionReplaced,  // ... put a file of its own in its place
  kMadeRemoved,         // the file the run made under the name
  kMadeReplaced,
  kPlacedRemoved,       // the run's file, taken from the old version's place it had just put it in
  kPlacedReplaced,
};
/// Another program took the file under NAME from the run (HOW); the old version the run moved
/// aside and could not put back is in OLD_LEFT_IN (empty: none, or back under NAME). From now on
/// the end says so, once, in place of what the name's state gives ("is left as it was", "No file
/// ... is left"), and names no file of the run's there as its Report (may throw std::bad_alloc).
void note_taken_by_another(std::string_view name, TakenHow how, std::string_view old_left_in = {});
/// Where the old version of NAME is left, moved aside by the run and not put back; nullptr when
/// it is not.
const std::string* old_version_moved_aside(std::string_view name);

// --- Names held by an empty file of the run's own -----------------------------

/// The file the run has just made under NAME holds the name until a file is opened in its place;
/// TEMPORARY: a work file's temporary name, which stays a work file when it is let go. Takes no
/// memory: the entry was made when the file was planned.
void note_name_held(std::string_view name, bool temporary);
/// Lets the held name NAME go (a file is open in its place); false when it is not held.
bool let_go_of_held_name(std::string_view name);
/// True when NAME is held by an empty file of the run's own.
bool name_held(std::string_view name);
/// True when NAME is a temporary name of a work file the run made (held, or opened since).
bool is_temporary_name(std::string_view name);
/// The run's empty file under NAME has taken the place of the name's old version: held until its
/// opener takes it, and no work file; an end before that names it retained. Takes no memory.
void note_old_version_replaced(std::string_view name);

/// The file NAME, made by the run, is deleted at the end of the run; a converted copy shows the
/// name of the file it was made from, FROM (may throw std::bad_alloc).
void note_deleted_at_end(std::string_view name, std::string_view from = std::string_view());
/// The file NAME is deleted already: the end of the run leaves it.
void forget_deleted_at_end(std::string_view name);
/// The file a converted copy NAME was made from; nullptr when NAME is no converted copy.
const std::string* converted_copy_of(std::string_view name);

// --- Files the run made and holds (run/units/file_holds.h) ------------------

/// A file the run made whose name no longer leads to it as the run left it.
struct FileAstray {
  enum class How { kNowhere, kElsewhere, kChanged };
  std::string name;
  /// The name leads nowhere now, or to another file, or to the run's file changed by another
  /// program (another size than the run left).
  How how = How::kNowhere;
};

/// The run holds the file ID, which it has just made (or emptied) under NAME: the run's file of
/// that name from now on, empty (may throw std::bad_alloc, and then nothing has changed).
void note_made_file_held(const std::string& name, const FileIdentity& id);
/// The file the run made under NAME and still holds, wherever the name leads now.
std::optional<FileIdentity> made_file_held(std::string_view name);
/// The held file ID, which the run made, is SIZE bytes long as the run left it.
void note_made_file_left(const FileIdentity& id, std::int64_t size);
/// The run no longer holds the file ID: what the ledger knew of it as held goes (no memory).
void forget_held_file(const FileIdentity& id);
/// The run holds no file any more (no memory).
void forget_held_files();
/// Before the run's file takes NAME's place (may throw std::bad_alloc): NAME's entry, and the
/// room to note an old version that stays, are had, so that held_file_swapped takes no memory.
void prepare_held_file_swap(std::string_view name);
/// The run's file MINE, made under OWN, has taken NAME's place: it is the run's file of NAME from
/// now on. The old version OLD stays under OWN, held, when its deletion failed with LEFT (0: it
/// went). Takes no memory once prepared (prepare_held_file_swap).
void held_file_swapped(std::string_view own, std::string_view name, const FileIdentity& mine,
                       const FileIdentity& old, int left);
/// The files the run made and holds whose names no longer lead to them, or to another size than
/// the run left (SIZE_NOW: the size a unit still writing one has made it; -1 when none): one walk
/// over the files held.
std::vector<FileAstray> made_files_astray(std::int64_t (*size_now)(const FileIdentity&));
/// Where the old version of the output NAME, put in place, stays (its folder kept it from
/// deletion); nullptr when it was deleted.
const std::string* old_version_left_in(std::string_view name);
/// An old version that stays under a name of the run's own, the status its deletion failed with,
/// and the held file it is.
struct OldVersionLeft {
  std::string name;
  int status = 0;
  FileIdentity id;
};
/// The old versions that stay under the run's own names, in the order of their identities; each
/// is taken (the run lets go of its hold then).
std::vector<OldVersionLeft> take_old_versions_left();

// --- Failures nobody could report: what the end names ------------------------

/// A file whose write failed, and the status it failed with: reported where it came or not (a
/// never-failing line writer, a close in the error exit), the end of the run names the file.
struct UnseenWriteFailure {
  std::string name;
  int status = 0;
};
/// Remembers that a write to the file NAME failed with STATUS, so that the end of the run names
/// the file as incomplete; nothing for an empty name.
void note_unseen_write_failure(const std::string& name, int status);
/// True when a write failure of the file NAME is noted and not yet taken.
bool write_failure_noted(const std::string& name);
/// The output files whose writes failed unseen, oldest first, each once; each is taken.
std::vector<UnseenWriteFailure> take_unseen_write_failures();
/// The lines of the file FROM now live in the file TO (copied there, or FROM renamed TO): a
/// write failure noted for FROM is TO's, so that the end of the run names the file that lacks
/// the lines.
void carry_unseen_write_failures(const std::string& from, const std::string& to);
/// A file the run made and meant to delete, which stays (its folder refused, say), and the
/// status its deletion failed with.
struct FileNotDeleted {
  std::string name;
  int status = 0;
};
/// The file NAME that the run made stays after its deletion failed with STATUS (0: it went): the
/// end of the run names it.
void note_not_deleted(const std::string& name, int status);
/// The files noted not deleted, oldest first, each once; each is taken.
std::vector<FileNotDeleted> take_files_noted_not_deleted();

// --- Work files: what an end at once deletes --------------------------------

/// Makes room to note one more work file (may throw std::bad_alloc): had before the file is
/// made, so that noting it takes no memory and no file the run makes is ever left unnoted.
void make_room_for_work_file();
/// Notes NAME, the work file ID the run has just made (in place of any earlier note of NAME),
/// for deletion by a signal that ends the run at once; takes no memory once its entry is there.
void note_work_file(const std::string& name, const FileIdentity& id);
/// Forgets NAME: the file is gone, kept, or no longer the run's work file.
void forget_work_file(std::string_view name);
/// True when NAME is noted as a work file.
bool work_file_noted(std::string_view name);

// --- Files that keep the LOG's lines: what an end at once names ---------------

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
/// Forgets NAME as a file that keeps the LOG's lines: the file is deleted, or no longer the run's.
void forget_kept_file(std::string_view name);

/// True when NAME leads to the file ID itself (not through a link); safe in a signal handler.
bool name_leads_to_file(const std::string& name, const FileIdentity& id);
