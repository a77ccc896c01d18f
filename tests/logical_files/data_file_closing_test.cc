// Closing the data files at the end of a pass and after a fatal error, and
// the check that no data file has the Display file's name.
#include "logical_files/data_file_closing.h"

#include <gtest/gtest.h>

#include "files/prompted_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "logical_files/data_file_fixture.h"
#include "logical_files/data_file_name_checks.h"
#include "run/text/text_primitives.h"

namespace {

// The blank message that stands for no error; the closing calls must leave it as it is when
// nothing goes wrong.
const std::string kOk(70, ' ');

// Sets up by hand the state that closing works on: two units, three files on disk and their names
// in slot 1. Statuses and open files are left to the individual test.
class Closing : public DataFileRun, public ::testing::Test {
 protected:
  // basedata.har is not written here because the base run already supplies it. Both unit numbers
  // must be obtained before open_file can use them.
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
  // Names are stored padded to 128 characters. Slot 1 is the original or new file; higher slots
  // are its other versions.
  void name_file(int i, const std::string& name, int slot = 1) {
    t.AFN[file_slot(t.MMNFL, i, slot)] = pad_text(name, 128);
  }
  // Changes the table only. A test can therefore make a status disagree with the files that are
  // really open.
  void set_status(int i, char c) { t.AFS[file_slot(t.MMNFL, i, 1)] = std::string(1, c); }
  // Opens logical file I for reading (old) or writing (new), as a switch would.
  void open_file(int i, bool write) {
    // Status, LFNORD or LFNOWR, and the form letter in LFFOWR describe the same open file, so they
    // are set together; closing reports a mismatch as an inconsistency.
    int opened = 0;
    std::string own = kOk;
    OPFLPN(write ? w.WRUN : w.RDUN, name(i), write ? "wro" : "old",
           t.FLFM[static_cast<std::size_t>(i - 1)] == "h" ? "header" : "formatted", opened, own);
    // A failure here ends this helper but not the test that called it.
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
  // File 3 is given a name and a status but is not opened, so the end of the pass must leave its
  // 'd' alone while the files open as 'r' and 'w' both become 'k'.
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
  // One call with a phase letter and the message it must give.
  struct Case {
    const char* name;
    char phase;
    ClosingSwitches sw;
    int rdfsno;
    const char* error;
  };
  ClosingSwitches accuracy;
  accuracy.automatic_accuracy = 1;
  // Phase 'e' looks at the final updated file only with automatic accuracy. basedata is marked as
  // updated but has no name in slot 2, which passes without that switch and is an error with it.
  const Case cases[] = {
      {"end of a subinterval without automatic accuracy", 'e', {}, 1, ""},
      {"an unknown phase", 'x', {}, 1, "E-Unexpected PHASE"},
      {"a final updated file without a name", 'e', accuracy, 1, "E-AFN problem"},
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

// Writes an unformatted file NAME of RECORDS.
void write_records(const std::string& name, const std::vector<std::string>& records) {
  // The unit is taken for this one file and handed back at the end, so repeated calls do not use
  // up units.
  int unit = 0;
  std::string own = kOk;
  VXUNIT("new", unit, own);
  UnitOpenSpec spec;
  spec.form = UnitForm::kUnformatted;
  spec.access = UnitAccess::kCreate;
  ASSERT_EQ(unit_open(unit, name, spec), 0);
  for (const auto& r : records) unit_write_record(unit, r);
  // Closing with true keeps the file on disk; a test below closes with false to get rid of one.
  unit_close(unit, true);
  VXUNIT("end", unit, own);
}

// The versions of basedata (row 1, updated, header "UPD1" begins the updated
// part) at the end of a pass or a subinterval of a simulating run.
TEST_F(Closing, SimulationVersionsAreDeletedOrCutBack) {
  // One closing call and the single version it is expected to delete or cut back.
  struct Case {
    const char* name;
    char phase;
    int low_memory, accuracy, reuse, subinterval, subintervals, rdfsno;
    int slot;            // the version looked at
    bool gone;           // deleted
    const char* shown;
  };
  // Without reuse, the version deleted alternates: slot 8 after subinterval 1 and slot 9 after
  // subinterval 2. With reuse it comes one subinterval later: nothing goes after the first, and
  // slot 8 goes after the second. After the last subinterval without reuse, slots 3 to 9 stay and
  // the final updated file in slot 2 is cut back.
  const Case cases[] = {
      {"a low-memory pass reading slot 3", 'u', 1, 0, 0, 1, 1, 3, 3, true, ""},
      {"a first pass of a later subinterval", 'c', 0, 0, 0, 2, 3, 8, 8, true, ""},
      {"the same with automatic accuracy", 'c', 0, 1, 0, 2, 3, 8, 8, false, ""},
      {"end of subinterval 1 of 2", 'e', 0, 1, 0, 1, 2, 1, 8, true, ""},
      {"end of subinterval 2 of 3", 'e', 0, 1, 0, 2, 3, 1, 9, true, ""},
      {"reuse at the end of subinterval 1", 'e', 0, 1, 1, 1, 2, 1, 9, false, ""},
      {"reuse at the end of subinterval 2", 'e', 0, 1, 1, 2, 2, 1, 8, true, ""},
      {"end of the last subinterval", 'e', 0, 1, 0, 2, 2, 1, 2, false,
       "[MQCDF. Repositioned final updated file number 1.]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    std::string own = kOk;
    VXUNIT("new", run.w.WRUN, own);
    run.t.FLSM[0] = 1;
    run.t.FLUDST[0] = "y";
    run.t.FLUDH1[0] = "UPD1";
    // Slots 2 to 9 all get a real file, so deleting the wrong version would be noticed.
    for (int slot = 2; slot <= 9; ++slot) {
      const std::string name = "base.ud" + std::to_string(slot);
      run.t.AFN[file_slot(run.t.MMNFL, 1, slot)] = pad_text(name, 128);
      run.t.AFS[file_slot(run.t.MMNFL, 1, slot)] = "d";
      // The file has upd1 where the table has UPD1, so the header must be found whatever its
      // letter case.
      write_records(name, {"ABCD", "    first", "    ", "upd1", "    updated part"});
    }
    ClosingSwitches sw;
    sw.low_memory = c.low_memory;
    sw.automatic_accuracy = c.accuracy;
    sw.reuse = c.reuse;
    sw.subinterval = c.subinterval;
    sw.subintervals = c.subintervals;
    // RDFSNO is the slot being read in the pass. In the low-memory case it is 3, and slot 3 is the
    // one deleted.
    run.w.RDFSNO = c.rdfsno;
    MQCDF(c.phase, run.t, 3, run.w, sw, run.errmes);
    EXPECT_EQ(run.errmes, kOk);
    const std::string name = "base.ud" + std::to_string(c.slot);
    EXPECT_EQ(run.dir.exists(name), !c.gone);
    EXPECT_EQ(run.t.AFS[file_slot(run.t.MMNFL, 1, c.slot)], c.gone ? "n" : "d");
    // Besides the slot looked at, the other versions from 3 to 9 must still be there; slot 2 is
    // left out of this loop.
    for (int slot = 3; slot <= 9; ++slot) {
      if (slot != c.slot) {
        EXPECT_TRUE(run.dir.exists("base.ud" + std::to_string(slot))) << slot;
      }
    }
    EXPECT_TRUE(run.shown(c.shown));
    if (c.slot == 2) {
      // Cut back to before "upd1": the three records before it stay.
      int unit = 0;
      VXUNIT("new", unit, own);
      UnitOpenSpec spec;
      spec.form = UnitForm::kUnformatted;
      ASSERT_EQ(unit_open(unit, "base.ud2", spec), 0);
      std::vector<std::string> left;
      std::string r;
      while (unit_read_record(unit, r) == 0) left.push_back(r);
      // Five records were written. The cut falls before the fourth, the header upd1, so three
      // remain.
      EXPECT_EQ(left, (std::vector<std::string>{"ABCD", "    first", "    "}));
    }
  }
}

TEST_F(Closing, FatalErrorWithExtrapolationClosesOpenVersionsAndKeepsOnlyTheUpdatedOne) {
  t.FLSM[0] = 1;
  t.FLUDST[0] = "y";
  // Slot 2 is the final updated version and the others are intermediate. Slot 3 is included to
  // show that this path leaves it alone, while 5 and 8 are deleted.
  for (int slot : {2, 3, 5, 8}) {
    const std::string name = "base.ud" + std::to_string(slot);
    name_file(1, name, slot);
    write_records(name, {"ABCD"});
    t.AFS[file_slot(t.MMNFL, 1, slot)] = "d";
  }
  errmes = pad_text("E-Something went wrong", 70);
  ClosingSwitches sw;
  sw.extrapolation = 1;
  MQCDFE(t, 3, w, sw, errmes);
  // The error that led here must come through unchanged, since the closing reports its own
  // messages on the terminal.
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Something went wrong");
  EXPECT_TRUE(dir.exists("base.ud2"));
  EXPECT_TRUE(shown("Retained (possibly incomplete) file 'base.ud2'"));
  EXPECT_TRUE(dir.exists("base.ud3"));  // slots 3 and 4 are not looked at
  EXPECT_FALSE(dir.exists("base.ud5"));
  EXPECT_FALSE(dir.exists("base.ud8"));
}

TEST_F(Closing, FatalErrorKeepsWhatWasWrittenAndNeverDeletesAnInput) {
  const std::string base = dir.read("basedata.har");
  open_file(1, false);
  open_file(2, true);
  // zonetext is closed, with status 'd', and is still reported as retained: the notice is not
  // limited to the file open for writing.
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

TEST_F(Closing, FatalErrorLeavesAFileItsFinisherClosedAlone) {
  // Finishing the new file failed on duplicate headers: the finisher deleted
  // it and closed the write unit before the error reached the closing.
  open_file(2, true);
  // Closing with false deletes the file but leaves status 'w' and LFNOWR at 2, so the table still
  // claims an open file. MQCDFE has to cope with this without a notice or an error of its own.
  unit_close(w.WRUN, false);
  errmes = pad_text("E-Duplicate headers", 70);
  MQCDFE(t, 3, w, {}, errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Duplicate headers");
  EXPECT_FALSE(shown("Retained"));
  EXPECT_FALSE(shown("ERROR"));
  EXPECT_FALSE(dir.exists("summary.har"));
}

TEST_F(Closing, FatalErrorClosingGoesOnPastInconsistencies) {
  open_file(1, false);
  set_status(1, 'k');  // does not match the file open on the read unit
  // errmes is blank here although this routine expects an error. That and the wrong status are
  // both reported on the terminal; closing goes on after each and errmes stays blank.
  MQCDFE(t, 3, w, {}, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_TRUE(shown("(E-Expect fatal error)"));
  EXPECT_TRUE(shown("(E-Inconsistent LFNORD)"));
  EXPECT_TRUE(dir.exists("basedata.har"));
}

TEST_F(Closing, DisplayFileNameMustDifferFromEveryDataFile) {
  // Places one data name at a row and slot and compares it with the Display file's name.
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
  // With three data files, rows 4 and 5 are the extra rows and row 6 lies past them. A name in row
  // 6, or in slot 1 of row 4, is reported as an unexpected position and not as a clash. The
  // comparison ignores letter case and a leading ./, and does not take place when no Display file
  // is open.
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
      // The last data file, the last slot of a row, the last extra row and the row past it.
      {"the last data file", 3, 1, "text.dis", "text.dis", 1, "E-Display file is same as for another file",
       "The name of the output file with logical name 'zonetext'"},
      {"the last slot of a data file", 1, 9, "i9.dis", "i9.dis", 1,
       "E-Display file is same as for another file",
       "The name of the intermediate file with logical name 'basedata'"},
      {"an intermediate extra file", 5, 3, "ie.dis", "ie.dis", 1,
       "E-Display file is same as for another file", "The name of the intermediate extra file"},
      {"a name in the row past the extra rows", 6, 2, "z.dis", "z.dis", 1, "E-Unexpected LFNO", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    // The run is new for each case, so this is the one name that the case adds to the table.
    run.t.AFN[file_slot(run.t.MMNFL, c.row, c.slot)] = pad_text(c.data, 128);
    const std::string display = pad_text(c.display, 128);
    // The display name is passed padded, together with its length without the padding.
    MQNTDS(run.t, 3, c.display_open, display, static_cast<int>(trim_right(display).size()),
           run.errmes);
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error);
    EXPECT_TRUE(run.shown(c.shown)) << run.env.terminal.text();
  }
}
