// Text files for the message layer, on the unit layer: attach a new text
// file to a unit, write one line to it (handed to the operating system at
// once, so a LOG line survives a crash), and close it again.
#pragma once

#include <string>
#include <string_view>

#include "run/units/unit_io.h"

/// Creates (or replaces) the text file PATH and attaches it to UNIT for writing; 0 or a status code.
int attach_text_file(int unit, const std::string& path);
/// Writes LINE and an end of line to the text file on UNIT; 0 or a status code.
int write_unit_line(int unit, std::string_view line,
                    LineLength length = LineLength::kWithinRecord);
/// Closes the file on UNIT, keeping it; does nothing when none is open.
void detach_unit_file(int unit);
