/*
 * Checks the range-check and assertion warning counters, which one shared structure holds as four
 * counts and four limits. MQIRWA puts the structure into its starting state, and MQERWA turns the
 * counts into a summary on the terminal. Because the structure outlives a test, the summary cases
 * reset it before filling in their counts, and it is reset once more at the end.
 */
#include "execution/warning_counters.h"

#include <gtest/gtest.h>

#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

TEST(Mqirwa, ResetsCountsToZeroAndLimitsToFive) {
  // All eight fields start non-zero, so a count that MQIRWA missed would show in the sum.
  warning_counters() = WarningCounters{3, 1, 4, 1, 5, 9, 2, 6};
  MQIRWA();
  const WarningCounters& w = warning_counters();
  EXPECT_EQ(w.initial_count + w.updated_count + w.extrapolated_count + w.assertion_count, 0);
  EXPECT_EQ(w.initial_limit, 5);
  EXPECT_EQ(w.updated_limit, 5);
  EXPECT_EQ(w.extrapolated_limit, 5);
  EXPECT_EQ(w.assertion_limit, 5);
}

TEST(Mqerwa, SummarisesRangeChecksAndAssertionsApart) {
  struct Case {
    const char* name;
    int initial, updated, extrapolated, assertions;
    const char* lines;
  };
  // The three range-check kinds add up to one total: 2 initial and 1 extrapolated give 3, and the
  // kind with a zero count is not named. Assertions are reported in a text of their own.
  const Case cases[] = {
      {"no warnings", 0, 0, 0, 0, ""},
      {"initial and extrapolated", 2, 0, 1, 0,
       "  \n"
       "  %%WARNING. There have been 3 range-check warnings.\n"
       "   [Search for '%% Test that ' in your log\n"
       "     file to see the first few of each type of these warnings.]\n"
       "   These warnings relate to the following types of values:\n"
       "  Initial Extrapolated\n"},
      {"updated only", 0, 4, 0, 0,
       "  \n"
       "  %%WARNING. There have been 4 range-check warnings.\n"
       "   [Search for '%% Test that ' in your log\n"
       "     file to see the first few of each type of these warnings.]\n"
       "   These warnings relate to the following types of values:\n"
       "  Updated\n"},
      {"assertions only", 0, 0, 0, 7,
       "  \n"
       "  %%WARNING. There have been 7 warnings that an assertion failed.\n"
       "   [Search for \"%% Assertion \" or \"%% This assertion\"\n"
       "  in your log file to see the first few of these warnings.]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    MQIRWA();
    WarningCounters& w = warning_counters();
    w.initial_count = c.initial;
    w.updated_count = c.updated;
    w.extrapolated_count = c.extrapolated;
    w.assertion_count = c.assertions;
    std::string errmes = errmes70();
    MQERWA(errmes);
    EXPECT_EQ(env.terminal.text(), c.lines);
    EXPECT_EQ(errmes, errmes70());
  }
  MQIRWA();
}
