/*
 * Runs the display routines on small arrays and compares the text they write, line for line, with
 * expected tables. A test describes an array and its shown part in terms of the sets of world(),
 * calls display(), and checks the text, the error text and, where they matter, the page and line
 * counters that come back. Expected pages are built as vectors of lines by the helpers below and
 * made into one string by joined(). The Splitter tests bypass display() and call WR7DMT with line
 * groups and a work array of their own. Array values are listed with the first position running
 * fastest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "display_test_support.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_pool.h"
#include "textfiles/display_submatrices.h"

namespace texttest {
namespace {

// A set of N elements whose names are not known.
TestSet unnamed(const std::string& name, int n) {
  // The false marks the names as unknown, and the "x" entries just give the set its length. Rows
  // of such a set are expected to carry a number and no name, so an "x" in the output would mean
  // that the flag was ignored.
  return {name, false, std::vector<std::string>(static_cast<std::size_t>(n), "x")};
}

// Set numbers: 1 COM, 2 REG, 3 YR, 4 SUBCOM, then sets without names.
enum { kCom = 1, kReg, kYr, kSubcom, kRow2, kCol7, kCol8, kCol10, kR3, kC20, kRow8, kR40, kC2 };

// A set number is the one-based place in this list, so an entry added or moved here needs the same
// change in the enum. SUBCOM holds the first and third elements of COM, which lets a test show a
// subset.
const TestSets& world() {
  static const TestSets sets({{"COM", true, {"food", "mnfcs", "svces"}},
                              {"REG", true, {"usa", "eu"}},
                              {"YR", true, {"y1", "y2", "y3", "y4"}},
                              {"SUBCOM", true, {"food", "svces"}},
                              unnamed("ROW2", 2),
                              unnamed("COL7", 7),
                              unnamed("COL8", 8),
                              unnamed("COL10", 10),
                              unnamed("R3", 3),
                              unnamed("C20", 20),
                              unnamed("ROW8", 8),
                              unnamed("R40", 40),
                              unnamed("C2", 2)});
  return sets;
}

// One character short of the page width: 79 here, 199 where a test sets dspwid to 200.
const std::string kPlus79(79, '+');
const std::string kDash76(76, '-');

// TEXT must end with a newline: the loop stops when the place after a newline is the end of the
// text. Blank lines are kept, so "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// A is taken by value, so a chain of additions leaves the named vectors as they were. The later
// namespace blocks see this operator too, since they reopen the same unnamed namespace.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string repeated(const std::string& text, int n) {
  std::string all;
  for (int k = 0; k < n; ++k) all += text;
  return all;
}

// TEXT right-justified in WIDTH columns.
std::string right(const std::string& text, int width) {
  // TEXT must not be longer than WIDTH: a negative count would become a huge one in spaces, and
  // std::string would throw. right("7", 10) gives nine blanks and the 7, the row-number field of
  // the expected rows.
  return spaces(width - static_cast<int>(text.size())) + text;
}

TEST(DisplayFile, WorkedMatrixWithNamesAndIdenticalRows) {
  // The first three values are the "usa" column and the last three "eu". Rows 1 and 2 both hold
  // 1234.5 and 0, so row 2 is replaced by a message, yet it still counts in the totals: 1234.5 +
  // 1234.5 + 2.25 = 2471.25. An exact zero is marked with a star. Row 3 adds up to 2.25 - 3.5 =
  // -1.25.
  const Displayed out =
      display(world(), {"V", {1, 2}, {}, {}, {}, {}, {1234.5f, 1234.5f, 2.25f, 0.0f, 0.0f, -3.5f}},
              DisplaySettings{}, 0, 0, {"Test label"});
  EXPECT_EQ(out.errmes, "");
  EXPECT_EQ(out.file, joined({kBlank, std::string(79, '+'),
                              "Display of (all of) 'V(COM,REG)'.",
                              " This coefficient is of size 3x2.",
                              "Test label",
                              kBlank,
                              " Next submatrix contains numbers from V(COM,REG) part, which are",
                              "  positions (1-3, 1-2) of V(COM,REG).",
                              kBlank,
                              "  COLUMN                1            2         ROW",
                              "  ROW                                          TOTALS",
                              " No. Name             usa          eu",
                              "   1 food         1234.500000     0.00000*  1234.500000",
                              "                      NEXT 1 ROWS ARE IDENTICAL WITH ROW 1.",
                              "   3 svces           2.250000    -3.500000    -1.250000",
                              kBlank,
                              "   COLUMN",
                              "   TOTALS         2471.250000    -3.500000  2467.750000"}));
  EXPECT_EQ(out.pageno, 0);
  EXPECT_EQ(out.lineno, 18);
}

}  // namespace
}  // namespace texttest

namespace texttest {
namespace {

TEST(DisplayFile, ScalarAndVectors) {
  struct Case {
    const char* name;
    Shown shown;
    int dsprow;
    std::vector<std::string> want;
    int want_lineno;
  };
  const std::vector<std::string> vector_opening{
      kBlank,
      kPlus79,
      "Display of (all of) 'V(COM)'.",
      " This coefficient is of size 3.",
      kBlank,
      " Next submatrix contains numbers from V(COM) part, which are",
      "  positions (1-3) of V(COM).",
      kBlank};
  // A scalar has no "Next submatrix" lines, so the blank lines around them meet. With dsprow 1 a
  // vector is a single row and gets a row total but no column totals; with 0 it is a single column
  // and gets the reverse. Both totals are 1 + 2 + 3 = 6. The line counts are the lengths of the
  // lists: 9, 8 + 4 = 12 and 8 + 8 = 16.
  const Case cases[] = {
      {"scalar",
       {"X", {}, {}, {}, {}, {}, {2.5f}},
       1,
       {kBlank, kPlus79, "Display of (all of) 'X'.", " This coefficient is of size 1.", kBlank,
        kBlank, "  COLUMN                1", "  ROW", "         1           2.500000"},
       9},
      {"vector as a row",
       {"V", {kCom}, {}, {}, {}, {}, {1.0f, 2.0f, 3.0f}},
       1,
       vector_opening + std::vector<std::string>{
                            "  COLUMN                1            2            3         ROW",
                            "  ROW" + spaces(55) + "TOTALS",
                            " No." + spaces(17) + "food" + spaces(9) + "mnfcs" + spaces(8) + "svces",
                            "         1           1.000000     2.000000     3.000000     6.000000"},
       12},
      {"vector as a column",
       {"V", {kCom}, {}, {}, {}, {}, {1.0f, 2.0f, 3.0f}},
       0,
       vector_opening + std::vector<std::string>{"  COLUMN                1", "  ROW",
                                                 "   1 food            1.000000",
                                                 "   2 mnfcs           2.000000",
                                                 "   3 svces           3.000000", kBlank,
                                                 "   COLUMN", "   TOTALS            6.000000"},
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplaySettings settings;
    settings.dsprow = c.dsprow;
    const Displayed out = display(world(), c.shown, settings);
    EXPECT_EQ(out.errmes, "");
    EXPECT_EQ(out.file, joined(c.want));
    EXPECT_EQ(out.lineno, c.want_lineno);
  }
}

TEST(DisplayFile, ColumnBlocksOfAPage) {
  // Column j holds j and 10j, so a number tells which column it came from, and the column total is
  // 11j: column 3 gives 3 + 30 = 33.
  std::vector<float> values;
  for (int j = 1; j <= 10; ++j) {
    values.push_back(static_cast<float>(j));
    values.push_back(static_cast<float>(10 * j));
  }
  const std::string next1 = " Next submatrix contains numbers from M(ROW2,COL8) part, which are";
  const std::string next2 = "  positions (1-2, 1-8) of M(ROW2,COL8).";
  // Four numbers fit beside the row labels, and the row total needs the room of one. Eight columns
  // fill two blocks exactly, so the row totals go into a third block of their own, whose bottom
  // line is the total of the whole matrix: 36 + 360 = 396. The submatrix lines are repeated over
  // each block.
  const Displayed eight = display(
      world(), {"M", {kRow2, kCol8}, {}, {}, {}, {}, {values.begin(), values.begin() + 16}},
      DisplaySettings{});
  EXPECT_EQ(eight.errmes, "");
  EXPECT_EQ(eight.file,
            joined({kBlank, kPlus79, "Display of (all of) 'M(ROW2,COL8)'.",
                    " This coefficient is of size 2x8.", kBlank, next1, next2, kBlank,
                    "  COLUMN                1            2            3            4", "  ROW",
                    "         1           1.000000     2.000000     3.000000     4.000000",
                    "         2          10.000000    20.000000    30.000000    40.000000", kBlank,
                    "   COLUMN",
                    "   TOTALS           11.000000    22.000000    33.000000    44.000000", kBlank,
                    next1, next2, kBlank,
                    "  COLUMN                5            6            7            8", "  ROW",
                    "         1           5.000000     6.000000     7.000000     8.000000",
                    "         2          50.000000    60.000000    70.000000    80.000000", kBlank,
                    "   COLUMN",
                    "   TOTALS           55.000000    66.000000    77.000000    88.000000", kBlank,
                    next1, next2, kBlank, spaces(21) + "ROW", "  ROW" + spaces(16) + "TOTALS",
                    "         1          36.000000", "         2         360.000000", kBlank,
                    "   MATRIX", "   TOTAL           396.000000"}));
  EXPECT_EQ(eight.lineno, 37);

  struct Case {
    int columns;
    int set;
    std::vector<std::string> headings;
    std::vector<std::string> totals;
  };
  const std::string first4 = "  COLUMN                1            2            3            4";
  // Ten columns split into 4, 4 and 2, and seven into 4 and 3, so the last block has room for the
  // row totals. Eight leave none, hence a third closing line, "MATRIX", with no column heading to
  // match it.
  const Case cases[] = {
      {10, kCol10,
       {first4, "  COLUMN                5            6            7            8",
        "  COLUMN                9           10         ROW"},
       {"   COLUMN", "   COLUMN", "   COLUMN"}},
      {7, kCol7,
       {first4, "  COLUMN                5            6            7         ROW"},
       {"   COLUMN", "   COLUMN"}},
      {8, kCol8, {first4, "  COLUMN                5            6            7            8"},
       {"   COLUMN", "   COLUMN", "   MATRIX"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    const Displayed out =
        display(world(), {"M", {kRow2, c.set}, {}, {}, {}, {}, {values.begin(),
                                                                values.begin() + 2 * c.columns}},
                DisplaySettings{});
    std::vector<std::string> headings;
    std::vector<std::string> totals;
    for (const std::string& line : lines_of(out.file)) {
      // The leading blanks tell the two kinds of line apart: a column heading starts with two, the
      // line over the column totals with three. A search for the bare word would mix them up.
      if (line.rfind("  COLUMN", 0) == 0) headings.push_back(line);
      if (line == "   COLUMN" || line == "   MATRIX") totals.push_back(line);
    }
    EXPECT_EQ(headings, c.headings);
    EXPECT_EQ(totals, c.totals);
  }
}

TEST(DisplayFile, WidePageWithoutDecimals) {
  // The 3 x 20 matrix is zero except for its first column, 1, 2, 3. That keeps the rows different,
  // so none is folded into an "identical" message, and puts starred zeros in the other cells.
  std::vector<float> values(60, 0.0f);
  values[0] = 1.0f;
  values[1] = 2.0f;
  values[2] = 3.0f;
  DisplaySettings settings;
  settings.dspwid = 200;
  settings.dspdec = 0;
  const Displayed out = display(world(), {"M", {kR3, kC20}, {}, {}, {}, {}, values}, settings);
  const std::string next1 = " Next submatrix contains numbers from M(R3,C20) part, which are";
  const std::string next2 = "  positions (1-3, 1-20) of M(R3,C20).";
  // Each column takes ten characters, its number right-justified in the middle four. Eighteen
  // columns fit after the row labels; the last two share the second block with the row totals. The
  // trailing blanks of the heading are cut off, as the output is expected to have none there.
  std::string columns = "  COLUMN" + spaces(9);
  for (int j = 1; j <= 18; ++j) columns += spaces(3) + right(std::to_string(j), 4) + spaces(3);
  const std::string zero = "       0.*";
  std::vector<std::string> want{kBlank, std::string(199, '+'), "Display of (all of) 'M(R3,C20)'.",
                                " This coefficient is of size 3x20.", kBlank, next1, next2,
                                kBlank, columns.substr(0, columns.find_last_not_of(' ') + 1),
                                "  ROW"};
  for (int i = 1; i <= 3; ++i) {
    // A nonzero cell ends in a blank where a zero has its star, so both are ten characters wide
    // and the columns stay in line.
    want.push_back(right(std::to_string(i), 10) + spaces(7) + "       " + std::to_string(i) +
                   ". " + repeated(zero, 17));
  }
  want = want + std::vector<std::string>{
                    kBlank, "   COLUMN", "   TOTALS" + spaces(8) + "       6. " + repeated(zero, 17),
                    kBlank, next1, next2, kBlank,
                    "  COLUMN" + spaces(9) + "     19   " + "     20   " + "   ROW",
                    "  ROW" + spaces(35) + "TOTALS"};
  for (int i = 1; i <= 3; ++i) {
    want.push_back(right(std::to_string(i), 10) + spaces(7) + zero + zero + "       " +
                   std::to_string(i) + ".");
  }
  want = want + std::vector<std::string>{kBlank, "   COLUMN",
                                         "   TOTALS" + spaces(8) + zero + zero + "       6."};
  EXPECT_EQ(out.errmes, "");
  EXPECT_EQ(out.file, joined(want));
  EXPECT_EQ(out.lineno, 28);
}

TEST(DisplayFile, PartOfThreeDimensionsOnItsOwnPage) {
  // V(COM,REG,YR) with REG fixed at its second element "eu": V(c,eu,y) = 10c + y.
  std::vector<float> values(24, 0.0f);
  for (int c = 1; c <= 3; ++c) {
    // The first position runs fastest: 3 skips "usa", and 6 = 3 x 2 is the step from one year to
    // the next. For c = 2, y = 3 the index is 1 + 3 + 12 = 16 and the value 23. The "usa" cells
    // stay zero, so reading the wrong slice would show at once.
    for (int y = 1; y <= 4; ++y) values[(c - 1) + 3 + 6 * (y - 1)] = static_cast<float>(10 * c + y);
  }
  DisplaySettings settings;
  settings.dspnew = 1;
  // REG is held at element 2, so its shown extent is 1 while the array's own is 2, and the heading
  // names the element in place of the set. Four years fill a block, which sends the row totals to
  // another: food has 11 + 12 + 13 + 14 = 50. The display numbers its own pages from 1, and the
  // caller's counters, 5 and 7, come back unchanged.
  const Displayed out = display(
      world(), {"V", {kCom, kReg, kYr}, {3, 1, 4}, {}, {0, 2, 0}, {1, 2, 1}, values, {}, {3, 2, 4}},
      settings, 5, 7);
  const std::string title = "Page 1 of Display of the V(COM,\"eu\",YR) part of";
  const std::string next1 =
      " Next submatrix contains numbers from V(COM,\"eu\",YR) part, which are";
  const std::string next2 = "  positions (1-3, 2, 1-4) of V(COM,REG,YR).";
  const std::string names = " No. Name" + spaces(13) + "y1" + spaces(11) + "y2" + spaces(11) +
                            "y3" + spaces(11) + "y4";
  EXPECT_EQ(out.errmes, "");
  EXPECT_EQ(out.file,
            joined(std::vector<std::string>{
                       kPageStart, title, " 'V(COM,REG,YR)'. This part is of size 3x1x4.", kDash76,
                       kBlank, next1, next2, kBlank,
                       "  COLUMN                1            2            3            4", "  ROW",
                       names,
                       "   1 food           11.000000    12.000000    13.000000    14.000000",
                       "   2 mnfcs          21.000000    22.000000    23.000000    24.000000",
                       "   3 svces          31.000000    32.000000    33.000000    34.000000",
                       kBlank, "   COLUMN",
                       "   TOTALS           63.000000    66.000000    69.000000    72.000000",
                       kBlank, next1, next2, kBlank, spaces(21) + "ROW",
                       "  ROW" + spaces(16) + "TOTALS", " No. Name", "   1 food           50.000000",
                       "   2 mnfcs          90.000000", "   3 svces         130.000000", kBlank,
                       "   MATRIX", "   TOTAL           270.000000"} +
                   std::vector<std::string>(24, kBlank) + std::vector<std::string>{kDash76, title}));
  EXPECT_EQ(out.pageno, 5);
  EXPECT_EQ(out.lineno, 7);
}

TEST(DisplayFile, SubsetWithAFixedElement) {
  // The array has the extents of the subset, 2 x 1, and its names come from SUBCOM, so "svces" is
  // element 2 here though it is element 3 of COM. The title names the declared sets, the positions
  // line the shown ones. The last extent of 1 is left out of the printed size, and the one free
  // dimension is laid out as a row.
  const Displayed out = display(
      world(), {"V", {kCom, kReg}, {2, 1}, {kSubcom, kReg}, {0, 1}, {}, {5.0f, 7.0f}, {}, {2, 1}},
      DisplaySettings{});
  EXPECT_EQ(out.errmes, "");
  EXPECT_EQ(out.file,
            joined({kBlank, kPlus79, "Display of the V(SUBCOM,\"usa\") part of",
                    " 'V(COM,REG)'. This part is of size 2.", kBlank,
                    " Next submatrix contains numbers from V(SUBCOM,\"usa\") part, which are",
                    "  positions (1-2, 1) of V(SUBCOM,REG).", kBlank,
                    "  COLUMN                1            2         ROW",
                    "  ROW" + spaces(42) + "TOTALS", " No." + spaces(17) + "food" + spaces(9) + "svces",
                    "         1           5.000000     7.000000    12.000000"}));
}

TEST(DisplayFile, IdenticalRows) {
  // Rows 4 to 7 all hold 4, so the three after row 4 fold into one message that names the first of
  // the run. Row 8 differs and is written again. The folded rows still count: 1 + 2 + 3 + 4 x 4 +
  // 8 = 30.
  const Shown shown{"V", {kRow8}, {}, {}, {}, {}, {1, 2, 3, 4, 4, 4, 4, 8}};
  const std::vector<std::string> head{kBlank,
                                      kPlus79,
                                      "Display of (all of) 'V(ROW8)'.",
                                      " This coefficient is of size 8.",
                                      kBlank,
                                      " Next submatrix contains numbers from V(ROW8) part, which are",
                                      "  positions (1-8) of V(ROW8).",
                                      kBlank,
                                      "  COLUMN                1",
                                      "  ROW",
                                      "         1           1.000000",
                                      "         2           2.000000",
                                      "         3           3.000000",
                                      "         4           4.000000"};
  const std::vector<std::string> tail{"         8           8.000000", kBlank, "   COLUMN",
                                      "   TOTALS           30.000000"};
  DisplaySettings settings;
  settings.dsprow = 0;
  const Displayed messages = display(world(), shown, settings);
  EXPECT_EQ(messages.file,
            joined(head + std::vector<std::string>{
                              "                      NEXT 3 ROWS ARE IDENTICAL WITH ROW 4."} +
                   tail));
  // With dspdoi 1 the same rows are written out in full, and the lines around them must not
  // change.
  settings.dspdoi = 1;
  const Displayed all = display(world(), shown, settings);
  EXPECT_EQ(all.file, joined(head + std::vector<std::string>(
                                        {"         5           4.000000",
                                         "         6           4.000000",
                                         "         7           4.000000"}) +
                             tail));
}

}  // namespace
}  // namespace texttest

namespace texttest {
namespace {

// Rows FIRST..LAST of the 40 x 2 display: row i holds i and 1, and the row total.
std::vector<std::string> long_rows(int first, int last) {
  std::vector<std::string> rows;
  for (int i = first; i <= last; ++i) {
    // Row 7 reads 7, 7.000000, 1.000000, 8.000000. The fields have fixed widths, so the rows stay
    // in line when the numbers grow to two digits.
    rows.push_back(right(std::to_string(i), 10) + spaces(7) +
                   right(std::to_string(i) + ".000000", 12) + "     1.000000 " +
                   right(std::to_string(i + 1) + ".000000", 12));
  }
  return rows;
}

TEST(DisplayFile, LongTableOnShortPages) {
  std::vector<float> values;
  // The first 40 values are the first column, and resize fills the second with ones. The totals
  // are therefore 40 x 41 / 2 = 820, 40 and 860.
  for (int i = 1; i <= 40; ++i) values.push_back(static_cast<float>(i));
  values.resize(80, 1.0f);
  const Shown shown{"M", {kR40, kC2}, {}, {}, {}, {}, values};
  const std::string title = "Display of (all of) 'M(R40,C2)'.";
  const std::string size = " This coefficient is of size 40x2.";
  const std::vector<std::string> block{
      " Next submatrix contains numbers from M(R40,C2) part, which are",
      "  positions (1-40, 1-2) of M(R40,C2).", kBlank,
      "  COLUMN                1            2         ROW", "  ROW" + spaces(42) + "TOTALS"};
  const std::vector<std::string> totals{
      kBlank, "   COLUMN", "   TOTALS          820.000000    40.000000   860.000000"};
  struct Page {
    int first;
    int last;
  };

  // Continuous mode: 16 lines available and K = 9; the first block does not fit
  // on the page begun before it, and from row 30 on a nearly full page moves the
  // rows that would be left for the next one.
  DisplaySettings settings;
  settings.dsplpg = 20;
  // After the page start a page has 3 heading lines and 5 submatrix lines, which leaves 8 of the
  // 16 for rows. The first page also carries the 4 opening lines, so it holds 4 rows.
  const Page continuous[] = {{1, 4},   {5, 12},  {13, 20}, {21, 28}, {29, 29},
                             {30, 30}, {31, 31}, {32, 32}, {33, 40}};
  std::vector<std::string> want;
  int number = 0;
  for (const Page& page : continuous) {
    want = want + std::vector<std::string>{kPageStart,
                                           "Page " + std::to_string(++number) +
                                               " of this Display file",
                                           kDash76, kBlank};
    if (number == 1) want = want + std::vector<std::string>{kPlus79, title, size, kBlank};
    // The submatrix lines come again on each page, while the opening group stands on the first
    // alone.
    want = want + block + long_rows(page.first, page.last);
  }
  const Displayed flowing = display(world(), shown, settings);
  EXPECT_EQ(flowing.errmes, "");
  EXPECT_EQ(flowing.file, joined(want + totals));
  EXPECT_EQ(flowing.pageno, 9);
  // The last page counts 3 + 5 + 8 lines and then the 3 of the totals; the page start itself is
  // not counted.
  EXPECT_EQ(flowing.lineno, 19);
  const Displayed listing = display(world(), shown, settings, 0, 0, {}, "tm");
  EXPECT_EQ(lines_of(listing.file).at(1), "Page 1 of this TALMOR output");

  // New-page mode: 13 lines available; each page is filled to the footer.
  settings.dspnew = 1;
  // Seven pages of four rows bring the table to row 28, eight pages of one row to row 36, and the
  // last four rows share a page with the totals: 16 pages in all.
  std::vector<Page> pages{{1, 4}, {5, 8}, {9, 12}, {13, 16}, {17, 20}, {21, 24}, {25, 28}};
  for (int row = 29; row <= 36; ++row) pages.push_back({row, row});
  pages.push_back({37, 40});
  want.clear();
  number = 0;
  for (const Page& page : pages) {
    const std::string page_title = "Page " + std::to_string(++number) + " of " + title;
    want = want + std::vector<std::string>{kPageStart, page_title, size, kDash76, kBlank} + block +
           long_rows(page.first, page.last);
    // The 9 are the title, size, dashes and blank of the heading and the 5 submatrix lines,
    // without the page start. A page of four rows uses 13 and gets 2 blank lines before the
    // footer; a page of one row uses 10 and gets 5. The last page, lengthened by the totals, gets
    // a single one.
    const int used = 9 + page.last - page.first + 1;
    if (page.last == 40) want = want + totals;
    const int fill = page.last == 40 ? 1 : 13 - used + 2;
    want = want + std::vector<std::string>(static_cast<std::size_t>(fill), kBlank) +
           std::vector<std::string>{kDash76, page_title};
  }
  // The page numbers in the titles run from 1 whatever the caller passes, and the caller's 3 and
  // 11 must come back as they went in.
  const Displayed paged = display(world(), shown, settings, 3, 11);
  EXPECT_EQ(paged.errmes, "");
  EXPECT_EQ(paged.file, joined(want));
  EXPECT_EQ(paged.pageno, 3);
  EXPECT_EQ(paged.lineno, 11);
}

TEST(DisplayFile, EmptyShownSet) {
  // The second extent is 0, so no values are passed. The notice takes the place of the table, and
  // the size line still shows the empty extent as "3x0".
  const Shown shown{"V", {kCom, kReg}, {3, 0}, {}, {}, {}, {}};
  const std::string size = " 'V(COM,REG)'. This part is of size 3x0.";
  const std::string notice = "  (There is no data to show since one of the sets is empty.)";
  const Displayed flowing = display(world(), shown, DisplaySettings{}, 2, 30);
  EXPECT_EQ(flowing.errmes, "");
  EXPECT_EQ(flowing.file, joined({kBlank, kBlank, kBlank, kBlank, kPlus79,
                                  "Display of the V(COM,REG) part of", size, kBlank, kBlank,
                                  kBlank, notice, kBlank, kBlank}));
  EXPECT_EQ(flowing.pageno, 2);
  EXPECT_EQ(flowing.lineno, 42);

  DisplaySettings settings;
  settings.dspnew = 1;
  settings.dsplpg = 20;
  const std::string title = "Page 1 of Display of the V(COM,REG) part of";
  const Displayed paged = display(world(), shown, settings, 2, 30);
  EXPECT_EQ(paged.errmes, "");
  EXPECT_EQ(paged.file,
            joined(std::vector<std::string>{kPageStart, title, size, kDash76, kBlank, kBlank,
                                            notice, kBlank, kBlank} +
                   std::vector<std::string>(9, kBlank) +
                   std::vector<std::string>{kDash76, title}));
  EXPECT_EQ(paged.pageno, 1);
  EXPECT_EQ(paged.lineno, 8);
}

TEST(DisplayFile, SettingsCallersAndLabels) {
  struct Case {
    const char* name;
    int dspwid;
    int dsplpg;
    int dspdec;
    int dspnew;
    std::string caller;
    std::vector<std::string> labels;
    std::string want_error;
    int want_dspdec;
  };
  // Widths from 70 to 200 and lengths from 20 are accepted, tried at and just past the limits.
  // Decimals are not refused but brought into 0 to 10, and the changed value is handed back. The
  // caller's tag matters in continuous mode, where it picks the wording of the page heading; on
  // own pages the title takes that place, so "xx" passes. A blank label is dropped before
  // counting, so "a", " ", "b" count as two.
  const Case cases[] = {
      {"width 69", 69, 58, 6, 0, "mq", {}, "E-DSPWID or DSPLPG not as expected", 6},
      {"width 201", 201, 58, 6, 0, "mq", {}, "E-DSPWID or DSPLPG not as expected", 6},
      {"length 19", 80, 19, 6, 0, "mq", {}, "E-DSPWID or DSPLPG not as expected", 6},
      {"narrowest and shortest", 70, 20, 6, 0, "mq", {}, "", 6},
      {"widest", 200, 20, 6, 0, "mq", {}, "", 6},
      {"negative decimals", 80, 58, -3, 0, "mq", {}, "", 0},
      {"too many decimals", 80, 58, 15, 0, "mq", {}, "", 10},
      {"the listing program's tag", 80, 58, 6, 0, "tm", {}, "", 6},
      {"unknown caller", 80, 58, 6, 0, "xx", {}, "E-Unexpected CALLER", 6},
      {"unknown caller on its own pages", 80, 58, 6, 1, "xx", {}, "", 6},
      {"four labels fill the opening group", 80, 58, 6, 0, "mq", {"a", "b", "c", "d"}, "", 6},
      {"five labels", 80, 58, 6, 0, "mq", {"a", "b", "c", "d", "e"}, "E-Too many label lines",
       6},
      {"a blank label takes no line", 80, 58, 6, 1, "mq", {"a", " ", "b"}, "", 6},
      {"three labels on a page heading", 80, 58, 6, 1, "mq", {"a", "b", "c"},
       "E-Too many label lines", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplaySettings settings;
    settings.dspwid = c.dspwid;
    settings.dsplpg = c.dsplpg;
    settings.dspdec = c.dspdec;
    settings.dspnew = c.dspnew;
    const Displayed out =
        display(world(), {"X", {}, {}, {}, {}, {}, {2.5f}}, settings, 0, 0, c.labels, c.caller);
    EXPECT_EQ(out.errmes, c.want_error);
    EXPECT_EQ(out.dspdec, c.want_dspdec);
    // A refusal has to come before the first line is written, so the file is empty exactly when an
    // error is expected.
    EXPECT_EQ(out.file.empty(), !c.want_error.empty());
  }
}

TEST(DisplayFile, IntegerTotalBeyondFourBytes) {
  // The values go in the integer list and the real one stays empty. Their sum, 2147483648, is one
  // past the largest signed 32-bit integer; it must not wrap round to a negative number, so the
  // total's field is filled with asterisks while the two elements print normally.
  const Displayed out = display(world(), {"N", {kReg}, {}, {}, {}, {}, {}, {2147483647, 1}},
                                DisplaySettings{});
  EXPECT_EQ(out.errmes, "");
  const std::vector<std::string> lines = lines_of(out.file);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "         1        2147483647           1 ***********");
}

TEST(DisplayFile, SetNumbersAreChecked) {
  struct Case {
    const char* name;
    Shown shown;
    std::string want_error;
  };
  // world() has 13 sets, so 99 names none of them. The index 200 is beyond the 3 elements of COM
  // and also beyond the 111 elements of all the sets together. Both are refused before anything is
  // written.
  const Case cases[] = {
      {"shown set outside the tables", {"V", {kCom}, {}, {99}, {}, {}, {1, 2, 3}}, "E-Bad SETNO"},
      {"fixed element beyond the element names", {"V", {kCom}, {1}, {}, {200}, {}, {1}},
       "E-Bad element index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Displayed out = display(world(), c.shown, DisplaySettings{});
    EXPECT_EQ(out.errmes, c.want_error);
    EXPECT_EQ(out.file, "");
  }
}

}  // namespace
}  // namespace texttest

namespace texttest {
namespace {

TEST(DisplayFile, OwnPageOnTheTerminal) {
  DisplaySettings settings;
  settings.dspnew = 1;
  // The last argument sends the display to the terminal, so the file has to stay empty.
  const Displayed out =
      display(world(), {"X", {}, {}, {}, {}, {}, {2.5f}}, settings, 0, 0, {}, "mq", true);
  const std::string title = " Page 1 of Display of (all of) 'X'.";
  EXPECT_EQ(out.errmes, "");
  EXPECT_EQ(out.file, "");
  // Terminal lines begin with a blank; a blank line takes the place of the form feed, and one
  // blank line that of the fill.
  EXPECT_EQ(out.terminal, joined({"  ", title, "  This coefficient is of size 1.", " " + kDash76,
                                  "  ", "   COLUMN                1", "   ROW",
                                  "          1           2.500000", "  ", " " + kDash76, title}));
}

TEST(DisplayFile, OpeningGroupTooFullForTheTable) {
  struct Case {
    const char* name;
    std::vector<std::string> labels;
    std::string want_error;
  };
  // Two labels already leave too little of a 20-line page for the least number of rows. With
  // three, another check answers first, since the submatrix lines find no room after the labels. A
  // vector needs those lines; the scalar in SettingsCallersAndLabels has none and takes four
  // labels.
  const Case cases[] = {
      {"K rows and the opening lines exceed the page", {"a", "b"}, "E-Page length too small"},
      {"no room for the submatrix lines", {"a", "b", "c"},
       "E-Too many matrix headers already defined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplaySettings settings;
    settings.dsplpg = 20;
    const Displayed out =
        display(world(), {"V", {kCom}, {}, {}, {}, {}, {1, 2, 3}}, settings, 0, 0, c.labels);
    EXPECT_EQ(out.errmes, c.want_error);
    EXPECT_EQ(out.file, "");
  }
}

// The splitter on its own: a whole V(COM,REG,YR) of 3 x 2 x 4, one submatrix per year.
class Splitter : public ::testing::Test {
 protected:
  // The values run from 1 to 24, so a printed number gives away its place in the array. They must
  // be filled in before array.reals is set from them. Unused dimensions have extent 1. The line
  // groups need their lines allocated beforehand; 200 blanks match the widest page that the
  // settings allow.
  Splitter() {
    for (int k = 0; k < 24; ++k) values.push_back(static_cast<float>(k + 1));
    array.reals = values;
    array.dims = {3, 2, 4, 1, 1, 1, 1};
    part.cname = "V";
    part.ndim = 3;
    part.shown = array.dims;
    part.shwset = {kCom, kReg, kYr};
    groups.heading.lines.assign(5, std::string(200, ' '));
    groups.footer.lines.assign(4, std::string(200, ' '));
    groups.opening.lines.assign(8, std::string(200, ' '));
  }

  // The environment is built before the file because its constructor closes the units and resets
  // the pool, and it is destroyed after it. The text is returned whether or not WR7DMT reports an
  // error, so that a refusal can be checked for having written nothing.
  std::string split(DisplayWork work, std::string& errmes) {
    RunEnvForTest env;
    TextFileForTest file;
    int unit = file.unit();
    VXUNIT("w200", unit, errmes);
    DisplayFlow flow;
    flow.unit = unit;
    DisplayPage page{58, 80, 0, 0, 0, 9};
    WR7DMT(array, part, work, page, DisplayLayout{}, DisplayTableSettings{9, 6, 1}, groups, flow,
           1, world().labels(), errmes);
    return file.text();
  }

  std::vector<float> values;
  std::vector<float> rwork = std::vector<float>(24, 0.0f);
  DisplayArray array;
  DisplayPart part;
  DisplayLineGroups groups;
};

TEST_F(Splitter, SubmatricesWithAndWithoutTheWorkArray) {
  std::string errmes(70, ' ');
  // The same array is split twice, first through the 24-element work array and then straight from
  // the values; the two texts must be equal.
  const std::string copied = split(DisplayWork{1, 24, "DWA", rwork, 0, "DIWA", {}}, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  const std::vector<std::string> lines = lines_of(copied);
  const std::vector<std::string> second{
      " Next submatrix contains numbers from V(COM,REG,\"y2\") part, which are",
      "  positions (1-3, 1-2, 2) of V(COM,REG,YR)."};
  // Six lines on from the first heading line is the first row: the second heading line, a blank,
  // "COLUMN", "ROW" and the names come between.
  const auto at = std::search(lines.begin(), lines.end(), second.begin(), second.end());
  ASSERT_NE(at, lines.end());
  // Rows COM, columns REG; the second year holds values 7 to 12.
  EXPECT_EQ(*(at + 6), "   1 food            7.000000    10.000000    17.000000");
  // The opening group must be handed back empty, since the second call uses the same groups and
  // lines left over would be printed again.
  EXPECT_EQ(groups.opening.count, 0);
  const std::string straight = split(DisplayWork{0, 0, "DWA", {}, 0, "DIWA", {}}, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(straight, copied);
}

// V of 3 x 2 x 2 x 2: the third and fourth positions are taken in turn, the
// third first, so the third submatrix is at (1, 2) and holds values 13 to 18.
TEST_F(Splitter, PositionsBeyondTheColumnsAreTakenInTurn) {
  array.dims = {3, 2, 2, 2, 1, 1, 1};
  part.ndim = 4;
  part.shown = array.dims;
  // REG serves twice, as the columns and as the fourth position, and YR has four elements of which
  // the extent of 2 uses two. A step in the third position is 3 x 2 = 6 values and one in the
  // fourth 12, so (1, 2) starts after 12 values, at 13.
  part.shwset = {kCom, kReg, kYr, kReg};
  std::string errmes(70, ' ');
  const std::vector<std::string> lines =
      lines_of(split(DisplayWork{1, 24, "DWA", rwork, 0, "DIWA", {}}, errmes));
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  std::vector<std::string> positions;
  for (const std::string& line : lines) {
    if (line.rfind("  positions (", 0) == 0) positions.push_back(line);
  }
  EXPECT_EQ(positions, (std::vector<std::string>{"  positions (1-3, 1-2, 1, 1) of V(COM,REG,YR,REG).",
                                                 "  positions (1-3, 1-2, 2, 1) of V(COM,REG,YR,REG).",
                                                 "  positions (1-3, 1-2, 1, 2) of V(COM,REG,YR,REG).",
                                                 "  positions (1-3, 1-2, 2, 2) of V(COM,REG,YR,REG)."}));
  const std::vector<std::string> third{
      " Next submatrix contains numbers from V(COM,REG,\"y1\",\"eu\") part, which are",
      "  positions (1-3, 1-2, 1, 2) of V(COM,REG,YR,REG)."};
  const auto at = std::search(lines.begin(), lines.end(), third.begin(), third.end());
  ASSERT_NE(at, lines.end());
  // The columns start 3 values apart, so the first row holds 13 and 16 and adds up to 29.
  EXPECT_EQ(*(at + 6), "   1 food" + std::string(11, ' ') + "13.000000    16.000000    29.000000");
}

TEST_F(Splitter, Refusals) {
  struct Case {
    const char* name;
    char dtype;
    int start;
    int usewk;
    int capacity;
    std::string want_error;
  };
  // Each case spoils one input. A start of 2 with 3 shown elements would end at position 4 of 3.
  // Two of three elements leave gaps between the columns, so the part cannot be taken straight
  // from the array and needs the work array that usewk 0 denies it. A capacity of 5 is less than
  // even one submatrix of 3 x 2 = 6.
  const Case cases[] = {
      {"data type", 'x', 1, 1, 24, "E-Unexpected DTYPE"},
      {"part beyond the array", 'r', 2, 1, 24, "E-Check failure on inputs"},
      {"part laid out without a work array", 'r', 1, 0, 24, "E-USEWK problem"},
      {"work array too small", 'r', 1, 1, 5, "E-Parameter value problem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture object, so the fields that a case may spoil are set anew in each
    // round; otherwise one refusal would carry over into the next.
    array.dtype = c.dtype;
    part.starts[0] = c.start;
    part.shown[0] = c.usewk == 0 ? 2 : 3;
    std::string errmes(70, ' ');
    const std::string written =
        split(DisplayWork{c.usewk, c.capacity, "DWA", rwork, 0, "DIWA", {}}, errmes);
    // The error text is padded with blanks to its 70 characters, so it is trimmed before the
    // comparison.
    EXPECT_EQ(std::string(trim_right(errmes)), c.want_error);
    EXPECT_EQ(written, "");
  }
}

}  // namespace
}  // namespace texttest
