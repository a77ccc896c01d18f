// The lines are plain formatted records, written exactly as they stand.
#include "textfiles/text_file_top.h"

#include <array>

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

// Writes a fixed block of lines that announces '!' as the comment mark and then sets it with the
// two $ lines. Any action other than "top" is an error and writes nothing.
void TXTBGF(const std::string& action, int iunit, std::string& errmes) {
  if (!is_word(action, "top")) {
    fail_internal("TXTBGF", "E-Unexpected ACTION", errmes);
    return;
  }
  static constexpr std::array<const char*, 9> kTop = {
      "*",
      "* In what follows, any part of a line beginning with !",
      "* is treated as a comment.",
      "* [This is the VANTREX comment style.]",
      "*",
      " ",
      "$offeolcom",
      "$eolcom !",
      " "};
  for (const char* line : kTop) {
    const int status = unit_write_line(iunit, line);
    // The first failed write ends the call; lines already written stay in the file.
    if (status != 0) {
      VXWERR(iunit, status, errmes);
      PERETM("TXTBGF", errmes);
      return;
    }
  }
}
