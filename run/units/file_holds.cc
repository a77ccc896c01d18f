// The run's held files: a lock taken without waiting on a descriptor of the
// run's own, checked against the name the file was opened under.
#include "run/units/file_holds.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "run/story/file_ledger.h"
#include "run/units/files_taken.h"
#include "run/text/io_status.h"
#include "run/state/stop_flags.h"

#if __has_include(<sys/file.h>) && __has_include(<sys/stat.h>) && __has_include(<fcntl.h>) && \
    __has_include(<unistd.h>)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define RUD_FILE_HOLDS 1
#endif

namespace fs = std::filesystem;

#ifdef RUD_FILE_HOLDS

namespace {

int last_error() { return errno != 0 ? errno : kIoSystemFailure; }

FileIdentity identity_of(const struct stat& st) {
  return FileIdentity{static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino)};
}

bool identity_of_path(const std::string& name, FileIdentity& id) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return false;
  id = identity_of(st);
  return true;
}

// The identity of the name NAME itself, not followed when it is a link.
bool identity_of_name(const std::string& name, FileIdentity& id) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return false;
  id = identity_of(st);
  return true;
}

// Swaps what the names FROM and TO lead to in one step; the system's status.
int exchange_names(const std::string& from, const std::string& to) {
  errno = 0;
#ifdef RENAME_EXCHANGE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return kIoOk;
  return last_error();
#else
  return EINVAL;
#endif
}

// True when NAME leads to the file open on DESCRIPTOR, whose identity is then in ID.
bool name_leads_to(const std::string& name, int descriptor, FileIdentity& id) {
  struct stat st {};
  if (::fstat(descriptor, &st) != 0) return false;
  id = identity_of(st);
  FileIdentity now;
  return identity_of_path(name, now) && now == id;
}

// A descriptor of the run's own on the file NAME, to lock it through; -1
// (errno set) when it cannot be opened. Not blocking: a name that has come
// to lead to a pipe must not stop the run here.
int open_to_lock(const std::string& name) {
  constexpr int kHow = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  errno = 0;
  const int own = ::open(name.c_str(), O_RDONLY | kHow);
  // A file that may be written but not read is locked all the same.
  if (own < 0 && errno == EACCES) return ::open(name.c_str(), O_WRONLY | kHow);
  return own;
}

// Locks the file open on DESCRIPTOR and checks that NAME still leads to it:
// a run that made the file and another that found it as an old version to
// delete may both have opened it before either locked it, and only the one
// that locks first may go on. A file system that has no such locks (one that
// answers neither with the lock nor with "held") leaves the file unlocked,
// as the run would be without them (UNLOCKED then true). A name that no
// longer leads to the file says what another program did to it: the file
// the run just MADE, or one it found there.
int lock_named(int descriptor, const std::string& name, bool made, FileIdentity& id, bool& unlocked) {
  errno = 0;
  unlocked = false;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK || errno == EAGAIN) return kIoHeldByAnotherRun;
    if (errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP && errno != ENOSYS) {
      return last_error();
    }
    unlocked = true;
  }
  if (name_leads_to(name, descriptor, id)) return kIoOk;
  return made ? taken_status(name, kIoOwnFileRemoved, kIoOwnFileReplaced)
              : taken_status(name, kIoOldVersionRemoved, kIoOldVersionReplaced);
}

}  // namespace

std::optional<FileIdentity> HeldFiles::held(const std::string& name) const {
  if (holds_.empty()) return std::nullopt;
  FileIdentity id;
  if (!identity_of_path(name, id) || !holds_.contains(id)) return std::nullopt;
  return id;
}

int HeldFiles::descriptor(const FileIdentity& id) const {
  const auto it = holds_.find(id);
  return it == holds_.end() ? -1 : it->second.descriptor;
}

int HeldFiles::writable_descriptor(const FileIdentity& id) const {
  const int own = descriptor(id);
  const int flags = own < 0 ? -1 : ::fcntl(own, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) == O_RDWR ? own : -1;
}

