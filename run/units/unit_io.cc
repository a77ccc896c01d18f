// The unit layer's table of open files, with opening, closing, the queries,
// rewind and end-file, direct-access records and byte streams. Lines live
// in unit_lines.cc and framed records in unit_records.cc.
#include "run/units/unit_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <system_error>
#include <utility>

#if defined(__linux__) && __has_include(<sys/stat.h>)
#include <sys/stat.h>
#define RUD_INODE_STAMPS 1
#endif

#include "run/story/file_ledger.h"
#include "run/text/io_status.h"
#include "run/state/run_control_store.h"
#include "run/state/run_state.h"
#include "run/state/stop_flags.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_table.h"

namespace fs = std::filesystem;

namespace {

std::map<int, OpenUnit>& units() { return state_part(run_state().open_units).units; }

// The file name without its trailing blanks; empty (refused by every caller)
// when it holds a NUL byte, which the operating system would take as its end,
// so that "a<NUL>b" could open or delete the file "a".
std::string trimmed_name(const std::string& name) {
  if (name.find('\0') != std::string::npos) return std::string();
  return std::string(trim_right(name));
}

// A file the C library could not open for want of memory (its stream, say): the run's memory
// has run out, and the run ends as when any other allocation fails, blaming no file. Anything
// else is the opening's status RC.
int unless_out_of_memory(int rc) {
  if (rc == ENOMEM) throw std::bad_alloc();
  return rc;
}

bool is_sequential(UnitForm form) { return form == UnitForm::kFormatted || form == UnitForm::kUnformatted; }
bool is_direct(UnitForm form) {
  return form == UnitForm::kDirectFormatted || form == UnitForm::kDirectUnformatted;
}

// Places a fresh Ostry file's mark, or finds the mark of an existing one.
int settle_file_mark(OpenUnit& u) {
  if (u.spec.form != UnitForm::kUnformatted || *u.spec.framing != RecordFraming::kOstry) return kIoOk;
  ByteFile& f = *u.file;
  if (f.size() == 0) {
    if (u.spec.access != UnitAccess::kCreate && u.spec.access != UnitAccess::kReplace) return kIoOk;
    char mark = static_cast<char>(kOstryFileMark);
    if (int rc = f.write(&mark, 1); rc != kIoOk) return rc;
    u.data_start = 1;
    return kIoOk;
  }
  char first = 0;
  f.seek(0);
  if (int rc = f.read_exact(&first, 1); rc != kIoOk) return rc;
  u.data_start = static_cast<unsigned char>(first) == kOstryFileMark ? 1 : 0;
  f.seek(u.data_start);
  return kIoOk;
}

// Notes, or forgets, the stamp of a file the run has just closed. The note only spares a later
// walk of the file: one that finds no memory is not taken, and the close stands.
void remember_as_left(const std::string& path, bool remember,
                      std::unordered_map<std::int64_t, RecordStep> steps) {
  auto& left = state_part(run_state().open_units).left_by_run;
  left.erase(path);
  if (!remember) return;
  try {
    FileAsLeft as_left;
    if (!stamp_of_file(path, as_left.stamp)) return;
    as_left.steps = std::move(steps);
    left[path] = std::move(as_left);
  } catch (const std::bad_alloc&) {
    left.erase(path);
  }
}

// True when the file of STAMP (had by name) is the one open in FILE: the
// name has not come to lead to another file since the unit opened it.
bool leads_to_open_file(const FileStamp& stamp, const ByteFile& file) {
#ifdef RUD_INODE_STAMPS
  struct stat st {};
  return fstat(file.descriptor(), &st) == 0 && static_cast<std::uintmax_t>(st.st_ino) == stamp.inode &&
         static_cast<std::uintmax_t>(st.st_dev) == stamp.device;
#else
  (void)stamp;
  (void)file;
  return true;
#endif
}

HeldFiles& held_files() { return state_part(run_state().open_units).held; }

// Notes in the ledger that another program took the file the run had just made under PATH, when
// RC says so.
void note_made_file_taken(const std::string& path, int rc) {
  if (rc == kIoOwnFileRemoved || rc == kIoOwnFileReplaced) {
    note_taken_by_another(path, rc == kIoOwnFileRemoved ? TakenHow::kMadeRemoved : TakenHow::kMadeReplaced);
  }
}

// Notes in the ledger what another program did, when RC (put_in_place's, FREE: the name led
// nowhere) says that it took the file under NAME from the run as the run's file OWN was to take
// its place: the old version the run held, or the run's file just put there, whose old version
// is then back under NAME or left under OWN.
void note_taken_at_swap(const std::string& own, const std::string& name, int rc, bool free) {
  if (free) {
    note_taken_by_another(name, TakenHow::kOldVersionRemoved);
  } else if (rc == kIoOldVersionReplaced || rc == kIoHeldByAnotherRun) {
    note_taken_by_another(name, TakenHow::kOldVersionReplaced);
  } else if (rc == kIoPlacedFileRemoved || rc == kIoPlacedFileReplaced) {
    struct stat left {};
    const bool moved_aside = !held_files().held(name) && ::lstat(own.c_str(), &left) == 0;
    note_taken_by_another(name, rc == kIoPlacedFileRemoved ? TakenHow::kPlacedRemoved : TakenHow::kPlacedReplaced,
                          moved_aside ? own : std::string());
  }
}

// The identity of the file open in FILE.
FileIdentity identity_of_open(const ByteFile& file) {
  struct stat st {};
  if (::fstat(file.descriptor(), &st) != 0) return FileIdentity{};
  return FileIdentity{static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino)};
}

