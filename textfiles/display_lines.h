// The plain lines of a Display file: one text line, a blank line, the line
// that begins a page, and the notice of an array without data. Each goes to
// the file on the unit, or to the terminal when the unit is 0.
#pragma once

#include <string>

/// Writes TEXT, without its trailing blanks, as one line; false on failure.
bool write_display_line(int iunit, const std::string& text, std::string& errmes);
/// Writes one blank line; false on failure.
bool write_blank_line(int iunit, std::string& errmes);
/// Begins a page: the form-feed character FF alone on a line of the file, a blank line on the terminal.
bool write_page_start(int iunit, char ff, std::string& errmes);
/// Says that the array has a zero dimension and hence no data; false on failure.
bool report_no_data(int iunit, std::string& errmes);
