// The run files of a model that simulates: the simulation settings from the
// Command file and from the terminal, the Equations and BCV files, the
// Solution file with its SLC companion and their header records, the
// Extrapolation Accuracy file and the work files, the name checks before
// each new file, and the temporary BCV file at the end of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/character_matrix_put.h"
#include "files/creation_info.h"
#include "files/record_bytes.h"
#include "files/header_list.h"
#include "files/line_store.h"
#include "files/prompted_open.h"
#include "files/time_date_stamp.h"
#include "logical_files/data_file_fixture.h"
#include "logical_files/run_file_state.h"
#include "logical_files/run_files_closing.h"
#include "logical_files/run_files_opening.h"
#include "modules/statement_store.h"
#include "run/dialogue/command_line.h"
#include "run/units/file_name_echo.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"

namespace {

// Drives MQONDF, which opens the files of a run, from Command file text or from queued terminal
// answers, and MQCMF, which closes them. Results are read from four places: the error text, the
// terminal, the shared state behind run_files() and run_file_flag(), and the files left in the
// scratch folder. Requests and file tables are filled in before the opening, since MQONDF reads
// them and also writes back to some of their fields. Error texts are 70 characters wide and blank
// on success, so they are compared with kOk or trimmed to an empty string. Table-driven tests
// build a new SimulationRun for each row and read the shared state right after that row's opening.
const std::string kOk(70, ' ');
const std::string kProgid = pad_text("<simulator 01-JAN-2002>", 70);

// What a model that simulates, provides equations and can create an
// Equations file asks of the run files.
RunFileRequest simulating() {
  // Fields not set here keep the defaults of RunFileRequest. Tests that need equations set DOEQ
  // and equations_switch on top of this, and tests that must not simulate start from an empty
  // RunFileRequest instead.
  RunFileRequest rq;
  rq.DOSIM = 1;
  rq.can_simulate = 1;
  rq.progid = kProgid;
  return rq;
}

// A run of such a model in a fresh folder.
class SimulationRun : public DataFileRun {
 public:
  // The Auxiliary Table file, left open as the run does.
  void open_table_file(bool with_names = true) { rq.axt_unit = open_aux_table_file(with_names); }

  // Opens the run files with the Command file STATEMENTS named CMF.
  std::string open_with(const std::string& statements, const std::string& cmf = "sim.cmf") {
    // The statements have to be stored before MQONDF runs, because it is handed the store and the
    // Command file name through global accessors and not as text.
    use_command_file(statements, cmf);
    MQONDF(rq, statement_store(), command_line_settings().cmf_name, t, 3, 1, errmes);
    // Trimming turns the 70 blanks of success into "", so a caller can compare the result directly
    // with a short message or with nothing.
    return std::string(trim_right(errmes));
  }

  // The headers of the Header Array file NAME, in the order they stand.
  std::vector<std::string> headers_of(const std::string& name) {
    // A separate error text keeps this reading of a finished file from changing errmes, which the
    // test may still want to check or to pass on to end_run.
    std::string own = kOk;
    int unit = 0;
    int opened = 0;
    VXUNIT("new", unit, own);
    OPFLPN(unit, name, "old", "header", opened, own);
    // There is room for 20 names of four characters, and the longest list expected in these tests
    // has nine. The same 20 is passed to LSTHD2 as its limit, so the two must change together.
    std::vector<std::string> list(20, std::string(4, ' '));
    int count = 0;
    LSTHD2(unit, 0, 20, "list", list, count, own);
    CLSEQ(unit, "keep", own);
    VXUNIT("end", unit, own);
    EXPECT_EQ(own, kOk);
    // Cutting the list to the number found removes the blank slots, so that a test can compare it
    // for equality. A negative count is raised to 0 first, as it would otherwise become a huge
    // unsigned size.
    list.resize(static_cast<std::size_t>(std::max(count, 0)));
    return list;
  }

  // Closes every run file as the end of the run does.
  void end_run() {
    // errmes is passed in as it stands after the opening. A test can therefore end the run as a
    // failed one by writing an error there first, which changes the files that are kept.
    MQCMF(rq.DOSIM, 0, 1, command_line_settings().cmf_name, DebugOptions{}, errmes);
  }

  // Tests adjust this before opening and inspect it afterwards: MQONDF can switch NEWEQF on, or
  // clear DOEQ and NEWEQF.
  RunFileRequest rq = simulating();
};

// The gtest base is added here and not in SimulationRun because a class derived from testing::Test
// without a test body is abstract. Keeping SimulationRun free of it lets the loops below create
// plain local runs.
class SimulationFiles : public SimulationRun, public ::testing::Test {};

}  // namespace

