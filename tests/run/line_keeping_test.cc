#include "run/text/line_keeping.h"

#include <gtest/gtest.h>

#include <string>

// A line keeps its first columns; of the rest only its first character that
// is neither a blank nor a tab shows, so that text beyond the columns is
// still refused and a comment there is still a comment.
TEST(LineKeeping, KeepsTheFirstColumnsAndMarksWhatRanOn) {
  struct Case {
    const char* line;
    const char* kept;
  };
  const Case cases[] = {
      {"abcd", "abcd"},       {"abcdef", "abcdef"},   {"abcdefgh", "abcdefg"},
      {"abcdef   x y", "abcdefx"}, {"abcdef  ! note", "abcdef!"}, {"abcdef !! z", "abcdef!!"},
      {"abcdef \r", "abcdef"},   {"abcdef !", "abcdef!"},
      {"abcdef\t", "abcdef"},    {"abcdef  \t \t", "abcdef"}, {"abcdef \t x", "abcdefx"},
      // Tabs that end the line are blanks; a tab within it stays.
      {"abc\t", "abc "},        {"a\tb \t", "a\tb  "},   {"ab\t\t\r", "ab  \r"},
      {"abcde\t\t", "abcde "},  {"abcd\t  ! z", "abcd  !"},
      // Columns end between whole letters; a letter passed over shows whole.
      {"abcde\xc3\xa9x", "abcde\xc3\xa9"},   {"abcd\xe2\x82\xacz", "abcd\xe2\x82\xac"},
      {"abc\xf0\x9d\x84\x9e", "abc\xf0\x9d\x84\x9e"}, {"abcdef  \xf0\x9d\x84\x9ex", "abcdef\xf0\x9d\x84\x9e"},
      {"abcdef\xc3\xa9\xc3\xa9", "abcdef\xc3\xa9"},
      // A byte of no letter is kept or shown as any other.
      {"abcdef\xe2" "x", "abcdef\xe2"},      {"abcde\xc3" "x", "abcde\xc3" "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = "old";
    LineKeeper keeper(line, 6);
    // In pieces, as a file's window or a pipe gives them.
    const std::string text = c.line;
    for (std::size_t at = 0; at < text.size(); at += 3) ASSERT_TRUE(keeper.take(text.substr(at, 3)));
    keeper.finish();
    EXPECT_EQ(line, c.kept);
    EXPECT_EQ(keeper.cut(), text.size() > 6);
  }
}
