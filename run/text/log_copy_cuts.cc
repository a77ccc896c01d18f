// The notes of the line writers for the copy of the temporary LOG.
#include "run/text/log_copy_cuts.h"

#include <algorithm>

#include "run/state/run_state.h"
#include "run/text/shown_lines.h"
#include "run/text/utf8_letters.h"

namespace {

LogCopyCuts& cuts() { return *run_state().log_copy_cuts; }

void note(const std::string& line, std::size_t kept) {
  cuts().kept[line] = kept;
  cuts().longest = std::max(cuts().longest, line.size());
}

}  // namespace

void start_log_copy_cuts(int unit) {
  end_log_copy_cuts();
  cuts().unit = unit;
}

void end_log_copy_cuts() { cuts() = LogCopyCuts{}; }

bool log_copy_noted(int unit) { return unit != 0 && unit == cuts().unit; }

void note_shown_line(int unit, std::string_view as_read, const std::string& shown) {
  if (!log_copy_noted(unit) || shown.size() <= kLogCopyLength) return;
  if (as_read.size() <= kLogCopyLength) {
    note(shown, shown.size());
    return;
  }
  // The characters kept, as read, take the same place at the start of the line shown.
  std::string kept(as_read.substr(0, letter_cut(as_read, kLogCopyLength)));
  show_line(kept);
  note(shown, kept.size());
}

void note_marker_line(int unit, const std::string& line) {
  if (log_copy_noted(unit) && line.size() > kLogCopyLength) note(line, line.size());
}

std::size_t log_copy_read_length() {
  // One more than the longest noted, so that a longer line is never taken for it.
  return std::max(kLogCopyLength + kLongestLetter - 1, cuts().longest + 1);
}

std::size_t log_copy_length(std::string_view line) {
  if (!cuts().kept.empty()) {
    const auto found = cuts().kept.find(std::string(line));
    if (found != cuts().kept.end()) return found->second;
  }
  return letter_cut(line, kLogCopyLength);
}
