// The LOG's and the Report's last lines.
#include "run/story/log_and_report_ends.h"

#include <string_view>

#include "run/constants_clock.h"
#include "run/text/io_status.h"
#include "run/story/last_words.h"
#include "run/story/file_ledger.h"
#include "run/run_control.h"
#include "run/units/unit_io.h"

std::string run_ended_line(std::string& errmes) {
  // VXTDC writes the time into a field of 40 blanks, and the blanks it leaves at the end are
  // trimmed off.
  std::string tmdate(40, ' ');
  VXTDC(tmdate, errmes);
  return cut(" This run ended " + std::string(trim_right(tmdate)), 75);
}









void log_closing_lines(bool shown, int unit, bool memory, const std::string& terminal_failure,
                       std::string& errmes, int warnings) {
  if (memory) {
    VXTOWE('f', unit, 'x', " ");
    VXTOWE('f', unit, 'x', kNoMemoryLine);
  }
  if (!terminal_failure.empty()) {
    VXTOWE('f', unit, 'x', " ");
    // terminal_output_failed leaves its bracket open, closed here: for "x" the line ends "failed
    // (x).)".
    VXTOWE('f', unit, 'a', terminal_output_failed(terminal_failure) + ")");
  }
  if (shown) {
    result_lines('f', unit, errmes, warnings);
  } else {
    // This must come before the LOG is turned off below, or the terminal's copy would no longer
    // reach it.
    result_lines('t', 0, errmes, warnings);
  }
  VXSLOG(0, 0, ' ', errmes);
  const std::string ended = run_ended_line(errmes);
  VXTOWE('f', unit, 'x', " ");
  VXTOWE('f', unit, 'x', ended);
}







void log_failed_without_memory(int unit, std::int64_t closing_at, bool memory_logged,
                               const std::string& ended) {
  constexpr std::string_view kBlank = "  ";
  // A part left out keeps its place as an empty string: with MEMORY_LOGGED and no ENDED, the
  // second, sixth and seventh are empty.
  rewrite_without_memory(unit, closing_at,
                         {kBlank, memory_logged ? "" : " (E-Insufficient memory)", kBlank,
                          kTerminated, kBlank, ended.empty() ? "" : kBlank, ended});
}









bool restate_log_result(int unit, std::int64_t closing_at, const std::string& terminal_failure,
                        const ResultsSaid& said, bool memory_logged, std::string& errmes,
                        int warnings) {
  // CLOSING_AT is -1 when the position could not be read before the closing lines; the unit is
  // then left untouched.
  if (closing_at < 0 || unit_end_file_at(unit, closing_at) != kIoOk) return false;
  for (const std::string& line : said.log_failures) {
    VXTOWE('f', unit, 'x', " ");
    VXTOWE('f', unit, 'x', line);
  }
  // SHOWN is passed as true whatever the terminal showed: the LOG copy is off by now, so the
  // result must go straight to UNIT.
  log_closing_lines(true, unit, said.memory && !memory_logged, terminal_failure, errmes, warnings);
  return true;
}

bool write_report_status(int unit, std::int64_t status_at, const std::string& errmes) {
  const bool ok = !is_error(errmes);
  try {
    if (ok) {
      VXTOWE('f', unit, 'a', "Status = ok");
    } else {
      VXTOWE('f', unit, 'a', "Status = error");
      VXTOWE('f', unit, 'a', cut("Error = " + std::string(trimmed(errmes)), 100));
    }
  } catch (const std::bad_alloc&) {
    // Thrown on after the rewrite, so that end_step still fails the run and records that memory
    // failed.
    if (status_at >= 0) report_failed_without_memory(unit, status_at, trimmed(errmes));
    throw;
  }
  // Flushed now, so that a failed write is known before the terminal or the LOG gives the result.
  const int flushed = unit_flush(unit);
  if (flushed != kIoOk) note_unseen_write_failure(unit_file_name(unit), flushed);
  // A failure noted earlier for this file also makes this false, not just one from the flush
  // above.
  return ok && !write_failure_noted(unit_file_name(unit));
}

void restate_report_status(int unit, std::int64_t status_at, const std::string& errmes) {
  try {
    const int back = unit_end_file_at(unit, status_at);
    if (back != kIoOk) {
      // Nothing more is written here, so no second Status follows the first.
      note_unseen_write_failure(unit_file_name(unit), back);
      return;
    }
    write_report_status(unit, status_at, errmes);
  } catch (const std::bad_alloc&) {
    report_failed_without_memory(unit, status_at, trimmed(errmes));
    throw;
  }
}