ByteFile::Mode mode_of(UnitAccess access) {
  switch (access) {
    case UnitAccess::kRead: return ByteFile::Mode::kRead;
    case UnitAccess::kReadWrite: return ByteFile::Mode::kReadWrite;
    case UnitAccess::kReplace: return ByteFile::Mode::kReplace;
    case UnitAccess::kCreate: break;
  }
  return ByteFile::Mode::kCreate;
}

// Opens the unit's file. A file the run made is reached only through the
// descriptor it was made with, whatever the access: its name may lead
// elsewhere by now, and is never opened, emptied or written, nor read (a
// converted copy read back by name could be another's data); and new files
// may be read-only (umask). Any other file to write is held by the run
// before it is changed: one held already is the run's own; one to be
// emptied is taken before it is opened; an existing one is taken as soon as
// it is open, a new one as soon as it is made, and one that another run
// holds, or took in between, is refused.
int open_held(const std::string& path, UnitAccess access, OpenUnit& u) {
  const ByteFile::Mode mode = mode_of(access);
  HeldFiles& held = held_files();
  std::optional<FileIdentity> hold;
  if (access != UnitAccess::kCreate) hold = made_file_held(path);
  if (!hold && access != UnitAccess::kRead) hold = held.held(path);
  int through = -1;
  if (hold) {
    through = access == UnitAccess::kRead ? held.descriptor(*hold) : held.writable_descriptor(*hold);
    // Held through a descriptor that may not write (an old version, or a
    // file made where no other could be had): the name must still lead to it.
    if (through < 0 && held.held(path) != hold) return kIoNotTheRunsFile;
  }
  if (access == UnitAccess::kRead) return unless_out_of_memory(ByteFile::open(path, mode, u.file, through));
  bool taken_now = false;
  std::error_code ec;
  if (!hold && access == UnitAccess::kReplace && fs::is_regular_file(path, ec)) {
    FileIdentity id;
    if (int rc = held.take_by_name(path, true, id); rc != kIoOk) return rc;
    hold = id;
    taken_now = true;
  }
  // A file made here is noted as it is made: an end that comes before its unit has it deletes it.
  const bool making = access == UnitAccess::kCreate;
  if (making) plan_made_file(path, false);
  int rc = ByteFile::open(path, mode, u.file, through);
  if (making && rc == kIoOk) made_file_made(identity_of_open(*u.file));
  if (rc == kIoOk && !hold) {
    FileIdentity id;
    rc = held.take(path, u.file->descriptor(), access != UnitAccess::kReadWrite, id);
    if (rc == kIoOk) hold = id;
  }
  if (rc != kIoOk) {
    if (u.file) u.file->close();
    u.file.reset();
    if (taken_now) held.let_go(*hold);
    if (making) drop_planned_file();
    note_made_file_taken(path, rc);
    return unless_out_of_memory(rc);
  }
  held.join(*hold);
  u.hold = hold;
  return kIoOk;
}

}  // namespace

