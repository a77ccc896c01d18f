/*
 * Feeds answers and text file lines to the integer readers and checks the values stored, the error
 * text and what the terminal shows. What follows a bad input depends on the recovery mode: with it
 * on, the integers are asked for again, or a file line is handed back with done 0; with it off,
 * the call ends with an error text. The fixture holds the terminal and the error text that the
 * calls share, so tests that run several cases set them back in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/dialogue/integer_answers.h"
#include "run/run_control.h"
#include "support/program_run.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "support/test_units.h"

namespace {

const std::string kOk = errmes70();

class IntegerAnswers : public ::testing::Test {
 protected:
  IntegerAnswers() { set_default_run_settings(); }
  // Closes units a test left open while env still exists: the body of a destructor runs before its
  // members are destroyed.
  ~IntegerAnswers() override { unit_close_all(); }

  // Turns recovery off, so that a refused answer ends in an error text instead of a new question.
  void batch() { VXSREC(0, errmes); }
  // Reads as many integers as VALUES holds from a text file of the one LINE; the done flag.
  int read_file_line(const std::string& line, std::vector<int>& values) {
    ScratchDir dir;
    dir.write("ints.txt", line + "\n");
    const int unit = open_test_unit("ints.txt", UnitForm::kFormatted, UnitAccess::kRead);
    // ASSERT_GT cannot be used in a function that returns a value, so a failed open is noted here
    // and the read below is skipped, which leaves done at -1.
    EXPECT_GT(unit, 0);
    const int n = static_cast<int>(values.size());
    int done = -1;
    if (unit > 0) VXINI2(unit, "vx", n, values, 1, n, 1, done, errmes);
    unit_close_all();
    return done;
  }

  RunEnvForTest env;
  std::string errmes = kOk;
};

}  // namespace

TEST_F(IntegerAnswers, ListsOfFiveAcceptedAndRefused) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::vector<int> want;       // when accepted
    std::string want_message;    // when refused (batch mode)
    std::string want_marker;     // the marker line under the answer
  };
  // An empty list of wanted values marks a refused answer and selects batch mode. The marker is
  // the spacing blank plus blanks up to the bad character: in "1 2 3 4 5 6" the 6 is the 11th
  // character, so 11 blanks precede the '?'. Repeats count in full, so "3*1 4*2" is reported as 3
  // + 4 = 7 integers.
  const Case cases[] = {
      {"blanks, commas and a second line", {"1 2, 3,4", "5"}, {1, 2, 3, 4, 5}, "", ""},
      {"repeat items", {"2*7 3*0"}, {7, 7, 0, 0, 0}, "", ""},
      {"tabs and negatives", {"-1\t-2 ,-3", "4 5"}, {-1, -2, -3, 4, 5}, "", ""},
      {"second comma is no integer", {"1,,2"}, {}, " Expecting an integer.", "   ?"},
      {"star first", {"*5"}, {}, " Expecting a (positive) integer.", " ?"},
      {"star last", {"5*"}, {}, " Expecting an integer.", "  ?"},
      {"negative repeat", {"-2*5"}, {}, " Expecting a (positive) integer.", " ?"},
      {"comma at the start", {",1 2 3 4 5"}, {}, " Expecting an integer.", " ?"},
      {"too many", {"1 2 3 4 5 6"}, {}, " Expecting 5 integers but found (at least) 6.", "           ?"},
      {"repeat runs over", {"3*1 4*2"}, {}, " Expecting 5 integers but found (at least) 7.", "       ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused case leaves recovery off, so the settings are put back before the next one.
    set_default_run_settings();
    if (c.want.empty()) batch();
    env.terminal.clear();
    env.terminal.answers.assign(c.typed.begin(), c.typed.end());
    std::vector<int> values(5, -99);
    errmes = kOk;
    VXINIA(5, values, 1, 5, 1, errmes);
    if (!c.want.empty()) {
      EXPECT_EQ(errmes, kOk);
      EXPECT_EQ(values, c.want);
      continue;
    }
    EXPECT_EQ(errmes.substr(0, 39), "E-Unexpected input in non-recovery mode");
    const std::string shown = env.terminal.text();
    EXPECT_NE(shown.find(c.want_marker + "\n" + c.want_message + "\n"), std::string::npos) << shown;
  }
}

TEST_F(IntegerAnswers, RepeatStoresOnlyWhatFitsAndStepSpreadsTheValues) {
  env.terminal.answers = {"2*9 1"};
  std::vector<int> values(7, 0);
  // The arguments after the values are first position, count and step, with positions from 1: 2,
  // 3, 2 fills positions 2, 4 and 6, and "2*9 1" supplies 9, 9 and 1 for them.
  VXINIA(7, values, 2, 3, 2, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(values, (std::vector<int>{0, 9, 0, 9, 0, 1, 0}));

  env.terminal.answers = {"1 2 3"};
  VXINIA(7, values, 2, 3, 3, errmes);
  EXPECT_EQ(errmes.substr(0, 25), "E--TYPE: 1  POSITION: 130") << "positions 2, 5 and 8 pass the end";
}

TEST_F(IntegerAnswers, BadAnswerInRecoveryModeIsAskedForWhole) {
  // The 1 ahead of the bad x is not kept: the new answer has to give the three integers afresh.
  env.terminal.answers = {"1 x", "4 5 6"};
  std::vector<int> values(3, 0);
  VXINIA(3, values, 1, 3, 1, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(values, (std::vector<int>{4, 5, 6}));
  EXPECT_NE(env.terminal.text().find("  Please input the 3 integers again."), std::string::npos);

  env.terminal.answers = {"x", "8"};
  int one = 0;
  VXINNT(one, errmes);
  EXPECT_EQ(one, 8);
  EXPECT_NE(env.terminal.text().find("  Please input the integer again."), std::string::npos);
}

TEST_F(IntegerAnswers, NoIntegersMeansNoRead) {
  std::vector<int> values(1, 0);
  int done = -1;
  VXINI2(0, "vx", 1, values, 1, 0, 1, done, errmes);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(env.terminal.lines.empty());
}

TEST_F(IntegerAnswers, StyleCodesAreChecked) {
  std::vector<int> values(1, 0);
  int done = -1;
  // Unit 0 stands for the terminal, where style "ft" is refused. Unit 3 below is not open, yet the
  // complaint is about the style, so the style is checked before the unit is read.
  VXINI2(0, "ft", 1, values, 1, 1, 1, done, errmes);
  EXPECT_EQ(errmes.substr(0, 20), "E-Bad terminal STYLE");
  errmes = kOk;
  VXINI2(3, "xx", 1, values, 1, 1, 1, done, errmes);
  EXPECT_EQ(errmes.substr(0, 18), "E-Unexpected STYLE");
}

TEST_F(IntegerAnswers, TextFileLineTooLongOrBadIsHandedBackInRecovery) {
  ScratchDir dir;
  // The first line has 505 blanks and a digit, 506 columns against a limit of 500. The first call
  // uses it up, so the second call reads the next line.
  dir.write("ints.txt", std::string(505, ' ') + "1\n" + "1 2 q\n");
  int unit = open_test_unit("ints.txt", UnitForm::kFormatted, UnitAccess::kRead);
  ASSERT_GT(unit, 0);
  std::vector<int> values(3, 0);
  int done = -1;
  VXINI2(unit, "vx", 3, values, 1, 3, 1, done, errmes);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(errmes, kOk);
  const std::string shown = env.terminal.text();
  EXPECT_NE(shown.find("  (Reading integer data from a text file.)\n"
                       "  %% Line is too long. Line length should not exceed 500.\n"),
            std::string::npos);
  VXINI2(unit, "vx", 3, values, 1, 3, 1, done, errmes);
  EXPECT_EQ(done, 0);
  EXPECT_NE(env.terminal.text().find(" 1 2 q\n     ?\n Expecting an integer.\n"), std::string::npos);
}

// A bad word of a text file line too wide to show whole is shown alone, on as many terminal
// lines as it takes: the '?' stands under its last character on the last of them.
TEST_F(IntegerAnswers, TextFileWordWiderThanALineIsMarkedOnItsLastLine) {
  std::vector<int> values(2, 0);
  EXPECT_EQ(read_file_line("1 " + std::string(100, 'q'), values), 0);
  // The spacing blank takes one of the terminal's 80 columns, so the 100 letters split into 79 and
  // 21; the '?' follows 21 blanks, in the column of the last letter.
  const std::vector<std::string> want = {" " + std::string(79, 'q'), " " + std::string(21, 'q'),
                                         std::string(21, ' ') + "?", " Expecting an integer."};
  EXPECT_EQ(env.terminal.lines, want);
}

// The report of a line too long shows its columns 1 to 70 and 460 to 510 in whole letters, for
// letters of two, three and four bytes after 0 to 3 plain ones, so that every cut falls at each
// byte of one.
TEST_F(IntegerAnswers, TextFileLineTooLongIsShownInWholeLetters) {
  for (const std::string letter : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9d\x84\x9e"}) {
    for (std::size_t offset = 0; offset < 4; ++offset) {
      SCOPED_TRACE(letter + " after " + std::to_string(offset));
      std::string line(offset, '1');
      while (line.size() < 600) line += letter;
      ScratchDir dir;
      dir.write("ints.txt", line + "\n");
      const int unit = open_test_unit("ints.txt", UnitForm::kFormatted, UnitAccess::kRead);
      ASSERT_GT(unit, 0);
      env.terminal.clear();
      std::vector<int> values(1, 0);
      int done = -1;
      VXINI2(unit, "vx", 1, values, 1, 1, 1, done, errmes);
      unit_close_all();
      EXPECT_EQ(done, 0);
      const std::string shown = env.terminal.text();
      EXPECT_TRUE(has(shown, " Positions 460 to 510 in this line are")) << shown;
      for (const std::string& shown_line : lines_of(shown)) {
        EXPECT_TRUE(valid_utf8(shown_line)) << shown_line;
        // A letter cut in two would reach the terminal as bytes shown in the form "<code N>",
        // which is itself valid UTF-8, so the check above needs this one as well.
        EXPECT_FALSE(has(shown_line, "<code")) << shown_line;
      }
    }
  }
}

// The pieces shown of a line too long (here of 510 columns) begin at its columns 1 and 460 and
// end at 70 and 510.
TEST_F(IntegerAnswers, TextFileLineTooLongShowsItsFirstAndLastColumns) {
  std::string line;
  while (line.size() < 510) line += "1234567890";
  std::vector<int> values(1, 0);
  EXPECT_EQ(read_file_line(line, values), 0);
  std::string first;
  for (int k = 0; k < 7; ++k) first += "1234567890";
  // Column 460 ends the 46th group of ten and so holds '0'; columns 461 to 510 are five whole
  // groups, 51 characters shown in total.
  std::string last = "0";
  for (int k = 0; k < 5; ++k) last += "1234567890";
  expect_in_order(env.terminal.text(), {"  Positions 1 to 70 in this line are\n  '" + first + "'\n",
                                        "  Positions 460 to 510 in this line are\n  '" + last + "'\n"});
}

TEST_F(IntegerAnswers, TextFileLinesLoseTheirCommentWholeAndNeverTextPastTheLine) {
  struct Case {
    const char* name;
    std::string line;
    int done;
  };
  const std::string far(600, ' ');
  // The limit of 500 columns applies once a comment is taken off. "1 2" with 496 blanks puts the 3
  // in column 500, which is read; 497 blanks put it in column 501, which is refused. With 508
  // blanks after "1 2 3" the next character stands in column 514: a '!' there is dropped with its
  // note, but a 4 makes the line too long.
  const Case cases[] = {
      {"comment far out", "1 2 3" + far + "! a note", 1},
      {"comment just past the line", "1 2 3" + std::string(508, ' ') + "! a note", 1},
      {"number far out", "1 2 3" + far + "4", 0},
      {"number just past the line", "1 2 3" + std::string(508, ' ') + "4", 0},
      {"number in the last column", "1 2" + std::string(496, ' ') + "3", 1},
      {"number in the first column past the line", "1 2" + std::string(497, ' ') + "3", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.terminal.clear();
    ScratchDir dir;
    dir.write("ints.txt", c.line + "\n");
    int unit = open_test_unit("ints.txt", UnitForm::kFormatted, UnitAccess::kRead);
    ASSERT_GT(unit, 0);
    std::vector<int> values(3, 0);
    int done = -1;
    VXINI2(unit, "vx", 3, values, 1, 3, 1, done, errmes);
    EXPECT_EQ(errmes, kOk);
    EXPECT_EQ(done, c.done);
    if (c.done == 1) {
      EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
    } else {
      EXPECT_NE(env.terminal.text().find("Line length should not exceed 500."), std::string::npos);
    }
    unit_close(unit, false);
  }
}

TEST_F(IntegerAnswers, IntegersInARangeOrAboveAMinimum) {
  struct Case {
    const char* name;
    int minimum;
    int maximum;
    std::string typed;
    int want;              // when accepted
    std::string want_line;  // the refusal line (batch mode)
  };
  // Both bounds belong to the range: 10 is accepted with a maximum of 10, while 0 and 11 lie one
  // outside.
  const Case cases[] = {
      {"inside", 1, 10, "10", 10, ""},
      {"below", 1, 10, "0", 0, "  Your input 0 is lower than expected.\n   It must be at least 1."},
      {"above", 1, 10, "11", 0, "  Your input 11 is larger than expected.\n   It must not be more than 10."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_default_run_settings();
    if (!c.want_line.empty()) batch();
    env.terminal.clear();
    env.terminal.answers = {c.typed};
    int value = -1;
    errmes = kOk;
    VXBET(c.minimum, c.maximum, value, errmes);
    if (c.want_line.empty()) {
      EXPECT_EQ(value, c.want);
      continue;
    }
    EXPECT_EQ(errmes.substr(0, 36), "E-INVALID INPUT IN NON-RECOVERY MODE");
    EXPECT_NE(env.terminal.text().find(c.want_line), std::string::npos);
  }

  // The last case turned recovery off; it is needed here for the 0 to be refused and the question
  // put again.
  set_default_run_settings();
  env.terminal.answers = {"0", "3"};
  int value = -1;
  errmes = kOk;
  VXBET(1, 10, value, errmes);
  EXPECT_EQ(value, 3);
  EXPECT_NE(env.terminal.text().find("  Please input the integer again.\n   (It must be between 1 and 10.)"),
            std::string::npos);

  env.terminal.clear();
  env.terminal.answers = {"1"};
  // A minimum above the maximum is refused before the question, so the queued answer stays unread.
  VXBET(5, 4, value, errmes);
  EXPECT_EQ(errmes.substr(0, 25), "E--TYPE: 1  POSITION: 110");
  EXPECT_EQ(env.terminal.answers.size(), 1u) << "nothing is read";

  errmes = kOk;
  env.terminal.answers = {"2", "5"};
  VXINIM(value, 3, errmes);
  EXPECT_EQ(value, 5);
  batch();
  env.terminal.answers = {"2"};
  VXINIM(value, 3, errmes);
  EXPECT_EQ(errmes.substr(0, 39), "E-Unexpected input in non-recovery mode");
  EXPECT_NE(env.terminal.text().find("  Your response must be greater than or equal to 3."), std::string::npos);
}
