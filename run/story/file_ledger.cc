// The ledger's entries and every change to them. An entry is added for a
// name the first time the run touches it and stays for the rest of the run
// (a name made again, deleted, or moved to another's place keeps its entry,
// whose state says so), so that an entry never moves under a signal
// handler's eyes but while the stop signals are blocked.
#include "run/story/file_ledger.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "run/text/file_name_text.h"
#include "run/story/ledger_entries.h"
#include "run/state/run_state.h"
#include "run/state/stop_flags.h"
#include "run/text/utf8_letters.h"

namespace {

// The current run's ledger, made at its first note (may throw std::bad_alloc). Until then (the
// program's start, a failure before any file) there is nothing to tell.
FileLedger& ledger_now() {
  std::shared_ptr<FileLedger>& ledger = run_state().ledger;
  if (!ledger) {
    ledger = std::make_shared<FileLedger>();
    show_ledger_to_signals(ledger.get());
  }
  return *ledger;
}

// Room for one more entry, had before anything changes: the entries move to their new place
// while no handler can look at them.
void room_for_entry(FileLedger& ledger) {
  if (ledger.entries.size() < ledger.entries.capacity()) return;
  const StopSignalsBlocked blocked;
  ledger.entries.reserve(ledger.entries.empty() ? 16 : 2 * ledger.entries.size());
}

// The place of NAME's entry, added when there is none (may throw std::bad_alloc, and then
// nothing has changed).
std::size_t slot_of(FileLedger& ledger, std::string_view name) {
  ++ledger.steps;
  if (const auto at = ledger.index.find(name); at != ledger.index.end()) return at->second;
  room_for_entry(ledger);
  LedgerEntry entry;
  entry.name = std::string(name);
  std::string key(name);
  const StopSignalsBlocked blocked;
  const auto placed = ledger.index.emplace(std::move(key), ledger.entries.size()).first;
  ledger.entries.push_back(std::move(entry));
  return placed->second;
}

// The label of an output's line and the width it shares with a name on one line, as
// echo_file_name lays them out.
constexpr std::size_t kOneLineWidth = 71;

std::string output_line(std::string_view name) {
  const std::string label(kRetainedLabel);
  if (label.size() + name.size() > kOneLineWidth) return "(" + label + "\n '" + std::string(name) + "'.)";
  return "(" + label + " '" + std::string(name) + "'.)";
}

std::string not_left_line(std::string_view name, MadeFileRole role) {
  return "  (No file '" + std::string(name) + "' is left: this run's " +
         (role == MadeFileRole::kLog ? "LOG" : "Report") + " was not put there.)";
}

std::string deleted_line(std::string_view name) {
  return "  (Existing file '" + std::string(name) + "' has been deleted.)";
}

// The line an entry of ROLE under NAME needs from the start.
std::string first_line(std::string_view name, MadeFileRole role) {
  if (role == MadeFileRole::kOutput) return output_line(name);
  if (role == MadeFileRole::kLog || role == MadeFileRole::kReport) return not_left_line(name, role);
  return std::string();
}

// The closing line of NAME taken from the run as HOW says, the old version left in OLD_LEFT_IN.
std::string taken_line(std::string_view name, TakenHow how, std::string_view old_left_in) {
  const std::string quoted = "'" + std::string(name) + "'";
  const bool removed =
      how == TakenHow::kOldVersionRemoved || how == TakenHow::kMadeRemoved || how == TakenHow::kPlacedRemoved;
  // The old version put back under the name is as it was.
  const bool back = how == TakenHow::kPlacedRemoved && old_left_in.empty();
  std::string line = back      ? "  (File " + quoted + " is left as it was:"
                     : removed ? "  (No file " + quoted + " is left:"
                               : "  (File " + quoted + " is another program's:";
  switch (how) {
    case TakenHow::kOldVersionRemoved: line += "\n   another program removed its old version"; break;
    case TakenHow::kOldVersionReplaced: line += "\n   it put a file of its own in place of its old version"; break;
    case TakenHow::kMadeRemoved: line += "\n   another program removed the file this run made there"; break;
    case TakenHow::kMadeReplaced: line += "\n   it put a file of its own in place of the one this run made"; break;
    case TakenHow::kPlacedRemoved: line += "\n   another program took this run's file from its place"; break;
    case TakenHow::kPlacedReplaced: line += "\n   it put a file of its own in place of this run's"; break;
  }
  if (!old_left_in.empty()) line += ";\n   its old version is left in file '" + std::string(old_left_in) + "'";
  return line + ".)";
}

// The ledger while a file is planned (plan_made_file), else nullptr.
FileLedger* planning() {
  FileLedger* ledger = ledger_if_any();
  return ledger != nullptr && ledger->plan.active ? ledger : nullptr;
}

// The line that names the file NAME, which holds the LOG's lines, on standard error: shown as
// every line of the run is.
std::string lines_kept_line(const std::string& name, const char* label) {
  std::string line = " (" + std::string(label) + " '" + name + "'.)";
  show_control_characters(line);
  show_bytes_of_no_letter(line);
  return line + '\n';
}

// Notes in ENTRY that its file, ID, keeps the LOG's lines (IN_FORCE: named by an end at once from
// now on), with LINE made before.
void keep_lines_in(LedgerEntry& entry, const FileIdentity& id, const char* label, std::string&& line,
                   bool in_force) {
  entry.id = id;
  entry.lines_kept = true;
  entry.lines_kept_in_force = in_force;
  entry.lines_label = label;
  entry.lines_line = std::move(line);
  if (in_force) entry.work = false;
}

// The identity of the name NAME itself; false when it leads nowhere.
bool identity_of_name(const std::string& name, FileIdentity& id) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return false;
  id = {static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino)};
  return true;
}

