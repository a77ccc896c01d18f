// The unit layer: every file of the program is open on a numbered unit and
// read, written, positioned and closed through these calls. A unit holds
// one of four kinds of file: formatted sequential (lines), unformatted
// sequential (framed records), direct access (fixed-length records by
// number) or a plain byte stream. Unit numbers come from the unit pool
// (VXUNIT); this layer only remembers which file is open on which number.
//
// Every operation returns a status code (io_status.h): 0 success, kIoEnd
// (-1) the end of the file, a positive code a failure. Names may be given
// blank-padded; trailing blanks are not part of a file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/units/file_holds.h"
#include "run/units/record_frames.h"

struct FileStamp;

enum class UnitForm {
  kFormatted,          // sequential lines of text
  kUnformatted,        // sequential records in a record framing
  kDirectFormatted,    // fixed-length records of characters, blank-padded
  kDirectUnformatted,  // fixed-length records of bytes, zero-padded
  kStream,             // a plain run of bytes
};

enum class UnitAccess {
  kRead,       // an existing file, read only (others may read it too)
  kReadWrite,  // an existing file, read and write
  kCreate,     // a new file, which must not exist yet; read and write
  kReplace,    // a new file in place of the empty one that holds its name (a
               // temporary name, see create_empty_file); read and write
};

struct UnitOpenSpec {
  UnitForm form = UnitForm::kFormatted;
  UnitAccess access = UnitAccess::kRead;
  // Formatted sequential: the longest line that may be written (0: no limit).
  // Direct access: the record length in bytes (at least 1).
  int record_length = 0;
  // Unformatted sequential: the framing; unset means this build's framing
  // (build_record_framing()).
  std::optional<RecordFraming> framing;
};

/// The framing of this build's own unformatted files: Kavenor for the dialect QUNE, else Ostry.
RecordFraming build_record_framing();

/// Opens a file on a unit; a new Ostry-framed file gets its file mark at once. A file opened
/// to be written is held against other runs (file_holds.h): kIoHeldByAnotherRun when another
/// run holds it. A file the run made stays held after its unit is closed.
int unit_open(int unit, const std::string& name, const UnitOpenSpec& spec);
/// As unit_open; WRITE_FAILED is true when the file was opened (made, for a new one) and the
/// opening failed only at the write of its first byte, the file mark of a new Ostry-framed file.
int unit_open(int unit, const std::string& name, const UnitOpenSpec& spec, bool& write_failed);
/// Closes the unit's file, keeping it or deleting it; the unit is free again even when this fails.
/// A file to delete that another run holds is kept (kIoHeldByAnotherRun).
int unit_close(int unit, bool keep);
/// True when a file is open on the unit.
bool unit_connected(int unit);
/// The name the unit's file was opened with; empty when none is open.
std::string unit_file_name(int unit);
/// How the unit's file was opened (framing filled in); nullopt when none is open.
std::optional<UnitOpenSpec> unit_spec(int unit);
/// Closes every unit, keeping the files, and lets every held file go (end of a process, fresh test state).
void unit_close_all();
/// Closes and deletes each plain file open under a name that LISTED takes but the one on unit KEPT,
/// taking no memory (what a run that ran out of memory made and its error exit did not reach).
void unit_delete_open_files(bool (*listed)(const std::string& name), int kept);
/// True when a unit has the file NAME open (by the name it was opened under), taking no memory.
bool unit_open_on(const std::string& name);
/// The name of the file open on UNIT as the unit holds it, taking no memory; nullptr when none.
const std::string* unit_open_name(int unit);
/// Closes and deletes the plain file open on UNIT, taking no memory (a copy that memory ran out
/// in the making of); the unit is free then.
void unit_delete_open_file(int unit);
/// The current position and the size of the unit's file, in bytes.
int unit_position(int unit, std::int64_t& position, std::int64_t& size);
/// The bytes from the current position to the end of the unit's plain file; -1 when unknown.
std::int64_t unit_bytes_left(int unit);
/// Hands what was written so far to the operating system (a LOG line survives a crash).
int unit_flush(int unit);

