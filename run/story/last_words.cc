// The last words: fixed texts and lines made beforehand, written through the
// C library's standard output (its buffer had long before) and the unit
// layer's line writer, which takes no memory for a file already open.
#include "run/story/last_words.h"

#include <cstdio>
#include <new>
#include <string>

#include "run/story/file_ledger.h"
#include "run/story/files_told.h"
#include "run/text/io_status.h"
#include "run/story/outputs_in_place.h"
#include "run/state/run_control_store.h"
#include "run/state/run_state.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_files.h"
#include "run/units/unit_io.h"
#include "run/text/utf8_letters.h"

namespace {

constexpr std::string_view kNoMemoryError = "E-Insufficient memory";

// The LOG that the last words go to as well (0: none).
int log_of_last_words = 0;

// A line of the last words, to the terminal and the LOG; false when neither took it.
bool last_line(std::string_view line) {
  const bool shown = std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fputc('\n', stdout) != EOF;
  const bool logged = log_of_last_words != 0 && write_unit_line(log_of_last_words, line, LineLength::kWhole) == kIoOk;
  return shown || logged;
}

bool unit_has_file(const std::string& name) { return unit_open_on(name); }

// A line of the last words after a blank one: LABEL (up to its quote), NAME, and its close.
void name_last(std::string_view label, std::string_view name) {
  constexpr std::string_view kEnd = "'.)";
  char line[4200];
  if (label.size() + name.size() + kEnd.size() > sizeof line) return;
  label.copy(line, label.size());
  name.copy(line + label.size(), name.size());
  kEnd.copy(line + label.size() + name.size(), kEnd.size());
  last_line(" ");
  last_line(std::string_view(line, label.size() + name.size() + kEnd.size()));
}

}  // namespace

void rewrite_without_memory(int unit, std::int64_t at, std::initializer_list<std::string_view> lines) {
  int status = at >= 0 ? unit_end_file_at(unit, at) : kIoOk;
  for (auto line = lines.begin(); status == kIoOk && line != lines.end(); ++line) {
    if (!line->empty()) status = write_unit_line(unit, *line, LineLength::kWithinRecord);
  }
  if (status == kIoOk) return;
  try {
    note_unseen_write_failure(unit_file_name(unit), status);
  } catch (const std::bad_alloc&) {
  }
}

void report_failed_without_memory(int unit, std::int64_t at, std::string_view error) {
  constexpr std::string_view kError = "Error = ";
  if (error.empty() || error.front() != 'E') error = kNoMemoryError;
  char line[100];
  kError.copy(line, kError.size());
  const std::size_t room = sizeof line - kError.size();
  const std::size_t length = error.size() > room ? letter_cut(error, room) : error.size();
  error.copy(line + kError.size(), length);
  rewrite_without_memory(unit, at, {"Status = error", std::string_view(line, kError.size() + length)});
}

int end_run_without_memory(int log_unit, std::string_view errmes, bool in_run) {
  const std::string* log_name = log_unit != 0 ? unit_open_name(log_unit) : nullptr;
  log_of_last_words = log_name != nullptr ? log_unit : 0;
  // A LOG the end of the run has closed holds its closing lines: it is named all the same.
  const std::string* log_kept = log_name != nullptr ? log_name : made_log_name();
  // A Report not yet finished ends as every Report does, whatever stopped the run; one kept
  // from its name is named where it is.
  const std::string* report_name = nullptr;
  if (in_run) {
    RunControlStore& store = run_control_store();
    const int report = store.integer(rcint::kReportUnit);
    report_name = store.pos(rcpos::kReportFile) == 'y' ? unit_open_name(report) : nullptr;
    if (report_name != nullptr && !run_state().report_finished) {
      report_failed_without_memory(report, -1, trimmed(errmes));
      run_state().report_finished = true;
    }
  }
  const bool report_elsewhere = report_name != nullptr && report_kept_elsewhere();
  // What was being made goes, and what is left is named, among the closing lines.
  tell_made_files_left(true, unit_has_file, last_line);
  if (report_elsewhere) name_last(" (The Report of this run is in file '", *report_name);
  // The answers stored so far are named where they are, as the end of a run names them.
  if (in_run && run_control_store().pos(rcpos::kStoringAnswers) == 'y') {
    const int unit = run_control_store().integer(rcint::kStoringAnswersUnit);
    const std::string* stored = unit_open_name(unit);
    if (stored != nullptr && !unit_name_astray(unit)) name_last(" (Inputs are stored on file '", *stored);
  }
  // A LOG that another program took from its name is said so, and not named as holding the lines.
  const bool log_lost = log_kept != nullptr && log_lost_said_without_memory(log_unit);
  std::fputs("\n (E-Insufficient memory)\n (The program terminated with an error.)\n", stdout);
  if (log_kept != nullptr && !log_lost) {
    std::fputs(" (Output has also been written to log file '", stdout);
    std::fputs(log_kept->c_str(), stdout);
    std::fputs("'.)\n", stdout);
  }
  std::fflush(stdout);
  // A LOG still open never had its closing lines (the end of the run closes it once they are
  // written): it gets the same last words, each handed on as it is, taking no memory.
  if (log_name != nullptr) {
    for (const std::string_view line :
         {"  ", " (E-Insufficient memory)", " (The program terminated with an error.)", "  "}) {
      if (write_unit_line(log_unit, line) != kIoOk) break;
    }
  }
  log_of_last_words = 0;
  return 1;
}
