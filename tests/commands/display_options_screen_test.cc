// The display, terminal and text options screen: markers, new values and
// their resets, wrong codes and numbers, and its help pages.
#include "commands/display_options_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/test_terminal.h"

namespace {

// Holds what the screen changes, so that a test can look at it after the screen has ended. The
// values 58, 80 and 6 are the starting page length, page width and number of decimals; the first
// two are also the defaults that the resets go back to.
struct Screen {
  RunEnvForTest env;
  DisplayScreenStates states;
  int length = 58;
  int width = 80;
  int decimals = 6;
  std::string errmes = std::string(70, ' ');

  Screen() { set_default_run_settings(); }
  // Loads the typed answers first, because MQCXO1 takes them from the terminal until an empty
  // answer ends the screen or an error stops it. The default arguments stand for a person at the
  // terminal: no batch run and no Stored-input file.
  void run(const std::vector<std::string>& answers, int bat = 0, char sti = 'n') {
    env.terminal.answers.assign(answers.begin(), answers.end());
    MQCXO1(bat, sti, states, length, width, decimals, errmes);
  }
  // The option lines of every drawing, in order.
  std::vector<std::string> marked() const {
    std::vector<std::string> lines;
    for (const std::string& line : env.terminal.lines) {
      // Searching backwards from position 0 can match only at the start of the line. The
      // three-letter code follows the arrow and one blank, so it begins at index 5; a marked line
      // must have at least 5 characters, or substr would throw.
      if (line.rfind(" -->", 0) == 0) lines.push_back(line.substr(5, 3));
    }
    return lines;
  }
  bool printed(const std::string& line) const {
    for (const std::string& l : env.terminal.lines) {
      if (l == line) return true;
    }
    return false;
  }
  std::string text() const { return env.terminal.text(); }
};

}  // namespace

TEST(DisplayScreen, WidthLengthAndDecimalsAreChangedAndReset) {
  Screen s;
  // Each "/" draws the screen again, which with the first drawing makes four. The last reset and
  // the change of decimals come after the final "/", so they show in the messages and values but
  // not in the marked lines.
  s.run({"dpw", "150", "/", "-DPW", "/", "dpl", "66", "/", "-dpl", "ddc", "0", ""});
  ASSERT_EQ(s.errmes, std::string(70, ' '));
  EXPECT_TRUE(s.printed(" Display page width changed to 150"));
  EXPECT_TRUE(s.printed(" Resetting display page width to its default value of 80"));
  EXPECT_TRUE(s.printed(" Display page length changed to 66"));
  EXPECT_TRUE(s.printed(" Resetting display page length to its default value of 58"));
  EXPECT_TRUE(s.printed(" Resetting number of figures after decimal point indisplays to 0"));
  // First drawing: DPN alone; then DPW with it; then DPN alone; then DPL.
  EXPECT_EQ(s.marked(), (std::vector<std::string>{"DPN", "DPW", "DPN", "DPN", "DPL", "DPN"}));
  EXPECT_EQ(s.width, 80);
  EXPECT_EQ(s.length, 58);
  EXPECT_EQ(s.decimals, 0);
  // DDC counts as selected because a number was given, even though that number is 0.
  EXPECT_EQ(s.states.ddc, 1);
}

TEST(DisplayScreen, SelectionsAndDeselections) {
  Screen s;
  // Codes are accepted in either case, and a '-' in front deselects. "dwsx" is taken as DWS in
  // spite of its fourth letter. TWC and NEL are switched on and then off, so both their messages
  // and the final zeros can be checked.
  s.run({"DPN", "-dpn", "dwsx", "twc", "-TWC", "d1c", "doi", "nel", "-nel", ""});
  ASSERT_EQ(s.errmes, std::string(70, ' '));
  for (const char* line :
       {" Will start a new page on display file only when needed",
        " Each coefficient displayed will start on a new page",
        " Doing displays and terminal writes at all steps", " Terminal writes will be in row order",
        " Any one dimensional array will be displayed as a column",
        " \"Identical\" messages will be not be given in displays",
        " Element labels will be written onROW_ORDER or COL_ORDER text files."}) {
    EXPECT_TRUE(s.printed(line)) << line;
  }
  EXPECT_EQ(s.states.dpn, 0);
  EXPECT_EQ(s.states.dws, 1);
  EXPECT_EQ(s.states.twc, 0);
  EXPECT_EQ(s.states.d1c, 1);
  EXPECT_EQ(s.states.doi, 1);
  EXPECT_EQ(s.states.nel, 0);
  // The screen is drawn once only: a selection does not redraw it.
  EXPECT_EQ(s.marked().size(), 1u);
}

