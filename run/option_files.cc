// Opening the new output files of the basic options, with the check that a
// new file is none of the run's input files.
#include "run/option_files.h"

#include <filesystem>

#include "files/prompted_open.h"
#include "files/unit_io.h"
#include "run/command_line.h"
#include "run/dialogue.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"

namespace {

// Two names are one file when the file system says so, or, for a file that
// does not exist yet, when their absolute paths are equal.
bool same_file(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  const fs::path pa{std::string(trim(a))};
  const fs::path pb{std::string(trim(b))};
  std::error_code ec;
  if (fs::exists(pa, ec) && fs::exists(pb, ec)) {
    bool same = fs::equivalent(pa, pb, ec);
    if (!ec) return same;
  }
  fs::path na = fs::absolute(pa, ec).lexically_normal();
  fs::path nb = fs::absolute(pb, ec).lexically_normal();
  return !ec && na == nb;
}

}  // namespace

void refuse_input_file_name(const std::string& name, std::string& errmes) {
  CommandLineSettings& line = command_line_settings();
  std::string kind;
  char state = 'n';
  int unit = 0;
  std::string own(70, ' ');
  VXSTI(state, unit, own);
  if (line.sti != 0 && same_file(name, line.sti_name)) {
    kind = "Stored-input file";
  } else if ((state == 'u' || state == 'a') && same_file(name, unit_file_name(unit))) {
    kind = "Stored-input file";
  } else if (line.cmf != 0 && same_file(name, line.cmf_name)) {
    kind = "Command file";
  } else {
    return;
  }
  VXTO2("\\n \\%\\% The file '%t' cannot be opened as a new file:",
        "\\n  it is the %t of this run and would be deleted.", name, kind, 0, 0, errmes);
  if (is_error(errmes)) {
    PERET("VXPBOP");
    return;
  }
  set_error(errmes, "E-New file would delete an input file");
  PERETM("VXPBOP", errmes);
}

// Every failure below ends with the trace line of the option switch that
// asked for the file; its caller then only returns.
void open_new_output_file(int unit, bool named, std::string& name, int& opened,
                          std::string& errmes) {
  opened = 0;
  if (named) {
    refuse_input_file_name(name, errmes);
    if (is_error(errmes)) return;
    OPFLPN(unit, name, "nwk", "formatted", opened, errmes);
    if (is_error(errmes)) PERET("VXPBOP");
    return;
  }
  for (;;) {
    std::string answer(200, ' ');
    VXTO("\\n Input the full name (INCLUDING suffix) of this file.", errmes);
    if (!is_error(errmes)) VXINCS(answer, errmes);
    if (answer[0] == ' ' && !is_error(errmes)) {
      VXTO(" Filenames should not begin with a blank character.", errmes);
    } else if (!is_error(errmes)) {
      refuse_input_file_name(answer, errmes);
      if (is_error(errmes)) return;
      OPFLPN(unit, answer, "nwk", "formatted", opened, errmes);
      if (opened == 1) {
        store_text(name, trim_right(answer));
        return;
      }
    }
    int recovery = 0;
    if (!is_error(errmes)) VXREC(recovery, errmes);
    if (is_error(errmes)) {
      PERET("VXPBOP");
      return;
    }
    if (recovery == 0) {
      set_error(errmes, "E-Unexpected input in non-recovery mode");
      PERETM("VXPBOP", errmes);
      return;
    }
    int retry = 0;
    VXDFNM(retry, errmes);
    if (is_error(errmes)) PERET("VXPBOP");
    if (is_error(errmes) || retry == 0) return;
  }
}

