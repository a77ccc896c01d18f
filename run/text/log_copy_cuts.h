// Where the LOG named later cuts its copy of a line of the temporary LOG.
// The copy keeps a line's first 100 characters counted on the line as read,
// where a byte shown as "<code N>" is the character it was, and never ends
// inside a code or a letter; a line that was no longer as read is copied
// whole. The temporary LOG holds the lines as shown, so the line writers
// note, for each line they lengthen there past 100 bytes (and for each
// marker line that long, which is the program's own and copied whole), where
// its copy ends; the copy (commands/log_report.cc) looks each line up as it
// reads it. Any other line is cut at its 100th byte, before a letter that
// byte would split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

/// The characters of a line of the temporary LOG that its copy into the LOG keeps.
inline constexpr std::size_t kLogCopyLength = 100;

/// The lines noted for the copy of the temporary LOG (a field of the run state).
struct LogCopyCuts {
  /// The temporary LOG's unit while a copy may still take its lines; 0 when none may.
  int unit = 0;
  /// Each line noted, as written, with the length its copy keeps.
  std::unordered_map<std::string, std::size_t> kept;
  /// The longest line noted.
  std::size_t longest = 0;
};

/// From now on notes the lines written to the temporary LOG on UNIT.
void start_log_copy_cuts(int unit);
/// Notes no more and forgets the lines noted: the temporary LOG has been copied, deleted or
/// kept as the run's LOG.
void end_log_copy_cuts();
/// True when the lines written to UNIT are noted.
bool log_copy_noted(int unit);
/// A line written to UNIT: AS_READ, shown as SHOWN. Noted when SHOWN is longer than the copy.
void note_shown_line(int unit, std::string_view as_read, const std::string& shown);
/// A marker line written to UNIT: noted to be copied whole when it is longer than the copy.
void note_marker_line(int unit, const std::string& line);
/// How many characters of the next line of the temporary LOG the copy reads: enough to know
/// every line noted.
std::size_t log_copy_read_length();
/// The length of the copy of LINE, a line of the temporary LOG as read with
/// log_copy_read_length().
std::size_t log_copy_length(std::string_view line);
