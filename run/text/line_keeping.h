// A line of text read from a file, a pipe or the console keeps its first
// characters only, as many as its reader has columns for; the rest, up to
// the line end, is passed over without being stored, so that a line of any
// length (a file with no line end at all) costs no more memory than its
// reader's columns. What was passed over is not lost unseen: its first
// character that is neither a blank nor a tab follows the kept ones, so
// that a reader that refuses text beyond its columns still refuses the
// line; a comment mark there stays a comment mark. Blanks and tabs that end
// a line are no text, in its columns as past them: the tabs among them are
// kept as blanks, so that every reader that trims a line's trailing blanks
// trims them too. A tab within the text stays a tab. The columns kept end
// between whole UTF-8 letters: a letter that the last column would split is
// passed over whole, and a letter passed over is shown whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The characters of a console answer kept: well beyond the columns of any answer.
inline constexpr std::size_t kConsoleLineKept = 4096;

/// Makes blanks of the tabs among the blanks and tabs that end the first END characters of
/// TEXT (the text of a line, before its line end or its comment).
void blank_trailing_tabs(std::string& text, std::size_t end);
/// True when the blanks and tabs that end LINE (a carriage return at its end aside) hold a tab.
bool ends_in_tab(std::string_view line);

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
  /// The line is complete: the tabs that end the kept characters (before a carriage return that
  /// ends the line) become blanks, and the first character passed over that is neither a blank
  /// nor a tab follows them (a doubled comment mark both of its characters, a letter whole); a
  /// letter that the last column would split is that character.
  void finish();
  /// True when characters were passed over.
  bool cut() const { return passed_ != 0; }

 private:
  void pass_over(std::string_view bytes);

  std::string& line_;
  std::size_t keep_;
  std::size_t passed_ = 0;
  // The first characters passed over that are not blank (two for "!!", a letter whole).
  std::string mark_;
  // The first bytes passed over (up to three): the rest of a letter that the kept ones split.
  std::string ahead_;
  bool mark_done_ = false;
  // Bytes passed over since the last look for a stop signal.
  std::size_t unchecked_ = 0;
};