// What the entry HELD names knows of the held file ID goes: the run's file made under its name,
// or the old version that stays there.
void unhold(FileLedger& ledger, const FileIdentity& id, const LedgerHeld& held) {
  LedgerEntry& entry = ledger.entries[held.entry];
  if (held.old_version) {
    entry.old_stays = 0;
  } else if (entry.held && entry.held_id == id) {
    entry.held = false;
  }
}

}  // namespace

FileLedger* ledger_if_any() {
  // Taking no memory: the last words of a run out of it read the ledger too.
  RunState* run = run_state_if_made();
  return run != nullptr ? run->ledger.get() : nullptr;
}

LedgerEntry* ledger_entry(std::string_view name) {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return nullptr;
  ++ledger->steps;
  const auto at = ledger->index.find(name);
  return at == ledger->index.end() ? nullptr : &ledger->entries[at->second];
}

bool name_leads_to_file(const std::string& name, const FileIdentity& id) {
  FileIdentity now;
  return identity_of_name(name, now) && now == id;
}

void forget_all_files() {
  FileLedger* all = ledger_if_any();
  if (all == nullptr) return;
  FileLedger& ledger = *all;
  const StopSignalsBlocked blocked;
  ledger.entries.clear();
  ledger.index.clear();
  ledger.swap.ready = false;
  ledger.plan.active = false;
  ledger.outputs_written = false;
  ledger.log = static_cast<std::size_t>(-1);
  ledger.held.clear();
}

void expect_made_file(std::string_view name, MadeFileRole role) {
  FileLedger& ledger = ledger_now();
  LedgerEntry& entry = ledger.entries[slot_of(ledger, name)];
  entry.expected = role;
  entry.expecting = true;
}

void plan_made_file(const std::string& name, bool held) {
  FileLedger& ledger = ledger_now();
  const std::size_t slot = slot_of(ledger, name);
  LedgerPlan plan;
  plan.slot = slot;
  const LedgerEntry& entry = ledger.entries[slot];
  plan.role = entry.expecting ? entry.expected : held ? MadeFileRole::kPlain : MadeFileRole::kOutput;
  plan.line = first_line(name, plan.role);
  // The notes that follow the making of a file (a work file's, a swap's) find room.
  room_for_entry(ledger);
  plan.active = true;
  ledger.plan = std::move(plan);
}

