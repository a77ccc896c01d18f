/*
 * Checks the basic option switches by running them against a scripted terminal and real files in a
 * scratch directory. Options carries the option states from one switch to the next, so a test can
 * follow a sequence such as choosing a log, choosing it again and dropping it. Results are read
 * from the message, the error text, the changed states and the files left behind. Settings kept
 * outside the object are reset when it is built, so a test creates its Options before calling
 * anything else.
 */
#include "commands/basic_options.h"

#include <gtest/gtest.h>

#include "files/prompted_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/dialogue/command_line.h"
#include "commands/log_report.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

const std::string kProgid = pad_text("<test program>", 70);

// The option states of one selection and a run environment for them.
struct Options {
  // Declared first, so the directory is created before the other members and outlives them when
  // the object is destroyed.
  ScratchDir dir;
  RunEnvForTest env;
  int bat = 0;
  int bpr = 0;
  char sti = 'n';
  int sif = 0;
  int log = 0;
  int tlog = 0;
  int rpt = 0;
  int klg = 0;
  std::string message = std::string(70, ' ');
  std::string errmes = errmes70();

  Options() {
    // These settings live outside the object and would otherwise carry over from the previous test
    // or table row.
    set_default_run_settings();
    reset_command_line_settings();
    reset_basic_option_files();
    int unit = 0;
    VXUNIT("begin", unit, errmes);
    VXSDFRO_defaults();
  }
  void VXSDFRO_defaults() {
    for (const char* key : {"so", "se"}) {
      int flag = 0;
      int unit = -100;
      std::string name(1, ' ');
      VXDFRO(key, flag, unit, name, errmes);
    }
  }
  // Switches CODE with SIGN; the answers the switch asks for come from ANSWERS.
  void set(char sign, const std::string& code, std::vector<std::string> answers = {}) {
    // Replaces answers left over from an earlier switch. Without ANSWERS the queue is empty, so
    // the switch has no terminal answer to read.
    env.terminal.answers.assign(answers.begin(), answers.end());
    // Blanked so that said() shows only what this switch reports. ERRMES is not blanked here,
    // unlike the message.
    store_text(message, "");
    VXPBOP(sign, code, bat, bpr, sti, sif, log, message, kProgid, tlog, rpt, klg, errmes);
  }
  std::string said() const { return std::string(trim_right(message)); }
};

}  // namespace

