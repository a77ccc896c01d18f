// The line writers: VXTOW writes one prepared line to the terminal (and the
// LOG copy) or to a text file and reports every failure; VXTOWE does the
// same without any check and never fails, for the error paths. The message
// formatter (run/text/messages.h) reaches them through the run state's
// hooks, which every run state is made with (run/story/run_state_made.cc).
#pragma once

#include <string>

/// The line of VXTOW (the hook write_line).
void write_prepared_line(char outch, int iunit, char space, const std::string& text,
                         std::string& errmes);
/// The line of VXTOWE (the hook write_line_unchecked); a WHOLE line is written past the record
/// width of the file it goes into (write_name_line).
void write_prepared_line_unchecked(char outch, int iunit, char space, const std::string& text,
                                   bool whole);
/// The line of write_marker_line (the hook write_marker_line).
void write_marker_terminal_line(const std::string& marker, std::string& errmes);
/// The width of VXWIDE (the hook unit_width).
void unit_record_width(int iunit, int& width, std::string& errmes);
/// write_text('f', IUNIT, TEXT) for one of the many lines of a data file: the same line, left in
/// the file's buffer instead of being handed to the system at once.
///
/// A line that VXTOG would break into several, and a unit without a
/// width, take VXTOG's own way.
bool write_data_line(int iunit, const std::string& text, std::string& errmes);
/// From now on keeps a copy of each terminal line that a silent run writes to its LOG only.
void keep_silent_lines();
/// Stops keeping them; SHOW writes the lines kept to the terminal.
void end_silent_lines(bool show);
/// A run whose terminal lines go to its LOG only is silent no longer: from now on the terminal
/// shows them too (a LOG that cannot be opened or written).
void speak_without_log();
