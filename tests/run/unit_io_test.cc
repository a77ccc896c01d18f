#include "run/units/unit_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run/text/io_status.h"
#include "support/deadline.h"
#include "support/file_size_limit.h"
#include "support/process_counts.h"
#include "support/scratch_dir.h"
#include "support/test_units.h"

namespace {

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

UnitOpenSpec spec(UnitForm form, UnitAccess access, int record_length = 0,
                  std::optional<RecordFraming> framing = std::nullopt) {
  UnitOpenSpec s;
  s.form = form;
  s.access = access;
  s.record_length = record_length;
  s.framing = framing;
  return s;
}

// Records of different lengths, each filled with its own byte pattern.
std::string record_of(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + n) & 0xFF);
  return s;
}

TEST(UnitRecords, OstryFramesAreExactAndReadBack) {
  struct Case {
    std::size_t length;
    std::string lead, trail;
  };
  const std::vector<Case> cases = {
      {0, bytes({0x00}), bytes({0x04})},
      {10, bytes({0x28}), bytes({0x2C})},
      {63, bytes({0xFC}), bytes({0x01, 0x01})},
      {64, bytes({0x01, 0x01}), bytes({0x01, 0x09})},
      {100, bytes({0x91, 0x01}), bytes({0x01, 0x99})},
      {16383, bytes({0xFD, 0xFF}), bytes({0x01, 0x00, 0x06})},
      {16384, bytes({0x02, 0x00, 0x01}), bytes({0x01, 0x00, 0x0E})},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string data = record_of(c.length);
    ASSERT_EQ(unit_open(1, "f.bin", spec(UnitForm::kUnformatted, UnitAccess::kCreate)), kIoOk);
    ASSERT_EQ(unit_write_record(1, data), kIoOk);
    ASSERT_EQ(unit_close(1, true), kIoOk);
    EXPECT_EQ(dir.read("f.bin"), bytes({0xFD}) + c.lead + data + c.trail);

    ASSERT_EQ(unit_open(1, "f.bin", spec(UnitForm::kUnformatted, UnitAccess::kRead)), kIoOk);
    std::string back;
    EXPECT_EQ(unit_read_record(1, back), kIoOk);
    EXPECT_EQ(back, data);
    EXPECT_EQ(unit_read_record(1, back), kIoEnd);
    ASSERT_EQ(unit_close(1, false), kIoOk);
    EXPECT_FALSE(dir.exists("f.bin"));
  }
}

