// The closing lines of the files a run touched, from the ledger's entries.
#include "run/story/files_told.h"

#include <unistd.h>

#include "run/story/ledger_entries.h"

namespace {

// Writes " " and then the lines of TEXT (parted by '\n'); false when a write failed.
bool write_lines(std::string_view text, bool (*write)(std::string_view line)) {
  if (!write(" ")) return false;
  for (std::size_t from = 0;;) {
    const std::size_t end = text.find('\n', from);
    if (!write(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from))) {
      return false;
    }
    if (end == std::string_view::npos) return true;
    from = end + 1;
  }
}

}  // namespace

void tell_made_files_left(bool all_outputs, bool (*is_open)(const std::string& name),
                          bool (*write)(std::string_view line)) {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  all_outputs = all_outputs && !ledger->outputs_written;
  for (LedgerEntry& file : ledger->entries) {
    if (!file.made) continue;
    const bool there = name_leads_to_file(file.name, file.id);
    if (file.making) {
      // Nothing was written to it yet: it goes. A LOG or Report the run was to write there is
      // said not to be there, also when the run has removed its file already.
      if (there) ::unlink(file.name.c_str());
      file.making = false;
      file.gone_due = file.role == MadeFileRole::kLog || file.role == MadeFileRole::kReport;
    }
    const bool output = file.role == MadeFileRole::kOutput && there && (all_outputs || is_open(file.name));
    if ((file.gone_due || output) && !file.told) {
      if (!write_lines(file.left_line, write)) return;
      file.told = true;
    }
    if (file.deletion_untold) {
      if (!write_lines(file.deleted_line, write)) return;
      file.deletion_untold = false;
    }
  }
  // The old versions kept as they were, after every file the run made.
  for (LedgerEntry& kept : ledger->entries) {
    if (!kept.old_kept) continue;
    if (!write_lines(kept.old_kept_line, write)) return;
    kept.old_kept = false;
  }
}
