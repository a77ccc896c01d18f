#include "run/text/utf8_letters.h"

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

// A byte that is part of no well-formed letter is shown by its code, as shown_character names
// it; an ASCII byte (a control too: the line writers show those) and a whole letter keep their
// bytes. The bytes at the bounds of the UTF-8 ranges, and the letters at the ends of each length.
TEST(ShowBytesOfNoLetter, ShowsEachByteAtTheBoundsOfTheRanges) {
  struct Case {
    const char* name;
    std::string text, want;
    std::string named;  // shown_character of the text's second byte
  };
  const Case cases[] = {
      {"0x7F, the last ASCII byte (a control: the line writers show it)", "a\x7f" "b", "a\x7f" "b",
       "\x7f"},
      {"a lone 0x80, the first continuation byte", "a\x80" "b", "a<code 128>b", "<code 128>"},
      {"a lone 0xBF, the last one", "a\xbf" "b", "a<code 191>b", "<code 191>"},
      {"0xC0 and 0xC1 before a continuation byte: overlong forms of ASCII", "a\xc0\x80\xc1\xbf" "b",
       "a<code 192><code 128><code 193><code 191>b", "<code 192>"},
      {"U+0080 and U+07FF, the ends of the two-byte letters", "a\xc2\x80\xdf\xbf" "b",
       "a\xc2\x80\xdf\xbf" "b", "\xc2\x80"},
      {"U+0800 and U+FFFF, the ends of the three-byte letters", "a\xe0\xa0\x80\xef\xbf\xbf" "b",
       "a\xe0\xa0\x80\xef\xbf\xbf" "b", "\xe0\xa0\x80"},
      {"U+10000 and U+10FFFF, the ends of the four-byte letters",
       "a\xf0\x90\x80\x80\xf4\x8f\xbf\xbf" "b", "a\xf0\x90\x80\x80\xf4\x8f\xbf\xbf" "b",
       "\xf0\x90\x80\x80"},
      {"0xF5 before continuation bytes: past U+10FFFF", "a\xf5\xbf\xbf\xbf" "b",
       "a<code 245><code 191><code 191><code 191>b", "<code 245>"},
      {"a lone 0xFF", "a\xff" "b", "a<code 255>b", "<code 255>"},
      // The bytes just outside the continuation bytes end a letter before its time.
      {"a lead before 0x7F or 0xC0", "a\xc2\x7f\xdf\xc0" "b", "a<code 194>\x7f<code 223><code 192>b",
       "<code 194>"},
      {"0x7F or 0xC0 as a three-byte letter's last byte", "a\xe0\xa0\x7f\xef\xbf\xc0" "b",
       "a<code 224><code 160>\x7f<code 239><code 191><code 192>b", "<code 224>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = c.text;
    EXPECT_EQ(show_bytes_of_no_letter(line), c.text != c.want);
    EXPECT_EQ(line, c.want);
    EXPECT_EQ(shown_character(c.text, 1), c.named);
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