/// Goes back to the first record or line of a sequential or stream file.
int unit_rewind(int unit);
/// Goes back over one record or line; after an end of file, back before that end only.
int unit_backspace(int unit);
/// Ends the file at the current position (an end-file record): what follows is cut off.
int unit_end_file(int unit);
/// Ends the sequential file at byte AT, the end of a line this run wrote to it (or the start of
/// its first record), taking no memory: what follows is cut off, and the next line comes there.
int unit_end_file_at(int unit, std::int64_t at);

/// Moves a sequential unit, just opened and rewound, to the end of its file without reading
/// it, when the file is one this run wrote and closed and is still as the run left it (the
/// same size and time of last writing); false, with nothing done, otherwise.
bool unit_to_end_as_left(int unit);
/// True when the unit took up its file as the run left it (unit_to_end_as_left) and has
/// changed none of the bytes it held then, at most written on after them: STAMP is the stamp
/// the file had then, FROM its size.
bool unit_appended_to_left(int unit, FileStamp& stamp, std::int64_t& from);
/// Moves a sequential unit to FROM, where a record of its file begins (a size that
/// unit_appended_to_left gave), to read on from there; false, with nothing done, when FROM is
/// not within the file.
bool unit_read_on_from(int unit, std::int64_t from);

/// Reads the next line, without its line end (a carriage return before it is dropped too).
/// Its first KEEP characters are kept; the rest is passed over (run/text/line_keeping.h). EINTR
/// when a stop signal came while the line was awaited or passed over.
int unit_read_line(int unit, std::size_t keep, std::string& line);
/// As unit_read_line, but LINE may show the line where the unit holds it, valid until the
/// unit's next read or write; SPILL holds it when it does not.
int unit_read_line_view(int unit, std::size_t keep, std::string_view& line, std::string& spill);
/// How long a line written may be: within the file's record length, or whole, whatever that
/// length (a line that names a file: the record length is the width of the lines laid out).
enum class LineLength { kWithinRecord, kWhole };
/// Writes one line; the file ends after it. Longer than the record length is kIoTooLong, but
/// for a line written whole.
int unit_write_line(int unit, std::string_view line,
                    LineLength length = LineLength::kWithinRecord);

/// Reads the next record whole.
int unit_read_record(int unit, std::string& bytes);
/// Reads the first `count` bytes of the next record and passes over the rest; a shorter record is kIoShortRecord.
int unit_read_prefix(int unit, std::size_t count, std::string& bytes);
/// As unit_read_prefix; LENGTH receives the record's whole length.
int unit_read_prefix(int unit, std::size_t count, std::string& bytes, std::int64_t& length);
/// Passes over the next record without keeping it.
int unit_skip_record(int unit);
/// Writes one record; the file ends after it.
int unit_write_record(int unit, const std::string& bytes);

/// Reads record `record` (from 1) of a direct-access file: exactly the record length.
int unit_read_direct(int unit, int record, std::string& bytes);
/// Writes record `record` (from 1); a shorter text is padded (blanks or zero bytes), a longer one is kIoTooLong.
int unit_write_direct(int unit, int record, const std::string& bytes);

/// Reads up to `count` bytes of a stream; kIoEnd when the file ends before all came (`bytes` holds those that did).
int unit_read_bytes(int unit, std::size_t count, std::string& bytes);
/// Writes bytes at the current position of a stream.
int unit_write_bytes(int unit, const std::string& bytes);

/// The files the run could not delete, oldest first, each once (the ledger's, note_not_deleted),
/// and then the old versions that stay beside outputs put in their place; each is taken.
std::vector<FileNotDeleted> take_files_not_deleted();
/// Where the old version of the output NAME, just put in its place, stays, its folder having
/// refused its deletion; empty when it was deleted.
std::string old_version_left(const std::string& name);
/// Test seam: a file NAME open now or opened later in this run holds no more than BYTES; handing
/// it more fails as on a full disk, at the step that hands the bytes on.
void limit_file_for_test(const std::string& name, std::int64_t bytes);

