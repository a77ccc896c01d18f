// Arrays, strings, mappings and coefficient comments written to text data
// files, compared with files worked out by hand from the layout rules.
#include <gtest/gtest.h>

#include <vector>

#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "text_test_support.h"
#include "textfiles/array_text_entry.h"
#include "textfiles/string_and_mapping_writers.h"

namespace texttest {
namespace {

// A whole number as 1PG15.8E2 writes it (8 significant digits, fixed form).
std::string g(int n) {
  // The digits before the point count towards the 8: 12 becomes 12.000000, right-justified in 11
  // columns and followed by the 4 blanks an exponent would take, 15 in all. N must not be
  // negative, since the minus sign would be counted as a digit.
  const std::string digits = std::to_string(n);
  std::string text = digits + "." + std::string(8 - std::min<std::size_t>(8, digits.size()), '0');
  if (n == 0) text = "0.0000000";
  return std::string(11 - text.size(), ' ') + text + "    ";
}

// An integer right-justified in WIDTH.
std::string i(int n, std::size_t width) {
  // WIDTH must be at least the length of the number, as the difference is unsigned and would wrap
  // round to a huge count.
  const std::string digits = std::to_string(n);
  return std::string(width - digits.size(), ' ') + digits;
}

// Adds one blank and then plus signs up to column 78. A line of 49 characters gets its blank and
// 28 plus signs; a line of 78 or more would be cut.
std::string plus_to_78(std::string line) {
  line += ' ';
  line.resize(78, '+');
  return line;
}

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// A line as written: without its trailing blanks.
std::string cut(const std::string& line) { return std::string(trim_right(line)); }

// Each value is its own place in storage, where the first index runs fastest. In a 3x2 array
// element (i, j) holds i + 3 * (j - 1), so an expected line shows at once which elements belong on
// it.
std::vector<float> counting(int n) {
  std::vector<float> v;
  for (int k = 1; k <= n; ++k) v.push_back(static_cast<float>(k));
  return v;
}

// Tests give ORSZ and NDIM by position in braces, so these two must stay the first members. The
// others are set by name where a test departs from the defaults.
struct RealWrite {
  Sizes7 orsz;
  int ndim;
  std::string dftopt = "row";
  int labels = 1;
  // A value of 1 drops the label lines although LABELS is still 1, as the second half of the test
  // with the vector of twelve shows.
  int nel = 0;
  std::string cname = "V";
  Sizes7 argset = {1, 2, 3, 4, 5, 6, 7};
  char sepch = ' ';
  int reclen = 80;
};

// Each test builds its own sets and passes them in. The helpers blank errmes and check OK and the
// message themselves, so a test only has to compare the text.
class TextWriting : public ::testing::Test {
 protected:
  TextWriting() { set_default_run_settings(); }

  std::string write_reals(const RealWrite& w, std::vector<float> values, const TestSets& sets) {
    Sizes7 orsz = w.orsz;
    std::string dftopt = w.dftopt;
    int ok = 0;
    errmes = std::string(70, ' ');
    TextFileForTest file;
    // The same sizes serve as array and as block, with a start of 1 in each dimension, so the
    // whole array is written.
    RWR7TX('w', file.unit(), 'v', 1, 0, w.ndim, orsz, {}, {1, 1, 1, 1, 1, 1, 1},
           static_cast<int>(values.size()), "DWA", values, 1, orsz, dftopt, w.sepch, 0, w.reclen,
           w.nel, w.labels, w.cname, w.argset, {}, sets.labels(), 0, ok, 0, " ", " ", errmes);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    return file.text();
  }

  std::string write_integers(std::array<int, 2> orsz, std::string dftopt, int labels,
                             std::vector<int> values, const TestSets& sets) {
    int ok = 0;
    errmes = std::string(70, ' ');
    TextFileForTest file;
    // The comma is passed for all orders, but only the spreadsheet files show it.
    RWI2TX('w', file.unit(), dftopt, 2, values, ',', 80, orsz, {1, 1}, orsz, 0, labels, "M",
           {1, 2}, {0, 0}, sets.labels(), 0, ok, 0, " ", " ", errmes);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    return file.text();
  }

