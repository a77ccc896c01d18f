// A line of text read from a file, a pipe or the console keeps its first
// characters only, as many as its reader has columns for; the rest, up to
// the line end, is passed over without being stored, so that a line of any
// length (a file with no line end at all) costs no more memory than its
// reader's columns. What was passed over is not lost unseen: its first
// character that is neither a blank nor a tab follows the kept ones, so
// that a reader that refuses text beyond its columns still refuses the
// line; a comment mark there stays a comment mark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The characters of a console answer kept: well beyond the columns of any answer.
inline constexpr std::size_t kConsoleLineKept = 4096;

/// Collects one line into a text, keeping its first characters only.
class LineKeeper {
 public:
  /// LINE is emptied; it receives the line's first KEEP characters.
  LineKeeper(std::string& line, std::size_t keep);
  /// Takes the next characters of the line; false when a stop signal has come while a long
  /// line was being passed over (the line is then left unfinished).
  bool take(std::string_view bytes);
  /// Takes one character of the line; false as for take(bytes).
  bool take(char c) {
    if (line_.size() < keep_) {
      line_.push_back(c);
      return true;
    }
    return take(std::string_view(&c, 1));
  }
  /// The line is complete: the first character passed over that is neither a blank nor a tab
  /// follows the kept ones (a doubled comment mark both of its characters).
  void finish();
  /// True when characters were passed over.
  bool cut() const { return passed_ != 0; }

 private:
  void pass_over(std::string_view bytes);

  std::string& line_;
  std::size_t keep_;
  std::size_t passed_ = 0;
  // The first characters passed over that are not blank (two for "!!").
  std::string mark_;
  bool mark_done_ = false;
  // Bytes passed over since the last look for a stop signal.
  std::size_t unchecked_ = 0;
};