/// Makes an empty file NAME, taking the name and making the file in one step, so that
/// no other process can take the name in between, holds it against other runs and notes it
/// as a work file of the run (note_work_file); CREATED false (status 0) when it was taken;
/// kIoHeldByAnotherRun when another run or program locked the file first (it is deleted) or
/// took the name in between.
int create_empty_file(const std::string& name, bool& created);
/// True when the run made a file under NAME and holds it still, wherever the name leads now: a
/// unit opens it through the run's own open file (unit_open), never through its name.
bool unit_made_file_held(const std::string& name);
/// Notes the file open on UNIT, which the run made, as its work file once more (note_work_file)
/// under NAME, its name made beforehand, taking no memory: a run's own file opened beside an old
/// version, which an end at once deletes until it holds lines to keep. Nothing when the unit
/// holds no file the run made under NAME.
void unit_note_work_file(int unit, std::string name);
/// Asks whether a file exists; returns the status of the question.
int file_exists(const std::string& name, bool& exists);
/// Deletes a file; a file that does not exist is kIoOk, one that another run holds kIoHeldByAnotherRun.
int delete_file(const std::string& name);
/// Deletes the file NAME when it is one this run made and still holds (the same file, not one
/// put under its name since); nothing otherwise. A file of the run's that stays (the folder
/// refused) is noted for the end of the run (take_files_not_deleted), as after unit_close.
int delete_own_file(const std::string& name);

/// What the name NAME itself is when it is not a plain file or a folder: "a symbolic link",
/// "a FIFO", "a device" or "a socket" (looked at without following it, never waiting), or "a
/// folder path (it ends in '/')"; empty for a plain file, a folder or a name that leads nowhere.
std::string unit_name_kind(const std::string& name);
/// As unit_name_kind for the file that NAME leads to, through any links: "a FIFO", "a device"
/// or "a socket"; empty for a plain file, a folder or a name that leads nowhere.
std::string unit_file_kind(const std::string& name);
/// Holds the old version of a file the run will write, before anything is changed: kIoOk when
/// the name is the run's own or its file now held, or free (FREE then true);
/// kIoHeldByAnotherRun when another run or program holds it; kIoNotPlainFile when the name is
/// not a plain file (unit_name_kind), EISDIR when it is a folder; the system's status when the
/// old version cannot be opened to hold it.
int hold_old_version(const std::string& name, bool& free);
/// Puts the empty file the run made under OWN (a name of its own in NAME's folder, still held)
/// in place of the old version of NAME, which the run holds (hold_old_version), in one step that
/// never leaves the name free (HeldFiles::put_in_place): the old version is gone after kIoOk
/// unless FREE (the name led nowhere, and nothing was done). Takes no memory once it has changed
/// anything: NAME (trimmed) takes over the ledger's notes of OWN, NOTED (the same name) becomes
/// the note of the work file.
int put_own_file_in_place(const std::string& own, std::string name, std::string noted, bool& free);
/// Puts the file open on UNIT, which the run made under a name of its own in NAME's folder and
/// still holds, in place of the old version of NAME as put_own_file_in_place does; the unit then
/// writes on under NAME, which a write failure noted for its file now names. Nothing is changed
/// but when kIoOk and not FREE.
int unit_put_in_place(int unit, const std::string& name, bool& free);
/// The files this run made whose names no longer lead to them as the run left them (size
/// included): the names of its outputs that another program moved, removed or replaced.
std::vector<FileAstray> unit_files_astray();
/// Where the name of the plain file open on UNIT leads now, when not to that file: nowhere, or to
/// another file (another program moved, removed or replaced it); nullopt when it leads there.
std::optional<FileAstray::How> unit_name_astray(int unit);
/// When a lock was asked for where the file system offers none and this was not yet told:
/// the first such file in NAME, and true (once).
bool unit_unlocked_file_untold(std::string& name);
