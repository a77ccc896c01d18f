/*
 * Checks files whose records are reached by number: how long a record is, writing and reading in
 * any order, and what is said when an open or a transfer fails. OPDPFN and OPDIR open the file on
 * the fixture's unit, MRPTRC and MRGTRC then move single records, and the tests compare the
 * terminal text and errmes with what is expected. The fixture closes the units at the end, before
 * its scratch directory goes.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "files/direct_records.h"
#include "run/text/io_status.h"
#include "files/prompted_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

// The blank error text; errmes equal to this means that no error was set.
const std::string kOk = errmes70();

class DirectAccess : public ::testing::Test {
 protected:
  DirectAccess() {
    set_default_run_settings();
    // Obtains the unit number that the tests open their files on.
    VXUNIT("new", unit, errmes);
  }
  ~DirectAccess() override { unit_close_all(); }

  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = kOk;
  int unit = 0;
  int opened = -1;
};

}  // namespace

TEST_F(DirectAccess, RecordLengthFollowsFromWhatARecordHolds) {
  struct Case {
    const char* name;
    std::string form;
    // An integer or a real adds 4 bytes in the unformatted form: 10 + 4 x (2 + 3) = 30. The
    // formatted form ignores both counts and stays at 10.
    int nchar, nint, nreal;
    int want;
  };
  const Case cases[] = {
      {"characters only", "unformatted", 12, 0, 0, 12},
      {"integers, reals and characters", "unformatted", 10, 2, 3, 30},
      {"formatted counts characters only", "formatted", 10, 2, 3, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unit_close_all();
    errmes = kOk;
    OPDPFN(unit, "store.da", "new", c.form, c.nchar, c.nint, c.nreal, opened, errmes);
    ASSERT_EQ(opened, 1);
    // Writing only record 2 stretches the file to two full records, so the size on disk reveals
    // the record length: 60 bytes for a length of 30.
    ASSERT_EQ(unit_write_direct(unit, 2, "x"), kIoOk);
    unit_close_all();
    EXPECT_EQ(dir.read("store.da").size(), 2u * static_cast<std::size_t>(c.want));
  }
  // The cases share one name, so from the second on the "new" file already exists and has to be
  // deleted first.
  EXPECT_NE(env.terminal.text().find("   (Existing file 'store.da' has been deleted.)"), std::string::npos);
  EXPECT_NE(env.terminal.text().find(" (Opened new file 'store.da'.)"), std::string::npos);
}

TEST_F(DirectAccess, RecordsAreWrittenAndReadByNumber) {
  OPDIR(unit, "names.da", "new", "unformatted", 12, 0, 0, opened, errmes);
  ASSERT_EQ(opened, 1);
  // Record 3 goes in before record 1, and record 2 is left unwritten.
  MRPTRC(unit, 3, "third       ", errmes);
  MRPTRC(unit, 1, "first       ", errmes);
  EXPECT_EQ(errmes, kOk);
  std::string text(12, '#');
  MRGTRC(unit, 3, text, errmes);
  EXPECT_EQ(text, "third       ");
  MRGTRC(unit, 1, text, errmes);
  EXPECT_EQ(text, "first       ");
  unit_close_all();

  OPDPFN(unit, "names.da", "old", "unformatted", 12, 0, 0, opened, errmes);
  ASSERT_EQ(opened, 1);
  MRGTRC(unit, 3, text, errmes);
  EXPECT_EQ(text, "third       ");
  env.terminal.clear();
  // Record 3 is the last in the file, so number 4 lies past its end.
  MRGTRC(unit, 4, text, errmes);
  EXPECT_EQ(errmes.substr(0, 12), "E-Read error");
  EXPECT_NE(env.terminal.text().find("  [Attempting to read record number 4 of direct access file.]"),
            std::string::npos);

  // The failed read left its error text here; it is cleared so that the next check sees only the
  // write's error.
  errmes = kOk;
  env.terminal.clear();
  // The text has 26 characters and the record 12; it must be refused and not cut to fit.
  MRPTRC(unit, 1, "much too long for a record", errmes);
  EXPECT_EQ(errmes.substr(0, 13), "E-WRITE ERROR");
  EXPECT_NE(env.terminal.text().find("  [Attempting to write record number 1 of direct access file.]"),
            std::string::npos);
}

TEST_F(DirectAccess, FailuresAreExplainedOrRefused) {
  OPDPFN(unit, "absent.da", "old", "formatted", 10, 0, 0, opened, errmes);
  EXPECT_EQ(opened, 0);
  // A file that cannot be opened is explained on the terminal and reported through opened, with
  // errmes left blank. A wrong status or form, as below, is an error of the call and does set
  // errmes.
  EXPECT_EQ(errmes, kOk);
  const std::string text = env.terminal.text();
  EXPECT_NE(text.find("      (IOSTAT value is "), std::string::npos);
  EXPECT_NE(text.find("  **UNABLE TO OPEN FILE 'absent.da'.\n  \n"
                      "  This may be because this file does not exist, or\n"
                      "   because this is not a legal file name, or\n"
                      "    for one of several other reasons.\n"),
            std::string::npos)
      << text;

  OPDPFN(unit, "x.da", "wro", "formatted", 10, 0, 0, opened, errmes);
  EXPECT_EQ(errmes.substr(0, 27), "E-UNEXPECTED STATUS OR TYPE");
  errmes = kOk;
  OPDIR(unit, "x.da", "new", "binary", 10, 0, 0, opened, errmes);
  EXPECT_EQ(errmes.substr(0, 27), "E-Unexpected STATUS or FORM");
}

// A new file's name that is a link or a FIFO is refused as it stands: the
// link is not deleted in place of a file, nor the FIFO opened to be looked at.
TEST_F(DirectAccess, ANewFilesNameThatIsNoPlainFileIsRefusedAndLeftAsItIs) {
  struct Case {
    const char* name;
    std::filesystem::file_type type;
    std::string said;
  };
  const Case cases[] = {
      {"a symbolic link", std::filesystem::file_type::symlink, "the name is a symbolic link, not a plain file."},
      {"a FIFO", std::filesystem::file_type::fifo, "the name is a FIFO, not a plain file."},
  };
  dir.write("target.txt", "another's file\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.terminal.clear();
    // Clears the name for the next case; remove() takes away a link itself and not the file it
    // points to.
    std::filesystem::remove("work.da");
    if (c.type == std::filesystem::file_type::symlink) {
      std::filesystem::create_symlink("target.txt", "work.da");
    } else {
      ASSERT_EQ(mkfifo("work.da", 0600), 0);
    }
    opened = -1;
    OPDIR(unit, "work.da", "new", "unformatted", 0, 2, 0, opened, errmes);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(errmes, kOk);
    EXPECT_NE(env.terminal.text().find("**UNABLE TO OPEN NEW FILE 'work.da':\n    " + c.said), std::string::npos)
        << env.terminal.text();
    // symlink_status does not follow the link; status() would report the type of target.txt and
    // hide whether the link had been replaced by a plain file.
    EXPECT_EQ(std::filesystem::symlink_status("work.da").type(), c.type);
    EXPECT_EQ(dir.read("target.txt"), "another's file\n");
  }
}