TEST(UnitRecords, KavenorFramesAreLengthDataLength) {
  ScratchDir dir;
  ASSERT_EQ(unit_open(3, "k.bin", spec(UnitForm::kUnformatted, UnitAccess::kCreate, 0, RecordFraming::kKavenor)),
            kIoOk);
  ASSERT_EQ(unit_write_record(3, "ABCD"), kIoOk);
  ASSERT_EQ(unit_write_record(3, ""), kIoOk);
  ASSERT_EQ(unit_close(3, true), kIoOk);
  EXPECT_EQ(dir.read("k.bin"), bytes({4, 0, 0, 0}) + "ABCD" + bytes({4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Walks records forwards and backwards in both framings: prefixes, skips,
// backspace over each record, and the end of file undone by one backspace.
TEST(UnitRecords, PrefixSkipAndBackspaceInBothFramings) {
  const std::vector<std::size_t> lengths = {4, 0, 63, 64, 100, 16384, 70000, 10};
  for (RecordFraming framing : {RecordFraming::kOstry, RecordFraming::kKavenor}) {
    SCOPED_TRACE(framing == RecordFraming::kOstry ? "ostry" : "kavenor");
    ScratchDir dir;
    ASSERT_EQ(unit_open(7, "r.bin", spec(UnitForm::kUnformatted, UnitAccess::kCreate, 0, framing)), kIoOk);
    for (std::size_t n : lengths) ASSERT_EQ(unit_write_record(7, record_of(n)), kIoOk);
    ASSERT_EQ(unit_rewind(7), kIoOk);

    std::string got;
    EXPECT_EQ(unit_read_prefix(7, 2, got), kIoOk);
    EXPECT_EQ(got, record_of(4).substr(0, 2));
    EXPECT_EQ(unit_read_prefix(7, 1, got), kIoShortRecord);  // the empty record, passed over
    EXPECT_EQ(unit_skip_record(7), kIoOk);
    EXPECT_EQ(unit_read_record(7, got), kIoOk);
    EXPECT_EQ(got, record_of(64));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(unit_skip_record(7), kIoOk);
    EXPECT_EQ(unit_skip_record(7), kIoEnd);
    EXPECT_EQ(unit_skip_record(7), kIoEnd);

    // The first backspace undoes the end of file; the next ones step back.
    ASSERT_EQ(unit_backspace(7), kIoOk);
    EXPECT_EQ(unit_skip_record(7), kIoEnd);
    ASSERT_EQ(unit_backspace(7), kIoOk);
    for (std::size_t i = lengths.size(); i-- > 0;) {
      SCOPED_TRACE(lengths[i]);
      ASSERT_EQ(unit_backspace(7), kIoOk);
      ASSERT_EQ(unit_read_record(7, got), kIoOk);
      EXPECT_EQ(got, record_of(lengths[i]));
      ASSERT_EQ(unit_backspace(7), kIoOk);
    }
    EXPECT_EQ(unit_backspace(7), kIoOk);  // at the start: stays there
    EXPECT_EQ(unit_read_record(7, got), kIoOk);
    EXPECT_EQ(got, record_of(4));
    unit_close(7, true);
  }
}

TEST(UnitRecords, WriteAndEndFileCutOffWhatFollows) {
  ScratchDir dir;
  ASSERT_EQ(unit_open(1, "w.bin", spec(UnitForm::kUnformatted, UnitAccess::kCreate)), kIoOk);
  for (const char* r : {"one", "two", "three"}) ASSERT_EQ(unit_write_record(1, r), kIoOk);
  ASSERT_EQ(unit_rewind(1), kIoOk);
  ASSERT_EQ(unit_skip_record(1), kIoOk);
  ASSERT_EQ(unit_write_record(1, "TWO"), kIoOk);  // replaces "two" and "three"
  ASSERT_EQ(unit_rewind(1), kIoOk);
  ASSERT_EQ(unit_skip_record(1), kIoOk);
  ASSERT_EQ(unit_end_file(1), kIoOk);  // leaves "one" only
  ASSERT_EQ(unit_close(1, true), kIoOk);
  EXPECT_EQ(dir.read("w.bin"), bytes({0xFD, 0x0C}) + "one" + bytes({0x10}));

  // End-file at the start keeps the file mark: an empty file of this framing.
  ASSERT_EQ(unit_open(1, "w.bin", spec(UnitForm::kUnformatted, UnitAccess::kReadWrite)), kIoOk);
  ASSERT_EQ(unit_end_file(1), kIoOk);
  std::string got;
  EXPECT_EQ(unit_read_record(1, got), kIoEnd);
  ASSERT_EQ(unit_close(1, true), kIoOk);
  EXPECT_EQ(dir.read("w.bin"), bytes({0xFD}));
}

// Ending a file of lines at a line end already passed: the lines after it go, the next line comes
// there; a place outside the file changes nothing.
TEST(UnitRecords, EndFileAtALineEndCutsOffTheLinesAfterIt) {
  ScratchDir dir;
  ASSERT_EQ(unit_open(1, "w.txt", spec(UnitForm::kFormatted, UnitAccess::kCreate)), kIoOk);
  ASSERT_EQ(unit_write_line(1, "one"), kIoOk);
  std::int64_t at = 0;
  std::int64_t size = 0;
  ASSERT_EQ(unit_position(1, at, size), kIoOk);
  for (const char* line : {"two", "three"}) ASSERT_EQ(unit_write_line(1, line), kIoOk);
  for (const std::int64_t outside : {std::int64_t{-1}, std::int64_t{15}}) {
    EXPECT_EQ(unit_end_file_at(1, outside), kIoNoRecord) << outside;
  }
  ASSERT_EQ(unit_end_file_at(1, at), kIoOk);
  ASSERT_EQ(unit_write_line(1, "TWO"), kIoOk);
  ASSERT_EQ(unit_close(1, true), kIoOk);
  EXPECT_EQ(dir.read("w.txt"), "one\nTWO\n");
}

// Reads come through a window of the file: bytes written over ones already
// read, or past the end of what was read, are what a later read gives.
TEST(UnitRecords, ReadsAfterWritesSeeTheNewBytes) {
  ScratchDir dir;
  ASSERT_EQ(unit_open(3, "n.bin", spec(UnitForm::kUnformatted, UnitAccess::kCreate)), kIoOk);
  for (std::size_t n : {10, 20, 30}) ASSERT_EQ(unit_write_record(3, record_of(n)), kIoOk);
  ASSERT_EQ(unit_rewind(3), kIoOk);
  std::string got;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(unit_read_record(3, got), kIoOk);
  ASSERT_EQ(unit_rewind(3), kIoOk);
  ASSERT_EQ(unit_skip_record(3), kIoOk);
  ASSERT_EQ(unit_write_record(3, record_of(21)), kIoOk);
  ASSERT_EQ(unit_write_record(3, record_of(70000)), kIoOk);
  ASSERT_EQ(unit_rewind(3), kIoOk);
  for (std::size_t n : {10, 21, 70000}) {
    ASSERT_EQ(unit_read_record(3, got), kIoOk);
    EXPECT_EQ(got, record_of(n));
  }
  EXPECT_EQ(unit_read_record(3, got), kIoEnd);
  // Short records are known whole once read; a write over them is seen all the same.
  ASSERT_EQ(unit_rewind(3), kIoOk);
  ASSERT_EQ(unit_skip_record(3), kIoOk);
  ASSERT_EQ(unit_write_record(3, "abc"), kIoOk);
  ASSERT_EQ(unit_write_record(3, "defgh"), kIoOk);
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(unit_rewind(3), kIoOk);
    for (const std::string& want : {record_of(10), std::string("abc"), std::string("defgh")}) {
      ASSERT_EQ(unit_read_record(3, got), kIoOk);
      EXPECT_EQ(got, want);
    }
  }
  ASSERT_EQ(unit_rewind(3), kIoOk);
  ASSERT_EQ(unit_skip_record(3), kIoOk);
  ASSERT_EQ(unit_write_record(3, "xy"), kIoOk);
  ASSERT_EQ(unit_rewind(3), kIoOk);
  ASSERT_EQ(unit_skip_record(3), kIoOk);
  ASSERT_EQ(unit_read_prefix(3, 2, got), kIoOk);
  EXPECT_EQ(got, "xy");
  EXPECT_EQ(unit_read_record(3, got), kIoEnd);
  unit_close(3, true);

  ASSERT_EQ(unit_open(8, "u.dat", spec(UnitForm::kDirectUnformatted, UnitAccess::kCreate, 4)), kIoOk);
  for (int r = 1; r <= 3; ++r) ASSERT_EQ(unit_write_direct(8, r, "old"), kIoOk);
  ASSERT_EQ(unit_read_direct(8, 1, got), kIoOk);
  ASSERT_EQ(unit_write_direct(8, 2, "new"), kIoOk);
  EXPECT_EQ(unit_read_direct(8, 2, got), kIoOk);
  EXPECT_EQ(got, std::string("new") + '\0');
  unit_close(8, true);
}

// A file being written is read back through its own name only while that
// name still leads to it; once another file has taken the name, the reads
// still give this file's bytes.
TEST(UnitRecords, ReadsBackTheFileWrittenWhenItsNameIsTaken) {
  ScratchDir dir;
  ASSERT_EQ(unit_open(3, "n.bin", spec(UnitForm::kUnformatted, UnitAccess::kCreate)), kIoOk);
  for (std::size_t n : {10, 20}) ASSERT_EQ(unit_write_record(3, record_of(n)), kIoOk);
  dir.write("other.bin", "not the file");
  std::filesystem::rename(dir.path() / "other.bin", dir.path() / "n.bin");
  ASSERT_EQ(unit_rewind(3), kIoOk);
  std::string got;
  for (std::size_t n : {10, 20}) {
    ASSERT_EQ(unit_read_record(3, got), kIoOk);
    EXPECT_EQ(got, record_of(n));
  }
  EXPECT_EQ(unit_read_record(3, got), kIoEnd);
  unit_close(3, true);
}

TEST(UnitRecords, DamagedFramesAreReportedNotTrusted) {
  std::string good = bytes({0xFD, 0x28}) + "0123456789" + bytes({0x2C});
  struct Case {
    const char* name;
    std::string file;
    std::optional<RecordFraming> framing = std::nullopt;  // unset: this build's own
  };
  const std::vector<Case> cases = {
      {"cut inside the data", good.substr(0, 8)},
      {"cut inside the trailer", good.substr(0, good.size() - 1)},
      {"trailer byte damaged", good.substr(0, good.size() - 1) + bytes({0x30})},
      {"leading marker torn", bytes({0xFD, 0x03, 0x01})},
      {"length of a gigabyte", bytes({0xFD, 0xFF, 0xFF, 0xFF, 0x3F, 1, 2, 3})},
      {"no file mark", bytes({0x28}) + "0123456789" + bytes({0x2C})},
      {"length of 2^31 - 1 bytes", bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 2}), RecordFraming::kKavenor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.write("d.bin", c.file);
    // Read in a child of its own, whose peak memory tells what the read took: a length past
    // the end of the file is refused before any buffer is taken for it.
    const ChildRun run = run_in_child([&] {
      if (unit_open(2, "d.bin", spec(UnitForm::kUnformatted, UnitAccess::kRead, 0, c.framing)) !=
          kIoOk) {
        return -1;
      }
      std::string got;
      return unit_read_record(2, got);
    });
    EXPECT_EQ(run.result, kIoBadFrame);
    if (run.growth_kib >= 0) {
      EXPECT_LT(run.growth_kib, 64 * 1024) << "KiB taken by the read";
    }
  }
}

// A file read in order in small pieces, lines or records, comes through
// windows that grow to their full size: a megabyte takes a few dozen reads
// of the system, not thousands.
TEST(UnitReads, AFileReadInOrderTakesFewSystemReads) {
  struct Case {
    const char* name;
    UnitForm form;
    std::function<int(std::string&)> next;
  };
  const Case cases[] = {
      {"lines", UnitForm::kFormatted, [](std::string& got) { return unit_read_line(1, kTestLineKept, got); }},
      {"records", UnitForm::kUnformatted,
       [](std::string& got) { return unit_read_record(1, got); }},
  };
  const std::string piece(60, 'p');
  constexpr int kPieces = (1 << 20) / 60 + 1;  // a megabyte and more, framed or not
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    ASSERT_EQ(unit_open(1, "f", spec(c.form, UnitAccess::kCreate)), kIoOk);
    for (int k = 0; k < kPieces; ++k) {
      ASSERT_EQ(c.form == UnitForm::kFormatted ? unit_write_line(1, piece)
                                               : unit_write_record(1, piece),
                kIoOk);
    }
    ASSERT_EQ(unit_close(1, true), kIoOk);
    ASSERT_GE(std::filesystem::file_size(dir.path() / "f"), std::uintmax_t{1} << 20);
    ASSERT_EQ(unit_open(1, "f", spec(c.form, UnitAccess::kRead)), kIoOk);
    std::string got;
    int pieces = 0;
    const long long before = proc_self_count("io", "syscr:");
    while (c.next(got) == kIoOk && got == piece) ++pieces;
    const long long reads = proc_self_count("io", "syscr:") - before;
    unit_close(1, true);
    EXPECT_EQ(pieces, kPieces);
    if (before >= 0) {
      EXPECT_LE(reads, 32) << "reads of the system";
    }
  }
}

TEST(UnitLines, LinesReadWriteBackspaceAndWidth) {
  ScratchDir dir;
  ASSERT_EQ(unit_open(4, "t.txt", spec(UnitForm::kFormatted, UnitAccess::kCreate, 8)), kIoOk);
  for (const char* line : {"first", "", "third"}) ASSERT_EQ(unit_write_line(4, line), kIoOk);
  EXPECT_EQ(unit_write_line(4, "too long!"), kIoTooLong);
  ASSERT_EQ(unit_rewind(4), kIoOk);
  std::string line;
  EXPECT_EQ(unit_read_line(4, kTestLineKept, line), kIoOk);
  EXPECT_EQ(line, "first");
  EXPECT_EQ(unit_read_line(4, kTestLineKept, line), kIoOk);
  EXPECT_EQ(line, "");
  EXPECT_EQ(unit_read_line(4, kTestLineKept, line), kIoOk);
  EXPECT_EQ(unit_read_line(4, kTestLineKept, line), kIoEnd);
  EXPECT_EQ(unit_backspace(4), kIoOk);  // undoes the end
  EXPECT_EQ(unit_backspace(4), kIoOk);
  EXPECT_EQ(unit_backspace(4), kIoOk);
  EXPECT_EQ(unit_read_line(4, kTestLineKept, line), kIoOk);
  EXPECT_EQ(line, "");
  EXPECT_EQ(unit_read_line(4, kTestLineKept, line), kIoOk);
  EXPECT_EQ(line, "third");
  ASSERT_EQ(unit_close(4, true), kIoOk);
  EXPECT_EQ(dir.read("t.txt"), "first\n\nthird\n");

  // A last line without its line end, and carriage returns before line ends.
  dir.write("c.txt", "a\r\nbb\r\nlast");
  ASSERT_EQ(unit_open(4, "c.txt", spec(UnitForm::kFormatted, UnitAccess::kRead)), kIoOk);
  std::vector<std::string> seen;
  while (unit_read_line(4, kTestLineKept, line) == kIoOk) seen.push_back(line);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "bb", "last"}));
  ASSERT_EQ(unit_backspace(4), kIoOk);
  ASSERT_EQ(unit_backspace(4), kIoOk);
  EXPECT_EQ(unit_read_line(4, kTestLineKept, line), kIoOk);
  EXPECT_EQ(line, "last");
  unit_close(4, true);

  // Lines kept in a few columns: the rest is passed over, its first
  // character that is not blank shown, and a blank last line without its
  // end, passed over whole, is still a line.
  dir.write("k.txt", "abcdef\nab   x\n      ");
  ASSERT_EQ(unit_open(4, "k.txt", spec(UnitForm::kFormatted, UnitAccess::kRead)), kIoOk);
  seen.clear();
  while (unit_read_line(4, 2, line) == kIoOk) seen.push_back(line);
  EXPECT_EQ(seen, (std::vector<std::string>{"abc", "abx", "  "}));
  unit_close(4, true);
  ASSERT_EQ(unit_open(4, "k.txt", spec(UnitForm::kFormatted, UnitAccess::kRead)), kIoOk);
  int lines = 0;
  while (unit_read_line(4, 0, line) == kIoOk) ++lines;
  EXPECT_EQ(lines, 3);
  unit_close(4, true);
}

