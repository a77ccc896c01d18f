// The closing lines of the files a run touched, from the ledger's entries.
#include "run/story/files_told.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "run/units/file_name_echo.h"
#include "run/text/io_status.h"
#include "run/story/ledger_entries.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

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

// True when the output FILE, still there, is left unfinished: open on a unit; or, before every
// statement was done, one whose statements the run writes and has not all carried out, or any
// other when ALL_OUTPUTS.
bool left_unfinished(const LedgerEntry& file, bool all_outputs, bool (*is_open)(const std::string& name)) {
  if (is_open(file.name)) return true;
  if (ledger_if_any()->outputs_written) return false;
  return file.statement_output ? !file.writes_done : all_outputs;
}

}  // namespace

bool closing_line(std::string_view line) {
  if (line == " ") {
    VXTOWE('t', 0, 'x', " ");
  } else {
    write_name_line(0, std::string(line));
  }
  return true;
}

void tell_unfinished_outputs(bool (*write)(std::string_view line)) {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  for (LedgerEntry& file : ledger->walked()) {
    // A name still held by the run's empty file is the end's to delete (or, put in place of its
    // old version, to name): files_deleted_at_end.h.
    if (!file.made || file.told || file.holds_name || file.role != MadeFileRole::kOutput || !file.statement_output ||
        file.writes_done || !name_leads_to_file(file.name, file.id)) {
      continue;
    }
    if (!write_lines(file.left_line, write)) return;
    file.told = true;
  }
}

void tell_made_files_left(bool all_outputs, bool (*is_open)(const std::string& name),
                          bool (*write)(std::string_view line)) {
  FileLedger* ledger = ledger_if_any();
  if (ledger == nullptr) return;
  for (LedgerEntry& file : ledger->walked()) {
    if (!file.made) continue;
    const bool there = name_leads_to_file(file.name, file.id);
    if (file.making) {
      // Nothing was written to it yet: it goes. A LOG or Report the run was to write there is
      // said not to be there, also when the run has removed its file already.
      if (there) ::unlink(file.name.c_str());
      file.making = false;
      file.gone_due = file.role == MadeFileRole::kLog || file.role == MadeFileRole::kReport;
    }
    const bool output = file.role == MadeFileRole::kOutput && there && left_unfinished(file, all_outputs, is_open);
    if ((file.gone_due || output) && !file.told) {
      // A LOG or Report not there since another program took it is said so.
      const bool taken = file.gone_due && file.taken && !file.taken_told;
      if (!write_lines(taken ? file.taken_line : file.left_line, write)) return;
      file.told = true;
      file.taken_told = file.taken_told || taken;
    }
    if (file.deletion_untold) {
      if (!write_lines(file.deleted_line, write)) return;
      file.deletion_untold = false;
    }
  }
  // The old versions kept as they were, after every file the run made; one taken by another
  // program, or moved aside by the run and left there, is said so.
  for (LedgerEntry& kept : ledger->walked()) {
    const bool taken = kept.taken && !kept.taken_told && (kept.old_kept || !kept.old_left_in.empty());
    if (!kept.old_kept && !taken) continue;
    if (!write_lines(taken ? kept.taken_line : kept.old_kept_line, write)) return;
    kept.old_kept = false;
    kept.taken_told = kept.taken_told || taken;
  }
}

std::vector<std::string> report_unseen_write_failures(const std::string& log_name,
                                                      std::vector<std::string>& told,
                                                      std::string& errmes) {
  std::vector<std::string> lines;
  for (const UnseenWriteFailure& failure : take_unseen_write_failures()) {
    if (!is_error(errmes)) set_error(errmes, "E-WRITE ERROR");
    if (std::find(told.begin(), told.end(), failure.name) != told.end()) continue;
    told.push_back(failure.name);
    made_file_told(failure.name);
    const bool log = failure.name == log_name;
    lines.push_back(std::string("(%%Error. A write to ") + (log ? "the LOG file '" : "file '") +
                    failure.name + "' failed (" + io_status_text(failure.status) + "): the " +
                    (log ? "LOG" : "file") + " is incomplete.)");
    VXTOWE('t', 0, 'x', " ");
    VXTOWE('t', 0, 'x', lines.back());
  }
  return lines;
}

void tell_files_not_deleted() {
  for (const FileNotDeleted& left : take_files_not_deleted()) {
    const bool refused = left.status == EACCES || left.status == EPERM || left.status == EROFS;
    VXTOWE('t', 0, 'x', " ");
    write_name_line(0, "  (File '" + left.name + "' is left: " +
                           (refused ? "its folder refused its deletion (" : "its deletion failed (") +
                           io_status_text(left.status) + ").)");
  }
}

bool tell_taken_by_another(std::string_view name, bool (*write)(std::string_view line)) {
  LedgerEntry* entry = ledger_entry(name);
  if (entry == nullptr || !entry->taken) return false;
  if (!entry->taken_told) write_lines(entry->taken_line, write);
  entry->taken_told = entry->told = true;
  return true;
}
