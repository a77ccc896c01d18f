#include "run/units/file_positioning.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "run/units/file_name_echo.h"
#include "run/text/io_status.h"
#include "run/state/run_control_store.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/units/unit_table.h"

namespace {

void open_unit(int unit, const std::string& name, UnitForm form, UnitAccess access) {
  UnitOpenSpec spec;
  spec.form = form;
  spec.access = access;
  spec.record_length = form == UnitForm::kDirectFormatted ? 4 : 0;
  ASSERT_EQ(unit_open(unit, name, spec), kIoOk);
}

// Writes a new unformatted file of the given records on unit 4 and closes it.
void write_new_file(const std::string& name, std::initializer_list<const char*> records) {
  open_unit(4, name, UnitForm::kUnformatted, UnitAccess::kCreate);
  for (const char* r : records) ASSERT_EQ(unit_write_record(4, r), kIoOk);
  ASSERT_EQ(unit_close(4, true), kIoOk);
}

bool has_line(const TestTerminal& t, const std::string& line) {
  for (const std::string& l : t.lines) {
    if (l == line) return true;
  }
  return false;
}

TEST(UnitPool, HandsOutNumbersInOrderWithWidths) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  int unit = 0;
  VXUNIT("begin", unit, errmes);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) {
    VXUNIT("new", unit, errmes);
    first.push_back(unit);
  }
  EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 4, 7}));
  unit = 2;
  VXUNIT("end", unit, errmes);
  VXUNIT("new", unit, errmes);
  EXPECT_EQ(unit, 2);

  int width = 7;
  VXUNIT("w120", width, errmes);
  width = 7;
  VXUNIT("width", width, errmes);
  EXPECT_EQ(width, 120);
  width = 7;
  VXUNIT("w5000", width, errmes);
  width = 7;
  VXUNIT("width", width, errmes);
  EXPECT_EQ(width, 999);
  VXUNIT("begin", unit, errmes);  // keeps widths; the next "new" of a number resets it
  width = 7;
  VXUNIT("width", width, errmes);
  EXPECT_EQ(width, 999);
  for (int i = 0; i < 5; ++i) VXUNIT("new", unit, errmes);
  width = 7;
  VXUNIT("width", width, errmes);
  EXPECT_EQ(width, 80);
  EXPECT_FALSE(is_error(errmes));

  for (int i = 5; i < 90; ++i) VXUNIT("new", unit, errmes);
  EXPECT_FALSE(is_error(errmes));
  VXUNIT("new", unit, errmes);
  EXPECT_EQ(trim_right(errmes), "E - No unit numbers left");

  struct Case {
    const char* action;
    int unit;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"end", 5, "E - LUNIT does not exist"},
      {"end", 6, "E - LUNIT does not exist"},
      {"width", 93, "E - LUNIT does not exist"},
      {"open", 1, "E - Unexpected Action - open"},
      {"w?", 1, "E - bad VXUNIT action (w?)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    errmes = errmes70();
    int u = c.unit;
    VXUNIT(c.action, u, errmes);
    EXPECT_EQ(trim_right(errmes), c.want);
  }
}

