/*
 * Reads command files through a unit that is already open, as opposed to text held in memory. The
 * first test follows the two passes of MQRCMF, one to measure and one to store, and the second
 * checks that the error summary points to the log file in use.
 */
#include <gtest/gtest.h>

#include "commands/statement_forms.h"
#include "run/units/unit_files.h"
#include "run/units/unit_io.h"
#include "files/sequential_open.h"
#include "run/units/unit_pool.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/command_text.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

// Opens NAME for reading on a new unit of the pool, as the start-up menu does.
int open_command_file(const std::string& name) {
  std::string errmes = errmes70();
  int unit = 0, reclen = 0, opened = 0;
  VXUNIT("new", unit, errmes);
  OPSEQ(unit, name, "old", "formatted", 0, reclen, opened, errmes);
  EXPECT_EQ(opened, 1);
  return unit;
}

}  // namespace

TEST(CommandFileOnUnit, BothPassesReadTheFileAndTheStoringPassClosesIt) {
  ScratchDir dir;
  RunEnvForTest env;
  dir.write("run.cmf", "FILE basedata = base.har ;\r\ncpu = y ; ! timing\n");
  const int unit = open_command_file("run.cmf");
  std::string errmes = errmes70();
  StatementStore& s = statement_store();
  s = StatementStore{};
  // The order matters: the first pass leaves the sizes in NCM and CMST[0], the second VXALCM call
  // allocates from them, and only then can the second pass store the statements.
  VXALCM("p", 1, 1, errmes);
  MQRCMF(unit, s, 1, errmes);
  // The unit must stay connected here because the storing pass reads from it again.
  EXPECT_TRUE(unit_connected(unit));
  VXALCM("d", s.NCM, s.CMST[0], errmes);
  MQRCMF(unit, s, 0, errmes);
  EXPECT_EQ(trim_right(errmes), "");
  EXPECT_EQ(stored_statements(s),
            (std::vector<std::string>{"file basedata = base.har ;", "CPU = yes ;"}));
  EXPECT_FALSE(unit_connected(unit));
  // Closing the unit must not delete the user's file.
  EXPECT_TRUE(dir.exists("run.cmf"));
}

TEST(CommandFileOnUnit, SummaryNamesTheLogFile) {
  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = errmes70();
  int log_unit = 0;
  // The unit needs a named file before VXSLOG makes it the log, since the summary quotes that
  // name.
  VXUNIT("new", log_unit, errmes);
  ASSERT_EQ(attach_text_file(log_unit, "run.log"), 0);
  VXSLOG(1, log_unit, 'b', errmes);
  EXPECT_EQ(trim_right(read_command_text("foo = 1 ;\n")), "E-Error in command file input");
  const std::string shown = env.terminal.text();
  EXPECT_NE(shown.find(" (To see the error(s), look at the LOG file 'run.log'.)"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find(" (Search for %% in this LOG file.)"), std::string::npos);
}