void made_file_made(const FileIdentity& id) {
  FileLedger* planned = planning();
  if (planned == nullptr) return;
  FileLedger& ledger = *planned;
  const StopSignalsBlocked blocked;
  LedgerEntry& entry = ledger.entries[ledger.plan.slot];
  // Whatever the entry held of an earlier file under the name is that file's, gone now.
  entry.id = id;
  entry.made = entry.making = true;
  entry.told = entry.deletion_untold = entry.gone_due = false;
  entry.work = entry.lines_kept = entry.lines_kept_in_force = false;
  entry.holds_name = entry.replaced = entry.delete_at_end = false;
  entry.taken = entry.taken_told = entry.taken_placed = false;
  entry.old_left_in.clear();
  entry.role = ledger.plan.role;
  entry.left_line = std::move(ledger.plan.line);
}

void drop_planned_file() {
  FileLedger* planned = planning();
  if (planned == nullptr) return;
  const StopSignalsBlocked blocked;
  planned->plan.active = false;
}

void made_file_done() {
  FileLedger* planned = planning();
  if (planned == nullptr) return;
  FileLedger& ledger = *planned;
  const StopSignalsBlocked blocked;
  ledger.plan.active = false;
  LedgerEntry& entry = ledger.entries[ledger.plan.slot];
  if (entry.role != MadeFileRole::kLog && entry.role != MadeFileRole::kReport) entry.making = false;
}

void made_file_taken(std::string_view name) {
  LedgerEntry* entry = ledger_entry(name);
  if (entry == nullptr || entry->role == MadeFileRole::kPlain) return;
  const StopSignalsBlocked blocked;
  entry->making = false;
  entry->role = MadeFileRole::kPlain;
}

void made_file_is_log(std::string_view name) {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  const auto at = ledger->index.find(name);
  ledger->log = at == ledger->index.end() ? static_cast<std::size_t>(-1) : at->second;
}

const std::string* made_log_name() {
  const FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr || ledger->log >= ledger->entries.size()) return nullptr;
  const LedgerEntry& entry = ledger->entries[ledger->log];
  return entry.made && name_leads_to_file(entry.name, entry.id) ? &entry.name : nullptr;
}

void made_file_is_output(std::string_view name) {
  LedgerEntry* entry = ledger_entry(name);
  if (entry == nullptr || entry->role == MadeFileRole::kOutput) return;
  std::string line = output_line(name);
  const StopSignalsBlocked blocked;
  entry->role = MadeFileRole::kOutput;
  entry->left_line = std::move(line);
}

void made_file_told(std::string_view name) {
  if (LedgerEntry* entry = ledger_entry(name); entry != nullptr) entry->told = true;
}

void note_name_kept(std::string_view name, std::string_view why, bool report) {
  FileLedger& ledger = ledger_now();
  std::string line = "  (File '" + std::string(name) + "' is left as it was: " + std::string(why) + ".)";
  LedgerEntry& entry = ledger.entries[slot_of(ledger, name)];
  const StopSignalsBlocked blocked;
  entry.old_kept = true;
  entry.old_kept_report = report;
  entry.old_kept_line = std::move(line);
}

bool report_kept_elsewhere() {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return false;
  for (const LedgerEntry& entry : ledger->walked()) {
    // A Report that another program took from its place is in no file the end could name.
    if (entry.old_kept && entry.old_kept_report && !entry.taken_placed) return true;
  }
  return false;
}

