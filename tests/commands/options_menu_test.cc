// The start-up options menu: its defaults, the screen, what each answer
// does to the run options, the Command-file choice and the refusals.
#include "commands/options_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "commands/check_on_read_levels.h"
#include "run/units/unit_pool.h"
#include "commands/basic_options.h"
#include "run/dialogue/command_line.h"
#include "commands/log_report.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

const std::string kProgid = pad_text("<test program>", 70);

// One run of the start-up menu with its own directory, terminal and options. AXS and AXT hold the
// Auxiliary names the program starts with, padded to 128, and DBOPT starts with its 100 flags at
// 0.
struct Menu {
  ScratchDir dir;
  RunEnvForTest env;
  RunOptions options;
  std::array<int, 100> dbopt{};
  std::string axs = pad_text("rudmoka", 128);
  std::string axt = pad_text("rudmoka", 128);
  std::string errmes = std::string(70, ' ');

  // Clears the shared settings of earlier tests. A test that needs command-line settings must
  // therefore set them after building a Menu and before run().
  Menu() {
    set_default_run_settings();
    reset_command_line_settings();
    reset_basic_option_files();
    reset_check_on_read_levels();
    int unit = 0;
    VXUNIT("begin", unit, errmes);
  }
  // Answers the menu does not read stay in the terminal, and tests use what is left to tell how
  // far the menu got.
  void run(const std::vector<std::string>& answers, const std::string& caller = "mq") {
    env.terminal.answers.assign(answers.begin(), answers.end());
    MQCOP(caller, options, kProgid, dbopt, axs, axt, errmes);
  }
  bool printed(const std::string& line) const {
    for (const std::string& l : env.terminal.lines) {
      if (l == line) return true;
    }
    return false;
  }
  // The fourteen option rows of the last screen drawn.
  std::vector<std::string> rows() const {
    const std::vector<std::string>& lines = env.terminal.lines;
    std::size_t last = 0;
    // The search keeps the last match, so with several screens the rows show the state after the
    // latest choices. LAST stays 0 when no screen was drawn, so this is for use after a menu that
    // shows one. The rows are the 14 lines from LAST + 1 up to, but not including, LAST + 15.
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].find(" ASI Add to incomplete") != std::string::npos) last = k;
    }
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                                    lines.begin() + static_cast<std::ptrdiff_t>(last) + 15);
  }
};

std::string rtrim(const std::string& s) { return std::string(trim_right(s)); }

}  // namespace

TEST(OptionsMenu, EmptyFirstAnswerGivesEveryDefault) {
  Menu m;
  // Values left by an earlier stage do not survive the menu.
  m.options.NOEQ = 1;
  // 'y' is a choice the menu could have made itself, so the blank expected below shows that it is
  // cleared.
  m.options.EAACH = 'y';
  m.options.REUSPV = 0;
  m.dbopt[4] = 1;
  check_on_read_levels().levels = "nnnn";
  // An empty answer ends the menu, so what follows are the defaults alone.
  m.run({""});
  ASSERT_EQ(m.errmes, std::string(70, ' '));
  const RunOptions& o = m.options;
  EXPECT_EQ(o.CMFUSE, 0);
  // Blank means that nothing was chosen; a deselected EAA gives 'n' instead.
  EXPECT_EQ(o.EAACH, ' ');
  EXPECT_EQ(check_on_read_levels().levels, "wynn");
  EXPECT_EQ(o.REUSPV, 1);
  EXPECT_EQ(o.ITREF, 1);
  EXPECT_EQ(o.DPNEWP, 0);
  EXPECT_EQ(o.DP1ROW, 1);
  EXPECT_EQ(o.NSUBIN, 1);
  EXPECT_EQ(o.TWCORD, "row");
  EXPECT_EQ(o.NOEQ, 0);
  EXPECT_EQ(o.DSPWID, 80);
  EXPECT_EQ(o.DSPLPG, 58);
  EXPECT_EQ(o.DPDEC, 6);
  EXPECT_EQ(o.WARNEQ, 1);
  EXPECT_EQ(o.USEM48, 1);
  EXPECT_EQ(o.TMPBCV, 1);
  EXPECT_EQ(o.TMPLOG, 1);
  EXPECT_EQ(m.dbopt[4], 0);
  EXPECT_EQ(rtrim(m.axs), "rudmoka");
}

