// The syntax and semantic reporters: the window of the statement, the '?'
// column, the lines naming statement and character, the OK flags, the
// SEMCHK guard and the INF file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/text/text_primitives.h"
#include "run/units/unit_files.h"
#include "run/units/unit_pool.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/command_text.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

// Statement 2 holds 203 characters: "xwrite w001 ... w039 ;".
std::string long_command_text() {
  // The short first statement makes the long one number 2. Its length is 6 for the keyword, 39
  // times 5 for the names with the blank or line break before each, and 2 for " ;", giving 203. A
  // line break comes before names 1, 11, 21 and 31, so the statement also runs over several lines.
  std::string text = "cpu = y ;\nxwrite";
  for (int k = 1; k <= 39; ++k) {
    text += (k % 10 == 1 ? "\n" : " ") + std::string("w0") + (k < 10 ? "0" : "") +
            std::to_string(k);
  }
  return text + " ;";
}

// An INF file open on a unit of the pool; the driver's word names it.
int open_inf_file(const std::string& name) {
  std::string errmes = errmes70();
  int unit = 0;
  VXUNIT("new", unit, errmes);
  EXPECT_EQ(attach_text_file(unit, name), 0);
  // From here on the reporters can reach the unit through the shared words. The caller has to
  // detach the returned unit before reading the file back.
  extra_statement_words().inf_unit = unit;
  return unit;
}

}  // namespace

TEST(StatementReports, WindowMarkerAndStatementLine) {
  struct Case {
    const char* name;
    bool semantic;
    int at;           // character number passed (from the statement's first character)
    // Counted from 1, like the other two positions.
    int window_from;  // first character shown
    // Differs from the number passed only where that number lies past the ';'.
    int marked;       // character number named
  };
  // The window is 76 characters wide. For character 100 it starts at 100 - 37 = 63 and ends at
  // 138; near the end it stops at the last character and starts at 203 - 76 + 1 = 128.
  const Case cases[] = {
      {"near the start: the first 76", false, 10, 1, 10},
      {"in the middle: 37 before, 38 after", true, 100, 63, 100},
      {"near the end: the last 76", false, 200, 128, 200},
      {"one past the ; marks the ;", true, 204, 128, 203},
      {"three past the ; marks the ;", false, 206, 128, 203},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const StatementStore& store = store_of(long_command_text(), env.terminal);
    const std::string statement = stored_statement(store, 2);
    // The expected columns below hold only for this length, so the test stops here if the text
    // changes.
    ASSERT_EQ(statement.size(), 203u);
    start_extra_statements();
    std::string errmes = errmes70();
    // CMST[1] is the entry of statement 2, and abs drops its sign. Case numbers count from 1,
    // hence the - 1.
    const int pos = std::abs(store.CMST[1]) + c.at - 1;
    if (c.semantic) {
      MRSME2(0, pos, 2, store, true, errmes);
    } else {
      MRSSE2(0, pos, 2, store, true, errmes);
    }
    EXPECT_EQ(errmes, errmes70());
    const std::vector<std::string> want = {
        "  ",
        "  " + statement.substr(static_cast<std::size_t>(c.window_from - 1), 76),
        "  " + std::string(static_cast<std::size_t>(c.marked - c.window_from), ' ') + "?",
        std::string("  %% ") + (c.semantic ? "Semantic" : "Syntax") +
            " error in Command file statement number 2 near",
        "       character number " + std::to_string(c.marked) + "."};
    // Compares the whole output, so an extra or repeated line fails too. The '?' follows two
    // blanks of margin and marked - window_from more: 100 - 63 = 37 in the middle case, 203 - 128
    // = 75 for the ';' in the last column.
    EXPECT_EQ(env.terminal.lines, want);
    EXPECT_EQ(extra_statement_words().statement_ok, 0);
    EXPECT_EQ(extra_statement_words().all_ok, 0);
  }
}

