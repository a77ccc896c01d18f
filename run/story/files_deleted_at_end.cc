// The deletions at the end of a run, each walking the ledger once.
#include "run/story/files_deleted_at_end.h"

#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/story/ledger_entries.h"
#include "run/units/unit_io.h"

namespace {

// A file of the run's own that is deleted when the run ends without memory: a temporary name's, or
// a work file (the copy beside a held file's old version, which holds no whole output yet).
bool work_of_the_run(const std::string& name) { return is_temporary_name(name) || work_file_noted(name); }

}  // namespace

std::vector<std::string> files_to_delete_at_end() {
  std::vector<std::string> names;
  if (FileLedger* ledger = ledger_if_any(); ledger != nullptr) {
    for (const LedgerEntry& file : ledger->walked()) {
      if (file.delete_at_end) names.push_back(file.name);
    }
  }
  return names;
}

void delete_files_made_for_the_end() {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  for (std::size_t k = 0, n = ledger->walked().size(); k < n; ++k) {
    if (!ledger->entries[k].delete_at_end) continue;
    ledger->entries[k].delete_at_end = false;
    delete_own_file(ledger->entries[k].name);
  }
}

void delete_held_names() {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  for (std::size_t k = 0, n = ledger->walked().size(); k < n; ++k) {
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
  unit_delete_open_files(work_of_the_run, kept);
  // Closed ones too (a new Header Array file beside its old version is made at once and written
  // later), but the file on KEPT.
  const std::string* kept_name = kept != 0 ? unit_open_name(kept) : nullptr;
  for (std::size_t k = 0, n = ledger->walked().size(); k < n; ++k) {
    const LedgerEntry& file = ledger->entries[k];
    const bool work = file.work && (kept_name == nullptr || *kept_name != file.name);
    if ((file.holds_name && !file.replaced) || work) delete_own_file(file.name);
  }
}

void delete_specified_file(char key, std::string& errmes) {
  int flag = 0;
  int unit = 0;
  std::string name(256, ' ');
  VXDFRO(std::string("?") + key, flag, unit, name, errmes);
  if (flag == 0) return;
  const bool matches = key == 'o' ? !is_error(errmes) : is_error(errmes);
  if (!matches) {
    CLSEQ(unit, "keep", errmes);
    return;
  }
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', key == 'o' ? "(Ran ok so deleting specified file)"
                                 : "(Ran with error so deleting specified file)");
  VXTOWE('t', 0, 'x', "(Specified file is " + std::string(trim_right(name)));
  CLSEQ(unit, "delete", errmes);
}