TEST(UnitLines, FailedWriteLeavesOnlyTheWholeLinesWritten) {
  // A file-size limit stands for a full disk: lines stop fitting part way.
  ScratchDir dir;
  ASSERT_EQ(unit_open(1, "f.txt", spec(UnitForm::kFormatted, UnitAccess::kCreate)), kIoOk);
  const std::string line(29, 'x');  // 30 bytes with its line end
  int failed_at = 0;
  ASSERT_TRUE(with_file_size_limit(100, [&] {
    for (int k = 1; k <= 5 && failed_at == 0; ++k) {
      if (unit_write_line(1, line) != kIoOk || unit_flush(1) != kIoOk) failed_at = k;
    }
  }));
  EXPECT_EQ(failed_at, 4);
  // With room again the next line follows the last whole one: no cut line, no gap.
  EXPECT_EQ(unit_write_line(1, "end"), kIoOk);
  ASSERT_EQ(unit_close(1, true), kIoOk);
  EXPECT_EQ(dir.read("f.txt"), line + "\n" + line + "\n" + line + "\nend\n");
}

TEST(UnitLines, PipeIsReadToItsEndAndStepsBackOnlyOverWhatWasRead) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo("answers", 0600), 0);
  // The writer runs beside the reader, as the shell of a batch script does.
  ASSERT_EQ(system_within("printf 'one\\ntwo\\nthree' > answers &"), 0);
  // The opening and the reads wait for the writer.
  const WaitGuard guard("a read of the pipe");
  ASSERT_EQ(unit_open(1, "answers", spec(UnitForm::kFormatted, UnitAccess::kRead)), kIoOk);
  std::string line;
  ASSERT_EQ(unit_read_line(1, kTestLineKept, line), kIoOk);
  EXPECT_EQ(line, "one");
  // Back to the start over the line just read, as the check of a file's first line does.
  ASSERT_EQ(unit_rewind(1), kIoOk);
  for (const char* want : {"one", "two"}) {
    ASSERT_EQ(unit_read_line(1, kTestLineKept, line), kIoOk);
    EXPECT_EQ(line, want);
  }
  ASSERT_EQ(unit_backspace(1), kIoOk);
  for (const char* want : {"two", "three"}) {
    ASSERT_EQ(unit_read_line(1, kTestLineKept, line), kIoOk);
    EXPECT_EQ(line, want);
  }
  EXPECT_EQ(unit_read_line(1, kTestLineKept, line), kIoEnd);
  EXPECT_EQ(unit_write_line(1, "four"), kIoReadOnly);
  // Neither written nor deleted: the pipe stays.
  EXPECT_EQ(unit_close(1, false), kIoNotPlainFile);
  EXPECT_TRUE(dir.exists("answers"));
  EXPECT_EQ(unit_open(1, "answers", spec(UnitForm::kFormatted, UnitAccess::kReadWrite)),
            kIoNotPlainFile);
  EXPECT_EQ(delete_file("answers"), kIoNotPlainFile);
}

