/*
 * Lines are carried between text files, direct-access files and the four-byte record form by
 * VXDT4B, and the results are compared with literal records. A typical test writes its input in a
 * scratch directory, opens units, converts, closes the units and reads the output back. The
 * round-trip tests look at what survives: trailing blanks do not, while blank lines do. The last
 * two tests expect an error text, for wrong arguments and for damaged counts in the file itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "files/direct_records.h"
#include "run/text/io_status.h"
#include "files/line_store.h"
#include "run/units/record_frames.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "support/test_units.h"

namespace {

// A conversion that succeeds leaves errmes equal to this text, so it is both the expected result
// and the value set before a call that might otherwise inherit an earlier error.
const std::string kOk = errmes70();

class LineStore : public ::testing::Test {
 protected:
  LineStore() { set_default_run_settings(); }
  // The destructor body runs before the members are destroyed, so the units are closed while the
  // scratch directory still exists.
  ~LineStore() override { unit_close_all(); }

  int open_unit(const std::string& name, UnitForm form, UnitAccess access, int reclen = 0) {
    int unit = open_test_unit(name, form, access, reclen);
    EXPECT_GT(unit, 0) << name;
    return unit;
  }

  // The text file NAME (holding BYTES) converted into a new four-byte file.
  std::vector<std::string> text_to_four_byte(const std::string& bytes, int& nlines) {
    dir.write("lines.txt", bytes);
    // A test may call this once per case in the same directory, so the store of the previous case
    // is removed before a new one is created.
    delete_file("store.4b");
    int text = open_unit("lines.txt", UnitForm::kFormatted, UnitAccess::kRead);
    int four = open_unit("store.4b", UnitForm::kUnformatted, UnitAccess::kCreate);
    int found = 0;
    errmes = kOk;
    VXDT4B("tto4b", text, four, 0, "CMDF", found, nlines, errmes);
    EXPECT_EQ(errmes, kOk);
    // The store must be closed as output before records_of opens it again for reading.
    unit_close_all();
    return records_of("store.4b");
  }

  // Reading stops at the first status other than kIoOk, so a read error also ends the list, and
  // the comparison with the wanted records then fails.
  std::vector<std::string> records_of(const std::string& name) {
    int unit = open_unit(name, UnitForm::kUnformatted, UnitAccess::kRead);
    std::vector<std::string> records;
    std::string r;
    while (unit_read_record(unit, r) == kIoOk) records.push_back(r);
    unit_close(unit, true);
    VXUNIT("end", unit, errmes);
    return records;
  }

  // Builds the second record of a store: four blanks, then line count and line length as
  // little-endian 32-bit integers. counts(3, 12) ends in 03 00 00 00 0C 00 00 00. The casts keep
  // the bit pattern of a negative number, which the damaged-count cases need.
  static std::string counts(int nlines, int maxl) {
    std::string bytes = "    ";
    put_le32(bytes, static_cast<std::uint32_t>(nlines));
    put_le32(bytes, static_cast<std::uint32_t>(maxl));
    return bytes;
  }

  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = kOk;
};

}  // namespace

TEST_F(LineStore, TextFileBecomesTheFourByteForm) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> want;
  };
  // The line length is that of the longest line without its trailing blanks, at least 1 and at
  // most 256. In the first case "abcde   " counts as 5 and the longest is 12, so each line record
  // has 4 + 12 = 16 characters.
  const Case cases[] = {
      {"lines of 5, 0 and 12", "abcde   \n\nline twelve!\n",
       {"CMDF", counts(3, 12), "    abcde       ", "                ", "    line twelve!"}},
      {"all blank", "   \n\n", {"CMDF", counts(2, 1), "     ", "     "}},
      {"empty", "", {"CMDF", counts(0, 1)}},
      {"line longer than 256 is cut", std::string(300, 'z') + "\n",
       {"CMDF", counts(1, 256), "    " + std::string(256, 'z')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int nlines = -1;
    EXPECT_EQ(text_to_four_byte(c.text, nlines), c.want);
    // Two of the wanted records are the header and the counts, so the first case gives 5 - 2 = 3
    // lines.
    EXPECT_EQ(nlines, static_cast<int>(c.want.size()) - 2);
  }
}

TEST_F(LineStore, FourByteFormBecomesTextAndIsCopied) {
  int nlines = 0;
  text_to_four_byte("first\n   \nlast line  \n", nlines);

  int four = open_unit("store.4b", UnitForm::kUnformatted, UnitAccess::kRead);
  int text = open_unit("back.txt", UnitForm::kFormatted, UnitAccess::kCreate);
  int found = 0;
  nlines = -1;
  VXDT4B("4btot", text, four, 0, "CMDF", found, nlines, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(nlines, 3);

  int copy = open_unit("copy.4b", UnitForm::kUnformatted, UnitAccess::kCreate);
  // The first conversion has already read from this unit and nothing here rewinds it, so VXDT4B
  // has to find the header again by itself.
  VXDT4B("4bto4b", four, copy, 0, "CMDF", found, nlines, errmes);
  EXPECT_EQ(errmes, kOk);
  unit_close_all();
  EXPECT_EQ(dir.read("back.txt"), "first\n\nlast line\n");
  EXPECT_EQ(records_of("copy.4b"), records_of("store.4b"));
}

TEST_F(LineStore, DirectAccessFileRoundTrip) {
  int da = open_unit("lines.da", UnitForm::kDirectFormatted, UnitAccess::kCreate, 20);
  MRPTRC(da, 1, "alpha", errmes);
  MRPTRC(da, 2, "beta gamma", errmes);
  int four = open_unit("store.4b", UnitForm::kUnformatted, UnitAccess::kCreate);
  int found = 0;
  // For "dto4b" the line count is an input: it says how many direct records to take. For "4btod"
  // below it is a result.
  int nlines = 2;
  VXDT4B("dto4b", da, four, 20, "ELST", found, nlines, errmes);
  EXPECT_EQ(errmes, kOk);
  unit_close_all();
  EXPECT_EQ(records_of("store.4b"),
            (std::vector<std::string>{"ELST", counts(2, 10), "    alpha     ", "    beta gamma"}));

  four = open_unit("store.4b", UnitForm::kUnformatted, UnitAccess::kRead);
  int back = open_unit("back.da", UnitForm::kDirectFormatted, UnitAccess::kCreate, 12);
  nlines = -1;
  VXDT4B("4btod", back, four, 12, "ELST", found, nlines, errmes);
  EXPECT_EQ(nlines, 2);
  // The filler shows that the whole record was written: "beta gamma" has 10 characters and the
  // last two must come back as blanks.
  std::string record(12, '#');
  MRGTRC(back, 2, record, errmes);
  EXPECT_EQ(record, "beta gamma  ");

  // A header that is not in the store is no error: errmes stays as it was and only found tells the
  // caller.
  VXDT4B("4btod", back, four, 12, "NONE", found, nlines, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(found, 0);
}

TEST_F(LineStore, WrongArgumentsAreInternalErrors) {
  int nlines = 0;
  // One line of 100 characters gives the store a line length of 100, which is what makes direct
  // records of 80 too narrow in the first case.
  text_to_four_byte(std::string(100, 'w') + "\n", nlines);
  int four = open_unit("store.4b", UnitForm::kUnformatted, UnitAccess::kRead);
  int da = open_unit("out.da", UnitForm::kDirectFormatted, UnitAccess::kCreate, 80);
  struct Case {
    const char* name;
    std::string action;
    int lldaf;
    std::string header;
    std::string want;
  };
  const Case cases[] = {
      {"record narrower than the lines", "4btod", 80, "CMDF", "E-LLDAF,MAXL problem"},
      {"direct records wider than the working line", "4btod", 300, "CMDF", "E-MMLINE is too small"},
      {"the same when writing", "dto4b", 300, "CMDF", "E-MMLINE is too small"},
      {"header of 3 characters", "4btot", 80, "CMD", "E-HEADER problem"},
      {"action in capitals", "4BTOT", 80, "CMDF", "E-Unexpected ACTION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errmes = kOk;
    int found = 0;
    VXDT4B(c.action, da, four, c.lldaf, c.header, found, nlines, errmes);
    // Only the start of the message is compared, so further text or padding after it does not
    // matter.
    EXPECT_EQ(errmes.substr(0, c.want.size()), c.want);
  }
}

TEST_F(LineStore, DamagedCountsAreRefusedBeforeUse) {
  struct Case {
    const char* name;
    int nlines, maxl;
    std::string want;
  };
  // The position in the message tells which count was refused: 110 for the number of lines, 120
  // for their length. Zero is refused as a length, since even a store of blank lines has length 1.
  const Case cases[] = {
      {"negative line count", -1, 5, "E--TYPE: 3  POSITION: 110"},
      {"line length 0", 1, 0, "E--TYPE: 3  POSITION: 120"},
      {"negative line length", 1, -7, "E--TYPE: 3  POSITION: 120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete_file("bad.4b");
    delete_file("out.txt");
    int four = open_unit("bad.4b", UnitForm::kUnformatted, UnitAccess::kCreate);
    const std::vector<std::string> records = {"CMDF", counts(c.nlines, c.maxl), "    line"};
    for (const std::string& r : records) ASSERT_EQ(unit_write_record(four, r), kIoOk);
    // The same unit is now read, so it must go back to the header record.
    ASSERT_EQ(unit_rewind(four), kIoOk);
    int text = open_unit("out.txt", UnitForm::kFormatted, UnitAccess::kCreate);
    env.terminal.clear();
    errmes = kOk;
    int found = -1;
    int nlines = -5;
    VXDT4B("4btot", text, four, 0, "CMDF", found, nlines, errmes);
    EXPECT_EQ(trim_right(errmes), c.want);
    EXPECT_NE(env.terminal.text().find("(ERROR RETURN FROM ROUTINE: VXDT4B)\n   (" + c.want + ")\n"),
              std::string::npos)
        << env.terminal.text();
    unit_close_all();
    // An empty output file shows that the counts were refused before a line was written.
    EXPECT_EQ(dir.read("out.txt"), "");
    // errmes still holds the refusal and is set back before it is passed to VXUNIT.
    errmes = kOk;
    VXUNIT("end", four, errmes);
    VXUNIT("end", text, errmes);
  }
}