int HeldFiles::take(const std::string& name, int descriptor, bool created, FileIdentity& id) {
  if (descriptor < 0) return kIoBadArgument;
  errno = 0;
  const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  const int rc = own < 0 ? last_error() : hold_own(own, name, created, id);
  // A file just made that cannot be held (no descriptor for it, or another
  // program locked it between its making and the run's lock) is not left
  // behind: a run refused there leaves nothing it made.
  FileIdentity made_here;
  if (rc != kIoOk && created && name_leads_to(name, descriptor, made_here)) ::unlink(name.c_str());
  return rc;
}

int HeldFiles::take_by_name(const std::string& name, bool created, FileIdentity& id) {
  const int own = open_to_lock(name);
  if (own < 0) return last_error();
  return hold_own(own, name, created, id);
}

int HeldFiles::hold_own(int own, const std::string& name, bool created, FileIdentity& id) {
  bool unlocked = false;
  if (int rc = lock_named(own, name, created, id, unlocked); rc != kIoOk) {
    ::close(own);
    return rc;
  }
  if (unlocked && !locks_missing_) {
    locks_missing_ = true;
    unlocked_file_ = name;
  }
  // A file made under a name the run made another file under before (one
  // it deleted, whose name had come to lead elsewhere) is the run's file of
  // that name from now on.
  if (created) {
    if (const std::optional<FileIdentity> before = made_file_held(name); before && *before != id) {
      let_go(*before);
    }
  }
  const Hold hold{own, created, 0};
  try {
    // A file the run made or emptied is empty now; one held afresh is known by the name it is
    // made under now, if any.
    if (created) {
      note_made_file_held(name, id);
    } else {
      forget_held_file(id);
    }
    const auto it = holds_.find(id);
    if (it == holds_.end()) {
      try {
        holds_.emplace(id, hold);
      } catch (const std::bad_alloc&) {
        forget_held_file(id);
        throw;
      }
    } else {
      it->second = hold;
    }
  } catch (const std::bad_alloc&) {
    // A file just made that cannot be held for want of memory is not left
    // behind, nor its lock.
    FileIdentity now;
    if (created && name_leads_to(name, own, now)) ::unlink(name.c_str());
    ::close(own);
    throw;
  }
  return kIoOk;
}

int HeldFiles::put_in_place(const std::string& own, const std::string& name, std::string noted) {
  const std::optional<FileIdentity> mine = made_file_held(own);
  if (!mine) return kIoNotTheRunsFile;
  // The ledger's room for what changes, had before anything does.
  prepare_held_file_swap(name);
  // A signal that ends the run at once finds the noted names as they are
  // before or after, never in between.
  const StopSignalsBlocked blocked;
  FileIdentity old;
  if (!identity_of_name(name, old)) return ENOENT;
  // Another program put a file of its own in the old version's place.
  if (!holds_.contains(old) || old == *mine) {
    return taken_status(name, kIoOldVersionRemoved, kIoOldVersionReplaced);
  }
  // Only the file the run made goes into an output's place, never one that
  // another program put under the run's own name.
  if (const int lost = own_file_lost(own, *mine); lost != kIoOk) return lost;
  const int swapped = exchange_names(own, name);
  // The status of the old version's deletion, when its folder kept it (0: it went).
  int left = 0;
  if (swapped == kIoOk) {
    // What went in must be the run's own file, and what came out the old
    // version the run holds: a file that another program put under either
    // name since the looks above goes back. What came out may be gone
    // already (another program removed it): the old version is gone then,
    // as it was to be.
    FileIdentity in;
    FileIdentity out;
    const bool in_place = identity_of_name(name, in) && in == *mine;
    const bool out_there = identity_of_name(own, out);
    // The old version came out, and the run's file went in and was taken from there at once.
    if (!in_place && out_there && out == old &&
        last_name_other_than(holds_.find(*mine)->second.descriptor, own)) {
      return placed_file_lost(own, name, *mine);
    }
    if (!in_place || (out_there && out != old)) {
      exchange_names(own, name);
      return in_place ? taken_status(name, kIoOldVersionRemoved, kIoOldVersionReplaced)
                      : own_file_lost(own, *mine, true);
    }
    errno = 0;
    if (out_there && ::unlink(own.c_str()) != 0 && errno != ENOENT) left = last_error();
  } else if (swapped == EINVAL || swapped == ENOSYS || swapped == EOPNOTSUPP) {
    // A file system that cannot swap two names: the file is renamed over
    // the name, which led to the old version a moment ago.
    errno = 0;
    if (::rename(own.c_str(), name.c_str()) != 0) {
      const int rc = last_error();
      return rc == ENOENT ? own_file_lost(own, *mine) : rc;
    }
  } else {
    // A name that went in the meantime: the run's own (lost), or NAME (free).
    const int lost = swapped == ENOENT ? own_file_lost(own, *mine) : kIoOk;
    return lost != kIoOk ? lost : swapped;
  }
  // Until its opener takes it, the run's empty file under NAME is a work
  // file: its note takes the place of OWN's, in the room OWN's had. Under
  // NAME, the lines OWN kept are where the user asked for them.
  forget_work_file(own);
  forget_kept_file(own);
  note_work_file(std::move(noted), *mine);
  // The run's file is NAME's from now on; an old version that its folder kept stays under the
  // run's own name, held, so that the run names it.
  held_file_swapped(own, name, *mine, old, left);
  if (left == 0) let_go(old);
  return kIoOk;
}