TEST(UnitDirect, RecordsByNumberArePaddedAndMustExist) {
  ScratchDir dir;
  ASSERT_EQ(unit_open(8, "d.dat", spec(UnitForm::kDirectFormatted, UnitAccess::kCreate, 6)), kIoOk);
  ASSERT_EQ(unit_write_direct(8, 3, "third"), kIoOk);
  ASSERT_EQ(unit_write_direct(8, 1, "first!"), kIoOk);
  EXPECT_EQ(unit_write_direct(8, 2, "seven!!"), kIoTooLong);
  std::string got;
  EXPECT_EQ(unit_read_direct(8, 3, got), kIoOk);
  EXPECT_EQ(got, "third ");
  EXPECT_EQ(unit_read_direct(8, 2, got), kIoOk);
  EXPECT_EQ(got, "      ");
  EXPECT_EQ(unit_read_direct(8, 4, got), kIoNoRecord);
  EXPECT_EQ(unit_read_direct(8, 0, got), kIoNoRecord);
  EXPECT_EQ(unit_rewind(8), kIoWrongForm);
  ASSERT_EQ(unit_close(8, true), kIoOk);
  EXPECT_EQ(dir.read("d.dat"), "first!      third ");

  ASSERT_EQ(unit_open(8, "u.dat", spec(UnitForm::kDirectUnformatted, UnitAccess::kCreate, 4)), kIoOk);
  ASSERT_EQ(unit_write_direct(8, 2, "ab"), kIoOk);
  unit_close(8, true);
  EXPECT_EQ(dir.read("u.dat"), std::string(4, '\0') + "ab" + std::string(2, '\0'));
}