void note_taken_by_another(std::string_view name, TakenHow how, std::string_view old_left_in) {
  FileLedger& ledger = ledger_now();
  std::string line = taken_line(name, how, old_left_in);
  std::string left(old_left_in);
  LedgerEntry& entry = ledger.entries[slot_of(ledger, name)];
  const StopSignalsBlocked blocked;
  entry.taken = true;
  entry.taken_told = false;
  entry.taken_placed = how == TakenHow::kPlacedRemoved || how == TakenHow::kPlacedReplaced;
  entry.taken_line = std::move(line);
  entry.old_left_in = std::move(left);
}

const std::string* old_version_moved_aside(std::string_view name) {
  const LedgerEntry* entry = ledger_entry(name);
  return entry != nullptr && entry->taken && !entry->old_left_in.empty() ? &entry->old_left_in : nullptr;
}

void name_kept_told(std::string_view name) {
  if (LedgerEntry* entry = ledger_entry(name); entry != nullptr) entry->old_kept = false;
}

void prepare_made_file_swap(std::string_view name, bool output) {
  FileLedger& ledger = ledger_now();
  LedgerSwap& swap = ledger.swap;
  if (swap.ready && swap.name == name) {
    if (output && !swap.output) {
      swap.left_line = output_line(name);
      swap.output = true;
    }
    return;
  }
  // The entry the run's file goes to is had now: the swap itself takes no memory. A name whose
  // statements the run writes is an output's, whichever file takes it.
  output = ledger.entries[slot_of(ledger, name)].statement_output || output;
  LedgerSwap ready{std::string(name), deleted_line(name), output ? output_line(name) : std::string(), output,
                   true};
  swap = std::move(ready);
}

bool made_file_swap_ready(std::string_view name) {
  const FileLedger* ledger = ledger_if_any();
  return ledger != nullptr && ledger->swap.ready && ledger->swap.name == name;
}

void made_file_swapped(std::string_view own, bool deleted) {
  FileLedger* swapping = ledger_if_any();
  if (swapping == nullptr || !swapping->swap.ready) return;
  FileLedger& ledger = *swapping;
  const StopSignalsBlocked blocked;
  LedgerSwap& swap = ledger.swap;
  swap.ready = false;
  const auto named = ledger.index.find(std::string_view(swap.name));
  const auto from = ledger.index.find(own);
  if (named == ledger.index.end()) return;
  LedgerEntry& entry = ledger.entries[named->second];
  // The old version kept under the name is gone now.
  entry.old_kept = false;
  if (from == ledger.index.end()) return;
  LedgerEntry& mine = ledger.entries[from->second];
  // The run's file is known by the name it took from now on; its own name leads to what the old
  // version left behind, if anything: no file of the run's.
  entry.id = mine.id;
  entry.made = mine.made;
  entry.making = mine.making;
  entry.told = mine.told;
  entry.gone_due = mine.gone_due;
  entry.role = mine.role;
  entry.left_line = std::move(mine.left_line);
  if (swap.output) {
    entry.role = MadeFileRole::kOutput;
    entry.left_line = std::move(swap.left_line);
  }
  entry.deleted_line = std::move(swap.deleted_line);
  entry.deletion_untold = deleted;
  entry.holds_name = mine.holds_name;
  mine.made = mine.making = mine.told = mine.gone_due = mine.deletion_untold = false;
  mine.work = mine.lines_kept = mine.lines_kept_in_force = mine.holds_name = false;
  if (ledger.log == from->second) ledger.log = named->second;
}

void old_version_deletion_told(std::string_view name) {
  if (LedgerEntry* entry = ledger_entry(name); entry != nullptr) entry->deletion_untold = false;
}

void note_statement_output(std::string_view name) {
  FileLedger& ledger = ledger_now();
  ledger.entries[slot_of(ledger, name)].statement_output = true;
}

void made_output_written(std::string_view name) {
  if (LedgerEntry* entry = ledger_entry(name); entry != nullptr) entry->writes_done = true;
}

void made_outputs_written() {
  if (FileLedger* ledger = ledger_if_any(); ledger != nullptr) ledger->outputs_written = true;
}

