// The option statements of the Command file: the flags they set and their
// echoes, the order in which they are settled, the check-on-read levels,
// the refusals, and the LOG statements with the names they must not take.
#include "commands/option_statements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "commands/check_on_read_levels.h"
#include "run/units/unit_pool.h"
#include "commands/log_report.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/command_text.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

const std::string kProgid = pad_text("<test program>", 70);

// One run of the option statements with its own scratch directory, terminal and options. Members
// are built in the order listed and destroyed in reverse, so the directory outlives the terminal
// environment. Texts are padded with blanks to a fixed width, and an ERRMES of 70 blanks means
// success.
struct Statements {
  ScratchDir dir;
  RunEnvForTest env;
  RunOptions options;
  std::string errmes = std::string(70, ' ');
  std::string cmf = pad_text("run.cmf", 256);

  // The run settings and the check-on-read levels are shared by the whole test program, so they
  // are put back before each use; otherwise a case would start from what the one before it left.
  // The unit pool is begun last, with ERRMES already blank.
  Statements() {
    set_default_run_settings();
    reset_check_on_read_levels();
    int unit = 0;
    VXUNIT("begin", unit, errmes);
  }
  // Starts the temporary LOG, as start-up does, for the LOG statements.
  void start_log() {
    // ASSERT_EQ returns from this helper only, so a test goes on after a failure here.
    VXTLOG(kProgid, errmes);
    ASSERT_EQ(errmes, std::string(70, ' '));
  }
  void run(const std::string& text, const std::string& aux = "rudmoka") {
    // TEXT is turned into a statement store first, then settled by MQOPCF into OPTIONS and ERRMES.
    // AUX is passed twice, for both Auxiliary names; the default is what makes rudmoka.axs a file
    // of the run in the name-clash test below.
    StatementStore& store = store_of(text, env.terminal);
    MQOPCF("mq", options, store, kProgid, cmf, pad_text(aux, 128), pad_text(aux, 128), errmes);
  }
  // Trailing blanks are dropped so that messages compare with short literals; a successful run
  // gives an empty string.
  std::string error() const { return std::string(trim_right(errmes)); }
  // The whole line must be equal, leading blanks included; part of a line is not enough.
  bool printed(const std::string& line) const {
    for (const std::string& l : env.terminal.lines) {
      if (l == line) return true;
    }
    return false;
  }
};

}  // namespace

TEST(OptionStatements, WithoutStatementsTheMenuChoicesStay) {
  Statements s;
  // These values stand for what the menu left. They differ from the results expected below
  // wherever a value must be derived or reset, so a field that is merely left alone is told apart
  // from one that is settled.
  s.options.DWSALL = 1;
  s.options.DWSCPY = 0;
  s.options.TWCORD = "xyz";
  s.options.NOASRT = 1;
  s.options.CLIREQ = 1;
  s.options.EAACH = 'y';
  check_on_read_levels().levels = "yyyn";
  // A file statement is no option statement, so the options are settled from the menu's values
  // alone.
  s.run("file basedata = base.har ;\n");
  ASSERT_EQ(s.errmes, std::string(70, ' '));
  // DWSCPY is taken from DWSALL, which was 1, not from its own earlier 0.
  EXPECT_EQ(s.options.DWSCPY, 1);
  EXPECT_EQ(s.options.TWCORD, "row");
  // NOASRT = 1 from the menu becomes the choice 'n'.
  EXPECT_EQ(s.options.ASRTCH, 'n');
  EXPECT_EQ(s.options.CLIREQ, 0);
  EXPECT_TRUE(is_blank(s.options.CLINAM));
  EXPECT_EQ(s.options.EAACH, 'y');
  // A 'y' in the first three places is settled as 'f', fatal, while the 'n' in the fourth stays:
  // "yyyn" gives "fffn".
  EXPECT_EQ(check_on_read_levels().levels, "fffn");
  EXPECT_TRUE(s.env.terminal.lines.empty());
}

