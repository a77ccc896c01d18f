// The record framings byte for byte, the framing query and copy, the test
// on opening, the conversion and the converted-copy names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/framing_conversion.h"
#include "files/framing_markers.h"
#include "files/framing_test_copy.h"
#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/run_control.h"
#include "run/story/run_end.h"
#include "run/text/text_primitives.h"
#include "support/deadline.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "run/story/files_deleted_at_end.h"

namespace {


// Takes ints so that values above 0x7F can be listed without a cast; a zero byte is kept like any
// other.
std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

std::string record_of(std::size_t n) {
  std::string s(n, '\0');
  // A byte depends on its place and on the record's length, so shifted or exchanged records show
  // up. For n = 10 the bytes begin 10, 17, 24.
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + n) & 0xFF);
  return s;
}


// An ASSERT that fails in here ends only this helper; the calling test goes on.
void write_records(const std::string& name, RecordFraming framing, const std::vector<std::string>& records) {
  UnitOpenSpec spec;
  spec.form = UnitForm::kUnformatted;
  spec.access = UnitAccess::kCreate;
  spec.framing = framing;
  ASSERT_EQ(unit_open(20, name, spec), kIoOk);
  for (const std::string& r : records) ASSERT_EQ(unit_write_record(20, r), kIoOk);
  ASSERT_EQ(unit_close(20, true), kIoOk);
}

std::vector<std::string> read_records(const std::string& name, RecordFraming framing) {
  UnitOpenSpec spec;
  spec.form = UnitForm::kUnformatted;
  spec.framing = framing;
  std::vector<std::string> out;
  if (unit_open(20, name, spec) != kIoOk) return out;
  std::string r;
  int rc = kIoOk;
  while ((rc = unit_read_record(20, r)) == kIoOk) out.push_back(r);
  // Reading stops at the first result other than kIoOk. It must be the end of the file, or a bad
  // frame would pass for a short list.
  EXPECT_EQ(rc, kIoEnd);
  unit_close(20, true);
  return out;
}

// A run environment with this build's framing settings and a start day.
struct FramingEnv {
  // The members env and dir are built before this body runs, so they are in place when the
  // settings are made. The framing test and the conversion are switched on here; a test that needs
  // one off does so itself. Without TEMP, copies are named in the current folder.
  FramingEnv() {
    std::string errmes = errmes70();
    VXSCMP(errmes);
    VXSTLF(1, errmes);
    VXSCLF(1, 1, errmes);
    // The day goes into the names of converted copies as three digits, followed by a serial number
    // of four: v0450001.
    run_control_store().integer(49) = 45;
    unsetenv("TEMP");
  }
  RunEnvForTest env;
  ScratchDir dir;
};

struct Answer {
  int finished = 0;
  int answer = 0;
  std::string errmes = errmes70();
};

// In the codes, f1 is the Ostry framing and f2 the Kavenor framing; q asks about the start of the
// file, and t goes through the records. The blank defaults for wr and newfil mean that no copy is
// written.
Answer ask(const std::string& rd, const std::string& oldfil, const std::string& wr = "   ",
           const std::string& newfil = " ") {
  Answer a;
  VXTCLF(rd, oldfil, wr, newfil, 1, a.finished, a.answer, a.errmes);
  return a;
}

