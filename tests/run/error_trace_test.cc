/*
 * These tests call the error reporters and checks with a caller's message text, then compare both
 * of their results: the lines sent to the test terminal and what is left in that text. In the
 * tests that compare output, a RunEnvForTest is made first and its terminal.lines then collects
 * what the calls print. The message text is 70 characters wide and blank when there is no error,
 * so expected texts are padded to 70 before comparing. An error starts in a reporter or check,
 * which stores the text; callers further up only add lines naming themselves.
 */
#include "run/text/error_trace.h"

#include <gtest/gtest.h>

#include "files/ha_codec_support.h"
#include "run/text/messages.h"
#include "run/state/run_control_store.h"
#include "support/test_terminal.h"
#include "run/text/text_primitives.h"
#include "run/units/write_failures.h"

namespace {

using Lines = std::vector<std::string>;
// Two blanks, not an empty string: the comparisons are exact, so a line of zero length would fail
// them.
const std::string kBlankLine = "  ";

// VXWRN hands the count back through its second argument, so n must be a variable. The count is
// only meaningful after a call with "st" has set a known start.
int warnings() {
  int n = 0;
  VXWRN("hm", n);
  return n;
}

// A routine two levels above a read reporter.
void inner(std::string& errmes) {
  // The reporter has to come first: it stores the text that PERETM then prints below the routine's
  // name.
  VXRERR(3, 99999, errmes);
  PERETM("INNER ", errmes);
}
void middle(std::string& errmes) {
  inner(errmes);
  // PERET prints the routine's name without the error text, so the text shows once in a trace
  // however many callers add their line.
  if (is_error(errmes)) PERET("MIDDLE");
}

}  // namespace

TEST(Trace, LinesNameTheRoutineAndTheError) {
  struct Case {
    const char* name;
    std::string routine;
    std::string errmes;
    Lines want;
  };
  // The limits come from a line of 80 characters. Three blanks, two parentheses and 75 characters
  // of text make exactly 80; 76 make 81, and the write fails. The name line has 31 characters
  // before the name and one after it, so a name of 49 also makes 81. The two lines are written
  // separately: when one fails, its place is taken by a message and the other still prints. Names
  // are padded to six, and trailing blanks of the error text are dropped, down to a single blank.
  const Case cases[] = {
      {"padded name", "VXTO  ", "E-x", {kBlankLine, "   (ERROR RETURN FROM ROUTINE: VXTO  )", "   (E-x)"}},
      {"short name padded to six", "VXTO", "E-x", {kBlankLine, "   (ERROR RETURN FROM ROUTINE: VXTO  )", "   (E-x)"}},
      {"main program", "Main Program", "E-x  ", {kBlankLine, "   (ERROR RETURN FROM ROUTINE: Main Program)", "   (E-x)"}},
      {"blank error text", "ABCDEF", "    ", {kBlankLine, "   (ERROR RETURN FROM ROUTINE: ABCDEF)", "   ( )"}},
      {"error text of 76 characters", "ABCDEF", std::string(76, 'E'),
       {kBlankLine, "   (ERROR RETURN FROM ROUTINE: ABCDEF)", "  **ERROR during internal write in PERETM."}},
      {"error text of 75 characters", "ABCDEF", std::string(75, 'E'),
       {kBlankLine, "   (ERROR RETURN FROM ROUTINE: ABCDEF)", "   (" + std::string(75, 'E') + ")"}},
      {"name of 49 characters", std::string(49, 'N'), "E-x",
       {kBlankLine, "  **ERROR during internal write in PERET.", "   (E-x)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, as the whole list of lines is compared and must not hold those of
    // the case before.
    RunEnvForTest env;
    PERETM(c.routine, c.errmes);
    EXPECT_EQ(env.terminal.lines, c.want);
  }
}

TEST(Trace, ReadErrorThreeLevelsDeep) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  middle(errmes);
  if (is_error(errmes)) PERET("OUTER ");
  // The text is still the one the innermost reporter stored; the two outer levels only test it.
  EXPECT_EQ(errmes, pad_text("E-Read error", 70));
  EXPECT_EQ(env.terminal.lines,
            (Lines{kBlankLine, "   **STOP since error during read from unit number 3.",
                   "      (IOSTAT value is 99999.)", kBlankLine,
                   "   (ERROR RETURN FROM ROUTINE: INNER )", "   (E-Read error)",
                   "   (ERROR RETURN FROM ROUTINE: MIDDLE)", "   (ERROR RETURN FROM ROUTINE: OUTER )"}));
}

TEST(Trace, InternalErrorBoxOnTheTerminal) {
  RunEnvForTest env;
  std::string errmes = pad_text("E-kept", 70);
  VXPGER(0, errmes);
  // VXPGER prints its box but leaves a message that is already there as it was.
  EXPECT_EQ(errmes, pad_text("E-kept", 70));
  const Lines& lines = env.terminal.lines;
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], kBlankLine);
  EXPECT_EQ(lines[1], "   " + std::string(56, '%'));
  EXPECT_EQ(lines[2], "   A fatal error has occurred while running this program.");
  EXPECT_EQ(lines[3], "  This is probably the result of an internal program error.");
  EXPECT_EQ(lines[9], "  Please keep a copy of all relevant files EXACTLY as they");
  EXPECT_EQ(lines[10], "   are now in case they are needed to reproduce the error.");
  EXPECT_EQ(lines[11], "   (Ideally ZIP them into a single ZIP file now.)");
  EXPECT_EQ(lines[12], lines[1]);
  EXPECT_EQ(lines[13], kBlankLine);
}