TEST(FilePositioning, NameLengthRewindBackspaceAndEndFile) {
  RunEnvForTest env;
  ScratchDir dir;
  std::string errmes = errmes70();
  EXPECT_EQ(NLFNAM("data.har        ", 16, errmes), 8);
  EXPECT_EQ(NLFNAM("     ", 5, errmes), 0);
  EXPECT_EQ(NLFNAM("my dir/a b.txt", 14, errmes), 14);

  open_unit(1, "r.bin", UnitForm::kUnformatted, UnitAccess::kCreate);
  for (const char* r : {"HEAD", "    one", "    two", "NEXT"}) unit_write_record(1, r);
  VXREW(1, errmes);
  std::string got;
  for (int i = 0; i < 3; ++i) unit_read_record(1, got);
  VXBSP(1, 2, errmes);
  unit_read_record(1, got);
  EXPECT_EQ(got, "    one");
  VXBSP(1, 0, errmes);
  VXWNDF(1, errmes);  // the file now ends after "    one"
  VXREW(1, errmes);
  int count = 0;
  while (unit_skip_record(1) == kIoOk) ++count;
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(is_error(errmes));

  // Positioning after the last record, then extending the file.
  int atend = 0;
  ENDSEQ(1, "HEADER", atend, errmes);
  EXPECT_EQ(atend, 1);
  unit_write_record(1, "TAIL");
  VXREW(1, errmes);
  for (int i = 0; i < 3; ++i) unit_read_record(1, got);
  EXPECT_EQ(got, "TAIL");
  EXPECT_FALSE(is_error(errmes));
}

// A file this run wrote and closed is taken at its end without a walk
// while it is still as the run left it; once changed by anything else (here:
// one byte of a frame damaged, its time of writing later), it is walked
// again and its damage found.
TEST(FilePositioning, EndseqTrustsOnlyAFileStillAsTheRunLeftIt) {
  RunEnvForTest env;
  ScratchDir dir;
  std::string errmes = errmes70();
  write_new_file("w.bin", {"AAAAAAAAAA", "BBBBBBBBBB"});
  for (const char* r : {"CCCCCCCCCC", "DDDDDDDDDD"}) {
    open_unit(4, "w.bin", UnitForm::kUnformatted, UnitAccess::kReadWrite);
    int atend = 0;
    ENDSEQ(4, "header", atend, errmes);
    EXPECT_EQ(atend, 1);
    ASSERT_EQ(unit_write_record(4, r), kIoOk);
    ASSERT_EQ(unit_close(4, true), kIoOk);
  }
  open_unit(4, "w.bin", UnitForm::kUnformatted, UnitAccess::kRead);
  std::string got;
  for (const char* r : {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC", "DDDDDDDDDD"}) {
    ASSERT_EQ(unit_read_record(4, got), kIoOk);
    EXPECT_EQ(got, r);
  }
  ASSERT_EQ(unit_close(4, true), kIoOk);
  EXPECT_FALSE(is_error(errmes));

  const std::filesystem::path path = dir.path() / "w.bin";
  const auto left = std::filesystem::last_write_time(path);
  std::string bytes = dir.read("w.bin");
  bytes[12] = 'X';  // the trailer of the first record
  dir.write("w.bin", bytes);
  std::filesystem::last_write_time(path, left + std::chrono::seconds(1));
  open_unit(4, "w.bin", UnitForm::kUnformatted, UnitAccess::kReadWrite);
  int atend = 0;
  ENDSEQ(4, "header", atend, errmes);
  EXPECT_EQ(atend, 0);
  EXPECT_EQ(trim_right(errmes), "E-Read error");
}

// A unit that took its file up at its end as the run left it tells that it
// has only written on after what it found, until it writes before that end.
TEST(FilePositioning, AUnitTakenAsLeftTellsWhetherItOnlyWroteOn) {
  RunEnvForTest env;
  ScratchDir dir;
  std::string errmes = errmes70();
  write_new_file("w.bin", {"AAAA", "BBBB"});
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(dir.path() / "w.bin"));
  FileStamp stamp;
  std::int64_t from = -1;
  open_unit(4, "w.bin", UnitForm::kUnformatted, UnitAccess::kReadWrite);
  EXPECT_FALSE(unit_appended_to_left(4, stamp, from));  // not taken up as left
  ASSERT_EQ(unit_close(4, true), kIoOk);
  open_unit(4, "w.bin", UnitForm::kUnformatted, UnitAccess::kReadWrite);
  int atend = 0;
  ENDSEQ(4, "header", atend, errmes);
  ASSERT_EQ(atend, 1);
  ASSERT_EQ(unit_write_record(4, "CCCC"), kIoOk);
  ASSERT_TRUE(unit_appended_to_left(4, stamp, from));
  EXPECT_EQ(from, size);
  EXPECT_EQ(stamp.size, static_cast<std::uintmax_t>(size));
  VXREW(4, errmes);
  ASSERT_EQ(unit_write_record(4, "DDDD"), kIoOk);
  EXPECT_FALSE(unit_appended_to_left(4, stamp, from));
  ASSERT_EQ(unit_close(4, true), kIoOk);
  EXPECT_FALSE(is_error(errmes));
}