// A marker is the length times 4 plus the number of extra bytes, lowest byte first: 100 gives 401
// = 0x191, so 0x91 0x01. One byte reaches to 63, two reach to 16383, and 16384 needs a third. The
// trailing marker has the same bytes reversed, so its last byte tells a reader coming from behind
// how many belong to it.
TEST(FramingMarkers, WorkedExamplesByteForByte) {
  FramingEnv fx;
  struct Case {
    int value;
    std::string leading, trailing;
  };
  const std::vector<Case> cases = {
      {0, bytes({0x00}), bytes({0x00})},        {10, bytes({0x28}), bytes({0x28})},
      {11, bytes({0x2C}), bytes({0x2C})},       {63, bytes({0xFC}), bytes({0xFC})},
      {64, bytes({0x01, 0x01}), bytes({0x01, 0x01})},
      {100, bytes({0x91, 0x01}), bytes({0x01, 0x91})},
      {102, bytes({0x99, 0x01}), bytes({0x01, 0x99})},
      {16383, bytes({0xFD, 0xFF}), bytes({0xFF, 0xFD})},
      {16384, bytes({0x02, 0x00, 0x01}), bytes({0x01, 0x00, 0x02})},
      {16387, bytes({0x0E, 0x00, 0x01}), bytes({0x01, 0x00, 0x0E})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    UnitOpenSpec stream;
    stream.form = UnitForm::kStream;
    stream.access = UnitAccess::kCreate;
    ASSERT_EQ(unit_open(30, "m.bin", stream), kIoOk);
    std::string errmes = errmes70();
    int extra = -1;
    WR_LSE(30, 's', c.value, extra, errmes);
    EXPECT_EQ(extra, static_cast<int>(c.leading.size()) - 1);
    WR_LSE(30, 'e', c.value, extra, errmes);
    ASSERT_EQ(unit_rewind(30), kIoOk);
    int length = 0;
    int eof = 0;
    GET_RL(30, 1, length, extra, eof, errmes);
    EXPECT_EQ(length, c.value);
    EXPECT_EQ(extra, static_cast<int>(c.leading.size()) - 1);
    EXPECT_FALSE(is_error(errmes));
    unit_close(30, true);
    EXPECT_EQ(fx.dir.read("m.bin"), c.leading + c.trailing);
    delete_file("m.bin");
  }
  // The end of the file where a marker would begin, inside one, and a bad position letter.
  fx.dir.write("e.bin", bytes({0x01}));
  UnitOpenSpec stream;
  stream.form = UnitForm::kStream;
  ASSERT_EQ(unit_open(30, "e.bin", stream), kIoOk);
  std::string errmes = errmes70();
  int length = 0, extra = 0, eof = 0;
  GET_RL(30, 1, length, extra, eof, errmes);
  EXPECT_EQ(trim_right(errmes), "E--END OF FILE DURING READ");
  errmes = errmes70();
  GET_RL(30, 1, length, extra, eof, errmes);
  EXPECT_EQ(eof, 1);
  EXPECT_EQ(length, -1);
  EXPECT_FALSE(is_error(errmes));
  WR_LSE(30, 'x', 1, extra, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Unexpected ACTION");
}

TEST(FramingQuery, AnswersOnlyForACompleteFirstLength) {
  FramingEnv fx;
  write_records("ostry.har", RecordFraming::kOstry, {"HEAD", "    rest of the array"});
  fx.dir.write("kavenor.har", kavenor({"HEAD", "    rest"}));
  fx.dir.write("kavenor.bin", kavenor({"longer first record"}));
  fx.dir.write("empty.bin", "");
  fx.dir.write("short.bin", bytes({4, 0, 0}));
  fx.dir.write("mark.bin", bytes({0xFD}));
  fx.dir.write("text.txt", "HEAD\n");
  struct Case {
    const char* code;
    const char* file;
    int answer;
  };
  // A file that is empty, cut short or absent is answered with 0 and no error, just like one of
  // the other framing. The first record's length matters too: kavenor.bin is soundly framed, but
  // its first record has 19 bytes where HEAD has 4, and the answer is 0.
  const std::vector<Case> cases = {
      {"f2q", "kavenor.har", 1}, {"f2q", "ostry.har", 0},   {"f1q", "ostry.har", 1},
      {"f1q", "kavenor.har", 0}, {"f2q", "kavenor.bin", 0}, {"f1q", "text.txt", 0},
      {"f2q", "empty.bin", 0},   {"f2q", "short.bin", 0},   {"f2q", "mark.bin", 0},
      {"f1q", "mark.bin", 0},    {"f1q", "empty.bin", 0},   {"f2q", "missing.bin", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.file);
    Answer a = ask(c.code, c.file);
    EXPECT_EQ(a.finished, 1);
    EXPECT_EQ(a.answer, c.answer);
    EXPECT_FALSE(is_error(a.errmes));
  }
  EXPECT_EQ(trim_right(ask("f3q", "ostry.har").errmes), "E-Unexpected RDFLTP");
  EXPECT_EQ(trim_right(ask("f1t", "ostry.har", "f3t", "x").errmes), "E-Unexpected WRFLTP");
}

TEST(FramingCopy, BothDirectionsRecordForRecord) {
  FramingEnv fx;
  // The lengths lie on both sides of the steps in marker size, 63 to 64 and 16383 to 16384, and
  // include an empty record, which must not be dropped.
  const std::vector<std::string> records = {record_of(4),   record_of(0),     record_of(63),   record_of(64),
                                            record_of(100), record_of(16383), record_of(16384), record_of(70000)};
  fx.dir.write("k.bin", kavenor(records));
  // An older file under the new name has to be replaced as a whole.
  fx.dir.write("old.bin", "stale");
  Answer a = ask("f2t", "k.bin", "f1t", "old.bin");
  EXPECT_EQ(a.finished, 1);
  EXPECT_EQ(a.answer, 1);
  EXPECT_EQ(read_records("old.bin", RecordFraming::kOstry), records);

  a = ask("f1t", "old.bin", "f2t", "back.bin");
  EXPECT_EQ(a.answer, 1);
  EXPECT_EQ(fx.dir.read("back.bin"), kavenor(records));

  // Reading through every record without writing a copy.
  a = ask("f1t", "old.bin");
  EXPECT_EQ(a.answer, 1);
}

TEST(FramingCopy, DamagedFramesLeaveNoCopy) {
  FramingEnv fx;
  std::string good = kavenor({"HEAD", "    some data"});
  struct Case {
    const char* name;
    std::string file;
    int answer;
    const char* error;
  };
  std::string mismatch = good;
  // The fourth byte from the end is the lowest byte of the last trailing length. The record has 13
  // bytes, so 12 makes its two lengths disagree.
  mismatch[mismatch.size() - 4] = 12;
  // Lengths that disagree give answer 0 without an error text, while a file that ends inside a
  // frame sets an error as well. Cutting 6 bytes takes the trailing length and the last two bytes
  // of data.
  const std::vector<Case> cases = {
      {"trailing length differs", mismatch, 0, ""},
      {"cut inside the data", good.substr(0, good.size() - 6), 0, "E--END OF FILE DURING READ"},
      {"cut inside a length", good + bytes({9, 0}), 0, "E--END OF FILE DURING READ"},
      {"length of 2 gigabytes", kavenor({"HEAD"}) + bytes({0xFF, 0xFF, 0xFF, 0x7F, 1}), 0,
       "E--END OF FILE DURING READ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx.dir.write("bad.bin", c.file);
    Answer a = ask("f2t", "bad.bin", "f1t", "copy.bin");
    EXPECT_EQ(a.answer, c.answer);
    EXPECT_EQ(std::string(trim_right(a.errmes)), c.error);
    EXPECT_FALSE(fx.dir.exists("copy.bin"));
    // The same environment serves the next case, so a unit left connected would carry over into
    // it.
    EXPECT_FALSE(unit_connected(1));
    EXPECT_FALSE(unit_connected(2));
  }
  // A sound Kavenor record one byte longer than an Ostry record can be: no
  // marker can hold its length, so the copy is incomplete. The file is sparse.
  {
    const std::int64_t length = kOstryMaxRecord + 1;
    std::string frame;
    for (int k = 0; k < 4; ++k) frame.push_back(static_cast<char>((length >> (8 * k)) & 0xFF));
    fx.dir.write("huge.bin", kavenor({"HEAD"}) + frame);
    // The HEAD record takes 4 + 4 + 4 = 12 bytes, and the other 4 are the second record's leading
    // length.
    const auto data_end = static_cast<std::uintmax_t>(12 + 4 + length);
    // Growing the file supplies the record's data as zeros without writing them.
    std::filesystem::resize_file(fx.dir.path() / "huge.bin", data_end);
    // The unnamed stream is closed at the end of this statement, so the trailing length is in the
    // file before the size is checked.
    std::ofstream(fx.dir.path() / "huge.bin", std::ios::binary | std::ios::app) << frame;
    ASSERT_EQ(std::filesystem::file_size(fx.dir.path() / "huge.bin"), data_end + 4);
    Answer a = ask("f2t", "huge.bin", "f1t", "copy.bin");
    EXPECT_EQ(a.finished, 1);
    EXPECT_EQ(a.answer, 0);
    EXPECT_EQ(std::string(trim_right(a.errmes)), "");
    EXPECT_FALSE(fx.dir.exists("copy.bin"));
    std::filesystem::remove(fx.dir.path() / "huge.bin");
  }
  // A damaged Ostry trailer: the byte count in its last byte is wrong.
  fx.dir.write("o.bin", bytes({0xFD, 0x28}) + "0123456789" + bytes({0x2D}));
  Answer a = ask("f1t", "o.bin", "f2t", "copy.bin");
  EXPECT_EQ(a.finished, 1);
  EXPECT_EQ(a.answer, 0);
  EXPECT_FALSE(fx.dir.exists("copy.bin"));
}

TEST(FramingOnOpening, TestSetsTheOpenStatusWord) {
  FramingEnv fx;
  fx.dir.write("k.har", kavenor({"HEAD"}));
  write_records("o.har", RecordFraming::kOstry, {"HEAD"});
  std::string errmes = errmes70();
  int status = 0;
  VXKRMTBF("o.har", status, errmes);
  EXPECT_EQ(status, 0);
  VXKRMTBF("k.har", status, errmes);
  EXPECT_EQ(status, 21);
  // Set back because the call before left 21. With the framing test switched off, the Kavenor file
  // must leave it at 0.
  status = 0;
  VXSTLF(0, errmes);
  VXKRMTBF("k.har", status, errmes);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(is_error(errmes));

  // The framing test is switched on again below, and a letter it does not know has to give an
  // error.
  run_control_store().pos(27) = 'Z';
  VXSTLF(1, errmes);
  VXKRMTBF("k.har", status, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Unexpected CMPILE");
}

TEST(FramingOnOpening, ConversionMakesAReportedTemporaryCopy) {
  FramingEnv fx;
  fx.dir.write("k.har", kavenor({"HEAD", "    values"}));
  ASSERT_EQ(setenv("TEMP", (fx.dir.path() / "tmp").c_str(), 1), 0);
  std::filesystem::create_directory(fx.dir.path() / "tmp");
  std::string errmes = errmes70();
  int converted = 0;
  std::string name(256, ' ');
  VXCVBF("k.har", converted, name, errmes);
  EXPECT_FALSE(is_error(errmes));
  ASSERT_EQ(converted, 1);
  const std::string copy(trim_right(name));
  EXPECT_EQ(copy, (fx.dir.path() / "tmp" / "v0450001.tmv").string());
  EXPECT_EQ(read_records(copy, RecordFraming::kOstry), (std::vector<std::string>{"HEAD", "    values"}));
  EXPECT_NE(fx.env.terminal.text().find("[Converted Kavenor file \"k.har\" to Ostry file"), std::string::npos)
      << fx.env.terminal.text();
  // The copy has to be on the list of files to delete. Comparing with exactly this one name needs
  // the list to be empty when the test starts.
  EXPECT_EQ(files_to_delete_at_end(), std::vector<std::string>{copy});

  // A file already in this build's framing is opened as it is.
  write_records("o.har", RecordFraming::kOstry, {"HEAD"});
  VXCVBF("o.har", converted, name, errmes);
  EXPECT_EQ(converted, 0);
  EXPECT_EQ(trim_right(name), "o.har");

  // A damaged file is not converted, and its incomplete copy is gone at once.
  std::string damaged = kavenor({"HEAD", "    values"});
  // The record has 10 bytes, and its trailing length now says 9.
  damaged[damaged.size() - 4] = 9;
  fx.dir.write("bad.har", damaged);
  VXCVBF("bad.har", converted, name, errmes);
  EXPECT_FALSE(is_error(errmes));
  EXPECT_EQ(converted, 0);
  EXPECT_EQ(trim_right(name), "bad.har");
  // Counts the entries in the folder: only the first copy is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fx.dir.path() / "tmp"),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(files_to_delete_at_end(), std::vector<std::string>{copy});

  // With conversion off nothing is converted.
  VXSCLF(0, 0, errmes);
  VXCVBF("k.har", converted, name, errmes);
  EXPECT_EQ(converted, 0);
  EXPECT_EQ(trim_right(name), "k.har");

  // The end of the run deletes the copies.
  EXPECT_THROW(VXSTOP(errmes70()), RunEnd);
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_TRUE(files_to_delete_at_end().empty());
  // The variable belongs to the process and would outlast fx.
  unsetenv("TEMP");
}

TEST(FramingOnOpening, ConvertedCopyNames) {
  FramingEnv fx;
  std::string errmes = errmes70();
  std::string name(256, ' ');
  VXKRMTMN(".tmv", name, errmes);
  EXPECT_EQ(trim_right(name), "./v0450001.tmv");
  EXPECT_TRUE(fx.dir.exists("v0450001.tmv"));  // held by its empty file until the copy replaces it
  fx.dir.write("v0450001.tmv", "");
  // A TEMP of blanks alone counts as no folder. The first name is taken, so the next call has to
  // move on to 0002.
  ASSERT_EQ(setenv("TEMP", "   ", 1), 0);
  VXKRMTMN(".tmv", name, errmes);
  EXPECT_EQ(trim_right(name), "./v0450002.tmv");
  EXPECT_FALSE(is_error(errmes));

  // A folder that leaves no room for the name is refused, not cut.
  const std::string folder(250, 'f');
  // 250 characters, a slash and the 12 of v0450001.tmv make 263, more than the 256 that name
  // holds.
  ASSERT_EQ(setenv("TEMP", folder.c_str(), 1), 0);
  fx.env.terminal.clear();
  errmes = errmes70();
  VXKRMTMN(".tmv", name, errmes);
  EXPECT_EQ(trim_right(errmes), "E-TEMP folder name too long");
  EXPECT_EQ(trim_right(name), "./v0450002.tmv");
  const std::string shown = fx.env.terminal.text();
  EXPECT_NE(shown.find("The temporary folder name"), std::string::npos) << shown;
  EXPECT_NE(shown.find("(ERROR RETURN FROM ROUTINE: VXKRMTMN)\n   (E-TEMP folder name too long)\n"),
            std::string::npos)
      << shown;

  errmes = errmes70();
  // No year has a day 367. TEMP still holds the overlong folder, so getting this error shows that
  // the day is checked first.
  run_control_store().integer(49) = 367;
  VXKRMTMN(".tmv", name, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Unexpected DAYNO");

  // A folder holding a control character is refused before any copy name is made in it.
  run_control_store().integer(49) = 45;
  // The escape ends before m, which is no hexadecimal digit, so it stands for the single byte
  // 0x01. The day is valid again, which leaves the folder as the only cause of refusal.
  std::filesystem::create_directory(fx.dir.path() / "t\x01mp");
  ASSERT_EQ(setenv("TEMP", "t\x01mp", 1), 0);
  errmes = errmes70();
  VXKRMTMN(".tmv", name, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Control character in TEMP");
  EXPECT_EQ(trim_right(name), "./v0450002.tmv");
  EXPECT_TRUE(std::filesystem::is_empty(fx.dir.path() / "t\x01mp"));
  unsetenv("TEMP");
}

// A real peer: a Fortran run-time writes the Kavenor framing.
TEST(FramingPeer, GfortranRecordsAreRecognisedConvertedAndReadBack) {
  if (system_within("gfortran --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "gfortran is not installed";
  FramingEnv fx;
  // Fills each record by the rule of record_of: k counts from 1, so (k - 1) * 7 + length gives the
  // same byte as i * 7 + n there.
  fx.dir.write("w.f90",
               "program w\n"
               "  implicit none\n"
               "  integer :: lens(5) = [4, 0, 10, 100, 70000], i, k\n"
               "  character(len=70000) :: buf\n"
               "  open(10, file='peer.har', form='unformatted', access='sequential', status='replace')\n"
               "  do i = 1, 5\n"
               "    do k = 1, lens(i)\n"
               "      buf(k:k) = achar(mod((k - 1) * 7 + lens(i), 256))\n"
               "    end do\n"
               "    write(10) buf(1:lens(i))\n"
               "  end do\n"
               "  close(10)\n"
               "end program w\n");
  ASSERT_EQ(system_within("gfortran -o w w.f90 && ./w"), 0);
  std::vector<std::string> want;
  for (std::size_t n : {4, 0, 10, 100, 70000}) want.push_back(record_of(n));

  std::string errmes = errmes70();
  int status = 0;
  VXKRMTBF("peer.har", status, errmes);
  EXPECT_EQ(status, 21);
  int converted = 0;
  std::string name(256, ' ');
  VXCVBF("peer.har", converted, name, errmes);
  ASSERT_EQ(converted, 1);
  EXPECT_FALSE(is_error(errmes));
  const std::string copy(trim_right(name));
  EXPECT_EQ(read_records(copy, RecordFraming::kOstry), want);
  status = 0;
  // The copy must itself count as this build's framing, or opening it would call for another
  // conversion.
  VXKRMTBF(copy, status, errmes);
  EXPECT_EQ(status, 0);

  // The reverse: this build's records are refused by the query for the other framing.
  write_records("ours.har", RecordFraming::kOstry, want);
  Answer a = ask("f2q", "ours.har");
  EXPECT_EQ(a.finished, 1);
  EXPECT_EQ(a.answer, 0);
  // The run does not end through VXSTOP here, so the copy has to be deleted by hand; the
  // conversion test above relies on starting with an empty list.
  delete_files_made_for_the_end();
}

}  // namespace
