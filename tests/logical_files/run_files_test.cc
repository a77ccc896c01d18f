// Opening the run files (range test setting, Display file, work files) and
// the end-of-run walk that keeps, reports and deletes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "run/units/file_name_echo.h"
#include "files/sequential_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "logical_files/data_file_fixture.h"
#include "logical_files/run_file_state.h"
#include "logical_files/run_files_closing.h"
#include "logical_files/run_files_opening.h"
#include "modules/statement_store.h"
#include "run/dialogue/command_line.h"
#include "run/text/text_primitives.h"
#include "support/test_units.h"

namespace {

// A blank errmes means success. It is compared at its full width of 70, so a shorter blank text
// would not match.
const std::string kOk(70, ' ');
const std::string kProgid = pad_text("<rudmoka 30-JUL-2001 (a MERIX-generated program)>", 70);

// DataFileRun is the first base, so the run's state is ready before a test body starts, and dir,
// env, t and errmes can be used there directly.
class RunFileOpening : public DataFileRun, public ::testing::Test {};

// Opens the run files of a run with displays, data files named by STATEMENTS in CMF.
std::string open_run_files(DataFileRun& run, const std::string& statements,
                           const std::string& cmf = "sim.cmf", int dods = 1) {
  // Must come before MQONDF, which takes the statements from the shared store and the file's name
  // from the command-line settings, both filled here.
  run.use_command_file(statements, cmf);
  RunFileRequest rq;
  rq.DODS = dods;
  rq.progid = kProgid;
  // The 3 is the number of logical files in the table, without its spare rows; the test with a
  // table of one file passes 1.
  MQONDF(rq, statement_store(), command_line_settings().cmf_name, run.t, 3, 1, run.errmes);
  return std::string(trim_right(run.errmes));
}

}  // namespace

TEST_F(RunFileOpening, TakesTheUnitsInOrderAndOpensTheRdtFile) {
  RunFileRequest rq;
  // Asks for the CWK file while DODS is left alone, so that file is opened and the Display file is
  // not.
  rq.cwk_switch = 1;
  MQONDF(rq, statement_store(), command_line_settings().cmf_name, t, 3, 1, errmes);
  ASSERT_EQ(errmes, kOk);
  const RunFiles& rf = run_files();
  // One unit after another from the pool, the Display file's third.
  const auto first = std::find(kPoolUnits.begin(), kPoolUnits.end(), rf.units[0]);
  ASSERT_NE(first, kPoolUnits.end());
  for (int k = 0; k < kRunFileUnits; ++k) EXPECT_EQ(rf.units[k], first[k]) << k;
  EXPECT_EQ(rf.flags.rdt_open, 1);
  EXPECT_EQ(run_file_flag(kCwkOpen), 1);
  EXPECT_EQ(run_file_flag(kDisplayOpen), 0);
  const std::string rdt(trim_right(rf.rdt_name));
  // No Command file is in use to give a known stem, so only the ending of the name is checked.
  EXPECT_EQ(rdt.substr(rdt.size() - 4), ".rdt");
  EXPECT_TRUE(dir.exists(rdt));
  EXPECT_TRUE(dir.exists(std::string(trim_right(rf.cwk_name))));
  EXPECT_EQ(rf.settings.range_test_initial, 'w');
  EXPECT_TRUE(shown("(Range test of initial values will produce warnings.)"));
}

