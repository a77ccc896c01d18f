// The temporary LOG file, its copy into the chosen LOG file, the end of the
// temporary-LOG phase, and the file-name lines of the Report file.
#include "commands/log_report.h"

#include <cstdint>
#include <new>

#include "commands/command_state.h"
#include "run/release_info.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "files/file_suffixes.h"
#include "run/text/io_status.h"
#include "run/story/file_ledger.h"
#include "run/text/log_copy_cuts.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/units/unit_files.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/constants_clock.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxfnrp = "VXFNRP";
constexpr const char* kVxlfrp = "VXLFRP";
constexpr const char* kVxplog = "VXPLOG";
constexpr const char* kVxtlg = "VXTLG ";
constexpr const char* kVxtlog = "VXTLOG";

constexpr std::size_t kCopyBuffer = kLogCopyLength;
constexpr std::size_t kReportLine = 200;
constexpr std::size_t kReportName = 76;
// The longest Report line copied whole (its lines are cut at kReportLine).
constexpr std::size_t kCopiedReportLine = 1024;
constexpr const char* kMoveReport = "move_report";

// True when the temporary LOG is in a mode that fits the silent setting.
bool temporary_mode_fits(char mode, int silent) {
  return (mode == 'l' && silent != 0) || (mode == 'b' && silent == 0);
}

// After a failed copy the temporary file stays the LOG in use and keeps the
// whole LOG: it is put back at its end, before the sentinel when that was
// written, so that the lines that follow extend it and nothing printed so
// far is lost. When it cannot be put back, nothing more is written into it.
// The user is told where the LOG is.
void keep_temporary_log(int tunit, bool before_sentinel) {
  std::string own = private_errmes();
  int at_end = 0;
  ENDSEQ(tunit, "formatted", at_end, own);
  if (at_end == 1 && before_sentinel) VXBSP(tunit, 1, own);
  if (is_error(own) || at_end != 1) {
    std::string off = private_errmes();
    VXSLOG(0, 0, ' ', off);
  }
  std::string shown = private_errmes();
  VXIEFN(0, tunit, "The LOG so far is kept whole in file", shown);
}

// Closes and deletes the file on UNIT, whose lines are whole in their copy on COPY, and frees the
// unit. A file that stays (its folder refused its deletion) is named at the end of the run; the
// copy goes on as the file in use, so that failure is no failure of the copy. A run that ends at
// once from here on keeps the copy as it kept the file.
void drop_copied_file(int unit, int copy, std::string& errmes) {
  if (const std::string* name = unit_open_name(copy)) carry_kept_file(*name);
  unit_close(unit, false);
  VXUNIT("end", unit, errmes);
}

// VXPLOG's copy itself (below).
void copy_temporary_log(int tunit, int newunit, std::string& errmes);

// The size of the file on UNIT, which is being written at its end.
std::int64_t size_of(int unit) {
  std::int64_t at = 0;
  std::int64_t size = 0;
  unit_position(unit, at, size);
  return size;
}

// Memory ran out while the lines of the file on FROM, SIZE bytes long then, were copied into
// the file on TO: FROM goes on as it was, the lines whole in it, and the copy is deleted. Takes
// no memory.
void undo_copy(int from, std::int64_t size, int to) {
  unit_end_file_at(from, size);
  unit_delete_open_file(to);
}

}  // namespace

void write_log_banner(int iunit, const std::string& progid, std::string& errmes) {
  std::string tmdate(40, ' ');
  VXTDC(tmdate, errmes);
  std::string release(kReleaseTextLength, ' ');
  if (!is_error(errmes)) RELINF(release, errmes);
  if (!is_error(errmes)) {
    VXTOG('f', iunit, "\\n This VANTREX log file was created %t by the program",
          "\\n  %t\\n which accesses some of the routines in",
          " the VANTREX software release\\n  %t\\n", tmdate, progid, release, 0, 0, 0.0f, 0.0f,
          errmes);
  }
}

