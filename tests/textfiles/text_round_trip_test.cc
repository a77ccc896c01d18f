// Files written by the entry points read back through them, and the room
// checks of the real entry point.
#include <gtest/gtest.h>

#include <vector>

#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "text_test_support.h"
#include "textfiles/array_text_entry.h"

namespace texttest {
namespace {

// The helpers use RWR7TX in vector mode 'v', so the array argument stays empty and the numbers
// travel in VALUES alone. Neither helper blanks errmes, so a test that provokes a message must
// blank it again before its next check.
class TextRoundTrip : public ::testing::Test {
 protected:
  TextRoundTrip() { set_default_run_settings(); }

  // Writes VALUES of ORSZ in DFTOPT and returns the file.
  std::string write(const Sizes7& orsz, int ndim, const std::string& dftopt, char sepch,
                    std::vector<float> values) {
    TextFileForTest file;
    // The call gets its own copies of the sizes and the order, so nothing it does to them can
    // reach the caller's arguments.
    Sizes7 sizes = orsz;
    std::string order = dftopt;
    int ok = 0;
    // The room given beside the name "DWA" is exactly the number of values. A writer that asked
    // for more than the product of the sizes would give OK 0 here.
    RWR7TX('w', file.unit(), 'v', 1, 0, ndim, sizes, {}, {1, 1, 1, 1, 1, 1, 1},
           static_cast<int>(values.size()), "DWA", values, 1, sizes, order, sepch, 0, 80, 0, 1,
           "V", {1, 2, 3, 4, 5, 6, 7}, {}, sets.labels(), 0, ok, 0, " ", " ", errmes);
    EXPECT_EQ(ok, 1);
    return file.text();
  }

  // Reads an array of ORSZ from TEXT.
  std::vector<float> read(const std::string& text, const Sizes7& orsz, int ndim, int& ok) {
    TextFileForTest file;
    const int unit = file.open_for_reading(text);
    Sizes7 sizes = orsz;
    std::string order = "row";
    // The filler -1 occurs in none of the expected lists, so a place the read skipped shows up in
    // the comparison. Only the first three sizes are multiplied: {2, 3, 2, 1, ...} gives 12
    // places, and an array with a fourth size above 1 would get too few.
    std::vector<float> values(static_cast<std::size_t>(orsz[0] * orsz[1] * orsz[2]), -1.0f);
    // Order "row" and a blank separator are passed whatever the file looks like. Column files and
    // comma spreadsheets still have to come back right, so the layout must be taken from the
    // statement at the top of the file.
    RWR7TX('r', unit, 'v', 1, 0, ndim, sizes, {}, {1, 1, 1, 1, 1, 1, 1},
           static_cast<int>(values.size()), "DWA", values, 1, sizes, order, ' ', 0, 80, 0, 1, "V",
           {1, 2, 3, 4, 5, 6, 7}, {}, sets.labels(), 0, ok, 0, " ", " ", errmes);
    return values;
  }