OpenUnit* find_open_unit(int unit) {
  auto it = units().find(unit);
  return it == units().end() ? nullptr : &it->second;
}

int open_unit_of_form(int unit, UnitForm form, OpenUnit*& out) {
  out = find_open_unit(unit);
  if (out == nullptr) return kIoNotConnected;
  return out->spec.form == form ? kIoOk : kIoWrongForm;
}

int prepare_sequential_write(OpenUnit& u) {
  ByteFile& f = *u.file;
  if (!f.writable()) return kIoReadOnly;
  u.after_end = false;
  if (f.position() < f.size()) return f.truncate();
  return kIoOk;
}

RecordFraming build_record_framing() {
  return std::string_view(build_dialect()) == "QUNE" ? RecordFraming::kKavenor : RecordFraming::kOstry;
}

int unit_open(int unit, const std::string& name, const UnitOpenSpec& spec) {
  bool write_failed = false;
  return unit_open(unit, name, spec, write_failed);
}

int unit_open(int unit, const std::string& name, const UnitOpenSpec& spec, bool& write_failed) {
  write_failed = false;
  if (unit < 0 || unit == 5 || unit == 6) return kIoBadUnit;
  if (find_open_unit(unit) != nullptr) return kIoUnitInUse;
  std::string path = trimmed_name(name);
  if (path.empty()) return kIoBadArgument;
  if (is_direct(spec.form) && spec.record_length < 1) return kIoBadArgument;
  if (spec.record_length < 0) return kIoBadArgument;
  OpenUnit u;
  if (int rc = open_held(path, spec.access, u); rc != kIoOk) return rc;
  const auto& rooms = state_part(run_state().open_units).room_for_test;
  if (auto room = rooms.find(path); room != rooms.end()) u.file->limit_for_test(room->second);
  u.name = path;
  u.spec = spec;
  if (!u.spec.framing) u.spec.framing = build_record_framing();
  if (int rc = settle_file_mark(u); rc != kIoOk) {
    write_failed = true;
    u.file->close();
    if (u.hold) held_files().leave(*u.hold, u.file->size());
    return rc;
  }
  u.steps_of = u.file->changes();
  units().emplace(unit, std::move(u));
  if (spec.access == UnitAccess::kCreate) made_file_done();
  return kIoOk;
}

