#include "run/text/line_keeping.h"

#include <algorithm>

#include "run/state/stop_flags.h"
#include "run/text/utf8_letters.h"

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
  // The first bytes passed over tell whether a letter runs on past the kept ones.
  if (ahead_.size() < kLongestLetter - 1) {
    ahead_.append(bytes.substr(0, kLongestLetter - 1 - ahead_.size()));
  }
  passed_ += bytes.size();
  unchecked_ += bytes.size();
  if (mark_done_) return;
  for (const char c : bytes) {
    if (mark_.empty()) {
      // Blanks and tabs are no text, nor a carriage return before the line end.
      if (c == ' ' || c == '\t' || c == '\r') continue;
      mark_.push_back(c);
      // A comment mark waits for a second one, a letter's first byte for the rest of it.
      if (c != '!' && static_cast<unsigned char>(c) < 0x80) {
        mark_done_ = true;
        return;
      }
      continue;
    }
    if (mark_[0] == '!') {
      // After a comment mark: a second one makes the pair of a '!' itself.
      if (c == '!') mark_.push_back(c);
      mark_done_ = true;
      return;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 || byte > 0xBF || mark_.size() == kLongestLetter) {
      mark_done_ = true;
      return;
    }
    mark_.push_back(c);
  }
}

void LineKeeper::finish() {
  // Only a line passed over from a byte that continues a letter can have one split.
  bool split = false;
  if (!ahead_.empty() && static_cast<unsigned char>(ahead_[0]) >= 0x80 &&
      static_cast<unsigned char>(ahead_[0]) <= 0xBF) {
    // A letter that the last kept column would split is passed over whole: it is the first text
    // beyond the columns.
    const std::size_t before = std::min(line_.size(), kLongestLetter - 1);
    const std::string around = line_.substr(line_.size() - before) + ahead_;
    const std::size_t at = letter_cut(around, before);
    split = at < before;
    if (split) {
      mark_ = around.substr(at, utf8_length(around, at));
      line_.resize(line_.size() - before + at);
    }
  }
  // The first text passed over is one character: a letter whole, or a lone byte.
  if (!split && mark_.size() > 1 && mark_[0] != '!') {
    mark_.resize(std::max<std::size_t>(utf8_length(mark_, 0), 1));
  }
  std::size_t end = line_.size();
  // A carriage return kept is the last of the line only when nothing was passed over.
  if (!cut() && line_.ends_with('\r')) --end;
  blank_trailing_tabs(line_, end);
  line_.append(mark_);
}
