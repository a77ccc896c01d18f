/*
 * Follows the LOG from its temporary file to its final place, and checks the file names written to
 * the Report file. VXTLOG opens the temporary LOG, VXPLOG copies it to a permanent unit, VXTLG
 * ends the temporary phase by keeping or deleting it, and VXFNRP adds the name of a unit's file to
 * the report. These routines share the log mode and unit set by VXSLOG and the report unit set by
 * VXSRPT, so the order of calls matters. Files are closed before a test reads them back, except
 * for the temporary LOG, which is read while open.
 */
#include "commands/log_report.h"

#include <gtest/gtest.h>

#include "files/prompted_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

const std::string kProgid = pad_text("<test program>", 70);

// A run environment with the start-up defaults and the temporary LOG open.
struct LogFixture {
  // Declared first, so it is created before the run environment and removed after it. The tests
  // open files by bare name and read them back through this directory.
  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = errmes70();
  LogFixture() {
    set_default_run_settings();
    int unit = 0;
    // The unit pool has to be started before VXTLOG, which needs a unit for the temporary LOG.
    VXUNIT("begin", unit, errmes);
    VXTLOG(kProgid, errmes);
  }
  // Opens NAME on a new unit with STATUS.
  int open(const std::string& name, const std::string& status) {
    int unit = 0;
    int opened = 0;
    VXUNIT("new", unit, errmes);
    OPFLPN(unit, name, status, "formatted", opened, errmes);
    EXPECT_EQ(opened, 1);
    return unit;
  }
  char log_mode() {
    char mode = ' ';
    int unit = 0;
    VXLOG(mode, unit, errmes);
    return mode;
  }
};

}  // namespace

TEST(Vxtlog, BannerOpensTheTemporaryLog) {
  LogFixture f;
  EXPECT_TRUE(is_blank(f.errmes));
  EXPECT_EQ(f.log_mode(), 'b');
  EXPECT_TRUE(f.env.terminal.lines.empty());
  const std::string log = f.dir.read("vxxx1.log");
  // The text is checked in two parts because the creation time stands between them and changes
  // with each run.
  EXPECT_EQ(log.rfind(" \n This VANTREX log file was created at ", 0), 0u);
  EXPECT_NE(log.find(" by the program\n  <test program>\n"
                     " which accesses some of the routines in the VANTREX software release\n"
                     "  <VANTREX  Release 6.9.6 (test for Release 7)  October 2000>\n \n"),
            std::string::npos);
}

TEST(Vxplog, CopiesEveryLineButTheSentinelAndDeletesTheTemporaryFile) {
  LogFixture f;
  VXTO("first line   ", f.errmes);
  int temporary = 0;
  char mode = ' ';
  VXLOG(mode, temporary, f.errmes);
  // Written directly to the LOG's unit to get a line longer than the copy allows: 100 of its 120
  // characters must arrive.
  unit_write_line(temporary, std::string(120, 'w'));
  // A letter that the cut at 100 would split is left out whole.
  unit_write_line(temporary, std::string(99, 'v') + "\xc3\xa9\xc3\xa9");
  int unit = f.open("run.log", "nwk");
  VXPLOG(unit, f.errmes);
  EXPECT_TRUE(is_blank(f.errmes));
  EXPECT_FALSE(f.dir.exists("vxxx1.log"));
  // VXPLOG only copies. Later messages reach the new file because the log unit is switched to it
  // here.
  VXSLOG(1, unit, 'b', f.errmes);
  VXTO("after the copy", f.errmes);
  unit_close(unit, true);
  const std::string log = f.dir.read("run.log");
  EXPECT_NE(log.find("\n first line\n" + std::string(100, 'w') + "\n" + std::string(99, 'v') + "\n"),
            std::string::npos);
  // The message about opening run.log was printed before the copy, so it went to the temporary
  // file first and arrives with the other copied lines.
  EXPECT_NE(log.find("\n (Opened new file 'run.log'.)\n after the copy\n"), std::string::npos);
  EXPECT_EQ(log.find("$$$XYXYXY$$$"), std::string::npos);
}

