// The files a run holds: each file it writes is locked against other runs
// from before the run changes it until the run closes it, and a file the run
// made stays locked until the run deletes it or ends, also while no unit has
// it open (a new Header Array file is made at the start and written later).
// Another run that would write, empty or delete a held file is refused, and
// a run deletes at its end only what it still holds.
//
// What the run knows of a held file beyond its lock (the name it made the
// file under, the size it left it, an old version that stays under a name
// of the run's own) is in the ledger of the run's files
// (run/story/file_ledger.h), which the end of a run reads: the holds note
// it there as they change.
//
// The lock is the system's advisory whole-file lock (flock), taken without
// waiting. It belongs to one open file description, not to the process: a
// second stream the run opens on the file, and closes, leaves it alone, and
// two descriptions conflict even within one process. The run keeps one
// descriptor of its own for each held file (a duplicate of the one it was
// locked through), so the lock outlives the stream the file was written
// through. The system lets the lock go when the process ends, however it
// ends: a file is never refused for a run that no longer lives.
//
// Files are known by their device and inode, so that every name that leads
// to a held file finds its hold, and a name that has come to lead to another
// file does not. An old version is replaced in one step that never leaves
// its name free: the run's own new file, made under a name of its own in
// the same folder, is renamed over it (put_in_place). Used by the unit
// layer (unit_io.cc) only; replace_bar by the openers' hold too.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "run/story/file_ledger.h"


/// Why this run may not make a file NAME, or replace its old version by renaming a file over it.
enum class ReplaceBar {
  kNone,
  kNoFolder,           // the folder of the name does not exist
  kNotAFolder,         // the folder of the name is a file, or a file stands in its path
  kFolderNotWritable,  // the run may not write the folder that holds it
  kOwnersOnly,         // another user's file in a sticky folder (only a file's owner may)
};
/// Whether this run may make a file NAME, or rename a file over the file NAME (its folder there
/// and writable to it, and in a sticky folder the file or the folder its own): kIoOk; else the
/// status is the system's refusal (of the folder's question, or the rename's EPERM), and BAR
/// says why where it can (kNone for another failure of the question).
int replace_bar(const std::string& name, ReplaceBar& bar);

/// The run's held files (a field of the unit table). Each hold keeps its descriptor, closed when
/// the hold is let go or the table ends.
class HeldFiles {
 public:
  HeldFiles() = default;
  ~HeldFiles();
  HeldFiles(const HeldFiles&) = delete;
  HeldFiles& operator=(const HeldFiles&) = delete;

  /// The file NAME leads to, when this run holds it.
  std::optional<FileIdentity> held(const std::string& name) const;
  /// Locks the file open on DESCRIPTOR, which NAME must still lead to, and holds it (CREATED:
  /// just made by this run, held until let go, and deleted when it cannot be held: for want of
  /// a descriptor, or locked by another program first); kIoHeldByAnotherRun when another run or
  /// program locks it; when NAME leads elsewhere, what taken_status (files_taken.h) finds there (with
  /// kIoOwnFileRemoved and kIoOwnFileReplaced for a file CREATED, else kIoOldVersionRemoved and
  /// kIoOldVersionReplaced).
  int take(const std::string& name, int descriptor, bool created, FileIdentity& id);
  /// As take, through a descriptor opened here on the plain file NAME.
  int take_by_name(const std::string& name, bool created, FileIdentity& id);
  /// The run's own descriptor of the held file ID; -1 when it does not hold it.
  int descriptor(const FileIdentity& id) const;
  /// The run's own descriptor of the held file ID when it is open to read and write (the file
  /// was made through it); -1 otherwise.
  int writable_descriptor(const FileIdentity& id) const;
  /// A unit writes the held file ID.
  void join(const FileIdentity& id);
  /// A unit that wrote the held file ID closed it, leaving it SIZE bytes long (noted in the
  /// ledger); a file the run did not make is let go with its last unit.
  void leave(const FileIdentity& id, std::int64_t size);
  /// True once a lock was asked for where the file system offers none (the file stays unheld).
  bool locks_missing() const { return locks_missing_; }
  /// The first file that could not be locked for want of locks.
  const std::string& unlocked_file() const { return unlocked_file_; }
  /// Deletes the file NAME when it is still the held file ID, and lets the hold go. A name that
  /// leads to another file now is left alone and the hold kept, so that made_files_astray names it.
  int delete_held(const std::string& name, const FileIdentity& id);
  /// Puts the file the run made under OWN, and holds, in place of the old version that NAME
  /// leads to and the run holds, in one step that never leaves NAME free; the old version is
  /// deleted and let go, and the run's file is held as made under NAME from then on. Nothing is
  /// changed but when kIoOk: what taken_status finds under NAME when it leads to a file the run
  /// does not hold (kIoOldVersionReplaced, or kIoHeldByAnotherRun when that file is locked),
  /// ENOENT when it leads nowhere; kIoOwnFileRemoved or kIoOwnFileReplaced when OWN no longer
  /// leads to the run's file (another program removed it, or put a file of its own there), whose
  /// hold and note are then let go and nothing is moved; kIoPlacedFileRemoved or
  /// kIoPlacedFileReplaced when the run's file went in and another program took it from there at
  /// once: the old version is then back under NAME where the name was still free, else left
  /// under OWN, held (the run's file is let go). The note of OWN as a work file becomes NAME's.
  /// Takes no memory once it has changed anything: the ledger's notes of OWN go to NAME, NOTED
  /// (NAME too) becomes the work file's. An old version that its folder keeps from deletion (made
  /// read-only that moment) stays under OWN, held, noted in the ledger
  /// (take_old_versions_left there).
  int put_in_place(const std::string& own, const std::string& name, std::string noted);
  /// Lets the hold on ID go (the file stays), and the ledger's notes of it as held.
  void let_go(const FileIdentity& id);
  /// Lets every hold go, and the ledger's notes of them.
  void let_go_all();

 private:
  // The lock: the run's own descriptor, whether the run made the file, the units writing it.
  struct Hold {
    int descriptor = -1;
    bool created = false;
    int units = 0;
  };
  // Locks the file open on the run's own descriptor OWN (closed when that fails) and holds it.
  int hold_own(int own, const std::string& name, bool created, FileIdentity& id);
  // kIoOk while the name OWN still leads to the run's file MINE (and not REPLACED, found so
  // already); else lets its hold and note go and says whether it was removed or replaced.
  int own_file_lost(const std::string& own, const FileIdentity& mine, bool replaced = false);
  // The run's file MINE, once under OWN, took the place of the old version under NAME, which
  // came out under OWN, and another program took it from there at once: puts the old version
  // back under NAME where that is still free, and lets the run's file go; kIoPlacedFileRemoved
  // or kIoPlacedFileReplaced.
  int placed_file_lost(const std::string& own, const std::string& name, const FileIdentity& mine);
  std::map<FileIdentity, Hold> holds_;
  bool locks_missing_ = false;
  std::string unlocked_file_;
};
