// The files a run made, checked against their names before success is reported.
#include "run/outputs_in_place.h"

#include "run/messages.h"
#include "run/text_primitives.h"
#include "run/unit_io.h"

bool outputs_in_place(std::string& errmes) {
  const std::vector<FileAstray> astray = unit_files_astray();
  if (astray.empty()) return true;
  for (const FileAstray& file : astray) {
    const char* how = file.how == FileAstray::How::kNowhere    ? "its name now leads nowhere"
                      : file.how == FileAstray::How::kElsewhere ? "its name now leads elsewhere"
                                                                : "another program has changed it";
    VXTO1("\\n **FILE \\b'%t'\\b, WRITTEN BY THIS RUN:\\n   " + std::string(how) + ".", file.name, 0, errmes);
    // The run wrote its own file only, never what the name has come to lead to.
    if (!is_error(errmes) && file.how == FileAstray::How::kElsewhere) {
      VXTO("   (What it leads to now was not written by this run.)", errmes);
    }
    if (is_error(errmes)) return false;
  }
  set_error(errmes, "E-Output moved, removed or replaced during the run");
  return false;
}