// A file this run wrote and closed, then changed in place by someone else
// to the same size with its time of writing put back to the nanosecond, is
// no longer taken as the run left it: what the unit knew of its records is
// dropped, and the header now written twice is read where it stands.
TEST(FilePositioning, AFileChangedInPlaceWithItsTimePutBackIsReadAgain) {
  RunEnvForTest env;
  ScratchDir dir;
  std::string errmes = errmes70();
  write_new_file("w.bin", {"AAAA", "BBBB"});

  const std::filesystem::path path = dir.path() / "w.bin";
  const auto left = std::filesystem::last_write_time(path);
  std::string bytes = dir.read("w.bin");
  const std::size_t at = bytes.find("AAAA");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 4, "BBBB");
  dir.write("w.bin", bytes);
  std::filesystem::last_write_time(path, left);
  ASSERT_EQ(std::filesystem::last_write_time(path), left);
  ASSERT_EQ(std::filesystem::file_size(path), bytes.size());

  open_unit(4, "w.bin", UnitForm::kUnformatted, UnitAccess::kReadWrite);
  int atend = 0;
  ENDSEQ(4, "header", atend, errmes);
  EXPECT_EQ(atend, 1);
  VXREW(4, errmes);
  std::string lead;
  ASSERT_EQ(unit_read_prefix(4, 4, lead), kIoOk);
  EXPECT_EQ(lead, "BBBB");
  ASSERT_EQ(unit_close(4, true), kIoOk);
  EXPECT_FALSE(is_error(errmes));
}