int unit_close(int unit, bool keep) {
  auto it = units().find(unit);
  if (it == units().end()) return kIoNotConnected;
  std::string path = it->second.name;
  const bool plain = it->second.file->plain();
  const bool written = plain && it->second.file->changes() != 0 && is_sequential(it->second.spec.form);
  HeldFiles& held = held_files();
  std::optional<FileIdentity> hold = it->second.hold;
  // A file to delete is held first, also one only read (the old version of
  // a new file): one that another run writes is left to it.
  if (!keep && plain && !hold) hold = made_file_held(path);
  if (!keep && plain && !hold) hold = held.held(path);
  if (!keep && plain && !hold) {
    FileIdentity id;
    if (int rc = held.take(path, it->second.file->descriptor(), false, id); rc != kIoOk) {
      it->second.file->close();
      units().erase(it);
      return rc;
    }
    hold = id;
  }
  // The records the unit knows, when they are all of the file's as it now stands.
  std::unordered_map<std::int64_t, RecordStep> steps;
  if (it->second.steps_of == it->second.file->changes()) steps = std::move(it->second.steps);
  const bool lent = it->second.steps_lent;
  int rc = it->second.file->close();
  if (keep && it->second.hold) held.leave(*it->second.hold, it->second.file->size());
  units().erase(it);
  // A file the unit has not written is still as it was; one written or
  // deleted is noted afresh.
  if (written || !keep) {
    remember_as_left(path, written && keep && rc == kIoOk, std::move(steps));
  } else if (lent) {
    // Unchanged: the note of the file as the run left it has its steps back.
    auto& left = state_part(run_state().open_units).left_by_run;
    if (const auto note = left.find(path); note != left.end() && note->second.steps.empty()) {
      note->second.steps = std::move(steps);
    }
  }
  // A pipe or device is never deleted (as the superuser that would remove
  // the device itself).
  if (!keep && !plain && rc == kIoOk) rc = kIoNotPlainFile;
  if (!keep && plain) {
    const int deleted = held.delete_held(path, *hold);
    note_not_deleted(path, deleted);
    if (rc == kIoOk) rc = deleted;
  }
  return rc;
}

bool unit_to_end_as_left(int unit) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr || !u->file->plain() || !is_sequential(u->spec.form)) return false;
  auto& left = state_part(run_state().open_units).left_by_run;
  const auto it = left.find(u->name);
  if (it == left.end()) return false;
  ByteFile& f = *u->file;
  // Only a file just opened and rewound, still as the run left it: the same
  // size and time of last writing, and where the system tells them, the
  // same inode, unchanged since (a file written in place and given its old
  // time back has a later inode change time).
  if (f.changes() != 0 || f.position() != u->data_start ||
      static_cast<std::uintmax_t>(f.size()) != it->second.stamp.size) {
    return false;
  }
  FileStamp now;
  if (!stamp_of_file(u->name, now) || now != it->second.stamp || !leads_to_open_file(now, f)) return false;
  f.seek(f.size());
  u->after_end = false;
  // What was known of its records then is true of them now: the note lends
  // them, so that a file reopened many times is not copied each time.
  u->steps = std::move(it->second.steps);
  it->second.steps.clear();
  u->steps_lent = true;
  u->steps_of = f.changes();
  u->taken_as_left = now;
  u->size_as_left = f.size();
  return true;
}

bool unit_appended_to_left(int unit, FileStamp& stamp, std::int64_t& from) {
  const OpenUnit* u = find_open_unit(unit);
  if (u == nullptr || !u->taken_as_left || u->file->changed_from() < u->size_as_left) return false;
  stamp = *u->taken_as_left;
  from = u->size_as_left;
  return true;
}

bool unit_read_on_from(int unit, std::int64_t from) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr || !u->file->plain() || !is_sequential(u->spec.form) || from < u->data_start ||
      from > u->file->size()) {
    return false;
  }
  u->file->seek(from);
  u->after_end = false;
  return true;
}

bool stamp_of_file(const std::string& path, FileStamp& stamp) {
  stamp = FileStamp{};
  std::error_code ec;
  stamp.size = fs::file_size(path, ec);
  if (ec) return false;
  stamp.written = fs::last_write_time(path, ec);
  if (ec) return false;
#ifdef RUD_INODE_STAMPS
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  stamp.inode_changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  stamp.inode = static_cast<std::uintmax_t>(st.st_ino);
  stamp.device = static_cast<std::uintmax_t>(st.st_dev);
#endif
  return true;
}

bool unit_connected(int unit) { return find_open_unit(unit) != nullptr; }

std::string unit_file_name(int unit) {
  OpenUnit* u = find_open_unit(unit);
  return u == nullptr ? std::string() : u->name;
}

std::optional<UnitOpenSpec> unit_spec(int unit) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return std::nullopt;
  return u->spec;
}

void unit_close_all() {
  for (auto& [number, u] : units()) u.file->close();
  units().clear();
  held_files().let_go_all();
}