TEST(Checks, FailWithTheTextOfTheirTag) {
  struct Case {
    const char* name;
    void (*check)(std::string&);
    std::string want;
    Lines lines;
  };
  // When both values lie beyond the same limit, one is moved a step towards zero so that they
  // differ in print. For equality it is the first: 3000000000 and 4000000000 print as 2147483646
  // and 2147483647, while -4000000000 and -3000000000 print as -2147483647 and -2147483648, so the
  // printed pair need not keep the real order. For "not above" it is the second, which keeps the
  // first one greater. A passing check prints nothing and leaves the text blank; texts that differ
  // only in trailing blanks give a W, not an E.
  const Case cases[] = {
      {"TSTLEI", [](std::string& e) { TSTLEI(5, 4, "E 1 130", e); }, "E--TYPE: 1  POSITION: 130",
       {"   (ERROR RETURN FROM ROUTINE: TSTLEI)", kBlankLine,
        "  One integer with value 5  should not have been greater than 4.", kBlankLine}},
      {"TSTLEI passes", [](std::string& e) { TSTLEI(4, 4, "E 1 130", e); }, "", {}},
      {"TSTEQI", [](std::string& e) { TSTEQI(1, 2, "E 2 7", e); }, "E--TYPE: 2  POSITION: 7",
       {"   (ERROR RETURN FROM ROUTINE: TSTEQI)", "  Two unequal integers should have been equal.",
        "   Their values are 1 and 2.", kBlankLine}},
      // The 64-bit checks print their values clamped to 4 bytes: two that
      // differ still show as differing, and the check still fails.
      {"64-bit unequal, both beyond 2^31",
       [](std::string& e) { check_equal(3000000000LL, 4000000000LL, "E 4 360", e); },
       "E--TYPE: 4  POSITION: 360",
       {"   (ERROR RETURN FROM ROUTINE: TSTEQI)", "  Two unequal integers should have been equal.",
        "   Their values are 2147483646 and 2147483647.", kBlankLine}},
      {"64-bit unequal, both below -2^31",
       [](std::string& e) { check_equal(-4000000000LL, -3000000000LL, "E 2 210", e); },
       "E--TYPE: 2  POSITION: 210",
       {"   (ERROR RETURN FROM ROUTINE: TSTEQI)", "  Two unequal integers should have been equal.",
        "   Their values are -2147483647 and -2147483648.", kBlankLine}},
      {"64-bit equal beyond 2^31", [](std::string& e) { check_equal(1LL << 33, 1LL << 33, "E 4 360", e); },
       "", {}},
      {"64-bit greater, both beyond 2^31",
       [](std::string& e) { check_not_above(4000000000LL, 3000000000LL, "E 3 310", e); },
       "E--TYPE: 3  POSITION: 310",
       {"   (ERROR RETURN FROM ROUTINE: TSTLEI)", kBlankLine,
        "  One integer with value 2147483647", "   should not have been greater than 2147483646.",
        kBlankLine}},
      {"64-bit not greater, both beyond 2^31",
       [](std::string& e) { check_not_above(3000000000LL, 4000000000LL, "E 3 310", e); }, "", {}},
      {"TSTEQC", [](std::string& e) { TSTEQC("AB", "AC", "E 1 110", e); },
       "E--TYPE: 1  POSITION: 110",
       {"   (ERROR RETURN FROM ROUTINE: TSTEQC)",
        "  Unequal character variables should have been equal.",
        "   Their values are 'AB' and 'AC'.", kBlankLine}},
      {"TSTEQC unequal lengths, equal texts", [](std::string& e) { TSTEQC("AB", "AB  ", "E 1 110", e); },
       "W-Warning in TSTEQC",
       {"  %%WARNING in subroutine 'TSTEQC'", "   Unequal lengths 2 and 4."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string errmes = errmes70();
    c.check(errmes);
    EXPECT_EQ(errmes, pad_text(c.want, 70));
    EXPECT_EQ(env.terminal.lines, c.lines);
  }
}

TEST(Checks, ABadTagFailsAndCountsAWarning) {
  RunEnvForTest env;
  int zero = 0;
  // Sets the warning count to zero, so that the 1 expected below comes from this one check.
  VXWRN("st", zero);
  std::string errmes = pad_text("-rest", 70);
  // The two values are equal, so the failure comes from the tag alone, which does not begin with
  // E. Only the first character of the text is overwritten: "-rest" becomes "Erest".
  TSTEQI(3, 3, "X 1 110", errmes);
  EXPECT_EQ(errmes, pad_text("Erest", 70));
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(env.terminal.lines,
            (Lines{"  %%WARNING in subroutine 'TSTEQI'", "   ERRVAL is 'X 1 110'."}));
}

TEST(Checks, DecodeTagsByLength) {
  struct Case {
    std::string tag;
    std::string want;
  };
  const Case cases[] = {
      {"E", "E"}, {"E1", "E- TYPE:1"}, {"E12", "E- TYPE:12"}, {"E 1 110", "E--TYPE: 1  POSITION: 110"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::string errmes = errmes70();
    DCDEV(c.tag, errmes);
    EXPECT_EQ(errmes, pad_text(c.want, 70));
  }
  // The result is cut to the length of the caller's string, which does not grow: ten characters
  // hold "E--TYPE: 1" and the position is lost.
  std::string short_errmes(10, ' ');
  DCDEV("E 1 110", short_errmes);
  EXPECT_EQ(short_errmes, "E--TYPE: 1");
}

TEST(Reporters, PrintTheirLinesAndStoreTheirText) {
  struct Case {
    const char* name;
    void (*report)(std::string&);
    std::string before;
    std::string want;
    Lines first_lines;
  };
  // Status 99999 has no platform text, so none appears among these lines. VXEFER stores its own
  // text only when no error is there yet, so the first error of a run is the one kept.
  const Case cases[] = {
      {"end of file", [](std::string& e) { VXEOFE(12, e); }, "", "E--END OF FILE DURING READ",
       {kBlankLine, "   **STOP since end of file reached during",
        "     a read statement from unit number 12."}},
      {"write", [](std::string& e) { VXWERR(8, 99999, e); }, "", "E-WRITE ERROR",
       {kBlankLine, "   ** ERROR during write to unit number 8.", "      (IOSTAT value is 99999.)",
        "  Is the disk full?", kBlankLine}},
      {"internal write", [](std::string& e) { VXIWER(99999, e); }, "", "E-Internal write error",
       {kBlankLine, "   ** ERROR during internal write.", "      (IOSTAT value is 99999.)"}},
      {"endfile", [](std::string& e) { VXEFER(4, 99999, e); }, "", "E-ENDFILE error",
       {kBlankLine, "   **STOP since error putting ENDFILE record on unit number 4.",
        "      (IOSTAT value is 99999.)"}},
      {"endfile keeps an earlier error", [](std::string& e) { VXEFER(4, 99999, e); }, "E-first",
       "E-first", {kBlankLine, "   **STOP since error putting ENDFILE record on unit number 4."}},
      {"allocate", [](std::string& e) { VXAERR(99999, e); }, "", "E-Insufficient memory",
       {kBlankLine, "  %% Unable to allocate sufficient memory. (IOSTAT value is 99999.)"}},
      {"deallocate", [](std::string& e) { VXDERR(99999, e); }, "", "E-Deallocation error",
       {kBlankLine, "  %% Error deallocating memory. (IOSTAT value is 99999.)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string errmes = pad_text(c.before, 70);
    c.report(errmes);
    EXPECT_EQ(errmes, pad_text(c.want, 70));
    const Lines& lines = env.terminal.lines;
    // Must hold before the next line, which would otherwise step past the end of the list. Only
    // the leading lines are compared; a reporter may print more after them.
    ASSERT_GE(lines.size(), c.first_lines.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + c.first_lines.size()), c.first_lines);
  }
  RunEnvForTest env;
  std::string errmes = errmes70();
  VXWERR(8, 99999, errmes);
  // Besides printing, the write reporter leaves a mark in the run control store, at position 25.
  EXPECT_EQ(run_control_store().pos(25), 'y');
}

TEST(Reporters, PlatformMessageOnlyWhenThereIsOne) {
  RunEnvForTest env;
  VXTIOS(99999);
  VXTIOS(0);
  // Checked before the third call, so that the four lines counted below are all from that call.
  EXPECT_TRUE(env.terminal.lines.empty());
  VXTIOS(2);  // a code the C library has a text for; the text itself is not pinned
  ASSERT_EQ(env.terminal.lines.size(), 4u);
  EXPECT_EQ(env.terminal.lines[0], kBlankLine);
  EXPECT_EQ(env.terminal.lines[1].substr(0, 3), " %%");
  EXPECT_EQ(env.terminal.lines[3], kBlankLine);
}

TEST(Incpar, FailsOnlyWhenTheCapacityIsTooSmall) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  // A capacity equal to the need is enough: 10 for 10 passes without output, 9 for 10 fails.
  INCPAR(10, 10, "MMREC", errmes);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_TRUE(env.terminal.lines.empty());
  INCPAR(10, 9, "MMREC", errmes);
  EXPECT_EQ(errmes, pad_text("E-Parameter value problem", 70));
  const Lines& lines = env.terminal.lines;
  // Four lines of its own, the 14 of the internal error box, then three of trace: a blank line,
  // the routine and the error text. A change to the length of the box shifts this sum too.
  ASSERT_EQ(lines.size(), 4u + 14u + 3u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
            (Lines{kBlankLine, "  (Parameter problem with 'MMREC'.)",
                   "  (Current value is 9 but should be at least 10.)", kBlankLine}));
  EXPECT_EQ(lines[4 + 2], "   A fatal error has occurred while running this program.");
  EXPECT_EQ(lines.back(), "   (E-Parameter value problem)");
}
