/*
 * Runs the basic options' help against a scripted terminal and compares what comes out. VXBHM is
 * called directly to fix the layout of one heading within a page of text lines. VXHOP is then
 * driven through the terminal, first for a single page compared line by line, then for a table of
 * requests where headings and pager prompts are counted and the closing line is looked for. The
 * run settings are shared state, so the VXHOP tests set the defaults before the call.
 */
#include "commands/option_help.h"

#include <gtest/gtest.h>

#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/test_terminal.h"

namespace {

const char kBatHeading[] =
    "  ============== BAT  Run in batch ============================================";

const char kEndLine[] = "  End of help - Returned to main menu";

// True when one of LINES is LINE or, for a heading, begins with it.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& shown : lines) {
    // A heading is matched by its start, so the run of '=' that fills the line need not be spelled
    // out: "  ============== BPR  Brief Prompts ==" matches the full-width line. Other lines must
    // be equal throughout, blanks included.
    if (shown == line || (line.find("=== ") != std::string::npos && shown.rfind(line, 0) == 0)) {
      return true;
    }
  }
  return false;
}

}  // namespace

TEST(Vxbhm, HeadingOverTheRuleFromColumn16) {
  // The page starts full of 'x' so that a column VXBHM leaves unwritten in the first three lines
  // shows up.
  std::vector<std::string> page(24, std::string(79, 'x'));
  std::string errmes = errmes70();
  VXBHM("BAT", "Run in batch", 79, page, errmes);
  EXPECT_EQ(page[0], std::string(79, ' '));
  EXPECT_EQ(page[1], " " + std::string(14, '=') + " BAT  Run in batch " + std::string(44, '=') + " ");
  EXPECT_EQ(page[2], std::string(79, ' '));
  // A heading too long for column 16 starts in column 6, blank to the end.
  VXBHM("BAT", std::string(57, 'h'), 79, page, errmes);
  EXPECT_EQ(page[1], " ====" + pad_text(" BAT  " + std::string(57, 'h') + " ", 74));
}

TEST(Vxhop, OnePageThenTheEndLine) {
  RunEnvForTest env;
  set_default_run_settings();
  std::string code(3, ' ');
  std::string errmes = errmes70();
  // The request is cut to the three characters of the code: "battery" gives "bat".
  VXHOP("battery", 3, code, errmes);
  EXPECT_EQ(code, "bat");
  const std::vector<std::string> want = {
      "  ",
      kBatHeading,
      "  ",
      "            If you are running in any mode where it is not possible to",
      "            make corrections to invalid input, choose option BAT.",
      "  ",
      "            After encountering invalid input, the program will give an",
      "            error message and then stop.",
      "  ",
      "            If you select option STI, SIF or ASI then BAT is selected",
      "            as well.",
      "  ",
      "            Further details are given in VANTREX Document",
      "                  VXD-1 Section 4.3.",
      "  ",
      "  ",
      kEndLine,
      "  ",
  };
  EXPECT_EQ(env.terminal.lines, want);
  EXPECT_TRUE(is_blank(errmes));
}

TEST(Vxhop, AllPagesWithThePagerOrNoHelp) {
  struct Case {
    const char* name;
    const char* request;
    std::vector<std::string> answers;
    int pages;  // heading lines shown
    bool end_line;
    const char* extra;  // a line that must be there
  };
  const Case cases[] = {
      {"all pages, pager continues", "?", {"", "", "", "", ""}, 6, true,
       "  ============== ASI  Add to a Stored-Input file =="},
      {"stop after the second page", "? ", {"", "q"}, 2, true,
       "  ============== BPR  Brief Prompts =="},
      {"not an option", "rpt", {}, 0, false,
       "  Either 'rpt' is not an option or no help is available yet."},
      {"asked for the option", "      ", {"log"}, 1, true, " Please enter help option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    set_default_run_settings();
    // Answers and pages go together: five empty answers lead through six pages, while "" and then
    // "q" show two pages and use two pager prompts.
    env.terminal.answers.assign(c.answers.begin(), c.answers.end());
    std::string code(3, ' ');
    std::string errmes = errmes70();
    VXHOP(c.request, 3, code, errmes);
    // An unknown code such as "rpt" gets a message on the terminal but is no error.
    EXPECT_TRUE(is_blank(errmes));
    int headings = 0;
    int pagers = 0;
    for (const std::string& line : env.terminal.lines) {
      if (line.rfind("  ============== ", 0) == 0) ++headings;
      if (line == "  Enter <Carriage Return> to continue HELP information, or") ++pagers;
    }
    EXPECT_EQ(headings, c.pages);
    // The pager comes between pages only, never after the last one (ASI).
    EXPECT_EQ(pagers, c.pages == 6 ? 5 : (c.pages == 2 ? 2 : 0));
    EXPECT_EQ(has_line(env.terminal.lines, kEndLine), c.end_line);
    EXPECT_TRUE(has_line(env.terminal.lines, c.extra));
  }
}
