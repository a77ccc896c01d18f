// The line writers: VXTOW's and VXTOWE's lines (the hooks of the run state
// that the message formatter calls); write_data_line writes the many lines of a data file, which are handed to
// the system with the file's buffer rather than one by one. A line to the
// terminal, the LOG or the Report shows each control character it holds
// (of a name, a folder, a line read), and each byte that is part of no
// letter (of a name or a text read from a file), visibly, here and nowhere
// else.
#include "run/line_writers.h"

#include "run/text/error_trace.h"
#include "run/text/log_copy_cuts.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/state/run_state.h"
#include "run/text/shown_lines.h"
#include "run/text/stops_said.h"
#include "run/units/terminal.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_files.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxtow = "VXTOW ";

// The line as written: the spacing blank, then the text without trailing
// blanks (an all-blank or empty text keeps one blank).
std::string spaced(char space, const std::string& text) {
  std::string body = text.empty() ? std::string(" ") : std::string(trimmed(text));
  return space == 'x' ? " " + body : body;
}

std::string status_line(int status) {
  return "     (IOSTAT value is " + right_aligned(status, 12) + ".)";
}

void internal_error(const std::string& text, std::string& errmes) {
  fail_internal(kVxtow, text, errmes);
}

void fail_write(int status, std::string& errmes) {
  VXTIOS(status);
  fail_traced(kVxtow, "E-WRITE ERROR in VXTOW ", errmes);
}

// True when STATUS, that of a line written to UNIT, is success; else the
// failure is reported and stored.
bool report_unit_write(int unit, int status, std::string& errmes) {
  if (status == 0) return true;
  // The file lacks the line, also its first one: the end of the run names it as incomplete.
  note_unseen_write_failure(unit_file_name(unit), status);
  // Every line of this report goes to the terminal, where the user sees it.
  VXTOWE('t', 0, 'x', "  ** ERROR during write to unit number " + right_aligned(unit, 12));
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', " ?? Is the disk full?");
  VXTOWE('t', 0, 'x', status_line(status));
  fail_write(status, errmes);
  return false;
}

// True when the file on IUNIT is the LOG or the Report file, whose lines
// show control characters as the terminal's do.
bool is_run_record(int iunit) {
  if (iunit == 0) return false;
  RunControlStore& store = run_control_store();
  const char mode = store.pos(rcpos::kLogMode);
  const bool log = (mode == 'l' || mode == 'b') && iunit == store.integer(rcint::kLogUnit);
  return log || (store.pos(rcpos::kReportFile) == 'y' && iunit == store.integer(rcint::kReportUnit));
}

// LINE as it goes to the terminal, the LOG or the Report: a control
// character, and a byte of a file's text that is part of no letter, shown by
// its code, so that every such line is whole UTF-8. LENGTH as given, or whole
// when a code made it longer than its text. A form feed alone is the new page
// that the "\f" escape writes: the program's own. A line so lengthened that
// goes to the temporary LOG on LOG_UNIT is noted for the LOG's later copy of
// it, which counts the line as read.
LineLength shown(std::string& line, LineLength length, int log_unit) {
  if (line == "\f") return length;
  std::string as_read;
  if (log_copy_noted(log_unit)) as_read = line;
  if (!show_line(line)) return length;
  note_shown_line(log_unit, as_read, line);
  return LineLength::kWhole;
}

// The record width of the pool unit UNIT; 0 when the pool has no such unit.
int pool_width(int unit) {
  for (std::size_t k = 0; k < kPoolUnits.size(); ++k) {
    if (kPoolUnits[k] == unit) return unit_pool().width[k];
  }
  return 0;
}

// True when TEXT fits the record width of the file on UNIT; else the fault is stored.
bool fits_unit(int unit, char space, const std::string& text, std::string& errmes) {
  int width = 0;
  unit_record_width(unit, width, errmes);
  if (error_passed_on(kVxtow, errmes)) return false;
  if (width < 2) {
    internal_error("E - Output line length too short", errmes);
    return false;
  }
  int limit = space == 'x' ? width - 1 : width;
  if (trimmed_length(text) > limit) {
    internal_error("E - Character string too long", errmes);
    return false;
  }
  return true;
}

