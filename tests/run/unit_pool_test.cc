/*
 * Checks the pool of unit numbers through VXUNIT alone, whose unit argument carries a number both
 * in and out and whose errmes argument carries the outcome. Each test makes its own RunEnvForTest
 * and starts errmes from errmes70(), the value that stands for no error. The pool keeps state
 * between calls, so the expected numbers depend on the calls made earlier in the same test.
 */
#include "run/units/unit_pool.h"

#include <gtest/gtest.h>

#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

namespace {


// Starts from -1, so a call that hands out nothing shows as -1.
int new_unit(std::string& errmes) {
  int unit = -1;
  VXUNIT("new", unit, errmes);
  return unit;
}

int width_of(int unit, std::string& errmes) {
  VXUNIT("width", unit, errmes);
  return unit;
}

}  // namespace

TEST(UnitPool, HandsOutNumbersInOrderSkippingTheTerminal) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  int unit = 0;
  VXUNIT("begin", unit, errmes);
  std::vector<int> first_five;
  for (int k = 0; k < 5; ++k) first_five.push_back(new_unit(errmes));
  EXPECT_EQ(first_five, (std::vector<int>{1, 2, 3, 4, 7}));
  unit = 2;
  VXUNIT("end", unit, errmes);
  // The freed 2 comes back before the unused 8: the lowest free number is handed out first.
  EXPECT_EQ(new_unit(errmes), 2);
  // Units 1, 2, 3, 4 and 7 are in use here, so these 85 calls bring the total to 90 and empty the
  // pool; the next request fails.
  for (int k = 5; k < 90; ++k) EXPECT_NE(new_unit(errmes), -1);
  EXPECT_EQ(errmes, errmes70());
  unit = 123;
  VXUNIT("new", unit, errmes);
  EXPECT_EQ(unit, 123);
  EXPECT_EQ(errmes, pad_text("E - No unit numbers left", 70));
  errmes = errmes70();
  VXUNIT("begin  ", unit, errmes);
  EXPECT_EQ(new_unit(errmes), 1);
}

TEST(UnitPool, RecordsWidths) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  int unit = new_unit(errmes);
  EXPECT_EQ(width_of(unit, errmes), 80);
  int set = unit;
  VXUNIT("w120", set, errmes);
  EXPECT_EQ(width_of(unit, errmes), 120);
  VXUNIT("w5000  ", set, errmes);
  EXPECT_EQ(width_of(unit, errmes), 999);
  int any = 0;
  VXUNIT("begin", any, errmes);
  EXPECT_EQ(width_of(unit, errmes), 999);  // begin leaves widths alone
  EXPECT_EQ(new_unit(errmes), unit);
  EXPECT_EQ(width_of(unit, errmes), 80);  // handed out again: 80
  EXPECT_EQ(errmes, errmes70());
}

TEST(UnitPool, RefusesUnknownUnitsAndActions) {
  struct Case {
    const char* name;
    std::string action;
    int unit;
    std::string want;
  };
  const Case cases[] = {
      {"end of terminal unit", "end", 5, "E - LUNIT does not exist"},
      {"width of unit 6", "width", 6, "E - LUNIT does not exist"},
      {"width of unit 93", "w100", 93, "E - LUNIT does not exist"},
      {"width with a letter", "w1x", 1, "E-Character is not a digit"},
      {"w?", "w?", 1, "E - bad VXUNIT action (w?)"},
      {"capital action", "NEW", 1, "E - Unexpected Action - NEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string errmes = errmes70();
    int unit = c.unit;
    VXUNIT(c.action, unit, errmes);
    EXPECT_EQ(errmes, pad_text(c.want, 70));
    // A refused call leaves the caller's number as it was.
    EXPECT_EQ(unit, c.unit);
  }
}
