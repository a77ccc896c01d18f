// The file-name echo VXIEFN and the sequential close CLSEQ.
#include "run/file_name_echo.h"

#include <algorithm>

#include "run/file_positioning.h"
#include "run/unit_io.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kClseq = "CLSEQ";

// The longest file name shown, and the longest line written.
constexpr std::size_t kNameLength = 128;
constexpr std::size_t kLineLength = 128;
// A label and a name longer than this together go on two lines.
constexpr std::size_t kOneLineWidth = 71;

void write_name_line(int iout, const std::string& line) {
  VXTOWE('u', iout, 'x', line.substr(0, kLineLength));
}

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

void echo_file_name(int iout, const std::string& full_name, const std::string& label) {
  const std::string name(trim_right(full_name.substr(0, std::min(full_name.size(), kNameLength))));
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
