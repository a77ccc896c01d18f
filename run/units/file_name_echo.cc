// The file-name echo VXIEFN and the sequential close CLSEQ.
#include "run/units/file_name_echo.h"

#include <new>

#include "run/text/error_trace.h"
#include "run/story/file_ledger.h"
#include "run/units/file_positioning.h"
#include "run/text/messages.h"
#include "run/state/run_control_store.h"
#include "run/text/shown_lines.h"
#include "run/state/stop_flags.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kClseq = "CLSEQ";

// A label and a name longer than this together go on two lines.
constexpr std::size_t kOneLineWidth = 71;

}  // namespace

void VXIEFN(int iout, int iunit, const std::string& label, std::string& errmes) {
  const bool pending = is_error(errmes);
  // The unit layer knows the name a file was opened with; a unit without a
  // file has a blank name, which the question reports with status 0.
  const std::string name(trim_right(unit_file_name(iunit)));
  if (!name.empty()) {
    echo_file_name(iout, name, label);
    return;
  }
  if (pending) return;
  const int status = 0;
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', "   ** INQUIRE ERROR on unit number" + right_aligned(iunit, 6) + ".");
  VXTOWE('t', 0, 'x', "      (IOSTAT value is" + right_aligned(status, 6) + ".)");
  VXTIOS(status);
  fail_traced("VXIEFN", "E-INQUIRE ERROR", errmes);
}

// The name is shown whole: a run never fails, nor shows a name cut short,
// for the length of a name it was given.
void echo_file_name(int iout, const std::string& full_name, const std::string& label) {
  std::string name(trim_right(full_name));
  // A file named left is named so once: the end of the run does not name it again.
  if (iout == 0 && label == kRetainedLabel) made_file_told(name);
  // A file that names itself shows the name as the terminal does, a byte of
  // no letter by its code, so that the file stays whole UTF-8.
  if (iout != 0) show_line(name);
  VXTOWE('u', iout, 'x', " ");
  const std::size_t width = label.size() + (iout != 0 ? 2 : 0);
  const std::string open = iout != 0 ? "! (" : "(";
  if (width + name.size() > kOneLineWidth) {
    write_name_line(iout, open + label);
    write_name_line(iout, (iout != 0 ? "! '" : " '") + name + "'.)");
  } else {
    write_name_line(iout, open + label + " '" + name + "'.)");
  }
}

bool report_old_file_deleted(const std::string& name, const char* routine, std::string& errmes) {
  {
    // The file is gone: the user learns so, whatever stops the run now, also when memory runs
    // out (at the end of the run then, from the line made ready before it went). One that its
    // folder kept from deletion is named where it stays.
    const StopTakenAfter later;
    const std::string left = old_version_left(name);
    if (left.empty()) {
      VXTO1("\\n  (Existing file \\b'%s'\\b has been deleted.)", name, 0, errmes);
      old_version_deletion_told(trim_right(name));
    } else {
      VXTO1("\\n  (Existing file \\b'%s'\\b has been replaced:", name, 0, errmes);
      if (!is_error(errmes)) VXTO1("   its old version is left in file \\b'%s'\\b.)", left, 0, errmes);
    }
  }
  if (error_passed_on(routine, errmes)) return false;
  return !stopped_by_signal(routine, errmes);
}

void CLSEQ(int iunit, const std::string& status, std::string& errmes) {
  int stopping = 0;
  VXISTP(stopping);
  const bool pending = is_error(errmes);
  VXREW(iunit, errmes);
  if (!pending && is_error(errmes) && stopping == 0) {
    PERET(kClseq);
    return;
  }
  CLFILE(iunit, status, errmes);
  if (!pending && is_error(errmes) && stopping == 0) PERET(kClseq);
}