TEST(OptionStatements, StatementsSetFlagsAndEcho) {
  using Check = std::function<void(const RunOptions&)>;
  // CHECK looks at the flag the statement sets. An empty ECHO means that no echo is looked for,
  // not that the terminal must stay silent.
  struct Case {
    const char* statement;
    const char* echo;
    Check check;
  };
  // Mind the sense of the flags, since several are the opposite of their statement: NIR = yes
  // gives ITREF 0, IZ1 = yes gives KEEPZ1 0, M28 = yes gives USEM48 0 and DPN = no gives DPNEWP 1.
  // The numbers sit on the limits of their ranges where there is one: width 70 and 200, length 20,
  // decimals 0 and 10. The values just outside are in the next test.
  const Case cases[] = {
      {"simulation = no ;", "  (Not doing a simulation.)",
       [](const RunOptions& o) { EXPECT_EQ(o.NOSIM, 1); }},
      {"NIR = yes ;", "  (Not doing iterative refinement of solutions.)",
       [](const RunOptions& o) { EXPECT_EQ(o.ITREF, 0); }},
      {"EAA = no ;", "  (Not echoing all activity.)",
       [](const RunOptions& o) { EXPECT_EQ(o.EAACH, 'n'); }},
      {"IZ1 = yes ;", "  (Ignoring zero coefficients on step 1.)",
       [](const RunOptions& o) { EXPECT_EQ(o.KEEPZ1, 0); }},
      {"DWS = yes ;", "  (Doing displays and writes to terminal at all steps.)",
       [](const RunOptions& o) { EXPECT_EQ(o.DWSCPY, 1); }},
      {"TWC = yes ;", "  (Writes to the terminal will be in column order.)",
       [](const RunOptions& o) { EXPECT_EQ(o.TWCORD, "col"); }},
      {"NDS = yes ;", "  (Doing no displays.)",
       [](const RunOptions& o) { EXPECT_EQ(o.NODISP, 1); }},
      {"assertions = warn ;", " (Will only warn about assertion failures.)",
       [](const RunOptions& o) { EXPECT_EQ(o.ASRTCH, 'w'); }},
      {"RQF = 4 ;", "  (Requiring 4 figures accuracy.)",
       [](const RunOptions& o) { EXPECT_EQ(o.RQFIG, 4); }},
      {"display width = 200 ;", "  (Display file width set to 200.)",
       [](const RunOptions& o) { EXPECT_EQ(o.DSPWID, 200); }},
      {"display width = 70 ;", "  (Display file width set to 70.)",
       [](const RunOptions& o) { EXPECT_EQ(o.DSPWID, 70); }},
      {"display length = 20 ;", "  (Display file length set to 20.)",
       [](const RunOptions& o) { EXPECT_EQ(o.DSPLPG, 20); }},
      {"display decimals = 0 ;", "  (0 figures after decimal place in display files.)",
       [](const RunOptions& o) { EXPECT_EQ(o.DPDEC, 0); }},
      {"display decimals = 10 ;", "  (10 figures after decimal place in display files.)",
       [](const RunOptions& o) { EXPECT_EQ(o.DPDEC, 10); }},
      {"DPN = no ;", "  (New page will be started on display file for each coefficient.)",
       [](const RunOptions& o) { EXPECT_EQ(o.DPNEWP, 1); }},
      {"M28 = yes ;", "  (Using MA28 routines (rather than MA48).)",
       [](const RunOptions& o) { EXPECT_EQ(o.USEM48, 0); }},
      {"levels results = no ;", "  (Will not put levels results on Solution file.)",
       [](const RunOptions& o) { EXPECT_EQ(o.LEVRES, 0); }},
      {"duplicate headers = ignore ;", " (Duplicate headers on any file are not a fatal error.",
       [](const RunOptions&) {
         // The duplicate-header policy is not a field of RunOptions, so it is asked for with '?'.
         // Both characters start blank, so the 'i' must come from the call.
         char policy = ' ';
         char seen = ' ';
         std::string own(70, ' ');
         VXDPHS('?', policy, seen, 0, own);
         EXPECT_EQ(policy, 'i');
       }},
      {"randomize = no ;", "  (Not randomizing at the start.)",
       [](const RunOptions& o) { EXPECT_EQ(o.RANDOM, 0); }},
      {"set elements read style = flexible ;",
       " (Will check set elements read using flexible style syntax.)",
       [](const RunOptions& o) { EXPECT_EQ(o.SERSTY, 0); }},
      {"SSL = last ;", "", [](const RunOptions& o) { EXPECT_EQ(o.SSLCH, 'l'); }},
      {"SVI file = my.svi ;", "",
       [](const RunOptions& o) {
         EXPECT_EQ(o.SVIREQ, 1);
         EXPECT_EQ(std::string(trim_right(o.SVINAM)), "my.svi");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    Statements s;
    s.run(std::string(c.statement) + "\n");
    // A refused statement ends the test here, before CHECK could report flags that were never
    // settled.
    ASSERT_EQ(s.errmes, std::string(70, ' '));
    if (c.echo[0] != '\0') {
      EXPECT_TRUE(s.printed(c.echo)) << s.env.terminal.text();
    }
    c.check(s.options);
  }
}

TEST(OptionStatements, TheFirstRefusalStopsAndEarlierFlagsStay) {
  struct Case {
    std::string text;
    const char* error;
    const char* line;
  };
  // The texts begin with an accepted CPU statement, and the loop appends "randomize = no". The
  // numbers are one step outside the limits: width 69 and 201, length 19, decimals 11, and a file
  // name of 81 characters where 80 are allowed.
  const Case cases[] = {
      {"CPU = yes ;\nNSE = no ;\nDWS = yes ;\n", "E-NSC/NSE statements no longer available",
       "   are no longer available. See section 14.4 of ROD-3."},
      {"CPU = yes ;\ndisplay width = 69 ;\n", "E-Unexpected input in non-recovery mode",
       "  %% Display width must be between 70 and 200."},
      {"CPU = yes ;\ndisplay width = 201 ;\n", "E-Unexpected input in non-recovery mode",
       "  %% Display width must be between 70 and 200."},
      {"CPU = yes ;\ndisplay length = 19 ;\n", "E-Unexpected input in non-recovery mode",
       "  %% Display length must be at least 20."},
      {"CPU = yes ;\ndisplay decimals = 11 ;\n", "E-Unexpected input in non-recovery mode",
       "  %% Display decimals must be between 0 and 10."},
      {"CPU = yes ;\nDWS = no ;\nDWS = no ;\n", "E-Repeated command not allowed here",
       " %% Found more than one command beginning with"},
      {"CPU = yes ;\nclosure information file = " + std::string(81, 'c') + " ;\n",
       "E-File name too long", "   (At most 80 characters are allowed here.)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Statements s;
    s.run(c.text + "randomize = no ;\n");
    EXPECT_EQ(s.error(), c.error);
    EXPECT_TRUE(s.printed(c.line)) << s.env.terminal.text();
    EXPECT_TRUE(s.printed("   (ERROR RETURN FROM ROUTINE: MQOPCF)"));
    // CPU was settled before the refusal and keeps its 1. RANDOM is still 1, which shows that the
    // appended "randomize = no" never took effect.
    EXPECT_EQ(s.options.CPUREP, 1);
    EXPECT_EQ(s.options.RANDOM, 1);
  }
}

TEST(OptionStatements, AssertionsAndNas) {
  struct Case {
    const char* text;
    char choice;
    int noasrt;
  };
  // An assertions statement overrides NAS: with NAS = yes and assertions = warn the choice is 'w'
  // and NOASRT goes back to 0. In these cases NOASRT is 1 exactly when the choice is 'n'.
  const Case cases[] = {
      {"NAS = yes ;\n", 'n', 1},
      {"NAS = yes ;\nassertions = warn ;\n", 'w', 0},
      {"NAS = no ;\nassertions = no ;\n", 'n', 1},
      {"assertions = yes ;\n", 'y', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Statements s;
    s.run(c.text);
    ASSERT_EQ(s.errmes, std::string(70, ' '));
    EXPECT_EQ(s.options.ASRTCH, c.choice);
    EXPECT_EQ(s.options.NOASRT, c.noasrt);
  }
}

TEST(OptionStatements, CheckOnReadLevels) {
  struct Case {
    const char* text;
    const char* before;
    const char* after;
    const char* error;
  };
  // The places of the levels are sets, elements, coefficients and exact. "all" covers the first
  // three and leaves the fourth, so "wyny" with warn gives "wwwy". A 'y' left in the second place
  // still becomes 'f': exact = yes turns "wynn" into "wfny". Exact takes no warn, and "all" cannot
  // be combined with a single one, in either order.
  const Case cases[] = {
      {"check-on-read all = yes ;\n", "wynn", "fffn", ""},
      {"check-on-read all = warn ;\n", "wyny", "wwwy", ""},
      {"check-on-read exact = yes ;\n", "wynn", "wfny", ""},
      {"check-on-read sets = no ;\ncheck-on-read coefficients = yes ;\n", "wynn", "nffn", ""},
      {"check-on-read elements = warn ;\n", "wynn", "wwnn", ""},
      {"check-on-read exact = warn ;\n", "wynn", "", "E-Unexpected check-on-read statement"},
      {"check-on-read sets = no ;\ncheck-on-read all = yes ;\n", "wynn", "",
       "E:Check-on-read problem"},
      {"check-on-read all = yes ;\ncheck-on-read sets = no ;\n", "wynn", "",
       "E:Check-on-read problem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Statements s;
    // Set after the constructor, which has just put the levels back to their defaults.
    check_on_read_levels().levels = c.before;
    s.run(c.text);
    EXPECT_EQ(s.error(), c.error);
    // After a refusal the levels are not compared, as the run does not go on with them.
    if (c.error[0] == '\0') {
      EXPECT_EQ(check_on_read_levels().levels, c.after);
    }
  }
}

TEST(OptionStatements, LogStatementsMoveTheLog) {
  struct Case {
    const char* cmf;
    const char* statement;
    const char* file;
    char mode;
  };
  // "yes" and <cmf> both take the stem of the Command file's name: RUN.CMF gives RUN.log with the
  // case of the stem kept, and run.cmf gives run-out.txt. A plain name needs no stem, so run.txt
  // will do there. Mode 'b' is output to both places, 'l' to the log only.
  const Case cases[] = {
      {"RUN.CMF", "log file = yes ;", "RUN.log", 'b'},
      {"run.cmf", "log only = \"<cmf>-out.txt\" ;", "run-out.txt", 'l'},
      {"run.txt", "log file = plain.log ;", "plain.log", 'b'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    Statements s;
    // The statements move a temporary LOG that is already open, so it has to be started before
    // they are run.
    s.start_log();
    store_text(s.cmf, c.cmf);
    s.run(std::string(c.statement) + "\n");
    ASSERT_EQ(s.errmes, std::string(70, ' '));
    // TMPLOG goes to 0 once a named LOG has taken over from the temporary one.
    EXPECT_EQ(s.options.TMPLOG, 0);
    char mode = ' ';
    int unit = 0;
    VXLOG(mode, unit, s.errmes);
    EXPECT_EQ(mode, c.mode);
    // The temporary LOG has been copied into the new file and is gone.
    EXPECT_EQ(s.dir.read(c.file).rfind("\n This VANTREX log file was created ", 0), 0u);
    EXPECT_FALSE(s.dir.exists("vxxx1.log"));
  }
}

TEST(OptionStatements, LogStatementsRefused) {
  struct Case {
    const char* name;
    const char* cmf;
    std::string text;
    bool log_open;  // a LOG file was chosen before
    const char* error;
    const char* line;
  };
  // A stem needs the suffix .cmf, so run.txt refuses both "yes" and <cmf>. The name that is too
  // long has 77 + 4 = 81 characters. In the <cmf> case the line looked for is the echo, which
  // comes out although the statement is then refused.
  const Case cases[] = {
      {"both", "run.cmf", "log file = a.log ;\nlog only = b.log ;\n", false,
       "E-Unexpected input in non-recovery mode",
       "  \"LOG FILE =\" and \"LOG ONLY =\" cannot both occur."},
      {"already open", "run.cmf", "log file = a.log ;\n", true, "E-Log command invalid",
       "  %% LOG file command invalid since a log file is already open.."},
      {"yes without a stem", "run.txt", "log only = yes ;\n", false, "E-\"Log=yes\" problem",
       "  %% \"log only = yes ;\" statement not allowed"},
      {"<cmf> without a stem", "run.txt", "log file = <cmf>.log ;\n", false,
       "E-<cmf> replacement not allowed here",
       "  (Writing output to log file, and also to the terminal.)"},
      {"too long", "run.cmf", "log file = " + std::string(77, 'x') + ".log ;\n", false,
       "E-File name too long", "   (At most 80 characters are allowed here.)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statements s;
    s.start_log();
    // TMPLOG = 0 is how the options say that a named LOG is in use, which makes a further LOG
    // statement invalid.
    if (c.log_open) s.options.TMPLOG = 0;
    store_text(s.cmf, c.cmf);
    s.run(c.text);
    EXPECT_EQ(s.error(), c.error);
    EXPECT_TRUE(s.printed(c.line)) << s.env.terminal.text();
    EXPECT_FALSE(s.dir.exists("a.log"));
  }
}

TEST(OptionStatements, NewLogNeverReplacesAFileOfTheRun) {
  struct Case {
    const char* name;
    const char* log;
    const char* kind;
    const char* error;
  };
  // Names are compared as files, not as typed: the case does not matter, "./" is seen through and
  // <cmf> is replaced first. The Display file and the temporary LOG count as files in use, the
  // others as input files.
  const Case cases[] = {
      {"data file", "base.har", "data file", "an input file"},
      {"data file in other case", "BASE.HAR", "data file", "an input file"},
      {"Display file", "run.dis", "Display file", "a file in use"},
      {"Command file", "./run.cmf", "Command file", "an input file"},
      {"Command file by <cmf>", "<cmf>.cmf", "Command file", "an input file"},
      {"Auxiliary Statement file", "rudmoka.axs", "Auxiliary Statement file", "an input file"},
      {"named Auxiliary files", "other.AXT", "Auxiliary Table file", "an input file"},
      {"temporary LOG", "vxxx1.log", "LOG file", "a file in use"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statements s;
    s.start_log();
    // The content is known beforehand so that a file emptied or overwritten by a new LOG is
    // noticed afterwards.
    for (const char* name : {"base.har", "run.cmf", "rudmoka.axs", "other.axt"}) {
      s.dir.write(name, "kept\n");
    }
    // The data file and Display file are named in each case; the Auxiliary files statement is
    // added for its own case alone, where other.AXT must clash with other.axt.
    s.run(std::string("file basedata = base.har ;\ndisplay file = run.dis ;\n") +
          (std::string(c.name) == "named Auxiliary files" ? "Auxiliary files = other ;\n" : "") +
          "log file = " + c.log + " ;\n");
    EXPECT_EQ(s.error(), std::string("E-New file would delete ") + c.error);
    EXPECT_TRUE(
        s.printed(std::string("   it is the ") + c.kind + " of this run and would be deleted."))
        << s.env.terminal.text();
    for (const char* name : {"base.har", "run.cmf", "rudmoka.axs", "other.axt"}) {
      EXPECT_EQ(s.dir.read(name), "kept\n") << name;
    }
    // The Display file's name is reserved before the file exists: a LOG called run.dis is refused
    // although nothing has been written there.
    EXPECT_FALSE(s.dir.exists("run.dis"));
    // The temporary LOG stays in use after the refusal.
    EXPECT_EQ(s.options.TMPLOG, 1);
  }
}

TEST(OptionStatements, LogFileYesTakesALongCommandFileName) {
  // The name that "yes" stands for is the Command file's own, however long.
  Statements s;
  s.start_log();
  // The resulting name has 90 + 1 + 7 = 98 characters, more than the 80 allowed for a name typed
  // in the statement.
  const std::string folder(90, 'd');
  // The folder must be there first, as the LOG is created beside the Command file.
  std::filesystem::create_directory(s.dir.path() / folder);
  store_text(s.cmf, folder + "/run.cmf");
  s.run("log file = yes ;\n");
  ASSERT_EQ(s.errmes, std::string(70, ' '));
  EXPECT_TRUE(s.dir.exists(folder + "/run.log"));
}
