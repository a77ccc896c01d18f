// The deletions at the end of a run, each walking the ledger once.
#include "run/story/files_deleted_at_end.h"

#include "run/file_name_echo.h"
#include "run/story/ledger_entries.h"
#include "run/unit_io.h"

namespace {

bool temporary(const std::string& name) { return is_temporary_name(name); }

}  // namespace

std::vector<std::string> files_to_delete_at_end() {
  std::vector<std::string> names;
  if (FileLedger* ledger = ledger_if_any(); ledger != nullptr) {
    for (const LedgerEntry& file : ledger->entries) {
      if (file.delete_at_end) names.push_back(file.name);
    }
  }
  return names;
}

void delete_files_made_for_the_end() {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  for (std::size_t k = 0; k < ledger->entries.size(); ++k) {
    if (!ledger->entries[k].delete_at_end) continue;
    ledger->entries[k].delete_at_end = false;
    delete_own_file(ledger->entries[k].name);
  }
}

void delete_held_names() {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  for (std::size_t k = 0; k < ledger->entries.size(); ++k) {
    LedgerEntry& file = ledger->entries[k];
    if (!file.holds_name) continue;
    const bool replaced = file.replaced;
    file.holds_name = file.replaced = false;
    // Where the run put its file in place of an old version and then ended before opening it,
    // the name keeps that file, named as an output of an ended run is: the old version is gone.
    if (replaced) {
      echo_file_name(0, ledger->entries[k].name, kRetainedLabel);
    } else {
      delete_own_file(ledger->entries[k].name);
    }
  }
}

void delete_open_temporary_files(int kept) {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  unit_delete_open_files(temporary, kept);
  for (std::size_t k = 0; k < ledger->entries.size(); ++k) {
    if (ledger->entries[k].holds_name && !ledger->entries[k].replaced) delete_own_file(ledger->entries[k].name);
  }
}