  RunEnvForTest env;
  std::string errmes = std::string(70, ' ');
};

// A number takes 16 columns with the blank before it. Four fill 64 of the 80, while a fifth would
// leave no room for the label at the end of the line.
const char* const kRowsOf4 =
    " ! (Entries are written one \"row\" at a time - maximum of 4 per line.)";

TEST_F(TextWriting, RealMatrixWithNames) {
  TestSets sets({{"COM", true, {"food", "mfg", "svc"}}, {"REG", true, {"north", "south"}}});
  RealWrite w{{3, 2, 1, 1, 1, 1, 1}, 2};
  w.cname = "VFA";
  // The rows take every third value, 1 and 4 for food. The 10 blanks after "north" are the 7 that
  // fill its 12-character field and a gap of 3, which puts "south" in column 22.
  const std::string want = joined({
      " ", kRowsOf4, " ", " ", " 3 2  real row_order;", " ",
      plus_to_78(" ! The matrix VFA(%1,%2) with %1 in COM and %2 in REG."),
      " ",
      " !%2= north" + spaces(10) + "south",
      " " + g(1) + " " + g(4) + " !%1=food",
      " " + g(2) + " " + g(5) + " !%1=mfg",
      " " + g(3) + " " + g(6) + " !%1=svc",
      " ",
  });
  EXPECT_EQ(write_reals(w, counting(6), sets), want);
}

TEST_F(TextWriting, VectorOfTwelveWithAndWithoutLabels) {
  std::vector<std::string> names;
  for (int k = 1; k <= 12; ++k) names.push_back("s" + std::to_string(k));
  TestSets sets({{"SEC", true, names}});
  RealWrite w{{12, 1, 1, 1, 1, 1, 1}, 1};
  // Labels of 12 characters at columns 6, 21, 37 and 53 (one more on the file).
  auto label_line = [](int a) {
    // Names are padded to 12 before joining so that the later labels keep their columns; the
    // blanks after the last one are cut, as they are in the file.
    auto label = [](int k) { return ("s" + std::to_string(k) + spaces(12)).substr(0, 12); };
    return cut(" !    " + label(a) + spaces(3) + label(a + 1) + spaces(4) + label(a + 2) +
               spaces(4) + label(a + 3));
  };
  // A vector has neither the comment on rows nor an order word in its statement, because there is
  // only one way to write it.
  const std::string head = joined({" ", " ", " 12  real ;", " "});
  EXPECT_EQ(write_reals(w, counting(12), sets),
            head + joined({" ", label_line(1), cut(" " + g(1) + " " + g(2) + " " + g(3) + " " + g(4)),
                           label_line(5), cut(" " + g(5) + " " + g(6) + " " + g(7) + " " + g(8)),
                           label_line(9), cut(" " + g(9) + " " + g(10) + " " + g(11) + " " + g(12)),
                           " "}));
  // Without labels five numbers of 16 columns fill the 80 exactly, so the twelve fall into lines
  // of 5, 5 and 2 instead of three lines of 4.
  w.nel = 1;
  EXPECT_EQ(write_reals(w, counting(12), sets),
            head + joined({cut(" " + g(1) + " " + g(2) + " " + g(3) + " " + g(4) + " " + g(5)),
                           cut(" " + g(6) + " " + g(7) + " " + g(8) + " " + g(9) + " " + g(10)),
                           cut(" " + g(11) + " " + g(12)), " "}));
}

TEST_F(TextWriting, ThreeDimensionsWithASizeOfOne) {
  TestSets sets({{"A"}});
  // The second dimension has size 1 and is left out of the statement, which says 3 4. The label %2
  // then means the third dimension, while the submatrix line still shows the fixed 1 in its place.
  RealWrite w{{3, 1, 4, 1, 1, 1, 1}, 3};
  w.labels = 0;
  w.cname = "X3";
  // The element numbers stand in columns 12, 27, 43 and 59, five to the right of where names would
  // begin.
  const std::string numbers = " !%2=" + spaces(6) + "1" + spaces(14) + "2" + spaces(15) + "3" +
                              spaces(15) + "4";
  const std::string want = joined({
      " ", " ! Showing this as an array of size 3x4", " ", kRowsOf4, " ", " ",
      " 3 4  real row_order;", " ",
      plus_to_78(" ! The (%1, 1, %2) submatrix with %1=1-3, %2=1-4."),
      " ", numbers,
      " " + g(1) + " " + g(4) + " " + g(7) + " " + g(10) + " !%1=1",
      " " + g(2) + " " + g(5) + " " + g(8) + " " + g(11) + " !%1=2",
      " " + g(3) + " " + g(6) + " " + g(9) + " " + g(12) + " !%1=3",
      " ",
  });
  EXPECT_EQ(write_reals(w, counting(12), sets), want);
}

TEST_F(TextWriting, FourDimensionsByColumns) {
  TestSets sets({{"A"}});
  // 2x3x4x5 gives 120 values, shown as 4 times 5 matrices of 2x3.
  RealWrite w{{2, 3, 4, 5, 1, 1, 1}, 4};
  w.labels = 0;
  w.dftopt = "col";
  std::vector<std::string> lines = {
      " ", " ! (Entries are written one \"column\" at a time - maximum of 4 per line.)", " ", " ",
      " 2 3 4 5  real col_order;", " ",
      " ! (This array is shown as 20 matrices - each of size 2x3.)", " "};
  int value = 0;
  // The third index runs inside the fourth, as in storage, so VALUE simply counts on from 1 to
  // 120. The second matrix, with indices 2 and 1, starts at 7.
  for (int k4 = 1; k4 <= 5; ++k4) {
    for (int k3 = 1; k3 <= 4; ++k3) {
      lines.push_back(plus_to_78(" ! The (%1, %2, " + std::to_string(k3) + ", " +
                                 std::to_string(k4) + ") submatrix with %1=1-2, %2=1-3."));
      lines.push_back(" ");
      lines.push_back(" !%1=" + spaces(6) + "1" + spaces(14) + "2");
      // In column order a line holds one column, so %1 moves to the heading and %2 to the end of
      // the line, the reverse of the row files.
      for (int j = 1; j <= 3; ++j) {
        lines.push_back(" " + g(value + 1) + " " + g(value + 2) + " !%2=" + std::to_string(j));
        value += 2;
      }
      lines.push_back(" ");
    }
  }
  EXPECT_EQ(write_reals(w, counting(120), sets), joined(lines));
}

TEST_F(TextWriting, Spreadsheets) {
  TestSets plain_sets({{"A"}});
  RealWrite plain{{2, 3, 1, 1, 1, 1, 1}, 2};
  plain.dftopt = "sso";
  plain.sepch = ',';
  // The separator follows each size and each number, the last on a line too. A line is a row, so
  // it takes every second value: 1, 3, 5.
  EXPECT_EQ(write_reals(plain, counting(6), plain_sets),
            joined({" ", " ", " 2,3, real spreadsheet;", " ",
                    " " + g(1) + "," + g(3) + "," + g(5) + ",",
                    " " + g(2) + "," + g(4) + "," + g(6) + ",", " "}));

  std::vector<std::string> columns;
  for (int k = 1; k <= 20; ++k) columns.push_back("c" + std::to_string(k));
  TestSets sets({{"ROWS", true, {"r1", "r2"}}, {"COLS", true, columns}});
  // With "sse" the file has no size statement. It starts with the column names, and each row
  // begins with its own name.
  RealWrite labelled{{2, 20, 1, 1, 1, 1, 1}, 2};
  labelled.dftopt = "sse";
  labelled.sepch = ',';
  std::vector<std::string> lines;
  for (int first = 1; first <= 20; first += 4) {
    // The blank, the 12-character name field and its comma take 14 columns, and four entries of 16
    // bring the record to 78. The 20 columns therefore need five records for the names and five
    // for each row.
    std::string record = " " + spaces(12) + ",";
    for (int j = first; j < first + 4; ++j) {
      // A name of 12 and 3 blanks is as wide as a number, which keeps the commas of names and
      // numbers under each other.
      record += ("c" + std::to_string(j) + spaces(12)).substr(0, 12) + "   ,";
    }
    lines.push_back(record);
  }
  for (int row = 1; row <= 2; ++row) {
    for (int first = 1; first <= 20; first += 4) {
      // Only the first record of a row carries its name; the records that continue it have a blank
      // field of the same width.
      std::string record = " " + (first == 1 ? "r" + std::to_string(row) + spaces(10) : spaces(12)) + ",";
      for (int j = first; j < first + 4; ++j) record += g(row + 2 * (j - 1)) + ",";
      lines.push_back(record);
    }
  }
  lines.push_back(" ");
  EXPECT_EQ(write_reals(labelled, counting(40), sets), joined(lines));
}

TEST_F(TextWriting, IntegerArrays) {
  TestSets numbered({{"A"}, {"B"}});
  // The leading size of 1 is dropped, so the file describes a vector of 4. Each number ends under
  // its label: the first "#1" and the first value both end in column 16, the next pair in column
  // 28.
  EXPECT_EQ(write_integers({1, 4}, "row", 0, {10, 20, 30, 40}, numbered),
            joined({" ", " ! Showing this as an array of size 4", " ", " ", " 4  integer ;", " ",
                    " ", " !   " + spaces(9) + "#1 " + spaces(9) + "#2 " + spaces(9) + "#3 " + spaces(9) + "#4",
                    " " + spaces(4) + i(10, 11) + " " + i(20, 11) + " " + i(30, 11) + " " +
                        i(40, 11)}));

  TestSets named({{"A", true, {"a1", "a2", "a3"}}, {"B", true, {"b1", "b2", "b3"}}});
  // An integer takes 12 columns with its blank, so five fit on a line here where reals allow four.
  EXPECT_EQ(write_integers({3, 3}, "row", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, named),
            joined({" ", " ! (Entries are written one \"row\" at a time - maximum of 5 per line.)",
                    " ", " ", " 3 3  integer row_order;", " ",
                    plus_to_78(" ! The matrix M(%1,%2) with %1 in A and %2 in B."), " ",
                    " !%2=" + spaces(9) + "b1" + spaces(10) + "b2" + spaces(10) + "b3",
                    " " + spaces(4) + i(1, 11) + " " + i(4, 11) + " " + i(7, 11) + "  !%1=a1",
                    " " + spaces(4) + i(2, 11) + " " + i(5, 11) + " " + i(8, 11) + "  !%1=a2",
                    " " + spaces(4) + i(3, 11) + " " + i(6, 11) + " " + i(9, 11) + "  !%1=a3"}));

  // In a spreadsheet the integers are 10 wide with a comma after each. Six go on a line, and the
  // seventh value continues on the next.
  EXPECT_EQ(write_integers({7, 1}, "sso", 1, {1, -2, 3, 4, 5, 6, 70}, numbered),
            joined({" ", " ! Showing this as an array of size 7", " ", " ",
                    " 7, integer spreadsheet;", " ",
                    " " + i(1, 10) + "," + i(-2, 10) + "," + i(3, 10) + "," + i(4, 10) + "," +
                        i(5, 10) + "," + i(6, 10) + ",",
                    " " + i(70, 10) + ","}));
}

TEST_F(TextWriting, StringsWithAndWithoutHeader) {
  const std::vector<std::string> names = {"food        ", "manufactures", "svc         "};
  {
    TextFileForTest file;
    TXWCAR(file.unit(), names, 3, 1, 3, 12, 0, " ", " ", errmes);
    EXPECT_EQ(file.text(), joined({" 3 strings length 12 ;", "food        ", "manufactures",
                                   "svc         "}));
  }
  {
    TextFileForTest file;
    // The two 2s are the first string and the number of strings, so this writes the second and
    // third, cut to 6 characters. The header keeps its trailing blanks, while the long name loses
    // them.
    TXWCAR(file.unit(), names, 3, 2, 2, 6, 1, "AB  ", "Commodities   ", errmes);
    EXPECT_EQ(file.text(), joined({" 2 strings length 6 header \"AB  \"  longname",
                                   "  \"Commodities\" ;", "manufa", "svc   "}));
  }
  EXPECT_TRUE(is_blank(errmes));
  TextFileForTest file;
  // A length of 0 is refused before anything is written, so the file stays empty.
  TXWCAR(file.unit(), names, 3, 1, 3, 0, 0, " ", " ", errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E--TYPE: 1  POSITION: 110");
  EXPECT_EQ(file.text(), "");
}

TEST_F(TextWriting, SetMappings) {
  TestSets sets({{"COM", true, {"food", "mfg", "svc", "oth"}}, {"SEC", true, {"agr", "ind"}},
                 {"R1"}, {"R2"}});
  // The sizes come in a list of their own because R1 and R2 have no element names from which a
  // size could be counted.
  const std::vector<int> sizes = {4, 2, 3, 2};
  const std::vector<int> values = {0, 2, 1, 5, -3};  // the mapping starts after one other value
  {
    TextFileForTest file;
    // The 1 after VALUES skips the leading 0, so food maps to 2 and mfg to 1. The values 5 and -3
    // lie outside 1 to 2; they are still written, with a remark in the comment, and errmes stays
    // blank.
    WRMPTX('i', file.unit(), "MAP1", 5, values, 1, 1, 2, sizes, sets.labels(), errmes);
    EXPECT_EQ(file.text(),
              joined({" 4 integer longname", " \"Mapping MAP1 from COM(4) to SEC(2)\" ;",
                      "2         ! food         maps to ind",
                      "1         ! mfg          maps to agr",
                      "5         ! %% Value not in the required range 1 to 2",
                      "-3        ! %% Value not in the required range 1 to 2"}));
  }
  {
    TextFileForTest file;
    // Type 'c' writes the target's name instead of its number, so an entry out of range leaves the
    // 12-character field blank.
    WRMPTX('c', file.unit(), "MAP1", 5, values, 1, 1, 2, sizes, sets.labels(), errmes);
    EXPECT_EQ(file.text(),
              joined({" 4 strings length 12 longname", " \"Mapping MAP1 from COM(4) to SEC(2)\" ;",
                      "ind            ! food         maps to ind",
                      "agr            ! mfg          maps to agr",
                      spaces(15) + "! %% Value not in the required range 1 to 2",
                      spaces(15) + "! %% Value not in the required range 1 to 2"}));
  }
  {
    TextFileForTest file;
    // Neither set has element names, so the comments fall back on element numbers.
    WRMPTX('i', file.unit(), "MAPN", 3, std::vector<int>{2, 1, 3}, 0, 3, 4, sizes, sets.labels(),
           errmes);
    EXPECT_EQ(file.text(),
              joined({" 3 integer longname", " \"Mapping MAPN from R1(3) to R2(2)\" ;",
                      "2         ! Element number 1 of set R1 maps to element number 2 of set R2",
                      "1         ! Element number 2 of set R1 maps to element number 1 of set R2",
                      "3         ! %% Value not in the required range 1 to 2"}));
  }
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  struct Fault {
    char wrtp;
    int from;
    int to;
    const char* want;
  };
  // Type 'c' needs names in the target set, and set 4 has none. The last case asks for set 9 when
  // the tables hold only four.
  for (const Fault& f : {Fault{'c', 1, 4, "E-Unexpected CODESK for WRTP c"},
                         Fault{'x', 1, 2, "E-Unexpected WRTP"}, Fault{'i', 1, 9, "E-Bad SETNO"}}) {
    SCOPED_TRACE(f.want);
    TextFileForTest file;
    errmes = std::string(70, ' ');
    WRMPTX(f.wrtp, file.unit(), "MAP1", 5, values, 1, f.from, f.to, sizes, sets.labels(), errmes);
    EXPECT_EQ(std::string(trim_right(errmes)), f.want);
  }
}

TEST_F(TextWriting, CoefficientComments) {
  TestSets sets({{"COM"}, {"REG"}, {"SETNAMEAAAAA"}, {"SETNAMEBBBBB"}, {"SETNAMECCCCC"},
                 {"SETNAMEDDDDD"}});
  {
    TextFileForTest file;
    // With no dimensions the sizes play no part. The dashes start below the blank after the "!"
    // and end under the name: a blank and "Values of SCAL" make 15.
    MQHWCT(file.unit(), "SCAL", 0, {}, {1, 1, 1, 1, 1, 1, 1}, {}, {}, sets.labels(), errmes);
    EXPECT_EQ(file.text(), joined({" ", " !", " ! Values of SCAL  (a single number)",
                                   " !" + std::string(15, '-'), " !"}));
  }
  {
    TextFileForTest file;
    // The underline stops after the closing bracket, 23 dashes, and does not run on under the text
    // about the size.
    MQHWCT(file.unit(), "VFA", 2, {}, {3, 2, 1, 1, 1, 1, 1}, {1, 2}, {0, 0}, sets.labels(),
           errmes);
    EXPECT_EQ(file.text(), joined({" ", " !", " ! Values of VFA(COM,REG) - an array of size 3x2",
                                   " !" + std::string(23, '-'), " !"}));
  }
  {
    TextFileForTest file;
    // Four names of 12 characters bring the line to 78 columns, so the size no longer fits behind
    // it and gets a line of its own below the dashes.
    MQHWCT(file.unit(), "ABCDEFGHIJKL", 4, {}, {2, 2, 2, 2, 1, 1, 1}, {3, 4, 5, 6}, {}, sets.labels(),
           errmes);
    const std::string values =
        " ! Values of ABCDEFGHIJKL(SETNAMEAAAAA,SETNAMEBBBBB,SETNAMECCCCC,SETNAMEDDDDD)";
    EXPECT_EQ(file.text(), joined({" ", " !", values, " !" + std::string(values.size() - 2, '-'),
                                   " !", " ! This array is of size 2x2x2x2", " !"}));
  }
  EXPECT_TRUE(is_blank(errmes)) << errmes;
}

}  // namespace
}  // namespace texttest
