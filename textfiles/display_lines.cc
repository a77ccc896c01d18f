// The plain lines of a Display file, all written through the message formatter.
#include "textfiles/display_lines.h"

#include "run/text/messages.h"
#include "run/text/text_primitives.h"

// Writes single lines and the no-data notice through the message formatter, with failure returned
// as false; blank lines take the same path as text, and an empty text is sent as one blank.
bool write_display_line(int iunit, const std::string& text, std::string& errmes) {
  return write_text('u', iunit, text.empty() ? " " : text, errmes);
}

bool write_blank_line(int iunit, std::string& errmes) { return write_display_line(iunit, " ", errmes); }

bool write_page_start(int iunit, char ff, std::string& errmes) {
  // The form feed is meant for files only, so unit 0 never receives it.
  if (iunit == 0) return write_blank_line(iunit, errmes);
  return write_text('f', iunit, std::string(1, ff), errmes);
}

bool report_no_data(int iunit, std::string& errmes) {
  VXTOG('u', iunit, "\\n\\n %s%s\\n", "\\x", "\\x", "This array has a zero dimension and hence",
        " contains no data.", " ", 0, 0, 0.0f, 0.0f, errmes);
  return !is_error(errmes);
}