void make_room_for_work_file() { room_for_entry(ledger_now()); }

void note_work_file(const std::string& name, const FileIdentity& id) {
  if (name.empty()) return;
  FileLedger& ledger = ledger_now();
  LedgerEntry& entry = ledger.entries[slot_of(ledger, name)];
  const StopSignalsBlocked blocked;
  entry.id = id;
  entry.work = true;
}

void forget_work_file(std::string_view name) {
  LedgerEntry* entry = ledger_entry(name);
  if (entry == nullptr || !entry->work) return;
  const StopSignalsBlocked blocked;
  entry->work = false;
}

bool work_file_noted(std::string_view name) {
  const LedgerEntry* entry = ledger_entry(name);
  return entry != nullptr && entry->work;
}

void note_kept_file(const std::string& name, const char* label) {
  FileIdentity id;
  if (!identity_of_name(name, id)) return;
  std::string line = lines_kept_line(name, label);
  FileLedger& ledger = ledger_now();
  LedgerEntry& entry = ledger.entries[slot_of(ledger, name)];
  const StopSignalsBlocked blocked;
  keep_lines_in(entry, id, label, std::move(line), true);
}

void prepare_kept_copy(const std::string& from, const std::string& to) {
  const LedgerEntry* source = ledger_entry(from);
  if (source == nullptr || !source->lines_kept || !work_file_noted(to)) return;
  const char* label = source->lines_label;
  FileIdentity id;
  if (!identity_of_name(to, id)) return;
  std::string line = lines_kept_line(to, label);
  LedgerEntry& entry = *ledger_entry(to);
  const StopSignalsBlocked blocked;
  keep_lines_in(entry, id, label, std::move(line), false);
}

void carry_kept_file(std::string_view to) {
  LedgerEntry* entry = ledger_entry(to);
  if (entry == nullptr || !entry->lines_kept) return;
  // In one step for a signal: the copy is kept from when it is no work file.
  const StopSignalsBlocked blocked;
  entry->work = false;
  entry->lines_kept_in_force = true;
}

void forget_kept_file(std::string_view name) {
  LedgerEntry* entry = ledger_entry(name);
  if (entry == nullptr || !entry->lines_kept) return;
  const StopSignalsBlocked blocked;
  entry->lines_kept = entry->lines_kept_in_force = false;
}

void note_name_held(std::string_view name, bool temporary) {
  LedgerEntry* entry = ledger_entry(name);
  if (entry == nullptr) return;
  const StopSignalsBlocked blocked;
  entry->holds_name = true;
  entry->replaced = false;
  if (temporary) entry->temporary = true;
}

bool let_go_of_held_name(std::string_view name) {
  LedgerEntry* entry = ledger_entry(name);
  if (entry == nullptr || !entry->holds_name) return false;
  entry->holds_name = entry->replaced = false;
  return true;
}

bool name_held(std::string_view name) {
  const LedgerEntry* entry = ledger_entry(name);
  return entry != nullptr && entry->holds_name;
}

bool is_temporary_name(std::string_view name) {
  const LedgerEntry* entry = ledger_entry(name);
  return entry != nullptr && entry->temporary;
}

void note_old_version_replaced(std::string_view name) {
  LedgerEntry* entry = ledger_entry(name);
  if (entry == nullptr) return;
  const StopSignalsBlocked blocked;
  entry->holds_name = entry->replaced = true;
  entry->work = false;
}

void note_deleted_at_end(std::string_view name, std::string_view from) {
  FileLedger& ledger = ledger_now();
  std::string shown(from);
  LedgerEntry& entry = ledger.entries[slot_of(ledger, name)];
  entry.delete_at_end = true;
  entry.copy_of = std::move(shown);
}

void forget_deleted_at_end(std::string_view name) {
  if (LedgerEntry* entry = ledger_entry(name); entry != nullptr) entry->delete_at_end = false;
}