namespace {

// Closes and deletes the plain file of the open unit IT, taking no memory; the unit that
// followed it.
std::map<int, OpenUnit>::iterator delete_open_file(std::map<int, OpenUnit>::iterator it) {
  const std::string& name = it->second.name;
  it->second.file->close();
  // Only while it is still the run's own file, when the run holds it.
  const std::optional<FileIdentity> hold = it->second.hold ? it->second.hold : made_file_held(name);
  if (hold) {
    held_files().delete_held(name, *hold);
  } else {
    std::remove(name.c_str());
  }
  return units().erase(it);
}

}  // namespace

void unit_delete_open_files(bool (*listed)(const std::string& name), int kept) {
  for (auto it = units().begin(); it != units().end();) {
    if (!listed(it->second.name) || it->first == kept || !it->second.file->plain()) {
      ++it;
      continue;
    }
    it = delete_open_file(it);
  }
}

bool unit_open_on(const std::string& name) {
  return std::any_of(units().begin(), units().end(), [&](const auto& entry) { return entry.second.name == name; });
}

const std::string* unit_open_name(int unit) {
  const OpenUnit* u = find_open_unit(unit);
  return u == nullptr ? nullptr : &u->name;
}

void unit_delete_open_file(int unit) {
  const auto it = units().find(unit);
  if (it != units().end() && it->second.file->plain()) delete_open_file(it);
}

int unit_position(int unit, std::int64_t& position, std::int64_t& size) {
  position = 0;
  size = 0;
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return kIoNotConnected;
  position = u->file->position();
  size = u->file->size();
  return kIoOk;
}

std::int64_t unit_bytes_left(int unit) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr || !u->file->plain()) return -1;
  return std::max<std::int64_t>(u->file->size() - u->file->position(), 0);
}

int unit_flush(int unit) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return kIoNotConnected;
  return u->file->flush();
}

int unit_rewind(int unit) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return kIoNotConnected;
  if (is_direct(u->spec.form)) return kIoWrongForm;
  if (!u->file->reachable(u->data_start)) return kIoNotPlainFile;
  u->file->seek(u->data_start);
  u->after_end = false;
  return kIoOk;
}

int unit_backspace(int unit) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return kIoNotConnected;
  if (!is_sequential(u->spec.form)) return kIoWrongForm;
  if (u->after_end) {
    u->after_end = false;
    return kIoOk;
  }
  const std::int64_t was = u->file->position();
  if (was <= u->data_start) return kIoOk;
  int rc = u->spec.form == UnitForm::kFormatted ? backspace_line(*u) : backspace_record(*u);
  if (rc != kIoOk) u->file->seek(was);
  return rc;
}

int unit_end_file(int unit) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return kIoNotConnected;
  if (!is_sequential(u->spec.form)) return kIoWrongForm;
  if (!u->file->writable()) return kIoReadOnly;
  if (int rc = u->file->truncate(); rc != kIoOk) return rc;
  u->after_end = true;
  return kIoOk;
}

int unit_end_file_at(int unit, std::int64_t at) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return kIoNotConnected;
  if (!is_sequential(u->spec.form)) return kIoWrongForm;
  if (!u->file->writable()) return kIoReadOnly;
  if (at < u->data_start || at > u->file->size()) return kIoNoRecord;
  u->file->seek(at);
  if (int rc = u->file->truncate(); rc != kIoOk) return rc;
  u->after_end = true;
  // A line's end: the next line needs no look back at the byte before it.
  if (at > u->data_start) u->line_written_to = at;
  return kIoOk;
}

int unit_read_direct(int unit, int record, std::string& bytes) {
  bytes.clear();
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return kIoNotConnected;
  if (!is_direct(u->spec.form)) return kIoWrongForm;
  const std::int64_t length = u->spec.record_length;
  if (record < 1) return kIoNoRecord;
  const std::int64_t start = (record - 1) * length;
  if (start + length > u->file->size()) return kIoNoRecord;
  bytes.resize(static_cast<std::size_t>(length));
  u->file->seek(start);
  int rc = u->file->read_exact(bytes.data(), bytes.size());
  if (rc != kIoOk) bytes.clear();
  return rc == kIoEnd ? kIoNoRecord : rc;
}

