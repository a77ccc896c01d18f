// The ledger's entries as its own parts read them (file_ledger.cc, which
// changes them; files_told.cc and signal_view.cc, which read them at the end
// of a run), and nothing else: the rest of the program goes through
// file_ledger.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "run/story/file_ledger.h"

/// One name the run has touched, and the file under it as the run knows it. Lines are made
/// when the state that needs them is entered, never at the end; a line of several parts has
/// them parted by '\n'.
struct LedgerEntry {
  std::string name;
  /// The file under the name: the one the run made, noted or found there.
  FileIdentity id;
  MadeFileRole role = MadeFileRole::kPlain;
  /// The role a file made under the name takes (expect_made_file); kPlain when none.
  MadeFileRole expected = MadeFileRole::kPlain;
  bool expecting = false;

  // The file the run made under the name.
  bool made = false;     // ID is the file's the run made
  bool making = false;   // made, and not yet opened, taken or done: an end deletes it
  bool told = false;     // its line has been written, by the end or by another line
  bool gone_due = false; // a LOG or Report not left there, which the end says
  bool deletion_untold = false;  // its old version went and no line said so yet
  std::string left_line;     // an output's "Retained" line, or where the LOG or Report is not
  // The name is an output that the run's statements write (a data file, the Display file): a
  // failed run names its file retained unless every statement due to it was carried out
  // (WRITES_DONE) and it is closed.
  bool statement_output = false;
  bool writes_done = false;
  std::string deleted_line;  // "(Existing file ... has been deleted.)"

  // An end at once deletes it while its name leads to ID.
  bool work = false;

  // It holds the LOG's lines: an end at once names it (in force), or will once its copy is whole.
  bool lines_kept = false;
  bool lines_kept_in_force = false;
  const char* lines_label = nullptr;
  std::string lines_line;  // with its end of line

  // An empty file of the run's own holds the name until a file is opened in its place
  // (HOLDS_NAME); it is a work file's temporary name (TEMPORARY, kept for the rest of the run);
  // it took the place of the name's old version (REPLACED), which is gone.
  bool holds_name = false;
  bool temporary = false;
  bool replaced = false;
  // The end of the run deletes it; a converted copy shows the name of the file it was made from.
  bool delete_at_end = false;
  std::string copy_of;

  // A write to it failed where nobody could report it, or its deletion failed: the status (0:
  // none), which the end says.
  int write_failure = 0;
  int deletion_failure = 0;

  // The old version under the name is held and left as it was while the run writes elsewhere.
  bool old_kept = false;
  bool old_kept_report = false;
  std::string old_kept_line;

  // Another program took the file under the name from the run (note_taken_by_another): the end
  // says TAKEN_LINE in place of what the states above give, once (TAKEN_TOLD). TAKEN_PLACED: it
  // took the run's own file from the place the run had just put it in. OLD_LEFT_IN: where the
  // old version the run moved aside and could not put back is left.
  bool taken = false;
  bool taken_told = false;
  bool taken_placed = false;
  std::string taken_line;
  std::string old_left_in;

  // The run holds the file it made under the name last (HELD), HELD_ID, wherever the name leads
  // now (file_holds.h).
  bool held = false;
  FileIdentity held_id;
  // The old version of an output that stays under this name, one of the run's own, since its
  // deletion failed with OLD_STAYS (0: none): its place was taken by the run's file
  // OLD_STAYS_FOR. An output's entry has the entry of the name its old version stays under in
  // OLD_STAYS_IN (past the last: none).
  int old_stays = 0;
  FileIdentity old_stays_for;
  std::size_t old_stays_in = static_cast<std::size_t>(-1);
};

/// A file the run holds and knows more of than its lock: one it made (its size as the run left
/// it), or an old version that stays under a name of the run's own. ENTRY: the entry of the name
/// it was made under, or stays under.
struct LedgerHeld {
  std::size_t entry = 0;
  std::int64_t size = 0;
  bool old_version = false;
};
using LedgerHeldFiles = std::map<FileIdentity, LedgerHeld>;

/// Names are looked up as they come, without a copy: the end of a run may have no memory.
struct LedgerNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// A swap made ready: the lines the entry of the name it puts the run's file under takes.
struct LedgerSwap {
  std::string name;
  std::string deleted_line;
  std::string left_line;
  bool output = false;
  bool ready = false;
};

/// The file planned, not yet made or done: its entry, and what it becomes once made.
struct LedgerPlan {
  std::size_t slot = 0;
  bool active = false;
  MadeFileRole role = MadeFileRole::kPlain;
  std::string line;
};

/// The ledger: entries that only grow while a run goes on (a signal handler walks them), with
/// the index by name beside them, which the handler never reads.
struct FileLedger {
  std::vector<LedgerEntry> entries;
  std::unordered_map<std::string, std::size_t, LedgerNameHash, std::equal_to<>> index;
  LedgerSwap swap;
  LedgerPlan plan;
  // Every output is written: one closed is finished.
  bool outputs_written = false;
  // The entry of the LOG; none when past the last.
  std::size_t log = static_cast<std::size_t>(-1);
  /// The entries whose writes failed unseen, and those not deleted, oldest first.
  std::vector<std::size_t> write_failures;
  std::vector<std::size_t> deletion_failures;
  /// The files the run holds that it made, or that stay as old versions, by identity; one room
  /// had before a swap, so that an old version that stays takes no memory to be noted.
  LedgerHeldFiles held;
  LedgerHeldFiles::node_type spare_held;
  /// The entries looked at so far: one a lookup by name, each entry of a walk (walked), so that a
  /// test counts what a run of many files costs.
  std::uint64_t steps = 0;
  /// The entries, walked whole (counted in STEPS).
  std::vector<LedgerEntry>& walked() {
    steps += entries.size();
    return entries;
  }
};

/// The current run's ledger; nullptr until its first note.
FileLedger* ledger_if_any();
/// The entry of NAME; nullptr when none.
LedgerEntry* ledger_entry(std::string_view name);
