// The help of the start-up options menu: single entries, shared entries,
// the pager through all of them, the basic options' help and refusals.
#include "commands/options_menu_help.h"

#include <gtest/gtest.h>

#include <vector>

#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/test_terminal.h"

namespace {

// One call of MQHOP on a scripted terminal, with ways to look at the outcome. CALLER picks the set
// of entries: "mq" has NAX, "fx" does not.
struct Help {
  RunEnvForTest env;
  std::string errmes = std::string(70, ' ');
  Help() { set_default_run_settings(); }
  // REQUEST is the answer after its '?'.
  void run(const std::string& request, const std::vector<std::string>& answers = {},
           const std::string& caller = "mq") {
    // The answers are for the help prompt and the pager, taken in order.
    env.terminal.answers.assign(answers.begin(), answers.end());
    std::string code(3, ' ');
    MQHOP(caller, request, 3, code, errmes);
  }
  // The headings shown, in order (the text after the run of '=').
  std::vector<std::string> headings() const {
    std::vector<std::string> found;
    for (const std::string& line : env.terminal.lines) {
      if (line.rfind("  ============== ", 0) != 0) continue;
      // The start is 2 blanks, 14 '=' and 1 blank, so the text begins at 17. It ends before the
      // next " =", which leaves "EAA  Echo all activity".
      std::string heading = line.substr(17);
      found.push_back(heading.substr(0, heading.find(" =")));
    }
    return found;
  }
  // Searches the joined text, so PART may run over several lines when it contains line ends.
  bool shows(const std::string& part) const {
    return env.terminal.text().find(part) != std::string::npos;
  }
};

}  // namespace

TEST(OptionsMenuHelp, OneEntryPerRequest) {
  struct Case {
    const char* request;
    const char* heading;
  };
  // The first three characters decide, so "eaa please" is EAA. Codes that share an entry show the
  // same heading: nud and nsm both give N**, and kz2 gives the entry it has in common with IZ1.
  const Case cases[] = {
      {"eaa", "EAA  Echo all activity"},
      {"eaa please", "EAA  Echo all activity"},
      {"nud", "N**  Do no eq,displays,writes,assertions,updates,simulations"},
      {"nsm", "N**  Do no eq,displays,writes,assertions,updates,simulations"},
      {"kz2", "IZ1 and KZ2  Zero coefficients options"},
      {"nax", "NAX  Name AXS/T files"},
      {"nwe", "NWE  Dont't warn how well equations solved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    Help h;
    h.run(c.request);
    ASSERT_EQ(h.errmes, std::string(70, ' '));
    EXPECT_EQ(h.headings(), std::vector<std::string>{c.heading});
    EXPECT_FALSE(h.shows("Enter <Carriage Return> to continue HELP"));
  }
  Help h;
  h.run("cpu");
  EXPECT_TRUE(
      h.shows("\n            Option CPU reports CPU processing times  to the screen and\n"
              "            your Log file if you have one.\n"));
}

// The menu lowers its answers before the help sees them; a code typed at
// the help prompt is taken as typed, so only one in lower case is a code.
TEST(OptionsMenuHelp, CodeAskedForAtThePrompt) {
  struct Case {
    const char* typed;
    std::vector<std::string> headings;
  };
  const Case cases[] = {
      {"eaa", {"EAA  Echo all activity"}},
      {"EAA", {}},
      {"Nds", {}},
      {"nds", {"N**  Do no eq,displays,writes,assertions,updates,simulations"}},
      {"bat", {"BAT  Run in batch"}},
      {"BAT", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Help h;
    // A blank request makes the help ask for the code itself; the typed answer is then used.
    h.run(std::string(69, ' '), {c.typed});
    ASSERT_EQ(h.errmes, std::string(70, ' '));
    EXPECT_TRUE(h.shows(" Please enter help option\n"));
    EXPECT_EQ(h.headings(), c.headings);
    // The refusal quotes the code as typed and appears exactly when no entry was shown.
    EXPECT_EQ(h.shows("  Either '" + std::string(c.typed) +
                      "' is not an option or help is not available yet.\n"),
              c.headings.empty());
  }
}

TEST(OptionsMenuHelp, AllEntriesThroughThePager) {
  {
    Help h;
    // Sixteen entries of this menu are followed by six basic ones. The pager stands between pages,
    // so 22 pages take 21 answers.
    h.run("?", std::vector<std::string>(16 + 5, ""));
    ASSERT_EQ(h.errmes, std::string(70, ' '));
    const std::vector<std::string> shown = h.headings();
    ASSERT_EQ(shown.size(), 16u + 6u);
    EXPECT_EQ(shown[2], "NAX  Name AXS/T files");
    EXPECT_EQ(shown[15], "NWT  Use Newton's method");
    EXPECT_EQ(shown[16], "BAT  Run in batch");
  }
  {
    Help h;
    // Without NAX there are fifteen entries before the basic ones, so CMF moves up to index 2 and
    // BAT to 15. Fifteen answers are enough to reach that page; the pages after it are not tested
    // here.
    h.run("?", std::vector<std::string>(15, ""), "fx");
    EXPECT_EQ(h.headings()[2], "CMF  Input from a VANTREX command file");
    EXPECT_EQ(h.headings()[15], "BAT  Run in batch");
  }
  // Stopped at the first pager: the EAA entry alone, no basic help.
  Help h;
  h.run("?", {"x"});
  EXPECT_EQ(h.headings(), std::vector<std::string>{"EAA  Echo all activity"});
}

TEST(OptionsMenuHelp, BasicCodesUnknownCodesAndGoneOptions) {
  {
    Help h;
    h.run("bat");
    EXPECT_EQ(h.headings(), std::vector<std::string>{"BAT  Run in batch"});
  }
  for (const char* caller : {"mq", "fx"}) {
    SCOPED_TRACE(caller);
    Help h;
    // NAX is a code of the "mq" menu only, so it serves as the unknown code for "fx".
    const bool merix = std::string(caller) == "mq";
    h.run(merix ? "xyz" : "nax", {}, caller);
    ASSERT_EQ(h.errmes, std::string(70, ' '));
    EXPECT_TRUE(h.shows(std::string(" Either '") + (merix ? "xyz" : "nax") +
                        "' is not an option or help is not available yet.\n"));
    EXPECT_TRUE(h.headings().empty());
  }
  Help h;
  h.run("nse");
  // Unlike an unknown code, which leaves ERRMES blank, a withdrawn option is an error.
  EXPECT_EQ(std::string(trim_right(h.errmes)), "E-Options NSC/NSE no longer available");
  EXPECT_TRUE(h.shows("  %% The options NSC and NSE are no longer available.\n"));
  EXPECT_TRUE(h.shows("   (ERROR RETURN FROM ROUTINE: MQHOP )\n"));
}
