// The files attached to unit numbers, as far as the message layer needs
// them: write one line to the text file on a unit, and name that file.
// The full unit layer (reading, positioning, unformatted and direct-access
// files) builds on these.
#pragma once

#include <string>
#include <string_view>

/// Creates (or replaces) the text file PATH and attaches it to UNIT for writing; 0 or a status code.
int attach_text_file(int unit, const std::string& path);
/// Writes LINE and an end of line to the text file on UNIT; 0 or a status code.
int write_unit_line(int unit, std::string_view line);
/// The name of the file open on UNIT; empty when none is.
std::string unit_file_name(int unit);
/// Closes the file on UNIT, keeping it; does nothing when none is open.
void detach_unit_file(int unit);