TEST(UnitStream, BytesAndAShortReadAtTheEnd) {
  ScratchDir dir;
  ASSERT_EQ(unit_open(9, "s.bin", spec(UnitForm::kStream, UnitAccess::kCreate)), kIoOk);
  ASSERT_EQ(unit_write_bytes(9, "hello"), kIoOk);
  ASSERT_EQ(unit_rewind(9), kIoOk);
  std::string got;
  EXPECT_EQ(unit_read_bytes(9, 3, got), kIoOk);
  EXPECT_EQ(got, "hel");
  EXPECT_EQ(unit_read_bytes(9, 3, got), kIoEnd);
  EXPECT_EQ(got, "lo");
  EXPECT_EQ(unit_backspace(9), kIoWrongForm);
  unit_close(9, true);
}

TEST(UnitTable, OpeningClosingAndQueries) {
  ScratchDir dir;
  dir.write("old.txt", "x\n");
  EXPECT_FALSE(unit_connected(1));
  EXPECT_EQ(unit_file_name(1), "");
  ASSERT_EQ(unit_open(1, "old.txt   ", spec(UnitForm::kFormatted, UnitAccess::kRead)), kIoOk);
  EXPECT_TRUE(unit_connected(1));
  EXPECT_EQ(unit_file_name(1), "old.txt");
  EXPECT_EQ(unit_open(1, "other.txt", spec(UnitForm::kFormatted, UnitAccess::kCreate)), kIoUnitInUse);
  EXPECT_EQ(unit_write_line(1, "y"), kIoReadOnly);
  EXPECT_EQ(unit_end_file(1), kIoReadOnly);
  std::string got;
  EXPECT_EQ(unit_read_record(1, got), kIoWrongForm);
  EXPECT_EQ(unit_open(2, "old.txt", spec(UnitForm::kFormatted, UnitAccess::kCreate)), EEXIST);
  EXPECT_GT(unit_open(2, "missing.txt", spec(UnitForm::kFormatted, UnitAccess::kRead)), 0);
  EXPECT_EQ(unit_open(5, "x.txt", spec(UnitForm::kFormatted, UnitAccess::kCreate)), kIoBadUnit);
  EXPECT_EQ(unit_open(2, "   ", spec(UnitForm::kFormatted, UnitAccess::kCreate)), kIoBadArgument);
  // A NUL byte would cut the name short at the system: "old.txt<NUL>x" must not reach old.txt.
  const std::string cut_name = std::string("old.txt") + '\0' + "x";
  EXPECT_EQ(unit_open(2, cut_name, spec(UnitForm::kFormatted, UnitAccess::kRead)), kIoBadArgument);
  EXPECT_EQ(delete_file(cut_name), kIoBadArgument);
  bool cut_exists = true;
  EXPECT_EQ(file_exists(cut_name, cut_exists), kIoBadArgument);
  EXPECT_FALSE(cut_exists);
  EXPECT_TRUE(dir.exists("old.txt"));
  EXPECT_EQ(unit_read_line(2, kTestLineKept, got), kIoNotConnected);
  EXPECT_EQ(unit_close(2, true), kIoNotConnected);

  bool exists = false;
  EXPECT_EQ(file_exists("old.txt ", exists), kIoOk);
  EXPECT_TRUE(exists);
  ASSERT_EQ(unit_close(1, false), kIoOk);
  EXPECT_EQ(file_exists("old.txt", exists), kIoOk);
  EXPECT_FALSE(exists);
  EXPECT_EQ(delete_file("old.txt"), kIoOk);
  EXPECT_FALSE(io_status_text(kIoBadFrame).empty());
  EXPECT_TRUE(io_status_text(kIoEnd).empty());
}

}  // namespace
