// The start and the end of a run: start-up with its defaults, and the end
// with its closing lines, LOG and Report files and exit code, driven inside
// the test.
#include "run/start_stop.h"

#include <gtest/gtest.h>

#include "commands/run_start.h"
#include "files/prompted_open.h"
#include "run/units/unit_pool.h"
#include "run/dialogue/command_line.h"
#include "run/story/run_end.h"
#include "run/constants_clock.h"
#include "commands/log_report.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

const std::string kProgid = pad_text("<test program>", 70);

// A run started without command-line words, past its temporary-LOG phase.
struct StartedRun {
  // Declared before the environment, so the directory exists first and is destroyed last.
  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = errmes70();
  // The version is stored before VXSTRT, and the terminal is cleared last so that tests see only
  // what they cause themselves.
  StartedRun() {
    reset_command_line_settings();
    VXSPVI(20000);
    VXSTRT(kProgid, "1988-2001", 1, 0, "MQPROG", errmes);
    int tlog = 1;
    VXTLG(tlog, 0, errmes);
    env.terminal.clear();
  }
  int open_new(const std::string& name) {
    int unit = 0;
    int opened = 0;
    VXUNIT("new", unit, errmes);
    OPFLPN(unit, name, "nwk", "formatted", opened, errmes);
    return unit;
  }
  // VXSTOP ends a run by throwing RunEnd, which is turned into a plain exit code here. The -1 for
  // a normal return matches neither 0 nor 1, so an expectation on the code would fail.
  int stop(const std::string& final_text) {
    try {
      VXSTOP(final_text);
    } catch (const RunEnd& end) {
      return end.exit_code;
    }
    return -1;
  }
};

}  // namespace

TEST(Vxstrt, StartsWithTheDefaultsAndTheIdentification) {
  ScratchDir dir;
  RunEnvForTest env;
  reset_command_line_settings();
  // A fixed, empty time keeps the clock out of the exact terminal text compared below.
  set_clock([] { return LocalTime{}; });  // no date from the clock
  VXSPVI(20000);
  std::string errmes = errmes70();
  VXSTRT(kProgid, "1988-2001", 1, 0, "MQPROG", errmes);
  EXPECT_TRUE(is_blank(errmes));
  const RunControlStore& store = run_control_store();
  EXPECT_EQ(store.ints[48], -1);
  EXPECT_EQ(store.ints[49], -1);
  // The array counts from 0, so ints[14] is integer 15, and the 20000 stored before VXSTRT has
  // survived start-up.
  EXPECT_EQ(store.ints[14], 20000);
  EXPECT_EQ(store.ints[3], 0);
  // Counting from 1, the letter at 16 is the duplicate-header policy 'd' and the one at 19 is the
  // LOG letter 'b'.
  EXPECT_EQ(store.vxrcon.substr(0, 28), "r n?f?nnnynYy?ydynbnnnn?n?QA");
  EXPECT_EQ(store.vxrcon.substr(30, 8), "MQPROG  ");
  EXPECT_TRUE(dir.exists("vxxx1.log"));
  EXPECT_EQ(env.terminal.text(),
            "  \n"
            " <test program>\n"
            "   This program accesses some of the routines in the VANTREX software release\n"
            " <VANTREX  Release 6.9.6 (test for Release 7)  October 2000>\n"
            "  \n"
            "  \n"
            "  VANTREX modelling package  1988-2001\n");
}