// Writes TEXT to the file on UNIT after the width check; false on failure.
bool write_to_unit(int unit, char space, const std::string& text, std::string& errmes) {
  if (!fits_unit(unit, space, text, errmes)) return false;
  std::string line = spaced(space, text);
  LineLength length = LineLength::kWithinRecord;
  if (is_run_record(unit)) length = shown(line, length, unit);
  return report_unit_write(unit, write_unit_line(unit, line, length), errmes);
}

// A line of the never-failing writer: a failure is only remembered, for the
// end of the run to report.
void write_unseen(int unit, const std::string& line, LineLength length) {
  const int status = write_unit_line(unit, line, length);
  if (status != 0) note_unseen_write_failure(unit_file_name(unit), status);
}

// LINE, a terminal line, could not be written to the LOG on UNIT (STATUS). The end of the run
// names the LOG as incomplete; and where the terminal did not show the run's lines (LOG mode
// 'l', a silent run or -lon), it shows them from this one on, so that none is lost unseen.
void log_lost_line(int unit, const std::string& line, int status) {
  note_unseen_write_failure(unit_file_name(unit), status);
  if (run_control_store().pos(rcpos::kLogMode) != 'l') return;
  speak_without_log();
  terminal().write_line(line);
}

// A line of a terminal's LOG copy, from the never-failing writer.
void write_log_unseen(int unit, const std::string& line, LineLength length) {
  const int status = write_unit_line(unit, line, length);
  if (status != 0) log_lost_line(unit, line, status);
}

// VXTOW's LOG copy LINE of the terminal line TEXT, as long as LENGTH allows (whatever the LOG's
// width when ANY_WIDTH); false (the failure reported and stored) when it failed.
bool write_to_log(int unit, char space, const std::string& text, const std::string& line,
                  LineLength length, bool any_width, std::string& errmes) {
  if (!any_width && !fits_unit(unit, space, text, errmes)) return false;
  const int status = write_unit_line(unit, line, length);
  if (status != 0) log_lost_line(unit, line, status);
  return report_unit_write(unit, status, errmes);
}

// True when the terminal took its line, or needs it no longer: a terminal given up at a stop is
// that stop (taken here, unless the line under way holds it off), not a failed write. Else the
// stop that cut a wait for room short, or the terminal's failure, is stored.
bool terminal_took(int status, std::string& errmes) {
  if (status == 0) return true;
  if (status == kTerminalGivenUp) return !stopped_by_signal(kVxtow, errmes);
  if (stopped_while_waiting(status, kVxtow, errmes)) return false;
  VXTOWE('t', 0, 'x', "  **ERROR during write to unit *");
  VXTOWE('t', 0, 'x', status_line(status));
  fail_write(status, errmes);
  return false;
}

// A terminal LINE of a silent run, which goes to the LOG only, kept when asked.
void keep_when_silent(char mode, const std::string& line) {
  if (mode != 'l') return;
  std::optional<std::vector<std::string>>& kept = run_state().silent_lines;
  if (kept) kept->push_back(line);
}

// VXTOWE, with the lines written to files as long as LENGTH allows.
void write_unchecked(char outch, int iunit, char space, const std::string& text,
                     LineLength length) {
  if (space != 'x' && space != 'a') return;
  std::string line = spaced(space, text);
  if (outch == 't' || (outch == 'u' && iunit == 0)) {
    // The LOG mode and unit are read directly: no check may fail here.
    RunControlStore& store = run_control_store();
    char mode = store.pos(rcpos::kLogMode);
    const bool to_log = mode == 'l' || mode == 'b';
    const int log_unit = to_log ? store.integer(rcint::kLogUnit) : 0;
    length = shown(line, length, log_unit);
    if (mode == 'n' || mode == 'b') terminal().write_line(line);
    if (to_log) write_log_unseen(log_unit, line, length);
    keep_when_silent(mode, line);
  } else if (outch == 'f' || outch == 'u') {
    if (is_run_record(iunit)) length = shown(line, length, iunit);
    write_unseen(iunit, line, length);
  }
}

