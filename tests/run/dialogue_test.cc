/*
 * Checks how the program gets its answers: read from the terminal or a Stored-input file, cleared
 * of comments, echoed, and kept for later use. The fixture gives each test the start-up settings,
 * a scratch directory and a captured terminal whose answers are queued before the call. A test
 * selects the source of the input with VXSSTI, reads through ask or the routine concerned, and
 * then looks at errmes, the terminal lines and the files written. VXSREC(0) turns recovery mode
 * off, after which input that would have been asked for again ends in an error.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/dialogue/dialogue.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "support/test_units.h"

namespace {

const std::string kOk = errmes70();
const std::string kPrompt = "  ";  // the prompt line: a blank line from "\n " twice

// A run with the start-up settings and a captured terminal.
class Dialogue : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the settings are made with env already
  // in place.
  Dialogue() { set_default_run_settings(); }
  // The body runs before the members are destroyed, so the units are closed while the scratch
  // directory object still exists.
  ~Dialogue() override { unit_close_all(); }

  // Reads one answer of 20 characters. The '#' filling makes positions that were never written
  // visible, and clearing errmes first keeps an earlier failure from affecting this read.
  std::string ask() {
    errmes = kOk;
    std::string answer(20, '#');
    VXINCS(answer, errmes);
    return answer;
  }

  // Opens NAME (holding BYTES) as the Stored-input file in state STATE.
  int use_stored_input(const std::string& bytes, char state, const std::string& name = "in.sti") {
    dir.write(name, bytes);
    // State 'a' needs write access too, since typed answers are added to the file once its own
    // lines run out. The 'u' files here are only read.
    int unit = open_test_unit(name, UnitForm::kFormatted,
                              state == 'a' ? UnitAccess::kReadWrite : UnitAccess::kRead);
    EXPECT_GT(unit, 0);
    VXSSTI(state, unit, errmes);
    return unit;
  }

  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = kOk;
};

// A terminal whose read fails for the answer "<fail>".
class FailingTerminal : public TestTerminal {
 public:
  // The line is read first and then judged, so "<fail>" uses up one queued answer and the next
  // read gets the one after it. An error from the base class is passed on unchanged.
  int read_line(std::string& line) override {
    int rc = TestTerminal::read_line(line);
    return rc == 0 && line == "<fail>" ? EIO : rc;
  }
};

}  // namespace

TEST_F(Dialogue, TerminalAnswersLoseTheirCommentsButAreEchoedWhole) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::string want;
  };
  // In the last row the answer has room for 100 characters and 100 are typed, yet only the first
  // 80 arrive: the limit lies in the input line, not in the caller's text.
  const Case cases[] = {
      {"comment and doubled mark", {"abc !! def ! note"}, "abc ! def"},
      {"comment line skipped", {"! note", "next"}, "next"},
      {"blank line", {""}, ""},
      {"blanks before a comment", {"   ! note"}, ""},
      {"leading blanks kept", {"  x"}, "  x"},
      {"past column 80 not seen", {std::string(80, 'a') + "bbbbbbbbbbbbbbbbbbbb"}, std::string(80, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.terminal.clear();
    env.terminal.answers.assign(c.typed.begin(), c.typed.end());
    std::string answer(100, '#');
    errmes = kOk;
    VXINCS(answer, errmes);
    EXPECT_EQ(errmes, kOk);
    EXPECT_EQ(answer, std::string(c.want) + std::string(100 - c.want.size(), ' '));
  }
  env.terminal.clear();
  env.terminal.answers = {"! note", "abc !! def ! note"};
  ask();
  // Every read shows the prompt's two lines and then the line as typed, after one blank. The
  // skipped comment line therefore has a prompt and an echo of its own, and "!!" is still doubled
  // in the echo.
  const std::vector<std::string> want = {kPrompt, kPrompt, " ! note",
                                         kPrompt, kPrompt, " abc !! def ! note"};
  EXPECT_EQ(env.terminal.lines, want);
}

TEST_F(Dialogue, FileNameAnswerCutAtColumn80IsReported) {
  struct Case {
    const char* name;
    std::string typed;
    bool want_cut;
  };
  // In the second row the name ends in column 82, so two of its letters are lost. In the third the
  // comment mark stands in column 8 + 75 + 1 = 84, so only comment text lies past column 80 and
  // the name is complete.
  const Case cases[] = {
      {"short", "data.har", false},
      {"name runs past column 80", std::string(78, 'd') + ".har", true},
      {"only a comment past column 80", "data.har" + std::string(75, ' ') + "! a comment", false},
      {"blanks past column 80", "data.har" + std::string(90, ' '), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.terminal.answers = {c.typed};
    std::string answer(200, ' ');
    // Starting from the opposite of the wanted value makes a flag that is never written fail the
    // row.
    bool cut = !c.want_cut;
    errmes = kOk;
    dialogue_answer(answer, cut, errmes);
    EXPECT_EQ(errmes, kOk);
    EXPECT_EQ(cut, c.want_cut);
  }
}

// A Stored-input answer's trailing tabs are blanks, within its 80 columns and past them; a tab
// within the name is refused, and text after a tab past the columns still cuts the name.
TEST_F(Dialogue, TrailingTabsOfAStoredFileNameAreBlanks) {
  struct Case {
    const char* name;
    std::string line;
    std::string want;  // the answer; an error text when it begins with "E-"
    bool want_cut;
  };
  const Case cases[] = {
      {"a tab after the name", "run.rpt\t", "run.rpt", false},
      {"blanks and tabs, a CR-LF end", "run.rpt \t \t\r", "run.rpt", false},
      {"blanks and a tab past column 80", "run.rpt" + std::string(80, ' ') + "\t", "run.rpt", false},
      {"tabs through column 80", "run.rpt" + std::string(100, '\t'), "run.rpt", false},
      {"a tab before the comment", "run.rpt\t! the Report", "run.rpt", false},
      {"a tab within the name", "run\t.rpt", "E-Control character in file name", false},
      {"text after a tab past column 80", "run.rpt" + std::string(80, ' ') + "\tx", "run.rpt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row writes the same in.sti again, so the unit that the row before left open on it is
    // closed first.
    unit_close_all();
    use_stored_input(c.line + "\n", 'u');
    std::string answer(200, ' ');
    bool cut = !c.want_cut;
    errmes = kOk;
    dialogue_answer(answer, cut, errmes);
    if (c.want.starts_with("E-")) {
      // A refused name is judged by its error text alone; cut and answer are not looked at for
      // that row.
      EXPECT_EQ(trim_right(errmes), c.want);
      continue;
    }
    EXPECT_EQ(errmes, kOk);
    EXPECT_EQ(cut, c.want_cut);
    if (!c.want_cut) {
      EXPECT_EQ(answer, c.want + std::string(200 - c.want.size(), ' '));
    }
  }
}

TEST_F(Dialogue, EndAndFailureOfTerminalInput) {
  errmes = kOk;
  // No answer is queued, so this read meets the end of the input. That is an error at once, even
  // though recovery mode is still on; only a failed read, as below, is asked for again.
  ask();
  EXPECT_EQ(errmes.substr(0, 26), "E--END OF FILE DURING READ");
  EXPECT_NE(env.terminal.text().find("  **STOP since end of file reached during\n"
                                     "     a read statement from default input unit *."),
            std::string::npos);

  // Constructing this object is enough to make it the terminal in use: the next ask takes its
  // answers from here and not from env.terminal.
  FailingTerminal failing;
  failing.answers = {"<fail>", "again"};
  EXPECT_EQ(ask().substr(0, 5), "again");
  EXPECT_EQ(errmes, kOk);
  EXPECT_NE(failing.text().find("  Error reading your input.\n  \n  Please input it again."),
            std::string::npos);

  VXSREC(0, errmes);
  failing.answers = {"<fail>", "again"};
  ask();
  EXPECT_EQ(errmes.substr(0, 39), "E-Unexpected input in non-recovery mode");
}

TEST_F(Dialogue, StoredInputFileAnswersUntilItEnds) {
  int unit = use_stored_input("first ! with a comment\r\n! only a comment\nsecond\r\n", 'u');
  EXPECT_EQ(ask().substr(0, 6), "first ");
  EXPECT_EQ(ask().substr(0, 7), "second ");
  EXPECT_EQ(errmes, kOk);
  // This answer is queued to show that it is not taken. At the end of a file in state 'u' the run
  // does not turn to the terminal, so the answer must still be in the queue afterwards.
  env.terminal.answers = {"never read"};
  ask();
  EXPECT_EQ(errmes.substr(0, 26), "E--END OF FILE DURING READ");
  EXPECT_NE(env.terminal.text().find("  ** END OF FILE reached during a read from\n"
                                     "     the Stored-input file on unit number " +
                                     std::to_string(unit) + "."),
            std::string::npos);
  EXPECT_EQ(env.terminal.answers.size(), 1u);
}

TEST_F(Dialogue, IncompleteStoredInputFileHandsOverAndCollectsTypedAnswers) {
  // A LOG-only run: after the hand-over the terminal shows the dialogue too.
  int log_unit = open_test_unit("run.log", UnitForm::kFormatted, UnitAccess::kCreate);
  ASSERT_GT(log_unit, 0);
  VXSLOG(1, log_unit, 'l', errmes);

  use_stored_input("stored", 'a', "part.sti");  // last line without its end
  EXPECT_EQ(ask().substr(0, 7), "stored ");
  // In log mode 'l' the terminal stays empty as long as the file supplies the answers.
  EXPECT_TRUE(env.terminal.lines.empty());
  env.terminal.answers = {"typed ! my answer"};
  // The file is used up, so this one call reports its end, turns to the terminal and returns the
  // typed answer, without an error for the caller.
  EXPECT_EQ(ask().substr(0, 6), "typed ");
  EXPECT_EQ(errmes, kOk);

  char state = '?';
  int unit = -1;
  VXSTI(state, unit, errmes);
  // After the hand-over there is no Stored-input file in use any more, and the log mode has gone
  // from 'l' to 'b', so the dialogue shows on the terminal from here on.
  EXPECT_EQ(state, 'n');
  char mode = '?';
  VXLOG(mode, unit, errmes);
  EXPECT_EQ(mode, 'b');
  const std::string shown = env.terminal.text();
  EXPECT_NE(shown.find(" (Finished reading incomplete Stored-input file 'part.sti'.)"), std::string::npos);
  EXPECT_NE(shown.find("  Please respond to the previous prompt and to all that follow.\n"
                       "   Your answers will be added to this Stored-input file."),
            std::string::npos);
  EXPECT_NE(shown.find(" typed ! my answer"), std::string::npos);
  unit_close_all();
  // The typed line is added whole, with its comment. The line end missing after "stored" has to be
  // written first, or both answers would become one line.
  EXPECT_EQ(dir.read("part.sti"), "stored\ntyped ! my answer\n");
}

TEST_F(Dialogue, StoredAnswersRepeatTheDialogue) {
  int store = open_test_unit("answers.sti", UnitForm::kFormatted, UnitAccess::kCreate);
  ASSERT_GT(store, 0);
  // From here on the typed lines are also written to the unit store.
  VXSSIF(1, store, errmes);
  env.terminal.answers = {"! why", "abc !! def ! note   ", ""};
  EXPECT_EQ(ask().substr(0, 10), "abc ! def ");
  EXPECT_EQ(ask(), std::string(20, ' '));
  unit_close_all();
  // Lines are stored as typed, not as answered: comment lines stay, and "!!" stays doubled so that
  // reading the file back gives the same answer again. Trailing blanks are dropped, and an empty
  // answer is stored as a single blank.
  EXPECT_EQ(dir.read("answers.sti"), "! why\nabc !! def ! note\n \n");
}

TEST_F(Dialogue, TextFileLinesAreReadWithoutEchoAndEndQuietlyInRecovery) {
  // The last line fills the caller's 600 columns only once each "!!" pair is one '!'.
  std::string pairs;
  for (int k = 0; k < 600; ++k) pairs += "!!";
  dir.write("data.txt", "one ! comment\n! skipped\n" + std::string(600, 'x') + "\n" + pairs + "\n");
  int unit = open_test_unit("data.txt", UnitForm::kFormatted, UnitAccess::kRead);
  ASSERT_GT(unit, 0);
  std::string line(600, '#');
  int done = -1;
  VXINC2(unit, line, done, errmes);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(line.substr(0, 4), "one ");
  VXINC2(unit, line, done, errmes);
  EXPECT_EQ(line, std::string(600, 'x')) << "a text line is taken whole, never cut short unseen";
  VXINC2(unit, line, done, errmes);
  EXPECT_EQ(line, std::string(600, '!'));
  EXPECT_TRUE(env.terminal.lines.empty());
  // The file's four lines, one of them skipped as a comment, were used up by three reads, so this
  // one meets the end. In recovery mode that gives done 0, a note on the terminal and a blank
  // errmes, so the caller has to test done. With recovery off, the same read is an error.
  VXINC2(unit, line, done, errmes);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(env.terminal.lines, (std::vector<std::string>{"  ", "  Error reading from file."}));
  VXSREC(0, errmes);
  VXINC2(unit, line, done, errmes);
  EXPECT_EQ(errmes.substr(0, 39), "E-Unexpected input in non-recovery mode");
}

TEST_F(Dialogue, ChoicesAreAcceptedInTheCaseOfTheList) {
  struct Case {
    const char* name;
    std::string allowed;
    std::vector<std::string> typed;
    char want;
  };
  // The letter comes back as it stands in the list, not as typed: 'Y' against "yn" gives 'y', and
  // 'b' against "ABC" gives 'B', so callers need to compare with one case only. An empty line
  // counts as the choice blank; if the list has no blank, the question is put again and the next
  // queued answer is used.
  const Case cases[] = {
      {"exact letter", "yn", {"n"}, 'n'},
      {"other case", "yn", {"Y"}, 'y'},
      {"capital in the list", "ABC", {"b"}, 'B'},
      {"blank allowed", " yn", {""}, ' '},
      {"blank refused, asked again", "yn", {"", "y"}, 'y'},
      {"first letter counts", "yn", {"yes please"}, 'y'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.terminal.answers.assign(c.typed.begin(), c.typed.end());
    char answer = '?';
    errmes = kOk;
    ANSCK(answer, c.allowed, errmes);
    EXPECT_EQ(errmes, kOk);
    EXPECT_EQ(answer, c.want);
  }
}

TEST_F(Dialogue, RefusedChoiceListsTheLettersAndFailsInBatch) {
  // Only one answer is queued in each part of this test. With recovery mode off, a refused choice
  // is an error at once and no second answer is asked for.
  VXSREC(0, errmes);
  env.terminal.answers = {"x"};
  char answer = '?';
  ANSCK(answer, "yn", errmes);
  EXPECT_EQ(errmes.substr(0, 28), "E-Unexpected choice in batch");
  EXPECT_NE(env.terminal.text().find("  Your choice 'x' is not one of those expected.\n"
                                     "  Your choice must be one of the following:\n"
                                     "   y  n\n"),
            std::string::npos);

  env.terminal.clear();
  env.terminal.answers = {"x"};
  errmes = kOk;
  // With 21 letters allowed, the message leaves out the list that it shows for two.
  ANSCK(answer, "abcdefghijklmnopqrstu", errmes);
  EXPECT_EQ(env.terminal.text().find("one of the following"), std::string::npos);

  // A letter of several bytes is named whole.
  for (const std::string letter : {"\xc3\xa9", "\xf0\x9d\x84\x9e"}) {
    SCOPED_TRACE(letter);
    env.terminal.clear();
    // The two letters take two and four bytes in UTF-8. A message made from the first byte alone
    // would show a broken character, and one made from the whole answer would include the "s".
    env.terminal.answers = {letter + "s"};
    errmes = kOk;
    ANSCK(answer, "yn", errmes);
    EXPECT_EQ(errmes.substr(0, 28), "E-Unexpected choice in batch");
    EXPECT_NE(env.terminal.text().find("  Your choice '" + letter + "' is not one of those expected.\n"),
              std::string::npos)
        << env.terminal.text();
  }
}

TEST_F(Dialogue, AnotherFileNameIsOfferedOnlyInRecoveryMode) {
  struct Case {
    const char* name;
    std::string typed;
    int want;
  };
  const Case cases[] = {{"yes", "y", 1}, {"blank means yes", "", 1}, {"no", "N", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.terminal.answers = {c.typed};
    int retry = -1;
    errmes = kOk;
    VXDFNM(retry, errmes);
    EXPECT_EQ(errmes, kOk);
    EXPECT_EQ(retry, c.want);
  }
  // The terminal is not cleared between the rows, so this looks through the dialogue of all three.
  EXPECT_NE(env.terminal.text().find(" Do you wish to enter a different file name?    [Y/n]"),
            std::string::npos);
  EXPECT_NE(env.terminal.text().find("  (Not attempting again to open the file.)"), std::string::npos);

  env.terminal.clear();
  VXSREC(0, errmes);
  int retry = -1;
  // No answer is queued, and none is needed: with recovery mode off the routine fails before it
  // shows the question.
  VXDFNM(retry, errmes);
  EXPECT_EQ(errmes.substr(0, 39), "E-Unexpected input in non-recovery mode");
  EXPECT_EQ(env.terminal.text().find("Do you wish"), std::string::npos);
}
