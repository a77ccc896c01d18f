#include <gtest/gtest.h>

#include "display_test_support.h"

namespace texttest {
namespace {

const TestSets& world() {
  static const TestSets sets({{"COM", true, {"food", "mnfcs", "svces"}},
                              {"REG", true, {"usa", "eu"}},
                              {"YR", true, {"y1", "y2", "y3", "y4"}},
                              {"SUBCOM", true, {"food", "svces"}}});
  return sets;
}

TEST(DisplayFile, WorkedMatrixWithNamesAndIdenticalRows) {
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