  RunEnvForTest env;
  // The sets have 12, 3 and 2 names, enough for a vector of 12 and for the 2x3x2 array. Set
  // numbers 4 to 7 in the argument lists have no entry here, so a case should not use more than
  // three dimensions.
  TestSets sets{{{"ROW", true, {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"}}, {"COL", true, {"c1", "c2", "c3"}}, {"K", true, {"k1", "k2"}}}};
  std::string errmes = std::string(70, ' ');
};

TEST_F(TextRoundTrip, WrittenFilesReadBackAndWriteAgainTheSame) {
  // Values whose written text reads back as the same real: 8 digits in the
  // fixed form, 9 in the exponent form.
  const std::vector<float> values = {1.0f / 3.0f, -2.5e-5f, 1e10f,   1234.5001220703125f,
                                     0.1f,        -7.0f,    1.0e-30f, 12345678.0f,
                                     99.5f,       0.0f,     -3.0e20f, 0.25f};
  struct Case {
    const char* name;
    Sizes7 orsz;
    int ndim;
    const char* dftopt;
    char sepch;
  };
  // The sizes of each case must multiply to 12, the length of VALUES: 2x3x2 or a plain 12.
  const Case cases[] = {
      {"rows", {2, 3, 2, 1, 1, 1, 1}, 3, "row", ' '},
      {"columns", {2, 3, 2, 1, 1, 1, 1}, 3, "col", ' '},
      {"spreadsheet", {2, 3, 2, 1, 1, 1, 1}, 3, "sso", ','},
      {"a vector by rows", {12, 1, 1, 1, 1, 1, 1}, 1, "row", ' '},
      {"a vector as a spreadsheet", {12, 1, 1, 1, 1, 1, 1}, 1, "sso", ','},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first = write(c.orsz, c.ndim, c.dftopt, c.sepch, values);
    int ok = 0;
    const std::vector<float> back = read(first, c.orsz, c.ndim, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(back, values);
    // Writing the values just read must give the same text again, which also catches a change of
    // sign, spacing or layout that comparing numbers alone would miss.
    EXPECT_EQ(write(c.orsz, c.ndim, c.dftopt, c.sepch, back), first);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
  }
}

TEST_F(TextRoundTrip, IntegerFilesReadBack) {
  const std::vector<int> values = {1, -20, 300, 4000000, 0, -6};
  for (const char* dftopt : {"row", "col", "sso"}) {
    SCOPED_TRACE(dftopt);
    std::string order = dftopt;
    int ok = 0;
    std::string text;
    {
      // The writing helper lives in its own block because its destructor closes all units. It has
      // to be gone before the reading helper below opens one.
      TextFileForTest file;
      std::vector<int> written = values;
      RWI2TX('w', file.unit(), order, 2, written, ',', 80, {2, 3}, {1, 1}, {2, 3},
             0, 1, "M", {1, 2}, {0, 0}, sets.labels(), 0, ok, 0, " ", " ", errmes);
      text = file.text();
    }
    TextFileForTest file;
    // 99 is not among the written values, so an element left unread fails the comparison.
    std::vector<int> back(6, 99);
    // The order is set back to "row" even after a column or spreadsheet file was written, so the
    // reader gets no hint from the caller.
    order = "row";
    RWI2TX('r', file.open_for_reading(text), order, 2, back, ',', 80, {2, 3}, {1, 1}, {2, 3}, 0,
           1, "M", {1, 2}, {0, 0}, sets.labels(), 0, ok, 0, " ", " ", errmes);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(back, values);
  }
  EXPECT_TRUE(is_blank(errmes)) << errmes;
}

TEST_F(TextRoundTrip, TooLittleRoomIsReportedWithoutAnError) {
  TextFileForTest file;
  // 10 times 11 makes the 110 elements named in the expected message, against the 100 places
  // offered. The file stops after its size statement, so the shortage has to be found from the
  // sizes and not from the data.
  Sizes7 sizes{10, 11, 1, 1, 1, 1, 1};
  std::string order = "row";
  std::vector<float> vector(100, 0.0f);
  // OK starts at 1, so the 0 expected below must have been set by the call. Lack of room is told
  // through OK and lines on the terminal, while errmes stays blank.
  int ok = 1;
  RWR7TX('r', file.open_for_reading("10 11 ;\n"), 'v', 1, 0, 2, sizes, {}, {1, 1, 1, 1, 1, 1, 1},
         100, "DWA", vector, 1, sizes, order, ' ', 0, 80, 0, 1, "V", {1, 2}, {}, sets.labels(), 0,
         ok, 0, " ", " ", errmes);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(is_blank(errmes));
  EXPECT_EQ(env.terminal.lines,
            (std::vector<std::string>{"  ", "  The vector array in subroutine 'RWR7TX' is not large",
                                      "   enough to complete this read/write.", "  ",
                                      "  For this to succeed, the value of the parameter 'DWA' would need to",
                                      "   be increased from its present value of 100 to at least 110."}));

  // A block beyond the caller's array, in array mode; the array keeps its values.
  env.terminal.clear();
  // The block of 4 is to start at position 2 of an array of 4, so it would end at 2 + 4 - 1 = 5.
  // The vector with its 100 places is large enough, which leaves the array as the only thing too
  // small.
  std::vector<float> array(4, 5.0f);
  sizes = {4, 1, 1, 1, 1, 1, 1};
  RWR7TX('r', file.open_for_reading("4 ;\n1 2 3 4\n"), 'a', 1, 0, 1, {4, 1, 1, 1, 1, 1, 1}, array,
         {2, 1, 1, 1, 1, 1, 1}, 100, "DWA", vector, 1, sizes, order, ' ', 0, 80, 0, 1, "V", {1},
         {}, sets.labels(), 0, ok, 0, " ", " ", errmes);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(is_blank(errmes));
  EXPECT_EQ(env.terminal.lines,
            (std::vector<std::string>{"  ", "  The array in subroutine 'RWR7TX' is not large",
                                      "   enough to complete this read/write.", "  ",
                                      "  For this to succeed, at least one of its",
                                      " dimesnions would need to be increased."}));
  EXPECT_EQ(array, std::vector<float>(4, 5.0f));
}

// The third entry "x" is no number, so the read breaks off after two good values. In array mode
// the numbers may reach the caller's array only once the whole read has succeeded; copying them
// one by one would leave 1 and 2 in front of the fives.
TEST_F(TextRoundTrip, FailedReadLeavesTheArrayUntouched) {
  TextFileForTest file;
  std::vector<float> array(4, 5.0f);
  std::vector<float> vector(4, 0.0f);
  Sizes7 sizes{4, 1, 1, 1, 1, 1, 1};
  std::string order = "row";
  int ok = 1;
  RWR7TX('r', file.open_for_reading("4 ;\n1 2 x 4\n"), 'a', 1, 0, 1, sizes, array,
         {1, 1, 1, 1, 1, 1, 1}, 4, "DWA", vector, 1, sizes, order, ' ', 0, 80, 0, 1, "V", {1}, {},
         sets.labels(), 0, ok, 0, " ", " ", errmes);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(array, std::vector<float>(4, 5.0f));
}

TEST_F(TextRoundTrip, HeaderAndLongNameOnTheStatement) {
  std::string text;
  {
    TextFileForTest file;
    Sizes7 sizes{5, 1, 1, 1, 1, 1, 1};
    std::string order = "row";
    std::vector<float> values = {1, 2, 3, 4, 5};
    int ok = 0;
    // The 1 after OK switches on the header and long name that follow it. NEL 1 keeps label lines
    // out, so the first number comes straight after the statement.
    RWR7TX('w', file.unit(), 'v', 1, 0, 1, sizes, {}, {1, 1, 1, 1, 1, 1, 1}, 5, "DWA", values, 1,
           sizes, order, ' ', 0, 80, 1, 1, "V", {1}, {}, sets.labels(), 0, ok, 1, "AB  ",
           "Sales (net)", errmes);
    text = file.text();
  }
  // The search text is the start of the first data line: the blank in column 1, two blanks of
  // padding, then 1.0000000. Cutting there leaves exactly the lines before the data. The header
  // keeps its trailing blanks inside the quotes, and the statement runs over two lines.
  EXPECT_EQ(text.substr(0, text.find("   1.0")),
            joined({" ", " 5  real  header \"AB  \" longname", " \"Sales (net)\" ;", " "}));
  int ok = 0;
  // Reading back shows that a statement broken over two lines, with brackets inside a quoted name,
  // still gives the right size and data.
  EXPECT_EQ(read(text, {5, 1, 1, 1, 1, 1, 1}, 1, ok), (std::vector<float>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
}

TEST_F(TextRoundTrip, FaultsOfTheEntryPoints) {
  struct Case {
    const char* name;
    char acttp;
    char avch;
    Sizes7 orst;
    Sizes7 orsz;
    Sizes7 elcho;
    const char* want;
  };
  // Each row is meant to break one rule only. An ELCHO entry of 0 takes the whole set, so that
  // dimension must start at 1; a positive entry fixes one element, so that dimension must have
  // size 1. With {0, 3} the second size of 2 is refused, with {0, 1} the first start of 2.
  const Case cases[] = {
      {"vector or array", 'w', 'x', {1, 1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 1}, {}, "E-Unexpected AVCH"},
      {"read or write", 'x', 'v', {1, 1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 1}, {}, "E-Unexpected ACTTP"},
      {"start before the array", 'w', 'a', {0, 1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 1}, {},
       "E-Start pos error"},
      {"fixed element over two positions", 'w', 'v', {1, 1, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1},
       {0, 3}, "E-Expect ORSZ=1"},
      {"whole set from its second element", 'w', 'v', {2, 1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 1},
       {0, 1}, "E-Expect ORST=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFileForTest file;
    Sizes7 sizes = c.orsz;
    std::string order = "row";
    std::vector<float> values(8, 1.0f);
    std::vector<float> array(8, 1.0f);
    int ok = 0;
    // The message is blanked on each pass, since text left from the case before could pass for
    // this one's result.
    errmes = std::string(70, ' ');
    // The array is 4x2 and the vector has 8 places, so room is not what these calls fail on.
    RWR7TX(c.acttp, file.unit(), c.avch, 1, 0, 2, {4, 2, 1, 1, 1, 1, 1}, array, c.orst, 8, "DWA",
           values, 1, sizes, order, ' ', 0, 80, 0, 1, "V", {1, 2}, c.elcho, sets.labels(), 0, ok,
           0, " ", " ", errmes);
    EXPECT_EQ(std::string(trim_right(errmes)), c.want);
  }
  TextFileForTest file;
  std::string order = "sso";
  std::vector<int> values(4, 1);
  int ok = 0;
  errmes = std::string(70, ' ');
  // Unit 0 stands for the terminal here, as the expected message shows, and a spreadsheet is
  // refused there.
  RWI2TX('w', 0, order, 2, values, ',', 0, {2, 2}, {1, 1}, {2, 2}, 0, 1, "M", {1, 2}, {0, 0},
         sets.labels(), 0, ok, 0, " ", " ", errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Spreadsheet to terminal not allowed");
}

}  // namespace
}  // namespace texttest