int HeldFiles::own_file_lost(const std::string& own, const FileIdentity& mine, bool replaced) {
  FileIdentity now;
  const bool there = identity_of_name(own, now);
  if (there && now == mine && !replaced) return kIoOk;
  // The run's file is gone from its name: nothing of it is left to delete
  // there, and what the name leads to now is another's.
  forget_work_file(own);
  let_go(mine);
  return there || replaced ? kIoOwnFileReplaced : kIoOwnFileRemoved;
}

int HeldFiles::placed_file_lost(const std::string& own, const std::string& name, const FileIdentity& mine) {
  // The old version goes back under its name, where that is free still; else it stays under
  // the run's own name, held, so that nothing of it is lost and the run names where it is.
  errno = 0;
  bool back = false;
#ifdef RENAME_NOREPLACE
  back = ::renameat2(AT_FDCWD, own.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0;
  const bool asked = back || (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP);
#else
  const bool asked = false;
#endif
  // Where names cannot be renamed so: a second name made without replacing any, then the first gone.
  if (!asked && ::link(own.c_str(), name.c_str()) == 0) {
    back = true;
    ::unlink(own.c_str());
  }
  forget_work_file(own);
  forget_kept_file(own);
  let_go(mine);
  struct stat now {};
  return ::lstat(name.c_str(), &now) == 0 && !back ? kIoPlacedFileReplaced : kIoPlacedFileRemoved;
}

void HeldFiles::let_go(const FileIdentity& id) {
  auto it = holds_.find(id);
  if (it == holds_.end()) return;
  ::close(it->second.descriptor);
  forget_held_file(id);
  holds_.erase(it);
}

void HeldFiles::let_go_all() {
  for (auto& [id, hold] : holds_) ::close(hold.descriptor);
  holds_.clear();
  forget_held_files();
}

int HeldFiles::delete_held(const std::string& name, const FileIdentity& id) {
  // Deleted while the lock is held: no other run can have put a file of
  // its own under the name in between. A name that leads elsewhere now (a
  // file put there by other means) keeps what it leads to, and the run
  // keeps its hold, so that the end of the run names the file as astray.
  // The name is deleted, or found another's, and forgotten with the stop
  // signals blocked: a signal that ends the run at once in between would
  // delete a name another run or program may have just made.
  // Nothing here takes memory: the error exit of a run out of it deletes
  // its work files through this too.
  const StopSignalsBlocked blocked;
  FileIdentity now;
  if (identity_of_path(name, now) && now != id) {
    forget_work_file(name);
    forget_kept_file(name);
    return kIoOk;
  }
  int rc = kIoOk;
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) rc = errno != 0 ? errno : kIoSystemFailure;
  forget_work_file(name);
  forget_kept_file(name);
  let_go(id);
  return rc;
}