int unit_write_direct(int unit, int record, const std::string& bytes) {
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return kIoNotConnected;
  if (!is_direct(u->spec.form)) return kIoWrongForm;
  if (record < 1) return kIoNoRecord;
  const std::size_t length = static_cast<std::size_t>(u->spec.record_length);
  if (bytes.size() > length) return kIoTooLong;
  std::string padded = bytes;
  padded.resize(length, u->spec.form == UnitForm::kDirectFormatted ? ' ' : '\0');
  ByteFile& f = *u->file;
  const std::int64_t start = std::int64_t{record - 1} * u->spec.record_length;
  // Records skipped over are filled with padding, so that every record exists whole.
  if (start > f.size()) {
    std::string gap(static_cast<std::size_t>(start - f.size()),
                    u->spec.form == UnitForm::kDirectFormatted ? ' ' : '\0');
    f.seek(f.size());
    if (int rc = f.write(gap.data(), gap.size()); rc != kIoOk) return rc;
  }
  f.seek(start);
  return f.write(padded.data(), padded.size());
}

int unit_read_bytes(int unit, std::size_t count, std::string& bytes) {
  bytes.clear();
  OpenUnit* u = nullptr;
  if (int rc = open_unit_of_form(unit, UnitForm::kStream, u); rc != kIoOk) return rc;
  bytes.resize(count);
  std::size_t got = 0;
  int rc = u->file->read(bytes.data(), count, got);
  bytes.resize(got);
  if (rc != kIoOk) return rc;
  return got == count ? kIoOk : kIoEnd;
}

int unit_write_bytes(int unit, const std::string& bytes) {
  OpenUnit* u = nullptr;
  if (int rc = open_unit_of_form(unit, UnitForm::kStream, u); rc != kIoOk) return rc;
  return u->file->write(bytes.data(), bytes.size());
}

int create_empty_file(const std::string& name, bool& created) {
  created = false;
  std::string path = trimmed_name(name);
  if (path.empty()) return kIoBadArgument;
  // The room to note the file is had first, and the table of held files: a file made is never
  // left unnoted or unheld.
  make_room_for_work_file();
  plan_made_file(path, true);
  HeldFiles& held = held_files();
  // Made, held and noted in one step: a signal that ends the run at once
  // comes either before the file was made or after it was noted.
  const StopSignalsBlocked blocked;
  std::unique_ptr<ByteFile> file;
  const int rc = ByteFile::open(path, ByteFile::Mode::kCreate, file);
  if (rc != kIoOk) drop_planned_file();
  // The exclusive creation refuses a name that any file, folder or device has.
  if (rc == static_cast<int>(std::errc::file_exists) || rc == kIoNotPlainFile) return kIoOk;
  if (rc != kIoOk) return unless_out_of_memory(rc);
  made_file_made(identity_of_open(*file));
  // The run holds the file until it is opened in its place, deleted, or the run ends; one
  // it cannot hold is deleted at once.
  FileIdentity id;
  const int taken = held.take(path, file->descriptor(), true, id);
  const int closed = file->close();
  if (taken != kIoOk) {
    drop_planned_file();
    note_made_file_taken(path, taken);
    return taken;
  }
  note_work_file(std::move(path), id);
  made_file_done();
  created = true;
  return closed;
}

void unit_note_work_file(int unit, std::string name) {
  const OpenUnit* u = find_open_unit(unit);
  if (u == nullptr || !u->hold || u->name != name || made_file_held(name) != u->hold) return;
  note_work_file(std::move(name), *u->hold);
}