TEST(OptionsMenu, ScreenShowsFourteenRowsWithIz1InEffect) {
  Menu m;
  m.run({""});
  // IZ1 is the only one of these rows with an arrow, since zero coefficients are ignored in step 1
  // unless the user says otherwise.
  const std::vector<std::string> want = {
      "         NAX Name AXS/T files        CMF Take inputs from a Command file",
      "       EAA Echo all activity           SVX Select variables on XAC file (later)",
      "       CPU Report CPU times            RQF Required figures agreement (extrap)",
      "       NRP Don't reuse pivots        NIR Don't do solution iterative refinement",
      "                                 --> IZ1 Ignore zero coefficients in step 1",
      "                                     KZ2 Keep zero coefficients in steps 2,3 etc",
      "       NEQ Do no equations           NWE Don't warn how well equations solved",
      "       NDS Do no displays            SSI Several subintervals; extrap after each",
      "       NWR Do no writes              M28 Use MA28 routines (rather than MA48)",
      "       NAS Do no assertions          SUI Save updated formula(initial) data",
      "       NUD Do no final updates              Extra Options Screen",
      "       NSM Don't do simulation              --------------------",
      "       NWT Use Newton's method      DTO Display, Terminal/Text write Options",
      "       CR  Check-on-read options",
  };
  EXPECT_EQ(m.rows(), want);
  EXPECT_TRUE(m.printed("                    MERIX-GENERATED PROGRAM OPTIONS"));

  // The interpreter's screen: its own title and no NAX.
  Menu fx;
  fx.run({""}, "fx");
  EXPECT_TRUE(fx.printed("                    FENLOX OPTIONS"));
  // The place of NAX is left blank rather than closed up, so CMF still begins after 37 characters.
  EXPECT_EQ(fx.rows()[0], std::string(34, ' ') + "   CMF Take inputs from a Command file");
}

TEST(OptionsMenu, MarkersFollowTheChoices) {
  Menu m;
  // The "4" answers the question RQF asks and is not a code.
  m.run({"eaa", "rqf", "4", "-iz1", "crf", "nwt", "/", ""});
  const std::vector<std::string> rows = m.rows();
  // The arrow of the left column lies within the first 10 characters, that of the right column at
  // offset 33.
  EXPECT_EQ(rows[1].substr(0, 10), "   --> EAA");
  // RQF shows as in effect once figures other than 0 are asked for.
  EXPECT_EQ(rows[2].substr(33, 9), "-->   RQF");
  // IZ1 is in effect by default, so here deselecting it must take the arrow away.
  EXPECT_EQ(rows[4].substr(33, 9), "    IZ1 I");
  EXPECT_EQ(rows[12].substr(0, 10), "   --> NWT");
  // CR is not chosen itself; it is marked because CRF changed the check-on-read levels.
  EXPECT_EQ(rows[13].substr(0, 10), "   --> CR ");
}

