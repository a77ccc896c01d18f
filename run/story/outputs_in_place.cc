// The files a run made, checked against their names before success is reported.
#include "run/story/outputs_in_place.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "run/text/io_status.h"
#include "run/line_writers.h"
#include "run/text/messages.h"
#include "run/state/run_control_store.h"
#include "run/state/run_state.h"
#include "run/units/terminal.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_table.h"

namespace {

// Says that the name of FILE, written by this run, no longer leads to it as the run left it.
// Never fails: a run that has failed already says it too.
void tell_astray(const FileAstray& file) {
  const char* how = file.how == FileAstray::How::kNowhere    ? "its name now leads nowhere."
                    : file.how == FileAstray::How::kElsewhere ? "its name now leads elsewhere."
                                                              : "another program has changed it.";
  VXTOWE('t', 0, 'x', " ");
  write_name_line(0, " **FILE '" + file.name + "', WRITTEN BY THIS RUN:");
  VXTOWE('t', 0, 'x', std::string("   ") + how);
  // The run wrote its own file only, never what the name has come to lead to.
  if (file.how == FileAstray::How::kElsewhere) {
    VXTOWE('t', 0, 'x', "   (What it leads to now was not written by this run.)");
  }
}

// Shows on the terminal the lines of the LOG on UNIT so far, read back through the run's own open
// file, and leaves it where its next line goes: a run whose lines went to its LOG only has lost
// them all with the LOG's name.
void show_log_lines(int unit) {
  std::int64_t end = 0;
  std::int64_t size = 0;
  if (unit_flush(unit) != kIoOk || unit_position(unit, end, size) != kIoOk || unit_rewind(unit) != kIoOk) return;
  std::string_view line;
  std::string spill;
  while (unit_read_line_view(unit, static_cast<std::size_t>(end), line, spill) == kIoOk) {
    terminal().write_line(line);
  }
  unit_end_file_at(unit, end);
}

// The LOG's unit, when the run has a LOG; 0 otherwise.
int log_unit(char& mode) {
  RunControlStore& store = run_control_store();
  mode = store.pos(rcpos::kLogMode);
  return mode == 'l' || mode == 'b' ? store.integer(rcint::kLogUnit) : 0;
}

}  // namespace

void tell_log_lost(bool& lost) {
  auto& table = state_part(run_state().open_units);
  lost = table.log_lost_told;
  if (lost) return;
  char mode = 'n';
  const int unit = log_unit(mode);
  const std::optional<FileAstray::How> how = unit == 0 ? std::nullopt : unit_name_astray(unit);
  if (!how) return;
  // Known before anything takes memory: a run that finds none says nothing of the LOG's lines.
  table.log_lost_told = true;
  lost = true;
  if (mode == 'l') {
    speak_without_log();
    show_log_lines(unit);
  }
  tell_astray({unit_file_name(unit), *how});
}

bool log_lost_said_without_memory(int unit) {
  OpenUnitTable* table = run_state().open_units.get();
  if (table == nullptr) return false;
  if (table->log_lost_told) return true;
  const std::optional<FileAstray::How> how = unit_name_astray(unit);
  const std::string* name = unit_open_name(unit);
  if (!how || name == nullptr) return false;
  table->log_lost_told = true;
  std::fputs("\n  **FILE '", stdout);
  std::fputs(name->c_str(), stdout);
  std::fputs("', WRITTEN BY THIS RUN:\n", stdout);
  const bool nowhere = *how == FileAstray::How::kNowhere;
  std::fputs(nowhere ? "    its name now leads nowhere.\n" : "    its name now leads elsewhere.\n", stdout);
  return true;
}

bool outputs_in_place(std::string& errmes) {
  // The LOG first: a run whose lines went to it only shows them before anything more is said.
  bool log_lost = false;
  tell_log_lost(log_lost);
  char mode = 'n';
  const std::string log_name = log_lost ? unit_file_name(log_unit(mode)) : std::string();
  bool astray = log_lost;
  for (const FileAstray& file : unit_files_astray()) {
    if (log_lost && file.name == log_name) continue;
    tell_astray(file);
    astray = true;
  }
  if (!astray) return true;
  set_error(errmes, kOutputsAstrayError);
  return false;
}