int replace_bar(const std::string& name, ReplaceBar& bar) {
  bar = ReplaceBar::kNone;
  const fs::path parent = fs::path(name).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  errno = 0;
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    int status = last_error();
    // A plain file where the folder should be refuses as a folder would: it is said for what it is.
    struct stat folder_st {};
    const bool found = ::stat(folder.c_str(), &folder_st) == 0;
    if (found && !S_ISDIR(folder_st.st_mode)) status = ENOTDIR;
    bar = status == ENOENT                                        ? ReplaceBar::kNoFolder
          : status == ENOTDIR                                     ? ReplaceBar::kNotAFolder
          : status == EACCES || status == EPERM || status == EROFS ? ReplaceBar::kFolderNotWritable
                                                                  : ReplaceBar::kNone;
    return status;
  }
  // The superuser may replace any file there.
  const uid_t me = ::geteuid();
  struct stat dir {};
  struct stat file {};
  if (me == 0 || ::stat(folder.c_str(), &dir) != 0 || (dir.st_mode & S_ISVTX) == 0 || dir.st_uid == me ||
      ::lstat(name.c_str(), &file) != 0 || file.st_uid == me) {
    return kIoOk;
  }
  bar = ReplaceBar::kOwnersOnly;
  return EPERM;
}

#else

// Without the system's locks a run holds nothing: it writes and deletes as
// if no other run were there.
int HeldFiles::placed_file_lost(const std::string&, const std::string&, const FileIdentity&) {
  return kIoPlacedFileRemoved;
}
std::optional<FileIdentity> HeldFiles::held(const std::string&) const { return std::nullopt; }
int HeldFiles::take(const std::string&, int, bool, FileIdentity& id) {
  id = FileIdentity{};
  return kIoOk;
}
int HeldFiles::take_by_name(const std::string&, bool, FileIdentity& id) {
  id = FileIdentity{};
  return kIoOk;
}
int HeldFiles::descriptor(const FileIdentity&) const { return -1; }
int HeldFiles::writable_descriptor(const FileIdentity&) const { return -1; }
void HeldFiles::let_go(const FileIdentity&) {}
void HeldFiles::let_go_all() {}
int HeldFiles::put_in_place(const std::string& own, const std::string& name, std::string) {
  std::error_code ec;
  forget_work_file(own);
  forget_kept_file(own);
  fs::rename(own, name, ec);
  return ec ? (ec.value() != 0 ? ec.value() : kIoSystemFailure) : kIoOk;
}
int replace_bar(const std::string&, ReplaceBar& bar) {
  bar = ReplaceBar::kNone;
  return kIoOk;
}
int HeldFiles::delete_held(const std::string& name, const FileIdentity&) {
  std::error_code ec;
  forget_work_file(name);
  forget_kept_file(name);
  fs::remove(name, ec);
  return ec ? (ec.value() != 0 ? ec.value() : kIoSystemFailure) : kIoOk;
}

#endif

// The descriptors only: the run state that ends with the holds may have left the ledger already.
HeldFiles::~HeldFiles() {
#ifdef RUD_FILE_HOLDS
  for (auto& [id, hold] : holds_) ::close(hold.descriptor);
#endif
}

void HeldFiles::join(const FileIdentity& id) {
  if (auto it = holds_.find(id); it != holds_.end()) ++it->second.units;
}

void HeldFiles::leave(const FileIdentity& id, std::int64_t size) {
  auto it = holds_.find(id);
  if (it == holds_.end()) return;
  note_made_file_left(id, size);
  if (--it->second.units <= 0 && !it->second.created) let_go(id);
}
