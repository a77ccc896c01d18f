/*
 * Checks how sequential files are opened: which statuses and kinds are accepted, what the terminal
 * shows, and what is left on disk and in the unit after success or refusal. Most tests share a
 * fixture that gives them a scratch directory, a captured terminal and one unit number. They lay a
 * file down, open it through the fixture's helper, then compare the opened flag, the error text,
 * the open status, the terminal lines and the file's bytes. Opening a unit that is already
 * connected is refused, so tests that open repeatedly close all units in between. The last tests
 * need no fixture and cover the advice on file handles and the race for a new file's name.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

#include "files/character_matrix_put.h"
#include "files/prompted_open.h"
#include "run/units/file_positioning.h"
#include "run/text/io_status.h"
#include "run/units/record_frames.h"
#include "files/sequential_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/file_size_limit.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "support/test_units.h"

namespace {

// The error text as it stands when nothing has failed. Many refusals leave it untouched, so
// comparing with it shows only that no error was reported, not that a file was opened; the opened
// flag tells that.
const std::string kOk = errmes70();

class SequentialOpen : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the scratch directory and terminal already exist
  // when the unit number is drawn. Settings and open status are reset first because they outlive a
  // single test.
  SequentialOpen() {
    set_default_run_settings();
    reset_open_status();
    VXUNIT("new", unit, errmes);
  }
  // Runs before the members are destroyed, so files are closed while the scratch directory still
  // exists, even when a test ended early on a failed ASSERT.
  ~SequentialOpen() override { unit_close_all(); }

  // OPSFPN with the fixture's unit; returns the opened flag.
  int open(const std::string& name, const std::string& status, const std::string& kind,
           int recwid = 0) {
    // Starts at a value that is neither 0 nor 1, so an opener that returns without setting the
    // flag fails the comparison with either.
    int opened = -1;
    OPSFPN(unit, name, status, kind, recwid, reclen, opened, errmes);
    return opened;
  }

  // Writes records in the given framing, as another program would have.
  void write_records(const std::string& name, const std::vector<std::string>& records,
                     RecordFraming framing = RecordFraming::kOstry) {
    // A unit of its own leaves the fixture's unit free for the opening under test. A failing
    // ASSERT here leaves only this helper, not the calling test, and needs the void return type.
    int other = 0;
    VXUNIT("new", other, errmes);
    delete_file(name);
    UnitOpenSpec spec{UnitForm::kUnformatted, UnitAccess::kCreate, 0, framing};
    ASSERT_EQ(unit_open(other, name, spec), kIoOk);
    for (const std::string& r : records) ASSERT_EQ(unit_write_record(other, r), kIoOk);
    unit_close(other, true);
    VXUNIT("end", other, errmes);
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; on a failed read
  // the test records the failure and goes on with whatever the line holds.
  std::string next_line() {
    std::string line;
    EXPECT_EQ(unit_read_line(unit, kTestLineKept, line), kIoOk);
    return line;
  }

  // Declared first and so destroyed last, after the terminal and the rest of the run environment.
  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = kOk;
  int unit = 0;
  // Keeps the value of the latest opening, so a test has to look at it before it opens another
  // file.
  int reclen = -1;
};

// The text must not be longer than 70 characters: the subtraction is unsigned and would wrap to a
// huge count, making the string constructor throw. "MQPROG" has 6 characters and gets 64 blanks.
std::string pad70(const std::string& text) { return text + std::string(70 - text.size(), ' '); }

}  // namespace

// Replacing is checked in two stages: the file must be empty while it is still open, and must hold
// just the written line after closing, so neither old contents nor a trial record may survive.
TEST_F(SequentialOpen, NewFileReplacesTheOldOneAndLeavesNoTestRecord) {
  dir.write("out.txt", "old contents\n");
  EXPECT_EQ(open("out.txt", "new", "formatted"), 1);
  EXPECT_EQ(errmes, kOk);
  const std::vector<std::string> want = {"  ", "   (Existing file 'out.txt' has been deleted.)", "  ",
                                         " (Opened new file 'out.txt'.)"};
  EXPECT_EQ(env.terminal.lines, want);
  EXPECT_EQ(dir.read("out.txt"), "");
  ASSERT_EQ(unit_write_line(unit, "fresh"), kIoOk);
  unit_close_all();
  EXPECT_EQ(dir.read("out.txt"), "fresh\n");

  // "nwk" is "new" again; an unformatted new file starts empty after its file mark.
  reset_unit_pool();
  // Resetting the pool drops its record of units, so the fixture needs a fresh number before it
  // can open again.
  VXUNIT("new", unit, errmes);
  EXPECT_EQ(open("out.bin", "NWK", "unformatted"), 1);
  unit_close_all();
  EXPECT_EQ(dir.read("out.bin"), std::string(1, static_cast<char>(kOstryFileMark)));
}

TEST_F(SequentialOpen, RecordWidthsOfFormattedFiles) {
  struct Case {
    const char* name;
    int recwid;
    int want_reclen;
    int want_pool_width;
  };
  // The reported record length and the width kept by the pool are separate limits. A request of 40
  // gives 80 for both, while 50000 gives a record length of 32000 but a pool width of 999. With no
  // request the record length stays 0 and the pool still uses 80.
  const Case cases[] = {
      {"narrow raised to 80", 40, 80, 80},
      {"inside the range", 200, 200, 200},
      {"too wide for the pool", 50000, 32000, 999},
      {"none given", 0, 0, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unit_close_all();
    reset_unit_pool();
    VXUNIT("new", unit, errmes);
    EXPECT_EQ(open("wide.txt", "new", "formatted", c.recwid), 1);
    EXPECT_EQ(reclen, c.want_reclen);
    // The same argument carries the unit number in and the width out, so a copy is passed to keep
    // the fixture's unit from being overwritten.
    int width = unit;
    VXUNIT("width", width, errmes);
    EXPECT_EQ(width, c.want_pool_width);
  }
}

TEST_F(SequentialOpen, ArgumentsAreCheckedExactly) {
  struct Case {
    const char* name;
    std::string status;
    std::string kind;
    std::string want;
  };
  // An empty want means the arguments are accepted. Comparing a prefix of length 0 succeeds for
  // every text, which is why the loop then compares the whole error text with kOk.
  const Case cases[] = {
      {"status in capitals", "OLD", "formatted", ""},
      {"status with a trailing blank", "old ", "formatted", "E-UNEXPECTED STATUS OR TYPE"},
      {"unknown kind", "old", "text", "E-UNEXPECTED STATUS OR TYPE"},
      {"kind in capitals", "old", "HEADER", ""},
      {"old print file", "old", "print", "E--PRINT FILES CANNOT BE OLD FILES"},
      {"print file for writing", "wro", "print", "E--PRINT FILES CANNOT BE OLD FILES"},
  };
  dir.write("there.dat", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An accepted case leaves the unit connected. Without this close, the next opening could be
    // refused for the busy unit before its own arguments mattered.
    unit_close_all();
    errmes = kOk;
    open("there.dat", c.status, c.kind);
    EXPECT_EQ(errmes.substr(0, c.want.size()), c.want);
    if (c.want.empty()) {
      EXPECT_EQ(errmes, kOk);
    }
  }
  int opened = -1;
  errmes = kOk;
  // Called directly because the two layers word their complaint differently: this one names STATUS
  // or FORM, the one behind the helper STATUS OR TYPE.
  OPSEQ(unit, "there.dat", "old", "binary", 0, reclen, opened, errmes);
  EXPECT_EQ(errmes.substr(0, 27), "E-Unexpected STATUS or FORM");
}

TEST_F(SequentialOpen, MissingFileIsExplainedButIsNoError) {
  EXPECT_EQ(open("missing.txt", "old", "formatted"), 0);
  EXPECT_EQ(errmes, kOk);
  // The status word tells refusals apart: 0 here, 2 when an old version stands in the way of a new
  // file, 3 when the new file cannot be written, 21 for the other framing.
  EXPECT_EQ(open_status().word, 0);
  const std::vector<std::string> want = {
      "  ",
      "  **UNABLE TO OPEN FILE 'missing.txt'.",
      "  ",
      "  This may be because this file does not exist, or",
      "   because this is not a legal file name,",
      "   or an existing version of this file may be in use",
      "   in another application. If so, you will need to",
      "   close the file in that application before",
      "   proceeding here.",
  };
  EXPECT_EQ(env.terminal.lines, want);

  env.terminal.clear();
  int opened = -1;
  OPSEQ(unit, "   ", "old", "formatted", 0, reclen, opened, errmes);
  EXPECT_EQ(opened, 0) << "a blank name opens nothing";
  EXPECT_EQ(errmes, kOk);
  EXPECT_TRUE(env.terminal.lines.empty());
}

TEST_F(SequentialOpen, DirectoryInTheWayIsNeitherOpenedNorDeleted) {
  std::filesystem::create_directory(dir.path() / "folder");
  // A file inside the folder makes any removal of the folder visible at the end of the test.
  dir.write("folder/keep.txt", "x");
  EXPECT_EQ(open("folder", "old", "formatted"), 0);
  EXPECT_EQ(errmes, kOk);
  std::string shown = env.terminal.text();
  EXPECT_NE(shown.find("      (IOSTAT value is " + std::to_string(EISDIR) + ".)\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("  **UNABLE TO OPEN FILE 'folder'."), std::string::npos);

  env.terminal.clear();
  EXPECT_EQ(open("folder", "new", "formatted"), 0);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(open_status().word, 2);
  // The platform's reason, then the explanation.
  const std::vector<std::string> want = {
      "      (IOSTAT value is " + std::to_string(EISDIR) + ".)",
      "  ",
      " %% The run-time library's message for this error follows:",
      " " + io_status_text(EISDIR),
      "  ",
      "  ",
      "  **UNABLE TO OPEN NEW FILE 'folder'.",
      "  It seems that the existing version of this file",
      "   may be in use in another application.",
      "  If so, you will need to close the file in",
      "   that application before proceeding here.",
  };
  EXPECT_EQ(env.terminal.lines, want);
  EXPECT_TRUE(dir.exists("folder/keep.txt"));
  // A refused opening must leave the unit free, since a connected one would block the next
  // attempt.
  EXPECT_FALSE(unit_connected(unit));
}

TEST_F(SequentialOpen, NewFileThatCannotBeWrittenIsExplainedAndLeftNoTrace) {
  // A file-size limit of 0 bytes lets the file be created but not written.
  // The name as a prompted opener passes it: blank-padded to its field.
  int opened = -1;
  // The name is 8 characters plus 248 blanks, 256 in all. The messages expected below show it
  // without the padding. The lambda stores the flag by reference so that it can be checked once
  // the limit is lifted.
  ASSERT_TRUE(with_file_size_limit(
      0, [&] { opened = open("full.txt" + std::string(248, ' '), "new", "formatted"); }));

  EXPECT_EQ(opened, 0);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(open_status().word, 3);
  const std::vector<std::string> want = {
      "      (IOSTAT value is " + std::to_string(EFBIG) + ".)",
      "  ",
      " %% The run-time library's message for this error follows:",
      " " + io_status_text(EFBIG),
      "  ",
      "  ",
      "  **UNABLE TO OPEN NEW FILE 'full.txt'.",
      "  Unable to write to new file",
      " full.txt",
      "  Is this file open in another application or",
      "  is writing not permitted in this directory?",
  };
  EXPECT_EQ(env.terminal.lines, want);
  // The file was created before the write failed, so its absence shows that the opener removed it
  // again.
  EXPECT_FALSE(dir.exists("full.txt"));
  EXPECT_FALSE(unit_connected(unit));
}

TEST_F(SequentialOpen, UnitInUseIsRefusedBeforeAnythingIsDeleted) {
  dir.write("held.txt", "a\n");
  dir.write("victim.txt", "keep me\n");
  ASSERT_EQ(open("held.txt", "old", "formatted"), 1);
  // The order matters: the unit has to be checked before the old version is deleted, or victim.txt
  // would be lost for an opening that could not succeed. The error text stays clean, so the flag
  // is the only sign checked here.
  EXPECT_EQ(open("victim.txt", "new", "formatted"), 0);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(dir.read("victim.txt"), "keep me\n");
}

TEST_F(SequentialOpen, EchoOfOpeningsCanBeSwitchedOff) {
  dir.write("a.txt", "line\n");
  VXSEFO(0, errmes);
  EXPECT_EQ(open("a.txt", "old", "formatted"), 1);
  EXPECT_EQ(open("b.txt", "new", "formatted"), 0) << "the unit already holds a.txt";
  unit_close_all();
  // Drops whatever the refused opening showed, so that the empty terminal below speaks for the
  // successful one alone.
  env.terminal.clear();
  EXPECT_EQ(open("b.txt", "new", "formatted"), 1);
  EXPECT_TRUE(env.terminal.lines.empty());
}

TEST_F(SequentialOpen, ExistingFileForWritingStartsAtItsBeginning) {
  dir.write("rw.txt", "one\ntwo\n");
  EXPECT_EQ(open("rw.txt", "wro", "formatted"), 1);
  EXPECT_EQ(env.terminal.lines.back(), " (Opened, for writing, file 'rw.txt'.)");
  EXPECT_EQ(next_line(), "one");
  // Reading one line leaves the position after "one", so this write lands on "two" and not at the
  // start of the file.
  ASSERT_EQ(unit_write_line(unit, "TWO"), kIoOk);
  unit_close_all();
  EXPECT_EQ(dir.read("rw.txt"), "one\nTWO\n");

  // Appending: opened for writing, then positioned after its last line.
  EXPECT_EQ(open("rw.txt", "wro", "formatted"), 1);
  int at_end = 0;
  // Opening for writing starts at the first line, so without this call "three" would overwrite
  // "one" instead of following the last line.
  ENDSEQ(unit, "formatted", at_end, errmes);
  EXPECT_EQ(at_end, 1);
  ASSERT_EQ(unit_write_line(unit, "three"), kIoOk);
  unit_close_all();
  EXPECT_EQ(dir.read("rw.txt"), "one\nTWO\nthree\n");
}

TEST_F(SequentialOpen, CreationInformationOfOldFilesIsEchoedAndSkipped) {
  const std::string program = "MQPROG";
  const std::string release = "<VANTREX  Release 6.9.6 (test for Release 7)  October 2000>";
  // This text form has the marker, the program and the release on lines of their own, and no time.
  // The echo therefore shows three blanks between "created" and "by", where the time would stand.
  dir.write("made.txt", "CREI\n" + pad70(program) + "\n" + pad70(release) + "\nfirst data\n");
  EXPECT_EQ(open("made.txt", "old", "formatted"), 1);
  EXPECT_EQ(next_line(), "first data");
  const std::vector<std::string> want = {
      "  ", " (Opened existing file 'made.txt'.)", "  ",
      "  !  This file was created   by the program",
      "  !    MQPROG",
      "  !  which accesses some of the routines in the VANTREX software release",
      "  !    " + release, "  "};
  EXPECT_EQ(env.terminal.lines, want);

  unit_close_all();
  env.terminal.clear();
  dir.write("plain.txt", "first data\n");
  EXPECT_EQ(open("plain.txt", "old", "formatted"), 1);
  EXPECT_EQ(next_line(), "first data");
  EXPECT_NE(env.terminal.text().find(" !  (There is no CREATION information on this file.)"), std::string::npos);

  struct Case {
    const char* name;
    std::vector<std::string> records;
  };
  // After four blanks the second record holds 70-character fields: three in the long form (214
  // characters) and two in the short one (144). With no marker, the first record has been looked
  // at already and must still be the next one read.
  const Case cases[] = {
      {"long form", {"CREI", "    " + pad70(program) + pad70(release) + pad70("at 10:00:00 on 01-JAN-2001"), "DATA"}},
      {"older short form", {"CREI", "    " + pad70(program) + pad70(release), "DATA"}},
      {"none", {"DATA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unit_close_all();
    write_records("made.bin", c.records);
    EXPECT_EQ(open("made.bin", "old", "unformatted"), 1);
    EXPECT_EQ(errmes, kOk);
    std::string record;
    EXPECT_EQ(unit_read_record(unit, record), kIoOk);
    EXPECT_EQ(record, "DATA");
  }
}

// Such a file is not opened: the caller treats it as a file that could not be opened.
TEST_F(SequentialOpen, UnreadableCreationInformationWarnsAndLeavesTheFileConnectedButNotOpened) {
  // The marker promises creation information, but the next record has 2 characters where the known
  // forms have 144 or 214.
  write_records("bad.bin", {"CREI", "xx"});
  // Switches off the echo only; the information is still read, so the warning must appear all the
  // same.
  VXSECI(0, errmes);
  EXPECT_EQ(open("bad.bin", "old", "unformatted"), 0);
  EXPECT_EQ(errmes.substr(0, 38), "W-Problem reading Creation Information");
  // The flag is 0 although the unit is connected, so a caller that wants to use the unit again has
  // to close it first.
  EXPECT_TRUE(unit_connected(unit));
  int warnings = -1;
  VXWRN("hm", warnings);
  EXPECT_EQ(warnings, 1);
  const std::string shown = env.terminal.text();
  EXPECT_NE(shown.find("  **ERROR reading Creation Information from this file.\n"
                       "     (FILE TYPE IS 'unformatted'.)\n"),
            std::string::npos);
  EXPECT_NE(shown.find("   %% WARNING. Problem in reading the Creation Information from this file..\n"
                       "  Despite that, continue executing the program.\n"),
            std::string::npos) << shown;
}

TEST_F(SequentialOpen, FileOfTheOtherFramingIsRefusedOrConverted) {
  write_records("other.har", {"HEAD", "payload"}, RecordFraming::kKavenor);
  // The first argument switches conversion: with 0 the file is refused with an explanation, with 1
  // further down the same file is converted and opened.
  VXSCLF(0, 0, errmes);
  EXPECT_EQ(open("other.har", "old", "header"), 0);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(open_status().word, 21);
  EXPECT_EQ(open_status().converted, 'n');
  const std::string shown = env.terminal.text();
  EXPECT_NE(shown.find("  **UNABLE TO OPEN EXISTING FILE 'other.har'.\n"
                       " This file is a Kavenor binary file. You need to convert it\n"
                       "  to a Ostry binary file before this program read it.\n"),
            std::string::npos)
      << shown;

  // An environment variable belongs to the whole process, so it is set just for the converting
  // open and removed afterwards, lest later tests inherit this path.
  setenv("TEMP", dir.path().c_str(), 1);
  VXSCLF(1, 0, errmes);
  EXPECT_EQ(open("other.har", "old", "header"), 1) << env.terminal.text() << errmes;
  unsetenv("TEMP");
  EXPECT_EQ(open_status().converted, 'y');
  // The status keeps both names: the one asked for stays as given, while the one really opened
  // differs because the converted data is in another file.
  EXPECT_EQ(std::string(trim_right(open_status().given_name)), "other.har");
  EXPECT_NE(std::string(trim_right(open_status().opened_name)), "other.har");
  std::string record;
  EXPECT_EQ(unit_read_record(unit, record), kIoOk);
  EXPECT_EQ(record, "HEAD");
}

TEST(OpenFileHandles, AdviceOnlyForTooManyOpenFiles) {
  RunEnvForTest env;
  set_default_run_settings();
  std::string errmes = kOk;
  // The failure code is passed in, so no file or unit is needed. Any code but the one for too many
  // open files should leave both the error text and the terminal alone; EACCES stands for those.
  OPNOFH("data.har", 8, EACCES, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_TRUE(env.terminal.lines.empty());
  OPNOFH("data.har", 8, EMFILE, errmes);
  EXPECT_EQ(errmes.substr(0, 27), "E - Not enough file handles");
  const std::string shown = env.terminal.text();
  EXPECT_NE(shown.find(" %% Unable to open file data.har\n"
                       "  Not enough file handles (IOSTAT = " + std::to_string(EMFILE) + ", QUNA)\n"),
            std::string::npos);
  EXPECT_NE(shown.find("     C:\\WINNT\\SYSTEM32), reboot and try running again."), std::string::npos);
}

TEST_F(SequentialOpen, HeaderArrayCreationInformationIsShownAndTheFileRewound) {
  int writer = open_test_unit("made.har", UnitForm::kUnformatted, UnitAccess::kCreate);
  ASSERT_GT(writer, 0);
  const std::vector<std::string> texts = {pad70("MQPROG"), pad70("<release>"),
                                          pad70("at 10:00:00 on 01-JAN-2001")};
  // The sentence expected on the terminal joins the third text, the time, with the first, the
  // program name.
  PUTCV(writer, "XXCR", texts, 3, 1, 2, 70, "CREATION INFORMATION", errmes);
  PUTCV(writer, "XXCD", texts, 3, 3, 1, 70, "CREATION INFORMATION", errmes);
  ASSERT_EQ(errmes, kOk);
  unit_close(writer, true);

  EXPECT_EQ(open("made.har", "old", "header"), 1);
  EXPECT_EQ(errmes, kOk);
  const std::string shown = env.terminal.text();
  EXPECT_NE(shown.find("  !  This file was created at 10:00:00 on 01-JAN-2001 by the program\n"
                       "  !    MQPROG\n"),
            std::string::npos)
      << shown;
  std::string first;
  // Showing the information means reading into the file, so finding the first header's name here
  // proves that the file was set back to its start.
  EXPECT_EQ(unit_read_prefix(unit, 4, first), kIoOk);
  EXPECT_EQ(first, "XXCR") << "the first header is read next";

  unit_close_all();
  VXSECI(0, errmes);
  env.terminal.clear();
  EXPECT_EQ(open("made.har", "old", "header"), 1);
  EXPECT_EQ(env.terminal.text().find("created"), std::string::npos) << "echo of creation information off";
}

// A new file's name found free a moment ago and taken when the file is
// made: a plain file there was made by another run or program in between,
// which the opening reports as in use when it is locked, else as taken; a
// folder of that name, or any other failure, keeps its own status.
TEST(NewFileStatus, ANameTakenInBetweenIsAnotherRunsFile) {
  ScratchDir dir;
  dir.write("made.dis", "");
  dir.write("locked.dis", "");
  // Outside the fixture this name means the system call, not the helper. The relative name
  // resolves inside the scratch directory.
  const int lock = open("locked.dis", O_RDONLY | O_CLOEXEC);
  // Such a lock belongs to this opening of the file and not to the process, so it also counts
  // against a separate opening in the same process, and the test can play the other run itself.
  // LOCK_NB makes a conflict fail at once instead of waiting.
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  std::filesystem::create_directory(dir.path() / "folder.dis");
  const int exists = static_cast<int>(std::errc::file_exists);
  EXPECT_EQ(new_file_status("made.dis", exists), kIoNameTaken);
  EXPECT_EQ(new_file_status("locked.dis", exists), kIoHeldByAnotherRun);
  close(lock);
  // The same status that became "taken" for a plain file comes back unchanged for a folder, so the
  // kind of entry found under the name decides.
  EXPECT_EQ(new_file_status("folder.dis", exists), exists);
  EXPECT_EQ(new_file_status("made.dis", EACCES), EACCES);
  EXPECT_EQ(new_file_status("made.dis", kIoOk), kIoOk);
}

// Another run that would make the new file as soon as this run's old version
// is gone: both openers of new files replace the old version in one step, so
// the name already leads to the run's own new file then, and the other run
// cannot take it.
TEST(NewFileStatus, AnOldVersionIsReplacedWithoutLeavingItsNameFreeByTheOpeners) {
  // At the line that says the old version is gone, the other run tries to make its file.
  class RacingTerminal : public TestTerminal {
   public:
    // Runs inside the opener's own call, which puts the attempt exactly between the message and
    // whatever the opener does next. Mode "wx" creates a file only if the name is free, so success
    // means there was a gap. The line is then passed on so that the test can still search for it.
    int write_line(std::string_view line) override {
      if (line.find("has been deleted.") != std::string_view::npos) {
        std::FILE* made = std::fopen("out.dis", "wx");
        taken = made != nullptr;
        if (made != nullptr) std::fclose(made);
      }
      return TestTerminal::write_line(line);
    }
    bool taken = false;
  };
  struct Opener {
    const char* name;
    std::function<int(int unit, std::string& errmes)> open_new;  // the opened flag
  };
  // Each lambda adapts an opener's own argument list to one signature, so that the same race is
  // run against both.
  const Opener openers[] = {
      {"OPSEQ2",
       [](int unit, std::string& errmes) {
         int reclen = 0;
         int opened = -1;
         OPSEQ2(unit, "out.dis", "new", "formatted", 0, reclen, opened, 0, errmes);
         return opened;
       }},
      {"OPDIR",
       [](int unit, std::string& errmes) {
         int opened = -1;
         OPDIR(unit, "out.dis", "new", "formatted", 10, 0, 0, opened, errmes);
         return opened;
       }},
  };
  for (const Opener& opener : openers) {
    SCOPED_TRACE(opener.name);
    // Everything is built anew for each opener, so no file, unit or setting from the first can
    // influence the second.
    ScratchDir dir;
    RunEnvForTest env;
    set_default_run_settings();
    reset_open_status();
    std::string errmes = kOk;
    int unit = 0;
    VXUNIT("new", unit, errmes);
    dir.write("out.dis", "old version\n");
    // Made after env because it has to take over from env's terminal; the check of its text below
    // would fail if the lines still went there.
    RacingTerminal terminal;
    EXPECT_EQ(opener.open_new(unit, errmes), 1);
    EXPECT_EQ(errmes, kOk);
    // Without this line the other run would never have tried, and the check that nothing was taken
    // would pass without proving anything.
    EXPECT_NE(terminal.text().find("(Existing file 'out.dis' has been deleted.)"), std::string::npos)
        << terminal.text();
    EXPECT_FALSE(terminal.taken);
    unit_close_all();
    // Reading back an empty file shows that the old version is gone as well as that the rival made
    // nothing.
    EXPECT_EQ(dir.read("out.dis"), "");
    // No name of the run's own is left beside it.
    const auto names = std::filesystem::directory_iterator(dir.path());
    // Counts the directory's entries: just out.dis may remain, so a temporary name used for the
    // replacement would make this 2.
    EXPECT_EQ(std::distance(begin(names), end(names)), 1);
  }
}
