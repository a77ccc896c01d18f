// Arrays typed at the terminal: the size announced, the order question,
// a prompt before each group, and a refused group typed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "text_test_support.h"
#include "textfiles/array_text_entry.h"

namespace texttest {
namespace {

// The members are built before the constructor body runs, so the default settings are made while
// the test environment already exists. Each test gets a new fixture, and with it an empty list of
// terminal lines and a blank message.
class TerminalEntry : public ::testing::Test {
 protected:
  TerminalEntry() { set_default_run_settings(); }

  // Compares whole lines, leading blanks included; part of a line does not match.
  bool shown(const std::string& line) const {
    const auto& lines = env.terminal.lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Queues the typed lines as answers, then reads them in turn. The room for the values comes from
  // the first three sizes, so the other four must be 1.
  std::vector<float> read_reals(Sizes7 sizes, int ndim, std::vector<std::string> typed, int& ok) {
    env.terminal.answers.assign(typed.begin(), typed.end());
    std::vector<float> values(static_cast<std::size_t>(sizes[0] * sizes[1] * sizes[2]), -1.0f);
    std::string order = "row";
    RWR7TX('r', 0, 'v', 1, 0, ndim, sizes, {}, {1, 1, 1, 1, 1, 1, 1},
           static_cast<int>(values.size()), "DWA", values, 1, sizes, order, ' ', 0, 0, 0, 1, "V",
           {1, 1, 1}, {}, sets.labels(), 1, ok, 0, " ", " ", errmes);
    return values;
  }

  RunEnvForTest env;
  TestSets sets{{{"A"}}};
  std::string errmes = std::string(70, ' ');
};

// The empty answer takes the default, row order. "5 7 9" has one number too many for a row of two,
// so the whole group is asked for again and "5 7" replaces it. The values are stored with the
// first subscript running fastest, which turns the rows 1 3 and 2 4 into 1, 2, 3, 4.
TEST_F(TerminalEntry, RealMatricesByRowsWithARepeatedGroup) {
  int ok = 0;
  const std::vector<float> values =
      read_reals({2, 2, 2, 1, 1, 1, 1}, 3, {"", "1 3", "2 4", "5 7 9", "5 7", "6 8"}, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
  for (const char* line :
       {"  Expecting input of an array of size 2x2x2",
        "  Are you going to input the data in row order [R]   (the default)",
        "                        or in column order     [c] ?",
        "  Please input the (1, 1-2, 1) entries.", "  Please input the (2, 1-2, 1) entries.",
        "  Please input the (1, 1-2, 2) entries.", "  Please input the (2, 1-2, 2) entries.",
        " Expecting 2 real numbers but found (at least) 3.", "  Please input the 2 numbers again."}) {
    EXPECT_TRUE(shown(line)) << line << ::testing::PrintToString(env.terminal.lines);
  }
}

// No answer is queued for the order question, so asking it would use up "1 2". One group may be
// typed over several lines.
TEST_F(TerminalEntry, AVectorIsTypedAsOneColumnWithoutTheQuestion) {
  int ok = 0;
  const std::vector<float> values = read_reals({5, 1, 1, 1, 1, 1, 1}, 1, {"1 2", "3 4 5"}, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(shown("  Please input the (1-5) entries."));
  EXPECT_FALSE(shown("                        or in column order     [c] ?"));
}

// The capital C is taken like the c offered. Each answer then fills one column of two entries,
// with a blank or a comma between them.
TEST_F(TerminalEntry, IntegerMatrixByColumns) {
  env.terminal.answers.assign({"C", "1 2", "3,4", "5 6"});
  std::vector<int> values(6, 0);
  std::string order = "row";
  int ok = 0;
  RWI2TX('r', 0, order, 2, values, ' ', 0, {2, 3}, {1, 1}, {2, 3}, 0, 1, "M", {1, 1}, {0, 0},
         sets.labels(), 1, ok, 0, " ", " ", errmes);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(shown("  Please input the 2 entries in column 3 of this matrix."));
}

}  // namespace
}  // namespace texttest
