/*
 * Runs the routines that build heading texts over tables of cases and compares each text and
 * message with what the case expects. VXSES2, VXSESZ, VXPTCS and VXCPSZ fill a string of the
 * caller, whose size is the room they have, while TXSMHD writes its lines to a scratch file that
 * is read back. A message string goes in as 70 blanks, and one that is still blank afterwards
 * means success. The cases refer to sets by their number, counted from 1, in the tables of a
 * TestSets.
 */
#include "textfiles/heading_texts.h"

#include <gtest/gtest.h>

#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "text_test_support.h"

namespace texttest {
namespace {

// The flag of COMMODITY is false, which makes its element names unknown, so its elements appear as
// numbers. The single element of ZONE has four letters of three bytes each, which lets a cut fall
// inside a letter. The sets are built once and shared, so they are const.
const TestSets& sample_sets() {
  static const TestSets sets({{"COM", true, {"food", "mfg"}},
                              {"REG", true, {"north", "south"}},
                              {"COMMODITY", false, {"c1", "c2", "c3"}},
                              {"KIND", true, {"food", "fuel"}},
                              {"ZONE", true, {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae"}}});
  return sets;
}

// A blank always follows the text, then '+' up to 78 bytes: a text of 72 bytes gets the blank and
// five marks.
std::string plus_filled(std::string line) {
  line += ' ';
  while (line.size() < 78) line += '+';
  return line;
}

// A position of 0 gives the name of the set, a negative one the next placeholder, and a positive
// one that element. Positions {-1, -1, 2} over sets 1, 2 and 4 give %1, %2 and the second element
// of KIND, "fuel", in quotes.
TEST(HeadingTexts, ArgumentTexts) {
  struct Case {
    const char* name;
    int ndim;
    char sep;
    Sizes7 sets;
    Sizes7 positions;
    // The size of the string passed in, which is the longest text that can be returned.
    std::size_t room;
    std::string want;
    std::string want_error;
  };
  // Text that does not fit is cut without an error. In the case of whole letters, the bracket and
  // the quote take 2 of the 9 bytes; two letters bring that to 8, and a third would need 11, so
  // one byte is left blank.
  const Case cases[] = {
      {"whole sets", 2, ',', {1, 2}, {0, 0}, 30, "(COM,REG)", ""},
      {"placeholders and a known name", 3, ':', {1, 2, 4}, {-1, -1, 2}, 30,
       "(%1:%2:\"fuel\")", ""},
      {"names not known show numbers", 3, ':', {1, 2, 3}, {-1, -1, 2}, 30, "(%1:%2:2)", ""},
      {"room just too small: cut to it", 2, ',', {3, 2}, {0, 0}, 10, "(COMMODITY", ""},
      {"last piece fills the room exactly", 1, ',', {3}, {0}, 11, "(COMMODITY)", ""},
      {"cut between whole letters", 1, ',', {5}, {1}, 9, "(\"\xe6\x97\xa5\xe6\x9c\xac", ""},
      {"set number outside the tables", 1, ',', {6}, {0}, 30, "", "E-Bad SETNO"},
      {"element outside the table", 1, ',', {5}, {2}, 30, "", "E-Bad element index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    // Filling with '?' proves that the routine itself blanks the room after the text.
    std::string sech(c.room, '?');
    int length = 0;
    std::string errmes(70, ' ');
    VXSES2(c.ndim, c.sep, c.sets, c.positions, sample_sets().labels(), sech, length, errmes);
    if (c.want_error.empty()) {
      EXPECT_TRUE(is_blank(errmes)) << errmes;
      EXPECT_EQ(sech.substr(0, static_cast<std::size_t>(length)), c.want);
      EXPECT_TRUE(is_blank(sech.substr(static_cast<std::size_t>(length))));
    } else {
      EXPECT_EQ(std::string(trim_right(errmes)), c.want_error);
      // A refusal is also reported on the terminal, with the name of the routine.
      EXPECT_NE(env.terminal.text().find("(ERROR RETURN FROM ROUTINE: VXSES2)"),
                std::string::npos);
    }
  }
  RunEnvForTest env;
  std::string sech(20, ' ');
  int length = 0;
  std::string errmes(70, ' ');
  // VXSESZ is given no separator and uses a comma. Position 0 shows the set COM and position 1 the
  // first element of REG.
  VXSESZ(2, {1, 2}, {0, 1}, sample_sets().labels(), sech, length, errmes);
  EXPECT_EQ(sech.substr(0, static_cast<std::size_t>(length)), "(COM,\"north\")");
}

// Blanks at the end of the text do not count. When centring leaves an odd number of blanks, the
// extra one goes to the right: "ab" in 7 gets two before it and three after.
TEST(HeadingTexts, FieldsOfFixedWidth) {
  struct Case {
    char posch;
    std::string text;
    std::size_t width;
    std::string want;
    std::string want_error;
  };
  // A text that is too long keeps at most width - 2 bytes, followed by "..", whatever the
  // placement; even 'x' passes there, while 'q' is refused when the text fits. Of four letters of
  // three bytes in a width of 10, at most 8 bytes may stay, so two letters (6 bytes), the dots and
  // two blanks come out.
  const Case cases[] = {
      {'c', "ab", 7, "  ab   ", ""},
      {'l', "ab", 7, "ab     ", ""},
      {'r', "ab", 7, "     ab", ""},
      {'c', "abc   ", 8, "  abc   ", ""},
      {'l', "abc", 3, "abc", ""},
      {'r', "abcd", 3, "a..", ""},
      {'r', "abcdefghij", 8, "abcdef..", ""},
      {'x', "abcdefghij", 8, "abcdef..", ""},
      // A cut between whole letters keeps the width: blanks after the "..".
      {'c', "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae", 10, "\xe6\x97\xa5\xe6\x9c\xac..  ", ""},
      {'l', "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 11,
       "\xf0\x9f\x98\x80\xf0\x9f\x98\x80..\x20", ""},
      {'c', "", 2, "", "E-WIDTH too small"},
      {'q', "ab", 7, "", "E-Unexpected POSCH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.posch) + c.text);
    RunEnvForTest env;
    std::string field(c.width, '?');
    std::string errmes(70, ' ');
    VXPTCS(c.posch, c.text, field, errmes);
    if (c.want_error.empty()) {
      EXPECT_TRUE(is_blank(errmes));
      EXPECT_EQ(field, c.want);
    } else {
      EXPECT_EQ(std::string(trim_right(errmes)), c.want_error);
    }
  }
}

// A start and a count give a range: start 1 with count 2 is 1-2, count 1 shows the start alone,
// and count 0 shows 0. A negative start is a placeholder, numbered by its order among the negative
// ones and not by its dimension, so {-1, 4, -1} gives %1, 4, %2.
TEST(HeadingTexts, PositionTexts) {
  struct Case {
    const char* name;
    int acdim;
    Sizes7 starts;
    Sizes7 counts;
    std::size_t room;
    std::string want;
    std::string want_error;
  };
  // "(1-5, 0)" is exactly 8 bytes and fits a room of 8. Here text that is too long is an error and
  // is not cut: "(1-100, 1-100)" needs 14 bytes and has 10.
  const Case cases[] = {
      {"a row of a matrix", 3, {2, 1, 1}, {1, 2, 1}, 62, "(2, 1-2, 1)", ""},
      {"placeholders count the negative starts", 3, {-1, 4, -1}, {1, 1, 1}, 62,
       "(%1, 4, %2)", ""},
      {"an empty range", 2, {1, 1}, {5, 0}, 62, "(1-5, 0)", ""},
      {"the text fills its room", 2, {1, 1}, {5, 0}, 8, "(1-5, 0)", ""},
      {"a start of 0 is no placeholder", 2, {0, -1}, {1, 1}, 62, "(0, %1)", ""},
      {"no dimension", 0, {}, {}, 62, "", "E-Expected ACDIM at least 1"},
      {"negative count", 1, {1}, {-2}, 62, "", "E-Unexpected N value"},
      {"too long", 2, {1, 1}, {100, 100}, 10, "", "E-CHAR not long enough"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string text(c.room, '?');
    int length = 0;
    std::string errmes(70, ' ');
    VXCPSZ(c.acdim, c.starts, c.counts, text, length, errmes);
    if (c.want_error.empty()) {
      EXPECT_TRUE(is_blank(errmes));
      EXPECT_EQ(text.substr(0, static_cast<std::size_t>(length)), c.want);
    } else {
      EXPECT_EQ(std::string(trim_right(errmes)), c.want_error);
    }
  }
}

// With labels 0 the heading gives the ranges of the rows and columns as numbers, and with labels 1
// it names the coefficient and the sets.
TEST(HeadingTexts, MatrixHeadingLines) {
  struct Case {
    const char* name;
    int ndim;
    int labels;
    std::string cname;
    Sizes7 label_sets;
    Sizes7 positions;
    std::vector<TestSet> sets;
    std::string want;
    Sizes7 fldim = {1, 2, 0, 0, 0, 0, 0};  // the dimensions of the rows and the columns
  };
  // The heading by names may take 72 bytes on one line; a coefficient name longer by one byte
  // moves the part from "with" to a second line. The heading by numbers that fills its line has 71
  // bytes.
  const Case cases[] = {
      {"numbers", 3, 0, "V", {1, 1, 1}, {0, 0, 2}, {{"A", true, {"a"}}},
       plus_filled(" ! The (%1, %2, 2) submatrix with %1=1-4, %2=1-5.") + "\n"},
      {"names on one line", 2, 1, "VFA", {1, 2}, {0, 0}, {{"COM"}, {"REG"}},
       plus_filled(" ! The matrix VFA(%1,%2) with %1 in COM and %2 in REG.") + "\n"},
      {"numbers filling the line", 7, 0, "V", {1, 1, 1, 1, 1, 1, 1}, {0, 0, 123, 123, 123, 123, 123},
       {{"A", true, {"a"}}},
       plus_filled(" ! The (%1, %2, 123, 123, 123, 123, 123) submatrix with %1=1-4, %2=1-5.") + "\n"},
      {"names filling one line", 2, 1, "VFA", {1, 2}, {0, 0}, {{"COMMODITIES1"}, {"REGIONSWORLD"}},
       plus_filled(" ! The matrix VFA(%1,%2) with %1 in COMMODITIES1 and %2 in REGIONSWORLD.") + "\n"},
      {"names one past the line", 2, 1, "VFAB", {1, 2}, {0, 0}, {{"COMMODITIES1"}, {"REGIONSWORLD"}},
       " ! The matrix VFAB(%1,%2)\n" +
           plus_filled(" !  with %1 in COMMODITIES1 and %2 in REGIONSWORLD.") + "\n"},
      {"names over two lines", 3, 1, "ABCDEFGHIJKL", {1, 2, 3}, {0, 0, 2},
       {{"COMMODITIES"}, {"REGIONSWORLD"}, {"KIND", true, {"food", "fuel"}}},
       " ! The matrix ABCDEFGHIJKL(%1,%2,\"fuel\")\n" +
           plus_filled(" !  with %1 in COMMODITIES and %2 in REGIONSWORLD.") + "\n"},
      {"columns over the seventh argument", 7, 1, "V", {1, 1, 1, 1, 1, 1, 2}, {0, 1, 1, 1, 1, 1, 0},
       {{"COM", true, {"c"}}, {"REG"}},
       plus_filled(" ! The matrix V(%1,\"c\",\"c\",\"c\",\"c\",\"c\",%2) with %1 in COM and %2 in REG.") + "\n",
       {1, 7, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    set_default_run_settings();
    TestSets sets(c.sets);
    TextFileForTest file;
    // The routine changes the positions, so it gets a copy and the case stays const.
    Sizes7 positions = c.positions;
    std::string errmes(70, ' ');
    TXSMHD(file.unit(), c.ndim, c.labels, c.cname, ',', c.label_sets, positions, c.fldim,
           {4, 5, 1, 1, 1, 1, 1}, sets.labels(), errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(file.text(), c.want);
    // The row and column dimensions come back as -1, the mark of a placeholder, though they went
    // in as 0.
    EXPECT_EQ(positions[c.fldim[0] - 1], -1);
    EXPECT_EQ(positions[c.fldim[1] - 1], -1);
  }
}

// The three calls share one file, which must still be empty at the end: a refused heading leaves
// no part of itself behind.
TEST(HeadingTexts, MatrixHeadingFaults) {
  RunEnvForTest env;
  TestSets sets({{"COM"}});
  TextFileForTest file;
  Sizes7 positions{0, 0, 1234567, 1234567, 1234567, 1234567, 1234567};
  std::string errmes(70, ' ');
  TXSMHD(file.unit(), 7, 0, "V", ',', {1, 1, 1, 1, 1, 1, 1}, positions, {1, 2}, {4, 5},
         sets.labels(), errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Line too long");
  // One character past the line that numbers fill.
  errmes = std::string(70, ' ');
  // One digit more than in the case that fills the line makes 72 bytes. Headings by numbers are
  // not broken into two lines, so this is refused.
  positions = {0, 0, 1234, 123, 123, 123, 123};
  TXSMHD(file.unit(), 7, 0, "V", ',', {1, 1, 1, 1, 1, 1, 1}, positions, {1, 2}, {4, 5},
         sets.labels(), errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Line too long");
  errmes = std::string(70, ' ');
  positions = {0, 0};
  // The second argument has set number 0, which lies outside the tables.
  TXSMHD(file.unit(), 2, 1, "V", ',', {1, 0}, positions, {1, 2}, {4, 5}, sets.labels(), errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Bad SETNO");
  EXPECT_EQ(file.text(), "");
}

}  // namespace
}  // namespace texttest
