/*
 * Runs the chain writers for strings and matrices on scratch files and compares the records found
 * on the unit with records built by encoder helpers. The first number of an expected record counts
 * down to 1 within one call, so a writer must know how many records it needs before it writes the
 * first. The outcome is read from errmes: blank for success, an E- text for a refusal, which must
 * also leave the unit without records. Start positions given to the writers count from 1, while
 * slice and half_values count from 0.
 */
#include "files/header_array_chain_writers.h"

#include <gtest/gtest.h>

#include <numeric>

#include "ha_test_encoder.h"
#include "ha_test_files.h"

namespace hatest {
namespace {

const std::string kLead = "    ";

// Makes labels S1 to Sn, filled with dots to the given length. They stay distinct only while the
// length holds the longest label: with length 2, S10 would be cut to S1.
std::vector<std::string> numbered_strings(int n, int length) {
  std::vector<std::string> v;
  for (int k = 1; k <= n; ++k) {
    std::string s = "S" + std::to_string(k);
    s.resize(static_cast<std::size_t>(length), '.');
    v.push_back(s);
  }
  return v;
}

TEST(Xmpwcb, CutsAtTheCharacterLimit) {
  HaEnv env;
  const int unit = env.create("c.har");
  const auto names = numbered_strings(2500, 12);
  std::string errmes = errmes70();
  // 2500 strings of 12 characters come to exactly 30000, yet the first record takes 2499 of them,
  // 29988 characters. The limit therefore covers more than the text of the strings, and the last
  // one goes into a record of its own.
  XMPWCB(unit, 2500, names, 1, 2500, 12, 30000, kLead, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  const std::vector<std::string> first(names.begin(), names.begin() + 2499);
  EXPECT_EQ(records_of(unit), (Records{strings(2, 2500, first), strings(1, 2500, {names.back()})}));
}

TEST(Xmpwcb, WritesLeadingCharactersEmptyArraysAndWholeElements) {
  HaEnv env;
  const int unit = env.create("c.har");
  const std::vector<std::string> long_names = {"abcdefghij", "klmnopqrst", "uvwxyz0123"};
  const std::vector<std::string> none;
  std::string errmes = errmes70();
  XMPWCB(unit, 3, long_names, 2, 2, 4, 30000, kLead, errmes);
  // An array of no strings is accepted with start 1, although it has no element 1, and still gives
  // one record with a count of 0.
  XMPWCB(unit, 0, none, 1, 0, 12, 30000, kLead, errmes);
  WR1C1B(unit, 3, long_names, 3, 1, 30000, kLead, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(records_of(unit), (Records{strings(1, 2, {"klmn", "uvwx"}), strings(1, 0, {}),
                                       strings(1, 1, {"uvwxyz0123"})}));
}

TEST(Xmpwcb, RefusedCallsWriteNothing) {
  struct Case {
    const char* name;
    int dimarr, start, nstr, length, limit;
    std::string want;
  };
  // The array has 3 strings of 10 characters. Start 2 with count 3 would end at element 4, start 4
  // is refused even though count 0 takes nothing, and a limit of 13 does not hold one string of 10
  // together with what the record adds.
  const Case cases[] = {
      {"start 0", 3, 0, 1, 4, 30000, "E--TYPE: 1  POSITION: 110"},
      {"start beyond the array", 3, 4, 0, 4, 30000, "E--TYPE: 1  POSITION: 120"},
      {"negative count", 3, 1, -1, 4, 30000, "E--TYPE: 1  POSITION: 130"},
      {"more strings than the array holds", 3, 2, 3, 4, 30000, "E--TYPE: 1  POSITION: 140"},
      {"length 0", 3, 1, 2, 0, 30000, "E--TYPE: 1  POSITION: 142"},
      {"length beyond the elements", 3, 1, 2, 11, 30000, "E--TYPE: 1  POSITION: 145"},
      {"limit too small for one string", 3, 1, 2, 10, 13, "E--TYPE: 1  POSITION: 150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.create("c.har");
    const std::vector<std::string> names = {"abcdefghij", "klmnopqrst", "uvwxyz0123"};
    std::string errmes = errmes70();
    XMPWCB(unit, c.dimarr, names, c.start, c.nstr, c.length, c.limit, kLead, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want);
    EXPECT_TRUE(records_of(unit).empty());
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: XMPWCB)"), std::string::npos);
  }
}

// Values 0.5 k of a vector, as the records hold them.
std::string half_values(int from, int to) {
  std::string s;
  for (int k = from; k <= to; ++k) s += r4(0.5f * static_cast<float>(k));
  return s;
}

TEST(Xw1r2b, LongColumnsAreCutIntoPieces) {
  HaEnv env;
  const int unit = env.create("m.har");
  std::vector<float> v(24000);
  for (std::size_t k = 0; k < v.size(); ++k) v[k] = 0.5f * static_cast<float>(k);
  std::string errmes = errmes70();
  // With a limit of 8000 a record carries up to 7991 values, so a column of 8000 is split into
  // 7991 rows and 9 rows, and three columns make six records. The 9 rows are not joined with the
  // next column, because a record describes a single range of rows and of columns.
  XW1R2B(unit, 24000, v, 1, 8000, 3, 8000, kLead, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  const Records want = {
      matrix(6, 8000, 3, 1, 7991, 1, 1, half_values(0, 7990)),
      matrix(5, 8000, 3, 7992, 8000, 1, 1, half_values(7991, 7999)),
      matrix(4, 8000, 3, 1, 7991, 2, 2, half_values(8000, 15990)),
      matrix(3, 8000, 3, 7992, 8000, 2, 2, half_values(15991, 15999)),
      matrix(2, 8000, 3, 1, 7991, 3, 3, half_values(16000, 23990)),
      matrix(1, 8000, 3, 7992, 8000, 3, 3, half_values(23991, 23999)),
  };
  EXPECT_EQ(records_of(unit), want);
}

TEST(Xw1i2b, WholeColumnsGoTogetherAndEmptyMatricesAreOneRecord) {
  HaEnv env;
  const int unit = env.create("m.har");
  std::vector<int> v(20001);
  std::iota(v.begin(), v.end(), 0);
  auto slice = [&](int from, int to) {  // values at 0-based positions from..to
    return ints(std::vector<int>(v.begin() + from, v.begin() + to + 1));
  };
  std::string errmes = errmes70();
  // 79 whole columns of 100 make 7900 values and an 80th would pass 7991, so the records take 79,
  // 79 and 42 columns. Start 2 is position 1 counted from 0, and the 20000 values end exactly at
  // the last of the 20001.
  XW1I2B(unit, 20001, v, 2, 100, 200, 8000, kLead, errmes);
  // There are no values to write, but the shape 0 x 5 still goes on the file, in one record with
  // the row range 1 to 0.
  XW1I2B(unit, 20001, v, 1, 0, 5, 8000, kLead, errmes);
  // A column of 7991 is the longest that goes whole, one to a record. With 7992 rows, in the next
  // call, each column needs a second record for its last row.
  XW1I2B(unit, 20001, v, 1, 7991, 2, 8000, kLead, errmes);
  XW1I2B(unit, 20001, v, 1, 7992, 2, 8000, kLead, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  const Records want = {
      matrix(3, 100, 200, 1, 100, 1, 79, slice(1, 7900)),
      matrix(2, 100, 200, 1, 100, 80, 158, slice(7901, 15800)),
      matrix(1, 100, 200, 1, 100, 159, 200, slice(15801, 20000)),
      matrix(1, 0, 5, 1, 0, 1, 5, ""),
      matrix(2, 7991, 2, 1, 7991, 1, 1, slice(0, 7990)),
      matrix(1, 7991, 2, 1, 7991, 2, 2, slice(7991, 15981)),
      matrix(4, 7992, 2, 1, 7991, 1, 1, slice(0, 7990)),
      matrix(3, 7992, 2, 7992, 7992, 1, 1, slice(7991, 7991)),
      matrix(2, 7992, 2, 1, 7991, 2, 2, slice(7992, 15982)),
      matrix(1, 7992, 2, 7992, 7992, 2, 2, slice(15983, 15983)),
  };
  EXPECT_EQ(records_of(unit), want);
}

TEST(Xw2i2b, WritesABlockWithRangesRelativeToIt) {
  HaEnv env;
  const int unit = env.create("m.har");
  // A 4 x 5 matrix, column by column: element (i, j) = 10 i + j.
  std::vector<int> m(20);
  for (int j = 1; j <= 5; ++j) {
    for (int i = 1; i <= 4; ++i) m[(j - 1) * 4 + i - 1] = 10 * i + j;
  }
  std::string errmes = errmes70();
  // The block has 2 rows from row 2 and 3 columns from column 3, so its values 23, 33, 24, 34, 25,
  // 35 are gathered from three separate columns of 4. The record's ranges start at 1 and do not
  // tell where the block lay in the matrix.
  XW2I2B(unit, 4, 5, m, 2, 3, 2, 3, 8000, kLead, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(records_of(unit),
            (Records{matrix(1, 2, 3, 1, 2, 1, 3, ints({23, 33, 24, 34, 25, 35}))}));
}

// A part over an empty set is gathered into a work array that can be
// shorter than the part's declared block: a section of no cells takes
// nothing from the array, which need not hold the declared block.
TEST(ChainWriters, SectionsOfNoCellsNeedNoValuesFromTheArray) {
  struct Case {
    const char* name;
    int writer;  // 0: XW1I2B, 1: XW2I2B, 2: XMPWCB
    int dim1, dim2, rows, cols;
    std::string want;
  };
  const Case cases[] = {
      {"vector of 0 rows declared 1 x 2", 0, 2, 0, 0, 2, matrix(1, 0, 2, 1, 0, 1, 2, "")},
      {"block of 0 rows declared 1 x 2", 1, 1, 2, 0, 2, matrix(1, 0, 2, 1, 0, 1, 2, "")},
      {"block of 0 columns declared 2 x 1", 1, 2, 1, 2, 0, matrix(1, 2, 0, 1, 2, 1, 0, "")},
      {"no strings of 3 declared", 2, 3, 0, 0, 0, strings(1, 0, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.create("m.har");
    // One element against declared sizes of 2 or 3: the MatrixWriters test expects such a
    // shortfall to be refused when there are cells to write.
    const std::vector<int> one(1, 7);
    const std::vector<std::string> one_name(1, "abcdefghij");
    std::string errmes = errmes70();
    if (c.writer == 0) {
      XW1I2B(unit, c.dim1, one, 1, c.rows, c.cols, 8000, kLead, errmes);
    } else if (c.writer == 1) {
      XW2I2B(unit, c.dim1, c.dim2, one, 1, 1, c.rows, c.cols, 8000, kLead, errmes);
    } else {
      XMPWCB(unit, c.dim1, one_name, 1, c.rows, 4, 30000, kLead, errmes);
    }
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(records_of(unit), Records{c.want});
    EXPECT_EQ(env.printed(), "");
  }
}

TEST(MatrixWriters, RefusedCallsWriteNothing) {
  struct Case {
    const char* name;
    bool block;
    int dim1, dim2, start1, start2, rows, cols, limit;
    std::string want;
    const char* trace = nullptr;  // the trace line's routine, when the test looks at it
  };
  // Start 2 with 3 x 4 values would need positions 2 to 13 of 12. The product 100000 x 100000 is
  // 10000000000, beyond a 4-byte integer, and must be refused rather than wrap to a smaller
  // number. Limit 9 leaves no room for a value, as 8000 leaves room for 7991. Block rows 2 to 4
  // pass 3, and columns 2 to 5 pass 4.
  const Case cases[] = {
      {"vector start 0", false, 12, 0, 0, 0, 3, 4, 8000, "E--TYPE: 1  POSITION: 110"},
      {"vector negative rows", false, 12, 0, 1, 0, -3, 4, 8000, "E--TYPE: 1  POSITION: 120"},
      {"vector negative columns", false, 12, 0, 1, 0, 3, -4, 8000, "E--TYPE: 1  POSITION: 130"},
      {"vector too small", false, 12, 0, 2, 0, 3, 4, 8000, "E--TYPE: 1  POSITION: 140"},
      {"product beyond 4 bytes", false, 12, 0, 1, 0, 100000, 100000, 8000,
       "E--TYPE: 1  POSITION: 140"},
      {"limit too small", false, 12, 0, 1, 0, 3, 4, 9, "E--TYPE: 1  POSITION: 150"},
      {"block start row 0", true, 3, 4, 0, 1, 1, 1, 8000, "E--TYPE: 1  POSITION: 110"},
      {"block start column beyond", true, 3, 4, 1, 5, 1, 0, 8000, "E--TYPE: 1  POSITION: 140"},
      {"block rows beyond", true, 3, 4, 2, 1, 3, 1, 8000, "E--TYPE: 1  POSITION: 170"},
      {"block columns beyond", true, 3, 4, 1, 2, 1, 4, 8000, "E--TYPE: 1  POSITION: 180"},
      // The array holds 12 values; declaring more is a fault of the caller.
      {"vector smaller than declared", false, 13, 0, 1, 0, 3, 4, 8000,
       "E-ARRAY SMALLER THAN DECLARED", "XW1I2B"},
      {"matrix smaller than declared", true, 4, 4, 1, 1, 1, 1, 8000,
       "E-ARRAY SMALLER THAN DECLARED", "XW2I2B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.create("m.har");
    const std::vector<int> v(12, 7);
    std::string errmes = errmes70();
    if (c.block) {
      XW2I2B(unit, c.dim1, c.dim2, v, c.start1, c.start2, c.rows, c.cols, c.limit, kLead, errmes);
    } else {
      XW1I2B(unit, c.dim1, v, c.start1, c.rows, c.cols, c.limit, kLead, errmes);
    }
    EXPECT_EQ(trimmed_text(errmes), c.want);
    EXPECT_TRUE(records_of(unit).empty());
    // Cases that leave out the last member get null from its default, so the printed trace is
    // checked just for the arrays shorter than declared.
    if (c.trace != nullptr) {
      EXPECT_NE(env.printed().find(" This is probably the result of an internal program error.\n"),
                std::string::npos);
      EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: " + std::string(c.trace) + ")\n   (" +
                                   c.want + ")\n"),
                std::string::npos)
          << env.printed();
    }
  }
}

}  // namespace
}  // namespace hatest