TEST(FilePositioning, EndseqOnTextAndEmptyFilesAndBadType) {
  RunEnvForTest env;
  ScratchDir dir;
  std::string errmes = errmes70();
  dir.write("a.txt", "one\ntwo\n");
  open_unit(2, "a.txt", UnitForm::kFormatted, UnitAccess::kReadWrite);
  int atend = 0;
  ENDSEQ(2, "formatted", atend, errmes);
  EXPECT_EQ(atend, 1);
  unit_write_line(2, "three");
  unit_close(2, true);
  EXPECT_EQ(dir.read("a.txt"), "one\ntwo\nthree\n");

  dir.write("e.txt", "");
  open_unit(2, "e.txt", UnitForm::kFormatted, UnitAccess::kReadWrite);
  atend = 0;
  ENDSEQ(2, "formatted", atend, errmes);
  EXPECT_EQ(atend, 1);
  EXPECT_FALSE(is_error(errmes));

  ENDSEQ(2, "formatted ", atend, errmes);
  EXPECT_EQ(atend, 0);
  EXPECT_EQ(trim_right(errmes), "E-UNEXPECTED FILE TYPE");

  // A read failure: the records of a text file read as unformatted ones.
  errmes = errmes70();
  ENDSEQ(2, "unformatted", atend, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Read error");
  EXPECT_TRUE(has_line(env.terminal, "   **STOP since error during read from unit number 2."));
}

TEST(FilePositioning, FailureReports) {
  RunEnvForTest env;
  ScratchDir dir;
  std::string errmes = errmes70();
  open_unit(3, "d.dat", UnitForm::kDirectFormatted, UnitAccess::kCreate);

  VXREW(3, errmes);  // direct-access files cannot be rewound
  EXPECT_EQ(trim_right(errmes), "E-ERROR REWINDING FILE");
  EXPECT_TRUE(has_line(env.terminal, "    ** ERROR rewinding file attached to unit number     3."));
  EXPECT_TRUE(has_line(env.terminal, "       (IOSTAT value is   5004.)"));

  // With an error pending, a failed rewind changes nothing and prints nothing.
  errmes = "E-earlier";
  env.terminal.clear();
  VXREW(3, errmes);
  EXPECT_EQ(errmes, "E-earlier");
  EXPECT_TRUE(env.terminal.lines.empty());

  errmes = errmes70();
  VXBSP(3, 1, errmes);
  EXPECT_EQ(trim_right(errmes), "E-ERROR backspacing file");
  EXPECT_TRUE(has_line(env.terminal, "   ** ERROR backspacing file attached to unit number 3."));

  errmes = errmes70();
  VXWNDF(3, errmes);
  EXPECT_EQ(trim_right(errmes), "E-ENDFILE error");

  errmes = errmes70();
  CLFILE(3, "KEEP", errmes);
  EXPECT_EQ(trim_right(errmes), "E-Unexpected status");
  EXPECT_TRUE(unit_connected(3));
  EXPECT_TRUE(has_line(env.terminal, "  Status must be lowercase 'keep' or 'delete'"));

  env.terminal.clear();
  errmes = "E-earlier";
  CLFILE(3, "KEEP", errmes);
  EXPECT_EQ(errmes, "E-earlier");
  EXPECT_FALSE(unit_connected(3));
  EXPECT_TRUE(dir.exists("d.dat"));
  EXPECT_EQ(env.terminal.lines,
            (std::vector<std::string>{"  (In subroutine CLFILE,",
                                      "   status set to 'keep' for file in fatal error situation.)"}));

  open_unit(3, "d.dat", UnitForm::kDirectFormatted, UnitAccess::kReadWrite);
  errmes = errmes70();
  CLFILE(3, "delete", errmes);
  EXPECT_FALSE(is_error(errmes));
  EXPECT_FALSE(dir.exists("d.dat"));
}

TEST(SequentialClose, ClosesDespiteAPendingErrorOrWhileStopping) {
  RunEnvForTest env;
  ScratchDir dir;
  // An error already pending: rewound, closed, the text kept.
  open_unit(4, "a.txt", UnitForm::kFormatted, UnitAccess::kCreate);
  std::string errmes = "E-earlier";
  CLSEQ(4, "keep", errmes);
  EXPECT_EQ(errmes, "E-earlier");
  EXPECT_FALSE(unit_connected(4));

  // A rewind that fails: no close, and a trace line of CLSEQ.
  open_unit(4, "d.dat", UnitForm::kDirectFormatted, UnitAccess::kCreate);
  errmes = errmes70();
  CLSEQ(4, "keep", errmes);
  EXPECT_EQ(trim_right(errmes), "E-ERROR REWINDING FILE");
  EXPECT_TRUE(unit_connected(4));
  EXPECT_TRUE(has_line(env.terminal, "   (ERROR RETURN FROM ROUTINE: CLSEQ )"));

  // The same while the run is stopping: closed, and no trace line of CLSEQ.
  VXSSTP(1);
  env.terminal.clear();
  errmes = errmes70();
  CLSEQ(4, "delete", errmes);
  EXPECT_EQ(trim_right(errmes), "E-ERROR REWINDING FILE");
  EXPECT_FALSE(unit_connected(4));
  EXPECT_FALSE(dir.exists("d.dat"));
  EXPECT_FALSE(has_line(env.terminal, "   (ERROR RETURN FROM ROUTINE: CLSEQ )"));

  open_unit(4, "b.txt", UnitForm::kFormatted, UnitAccess::kCreate);
  errmes = errmes70();
  CLSEQ(4, "delete", errmes);
  EXPECT_FALSE(is_error(errmes));
  EXPECT_FALSE(dir.exists("b.txt"));
}

}  // namespace
