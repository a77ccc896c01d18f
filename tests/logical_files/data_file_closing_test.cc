// Closing the data files at the end of a pass and after a fatal error, and
// the check that no data file has the Display file's name.
#include "logical_files/data_file_closing.h"

#include <gtest/gtest.h>

#include "files/prompted_open.h"
#include "run/unit_pool.h"
#include "logical_files/data_file_fixture.h"
#include "logical_files/data_file_name_checks.h"
#include "run/text_primitives.h"

namespace {

const std::string kOk(70, ' ');

class Closing : public DataFileRun, public ::testing::Test {
 protected:
  Closing() {
    std::string own = kOk;
    VXUNIT("new", w.RDUN, own);
    VXUNIT("new", w.WRUN, own);
    write_header_array_file("summary.har");
    dir.write("zonetext.txt", "zonetext\n");
    name_file(1, "basedata.har");
    name_file(2, "summary.har");
    name_file(3, "zonetext.txt");
  }
  void name_file(int i, const std::string& name, int slot = 1) {
    t.AFN[file_slot(t.MMNFL, i, slot)] = pad_text(name, 128);
  }
  void set_status(int i, char c) { t.AFS[file_slot(t.MMNFL, i, 1)] = std::string(1, c); }
  // Opens logical file I for reading (old) or writing (new), as a switch would.
  void open_file(int i, bool write) {
    int opened = 0;
    std::string own = kOk;
    OPFLPN(write ? w.WRUN : w.RDUN, name(i), write ? "wro" : "old",
           t.FLFM[static_cast<std::size_t>(i - 1)] == "h" ? "header" : "formatted", opened, own);
    ASSERT_EQ(opened, 1);
    set_status(i, write ? 'w' : 'r');
    (write ? w.LFNOWR : w.LFNORD) = i;
    if (write) w.LFFOWR = t.FLFM[static_cast<std::size_t>(i - 1)][0];
  }
};

}  // namespace

TEST_F(Closing, EndOfPassClosesBothUnitsAndKeepsTheirFiles) {
  open_file(1, false);
  open_file(2, true);
  set_status(3, 'd');
  MQCDF('c', t, 3, w, {}, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(status(1), 'k');
  EXPECT_EQ(status(2), 'k');
  EXPECT_EQ(status(3), 'd');
  EXPECT_EQ(w.LFNORD, 0);
  EXPECT_EQ(w.LFNOWR, 0);
  EXPECT_EQ(w.LFFOWR, ' ');
  EXPECT_TRUE(dir.exists("basedata.har"));
  EXPECT_TRUE(dir.exists("summary.har"));
}

TEST_F(Closing, EndOfPassPhases) {
  struct Case {
    const char* name;
    char phase;
    ClosingSwitches sw;
    int rdfsno;
    const char* error;
  };
  ClosingSwitches accuracy;
  accuracy.automatic_accuracy = 1;
  const Case cases[] = {
      {"end of a subinterval without automatic accuracy", 'e', {}, 1, ""},
      {"an unknown phase", 'x', {}, 1, "E-Unexpected PHASE"},
      {"the versions of a subinterval", 'e', accuracy, 1, "E-Simulation files not built yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    run.t.FLUDST[0] = "y";
    run.w.RDFSNO = c.rdfsno;
    MQCDF(c.phase, run.t, 3, run.w, c.sw, run.errmes);
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error);
  }
}

TEST_F(Closing, FatalErrorKeepsWhatWasWrittenAndNeverDeletesAnInput) {
  const std::string base = dir.read("basedata.har");
  open_file(1, false);
  open_file(2, true);
  set_status(3, 'd');
  errmes = pad_text("E-Something went wrong", 70);
  MQCDFE(t, 3, w, {}, errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Something went wrong");
  EXPECT_TRUE(shown("(%%Information. Retained (possibly incomplete) file 'summary.har'.)"));
  EXPECT_TRUE(shown("(%%Information. Retained (possibly incomplete) file 'zonetext.txt'.)"));
  EXPECT_EQ(dir.read("basedata.har"), base);
  EXPECT_TRUE(dir.exists("summary.har"));
  EXPECT_EQ(dir.read("zonetext.txt"), "zonetext\n");
}

TEST_F(Closing, FatalErrorClosingGoesOnPastInconsistencies) {
  open_file(1, false);
  set_status(1, 'k');  // does not match the file open on the read unit
  MQCDFE(t, 3, w, {}, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_TRUE(shown("(E-Expect fatal error)"));
  EXPECT_TRUE(shown("(E-Inconsistent LFNORD)"));
  EXPECT_TRUE(dir.exists("basedata.har"));
}

TEST_F(Closing, DisplayFileNameMustDifferFromEveryDataFile) {
  struct Case {
    const char* name;
    int row;
    int slot;
    const char* data;
    const char* display;
    int display_open;
    const char* error;
    const char* shown;
  };
  const Case cases[] = {
      {"an output file in other letter case", 2, 1, "RESULT.DIS", "result.dis", 1,
       "E-Display file is same as for another file",
       "The name of the output file with logical name 'summary'"},
      {"an original file through ./", 1, 1, "./base.dis", "base.dis", 1,
       "E-Display file is same as for another file",
       "must be different from the name 'base.dis' of the Display file."},
      {"an updated terminal file", 4, 2, "upd.dis", "upd.dis", 1,
       "E-Display file is same as for another file",
       "The name of the updated terminal or formula initial file"},
      {"no Display file open", 2, 1, "result.dis", "result.dis", 0, "", ""},
      {"names that differ", 2, 1, "result.dis", "result2.dis", 1, "", ""},
      {"a name in slot 1 of the extra row", 4, 1, "x.dis", "x.dis", 1, "E-Unexpected FSNO", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    run.t.AFN[file_slot(run.t.MMNFL, c.row, c.slot)] = pad_text(c.data, 128);
    const std::string display = pad_text(c.display, 128);
    MQNTDS(run.t, 3, c.display_open, display, static_cast<int>(trim_right(display).size()),
           run.errmes);
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error);
    EXPECT_TRUE(run.shown(c.shown)) << run.env.terminal.text();
  }
}