const std::string* converted_copy_of(std::string_view name) {
  const LedgerEntry* entry = ledger_entry(name);
  return entry != nullptr && entry->delete_at_end && !entry->copy_of.empty() ? &entry->copy_of : nullptr;
}

void note_unseen_write_failure(const std::string& name, int status) {
  if (name.empty()) return;
  FileLedger& ledger = ledger_now();
  const std::size_t slot = slot_of(ledger, name);
  if (ledger.entries[slot].write_failure != 0) return;
  ledger.write_failures.push_back(slot);
  ledger.entries[slot].write_failure = status != 0 ? status : -1;
}

bool write_failure_noted(const std::string& name) {
  const LedgerEntry* entry = ledger_entry(name);
  return entry != nullptr && entry->write_failure != 0;
}

std::vector<UnseenWriteFailure> take_unseen_write_failures() {
  FileLedger* ledger = ledger_if_any();
  std::vector<UnseenWriteFailure> failures;
  if (ledger == nullptr) return failures;
  for (const std::size_t slot : ledger->write_failures) {
    LedgerEntry& entry = ledger->entries[slot];
    failures.push_back({entry.name, entry.write_failure < 0 ? 0 : entry.write_failure});
    entry.write_failure = 0;
  }
  ledger->write_failures.clear();
  return failures;
}

void carry_unseen_write_failures(const std::string& from, const std::string& to) {
  LedgerEntry* source = ledger_entry(from);
  if (source == nullptr || source->write_failure == 0) return;
  FileLedger& ledger = *ledger_if_any();
  const std::size_t into = slot_of(ledger, to);
  const std::size_t out = ledger.index.find(std::string_view(from))->second;
  // Each file is noted once, and named once at the end: the failure keeps its place in the order.
  LedgerEntry& target = ledger.entries[into];
  if (target.write_failure == 0) {
    std::replace(ledger.write_failures.begin(), ledger.write_failures.end(), out, into);
    target.write_failure = ledger.entries[out].write_failure;
  } else {
    std::erase(ledger.write_failures, out);
  }
  ledger.entries[out].write_failure = 0;
}

void note_not_deleted(const std::string& name, int status) {
  if (status == 0 || name.empty()) return;
  FileLedger& ledger = ledger_now();
  const std::size_t slot = slot_of(ledger, name);
  if (ledger.entries[slot].deletion_failure != 0) return;
  ledger.deletion_failures.push_back(slot);
  ledger.entries[slot].deletion_failure = status;
}

std::vector<FileNotDeleted> take_files_noted_not_deleted() {
  FileLedger* ledger = ledger_if_any();
  std::vector<FileNotDeleted> left;
  if (ledger == nullptr) return left;
  for (const std::size_t slot : ledger->deletion_failures) {
    LedgerEntry& entry = ledger->entries[slot];
    left.push_back({entry.name, entry.deletion_failure});
    entry.deletion_failure = 0;
  }
  ledger->deletion_failures.clear();
  return left;
}

void note_made_file_held(const std::string& name, const FileIdentity& id) {
  FileLedger& ledger = ledger_now();
  const std::size_t slot = slot_of(ledger, name);
  const auto [at, fresh] = ledger.held.try_emplace(id);
  // A file held afresh is known by the name it is made under now.
  if (!fresh) unhold(ledger, id, at->second);
  at->second = LedgerHeld{slot, 0, false};
  LedgerEntry& entry = ledger.entries[slot];
  entry.held = true;
  entry.held_id = id;
}

std::optional<FileIdentity> made_file_held(std::string_view name) {
  const LedgerEntry* entry = ledger_entry(name);
  if (entry == nullptr || !entry->held) return std::nullopt;
  return entry->held_id;
}

void note_made_file_left(const FileIdentity& id, std::int64_t size) {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  if (const auto at = ledger->held.find(id); at != ledger->held.end()) at->second.size = size;
}

