/*
 * Checks how one line of dialogue text loses its comment and is split into words. VXISEX edits the
 * line in place and reports a length; the VXGNW routines search from a start column and give the
 * first and last column of the word they find. Table rows run with a fresh error text each, so no
 * row inherits an error from the one before.
 */
#include <gtest/gtest.h>

#include "run/dialogue/answer_words.h"
#include "support/test_terminal.h"

TEST(Vxisex, RemovesCommentsAndCollapsesDoubledMarks) {
  struct Case {
    const char* name;
    std::string input;
    std::string want;
    int want_length;
  };
  // Each wanted text is as long as its input, with blanks filling what was taken out. The length
  // counts what is kept before the comment mark, trailing blanks included: "abc !! def ! note"
  // keeps "abc ! def ", 10 characters of 17.
  const Case cases[] = {
      {"comment after text", "abc ! note", "abc       ", 4},
      {"doubled mark at start", "!! x", "! x ", 3},
      {"mark alone", "!", " ", 0},
      {"doubled then comment", "abc !! def ! note", "abc ! def        ", 10},
      {"pair at the end", "ab!!", "ab! ", 3},
      {"three marks", "a!!!", "a!  ", 2},
      {"no comment", "plain ", "plain ", 6},
      {"comment only", "! note", "      ", 0},
      // Tabs that end the text before its comment are blanks, as at a line's end; others stay.
      {"tabs before a comment", "a\tb \t\t! x", "a\tb      ", 6},
      {"a tab before a last mark", "ab\t!", "ab  ", 3},
      {"a tab before a doubled mark", "ab\t!!", "ab\t! ", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.input;
    std::string errmes = errmes70();
    // No row wants -1, so a length left unset fails instead of passing as 0.
    int length = -1;
    VXISEX(text, length, errmes);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(length, c.want_length);
  }
}

TEST(WordSplitting, FindsWordsSeparatorsAndQuotedNames) {
  RunEnvForTest env;
  struct Case {
    const char* name;
    std::string line;
    int start;
    int seps;    // 1: the separator ","
    int quotes;  // 1: quoted words allowed
    int want_found;
    int want_first;
    int want_last;
  };
  // The quotes stand in columns 6 and 18. With quotes allowed the word found from column 5 is 6 to
  // 18, quote marks included; with them off it ends before the blank, at 8.
  const std::string quoted = "-sti \"my file.sti\" -log x";
  // A separator ends a word and is also a word itself: "a,b" read from columns 1, 2 and 3 gives
  // 1-1, 2-2 and 3-3.
  const Case cases[] = {
      {"first word", "ab  cd", 1, 0, 0, 1, 1, 2},
      {"second word", "ab  cd", 3, 0, 0, 1, 5, 6},
      {"nothing left", "ab    ", 3, 0, 0, 0, 0, 0},
      {"tab separates", "ab\tcd", 3, 0, 0, 1, 4, 5},
      {"word before separator", "a,b", 1, 1, 0, 1, 1, 1},
      {"separator alone", "a,b", 2, 1, 0, 1, 2, 2},
      {"word after separator", "a,b", 3, 1, 0, 1, 3, 3},
      {"comma is text without separators", "a,b", 1, 0, 0, 1, 1, 3},
      {"quoted name with a blank", quoted, 5, 0, 1, 1, 6, 18},
      {"quote inside a word", "ab\"cd\" x", 1, 0, 1, 1, 1, 6},
      {"quotes off", quoted, 5, 0, 0, 1, 6, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string errmes = errmes70();
    int found = -1;
    int first = 0;
    int last = 0;
    VXGNW3(c.line, c.start, c.seps, ",", c.quotes, found, first, last, errmes);
    EXPECT_EQ(found, c.want_found);
    if (c.want_found == 1) {
      EXPECT_EQ(first, c.want_first);
      EXPECT_EQ(last, c.want_last);
    }
    EXPECT_EQ(errmes, errmes70());
  }
  EXPECT_TRUE(env.terminal.lines.empty());
}

TEST(WordSplitting, ReducedFormsSplitAsTheirNamesSay) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  int found = 0, first = 0, last = 0;
  VXGNW2("x,y", 1, 1, ",", found, first, last, errmes);
  EXPECT_EQ(last, 1);
  VXGNW2("\"a b\"", 1, 0, ",", found, first, last, errmes);
  EXPECT_EQ(last, 2) << "no quoted words in VXGNW2";
  VXGNWL("x,y z", 1, found, first, last, errmes);
  EXPECT_EQ(last, 3) << "no separators in VXGNWL";
}

TEST(WordSplitting, UnmatchedQuoteShowsTheLineAndEndsTheWords) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  int found = -1, first = 0, last = 0;
  // The quote in column 6 has no partner. That is reported on the terminal and not in errmes, so
  // the caller gets the same answer as when no words are left.
  VXGNW3("-sti \"abc", 5, 0, " ", 1, found, first, last, errmes);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(errmes, errmes70());
  const std::vector<std::string> want = {"  ", " -sti \"abc", "       ?", "  ",
                                         "  %% No matching quote for quote in position 6."};
  EXPECT_EQ(env.terminal.lines, want);
}