// VXTOW's terminal line TEXT, to the terminal and the LOG as the LOG mode says; a MARKER line
// goes to the LOG whatever its width, and the LOG's later copy of it keeps it whole. False (the
// failure reported and stored) when it failed.
bool write_terminal_line(char space, const std::string& text, bool marker, std::string& errmes) {
  char mode = 'n';
  int log_unit = 0;
  VXLOG(mode, log_unit, errmes);
  if (error_passed_on(kVxtow, errmes)) return false;
  const bool to_log = mode == 'l' || mode == 'b';
  std::string line = spaced(space, text);
  const LineLength length = shown(line, LineLength::kWithinRecord, to_log ? log_unit : 0);
  if (marker && to_log) note_marker_line(log_unit, line);
  const int status = mode == 'n' || mode == 'b' ? terminal().write_line(line) : 0;
  // The LOG has the line whatever became of the terminal's copy.
  if (to_log && !write_to_log(log_unit, space, text, line, length, marker, errmes)) return false;
  keep_when_silent(mode, line);
  return terminal_took(status, errmes);
}

bool is_terminal(char outch, int iunit) {
  return outch == 't' || outch == 'b' || (outch == 'u' && iunit == 0);
}

bool is_file(char outch, int iunit) {
  return outch == 'f' || outch == 'b' || (outch == 'u' && iunit != 0);
}

}  // namespace

void keep_silent_lines() { run_state().silent_lines.emplace(); }

void speak_without_log() {
  std::string own = private_errmes();
  char mode = 'n';
  int unit = 0;
  VXLOG(mode, unit, own);
  VXSSIL(0, own);
  if (mode == 'l') VXSLOG(1, unit, 'b', own);
}

void end_silent_lines(bool show) {
  std::optional<std::vector<std::string>> kept;
  kept.swap(run_state().silent_lines);
  if (!show || !kept) return;
  for (const std::string& line : *kept) terminal().write_line(line);
}

void unit_record_width(int iunit, int& width, std::string& errmes) {
  int query = iunit;
  VXUNIT("width", query, errmes);
  if (error_passed_on("VXWIDE", errmes)) return;
  width = query;
}

void write_prepared_line(char outch, int iunit, char space, const std::string& text,
                         std::string& errmes) {
  if (outch != 't' && outch != 'f' && outch != 'b' && outch != 'u') {
    internal_error("E-Unexpected ACT", errmes);
    return;
  }
  if (space != 'x' && space != 'a') {
    internal_error("E-Unexpected SPACE", errmes);
    return;
  }
  if (is_terminal(outch, iunit) && !write_terminal_line(space, text, false, errmes)) return;
  if (is_file(outch, iunit)) write_to_unit(iunit, space, text, errmes);
}

void write_marker_terminal_line(const std::string& marker, std::string& errmes) {
  write_terminal_line('x', marker, true, errmes);
}

bool write_data_line(int iunit, const std::string& text, std::string& errmes) {
  // What VXTOG makes of "%t" with TEXT towards a file: TEXT without its
  // trailing blanks (one blank for a blank line) as one line, when that
  // fits the unit's width.
  const int width = iunit == 0 || is_error(errmes) ? 0 : pool_width(iunit);
  const std::string_view body = trimmed(text);
  if (width < 2 || static_cast<int>(body.size()) > width) {
    return write_text('f', iunit, text, errmes);
  }
  // A safe point for a stop signal, as every message is.
  if (stopped_by_signal("VXTOG ", errmes)) return false;
  const std::string_view line = body.empty() ? std::string_view(" ") : body;
  if (report_unit_write(iunit, unit_write_line(iunit, line), errmes)) return true;
  // As VXTOG leaves a line whose writing failed.
  write_prepared_line_unchecked('f', iunit, 'a', std::string(line), false);
  PERET("VXTOG ");
  return false;
}

void write_prepared_line_unchecked(char outch, int iunit, char space, const std::string& text,
                                   bool whole) {
  write_unchecked(outch, iunit, space, text, whole ? LineLength::kWhole : LineLength::kWithinRecord);
}