TEST_F(RunFileOpening, RangeTestOfInitialValues) {
  struct Case {
    const char* statement;
    char setting;
    const char* line;
    const char* error;
  };
  // Without a statement the setting is 'w'. The value is read without regard to case, and one that
  // is not known gives an error and leaves 'w' in place.
  const Case cases[] = {
      {"", 'w', "(Range test of initial values will produce warnings.)", ""},
      {"range test initial values = yes ;", 'y', "(Will range test initial values.)", ""},
      {"range test initial values = no ;", 'n', "(Will not range test initial values.)", ""},
      {"range test initial values = WARN ;", 'w',
       "(Range test of initial values will produce warnings.)", ""},
      {"range test initial values = both ;", 'w', "Expect 'yes' or 'no' or 'warn'",
       "E-Unexpected range test initial values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    // Each case has a run of its own, because the constructor resets the settings, units and run
    // files that all runs share.
    DataFileRun run;
    // DODS is 0, so no Display file is opened and its name cannot be the source of an error.
    EXPECT_EQ(open_run_files(run, c.statement, "sim.cmf", 0), c.error);
    EXPECT_EQ(run_files().settings.range_test_initial, c.setting);
    EXPECT_TRUE(run.shown(c.line)) << run.env.terminal.text();
  }
}

TEST_F(RunFileOpening, DisplayFileTakesTheStemAndBeginsWithItsName) {
  // The Report file has to be open before the Display file is, or the line naming the Display file
  // would not reach it.
  use_report_file("run.rpt");
  // With no statement the name comes from the Command file: "Base1.CMF" loses its suffix, whose
  // case does not matter, and becomes "Base1.dis", 9 characters long.
  ASSERT_EQ(open_run_files(*this, "", "Base1.CMF"), "");
  const RunFiles& rf = run_files();
  EXPECT_EQ(std::string(trim_right(rf.settings.display_name)), "Base1.dis");
  EXPECT_EQ(rf.settings.display_length, 9);
  EXPECT_EQ(run_file_flag(kDisplayOpen), 1);
  EXPECT_EQ(rf.iou_count, 1);
  EXPECT_TRUE(shown("(Display file is 'Base1.dis'.)"));
  std::string own = kOk;
  // Both files are closed before they are read back, so that no text is still waiting to be
  // written.
  CLSEQ(rf.units[kDisplayUnit], "keep", own);
  CLSEQ(report_unit, "keep", own);
  const std::string text = dir.read("Base1.dis");
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // file begins.
  EXPECT_EQ(text.rfind("  \n ! (This Display file is 'Base1.dis'.)\n", 0), 0u) << text;
  EXPECT_NE(text.find("<rudmoka 30-JUL-2001"), std::string::npos);
  EXPECT_EQ(dir.read("run.rpt"), "display file = Base1.dis\n");
}

TEST_F(RunFileOpening, DisplayFileNamesAreCheckedBeforeItIsCreated) {
  struct Case {
    const char* name;
    const char* statements;
    const char* cmf;
    const char* error;
    const char* display;  // the file that exists afterwards, or ""
  };
  // "x.txt" lacks the suffix that would give a stem, while "sim.cmf" turns <cmf>_out.dis into
  // "sim_out.dis". BaseData.har is taken as the same file as basedata.har, so case does not tell
  // names apart. In the fourth case d.dis itself is fine; the error comes from summary, a new file
  // whose name ./sim.cmf leads to the Command file by another spelling. In the last case the
  // expanded name no longer fits its field.
  const Case cases[] = {
      {"no statement and no .cmf suffix", "", "x.txt", "E-Display file name not specified", ""},
      {"<cmf> in the statement", "display file = <cmf>_out.dis ;", "sim.cmf", "", "sim_out.dis"},
      {"a data file's name", "display file = BaseData.har ; file basedata = basedata.har ;",
       "sim.cmf", "E-Display file is same as for another file", ""},
      {"a new data file named as an input",
       "display file = d.dis ; file basedata = basedata.har ; file summary = ./sim.cmf ;",
       "sim.cmf", "E-New file would delete an input file", ""},
      {"the Command file's name", "display file = sim.cmf ;", "sim.cmf",
       "E-New file would delete an input file", ""},
      {"a name longer than its field", "display file = <cmf>.dis ;",
       "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd"
       "ddddddddddddddddddddddddddddddddddddd.cmf",
       "E-File name too long", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    // Read before the call, so that the comparison below shows that a refused name did not empty
    // or replace the old data file.
    const std::string base = run.dir.read("basedata.har");
    EXPECT_EQ(open_run_files(run, c.statements, c.cmf), c.error);
    EXPECT_EQ(run.dir.read("basedata.har"), base);
    // The Command file must also survive, even in the cases that give its own name to a new file.
    EXPECT_EQ(run.dir.read(c.cmf), c.statements);
    if (*c.display != '\0') {
      EXPECT_TRUE(run.dir.exists(c.display));
    }
    if (*c.error != '\0') {
      EXPECT_EQ(run_file_flag(kDisplayOpen), 0);
    }
  }
}

TEST_F(RunFileOpening, DisplayFileMayNotReplaceAFileOpenOnAUnit) {
  dir.write("rudmoka.axs", "statements");
  // This file is neither a data file nor the Command file; being open on a unit is all that
  // protects it. The statement writes its name with "./" in front, so a plain comparison of the
  // names would miss it.
  ASSERT_GT(open_test_unit("rudmoka.axs", UnitForm::kStream, UnitAccess::kRead), 0);
  EXPECT_EQ(open_run_files(*this, "display file = ./rudmoka.axs ;"),
            "E-New file would delete a file in use");
  EXPECT_EQ(dir.read("rudmoka.axs"), "statements");
}

TEST_F(RunFileOpening, PromptedDisplayFileIsCheckedThenOpened) {
  // The second answer is for the question that follows the refusal; "n" ends the asking, and the
  // refusal stays as the error.
  env.terminal.answers = {"basedata.har", "n"};
  RunFileRequest rq;
  rq.DODS = 1;
  rq.progid = kProgid;
  // Here the name to be protected comes from the table's fixed name and not from a statement, as
  // no Command file is in use.
  t = file_table({{"basedata", "old", 'h', "basedata.har", 0}});
  const std::string base = dir.read("basedata.har");
  MQONDF(rq, statement_store(), command_line_settings().cmf_name, t, 1, 1, errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Display file is same as for another file");
  EXPECT_TRUE(shown("  Name of the Display file\n  ------------------------\n"));
  EXPECT_EQ(dir.read("basedata.har"), base);

  // A new run clears the shared state left by the refused one, so the same request can be tried
  // again with a name that is free.
  DataFileRun run;
  run.env.terminal.answers = {"out.dis"};
  MQONDF(rq, statement_store(), command_line_settings().cmf_name, run.t, 3, 1, run.errmes);
  EXPECT_EQ(run.errmes, kOk);
  EXPECT_EQ(std::string(trim_right(run_files().settings.display_name)), "out.dis");
  EXPECT_TRUE(run.dir.exists("out.dis"));
}

// An answer is read in its first 80 columns: a longer name is refused by
// those columns, and the refusal names them, not the room of the name's field.
TEST_F(RunFileOpening, APromptedNameLongerThanTheAnswerIsRefusedWithTheAnswersLimit) {
  RunFileRequest rq;
  rq.DODS = 1;
  rq.progid = kProgid;
  // 80 is the longest answer that fits and 81 the first that does not. 128 would fill the name's
  // field exactly, so its refusal shows that the limit of the answer is the one that counts.
  for (const std::size_t length : {80u, 81u, 128u}) {
    SCOPED_TRACE(length);
    DataFileRun run;
    // The suffix takes 4 characters, so for 80 the stem is 76 letters.
    const std::string name = std::string(length - 4, 'd') + ".dis";
    run.env.terminal.answers = {name, "n"};
    MQONDF(rq, statement_store(), command_line_settings().cmf_name, run.t, 3, 1, run.errmes);
    const std::string out = run.env.terminal.text();
    if (length == 80) {
      EXPECT_EQ(run.errmes, kOk);
      EXPECT_TRUE(run.dir.exists(name));
      continue;
    }
    EXPECT_EQ(std::string(trim_right(run.errmes)), "E-Display file not opened");
    EXPECT_NE(out.find("   (At most 80 characters are allowed here.)\n"), std::string::npos) << out;
    // The message must not give the width of the field, which would tell the user that a name of
    // 81 characters is allowed.
    EXPECT_EQ(out.find("At most 128"), std::string::npos);
  }
}

TEST_F(RunFileOpening, PnAndEnWorkFilesAreNotWantedWithoutSubintervalsOrAccuracy) {
  RunFileRequest rq;
  // A count of 1 is not enough by itself; as the request asks for neither subintervals nor
  // accuracy, both files are left out.
  rq.pn_en_count = 1;
  MQONDF(rq, statement_store(), command_line_settings().cmf_name, t, 3, 1, errmes);
  EXPECT_EQ(errmes, kOk);
  // Neither file is opened: no flag, no file on its unit, no file in the folder.
  const RunFiles& rf = run_files();
  EXPECT_EQ(run_file_flag(kPnOpen), 0);
  EXPECT_EQ(run_file_flag(kEnOpen), 0);
  EXPECT_FALSE(unit_connected(rf.units[kPnUnit]));
  EXPECT_FALSE(unit_connected(rf.units[kEnUnit]));
  // The stem of the work files is not known here, so the whole folder is searched for their
  // suffixes.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.ends_with(".pn0") || name.ends_with(".en0")) << name;
  }
}

TEST_F(RunFileOpening, EndOfRunKeepsTheDisplayFileAndDeletesTheWorkFiles) {
  use_report_file("run.rpt");
  ASSERT_EQ(open_run_files(*this, "display file = out.dis ;"), "");
  // Copied before MQCMF runs, so that the check for the deleted file does not depend on what the
  // walk leaves in the run-file state.
  const std::string rdt(trim_right(run_files().rdt_name));
  // The comparison below is with the whole output, so the lines shown while the files were opened
  // have to go first.
  env.terminal.clear();
  // The 1 says that a Command file is in use, which brings the closing line with its name; the
  // Equations file test passes 0 and a blank name.
  MQCMF(0, 0, 1, command_line_settings().cmf_name, DebugOptions{}, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_FALSE(dir.exists(rdt));
  EXPECT_TRUE(dir.exists("out.dis"));
  EXPECT_EQ(run_file_flag(kDisplayOpen), 0);
  EXPECT_EQ(run_files().flags.rdt_open, 0);
  EXPECT_EQ(env.terminal.text(),
            "  \n (Display file is 'out.dis'.)\n"
            "  \n  (Inputs have been taken from the Command file 'sim.cmf')\n");
}

TEST_F(RunFileOpening, EndOfRunAfterAnErrorUsesEmergencyLines) {
  ASSERT_EQ(open_run_files(*this, "display file = out.dis ;"), "");
  env.terminal.clear();
  // The walk starts with an error already set. It must still keep the Display file, and it must
  // hand back the earlier error and not a result of its own.
  errmes = pad_text("E-Earlier failure", 70);
  MQCMF(0, 0, 1, command_line_settings().cmf_name, DebugOptions{}, errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Earlier failure");
  EXPECT_TRUE(dir.exists("out.dis"));
  // After an error the name of the Command file stands on a line by itself, without the brackets
  // and quotes of the normal ending.
  EXPECT_TRUE(
      shown("(Display file is 'out.dis'.)\n  \n Inputs have been taken from the Command "
            "file\n sim.cmf\n"));
}

TEST_F(RunFileOpening, EndOfRunEquationsFile) {
  struct Case {
    const char* name;
    int complete;
    int debug9;
    const char* error;
    const char* line;
    bool kept;
  };
  // An incomplete file is deleted and reported as an error. A complete one is kept, unless debug
  // option 9 is on, when it is deleted without an error.
  const Case cases[] = {
      {"incomplete", 0, 0, "E-EQS should be kept",
       "(Incomplete new Equations file has been deleted.)", false},
      {"complete", 1, 0, "", "(New Equations file is 'm.eq4'.)", true},
      {"complete with debug option 9", 1, 1, "", "(Deleted new Equations file 'm.eq4'.)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    RunFiles& rf = run_files();
    std::string own = kOk;
    // The file is opened by hand and not through MQONDF, so its unit and both of its flags have to
    // be put into the run-file state for MQCMF to find.
    VXUNIT("new", rf.units[kEquationsUnit], own);
    int reclen = 0;
    int opened = 0;
    OPSEQ(rf.units[kEquationsUnit], "m.eq4", "new", "unformatted", 0, reclen, opened, own);
    ASSERT_EQ(opened, 1);
    run_file_flag(kEquationsOpen) = 1;
    run_file_flag(kEquationsComplete) = c.complete;
    DebugOptions debug;
    // The options are numbered from 1 and the array from 0, so option 9 is at index 8.
    debug.DBOPT[8] = c.debug9;
    MQCMF(0, 0, 0, " ", debug, run.errmes);
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error);
    EXPECT_TRUE(run.shown(c.line)) << run.env.terminal.text();
    EXPECT_EQ(run.dir.exists("m.eq4"), c.kept);
  }
}
