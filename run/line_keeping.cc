#include "run/line_keeping.h"

#include <algorithm>

#include "run/stop_signals.h"

namespace {

// Bytes passed over between two looks for a stop signal.
constexpr std::size_t kCheckEvery = std::size_t{1} << 20;

}  // namespace

void blank_trailing_tabs(std::string& text, std::size_t end) {
  for (; end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'); --end) text[end - 1] = ' ';
}

bool ends_in_tab(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  const std::size_t last = line.find_last_not_of(' ');
  return last != std::string_view::npos && line[last] == '\t';
}

LineKeeper::LineKeeper(std::string& line, std::size_t keep) : line_(line), keep_(keep) {
  line_.clear();
}

bool LineKeeper::take(std::string_view bytes) {
  const std::size_t room = keep_ - std::min(keep_, line_.size());
  const std::size_t kept = std::min(room, bytes.size());
  line_.append(bytes.substr(0, kept));
  if (kept == bytes.size()) return true;
  pass_over(bytes.substr(kept));
  if (unchecked_ < kCheckEvery) return true;
  unchecked_ = 0;
  return !stop_is_waiting();
}

void LineKeeper::pass_over(std::string_view bytes) {
  passed_ += bytes.size();
  unchecked_ += bytes.size();
  if (mark_done_) return;
  for (const char c : bytes) {
    if (mark_.empty()) {
      // Blanks and tabs are no text, nor a carriage return before the line end.
      if (c == ' ' || c == '\t' || c == '\r') continue;
      mark_.push_back(c);
      if (c != '!') {
        mark_done_ = true;
        return;
      }
      continue;
    }
    // After a comment mark: a second one makes the pair of a '!' itself.
    if (c == '!') mark_.push_back(c);
    mark_done_ = true;
    return;
  }
}

void LineKeeper::finish() {
  std::size_t end = line_.size();
  // A carriage return kept is the last of the line only when nothing was passed over.
  if (!cut() && line_.ends_with('\r')) --end;
  blank_trailing_tabs(line_, end);
  line_.append(mark_);
}