void forget_held_file(const FileIdentity& id) {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  const auto at = ledger->held.find(id);
  if (at == ledger->held.end()) return;
  unhold(*ledger, id, at->second);
  ledger->held.erase(at);
}

void forget_held_files() {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  for (const auto& [id, held] : ledger->held) unhold(*ledger, id, held);
  ledger->held.clear();
}

void prepare_held_file_swap(std::string_view name) {
  FileLedger& ledger = ledger_now();
  slot_of(ledger, name);
  if (!ledger.spare_held.empty()) return;
  LedgerHeldFiles room;
  room.try_emplace(FileIdentity{});
  ledger.spare_held = room.extract(room.begin());
}

void held_file_swapped(std::string_view own, std::string_view name, const FileIdentity& mine,
                       const FileIdentity& old, int left) {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  const auto named = ledger->index.find(name);
  const auto from = ledger->index.find(own);
  if (named == ledger->index.end() || from == ledger->index.end()) return;
  // The run's file is known by the name it took from now on. An earlier file the run made under
  // that name, gone astray, stays held as made there: the end names it.
  LedgerEntry& entry = ledger->entries[named->second];
  LedgerEntry& kept = ledger->entries[from->second];
  if (const auto at = ledger->held.find(mine); at != ledger->held.end()) at->second.entry = named->second;
  if (kept.held && kept.held_id == mine) kept.held = false;
  entry.held = true;
  entry.held_id = mine;
  if (left == 0) return;
  // The old version stays under the run's own name, held, so that the run names it.
  kept.old_stays = left;
  kept.old_stays_for = mine;
  entry.old_stays_in = from->second;
  const LedgerHeld stays{from->second, 0, true};
  if (const auto at = ledger->held.find(old); at != ledger->held.end()) {
    unhold(*ledger, old, at->second);
    at->second = stays;
  } else if (!ledger->spare_held.empty()) {
    ledger->spare_held.key() = old;
    ledger->spare_held.mapped() = stays;
    ledger->held.insert(std::move(ledger->spare_held));
  }
}

std::vector<FileAstray> made_files_astray(std::int64_t (*size_now)(const FileIdentity&)) {
  std::vector<FileAstray> found;
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return found;
  ledger->steps += ledger->held.size();
  for (const auto& [id, held] : ledger->held) {
    if (held.old_version) continue;
    const std::string& name = ledger->entries[held.entry].name;
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
      found.push_back({name, FileAstray::How::kNowhere});
      continue;
    }
    const std::int64_t writing = size_now(id);
    const std::int64_t left = writing >= 0 ? writing : held.size;
    const FileIdentity now{static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino)};
    if (now != id) {
      found.push_back({name, FileAstray::How::kElsewhere});
    } else if (static_cast<std::int64_t>(st.st_size) != left) {
      found.push_back({name, FileAstray::How::kChanged});
    }
  }
  return found;
}

const std::string* old_version_left_in(std::string_view name) {
  const LedgerEntry* entry = ledger_entry(name);
  const FileLedger* ledger = ledger_if_any();
  if (entry == nullptr || !entry->held || entry->old_stays_in >= ledger->entries.size()) return nullptr;
  const LedgerEntry& kept = ledger->entries[entry->old_stays_in];
  return kept.old_stays != 0 && kept.old_stays_for == entry->held_id ? &kept.name : nullptr;
}

std::vector<OldVersionLeft> take_old_versions_left() {
  std::vector<OldVersionLeft> left;
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return left;
  for (const auto& [id, held] : ledger->held) {
    const LedgerEntry& entry = ledger->entries[held.entry];
    if (held.old_version && entry.old_stays != 0) left.push_back({entry.name, entry.old_stays, id});
  }
  std::erase_if(ledger->held, [&](const auto& item) {
    if (!item.second.old_version) return false;
    unhold(*ledger, item.first, item.second);
    return true;
  });
  return left;
}