void limit_file_for_test(const std::string& name, std::int64_t bytes) {
  const std::string path(trim_right(name));
  state_part(run_state().open_units).room_for_test[path] = bytes;
  for (auto& [unit, u] : units()) {
    if (u.name == path) u.file->limit_for_test(bytes);
  }
}

std::vector<FileNotDeleted> take_files_not_deleted() {
  std::vector<FileNotDeleted> left = take_files_noted_not_deleted();
  for (OldVersionLeft& old : take_old_versions_left()) {
    held_files().let_go(old.id);
    left.push_back({std::move(old.name), old.status});
  }
  return left;
}

std::string old_version_left(const std::string& name) {
  const std::string* left = old_version_left_in(trimmed_name(name));
  return left != nullptr ? *left : std::string();
}

bool unit_made_file_held(const std::string& name) {
  const std::string path = trimmed_name(name);
  return !path.empty() && made_file_held(path).has_value();
}

int file_exists(const std::string& name, bool& exists) {
  exists = false;
  std::string path = trimmed_name(name);
  if (path.empty()) return kIoBadArgument;
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    return ec.value() != 0 ? ec.value() : kIoSystemFailure;
  }
  exists = fs::exists(st);
  return kIoOk;
}

int delete_file(const std::string& name) {
  std::string path = trimmed_name(name);
  if (path.empty()) return kIoBadArgument;
  // A link is never deleted in place of its file, nor a pipe or device.
  if (!unit_name_kind(path).empty()) return kIoNotPlainFile;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  // A file is held before it is deleted: one that another run writes is
  // left to it. One that cannot be opened at all is deleted unheld.
  HeldFiles& held = held_files();
  std::optional<FileIdentity> hold;
  if (fs::is_regular_file(st)) {
    hold = held.held(path);
    FileIdentity id;
    if (!hold) {
      const int rc = held.take_by_name(path, false, id);
      // Another's file now under the name is left to it; one gone is deleted already.
      if (rc == kIoOldVersionRemoved) return kIoOk;
      if (taken_by_another(rc)) return rc;
      if (rc == kIoOk) hold = id;
    }
  }
  if (hold) return held.delete_held(path, *hold);
  fs::remove(path, ec);
  if (ec) return ec.value() != 0 ? ec.value() : kIoSystemFailure;
  return kIoOk;
}

int delete_own_file(const std::string& name) {
  // A name as the run keeps its own (no trailing blank, no NUL) is taken as it stands, without
  // memory: a run out of memory deletes its files through this too.
  const bool bare = !name.empty() && name.back() != ' ' && name.find('\0') == std::string::npos;
  const std::string trimmed = bare ? std::string() : trimmed_name(name);
  const std::string& path = bare ? name : trimmed;
  HeldFiles& held = held_files();
  // Only a file the run made: an old version held before it is deleted is another's.
  const std::optional<FileIdentity> hold = path.empty() ? std::nullopt : made_file_held(path);
  if (!hold || held.held(path) != hold) return kIoOk;
  const int rc = held.delete_held(path, *hold);
  note_not_deleted(path, rc);
  return rc;
}

namespace {

std::string kind_of(const fs::file_status& st) {
  switch (st.type()) {
    case fs::file_type::symlink: return "a symbolic link";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return std::string();
  }
}

}  // namespace

std::string unit_name_kind(const std::string& name) {
  const std::string path = trimmed_name(name);
  // Such a name can only be a folder's, whatever the name before the '/' is.
  if (!path.empty() && path.back() == '/') return "a folder path (it ends in '/')";
  std::error_code ec;
  return kind_of(fs::symlink_status(path, ec));
}

std::string unit_file_kind(const std::string& name) {
  std::error_code ec;
  return kind_of(fs::status(trimmed_name(name), ec));
}