TEST(Vxplog, FailedCopyKeepsTheWholeLogInTheTemporaryFile) {
  LogFixture f;
  VXTO("before the copy", f.errmes);
  f.dir.write("locked.log", "");
  int unit = f.open("locked.log", "old");  // read only: every write fails
  VXPLOG(unit, f.errmes);
  EXPECT_EQ(f.errmes, pad_text("E-WRITE ERROR", 70));
  EXPECT_TRUE(f.dir.exists("vxxx1.log"));
  EXPECT_EQ(f.log_mode(), 'b');
  // Lines printed afterwards follow the earlier ones; the sentinel is gone.
  std::string own = errmes70();
  VXTO("after the failure", own);
  const std::string log = f.dir.read("vxxx1.log");
  EXPECT_EQ(log.find("$$$XYXYXY$$$"), std::string::npos);
  const std::size_t before = log.find(" before the copy\n");
  const std::size_t kept = log.find(" (The LOG so far is kept whole in file 'vxxx1.log'.)\n");
  const std::size_t after = log.find(" after the failure\n");
  EXPECT_NE(before, std::string::npos);
  EXPECT_NE(kept, std::string::npos);
  EXPECT_NE(after, std::string::npos);
  EXPECT_LT(before, kept);
  EXPECT_LT(kept, after);
}

TEST(Vxtlg, EndsTheTemporaryPhaseAndNamesTheLogInTheReport) {
  struct Case {
    const char* name;
    int keep;
    bool kept;
    char mode;
  };
  // Both ways end the temporary phase and set tlog to 0. Only a kept file leaves the log mode at
  // 'b' and is named in the report; a deleted one changes the mode to 'n' and adds no line.
  const Case cases[] = {{"deleted", 0, false, 'n'}, {"kept", 1, true, 'b'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogFixture f;
    int report = f.open("report.txt", "nwk");
    VXSRPT(1, report, f.errmes);
    int tlog = 1;
    VXTLG(tlog, c.keep, f.errmes);
    EXPECT_TRUE(is_blank(f.errmes));
    EXPECT_EQ(tlog, 0);
    EXPECT_EQ(f.dir.exists("vxxx1.log"), c.kept);
    EXPECT_EQ(f.log_mode(), c.mode);
    unit_close(report, true);
    EXPECT_EQ(f.dir.read("report.txt"), c.kept ? "Log file = vxxx1.log\n" : "");
  }
}

TEST(Vxtlg, TemporaryLogMustBeInModeB) {
  LogFixture f;
  char mode = ' ';
  int unit = 0;
  VXLOG(mode, unit, f.errmes);
  // Keeps the same unit and changes only the mode, so the mode alone causes the refusal. The flag
  // tlog must then stay 1.
  VXSLOG(1, unit, 'l', f.errmes);
  int tlog = 1;
  VXTLG(tlog, 0, f.errmes);
  EXPECT_EQ(f.errmes, pad_text("E-Unexpected TLOGCH", 70));
  EXPECT_EQ(tlog, 1);
}

TEST(Vxfnrp, WritesOnlyWithAReportAndNamesAnUnknownUnitAsAnError) {
  LogFixture f;
  // Unit 90 is not open, so any enquiry about it would fail. The blank error text shows that
  // VXFNRP returns before asking when there is no report.
  VXFNRP("display file", 90, f.errmes);  // no Report file: nothing, even for a closed unit
  EXPECT_TRUE(is_blank(f.errmes));

  int report = f.open("report.txt", "nwk");
  VXSRPT(1, report, f.errmes);
  int data = f.open("data.txt", "nwk");
  VXFNRP("display file", data, f.errmes);
  EXPECT_TRUE(is_blank(f.errmes));

  f.env.terminal.clear();
  // With an earlier error pending, VXFNRP must do nothing: the same bad unit neither replaces the
  // error nor prints a message. The same call with a blank error text does report the failure.
  std::string pending = pad_text("E-Earlier", 70);
  VXFNRP("bcv file", 90, pending);
  EXPECT_EQ(pending, pad_text("E-Earlier", 70));
  EXPECT_TRUE(f.env.terminal.lines.empty());

  VXFNRP("bcv file", 90, f.errmes);
  EXPECT_EQ(f.errmes, pad_text("E-INQUIRE ERROR", 70));
  ASSERT_GE(f.env.terminal.lines.size(), 2u);
  EXPECT_EQ(f.env.terminal.lines[1], "    ** INQUIRE ERROR on unit number    90.");
  unit_close(report, true);
  // The report holds only the line for the open unit, so the calls for unit 90 added nothing to
  // it.
  EXPECT_EQ(f.dir.read("report.txt"), "display file = data.txt\n");
}