void VXTLOG(const std::string& progid, std::string& errmes) {
  int unit = 0;
  VXUNIT("new", unit, errmes);
  std::string suffix(4, ' ');
  int suffix_length = 0;
  if (!is_error(errmes)) VXSUF("log", suffix, suffix_length, errmes);
  if (!is_error(errmes)) VXSEFO(0, errmes);
  std::string name(30, ' ');
  if (!is_error(errmes)) VXTMPN(suffix, name, errmes);
  // The first LOG is the record of why a run failed early: no work file.
  forget_work_file(trim_right(name));
  int opened = 0;
  if (!is_error(errmes)) OPFLPN(unit, name, "nwk", "formatted", opened, errmes);
  if (error_passed_on(kVxtlog, errmes)) return;
  VXSEFO(1, errmes);
  if (opened == 0) {
    fail_traced(kVxtlog, "E-Unable to open temporary log file", errmes);
    return;
  }
  VXSLOG(1, unit, 'b', errmes);
  // The record of the run until a LOG takes its lines: a run that ends at once keeps it.
  if (!is_error(errmes)) note_kept_file(std::string(trim_right(name)), kLogKeptLabel);
  if (!is_error(errmes)) start_log_copy_cuts(unit);
  if (!is_error(errmes)) write_log_banner(unit, progid, errmes);
  if (!is_error(errmes)) unlocked_note_from_now(errmes);
  if (is_error(errmes)) PERET(kVxtlog);
}

void VXPLOG(int newunit, std::string& errmes) {
  int silent = 0;
  VXSIL(silent, errmes);
  char mode = 'n';
  int tunit = 0;
  if (!is_error(errmes)) VXLOG(mode, tunit, errmes);
  if (error_passed_on(kVxplog, errmes)) return;
  // A LOG whose name was held had the temporary LOG take its lines in its own mode, which a
  // later answer (the LOG mode asked for with the Command file or the Stored-input file) sets.
  const bool held_mode = !command_state().basic_option_files.held_log.empty() && (mode == 'b' || mode == 'l');
  if (!temporary_mode_fits(mode, silent) && !held_mode) {
    fail_internal(kVxplog, "E-Unexpected TLOGCH", errmes);
    return;
  }

  // Memory that runs out while the lines are copied leaves the temporary file as it was before
  // the end mark, the LOG in use.
  const std::int64_t size = size_of(tunit);
  try {
    copy_temporary_log(tunit, newunit, errmes);
  } catch (const std::bad_alloc&) {
    undo_copy(tunit, size, newunit);
    throw;
  }
}

namespace {

// The copy of VXPLOG from its end mark on: the lines of the temporary LOG on TUNIT into NEWUNIT.
void copy_temporary_log(int tunit, int newunit, std::string& errmes) {
  // A run that ends at once names the copy in the first LOG's place once it holds every line.
  prepare_kept_copy(unit_file_name(tunit), unit_file_name(newunit));
  const std::string sentinel = pad_text(kLogSentinel, kCopyBuffer);
  int status = unit_write_line(tunit, kLogSentinel);
  if (status != kIoOk) {
    keep_temporary_log(tunit, false);
    // The end mark is no line of the LOG, which stays whole.
    report_failed_copy(tunit, status, errmes);
    PERET(kVxplog);
    return;
  }
  VXREW(tunit, errmes);
  if (is_error(errmes)) {
    // The report of the failed rewind follows the sentinel, which stays.
    keep_temporary_log(tunit, false);
    PERET(kVxplog);
    return;
  }
  for (;;) {
    std::string line;
    status = unit_read_line(tunit, log_copy_read_length(), line);
    if (status != kIoOk) break;
    if (pad_letters(line, kCopyBuffer) == sentinel) {
      // A line the temporary LOG lost is lost from the LOG too.
      carry_unseen_write_failures(unit_file_name(tunit), unit_file_name(newunit));
      drop_copied_file(tunit, newunit, errmes);
      if (!is_error(errmes)) end_log_copy_cuts();
      if (is_error(errmes)) PERET(kVxplog);
      return;
    }
    // The line's first characters as read, between whole letters and codes; the line as the
    // terminal showed it when it was no longer.
    const std::string_view kept = std::string_view(line).substr(0, log_copy_length(line));
    status = write_unit_line(newunit, trim_right(kept));
    if (status != kIoOk) {
      // Every line printed from here on also goes to the temporary file,
      // which must first be back at its end.
      keep_temporary_log(tunit, true);
      report_failed_copy(newunit, status, errmes);
      PERET(kVxplog);
      return;
    }
  }
  keep_temporary_log(tunit, true);
  std::string own = private_errmes();
  if (status > 0) {
    VXTO2("\\n  **STOP since error during read from unit number %i.",
          "\\n     (IOSTAT value is %i.)", " ", " ", tunit, status, own);
    set_error(errmes, "E--READ ERROR");
  } else {
    VXTO2("\\n  **STOP since end of file reached during",
          "\\n    a read statement from unit number %i.", " ", " ", tunit, 0, own);
    set_error(errmes, "E--END OF FILE DURING READ");
  }
  PERETM(kVxplog, errmes);
}

}  // namespace

