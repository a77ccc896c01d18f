#include "run/utf8_letters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Where a cut after AT bytes of TEXT falls: before a letter it would split, else at AT.
TEST(LetterCut, FallsBetweenWholeLetters) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t at, want;
  };
  const std::string pi = "\xcf\x80";        // two bytes
  const std::string euro = "\xe2\x82\xac";  // three
  const std::string grin = "\xf0\x9f\x98\x80";  // four
  const Case cases[] = {
      {"plain text", "abcdef", 3, 3},
      {"between two letters", pi + pi, 2, 2},
      {"inside a two-byte letter", "a" + pi + "b", 2, 1},
      {"after a three-byte letter's first byte", "a" + euro, 2, 1},
      {"after its second byte", "a" + euro, 3, 1},
      {"after it", "a" + euro + "b", 4, 4},
      {"after a four-byte letter's first byte", "ab" + grin, 3, 2},
      {"after its second byte", "ab" + grin, 4, 2},
      {"after its third byte", "ab" + grin, 5, 2},
      {"a letter that begins the text", pi + "x", 1, 0},
      {"at or past the end", "ab" + pi, 9, 4},
      {"nothing kept", pi, 0, 0},
      // Bytes of no well-formed letter are cut as any other.
      {"a lone continuation byte", "ab\x80\x80" "cd", 3, 3},
      {"a letter cut short", "a\xe2\x82" "b", 2, 2},
      {"an overlong form", "a\xe0\x82\x80", 2, 2},
      {"past U+10FFFF", "a\xf4\x90\x80\x80", 3, 3},
      {"a run of continuation bytes after a letter", pi + "\x80\x80\x80", 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(letter_cut(c.text, c.at), c.want);
  }
}

// TEXT written over LINE from AT: a letter of LINE covered in part is blanked whole, and the
// line keeps its length.
TEST(WriteOver, BlanksTheLettersItCoversInPart) {
  struct Case {
    const char* name;
    std::string line;
    std::size_t at;
    std::string text, want;
  };
  const std::string pi = "\xcf\x80";
  const std::string grin = "\xf0\x9f\x98\x80";
  const Case cases[] = {
      {"plain text", "abcdef", 2, "XY", "abXYef"},
      {"the rest of a letter after it", "a" + grin + "b", 0, "XY", "XY   b"},
      {"the start of a letter before it", "a" + grin + "b", 3, "XY", "a  XYb"},
      {"both ends inside one letter", "a" + grin + "b", 2, "X", "a X  b"},
      {"whole letters left as they are", pi + pi + pi, 2, "XY", pi + "XY" + pi},
      {"nothing written", "a" + pi, 2, "", "a" + pi},
      {"past the end", "ab", 5, "XY", "ab"},
      {"cut at the line's end", "a" + pi, 1, "XYZ", "aXY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = c.line;
    write_over(line, c.at, c.text);
    EXPECT_EQ(line, c.want);
  }
}

}  // namespace
