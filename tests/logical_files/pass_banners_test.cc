/*
 * Checks MQNEWT, which announces a pass, asks the Newton questions and sets the letters that
 * select variables. Each test hands it a position and a set of switches, then looks at the
 * terminal and at the arguments it changed in place. Where a test calls it twice, the second call
 * starts from the choice, pass count and letters that the first one left, unless the test sets
 * them again.
 */
#include "logical_files/pass_banners.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/run_settings.h"
#include "support/test_terminal.h"

namespace {

// LINES is the whole of the terminal's output, so an empty list means that the pass must begin in
// silence.
struct Case {
  const char* name;
  PassPosition at;
  NewtonSwitches sw;
  std::vector<std::string> lines;
  char shock;
};

}  // namespace

TEST(PassBanners, BannerOfEachKindOfPass) {
  // In a position the second number is the pass, so 2 gives "pass number 2 of 3-pass calculation".
  // The fifth is the subinterval: 2, with 3 after it, adds "subinterval 2". A last number of 1
  // gives the preliminary banner, and a first number of 1 prints nothing.
  const Case cases[] = {
      {"preliminary pass", {0, 0, 1, 1, 1, 1, 1}, {}, {"  ", "  --->  Beginning the preliminary pass (aimed at sets and subsets)."}, 'u'},
      {"pass of a run without simulation", {0, 1, 1, 1, 1, 1, 0}, {}, {"  ", "  --->  Beginning the reads, formulas (etc)."}, 'u'},
      {"Newton chosen without simulation", {0, 1, 1, 1, 1, 1, 0}, {0, 1, 1, 0, "euler "}, {"  ", "  --->  Beginning the reads, formulas (etc)."}, 'u'},
      {"simulation in one subinterval", {0, 2, 1, 1, 1, 1, 0}, {1, 1, 0, 0, "euler "}, {"  ", "  --->  Beginning pass number 2 of 3-pass calculation."}, 'u'},
      {"second subinterval", {0, 1, 1, 1, 2, 3, 0}, {1, 1, 0, 0, "euler "}, {"  ", "  --->  Beginning pass number 1 of 3-pass calculation, subinterval 2."}, 'u'},
      {"extrapolation phase", {1, 1, 1, 1, 1, 1, 0}, {1, 1, 0, 0, "euler "}, {}, 'u'},
      {"Newton without equations asks nothing", {0, 1, 1, 1, 1, 1, 0}, {1, 0, 1, 0, "euler "}, {"  ", "  --->  Beginning pass number 1 of 3-pass calculation."}, 'n'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    NewtonChoice choice;
    // Starts away from zero so that the 0 expected below proves that MQNEWT sets it.
    choice.corrections = 7;
    int passes = 3;
    std::string errmes(70, ' ');
    MQNEWT(c.at, c.sw, choice, passes, {}, {}, errmes);
    EXPECT_EQ(errmes, std::string(70, ' '));
    EXPECT_EQ(env.terminal.lines, c.lines);
    EXPECT_EQ(choice.shock, c.shock);
    EXPECT_EQ(choice.corrections, 0);
    EXPECT_EQ(passes, 3);
  }
}

TEST(PassBanners, NewtonQuestionsAndTheEulerRule) {
  const PassPosition at{0, 1, 1, 1, 1, 1, 0};
  {
    RunEnvForTest env;
    set_default_run_settings();
    env.terminal.answers = {"c", "-3"};
    NewtonChoice choice;
    int passes = 1;
    std::string errmes(70, ' ');
    MQNEWT(at, {1, 1, 1, 0, "euler "}, choice, passes, {}, {}, errmes);
    EXPECT_EQ(choice.shock, 'c');
    EXPECT_EQ(choice.newton_pass, 1);
    EXPECT_EQ(choice.corrections, 0);  // a negative answer counts as none
    EXPECT_EQ(passes, 1);
    env.terminal.answers = {"u", "2"};
    // Two corrections bring the pass count to 3, where the answer of -3 above left it at 1.
    MQNEWT(at, {1, 1, 1, 0, "euler "}, choice, passes, {}, {}, errmes);
    EXPECT_EQ(choice.shock, 'u');
    EXPECT_EQ(passes, 3);
  }
  {
    RunEnvForTest env;
    NewtonChoice choice;
    int passes = 1;
    std::string errmes(70, ' ');
    MQNEWT(at, {1, 1, 1, 0, "gragg "}, choice, passes, {}, {}, errmes);
    // errmes is padded to 70, so only the 38 characters of the message are compared.
    EXPECT_EQ(errmes.substr(0, 38), "E - Newton solution needs Euler method");
    const std::string text = env.terminal.text();
    EXPECT_NE(text.find("  For Newton solution, you must select Euler's method.\n"
                        "    See ROD-3 section 7.5 for details."),
              std::string::npos);
    EXPECT_NE(text.find("(ERROR RETURN FROM ROUTINE: MQNEWT)"), std::string::npos);
  }
}

TEST(PassBanners, DelNewtonIsTheOnlySelectedVariableWhenFound) {
  RunEnvForTest env;
  const PassPosition at{0, 1, 1, 1, 1, 1, 0};
  std::vector<std::string> names = {"p_x            ", "$DEL_newton    ", "q              "};
  std::vector<char> letters = {'y', 'n', 'y'};
  NewtonChoice choice;
  int passes = 1;
  std::string errmes(70, ' ');
  // The name matches whatever the case of its letters, and every other variable then loses its
  // 'y'.
  MQNEWT(at, {}, choice, passes, names, letters, errmes);
  EXPECT_EQ(letters, (std::vector<char>{'n', 'y', 'n'}));
  // Without the leading $ the name is not found, and the letters stay as they were.
  names[1] = "del_Newton     ";
  letters = {'y', 'n', 'y'};
  MQNEWT(at, {}, choice, passes, names, letters, errmes);
  EXPECT_EQ(letters, (std::vector<char>{'y', 'n', 'y'}));
  MQNEWT(at, {0, 0, 0, 1, ""}, choice, passes, names, letters, errmes);  // new Equations file
  EXPECT_EQ(letters, (std::vector<char>{'y', 'n', 'y'}));
}