TEST_F(SimulationFiles, SettingsFromTheCommandFile) {
  struct Case {
    const char* statements;
    const char* error;
    const char* line;  // shown on the terminal
    int solutions;
    // Rows that expect an error leave the steps empty and the counts at 0, since those values are
    // not compared for them.
    int steps[3];
    int subintervals;
  };
  // The rows pair rules that depend on each other. Steps 2 and 3 pass with euler but not with
  // gragg, which wants one parity. With two solutions, 3 and 5, the 4 subintervals are kept; with
  // the single solution 5 the same statement is ignored and the number stays 1. Automatic accuracy
  // without further statements gives steps 2, 4, 6 and 2 subintervals, while johansen alone gives
  // one solution of 1 step.
  const Case cases[] = {
      {"steps = 2 4 6 ;", "", " (Extrapolating from 2, 4 and 6-step solutions.)", 3, {2, 4, 6}, 1},
      {"steps = 3 5 ; subintervals = 4 ;", "", "(Number of subintervals is 4.)", 2, {3, 5, 0}, 4},
      {"method = euler ; steps = 2 3 ;", "", "(Method is euler.)", 2, {2, 3, 0}, 1},
      {"method = gragg ; steps = 2 3 ;", "E-Step numbers inconsistent",
       "must be even or all must be odd.", 0, {}, 0},
      {"steps = 4 2 ;", "E-Step numbers not in increasing order",
       "Numbers of steps must be in increasing order.", 0, {}, 0},
      {"steps = 1 2 3 4 ;", "E-Too many solutions requested",
       "At most 3 separate solutions are allowed.", 0, {}, 0},
      {"steps = 2 x ;", "E-integer steps expected", "Integer number of steps expected", 0, {}, 0},
      {"", "E-Number of steps not specified", "\"steps = ... ;\"", 0, {}, 0},
      {"steps = 2 ; steps = 4 ;", "E-Two 'STEPS =' statements",
       "Only one \"steps = ... ;\" statement is allowed in a Command file.", 0, {}, 0},
      {"steps = 5 ; subintervals = 4 ;", "", "Ignoring \"subintervals =\" statement since are", 1,
       {5, 0, 0}, 1},
      {"steps = 2 4 ; subintervals = 0 ;", "E-Subinterval number problem",
       "Number of subintervals must be at least 1.", 0, {}, 0},
      {"automatic accuracy = yes ;", "", "(Setting 2 subintervals initially, by default.)", 3,
       {2, 4, 6}, 2},
      {"automatic accuracy = yes ; steps = 2 4 ;", "E-Unexpected number of steps specified",
       "Three different step numbers are required if", 0, {}, 0},
      {"automatic accuracy = yes ; method = johansen ;",
       "E-Johansen and auto accuracy inconsistent", "cannot be used with Johansen's method", 0,
       {}, 0},
      {"method = johansen ;", "", "(Using Johansen's method.)", 1, {1, 0, 0}, 1},
      {"automatic accuracy = yes ; accuracy percent = 0 ;", "", "(Accuracy percent set at 0", 3,
       {2, 4, 6}, 2},
      {"automatic accuracy = yes ; accuracy percent = 100.5 ;", "E-Unexpected Accuracy percent",
       "Accuracy percent must be positive and not more than 100.", 0, {}, 0},
      {"automatic accuracy = yes ; accuracy figures = 7 ;", "E-Unexpected Accuracy figures",
       "Accuracy figures must be between 1 and 6", 0, {}, 0},
      {"automatic accuracy = yes ; accuracy criterion = all ;", "E-Unexpected accuracy criterion",
       "Unexpected accuracy criterion", 0, {}, 0},
      {"automatic accuracy = yes ; minimum subinterval length = -1 ;",
       "E-Unexpected Min subinterval length", "Minimum subinterval length must be positive.", 0,
       {}, 0},
      {"automatic accuracy = yes ; minimum subinterval fails = maybe ;",
       "E-Unexpected min subint fails value", "expect 'stop' or 'continue'", 0, {}, 0},
      {"range test updated values = yes ; steps = 2 ;", "E-Unexpected range test upd values",
       "Unexpected \"range test updated values =\" value.", 0, {}, 0},
      {"range test updated values = no ; steps = 2 ;", "",
       "(Will range test neither updated nor extrapolated values.)", 1, {2, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    // The row gets its own run, so files and terminal text from the row before cannot satisfy its
    // checks.
    SimulationRun run;
    run.open_table_file();
    EXPECT_EQ(run.open_with(c.statements), c.error);
    EXPECT_TRUE(run.shown(c.line)) << run.env.terminal.text();
    const RunFiles& rf = run_files();
    // A refused setting must stop the run before the Solution file is opened. The remaining checks
    // are skipped because the settings may be only partly filled in at that point.
    if (*c.error != '\0') {
      EXPECT_EQ(run_file_flag(kSolutionOpen), 0);
      continue;
    }
    EXPECT_EQ(rf.settings.multi_step_solutions, c.solutions);
    // Extrapolation needs at least two solutions, so one solution must give 0 and two or three
    // must give 1.
    EXPECT_EQ(rf.settings.extrapolate, c.solutions >= 2 ? 1 : 0);
    // Only the first entries, as many as there are solutions, are compared; the padding zeros in
    // the table are not a statement about MSTSL.
    for (int k = 0; k < c.solutions; ++k) EXPECT_EQ(run.t.MSTSL[k], c.steps[k]) << k;
    EXPECT_EQ(rf.subintervals, c.subintervals);
  }
}

TEST_F(SimulationFiles, AccuracyAndRangeTestSettings) {
  open_table_file();
  // The statements mix word, number and yes values, and "Both" has a capital on purpose: the
  // checks below expect the same stored letter as for lower case.
  ASSERT_EQ(open_with("automatic accuracy = yes ; accuracy figures = 5 ;\n"
                      "accuracy criterion = Both ; minimum subinterval fails = continue ;\n"
                      "range test updated values = extrapolated ; scale equations = yes ;\n"),
            "");
  const RunFileSettings& s = run_files().settings;
  EXPECT_EQ(s.automatic_accuracy, 1);
  EXPECT_EQ(s.accuracy_figures, 5);
  // Word values are kept as their first letter in lower case: "Both" gives 'b', "continue" gives
  // 'c' and "extrapolated" gives 'e'.
  EXPECT_EQ(s.accuracy_criterion, 'b');
  EXPECT_EQ(s.min_subinterval_fails, 'c');
  EXPECT_EQ(s.range_test_updated, 'e');
  EXPECT_EQ(s.scale_equations, 1);
  // No statement above sets this value or the method, so these two checks pin down the defaults,
  // 'y' and gragg.
  EXPECT_EQ(s.range_test_initial, 'y');
  EXPECT_EQ(std::string(trim_right(s.method)), "gragg");
  // Automatic accuracy works through subintervals: the IWK file is opened.
  EXPECT_EQ(run_file_flag(kIwkOpen), 1);
  EXPECT_TRUE(dir.exists("sim.iwk"));
}

TEST_F(SimulationFiles, QuestionsWithoutACommandFile) {
  // Midpoint, two solutions of 2 and 3 steps (refused: mixed parity), then 2 and 4.
  std::string own = kOk;
  // With 1 a wrong answer is followed by a new question instead of ending the run. The second half
  // of the test sets 0 and gives the same pair of steps.
  VXSREC(1, own);
  open_table_file();
  // The answers are used up in order, so one question more or less shifts all that follow. After
  // "2 3" is refused, the dialogue takes the blank, the count and "2 4" again; "m" is given only
  // once and must still hold.
  env.terminal.answers = {"m", "", "2", "2 3", "", "2", "2 4", "run1", ""};
  MQONDF(rq, statement_store(), command_line_settings().cmf_name, t, 3, 1, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_TRUE(shown(" For this method, all must be even or all must be odd."));
  EXPECT_TRUE(shown("  Please enter the information again."));
  EXPECT_TRUE(shown("  Solution file\n  -------------\n"));
  const RunFiles& rf = run_files();
  EXPECT_EQ(std::string(trim_right(rf.settings.method)), "midpt");
  // The table must hold the second pair, 2 and 4, with nothing left of the refused 2 and 3.
  EXPECT_EQ(t.MSTSL[0], 2);
  EXPECT_EQ(t.MSTSL[1], 4);
  // The answer was "run1" without a suffix; the opening adds .sl4, and the work files take the
  // same stem.
  EXPECT_EQ(std::string(trim_right(rf.settings.solution_name)), "run1.sl4");
  EXPECT_TRUE(dir.exists("run1.swk"));
  EXPECT_TRUE(dir.exists("run1.dwk"));
  // No Extrapolation Accuracy file was wanted.
  EXPECT_FALSE(dir.exists("run1.xac"));

  // In batch mode the mixed parity ends the run.
  SimulationRun batch;
  batch.open_table_file();
  // The queue ends with the refused pair, because without recovery no further answer should be
  // read.
  VXSREC(0, own);
  batch.env.terminal.answers = {"g", "e", "2", "2 3"};
  MQONDF(batch.rq, statement_store(), command_line_settings().cmf_name, batch.t, 3, 1,
         batch.errmes);
  EXPECT_EQ(std::string(trim_right(batch.errmes)), "E-Unexpected input in non-recovery mode")
      << batch.env.terminal.text();
  // The step numbers are judged before the Solution file is created, so a run that stops there
  // leaves none open.
  EXPECT_EQ(run_file_flag(kSolutionOpen), 0);
}

TEST_F(SimulationFiles, SolutionAndSlcFilesCarryTheirHeadersInOrder) {
  open_table_file();
  const std::string cmf = "steps = 2 4 6 ;\nextrapolation accuracy file = yes ;\n";
  ASSERT_EQ(open_with(cmf), "");
  const RunFiles& rf = run_files();
  EXPECT_TRUE(shown("(Solution file is 'sim.sl4'.)"));
  EXPECT_TRUE(shown("(Extrapolation Accuracy file is 'sim.xac'.)"));
  // Only the name is checked here. Equations were not asked for, but the EWK name is still derived
  // from the Solution file's stem.
  EXPECT_EQ(std::string(trim_right(rf.ewk_name)), "sim.ewk");
  for (const char* name : {"sim.sl4", "sim.slc", "sim.xac", "sim.swk", "sim.pwk", "sim.dwk"}) {
    EXPECT_TRUE(dir.exists(name)) << name;
  }
  EXPECT_EQ(rf.flags.slc_open, 1);
  std::string own = kOk;
  // These files are still connected to the run's units after the opening. They are closed and kept
  // so that headers_of can connect them to a unit of its own and the text file can be read from
  // disk.
  for (int unit : {rf.units[kSolutionUnit], rf.slc_unit, rf.units[kXacUnit]}) {
    CLSEQ(unit, "keep", own);
  }
  // The vectors are compared element by element, so a header that is missing, added or moved fails
  // the test. TSFN is there because the table file was opened with its names; the next test leaves
  // them out and expects the list without it.
  EXPECT_EQ(headers_of("sim.sl4"),
            (std::vector<std::string>{"CREI", "XXTD", "NCVR", "MRFL", "STFL", "XXTT", "TSFN",
                                      "CMDF", "CMFN"}));
  EXPECT_EQ(headers_of("sim.slc"),
            (std::vector<std::string>{"XXCR", "XXCD", "XXTD", "XXTT", "TSFN", "CMFN"}));
  const std::string xac = dir.read("sim.xac");
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for a prefix: the text must be the first thing in the file, with the three step numbers in the
  // order given.
  EXPECT_EQ(xac.rfind(" Results shown in the extrapolation part of this file are\n"
                      "  2-step,  4-step,  6-step  and extrapolated results.\n",
                      0),
            0u)
      << xac;
  EXPECT_NE(xac.find("(This Extrapolation Accuracy file is 'sim.xac'.)"), std::string::npos);
}

TEST_F(SimulationFiles, SlcFileAndTableFileNamesAreOptional) {
  // Without the names in the table file there is nothing to put under TSFN, and the Solution file
  // must be written without that header and without an error.
  open_table_file(false);
  ASSERT_EQ(open_with("steps = 3 ; slc file = no ;"), "");
  EXPECT_TRUE(shown("(Will not produce SLC file.)"));
  EXPECT_FALSE(dir.exists("sim.slc"));
  std::string own = kOk;
  CLSEQ(run_files().units[kSolutionUnit], "keep", own);
  EXPECT_EQ(headers_of("sim.sl4"),
            (std::vector<std::string>{"CREI", "XXTD", "NCVR", "MRFL", "STFL", "XXTT", "CMDF",
                                      "CMFN"}));
}

TEST_F(SimulationFiles, SolutionFileRefusals) {
  struct Case {
    const char* statements;
    const char* cmf;
    bool with_stamp_file;
    const char* error;
    const char* line;
  };
  // The Solution name comes from a Command file that ends in .cmf: sim.cmf gives sim.sl4, but
  // sim.txt gives no name and the run is refused. The next three rows let a new file collide with
  // a summary file, a data file and the Command file itself. For the last of these, "sim" becomes
  // sim.sl4, which is the name the Command file bears in that row.
  const Case cases[] = {
      {"steps = 2 ;", "sim.txt", true, "E-Solution file name not specified",
       "Solution file name has not been specified."},
      {"steps = 2 ; file summary = sim.sl4 ;", "sim.cmf", true,
       "E-Solution file is same as for another file",
       "must be different from the name 'sim.sl4' of the Solution file."},
      {"steps = 2 ; file basedata = sim.swk ;", "sim.cmf", true,
       "E-SWK file is same as for another file", "of the SWK file."},
      {"steps = 2 ; solution file = sim ;", "sim.sl4", true,
       "E-New file would delete an input file", "it is the Command file of this run"},
      {"steps = 2 ;", "sim.cmf", false, "E-Time/date stamp not found on AXT/FXT file",
       "A fatal error has occurred"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    SimulationRun run;
    if (c.with_stamp_file) {
      run.open_table_file();
    } else {
      // A table file without its stamp.
      std::string own = kOk;
      int opened = 0;
      VXUNIT("new", run.rq.axt_unit, own);
      OPFLPN(run.rq.axt_unit, "m.axt", "new", "header", opened, own);
    }
    // A file stands where the SWK work file would go, so that its contents show whether a refused
    // run had already begun to create files. In the row with "file basedata = sim.swk" it is also
    // the data file.
    run.dir.write("sim.swk", "kept");
    EXPECT_EQ(run.open_with(c.statements, c.cmf), c.error);
    EXPECT_TRUE(run.shown(c.line)) << run.env.terminal.text();
    EXPECT_EQ(run.dir.read("sim.swk"), "kept");
    // This matters most when the Command file is sim.sl4: creating the Solution file first and
    // checking later would have wiped out the statements.
    EXPECT_EQ(run.dir.read(c.cmf), c.statements);
  }
}

TEST_F(SimulationFiles, EquationsAndBcvFilesFromTheCommandFile) {
  rq.DOEQ = 1;
  rq.equations_switch = 1;
  open_table_file();
  // The report file must be in use before the opening, since the names of the new files are
  // written to it as they are settled.
  use_report_file("run.rpt");
  // In a file name <cmf> stands for the Command file's stem, so "<cmf>eq" with sim.cmf becomes
  // simeq and then simeq.eq4. The identifier contains a comma to show that its text runs on to the
  // semicolon.
  ASSERT_EQ(open_with("steps = 2 ; equations file = <cmf>eq ; BCV file = base ; model = mod1 ; "
                      "version = 3 ; identifier = Test model, first ;"),
            "");
  const RunFiles& rf = run_files();
  // The request started without a new Equations file; the statement alone makes MQONDF switch it
  // on.
  EXPECT_EQ(rq.NEWEQF, 1);
  EXPECT_TRUE(shown("(New Equations file is 'simeq.eq4'.)"));
  EXPECT_TRUE(shown("(New Base Coefficient Values file is 'base.bcv'.)"));
  EXPECT_TRUE(shown("(Model is 'mod1'.   Version number is 3.)"));
  EXPECT_TRUE(shown("(Model identifier is 'Test model, first'.)"));
  EXPECT_EQ(rf.temporary_bcv, 0);
  // The lengths include the suffix: "simeq.eq4" has 9 characters and "base.bcv" has 8.
  EXPECT_EQ(rf.settings.equations_length, 9);
  EXPECT_EQ(rf.bcv_length, 8);
  // The Solution file's stem names the EWK file once there is one.
  EXPECT_EQ(std::string(trim_right(rf.ewk_name)), "sim.ewk");
  EXPECT_EQ(run_file_flag(kEquationsOpen), 1);
  EXPECT_EQ(run_file_flag(kBcvOpen), 1);
  // The E2K work file always goes with equations.
  EXPECT_EQ(rf.flags.e2k_open, 1);
  std::string own = kOk;
  // The report is closed before it is read back, so that its text is complete on disk.
  CLSEQ(report_unit, "keep", own);
  EXPECT_EQ(dir.read("run.rpt").rfind("equations file = simeq.eq4\nbcv file = base.bcv\n", 0), 0u)
      << dir.read("run.rpt");
}

TEST_F(SimulationFiles, EquationsFileRefusals) {
  struct Case {
    const char* statements;
    const char* cmf;
    int can_simulate;
    const char* error;
    const char* line;
  };
  // The names collide only after their suffixes are added: "sum" becomes sum.eq4, the summary
  // file, and "run" becomes run.bcv, the Command file. The first row differs from the second by
  // can_simulate being 0, and it must be refused for that reason before the missing file is
  // noticed.
  const Case cases[] = {
      {"use equations file old ;", "sim.cmf", 0, "E-Cannot do sim so cannot use Eq file",
       "This program is not capable of doing simulations"},
      {"use equations file missing ;", "sim.cmf", 1, "E-Could not open Equations file",
       "missing.eq4"},
      {"equations file = sum ; file summary = sum.eq4 ;", "sim.cmf", 0,
       "E-Equations file is same as for another file", "of the Equations file."},
      {"BCV file = run ;", "run.bcv", 1, "E-New file would delete an input file",
       "it is the Command file of this run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    SimulationRun run;
    // This replaces the simulating request altogether, so that the refusals come from the
    // Equations and BCV files and not from a missing Solution name or step count.
    run.rq = RunFileRequest{};
    run.rq.DOEQ = 1;
    run.rq.equations_switch = 1;
    run.rq.can_simulate = c.can_simulate;
    EXPECT_EQ(run.open_with(c.statements, c.cmf), c.error);
    EXPECT_TRUE(run.shown(c.line)) << run.env.terminal.text();
    EXPECT_EQ(run.dir.read(c.cmf), c.statements);
  }
}

TEST_F(SimulationFiles, NoEquationsFileStatementStopsWorkingOutEquations) {
  rq = RunFileRequest{};
  rq.DOEQ = 1;
  rq.equations_switch = 1;
  // Starting from 1 shows that MQONDF clears the field; with 0 the check below would pass even if
  // nothing had been done.
  rq.NEWEQF = 1;
  ASSERT_EQ(open_with("use bcv file x ;"), "");
  EXPECT_EQ(rq.DOEQ, 0);
  EXPECT_EQ(rq.NEWEQF, 0);
  EXPECT_EQ(run_file_flag(kEquationsOpen), 0);
  // There is no x.bcv in the folder and still no error. With no Equations file named, the
  // statement about the BCV file is not acted on.
  EXPECT_EQ(run_file_flag(kBcvOpen), 0);
  EXPECT_EQ(run_files().flags.e2k_open, 0);
}

TEST_F(SimulationFiles, TemporaryBcvFileNeverTakesTheCommandFileStem) {
  // A modeller's own sim.bcv beside sim.cmf.
  dir.write("sim.bcv", "the modeller's own values");
  rq.DOEQ = 1;
  rq.equations_switch = 1;
  open_table_file();
  ASSERT_EQ(open_with("steps = 2 ;"), "");
  const RunFiles& rf = run_files();
  // The name is generated during the opening, so it has to be read from the run's state before the
  // checks on the folder can be made.
  const std::string temporary(trim_right(rf.bcv_name));
  EXPECT_EQ(rf.temporary_bcv, 1);
  EXPECT_EQ(temporary.rfind("vxxx", 0), 0u) << temporary;
  EXPECT_TRUE(temporary.ends_with(".bcv")) << temporary;
  EXPECT_TRUE(dir.exists(temporary));
  EXPECT_FALSE(shown("Base Coefficient Values file is"));

  // Complete at the end of the run: deleted, and the line names the temporary file.
  run_file_flag(kBcvComplete) = 1;
  // Clearing the terminal makes sure that the line found below was written by the end of the run
  // and not by the opening.
  env.terminal.clear();
  end_run();
  EXPECT_TRUE(shown("(Deleted new Base Coefficient Values file '" + temporary + "'.)"))
      << env.terminal.text();
  EXPECT_FALSE(dir.exists(temporary));
  // The two names must never be mixed up: deleting by the Command file's stem would remove the
  // modeller's sim.bcv.
  EXPECT_EQ(dir.read("sim.bcv"), "the modeller's own values");
}

TEST_F(SimulationFiles, WorkFilesOfTheEquationsWithoutAStem) {
  // Newton's method keeps equations on without an Equations or Solution file.
  rq = RunFileRequest{};
  rq.DOEQ = 1;
  // This is what separates the test from the one with only "use bcv file x": there DOEQ falls to
  // 0, here it has to stay 1.
  rq.NEWTON = 1;
  rq.equations_switch = 1;
  rq.ewk_switch = 1;
  ASSERT_EQ(open_with(""), "");
  const RunFiles& rf = run_files();
  EXPECT_EQ(rq.DOEQ, 1);
  // Without a stem the names are made up by the run, so only their suffixes can be foretold. They
  // are copied before end_run, to look for the same files afterwards.
  const std::string ewk(trim_right(rf.ewk_name));
  const std::string e2k(trim_right(rf.e2k_name));
  EXPECT_TRUE(ewk.ends_with(".ewk")) << ewk;
  EXPECT_TRUE(e2k.ends_with(".e2k")) << e2k;
  EXPECT_EQ(run_file_flag(kEwkOpen), 1);
  end_run();
  EXPECT_FALSE(dir.exists(ewk));
  EXPECT_FALSE(dir.exists(e2k));
}

TEST_F(SimulationFiles, PnAndEnWorkFilesWithSubintervals) {
  // One PN/EN pair is asked for, and its files are numbered from 0: sim.pn0 and sim.en0.
  rq.pn_en_count = 1;
  open_table_file();
  ASSERT_EQ(open_with("steps = 2 4 ; subintervals = 3 ;"), "");
  EXPECT_EQ(run_file_flag(kPnOpen), 1);
  EXPECT_EQ(run_file_flag(kEnOpen), 1);
  EXPECT_TRUE(dir.exists("sim.pn0"));
  EXPECT_TRUE(dir.exists("sim.en0"));
  EXPECT_TRUE(dir.exists("sim.iwk"));
  // The end of the run deletes every work file and the incomplete results.
  errmes = pad_text("E-Earlier failure", 70);
  end_run();
  for (const char* name : {"sim.pn0", "sim.en0", "sim.iwk", "sim.swk", "sim.pwk", "sim.dwk",
                           "sim.sl4", "sim.slc"}) {
    EXPECT_FALSE(dir.exists(name)) << name;
  }
}

TEST_F(SimulationFiles, PromptedNewFilesAreCheckedBeforeTheyAreCreated) {
  struct Case {
    const char* name;
    int dosim;
    std::vector<std::string> answers;
    const char* error;
    const char* kept;  // a data file's name that must not be created
  };
  // In the first row "base" becomes base.eq4, the name already held by basedata. In the second the
  // answers go through the method, the steps and the whole Equations dialogue first, so that the
  // last one, "base", is the Solution file and becomes base.sl4. The third row has no collision
  // and must create both files.
  const Case cases[] = {
      {"an Equations file named as a data file", 0, {"n", "base"},
       "E-Equations file is same as for another file", "base.eq4"},
      {"a Solution file named as a data file", 1,
       {"", "s", "3", "n", "eqs", "m", "2", "model x", "base"},
       "E-Solution file is same as for another file", "base.sl4"},
      {"an Equations file and its BCV file", 0, {"n", "eqs", "m", "2", "model x"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationRun run;
    run.rq.DOSIM = c.dosim;
    run.rq.DOEQ = 1;
    run.rq.NEWEQF = 1;
    run.rq.equations_switch = 1;
    run.open_table_file();
    // The data file is only entered in the table and not written to disk. If its name exists after
    // the refusal, the run itself must have created it.
    run.t = file_table({{"basedata", "old", 'h', c.dosim != 0 ? "base.sl4" : "base.eq4", 0}});
    run.env.terminal.answers.assign(c.answers.begin(), c.answers.end());
    MQONDF(run.rq, statement_store(), command_line_settings().cmf_name, run.t, 1, 1, run.errmes);
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error) << run.env.terminal.text();
    if (*c.kept != '\0') {
      EXPECT_FALSE(run.dir.exists(c.kept));
      continue;
    }
    const RunFiles& rf = run_files();
    EXPECT_TRUE(run.shown(" Version is 2."));
    EXPECT_TRUE(run.shown("(Base Coefficient Values file is 'eqs.bcv'.)"));
    EXPECT_EQ(std::string(trim_right(rf.settings.model_name)), "m");
    // This row does not simulate, so there is no Solution file and the Equations file's stem names
    // the EWK file.
    EXPECT_EQ(std::string(trim_right(rf.ewk_name)), "eqs.ewk");
    EXPECT_TRUE(run.dir.exists("eqs.eq4"));
    EXPECT_TRUE(run.dir.exists("eqs.bcv"));
  }
}

TEST_F(SimulationFiles, ExistingEquationsAndBcvFiles) {
  struct Case {
    const char* name;
    const char* statements;  // none: asked for at the terminal
    std::vector<std::string> answers;
    const char* error;
  };
  // "use equations file old" takes old.bcv, the file with the same stem, unless a statement names
  // another. In the second row <cmf> alone gives sim, so sim.eq4 is read with other.bcv. The third
  // row names a BCV file that is not there, which is an error even though old.bcv would fit.
  const Case cases[] = {
      {"named in the Command file", "use equations file old ;", {}, ""},
      {"with a BCV file of its own", "use equations file <cmf> ; use bcv file other ;", {}, ""},
      {"without its BCV file", "use equations file old ; use bcv file missing ;", {},
       "E-Could not open BCV file"},
      {"asked for", nullptr, {"y", "old", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationRun run;
    run.rq = RunFileRequest{};
    run.rq.DOEQ = 1;
    run.rq.equations_switch = 1;
    run.rq.can_simulate = 1;
    run.rq.DODS = 1;
    run.rq.SVIREQ = 0;
    // An Equations file that names its model, and BCV files beside it.
    std::string own = kOk;
    for (const char* stem : {"old", "sim"}) {
      int unit = 0;
      int opened = 0;
      VXUNIT("new", unit, own);
      OPFLPN(unit, std::string(stem) + ".eq4", "new", "unformatted", opened, own);
      WRCREF(unit, kProgid, "unformatted", own);
      // The record is built by position: the header MODL, the model name in 8 characters, the
      // version as a 32-bit integer and the identifier in 60 characters, 4 + 8 + 4 + 60 = 76
      // bytes. The checks on model name, version 7 and identifier read these fields back.
      std::string identification = "MODL" + pad_text("mod1", 8);
      put_i32(identification, 7);
      identification += pad_text("the old model", 60);
      unit_write_record(unit, "MODL");
      unit_write_record(unit, identification);
      CLSEQ(unit, "keep", own);
      VXUNIT("end", unit, own);
    }
    ASSERT_EQ(own, kOk);
    // The contents are plain text and serve only as a marker: after the end of the run they must
    // still read "values", whichever file was in use.
    for (const char* bcv : {"old.bcv", "other.bcv", "sim.bcv"}) run.dir.write(bcv, "values");
    if (c.statements != nullptr) {
      EXPECT_EQ(run.open_with(c.statements), c.error) << run.env.terminal.text();
    } else {
      run.env.terminal.answers.assign(c.answers.begin(), c.answers.end());
      MQONDF(run.rq, statement_store(), command_line_settings().cmf_name, run.t, 3, 1,
             run.errmes);
      EXPECT_EQ(std::string(trim_right(run.errmes)), c.error) << run.env.terminal.text();
    }
    if (*c.error != '\0') continue;
    const RunFiles& rf = run_files();
    EXPECT_EQ(rf.settings.bcv_in_use, 1);
    // These values were in no statement or answer, so they can only come from the MODL record of
    // the Equations file.
    EXPECT_EQ(std::string(trim_right(rf.settings.model_name)), "mod1");
    EXPECT_EQ(rf.settings.version, 7);
    EXPECT_EQ(std::string(trim_right(rf.settings.identifier)), "the old model");
    // Existing files: no Display file, and both are kept at the end of the run.
    EXPECT_EQ(run_file_flag(kDisplayOpen), 0);
    // An existing file counts as complete from the start; it does not wait for this run to fill
    // it, and the end of the run keeps it.
    EXPECT_EQ(run_file_flag(kEquationsComplete), 1);
    run.end_run();
    EXPECT_EQ(std::string(trim_right(run.errmes)), "");
    for (const char* bcv : {"old.bcv", "other.bcv", "sim.bcv"}) {
      EXPECT_EQ(run.dir.read(bcv), "values") << bcv;
    }
  }
}

TEST_F(SimulationFiles, FilesThatCannotBeOpened) {
  struct Case {
    const char* statements;
    const char* directory;  // a folder where the file would go, or none
    const char* error;
  };
  // A file is made impossible to create in two ways: its name points into a folder that does not
  // exist, or a folder already bears the name. The second way reaches files whose names are
  // derived, such as sim.slc and sim.pwk, and cannot be put elsewhere by a statement in these
  // rows.
  const Case cases[] = {
      {"steps = 2 ; solution file = nowhere/sim ;", "", "E-Unable to open Solution file"},
      {"steps = 2 ;", "sim.slc", "E-Unable to open SLC file"},
      {"steps = 2 4 ; extrapolation accuracy file = yes ;", "sim.xac", "E-Could not open XAC file"},
      {"steps = 2 ;", "sim.pwk", "E-Unable to open PWK file"},
      {"steps = 2 ; equations file = nowhere/eq ;", "", "E-Could not open Equations file"},
      {"steps = 2 ; BCV file = nowhere/b ;", "", "E-Could not open BCV file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    SimulationRun run;
    // Equations are switched on for all rows so that the last two get as far as opening their
    // Equations and BCV files.
    run.rq.DOEQ = 1;
    run.rq.equations_switch = 1;
    run.open_table_file();
    if (*c.directory != '\0') std::filesystem::create_directory(run.dir.path() / c.directory);
    EXPECT_EQ(run.open_with(c.statements), c.error) << run.env.terminal.text();
  }
}