int hold_old_version(const std::string& name, bool& free) {
  free = false;
  const std::string path = trimmed_name(name);
  if (path.empty()) return kIoBadArgument;
  if (!unit_name_kind(path).empty()) return kIoNotPlainFile;
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  free = st.type() == fs::file_type::not_found;
  if (free) return kIoOk;
  if (fs::is_directory(st)) return EISDIR;
  if (ec) return ec.value() != 0 ? ec.value() : kIoSystemFailure;
  HeldFiles& held = held_files();
  if (held.held(path)) return kIoOk;
  FileIdentity id;
  const int rc = held.take_by_name(path, false, id);
  // Gone meanwhile: the name is free.
  free = rc == ENOENT || rc == kIoOldVersionRemoved;
  return free ? kIoOk : rc;
}

int put_own_file_in_place(const std::string& own, std::string name, std::string noted, bool& free) {
  free = false;
  // What was known of the old version's records is not true of what comes
  // (a cache only: forgotten also when the file stays).
  state_part(run_state().open_units).left_by_run.erase(name);
  // The note of the run's file goes over to NAME with the line that says its old version
  // deleted, made ready now (an empty file of the run's own under NAME is no old version).
  const bool noting = made_file_swap_ready(name) || !made_file_held(name);
  if (noting) prepare_made_file_swap(name, false);
  const int rc = held_files().put_in_place(own, name, std::move(noted));
  // The old version is gone but where its folder kept it under OWN.
  struct stat left {};
  if (rc == kIoOk && noting) made_file_swapped(own, ::lstat(own.c_str(), &left) != 0);
  // Gone meanwhile: the name is free.
  free = rc == ENOENT;
  note_taken_at_swap(own, name, rc, free);
  return free ? kIoOk : rc;
}

int unit_put_in_place(int unit, const std::string& name, bool& free) {
  free = false;
  OpenUnit* u = find_open_unit(unit);
  if (u == nullptr) return kIoNotConnected;
  // Flushed first: the file is whole under its new name.
  if (const int rc = u->file->flush(); rc != kIoOk) return rc;
  std::string path = trimmed_name(name);
  std::string noted = path;
  std::string renamed = path;
  std::string failed_as = path;
  // The notes change with the names, in one step for a signal.
  const StopSignalsBlocked blocked;
  const int rc = put_own_file_in_place(u->name, std::move(path), std::move(noted), free);
  if (rc == kIoOk && !free) {
    // The unit has the file open: it is no work file, which a run that ends at once deletes.
    forget_work_file(renamed);
    carry_unseen_write_failures(u->name, std::move(failed_as));
    u->name = std::move(renamed);
  } else if (rc == kIoPlacedFileRemoved || rc == kIoPlacedFileReplaced) {
    // The file was under NAME last, and another program took it from there: the end of the run
    // says so of that name.
    u->name = std::move(renamed);
  }
  return rc;
}

std::vector<FileAstray> unit_files_astray() {
  // A file still open on a unit is as long as the unit has made it, once
  // what it holds is handed on.
  static constexpr auto size_now = [](const FileIdentity& id) -> std::int64_t {
    for (auto& [number, u] : units()) {
      if (u.hold && *u.hold == id && u.file->writable()) {
        u.file->flush();
        return u.file->size();
      }
    }
    return -1;
  };
  return made_files_astray(size_now);
}

std::optional<FileAstray::How> unit_name_astray(int unit) {
  const OpenUnit* u = find_open_unit(unit);
  if (u == nullptr || !u->file->plain()) return std::nullopt;
#ifdef RUD_INODE_STAMPS
  struct stat named {};
  if (::stat(u->name.c_str(), &named) != 0) return FileAstray::How::kNowhere;
  struct stat open {};
  if (::fstat(u->file->descriptor(), &open) == 0 && (named.st_ino != open.st_ino || named.st_dev != open.st_dev)) {
    return FileAstray::How::kElsewhere;
  }
#endif
  return std::nullopt;
}

bool unit_unlocked_file_untold(std::string& name) {
  auto& table = state_part(run_state().open_units);
  if (!table.held.locks_missing() || table.unlocked_told) return false;
  table.unlocked_told = true;
  name = table.held.unlocked_file();
  return true;
}