TEST(DisplayScreen, WrongAnswers) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    int bat;
    char sti;
    int recovery;
    const char* error;
  };
  // At the terminal a wrong answer is asked again: 11 and -1 are refused as decimals before 0 is
  // accepted. A batch run stops at the first wrong answer even when recovery is on, as the "xyz"
  // case shows. The error texts differ in their capitals from one question to another, so they
  // must be compared as they are.
  const Case cases[] = {
      {"no code at the terminal", {"dw", "abcd", ""}, 0, 'n', 1, ""},
      {"no code from a Stored-input file",
       {"dw"},
       0,
       'u',
       0,
       "E-Unexpected input in non-recovery mode"},
      {"no code in batch", {"xyz"}, 1, 'n', 1, "E-Unexpected input in non-recovery mode"},
      {"decimals asked again", {"ddc", "11", "-1", "0", ""}, 0, 'n', 1, ""},
      {"decimals out of range", {"ddc", "11"}, 1, 'n', 0, "E-INVALID INPUT IN NON-RECOVERY MODE"},
      {"width out of range", {"dpw", "201"}, 1, 'n', 0, "E-INVALID INPUT IN NON-RECOVERY MODE"},
      {"length out of range", {"dpl", "19"}, 1, 'n', 0, "E-Unexpected input in non-recovery mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    // The constructor has already put the run settings at their defaults, so the recovery setting
    // of the case has to come after it.
    VXSREC(c.recovery, s.errmes);
    s.run(c.answers, c.bat, c.sti);
    EXPECT_EQ(std::string(trim_right(s.errmes)), c.error);
    // An empty queue shows that the screen used all its answers, so it did not stop before the
    // wrong one or before the closing empty answer.
    EXPECT_TRUE(s.env.terminal.answers.empty());
    if (c.error[0] != '\0') {
      EXPECT_TRUE(s.printed("   (ERROR RETURN FROM ROUTINE: MQCXO1)"));
    }
  }
}

TEST(DisplayScreen, Help) {
  {
    // All pages in their order, the pager after each: stopped after DPL.
    Screen s;
    // The empty answer after the DPW page goes on to DPL, "x" stops the pager there, and the last
    // empty answer leaves the screen. The DDC page must therefore not appear.
    s.run({"??", "", "x", ""});
    ASSERT_EQ(s.errmes, std::string(70, ' '));
    const std::string text = s.text();
    const std::size_t dpw = text.find("============== DPW  Change page width of display file");
    const std::size_t dpl = text.find("============== DPL  Change page length of display file");
    ASSERT_NE(dpw, std::string::npos);
    ASSERT_NE(dpl, std::string::npos);
    EXPECT_LT(dpw, dpl);
    EXPECT_EQ(text.find("DDC  Change number"), std::string::npos);
    EXPECT_TRUE(s.printed("            Page length can be greater than or equal to 20 lines."));
  }
  // The screen lowers its answers, but not a code typed at the help prompt:
  // only a code in lower case is one of the options there.
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    const char* want;
  };
  // "?DPN" is typed at the screen and lowered as a whole, so its code is found. A lone "?" leads
  // to a separate prompt that takes the code as typed, so "dpn" works there while "DPL" and "Dpn"
  // are refused and quoted in their own spelling.
  const Case cases[] = {
      {"code at the prompt", {"?", "dpn", ""},
       "             Before Release 7.0, DPN was not the default.]"},
      {"code in capitals with its '?'", {"?DPN", ""},
       "             Before Release 7.0, DPN was not the default.]"},
      {"code in capitals at the prompt", {"?", "DPL", ""},
       "  Either 'DPL' is not an option or help is not available yet."},
      {"code in mixed case at the prompt", {"?", "Dpn", ""},
       "  Either 'Dpn' is not an option or help is not available yet."},
      {"no code", {"?abc", ""}, "  Either 'abc' is not an option or help is not available yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    s.run(c.answers);
    ASSERT_EQ(s.errmes, std::string(70, ' '));
    // The help prompt appears only after a lone "?". An answer that brings its own code goes
    // straight to the page or the refusal.
    EXPECT_EQ(s.printed(" Please enter help option"), c.answers[0] == "?");
    EXPECT_TRUE(s.printed(c.want));
    const bool refused = std::string(c.want).find("Either") != std::string::npos;
    // A refused code shows no help page.
    EXPECT_EQ(s.text().find("==============") == std::string::npos, refused);
  }
}
