/*
 * Checks the routines that put character, integer and real arrays on a Header Array file and get
 * them back. Writes are compared record by record with records encoded by the test helpers, and
 * reads start from files encoded the same way, so an error shared by both directions would still
 * show. Other tests do round trips for empty arrays and for the echo setting. Refused calls are
 * checked by the text in errmes, which is reset before the next call, and by what they print.
 */
#include <gtest/gtest.h>

#include "files/character_matrix_get.h"
#include "files/character_matrix_put.h"
#include "ha_test_encoder.h"
#include "ha_test_files.h"

namespace hatest {
namespace {


TEST(PutRoutines, WriteTheRecordsOfEachTypeAndEchoThem) {
  HaEnv env;
  const int unit = env.create("p.har");
  // PUTCV starts at element 2, so the first string must not appear on the file. Only 5 of the 8
  // characters are written, which cuts "beta----" to "beta-".
  const std::vector<std::string> names = {"xxxxxxxx", "alpha---", "beta----", "gamma---"};
  // Written from element 2 as 2 rows by 3 columns, so the 9 in front is skipped.
  const std::vector<int> iv = {9, 1, 2, 3, 4, 5, 6};
  const std::vector<float> rv = {0.25f, -1.5f, 3.0f, 1e-3f};
  // Stored column by column, with the row in the first digit and the column in the second: 21 is
  // row 2 of column 1.
  const std::vector<int> im = {11, 21, 31, 12, 22, 32, 13, 23, 33};  // 3 x 3
  std::string errmes = errmes70();
  PUTCV(unit, "NAME", names, 4, 2, 3, 5, "Some names", errmes);
  PUTIV(unit, "INTS", iv, 7, 2, 2, 3, "Integers", errmes);
  PUTRV(unit, "REAL", rv, 4, 1, 2, 2, "Reals", errmes);
  // A block of 2 by 2 from row 2 and column 2. It takes 22 and 32 from column 2, then 23 and 33
  // from column 3.
  PUTIS(unit, "BLCK", im, 3, 3, 2, 2, 2, 2, "Block", errmes);
  PUTIM(unit, "WHOL", im, 3, 3, 3, 3, "Whole", errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  // Each array makes three records here: header, descriptor and data. A block or a part of a
  // vector is described by its own sizes and not by those of the array it came from.
  const Records want = {
      header("NAME"), descriptor("1C", "Some names", {3, 5}),
      strings(1, 3, {"alpha", "beta-", "gamma"}),
      header("INTS"), descriptor("2I", "Integers", {2, 3}),
      matrix(1, 2, 3, 1, 2, 1, 3, ints({1, 2, 3, 4, 5, 6})),
      header("REAL"), descriptor("2R", "Reals", {2, 2}),
      matrix(1, 2, 2, 1, 2, 1, 2, reals(rv)),
      header("BLCK"), descriptor("2I", "Block", {2, 2}),
      matrix(1, 2, 2, 1, 2, 1, 2, ints({22, 32, 23, 33})),
      header("WHOL"), descriptor("2I", "Whole", {3, 3}),
      matrix(1, 3, 3, 1, 3, 1, 3, ints(im))};
  EXPECT_EQ(records_of(unit), want);
  const std::vector<std::string> echo = {
      "   (3 character strings, each of length 5 written. Header 'NAME')",
      "   (Integer matrix with 2 rows and 3 columns written. Header 'INTS')",
      "   (Real matrix with 2 rows and 2 columns written. Header 'REAL')",
      "   (Integer matrix with 2 rows and 2 columns written. Header 'BLCK')",
      "   (Integer matrix with 3 rows and 3 columns written. Header 'WHOL')"};
  EXPECT_EQ(env.env.terminal.lines, echo);
}

TEST(GetRoutines, ReadEachTypeFromEncodedRecords) {
  HaEnv env;
  // The strings are split over two records. The first number of a data record counts down to 1 at
  // the last one, so a reader must go on after the 2.
  const int unit = env.open_records(
      "g.har",
      {header("NAME"), descriptor("1C", "Some names", {3, 5}), strings(2, 3, {"alpha", "beta-"}),
       strings(1, 3, {"gamma"}), header("INTS"), descriptor("2I", "Integers", {2, 3}),
       matrix(1, 2, 3, 1, 2, 1, 3, ints({1, 2, 3, 4, 5, 6}))});
  std::vector<std::string> names(4, "--------");
  std::string longname(70, ' ');
  std::string errmes = errmes70();
  // The header is asked for in lower case and still found. The echo checked below shows it as the
  // caller typed it.
  GETCVC(unit, "name", names, 4, 2, 3, 5, longname, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  // Element 1 lies before the start and stays as it was. The other elements are 8 wide and get 5
  // characters, so their last three dashes remain.
  EXPECT_EQ(names, (std::vector<std::string>{"--------", "alpha---", "beta----", "gamma---"}));
  EXPECT_EQ(longname, pad_text("Some names", 70));

  std::vector<std::string> fresh(3, "     ");
  int nstr = 0, length = 0;
  // Unlike GETCVC, this form is not told the sizes; it returns the number and length found on the
  // file.
  GETCVN(unit, "NAME", fresh, 3, 1, nstr, length, longname, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(nstr, 3);
  EXPECT_EQ(length, 5);
  EXPECT_EQ(fresh, (std::vector<std::string>{"alpha", "beta-", "gamma"}));

  std::vector<int> m(12, 0);  // 3 x 4, the block from row 2 and column 2
  GETISC(unit, "INTS", m, 3, 4, 2, 2, 2, 3, longname, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  // Column 2 begins at index 3, and its row 2 is index 4, where 1 and 2 go. Index 6 is row 1 of
  // column 3 and stays 0, then 3 and 4 follow at 7 and 8, and 5 and 6 at 10 and 11.
  EXPECT_EQ(m, (std::vector<int>{0, 0, 0, 0, 1, 2, 0, 3, 4, 0, 5, 6}));
  std::vector<int> whole(6, 0);
  GETIMC(unit, "INTS", whole, 2, 3, 2, 3, longname, errmes);
  EXPECT_EQ(whole, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  std::vector<int> v(8, 0);
  int rows = 0, cols = 0;
  // Six numbers from element 3 end at element 8, which fills the vector exactly.
  GETIVN(unit, "INTS", v, 8, 3, rows, cols, longname, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(v, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(env.env.terminal.lines[0],
            "   (3 character strings, each of length 5 read. Header 'name')");
  EXPECT_EQ(env.env.terminal.lines[2],
            "   (Integer matrix with 2 rows and 3 columns read. Header 'INTS')");
}

TEST(PutAndGet, EmptyArraysBothWays) {
  HaEnv env;
  const int unit = env.create("z.har");
  const std::vector<std::string> no_names;
  const std::vector<int> no_ints;
  std::string errmes = errmes70();
  PUTCV(unit, "NONE", no_names, 0, 1, 0, 12, "no strings", errmes);
  PUTIV(unit, "ROWS", no_ints, 0, 1, 0, 4, "no rows", errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  // An empty array still has all three records, and its descriptor keeps the size that is not 0,
  // which is how the later reads find 12 and 4.
  EXPECT_EQ(records_of(unit),
            (Records{header("NONE"), descriptor("1C", "no strings", {0, 12}), strings(1, 0, {}),
                     header("ROWS"), descriptor("2I", "no rows", {0, 4}),
                     matrix(1, 0, 4, 1, 0, 1, 4, "")}));

  // No strings: the length of 12 is never compared with elements of 2.
  std::vector<std::string> names(1, "ab");
  std::vector<int> values;
  std::string longname(70, ' ');
  GETCVC(unit, "NONE", names, 0, 1, 0, 12, longname, errmes);
  // Started at -1 so that a result of 0 is known to have been set by the call.
  int nstr = -1, length = -1, rows = -1, cols = -1;
  GETCVN(unit, "NONE", names, 0, 1, nstr, length, longname, errmes);
  GETIMC(unit, "ROWS", values, 0, 4, 0, 4, longname, errmes);
  GETIVN(unit, "ROWS", values, 0, 1, rows, cols, longname, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(nstr, 0);
  EXPECT_EQ(length, 12);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(cols, 4);
}

TEST(PutAndGet, EchoFollowsTheSettingAndSkipsSystemHeaders) {
  struct Case {
    const char* setting;
    std::string header;
    bool echoed;
  };
  // A header beginning with XX in either case is not echoed even when the echo is on.
  const Case cases[] = {{"on", "XYAB", true},  {"on", "xxAB", false}, {"on", "XXCR", false},
                        {"local", "XYAB", true}, {"off", "XYAB", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.header);
    HaEnv env;
    std::string errmes = errmes70();
    // Set after the environment is made and before the first put, so that both the put and the get
    // run under the setting.
    VXSEHA(c.setting, errmes);
    const int unit = env.create("e.har");
    const std::vector<int> v = {1, 2};
    PUTIV(unit, c.header, v, 2, 1, 1, 2, "echo", errmes);
    std::vector<int> back(2, 0);
    std::string longname(70, ' ');
    GETIMC(unit, c.header, back, 1, 2, 1, 2, longname, errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(back, v);
    // Two lines are one for the put and one for the get.
    EXPECT_EQ(env.env.terminal.lines.size(), c.echoed ? 2u : 0u);
  }
}

TEST(PutRoutines, RefusedCallsLeaveNothingAndLongNamesOnlyWarn) {
  HaEnv env;
  const int unit = env.create("r.har");
  const std::vector<int> v(6, 1);
  const std::vector<std::string> names(2, "abcd");
  std::string errmes = errmes70();
  // 2 by 3 numbers from element 2 would end at element 7, one past the 6 there are.
  PUTIV(unit, "INTS", v, 6, 2, 2, 3, "too big for the vector", errmes);
  EXPECT_EQ(trimmed_text(errmes), "E--TYPE: 1  POSITION: 140");
  errmes = errmes70();
  PUTCV(unit, "NAME", names, 2, 1, 2, 5, "longer than the elements", errmes);
  EXPECT_EQ(trimmed_text(errmes), "E--TYPE: 1  POSITION: 120");
  errmes = errmes70();
  // Two rows from row 2 would reach row 3 of a matrix with only 2.
  PUTIS(unit, "BLCK", v, 2, 3, 2, 1, 2, 1, "rows beyond the matrix", errmes);
  EXPECT_EQ(trimmed_text(errmes), "E--TYPE: 1  POSITION: 170");
  errmes = errmes70();
  PUTRV(unit, "ABC", std::vector<float>(1, 1.0f), 1, 1, 1, 1, "bad header", errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-UNEXPECTED HEADER LENGTH");
  // The four refusals come before the first record is written, so the file has not even a header
  // from them.
  EXPECT_TRUE(records_of(unit).empty());
  EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: PUTIS )"), std::string::npos);

  errmes = errmes70();
  // 70 letters followed by text that has to be cut. The name is shortened to 70 and the array is
  // written all the same, with a warning instead of an error.
  const std::string name75 = std::string(70, 'L') + "CUT.";
  PUTIV(unit, "INTS", v, 6, 1, 2, 3, name75 + " ", errmes);
  EXPECT_EQ(trimmed_text(errmes), "W-Long name truncated");
  const Records written = records_of(unit);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[1], descriptor("2I", std::string(70, 'L'), {2, 3}));
}

TEST(GetRoutines, RefuseArraysThatDoNotMatchOrDoNotFit) {
  const Records file = {header("NAME"), descriptor("1C", "n", {3, 5}),
                        strings(1, 3, {"aaaaa", "bbbbb", "ccccc"}),
                        header("INTS"), descriptor("2I", "i", {3, 4}),
                        matrix(1, 3, 4, 1, 3, 1, 4, ints(std::vector<int>(12, 1)))};
  struct Case {
    const char* name;
    int routine;  // 0 GETCVC, 1 GETCVN, 2 GETISC, 3 GETIVN
    std::string header;
    // dim is the size of the caller's vector, or both sizes of its matrix, and start is the first
    // element, or first row and column. n1 and n2 are the sizes asked for; GETCVN and GETIVN
    // return theirs instead, so those cases give 0.
    int dim, start, n1, n2;
    std::string want;
    std::string line;
  };
  // The room needed is start plus count less 1. Three strings from 4 need 6 elements, a 3 by 4
  // matrix from row and column 2 needs 4 rows and 5 columns, and 12 numbers from 2 need 13. A
  // length of 9 differs from the 5 on the file too, but the element length of 8 is what gets
  // reported.
  const Case cases[] = {
      {"strings of a matrix", 1, "INTS", 5, 1, 0, 0, "E-Unexpected data type and storage method",
       " Expected character data, found integer data"},
      {"matrix of strings", 2, "NAME", 5, 1, 3, 5, "E-Unexpected data type and storage method",
       " Expected integer data, found character data"},
      {"absent header", 0, "NONE", 5, 1, 3, 5, "E-HEADER NOT FOUND",
       " There is no header 'NONE' on the file."},
      {"absent header for GETCVN", 1, "NONE", 5, 1, 0, 0, "E-HEADER NOT FOUND",
       " There is no header 'NONE' on the file."},
      {"number of strings", 0, "NAME", 5, 1, 4, 5, "E-UNEXPECTED NUMBER OF STRINGS",
       "  Array on file contains 3 strings but"},
      {"length of strings", 0, "NAME", 5, 1, 3, 4, "E-UNEXPECTED LENGTH OF STRINGS",
       "  The strings on the file have length 5 but"},
      {"strings longer than the elements", 0, "NAME", 5, 1, 3, 9,
       "E-LENGTH ERROR IN SUBROUTINE GETCVC", "    substrings of an array of strings of length 8."},
      {"no room for the strings", 0, "NAME", 5, 4, 3, 5, "E-INSUFFICIENT MEMORY TO READ DATA",
       "   vector in (ii) to at least 6."},
      {"matrix sizes", 2, "INTS", 4, 1, 3, 3, "E-SIZES DO NOT MATCH",
       "     3 rows and 3 columns."},
      {"no room for the matrix", 2, "INTS", 4, 2, 3, 4, "E-INSUFFICIENT MEMORY TO READ DATA",
       "   matrix in (ii) to at least 4 rows and 5 columns."},
      {"vector of 11 from 2 for 3 x 4", 3, "INTS", 11, 2, 0, 0,
       "E-INSUFFICIENT MEMORY TO READ DATA", "   vector in (ii) to at least 13."},
      {"header of 5 characters", 2, "INTS5", 4, 1, 3, 4, "E-UNEXPECTED HEADER LENGTH", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.open_records("g.har", file);
    std::vector<std::string> names(static_cast<std::size_t>(c.dim), "########");
    std::vector<int> values(static_cast<std::size_t>(c.dim * c.dim), 0);
    std::string longname(70, ' ');
    std::string errmes = errmes70();
    // Copies, because GETCVN and GETIVN write to them and the cases are constant.
    int n1 = c.n1, n2 = c.n2;
    switch (c.routine) {
      case 0: GETCVC(unit, c.header, names, c.dim, c.start, n1, n2, longname, errmes); break;
      case 1: GETCVN(unit, c.header, names, c.dim, c.start, n1, n2, longname, errmes); break;
      case 2:
        GETISC(unit, c.header, values, c.dim, c.dim, c.start, c.start, n1, n2, longname, errmes);
        break;
      default: GETIVN(unit, c.header, values, c.dim, c.start, n1, n2, longname, errmes);
    }
    EXPECT_EQ(trimmed_text(errmes), c.want);
    // The case without a line checks only errmes.
    if (!c.line.empty()) {
      EXPECT_NE(env.printed().find(c.line + "\n"), std::string::npos) << env.printed();
    }
  }
}

// The counterpart of the refused 3 by 4 matrix above: 10 numbers from element 2 end exactly at
// element 11, so the read must be accepted.
TEST(GetRoutines, VectorOf11From2TakesA2By5Matrix) {
  HaEnv env;
  const int unit = env.open_records(
      "v.har", {header("TWO5"), descriptor("2I", "t", {2, 5}),
                matrix(1, 2, 5, 1, 2, 1, 5, ints({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))});
  std::vector<int> v(11, 0);
  std::string longname(70, ' ');
  int rows = 0, cols = 0;
  std::string errmes = errmes70();
  GETIVN(unit, "TWO5", v, 11, 2, rows, cols, longname, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
}  // namespace hatest