TEST(StatementReports, EachReportShowsItsWindowAndTheFlagsStayCleared) {
  RunEnvForTest env;
  const StatementStore& store = store_of("xset abc def ;", env.terminal);
  start_extra_statements();
  std::string errmes = errmes70();
  // The statement is the first in the text and starts at 1, so the position equals the character
  // number. Character 6 is the 'a' of "abc", and the '?' stands after 2 + 5 = 7 blanks.
  MRSSE2(0, 6, 1, store, true, errmes);
  EXPECT_EQ(extra_statement_words().statement_ok, 0);
  EXPECT_EQ(extra_statement_words().all_ok, 0);
  // The flags are already cleared, yet this report shows its own full window. Character 10 is the
  // 'd' of "def", giving 2 + 9 = 11 blanks before the '?'.
  MRSME2(0, 10, 1, store, true, errmes);
  EXPECT_EQ(errmes, errmes70());
  const std::vector<std::string> want = {
      "  ", "  xset abc def ;", "       ?",
      "  %% Syntax error in Command file statement number 1 near", "       character number 6.",
      "  ", "  xset abc def ;", "           ?",
      "  %% Semantic error in Command file statement number 1 near",
      "       character number 10."};
  EXPECT_EQ(env.terminal.lines, want);
}

TEST(StatementReports, PositionOutsideTheStatementIsPassedUpWithFlagsKept) {
  RunEnvForTest env;
  const StatementStore& store = store_of("xset abc ;", env.terminal);
  start_extra_statements();
  std::string errmes = errmes70();
  // The statement has 10 characters. Three past the ';' is still marked at the ';' in the window
  // test; four past is an internal error.
  MRSSE2(0, 14, 1, store, true, errmes);  // four past the ';'
  EXPECT_EQ(trim_right(errmes), "E-CMCHPS is out of range");
  // The last trace line names the reporter itself, as the error came up through it from a routine
  // below.
  EXPECT_EQ(env.terminal.lines.back(), "   (ERROR RETURN FROM ROUTINE: MRSSE2)");
  // Both flags keep the 1 they had at the start, because no report of the statement was completed.
  EXPECT_EQ(extra_statement_words().statement_ok, 1);
  EXPECT_EQ(extra_statement_words().all_ok, 1);
}

TEST(StatementReports, SemanticReportNeedsSemchk) {
  // Declared before the environment and so destroyed after it, which keeps the directory in place
  // while the environment closes down.
  ScratchDir dir;
  RunEnvForTest env;
  const StatementStore& store = store_of("xset abc ;", env.terminal);
  start_extra_statements();
  // With this word at 0 a semantic report is itself an internal error. The tests above leave the
  // word alone and get their semantic reports.
  extra_statement_words().SEMCHK = 0;
  const int inf = open_inf_file("run.inf");
  std::string errmes = errmes70();
  MRSME2(0, 6, 1, store, true, errmes);
  detach_unit_file(inf);
  const std::string text = "E-Cannot be semantic error if SEMCHK is FALSE";
  EXPECT_EQ(trim_right(errmes), text);
  // The box and the trace, and no window.
  EXPECT_FALSE(holds_line(env.terminal.lines, "  xset abc ;"));
  EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
  const std::vector<std::string> tail(env.terminal.lines.end() - 3, env.terminal.lines.end());
  EXPECT_EQ(tail, raised_in("MRSME2", text));
  // Looks for one phrase only, since the file holds more of the error box than this test fixes.
  EXPECT_NE(dir.read("run.inf").find("A fatal error has occurred"), std::string::npos);
  // The refused report leaves the statement marked as good; the error travels in errmes instead.
  EXPECT_EQ(extra_statement_words().statement_ok, 1);
  EXPECT_EQ(extra_statement_words().all_ok, 1);
}

TEST(StatementReports, LexicalMessageGoesToTheInfFileToo) {
  ScratchDir dir;
  RunEnvForTest env;
  const StatementStore& store = store_of("xwrite % ;", env.terminal);
  start_extra_statements();
  const int inf = open_inf_file("run.inf");
  std::string errmes = errmes70();
  const std::vector<ScannedToken> tokens = scan_all(store, 1, errmes);
  detach_unit_file(inf);
  // A bad character is the user's error: it comes back as a token of type 'e' and leaves errmes
  // blank.
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(tokens.front().type, 'e');
  EXPECT_EQ(env.terminal.lines.back(), "  Unexpected character '%'.");
  // The window stays on the terminal; the message line goes to both.
  EXPECT_EQ(dir.read("run.inf"), " Unexpected character '%'.\n");
}
