#include "files/header_array_chain_readers.h"

#include <gtest/gtest.h>

#include "ha_test_encoder.h"
#include "ha_test_files.h"

namespace hatest {
namespace {

const std::string kLead = "    ";

TEST(MatrixReaders, ReadChainsIntoVectorsAndBlocks) {
  HaEnv env;
  // A 3 x 4 real matrix in two records of two columns; then a 2 x 3 integer
  // block; then an empty 0 x 5 matrix.
  const int unit = env.open_records(
      "m.har", {matrix(2, 3, 4, 1, 3, 1, 2, reals({1, 2, 3, 4, 5, 6})),
                matrix(1, 3, 4, 1, 3, 3, 4, reals({7, 8, 9, 10, 11, 12})),
                matrix(1, 2, 3, 1, 2, 1, 3, ints({11, 21, 12, 22, 13, 23})),
                matrix(1, 0, 5, 1, 0, 1, 5, "")});
  std::vector<float> v(14, -1);
  int rows = 0, cols = 0;
  std::string buffer(4, '?');
  std::string errmes = errmes70();
  XR2R1B(unit, 14, v, 2, rows, cols, kLead, buffer, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(cols, 4);
  EXPECT_EQ(v, (std::vector<float>{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1}));

  std::vector<int> m(12, 0);  // 3 x 4, block at row 2, column 2
  XR2I2B(unit, 3, 4, m, 2, 2, rows, cols, kLead, buffer, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(m, (std::vector<int>{0, 0, 0, 0, 11, 21, 0, 12, 22, 0, 13, 23}));

  std::vector<int> none;
  XR2I1B(unit, 0, none, 1, rows, cols, kLead, buffer, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(cols, 5);
}

TEST(MatrixReaders, DamagedRecordsFailAndNeverStoreOutsideTheArray) {
  const std::string four = reals({1, 2, 3, 4});
  std::string not_blank = matrix(1, 2, 2, 1, 2, 1, 2, four);
  not_blank[1] = 'X';
  struct Case {
    const char* name;
    Records records;
    std::string want;
    bool untouched;  // the vector keeps its contents
  };
  const Case cases[] = {
      {"leading text", {not_blank}, "E--TYPE: 2  POSITION: 205", true},
      {"counts 3 then 1",
       {matrix(3, 2, 2, 1, 2, 1, 1, reals({1, 2})), matrix(1, 2, 2, 1, 2, 2, 2, reals({3, 4}))},
       "E--TYPE: 2  POSITION: 210", false},
      {"first row 0", {matrix(1, 2, 2, 0, 2, 1, 2, reals({1, 2, 3, 4, 5, 6}))},
       "E--TYPE: 2  POSITION: 220", true},
      {"first column 0", {matrix(1, 2, 2, 1, 2, 0, 2, reals({1, 2, 3, 4, 5, 6}))},
       "E--TYPE: 2  POSITION: 230", true},
      {"row range reversed", {matrix(1, 2, 2, 2, 1, 1, 2, "")}, "E--TYPE: 2  POSITION: 240",
       true},
      {"column range reversed", {matrix(1, 2, 2, 1, 2, 2, 1, "")}, "E--TYPE: 2  POSITION: 250",
       true},
      {"last row beyond the matrix", {matrix(1, 2, 2, 1, 3, 1, 2, reals({1, 2, 3, 4, 5, 6}))},
       "E--TYPE: 2  POSITION: 260", true},
      {"last column beyond the matrix", {matrix(1, 2, 2, 1, 2, 1, 3, reals({1, 2, 3, 4, 5, 6}))},
       "E--TYPE: 2  POSITION: 270", true},
      {"matrix larger than the vector", {matrix(1, 3, 2, 1, 3, 1, 2, reals({1, 2, 3, 4, 5, 6}))},
       "E--TYPE: 3  POSITION: 310", true},
      {"sizes whose product overflows 4 bytes", {matrix(1, 100000, 100000, 1, 1, 1, 1, reals({1}))},
       "E--TYPE: 3  POSITION: 310", true},
      {"rows change", {matrix(2, 2, 2, 1, 2, 1, 1, reals({1, 2})), matrix(1, 1, 2, 1, 1, 2, 2, reals({3}))},
       "E--TYPE: 3  POSITION: 330", false},
      {"columns change",
       {matrix(2, 2, 2, 1, 2, 1, 1, reals({1, 2})), matrix(1, 2, 1, 1, 2, 1, 1, reals({3, 4}))},
       "E--TYPE: 3  POSITION: 340", false},
      {"chain ends early", {matrix(1, 2, 2, 1, 2, 1, 1, reals({1, 2}))},
       "E--TYPE: 4  POSITION: 360", false},
      {"record shorter than its values", {matrix(1, 2, 2, 1, 2, 1, 2, reals({1, 2, 3}))},
       "E--READ ERROR", true},
      {"record cut in its fixed fields", {matrix(1, 2, 2, 1, 2, 1, 2, four).substr(0, 20)},
       "E--READ ERROR", true},
      {"no record", {}, "E--END OF FILE DURING READ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.open_records("m.har", c.records);
    std::vector<float> v(5, 7);
    int rows = 0, cols = 0;
    std::string buffer(4, ' ');
    std::string errmes = errmes70();
    XR2R1B(unit, 4, v, 1, rows, cols, kLead, buffer, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want);
    EXPECT_EQ(v[4], 7) << "stored beyond the declared size";
    if (c.untouched) {
      EXPECT_EQ(v, std::vector<float>(5, 7));
    }
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: XR2R1B)"), std::string::npos);
  }
}

TEST(MatrixReaders, BlockReadersCheckRoomForRowsAndColumns) {
  struct Case {
    const char* name;
    std::string record;
    std::string want;
  };
  const Case cases[] = {
      {"rows beyond the block", matrix(1, 3, 1, 1, 3, 1, 1, ints({1, 2, 3})),
       "E--TYPE: 3  POSITION: 310"},
      {"columns beyond the block", matrix(1, 1, 3, 1, 1, 1, 3, ints({1, 2, 3})),
       "E--TYPE: 3  POSITION: 320"},
      {"row before the block", matrix(1, 1, 1, 0, 1, 1, 1, ints({1, 2})),
       "E--TYPE: 2  POSITION: 220"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.open_records("m.har", {c.record});
    std::vector<int> m(6, 7);  // 3 x 2, block from row 2, column 2
    int rows = 0, cols = 0;
    std::string buffer(4, ' ');
    std::string errmes = errmes70();
    XR2I2B(unit, 3, 2, m, 2, 2, rows, cols, kLead, buffer, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want);
    EXPECT_EQ(m, std::vector<int>(6, 7));
  }
}

TEST(StringReaders, ReadLeadingCharactersAndWholeElements) {
  HaEnv env;
  const int unit = env.open_records(
      "c.har", {strings(2, 3, {"aaaa", "bbbb"}), strings(1, 3, {"cccc"}), strings(1, 2, {"12345", "67890"})});
  std::vector<std::string> v(5, "--------");
  int nstr = 0;
  std::string buffer(4, ' ');
  std::string errmes = errmes70();
  XMRCBD(unit, 5, "DIMARR", v, 2, 4, nstr, kLead, buffer, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(nstr, 3);
  EXPECT_EQ(v, (std::vector<std::string>{"--------", "aaaa----", "bbbb----", "cccc----", "--------"}));

  std::vector<std::string> whole(2, "xxxxx");
  R1C1BD(unit, 2, "DIMARR", whole, 1, nstr, kLead, buffer, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(nstr, 2);
  EXPECT_EQ(whole, (std::vector<std::string>{"12345", "67890"}));
}

TEST(StringReaders, DamagedRecordsFail) {
  std::string bad_lead = strings(1, 1, {"aaaa"});
  bad_lead[0] = 'Q';
  struct Case {
    const char* name;
    Records records;
    std::string want;
  };
  const Case cases[] = {
      {"negative strings here", {strings(1, 1, {}).substr(0, 12) + i4(-1)},
       "E--TYPE: 1  POSITION: 210"},
      {"more here than in all", {strings(1, 1, {"aaaa", "bbbb"})}, "E--TYPE: 1  POSITION: 220"},
      {"leading text", {bad_lead}, "E--TYPE: 2  POSITION: 225"},
      {"counts 3 then 1", {strings(3, 2, {"aaaa"}), strings(1, 2, {"bbbb"})},
       "E--TYPE: 2  POSITION: 230"},
      {"more strings than the array holds", {strings(1, 4, {"aaaa"})},
       "E-Parameter value problem"},
      {"number of strings changes", {strings(2, 2, {"aaaa"}), strings(1, 3, {"bbbb"})},
       "E--TYPE: 4  POSITION: 250"},
      {"fewer strings than announced", {strings(1, 2, {"aaaa"})}, "E--TYPE: 4  POSITION: 260"},
      {"record shorter than its strings", {strings(1, 2, {"aaaa", "bb"})}, "E--READ ERROR"},
      {"no record", {}, "E--END OF FILE DURING READ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.open_records("c.har", c.records);
    std::vector<std::string> v(3, "zzzz");
    int nstr = 0;
    std::string buffer(4, ' ');
    std::string errmes = errmes70();
    XMRCBD(unit, 3, "DIMARR", v, 1, 4, nstr, kLead, buffer, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want);
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: XMRCBD)"), std::string::npos);
  }
}

TEST(StringReaders, RefusesToReadMoreCharactersThanTheElementsHold) {
  HaEnv env;
  const int unit = env.open_records("c.har", {strings(1, 1, {std::string(20, 'a')})});
  std::vector<std::string> v(2, std::string(12, ' '));
  int nstr = 0;
  std::string buffer(4, ' ');
  std::string errmes = errmes70();
  XMRCBD(unit, 2, "DIMARR", v, 1, 20, nstr, kLead, buffer, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-ATTEMPT TO READ TOO MANY CHARACTERS");
  EXPECT_EQ(env.env.terminal.lines[1], "   **STOP because of attempt to read");
  EXPECT_NE(env.printed().find("    LENTOREAD = 20"), std::string::npos);
  EXPECT_NE(env.printed().find("    LEN(ARR(1)) = 12"), std::string::npos);
  EXPECT_EQ(next_record(unit), strings(1, 1, {std::string(20, 'a')})) << "nothing read";
}

}  // namespace
}  // namespace hatest