bool move_temporary_log(int unit, std::string& errmes) {
  VXPLOG(unit, errmes);
  if (!is_error(errmes)) return true;
  std::string own = private_errmes();
  CLSEQ(unit, "delete", own);
  VXUNIT("end", unit, own);
  return false;
}

bool move_lines(int from, int to, std::string& errmes) {
  const std::int64_t size = size_of(from);
  int status = unit_rewind(from);
  bool written = true;
  try {
    std::string line;
    while (status == kIoOk) {
      status = unit_read_line(from, kCopiedReportLine, line);
      if (status == kIoOk) {
        status = write_unit_line(to, line);
        written = status == kIoOk;
      }
    }
    if (status == kIoEnd) carry_unseen_write_failures(unit_file_name(from), unit_file_name(to));
  } catch (const std::bad_alloc&) {
    undo_copy(from, size, to);
    throw;
  }
  if (status == kIoEnd) {
    drop_copied_file(from, to, errmes);
    if (is_error(errmes)) PERET(kMoveReport);
    return !is_error(errmes);
  }
  std::string own = private_errmes();
  int at_end = 0;
  ENDSEQ(from, "formatted", at_end, own);
  own = private_errmes();
  CLSEQ(to, "delete", own);
  VXUNIT("end", to, own);
  report_failed_copy(written ? from : to, status, errmes);
  PERET(kMoveReport);
  return false;
}

bool move_report(int from, int to, std::string& errmes) {
  if (!move_lines(from, to, errmes)) return false;
  VXSRPT(1, to, errmes);
  if (is_error(errmes)) PERET(kMoveReport);
  return !is_error(errmes);
}

void VXTLG(int& tlog, int keep, std::string& errmes) {
  if (tlog != 0) {
    int unit = 0;
    if (!temporary_log_unit(kVxtlg, unit, errmes)) return;
    if (keep == 0) {
      CLSEQ(unit, "delete", errmes);
      if (!is_error(errmes)) VXUNIT("end", unit, errmes);
      if (!is_error(errmes)) VXSLOG(0, 0, ' ', errmes);
      if (error_passed_on(kVxtlg, errmes)) return;
    }
    // Deleted, or kept as the run's LOG: no LOG named later takes its lines.
    end_log_copy_cuts();
    tlog = 0;
  }
  VXLFRP(errmes);
  if (is_error(errmes)) PERET(kVxtlg);
}

void VXFNRP(const std::string& label, int iunit, std::string& errmes) {
  report_file_line(label, iunit, unit_file_name(iunit), errmes);
}

void report_file_line(const std::string& label, int iunit, std::string name, std::string& errmes) {
  int stopping = 0;
  VXISTP(stopping);
  bool pending = is_error(errmes);
  int report = 0;
  int runit = 0;
  VXRPT(report, runit, errmes);
  if (is_error(errmes) && !pending) {
    if (stopping == 0) {
      PERET(kVxfnrp);
      return;
    }
    pending = true;
  }
  if (report == 0) return;
  if (!name.empty()) {
    name = cut(name, kReportName);
    VXTOWE('f', runit, 'a', cut(label + " = " + std::string(trim_right(name)), kReportLine));
    return;
  }
  if (pending) return;
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', "   ** INQUIRE ERROR on unit number" + right_aligned(iunit, 6) + ".");
  VXTOWE('t', 0, 'x', "      (IOSTAT value is" + right_aligned(kIoNotConnected, 6) + ".)");
  fail_traced(kVxfnrp, "E-INQUIRE ERROR", errmes);
}

void VXLFRP(std::string& errmes) {
  int stopping = 0;
  VXISTP(stopping);
  bool pending = is_error(errmes);
  auto tolerate = [&]() {
    // A getter failed: go on as if entered with an error, unless the run
    // is still running normally, when the failure is passed up.
    if (is_error(errmes) && !pending) {
      if (stopping == 0) {
        PERET(kVxlfrp);
        return false;
      }
      pending = true;
    }
    return true;
  };
  int report = 0;
  int runit = 0;
  VXRPT(report, runit, errmes);
  if (!tolerate() || report == 0) return;
  char mode = 'n';
  int lunit = 0;
  VXLOG(mode, lunit, errmes);
  // A LOG whose name is held is named once it is in place.
  if (!tolerate() || mode == 'n' || !command_state().basic_option_files.held_log.empty()) return;
  VXFNRP("Log file", lunit, errmes);
  if (is_error(errmes) && !pending && stopping == 0) PERET(kVxlfrp);
}
