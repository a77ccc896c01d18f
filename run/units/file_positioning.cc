// Rewind, backspace, end-file, close and positioning at the end of a
// sequential file, with the reports of their failures.
#include "run/units/file_positioning.h"

#include <optional>

#include "run/text/error_trace.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/state/run_control_store.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kClfile = "CLFILE";
constexpr const char* kEndseq = "ENDSEQ";
constexpr const char* kVxbsp = "VXBSP";

// The three lines that report a failed rewind or close: a blank line, what
// failed on which unit, the status code; then the run-time's text for it.
void report_unit_failure(const std::string& what, int iunit, int status) {
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', "   ** ERROR " + what + " file attached to unit number" + right_aligned(iunit, 6) + ".");
  VXTOWE('t', 0, 'x', "      (IOSTAT value is " + right_aligned(status, 6) + ".)");
  VXTIOS(status);
}

// Reads past one record without keeping it: a line, or an unformatted record.
int pass_record(int iunit, bool formatted) {
  if (!formatted) return unit_skip_record(iunit);
  std::string line;
  return unit_read_line(iunit, 0, line);
}

// The read failure of ENDSEQ, in either pass.
void report_read_failure(int iunit, int status, std::string& errmes) {
  VXTO2("\\n  **STOP since error during read from unit number %i.", "\\n     (IOSTAT value is %i.) ", " ", " ",
        iunit, status, errmes);
  fail_after_print(kEndseq, "E-Read error", errmes);
}

}  // namespace

int NLFNAM(const std::string& name, int /*largest*/, std::string& /*errmes*/) {
  return static_cast<int>(trim_right(name).size());
}

void VXREW(int iunit, std::string& errmes) {
  const bool pending = is_error(errmes);
  // What is still held for a file being written is handed on first: a
  // failure there is a write error, not one of the rewind or of a read after it.
  int status = unit_flush(iunit);
  if (status != kIoOk && status != kIoNotConnected && !pending) {
    VXWERR(iunit, status, errmes);
    PERETM("VXREW", errmes);
    return;
  }
  status = unit_rewind(iunit);
  if (status == kIoOk || pending) return;
  report_unit_failure("rewinding", iunit, status);
  fail_traced("VXREW", "E-ERROR REWINDING FILE", errmes);
}

void VXBSP(int iunit, int n, std::string& errmes) {
  for (int i = 1; i <= n; ++i) {
    int status = unit_backspace(iunit);
    if (status == kIoOk) continue;
    VXTO2("\\n  ** ERROR backspacing file attached to unit number %i.", "\\n     (IOSTAT value is %i.) ", " ",
          " ", iunit, status, errmes);
    if (error_passed_on(kVxbsp, errmes)) return;
    VXTIOS(status);
    fail_traced(kVxbsp, "E-ERROR backspacing file", errmes);
    return;
  }
}

void VXWNDF(int iunit, std::string& errmes) {
  int status = unit_end_file(iunit);
  if (status == kIoOk) return;
  VXEFER(iunit, status, errmes);
  PERETM("VXWNDF", errmes);
}

void CLFILE(int iunit, const std::string& status, std::string& errmes) {
  const bool pending = is_error(errmes);
  int stopping = 0;
  VXISTP(stopping);
  bool keep = true;
  if (status == "keep") {
    keep = true;
  } else if (status == "delete") {
    keep = false;
  } else if (!pending) {
    VXPGER(0, errmes);
    VXTOWE('t', 0, 'x', " Status must be lowercase 'keep' or 'delete'");
    fail_traced(kClfile, "E-Unexpected status", errmes);
    return;
  } else {
    VXTOWE('t', 0, 'x', " (In subroutine CLFILE,");
    VXTOWE('t', 0, 'x', "  status set to 'keep' for file in fatal error situation.)");
  }
  const std::string name = unit_file_name(iunit);
  const std::optional<UnitOpenSpec> spec = unit_spec(iunit);
  int rc = unit_close(iunit, keep);
  // Closing a unit that holds no file does nothing, as a run-time's close does.
  if (rc == kIoOk || rc == kIoNotConnected) return;
  // A kept output file whose last bytes could not be written is incomplete:
  // the end of the run names it, also when the failure is not reported here.
  if (keep && spec && spec->access != UnitAccess::kRead) note_unseen_write_failure(name, rc);
  if (pending) return;
  report_unit_failure("closing", iunit, rc);
  fail_traced(kClfile, "E-Error closing unit", errmes);
}

void ENDSEQ(int iunit, const std::string& filtyp, int& atend, std::string& errmes) {
  atend = 0;
  const std::string type = lower_case(filtyp);
  const bool formatted = type == "formatted";
  if (!formatted && type != "header" && type != "unformatted") {
    fail_traced(kEndseq, "E-UNEXPECTED FILE TYPE", errmes);
    return;
  }
  VXREW(iunit, errmes);
  if (error_passed_on(kEndseq, errmes)) return;
  // A file this run wrote and closed, still as it was left, need not be
  // read through: its records and lines were whole when it was closed.
  if (unit_to_end_as_left(iunit)) {
    atend = 1;
    return;
  }
  int count = 0;
  int status = kIoOk;
  while ((status = pass_record(iunit, formatted)) == kIoOk) ++count;
  if (status != kIoEnd) {
    report_read_failure(iunit, status, errmes);
    return;
  }
  VXREW(iunit, errmes);
  if (error_passed_on(kEndseq, errmes)) return;
  for (int i = 1; i <= count; ++i) {
    status = pass_record(iunit, formatted);
    if (status == kIoOk) continue;
    if (status != kIoEnd) {
      report_read_failure(iunit, status, errmes);
      return;
    }
    VXTO("\\n Premature end-of-file on second pass", errmes);
    if (!is_error(errmes)) {
      VXTO2("  (Unit number is %i, IOSTAT value is %i.)", "\\x", " ", " ", iunit, status, errmes);
    }
    fail_after_print(kEndseq, "E-Premature EOF", errmes);
    return;
  }
  atend = 1;
}