TEST(Vxpbop, SwitchesWithoutFiles) {
  struct Case {
    const char* name;
    char sign;
    const char* code;
    int bat;
    char sti;
    const char* message;
    const char* error;
  };
  // BAT and STI are the states before the switch, not the expected ones. The same invalid code
  // appears with BAT 0 and BAT 1 because it gives a message interactively but an error in batch.
  const Case cases[] = {
      {"batch on", '+', "bat", 0, 'n', "Running in batch", ""},
      {"batch off", '-', "bat", 1, 'n', "Not running in batch", ""},
      {"brief prompts", '+', "bpr", 0, 'n', "Brief prompts", ""},
      {"keep the temporary log", '+', "klg", 0, 'n', "Keeping temporary log file", ""},
      {"no stored input to switch off", '-', "sti", 0, 'n',
       "Not taking inputs from a Stored-input file", ""},
      {"stored input cannot be switched off", '-', "asi", 1, 'u', "",
       "E-Unexpected input in non-recovery mode"},
      {"stored input twice", '+', "sti", 1, 'a', "", "E-Unexpected input in non-recovery mode"},
      {"invalid interactively", '+', "xyz", 0, 'n', "Invalid option", ""},
      {"dro cannot be switched off", '-', "dro", 0, 'n', "Invalid option", ""},
      {"invalid in batch", '+', "xyz", 1, 'n', "", "E-Unexpected input in non-recovery mode"},
      {"bad sign", '*', "bat", 0, 'n', "", "E-Unexpcted ONOFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each row, so no state or error text passes from one case to the next.
    Options o;
    o.bat = c.bat;
    o.sti = c.sti;
    o.set(c.sign, c.code);
    EXPECT_EQ(o.said(), c.message);
    EXPECT_EQ(o.errmes, pad_text(c.error, 70));
  }
}

TEST(Vxpbop, ReportFileHeadIsWrittenOnce) {
  Options o;
  o.set('+', "rpt", {"report.txt"});
  EXPECT_EQ(o.said(), "Writing a report file");
  EXPECT_EQ(o.rpt, 1);
  // No answers are supplied: the refusal has to come before a file name is asked for.
  o.set('+', "rpt");
  EXPECT_EQ(o.said(), "Is already a report file open");
  o.set('+', "dro", {"gone.txt", "n"});  // missing; no other name
  EXPECT_EQ(o.said(), "(Could not open file to delete)");
  o.dir.write("gone.txt", "");
  o.set('+', "dro", {"gone.txt"});
  EXPECT_EQ(o.said(), "Deleting specified file if run ok");
  o.set('+', "dro");
  EXPECT_EQ(o.said(), "DRO already chosen");
  EXPECT_TRUE(is_blank(o.errmes));
  // The units are closed before the file is read back, so that all written text has reached it.
  unit_close_all();
  // The whole content is compared, so a second heading from the repeated switch would fail the
  // test.
  EXPECT_EQ(o.dir.read("report.txt"),
            "[Result]\nVXVer Large = 69600\nPRVer Integer = 1\nBuild dialect = QUNA\n");
}

TEST(Vxpbop, StoreInputsFileStartsInBatchAndGoesWithAsi) {
  Options o;
  o.set('+', "sif", {"stored.sti"});
  EXPECT_EQ(o.said(), "Storing inputs on a file");
  EXPECT_EQ(o.sif, 1);
  // BAT started at 0; storing inputs switches it on as well.
  EXPECT_EQ(o.bat, 1);
  // Starts at 1 so that the 0 expected below must have been set by VXREC.
  int recovery = 1;
  VXREC(recovery, o.errmes);
  EXPECT_EQ(recovery, 0);
  EXPECT_NE(o.dir.read("stored.sti").find("bat  !  This runs the program in \"batch\" mode\n"),
            std::string::npos);

  o.dir.write("part.sti", "bpr\n");
  o.set('+', "asi", {"part.sti"});
  EXPECT_EQ(o.said(), "Adding to incomplete Stored-input file");
  EXPECT_EQ(o.sti, 'a');
  // Choosing ASI gives up the file begun by SIF: its state returns to 0 and stored.sti is removed.
  EXPECT_EQ(o.sif, 0);
  EXPECT_FALSE(o.dir.exists("stored.sti"));
  EXPECT_TRUE(is_blank(o.errmes));
}

TEST(Vxpbop, InteractiveLogFileTakesTheTemporaryLog) {
  Options o;
  VXTLOG(kProgid, o.errmes);
  // VXTLOG is not given this state, so the test records by hand that a temporary log is in use.
  o.tlog = 1;
  o.set('+', "log", {"run.log"});
  EXPECT_EQ(o.said(), "Sending output to a log file (and the terminal)");
  EXPECT_EQ(o.tlog, 0);
  EXPECT_FALSE(o.dir.exists("vxxx1.log"));
  char mode = ' ';
  int unit = 0;
  VXLOG(mode, unit, o.errmes);
  EXPECT_EQ(mode, 'b');
  EXPECT_NE(o.dir.read("run.log").find(" This VANTREX log file was created "), std::string::npos);
  o.set('+', "log");
  EXPECT_EQ(o.said(), "");  // already in use: a line, no message
  o.set('-', "log");
  EXPECT_EQ(o.said(), "Not sending output to a log file");
  // Switching the log off also deletes the file, not just the output to it.
  EXPECT_FALSE(o.dir.exists("run.log"));
}

TEST(Vxpbop, NewFileNamedLikeTheStoredInputIsRefused) {
  // In use, or in use with the answers that follow it added ('a').
  for (const char state : {'u', 'a'}) {
    SCOPED_TRACE(state);
    Options o;
    // The second line names the file itself, so the log file name read from the stored input is
    // the very file being read.
    o.dir.write("answers.sti", "b\nanswers.sti\n");
    int unit = 0;
    int opened = 0;
    VXUNIT("new", unit, o.errmes);
    OPFLPN(unit, "answers.sti", "old", "formatted", opened, o.errmes);
    VXSSTI(state, unit, o.errmes);
    o.sti = state;
    o.bat = 1;
    o.set('+', "log");
    EXPECT_EQ(o.errmes, pad_text("E-New file would delete an input file", 70));
    // The unchanged content shows that the refusal came before the file could be opened as new and
    // emptied.
    EXPECT_EQ(o.dir.read("answers.sti"), "b\nanswers.sti\n");
  }
}

TEST(Vxbop, KnowsTheCodesAsTheyStand) {
  struct Case {
    const char* code;
    int flag;
  };
  // Trailing blanks are accepted, but upper case and shortened codes are not. FLAG starts at -1
  // below, so a 0 must really have been set.
  const Case cases[] = {{"bat", 1}, {"BAT", 0}, {"ba", 0}, {"bat   ", 1}, {"dre", 1}, {"cmf", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int flag = -1;
    VXBOP(c.code, flag);
    EXPECT_EQ(flag, c.flag);
  }
}

TEST(Vxdbsl, SetsTheFlagsOfTheNumbersAndReportsTheOthers) {
  Options o;
  o.env.terminal.answers = {"3", "5 0 101"};
  // All flags start at 1, so the single 1 counted afterwards proves that the others were cleared.
  // Option 5 is flags[4]; 0 and 101 lie outside 1 to 100.
  std::vector<int> flags(100, 1);
  VXDBSL(100, flags, o.errmes);
  EXPECT_TRUE(is_blank(o.errmes));
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 1);
  EXPECT_EQ(flags[4], 1);
  const std::string shown = o.env.terminal.text();
  EXPECT_NE(shown.find(" DEBUG option number 0 is invalid and has been ignored."),
            std::string::npos);
  EXPECT_NE(shown.find(" DEBUG option number 101 is invalid and has been ignored."),
            std::string::npos);

  // An array shorter than N still receives N flags.
  o.env.terminal.answers = {"1", "3"};
  // One element for N = 3: the vector has to grow to three, and option 3 sets the last.
  std::vector<int> few(1, 1);
  VXDBSL(3, few, o.errmes);
  EXPECT_EQ(few, (std::vector<int>{0, 0, 1}));
}

TEST(Vxdbop, MarksTheOptionsInEffect) {
  Options o;
  VXDBOP("VANTREX", "top", 1, 0, 'a', 1, 0, o.errmes);
  const std::string shown = o.env.terminal.text();
  // With state 'a' the arrow stands at ASI, while STI on the BAT line has none.
  EXPECT_NE(shown.find("\n   --> BAT Run in batch              STI"), std::string::npos);
  EXPECT_NE(shown.find("   --> SIF Store inputs on a file\n"), std::string::npos);
  EXPECT_NE(shown.find("   --> ASI Add to incomplete Stored-input file\n"), std::string::npos);
  VXDBOP("VANTREX", "mid", 0, 0, 'n', 0, 0, o.errmes);
  EXPECT_EQ(o.errmes, pad_text("E-Unexpected PART", 70));
}