TEST(Vxstop, ClosingLinesReportFileAndExitCode) {
  struct Case {
    const char* name;
    const char* final_text;
    int warnings;
    int code;
    std::vector<std::string> lines;
    const char* report;
    bool deleted;  // the delete-at-end file of a successful run
  };
  // A final text starting with W- still counts as success: exit code 0, status ok in the report,
  // and the text shown without its prefix. An E- text gives exit code 1, is copied into the report
  // and keeps the delete-at-end file.
  const Case cases[] = {
      {"good run", "", 0, 0, {"  ", " (The program has completed without error.)", "  "},
       "Status = ok\n", true},
      {"warnings, the last one shown",
       "W-Have been duplicate headers",
       3,
       0,
       {"  ", " (The program has completed without error.)", " (There were         3 warnings.)",
        " (If you have a LOG file, search for '%%W' to see them.)", " (The last was:",
        "  'Have been duplicate headers')", "  "},
       "Status = ok\n",
       true},
      {"failed run", "E-Read error", 0, 1,
       {"  ", " (The program terminated with an error.)", "  "},
       "Status = error\nError = E-Read error\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartedRun run;
    int report = run.open_new("report.txt");
    VXSRPT(1, report, run.errmes);
    int keep = run.open_new("delete-if-ok.txt");
    int flag = 1;
    std::string name = "delete-if-ok.txt";
    // Registers the open file for deletion at a successful end; the failed case proves that it
    // survives otherwise.
    VXDFRO("so", flag, keep, name, run.errmes);
    int count = c.warnings;
    // Presets the count directly, so three warnings can be tested without raising any.
    VXWRN("st", count);
    run.env.terminal.clear();
    EXPECT_EQ(run.stop(c.final_text), c.code);
    std::vector<std::string> want = c.lines;
    if (c.deleted) {
      // The deletion is announced before the closing lines, hence the insertion at the front.
      want.insert(want.begin(), {"  ", " (Ran ok so deleting specified file)",
                                 " (Specified file is delete-if-ok.txt"});
    }
    EXPECT_EQ(run.env.terminal.lines, want);
    EXPECT_EQ(run.dir.read("report.txt"), c.report);
    EXPECT_EQ(run.dir.exists("delete-if-ok.txt"), !c.deleted);
  }
}

TEST(Vxstop, LogFileGetsTheClosingLinesAndTheTrailer) {
  StartedRun run;
  int unit = run.open_new("run.log");
  VXSLOG(1, unit, 'l', run.errmes);  // LOG only: the closing lines reach both
  run.env.terminal.clear();
  // A blank text ends the run as successfully as an empty one.
  EXPECT_EQ(run.stop(" "), 0);
  EXPECT_EQ(run.env.terminal.lines,
            (std::vector<std::string>{"  ", " (The program has completed without error.)", "  ",
                                      "  ", " (Output has also been written to log file 'run.log'.)"}));
  const std::string log = run.dir.read("run.log");
  // The search stops at "ended at " because what follows depends on the time of the run.
  EXPECT_NE(log.find(" (The program has completed without error.)\n  \n  \n  This run ended at "),
            std::string::npos);
}

TEST(Vxhmem, ReportsTheProbedMemory) {
  RunEnvForTest env;
  float mb = 0.0f;
  std::string errmes = errmes70();
  // The label passed in is printed as the end of the message, and the same figure is both returned
  // and printed.
  VXHMEM("at the start", mb, errmes);
  // This platform does not refuse the probe's allocations.
  EXPECT_FLOAT_EQ(mb, 200.0f);
  EXPECT_EQ(env.terminal.lines,
            (std::vector<std::string>{"  ", "  (Are approx  200.00Mb of allocatable memory available",
                                      "  at the start.)"}));
}

TEST(RunEnd, ExitCodeFollowsTheFinalErrorText) {
  struct Case {
    std::string errmes;
    int code;
  };
  const Case cases[] = {{"", 0}, {"   ", 0}, {"W-Have been duplicate headers", 0}, {"E-Read error", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errmes);
    RunEnvForTest env;
    // Settings are filled in directly instead of through VXSTRT, so the end of a run is tested
    // without its start-up.
    set_default_run_settings();
    try {
      VXSTOP(c.errmes);
      // Reached only if VXSTOP comes back instead of throwing.
      FAIL() << "VXSTOP returned";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.exit_code, c.code);
      // The exception carries the text as given: "" is not padded to 70 characters.
      EXPECT_EQ(end.errmes, c.errmes);
    }
    int stopping = 0;
    // The environment outlives the exception, so the stop flag can still be read afterwards.
    VXISTP(stopping);
    EXPECT_EQ(stopping, 1);
  }
}
