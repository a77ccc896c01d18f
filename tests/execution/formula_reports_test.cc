/*
 * Checks two routines that report arithmetic trouble in formulas. MQIER turns an error code into a
 * printed message and an error text, with a closing line that depends on the kind of work being
 * done. MREDZ prints how often a division by zero was replaced by a default value, and leaves the
 * error text alone. Both tables compare the full terminal output, so blanks and line ends matter.
 * A fresh environment for each case keeps earlier output out of the comparison.
 */
#include "execution/formula_reports.h"

#include <gtest/gtest.h>

#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

namespace {

// Looked for in the output to tell an internal error, caused by a bad argument, from the ordinary
// messages of the table below.
const char* const kInternalBox = "A fatal error has occurred while running this program.";

// One call of MQIER with all it should leave behind. The texts are written without padding, and
// the test pads them to 70 characters before comparing.
struct MqierCase {
  const char* kind;
  int code;
  const char* lines;  // what the terminal shows
  const char* text;   // the error text left
};

// Kinds pick the closing line; code 1 never gets it; a blank kind omits it.
const MqierCase kMqierCases[] = {
    {"fm", 1, "  \n  %% Error writing to disk.  Is the disk full?\n  \n", "E-Write error"},
    {"  ", 2, "  \n  %% Division by zero (when this is not allowed).\n", "E-Division by zero"},
    {"eq", 3,
     "  \n  %% Division of zero by zero when this is not allowed.\n"
     "    (This occurred while doing a submatrix.)\n  \n",
     "E-Unexpected division of zero by zero"},
    {"fm", 4,
     "  \n  %% Division of a nonzero by zero when this is not allowed.\n"
     "    (This occurred while doing a formula.)\n  \n",
     "E-Unexpected division of nonzero by zero"},
    {"  ", 11, "  \n  %% Zero raised to the power zero.\n", "E-Zero raised to power zero"},
    {"  ", 21, "  \n  %% Zero raised to the power zero.\n", "E-Zero raised to power zero"},
    {"  ", 12, "  \n  %% Zero raised to a negative power.\n", "E-Zero raised to negative power"},
    {"  ", 22, "  \n  %% Zero raised to a negative power.\n", "E-Zero raised to negative power"},
    {"  ", 13, "  \n  %% Negative number raised to the power zero.\n",
     "E-Negative number raised to power zero"},
    {"  ", 23, "  \n  %% Negative number raised to the power zero.\n",
     "E-Negative number raised to power zero"},
    {"bs", 14,
     "  \n  %% Negative number raised to non-integer power.\n"
     "    (This occurred while doing a backsolve.)\n  \n",
     "E-Negative raised to non-integer power"},
    {"ud", 24,
     "  \n  %% Integer raised to negative power in an integer expression.\n"
     "    (This occurred while doing an update.)\n  \n",
     "E-integer raised to negative power in int expression"},
    {"  ", 31, "  \n  %% Attempt to take square root of a negative number.\n",
     "E-square root of a negative number"},
    {"  ", 32, "  \n  %% Attempt to take log of zero or of a negative number.\n",
     "E-log of zero or of a negative number"},
};

}  // namespace

// Codes 11 and 21, 12 and 22, and 13 and 23 share their messages in pairs, but 14 and 24 do not:
// the second is about integer expressions. Anyone merging the two series must keep that
// difference.
TEST(Mqier, PrintsTheMessageOfEachCodeAndStoresItsText) {
  for (const MqierCase& c : kMqierCases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.code));
    RunEnvForTest env;
    std::string errmes = errmes70();
    MQIER(c.kind, c.code, errmes);
    EXPECT_EQ(env.terminal.text(), c.lines);
    EXPECT_EQ(errmes, pad_text(c.text, 70));
  }
}

// The kind "xx" comes with the valid code 2, so the error must come from the kind alone. Code 0 is
// refused like any other unknown code; it does not mean that nothing happened.
TEST(Mqier, UnknownKindsAndCodesAreInternalErrors) {
  struct Case {
    const char* kind;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {"xx", 2, "E-Unexpected IGTYPE"},
      {"fm", 5, "E-Unexpected IER"},
      {"fm", 0, "E-Unexpected IER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RunEnvForTest env;
    std::string errmes = errmes70();
    MQIER(c.kind, c.code, errmes);
    EXPECT_EQ(errmes, pad_text(c.text, 70));
    const std::string shown = env.terminal.text();
    EXPECT_NE(shown.find(kInternalBox), std::string::npos);
    // Code 2 would normally print a message about division by zero. Its absence shows that an
    // unknown kind is refused before the message is printed.
    EXPECT_EQ(shown.find("Division"), std::string::npos);
    // The trace shows the routine name filled up to six characters, hence the blank before the
    // bracket. The error text must follow on the very next line.
    EXPECT_NE(shown.find("(ERROR RETURN FROM ROUTINE: MQIER )\n   (" + std::string(c.text) + ")"),
              std::string::npos);
  }
}

// The two counts are independent: each one above 0 prints its own pair of lines, and a 0 prints
// nothing. Round brackets belong to zero by zero, angle brackets to nonzero by zero.
TEST(Mredz, ReportsEachPositiveCountWithItsValue) {
  struct Case {
    const char* name;
    int zero_count;
    int nonzero_count;
    const char* lines;
  };
  const Case cases[] = {
      {"none", 0, 0, ""},
      {"both", 1, 1,
       "   ( Number of ZERO DIVIDED BY ZERO operations was 1. )\n"
       "    ( Default value used was 1.0000000. )\n"
       "   < Number of NONZERO DIVIDED BY ZERO operations was 1. >\n"
       "    < Default value used was -2.5000000. >\n"},
      {"zero by zero", 2, 0,
       "   ( Number of ZERO DIVIDED BY ZERO operations was 2. )\n"
       "    ( Default value used was 1.0000000. )\n"},
      {"nonzero by zero only", 0, 3,
       "   < Number of NONZERO DIVIDED BY ZERO operations was 3. >\n"
       "    < Default value used was -2.5000000. >\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string errmes = errmes70();
    // The two defaults differ in size and sign, so swapping them would show in the output, where
    // they appear with seven decimals.
    MREDZ(c.zero_count, 1.0f, c.nonzero_count, -2.5f, errmes);
    EXPECT_EQ(env.terminal.text(), c.lines);
    // Replaced divisions are only reported, not treated as a failure, so the error text must still
    // be blank.
    EXPECT_EQ(errmes, errmes70());
  }
}