TEST(OptionsMenu, AnswersSetTheRunOptions) {
  using Check = std::function<void(const Menu&)>;
  // ANSWERS holds the codes, the replies to questions they raise and the empty answers that end
  // the screens. CONFIRMATION is a line to be printed on the way.
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    const char* confirmation;
    Check check;
  };
  // A code is read in either case and by its first three letters, so "eaax" is EAA. Figures below
  // zero count as 0: "-3" gives RQFIG 0. A '-' before a code undoes it: after "ssi" and "3",
  // "-ssi" brings NSUBIN back to 1. The display case needs two empty answers at its end, one to
  // leave that screen and one for the main menu.
  const Case cases[] = {
      {"EAA",
       {"EAA", ""},
       " Echoing all activity",
       [](const Menu& m) { EXPECT_EQ(m.options.EAACH, 'y'); }},
      {"mixed case",
       {"Eaa", ""},
       " Echoing all activity",
       [](const Menu& m) { EXPECT_EQ(m.options.EAACH, 'y'); }},
      {"longer word",
       {"eaax", ""},
       " Echoing all activity",
       [](const Menu& m) { EXPECT_EQ(m.options.EAACH, 'y'); }},
      {"deselected EAA",
       {"-eaa", ""},
       " Not echoing all activity",
       [](const Menu& m) { EXPECT_EQ(m.options.EAACH, 'n'); }},
      {"-CMF changes nothing",
       {"-CMF", ""},
       " Not taking inputs from a Command file",
       [](const Menu& m) { EXPECT_EQ(m.options.CMFUSE, 0); }},
      {"negative figures",
       {"rqf", "-3", ""},
       " Default figures of accuracy changed",
       [](const Menu& m) { EXPECT_EQ(m.options.RQFIG, 0); }},
      {"figures",
       {"rqf", "5", ""},
       " Default figures of accuracy changed",
       [](const Menu& m) { EXPECT_EQ(m.options.RQFIG, 5); }},
      {"keep zeros in step 1",
       {"-iz1", ""},
       " Not ignoring zero coefficients in step 1",
       [](const Menu& m) { EXPECT_EQ(m.options.KEEPZ1, 1); }},
      {"pivots",
       {"nrp", ""},
       " Not reusing pivots",
       [](const Menu& m) { EXPECT_EQ(m.options.REUSPV, 0); }},
      {"refinement",
       {"nir", ""},
       " Not doing iterative refinement",
       [](const Menu& m) { EXPECT_EQ(m.options.ITREF, 0); }},
      {"warnings",
       {"nwe", ""},
       " Warnings will not be given re how well equations are solved",
       [](const Menu& m) { EXPECT_EQ(m.options.WARNEQ, 0); }},
      {"MA28",
       {"m28", ""},
       " Will use MA28 routines to solve equations",
       [](const Menu& m) { EXPECT_EQ(m.options.USEM48, 0); }},
      {"subintervals",
       {"ssi", "3", ""},
       " More than one subinterval",
       [](const Menu& m) { EXPECT_EQ(m.options.NSUBIN, 3); }},
      {"one subinterval again",
       {"ssi", "3", "-ssi", ""},
       " Only one subinterval",
       [](const Menu& m) { EXPECT_EQ(m.options.NSUBIN, 1); }},
      {"new Auxiliary names",
       {"nax", "Other/Model", ""},
       " Names for AXS/T files changed",
       [](const Menu& m) {
         // One answer names both files, with its case and folder kept.
         EXPECT_EQ(rtrim(m.axs), "Other/Model");
         EXPECT_EQ(rtrim(m.axt), "Other/Model");
       }},
      {"empty Auxiliary name",
       {"nax", "", ""},
       " Names for AXS/T files changed",
       [](const Menu& m) { EXPECT_TRUE(is_blank(m.axs)); }},
      {"names reverted",
       {"nax", "x", "-nax", ""},
       " Reverting to original names for AXS/T files",
       [](const Menu& m) { EXPECT_EQ(rtrim(m.axs), "rudmoka"); }},
      {"check-on-read off",
       {"crn", ""},
       " Check-on-read turned off",
       [](const Menu& m) {
         EXPECT_EQ(check_on_read_levels().levels, "nnnn");
         (void)m;
       }},
      {"fatal then default",
       {"crf", "-crw", ""},
       " Check-on-read reverts to the default checks",
       [](const Menu& m) {
         // Deselecting goes back to the default levels even when another code had been chosen: CRF
         // followed by -CRW ends at "wynn".
         EXPECT_EQ(check_on_read_levels().levels, "wynn");
         EXPECT_EQ(m.rows().size(), 14u);
       }},
      {"warnings on read",
       {"crw", ""},
       " Check-on-read discrepancies generate warnings",
       [](const Menu& m) {
         EXPECT_EQ(check_on_read_levels().levels, "wwwn");
         (void)m;
       }},
      {"debug options",
       {"deb", "2", "26 95", ""},
       " Debug options selected",
       [](const Menu& m) {
         // Debug options are numbered from 1 and stored from 0, so 26 sets index 25 and 95 sets
         // index 94.
         EXPECT_EQ(m.dbopt[25], 1);
         EXPECT_EQ(m.dbopt[94], 1);
       }},
      {"display screen",
       {"dto", "-dpn", "d1c", "twc", "dws", "doi", "nel", "ddc", "3", "", ""},
       " Resetting number of figures after decimal point indisplays to 3",
       [](const Menu& m) {
         // "-dpn" turns this flag on, as it stands for a new page per coefficient.
         EXPECT_EQ(m.options.DPNEWP, 1);
         EXPECT_EQ(m.options.DP1ROW, 0);
         EXPECT_EQ(m.options.TWCORD, "col");
         EXPECT_EQ(m.options.DWSALL, 1);
         EXPECT_EQ(m.options.DWSCPY, 1);
         EXPECT_EQ(m.options.DPNOID, 1);
         EXPECT_EQ(m.options.NOELAB, 1);
         EXPECT_EQ(m.options.DPDEC, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu m;
    m.run(c.answers);
    ASSERT_EQ(m.errmes, std::string(70, ' '));
    EXPECT_TRUE(m.printed(c.confirmation));
    // No answer may be left over. A question that was not asked would leave one, even if the
    // options came out right.
    EXPECT_TRUE(m.env.terminal.answers.empty());
    c.check(m);
  }
}

TEST(OptionsMenu, CheckOnReadExplanation) {
  // CR has no setting of its own: selecting it explains the options just as a '?' does, and the
  // levels stay as they were.
  for (const char* answer : {"?CR", "?crf", "cr"}) {
    SCOPED_TRACE(answer);
    Menu m;
    m.run({answer, ""});
    ASSERT_EQ(m.errmes, std::string(70, ' '));
    EXPECT_TRUE(m.printed("  There are several options related to how check-on-read"));
    EXPECT_TRUE(m.printed("     CRF       Check-on-read discrepancies are fatal"));
    EXPECT_EQ(check_on_read_levels().levels, "wynn");
  }
}

TEST(OptionsMenu, WrongCodesAreAskedAgainOrEndTheMenu) {
  // The defaults of the last two members serve most cases. LINE is looked for only when ERROR is
  // blank, that is, when the menu asks again and then ends well.
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    const char* caller;
    const char* error;  // blank: asked again, the menu ends well
    bool recovery = true;
    const char* line = "  Invalid option code";
  };
  // The same mistake has two outcomes. With recovery on, the question is repeated and the next
  // answer is used, so "1" subinterval is followed by "2". With recovery off the run fails, and
  // choosing BAT switches it off, which is why "xyz" after "bat" is an error.
  const Case cases[] = {
      {"unknown code", {"xyz", ""}, "mq", ""},
      {"CR deselected", {"-cr", ""}, "mq", ""},
      {"DEB deselected", {"-deb", ""}, "mq", ""},
      {"NAX of the interpreter", {"nax", ""}, "fx", ""},
      {"unknown code in batch", {"bat", "xyz"}, "mq", "E-Unexpected input in non-recovery mode"},
      {"NSC", {"nsc"}, "mq", "E-Options NSC/NSE no longer available"},
      {"NSE deselected", {"-nse"}, "mq", "E-Options NSC/NSE no longer available"},
      {"help on NSC", {"?nsc"}, "mq", "E-Options NSC/NSE no longer available"},
      {"one subinterval without recovery",
       {"ssi", "1"},
       "mq",
       "E-Unexpected input in non-recovery mode",
       false},
      {"one subinterval asked again",
       {"ssi", "1", "2", ""},
       "mq",
       "",
       true,
       "  Please enter your response again."},
      {"answers run out", {"eaa"}, "mq", "E--END OF FILE DURING READ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu m;
    // Set after the constructor, which restores the default settings, and before the menu reads
    // its first answer.
    VXSREC(c.recovery ? 1 : 0, m.errmes);
    m.run(c.answers, c.caller);
    EXPECT_EQ(rtrim(m.errmes), c.error);
    if (c.error[0] == '\0') {
      EXPECT_TRUE(m.env.terminal.answers.empty());
      EXPECT_TRUE(m.printed(c.line));
    } else {
      // The five letters of MQCOP are followed by a blank before the bracket.
      EXPECT_TRUE(m.printed("   (ERROR RETURN FROM ROUTINE: MQCOP )"));
    }
  }
}

TEST(OptionsMenu, CommandFileChosenAtThePrompt) {
  Menu m;
  m.dir.write("run.cmf", "cpu = yes ;\n");
  // "left over" would be the next selection if the menu went on after the Command file.
  m.run({"cmf", "run.cmf", "left over"});
  ASSERT_EQ(m.errmes, std::string(70, ' '));
  EXPECT_EQ(m.options.CMFUSE, 1);
  EXPECT_GT(m.options.CMFUN, 0);
  EXPECT_TRUE(m.printed("  Command file to use"));
  EXPECT_TRUE(m.printed("  (Taking inputs from a command file.)"));
  // The menu returns at once, in batch mode, with the full name kept.
  EXPECT_EQ(m.env.terminal.answers.size(), 1u);
  // A name given relative to the directory is kept as a full path.
  EXPECT_EQ(rtrim(command_line_settings().cmf_name), (m.dir.path() / "run.cmf").string());
  // FLAG goes from 0 to 1 through VXCMDF, which shows that a Command file is in use. It is still 1
  // when VXREC is called, so the 0 after that must come from the call: recovery is off.
  int flag = 0;
  VXCMDF(flag, m.errmes);
  EXPECT_EQ(flag, 1);
  VXREC(flag, m.errmes);
  EXPECT_EQ(flag, 0);
}

TEST(OptionsMenu, MissingCommandFile) {
  {
    // At the prompt: declining another name goes back to the selection.
    Menu m;
    // The "n" refuses another name, and the empty answer then ends the menu without a Command
    // file.
    m.run({"cmf", "nosuch.cmf", "n", ""});
    ASSERT_EQ(m.errmes, std::string(70, ' '));
    EXPECT_EQ(m.options.CMFUSE, 0);
    EXPECT_TRUE(m.printed(" Unable to open command file"));
  }
  // Named on the command line: the screen, no prompt, and the run fails.
  Menu m;
  // This refers to the shared settings, so the changes are seen by the menu. They come after the
  // Menu was built because its constructor resets them.
  CommandLineSettings& line = command_line_settings();
  line.cmf = 1;
  store_text(line.cmf_name, "nosuch.cmf");
  m.run({"never read"});
  EXPECT_EQ(rtrim(m.errmes), "E-Unable to open Command file");
  EXPECT_TRUE(m.printed("                    MERIX-GENERATED PROGRAM OPTIONS"));
  EXPECT_FALSE(m.printed(" Your selection >"));
  // The one answer is still there: a name from the command line leaves nobody to ask for another.
  EXPECT_EQ(m.env.terminal.answers.size(), 1u);
}

TEST(OptionsMenu, LogQuestionForACommandFileChosenInteractively) {
  Menu m;
  std::string own(70, ' ');
  // The temporary LOG has to be open before the menu can replace it by my.log.
  VXTLOG(kProgid, own);
  ASSERT_EQ(own, std::string(70, ' '));
  m.dir.write("run.cmf", "cpu = yes ;\n");
  // With a LOG already chosen, "cmf" first asks where output is to go. The "l" answers that, log
  // only, and run.cmf is the reply to the file prompt after it.
  m.run({"log", "my.log", "cmf", "l", "run.cmf"});
  ASSERT_EQ(m.errmes, std::string(70, ' '));
  EXPECT_NE(
      m.env.terminal.text().find(" Do you want output to go both to the terminal and the log"),
      std::string::npos);
  EXPECT_EQ(m.options.TMPLOG, 0);
  char mode = ' ';
  int unit = 0;
  VXLOG(mode, unit, own);
  // MODE started blank, so the 'l' shows that the answer reached the LOG settings.
  EXPECT_EQ(mode, 'l');
}

TEST(OptionsMenu, CommandLineFilesShowAsInEffect) {
  Menu m;
  CommandLineSettings& line = command_line_settings();
  // Set as if both files had been named on the command line; no answer selects them.
  line.sti = 1;
  line.log = 1;
  m.run({""});
  ASSERT_EQ(m.errmes, std::string(70, ' '));
  // Looked for in the whole text, because rows() returns only the lines below the ASI line.
  EXPECT_NE(m.env.terminal.text().find("--> LOG Output to log file"), std::string::npos);
  EXPECT_NE(m.env.terminal.text().find("--> STI Take inputs from a Stored-input file"),
            std::string::npos);
  // A LOG from the command line counts as chosen, so the default of 1 does not apply.
  EXPECT_EQ(m.options.TMPLOG, 0);
}
