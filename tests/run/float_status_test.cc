/*
 * Raises floating-point exception flags by hand and checks how VXAPRB and VXAPRW turn them into a
 * report. VXAPRB fills in a problem number and a list of names, while VXAPRW writes to the
 * terminal and sets the error text. The flags are state of the thread that outlives a test, so the
 * tests clear them before raising their own.
 */
#include "run/float_status.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

namespace {

struct Case {
  const char* name;
  int raise;
  // Underflow alone counts as no problem, so its case wants 0; several flags at once still give 1,
  // since this is a yes or no and not a count.
  int want_problem;
  const char* want_list;
};

const Case kCases[] = {
    {"none", 0, 0, ""},
    {"underflow only", FE_UNDERFLOW, 0, ""},
    {"overflow", FE_OVERFLOW, 1, " arithmetic overflow"},
    {"divide and invalid", FE_DIVBYZERO | FE_INVALID, 1, " division by zero, invalid operation"},
    {"all three", FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID, 1,
     " arithmetic overflow, division by zero, invalid operation"},
};

}  // namespace

TEST(Vxaprb, NamesTheProblemFlagsInTheirOrderAndClears) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (c.raise != 0) std::feraiseexcept(c.raise);
    // The starting values -1 and 78 letters x match no case, so the one without flags passes only
    // if VXAPRB itself stores 0 and 78 blanks.
    int problem = -1;
    std::string list(78, 'x');
    std::string errmes = errmes70();
    VXAPRB(1, problem, list, errmes);
    EXPECT_EQ(problem, c.want_problem);
    EXPECT_EQ(list, pad_text(c.want_list, 78));
    // Raising overflow or underflow may set the inexact flag too, so that one is left out of the
    // check.
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
    EXPECT_TRUE(is_blank(errmes));
  }
}

TEST(Vxaprb, KeepsTheFlagsWhenNotAskedToClear) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_OVERFLOW);
  int problem = 0;
  std::string list(78, ' ');
  std::string errmes = errmes70();
  VXAPRB(0, problem, list, errmes);
  EXPECT_EQ(problem, 1);
  EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(Vxaprw, ReportsAProblemWithItsPlaceAndFails) {
  RunEnvForTest env;
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO);
  std::string errmes = errmes70();
  VXAPRW(" while calculating formula for coefficient \"VFA\"", " ", errmes);
  EXPECT_EQ(errmes, pad_text("E-Arithmetic problem - arithmetic overflow, division by zero", 70));
  EXPECT_EQ(env.terminal.text(),
            "  \n"
            "  %% Have encountered the following arithmetic problem(s)\n"
            "    arithmetic overflow, division by zero\n"
            "  \n"
            "  This problem occurred\n"
            "   while calculating formula for coefficient \"VFA\"\n"
            "  \n"
            "  See section 15.2 of ROD-3 for details of arithmetic problems\n"
            "  \n"
            "   (ERROR RETURN FROM ROUTINE: VXAPRW)\n"
            "   (E-Arithmetic problem - arithmetic overflow, division by zero)\n");
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO), 0);
}

TEST(Vxaprw, QuietWithoutAProblemAndOnlyTracesAPendingError) {
  RunEnvForTest env;
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_UNDERFLOW);
  std::string errmes = errmes70();
  VXAPRW(" before", " ", errmes);
  EXPECT_TRUE(is_blank(errmes));
  EXPECT_TRUE(env.terminal.lines.empty());

  std::feraiseexcept(FE_INVALID);
  std::string pending = pad_text("E-Earlier", 70);
  VXAPRW(" before", " ", pending);
  EXPECT_EQ(pending, pad_text("E-Earlier", 70));
  EXPECT_EQ(env.terminal.text(), "   (ERROR RETURN FROM ROUTINE: VXAPRW)\n");
  // The flag is cleared even when an earlier error is pending and the new problem goes unreported.
  EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
}
