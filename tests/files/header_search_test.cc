/*
 * Checks the routines that position a unit at a header and those that go on to read what follows
 * it: the number of values, the type and sizes, a first value or the model identification. Where
 * the unit stands afterwards is part of the result, so many tests read the next record to prove
 * it. An absent header is reported through found by some routines and as an error in errmes by
 * others. The last test measures how much a search reads on a large file in two framings, and
 * tries a file cut short and a pipe.
 */
#include "files/header_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "run/text/io_status.h"
#include "run/units/record_frames.h"
#include "run/units/unit_io.h"
#include "support/deadline.h"
#include "support/process_counts.h"
#include "support/program_run.h"
#include "ha_test_encoder.h"
#include "ha_test_files.h"

namespace hatest {
namespace {

// A small Header Array file: a 1C array of 12 strings of 40, a 2R 3 x 4
// matrix, the descriptor of an RE array of sizes 2 x 3, and an empty 2I.
Records sample_file() {
  return {header("ABCD"),
          descriptor("1C", "strings", {12, 40}),
          strings(1, 12, std::vector<std::string>(12, std::string(40, 's'))),
          header("XY12"),
          descriptor("2R", "matrix", {3, 4}),
          matrix(1, 3, 4, 1, 3, 1, 4, reals(std::vector<float>(12, 1.5f))),
          header("RE01"),
          descriptor("RE", "labelled", {2, 3, 1, 1, 1, 1, 1}),
          header("ZERO"),
          descriptor("2I", "empty", {0, 0}),
          matrix(1, 0, 0, 1, 0, 1, 0, "")};
}

TEST(Ps4bfs, FindsHeadersBehindThePositionOnTheSecondPass) {
  HaEnv env;
  const int unit = env.open_records("a.har", sample_file());
  int found = -1;
  std::string errmes = errmes70();
  PS4BFS(unit, "zero", found, errmes);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(next_record(unit), descriptor("2I", "empty", {0, 0}));
  // The unit now stands after ZERO, the last header, so ABCD is reached only if the search goes
  // back to the start once it meets the end. Both searches ignore letter case.
  PS4BFS(unit, "abcd", found, errmes);  // only behind the position now
  EXPECT_EQ(found, 1);
  EXPECT_EQ(next_record(unit), descriptor("1C", "strings", {12, 40}));
  PS4BFS(unit, "NONE", found, errmes);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(next_record(unit), header("ABCD")) << "an absent header leaves the file at its start";
  EXPECT_TRUE(is_blank(errmes)) << errmes;
}

TEST(Search, LetterCaseAndWhereAnAbsentTextLeavesTheFile) {
  HaEnv env;
  const int unit = env.open_records("a.har", sample_file());
  std::string buffer(4, ' ');
  std::string found_text(4, '?');
  int found = -1;
  std::string errmes = errmes70();
  // PSFILS compares letter case exactly, so abcd does not match the ABCD on the file. Absence
  // gives found 0 and leaves errmes blank.
  PSFILS(unit, "abcd", buffer, found, errmes);
  EXPECT_EQ(found, 0);
  std::string r;
  EXPECT_EQ(unit_read_record(unit, r), kIoEnd) << "PSFILS leaves the file at its end";

  PSFIL2(unit, "abcd", buffer, 0, 0, found, found_text, errmes);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(found_text, "    ");
  EXPECT_EQ(unit_read_record(unit, r), kIoEnd) << "PSFIL2 leaves the file at its end";
  // The fourth argument, now 1, makes the search ignore letter case, and found_text returns the
  // spelling on the file. The unit was at its end, so finding the very first header shows that
  // PSFIL2 does not look only ahead of its position.
  PSFIL2(unit, "abcd", buffer, 1, 0, found, found_text, errmes);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(found_text, "ABCD");
  EXPECT_TRUE(is_blank(errmes)) << errmes;

  PSFILS(unit, "XY12", buffer, found, errmes);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(buffer, "XY12");
  EXPECT_EQ(next_record(unit), descriptor("2R", "matrix", {3, 4}));

  POSFIL(unit, "abcd", buffer, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E--TYPE: 5");
  EXPECT_NE(env.printed().find(" ?? while searching unit number " + std::to_string(unit) + ","),
            std::string::npos)
      << env.printed();
  EXPECT_NE(env.printed().find("  unable to find header 'abcd'."), std::string::npos);
}

TEST(Search, EmptyFilesAndRefusedArguments) {
  HaEnv env;
  const int unit = env.open_records("e.har", {});
  std::string buffer(4, ' ');
  std::string found_text(4, ' ');
  int found = -1;
  std::string errmes = errmes70();
  PSFILS(unit, "ABCD", buffer, found, errmes);
  EXPECT_EQ(found, 0);
  found = -1;
  PS4BFS(unit, "ABCD", found, errmes);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(is_blank(errmes));
  // With both switches 1 an absent header is an error, whereas the calls of the test above with
  // both 0 reported it just through found.
  PSFIL2(unit, "ABCD", buffer, 1, 1, found, found_text, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-header \"ABCD\" not found");
  EXPECT_NE(env.printed().find(" unable to find header \"ABCD\"."), std::string::npos);

  struct Case {
    const char* name;
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"PS4BFS five characters", "ABCDE", "E-HEADER HAS WRONG LENGTH"},
      {"PS4BFS all blank", "    ", "E-INVALID HEADER: ALL BLANKS"},
      {"PSFIL2 buffer length differs", "ABC", "E-LENCH problem"},
      {"PSFIL2 257 characters", std::string(257, 'A'), "E-LENCH too large"},
      {"POSFIL buffer length differs", "AB", "E--TYPE: 1  POSITION: 110"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.env.terminal.clear();
    errmes = errmes70();
    // The first six characters of a case name choose the routine to call, so a new case must begin
    // with one of the three names; another beginning would end up at POSFIL.
    const std::string routine(c.name, 6);
    if (routine == "PS4BFS") {
      PS4BFS(unit, c.text, found, errmes);
    } else if (routine == "PSFIL2") {
      // For 257 characters the buffer is equally long, so that the size limit is what refuses the
      // call. For ABC the buffer has 4 characters and the lengths differ.
      std::string same(c.text.size() == 257 ? 257 : 4, ' ');
      PSFIL2(unit, c.text, same, 0, 0, found, found_text, errmes);
      EXPECT_NE(env.printed().find("A fatal error has occurred"), std::string::npos);
    } else {
      POSFIL(unit, c.text, buffer, errmes);
    }
    EXPECT_EQ(trimmed_text(errmes), c.want);
  }
}

TEST(Hahmd1, CountsTheValuesAtAHeader) {
  struct Case {
    const char* header;
    int want;
  };
  // A string array counts its strings, 12, and not their 12 x 40 characters. The matrix gives 3 x
  // 4 = 12, the seven sizes of RE01 multiply to 6, and a size of 0 is a valid count of 0.
  const Case cases[] = {{"abcd", 12}, {"XY12", 12}, {"RE01", 6}, {"ZERO", 0}};
  HaEnv env;
  const int unit = env.open_records("a.har", sample_file());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    int n = -1;
    std::string errmes = errmes70();
    HAHMD1(unit, c.header, n, errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(n, c.want);
  }
  int n = -1;
  std::string errmes = errmes70();
  HAHMD1(unit, "NONE", n, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-HEADER NOT FOUND");
  EXPECT_NE(env.printed().find(" There is no header 'NONE' on the file."), std::string::npos);
}

// A count of values is held to the bytes after the descriptor: a count that fills them
// exactly is taken, one more is refused as the end of the file met, and so is one value
// where the file ends right after the descriptor.
TEST(Hahmd1, ACountIsRefusedOnlyPastTheBytesLeftOnTheFile) {
  // Values of 4 bytes each: a count whose bytes are exactly those left is read.
  const auto file = [](int count) {
    return Records{header("VALS"), descriptor("2R", "values", {count, 1}), std::string(100, 'v')};
  };
  const Records head = {header("VALS"), descriptor("2R", "values", {1, 1})};
  std::uintmax_t left = 0;
  {
    HaEnv env;
    env.open_records("whole.har", file(1));
    env.open_records("head.har", head);
    // The files have to be closed before their sizes are taken, so that what was written is on
    // disk.
    unit_close_all();
    // The two files differ by the record of 100 characters alone, so the difference is that record
    // with its framing. If the framing took 8 bytes, 108 bytes would be left, 27 values would fit
    // and 28 would be refused.
    left = std::filesystem::file_size(env.dir.path() / "whole.har") -
           std::filesystem::file_size(env.dir.path() / "head.har");
  }
  // A remainder would mean that no whole number of values fills the bytes exactly, and the first
  // case could not test the boundary.
  ASSERT_EQ(left % 4, 0u) << left;
  const int fits = static_cast<int>(left / 4);
  constexpr int kMost = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    Records records;
    int count;
    bool read;
  };
  // Changing the declared count does not change the length of the file, so the first two cases
  // differ in the count alone. For the 4-byte limit the values would take 8589934588 bytes, so the
  // byte count itself does not fit 4 bytes.
  const Case cases[] = {{"exactly the bytes left", file(fits), fits, true},
                        {"one value past them", file(fits + 1), fits + 1, false},
                        {"none left", head, 1, false},
                        {"the 4-byte limit", {header("VALS"), descriptor("2R", "values", {kMost, 1})}, kMost,
                         false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int count = c.count;
    HaEnv env;
    const int unit = env.open_records("a.har", c.records);
    int n = -1;
    std::string errmes = errmes70();
    HAHMD1(unit, "VALS", n, errmes);
    if (c.read) {
      EXPECT_TRUE(is_blank(errmes)) << errmes;
      EXPECT_EQ(n, count);
    } else {
      EXPECT_EQ(trimmed_text(errmes), "E--END OF FILE DURING READ");
      EXPECT_NE(env.printed().find("it declares " + std::to_string(count) + " values,"), std::string::npos)
          << env.printed();
      EXPECT_EQ(n, -1);
    }
  }
}

TEST(Hahmd1, RefusesSizesThatGiveNoCountOfValues) {
  struct Case {
    const char* name;
    // Products must be checked without wrapping: 100000 x 100000 would wrap to 1410065408, which
    // looks like a valid count. 65536 x 32768 is 2147483648, just one more than a 4-byte integer
    // holds.
    std::vector<int> sizes;
    const char* error;
  };
  // A negative size is damage of the file, named as such.
  const Case cases[] = {
      {"negative size", {2, -3, 1, 1, 1, 1, 1}, "E-Negative size in array descriptor"},
      {"product beyond 4 bytes", {100000, 100000, 1, 1, 1, 1, 1}, "E-UNEXPECTED DIMENSIONS"},
      {"the 4-byte limit times two", {2147483647, 2, 1, 1, 1, 1, 1}, "E-UNEXPECTED DIMENSIONS"},
      {"one past the 4-byte limit", {65536, 32768, 1, 1, 1, 1, 1}, "E-UNEXPECTED DIMENSIONS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.open_records("d.har", {header("BADS"), descriptor("RL", "x", c.sizes)});
    int n = -1;
    std::string errmes = errmes70();
    HAHMD1(unit, "BADS", n, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.error);
    // The file's whole name, in the scratch folder, where the lines break as its length has them.
    const std::string file = (env.dir.path() / "d.har").string();
    EXPECT_TRUE(shows_laid_out(env.printed(), "Header 'BADS' of file '" + file + "'")) << env.printed();
    EXPECT_EQ(n, -1);
  }
}

TEST(Fndarr, FindsMatrixAndStringArraysAndStopsBeforeTheirHeader) {
  HaEnv env;
  const int unit = env.open_records("a.har", sample_file());
  std::string type(2, ' ');
  std::string longname(70, ' ');
  int size1 = -1, size2 = -1, found = -1;
  std::string errmes = errmes70();
  // FNDARR reads the descriptor for type, sizes and long name but leaves the unit before the
  // header, so a reader that searches for the header itself can follow.
  FNDARR(unit, "zero", type, size1, size2, longname, found, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(found, 1);
  EXPECT_EQ(type, "2I");
  EXPECT_EQ(size1, 0);
  EXPECT_EQ(size2, 0);
  EXPECT_EQ(longname, pad_text("empty", 70));
  EXPECT_EQ(next_record(unit), header("ZERO"));

  FNDARR(unit, "NONE", type, size1, size2, longname, found, errmes);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(is_blank(errmes));

  // The header exists, but FNDARR accepts matrix and string arrays and refuses the type RE. For an
  // absent header it reported found 0 without an error.
  FNDARR(unit, "RE01", type, size1, size2, longname, found, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-UNEXPECTED DATA TYPE");
  errmes = errmes70();
  FNDARR(unit, "    ", type, size1, size2, longname, found, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-HEADER CANNOT BE ALL BLANKS");
}

TEST(Rhmd1h, ReadsTheFirstValueAfterAHeader) {
  HaEnv env;
  const int unit = env.open_records(
      "b.har", {header("ELST"), strings(2, 3, {"a", "b"}), strings(1, 3, {"c"}), header("NEXT")});
  int value = 0;
  std::string errmes = errmes70();
  // The value returned is the total of 3 strings, not the 2 with which the first record starts its
  // countdown. Both records of the chain are passed, so the unit stands at NEXT.
  RHMD1H(unit, "ELST", value, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(value, 3);
  EXPECT_EQ(next_record(unit), header("NEXT"));

  RHMD1H(unit, "elst", value, errmes);  // an exact match only
  EXPECT_EQ(trimmed_text(errmes), "E--TYPE: 5");
  EXPECT_NE(env.printed().find("\nHeader is elst\n"), std::string::npos) << env.printed();
  EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: RHMD1H)"), std::string::npos);
}

TEST(Rmodel, ReadsTheModelIdentification) {
  HaEnv env;
  const int unit = env.open_records(
      "m.eq4", {"HEAD", "MODL", "    " + chars("SAMPLE", 8) + i4(3) + chars("ID-42", 20)});
  std::string model(8, ' ');
  std::string identifier(20, ' ');
  std::string buffer(4, ' ');
  int version = 0;
  std::string errmes = errmes70();
  RMODEL(unit, model, version, identifier, buffer, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(model, "SAMPLE  ");
  EXPECT_EQ(version, 3);
  EXPECT_EQ(identifier, pad_text("ID-42", 20));

  std::string long_model(30, ' ');
  // The record holds 4 + 8 + 4 + 20 = 36 bytes, and a model name of 30 characters would ask for
  // 58. The unit was already past the record, so this call also depends on RMODEL finding MODL
  // again from there.
  RMODEL(unit, long_model, version, identifier, buffer, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E--READ ERROR") << "record shorter than asked";
  std::string buffer3(3, ' ');
  errmes = errmes70();
  RMODEL(unit, model, version, identifier, buffer3, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E--TYPE: 1  POSITION: 110");
}

}  // namespace
}  // namespace hatest

namespace hatest {
namespace {

// A file of two large arrays whose value records a search passes over, then
// the header sought and its one small record.
Records large_file() {
  // The value records add up to 40 x 32000 + 40 x 9000 = 1640000 bytes in just 80 records, so
  // reading their bodies would far outweigh reading their heads. Small letters fill them, so the
  // text LAST occurs in none of the bodies.
  Records records = {header("AAAA")};
  for (int k = 0; k < 40; ++k) records.push_back(std::string(32000, static_cast<char>('a' + k % 26)));
  records.push_back(header("BBBB"));
  for (int k = 0; k < 40; ++k) records.push_back(std::string(9000, 'b'));
  records.push_back(header("LAST"));
  records.push_back("tail");
  return records;
}

// Writes RECORDS in FRAMING to NAME, closed, and gives its size.
std::uintmax_t write_framed(HaEnv& env, const std::string& name, RecordFraming framing,
                            const Records& records) {
  UnitOpenSpec spec;
  spec.form = UnitForm::kUnformatted;
  spec.access = UnitAccess::kCreate;
  spec.framing = framing;
  EXPECT_EQ(unit_open(90, (env.dir.path() / name).string(), spec), kIoOk);
  for (const auto& r : records) EXPECT_EQ(unit_write_record(90, r), kIoOk);
  // The close comes before the size is taken, since output still held in memory would be missing
  // from it.
  EXPECT_EQ(unit_close(90, true), kIoOk);
  return std::filesystem::file_size(env.dir.path() / name);
}

int open_framed(HaEnv& env, const std::string& name, RecordFraming framing) {
  UnitOpenSpec spec;
  spec.form = UnitForm::kUnformatted;
  spec.access = UnitAccess::kRead;
  spec.framing = framing;
  // EXPECT is used because the ASSERT macros return without a value, which a function returning
  // int does not allow. The unit number 91 also appears in the error text checked below.
  EXPECT_EQ(unit_open(91, (env.dir.path() / name).string(), spec), kIoOk);
  return 91;
}

// A search steps from record to record by the lengths the framing gives,
// reading the heads of the records it passes and not their bodies; a length
// that runs past the end of the file is refused as a read error, never taken
// as a step to the end; and a pipe, which a framed file cannot be read from,
// still reads as an empty file.
TEST(Search, StepsOverTheBodiesOfRecordsByTheirLengthsInBothFramings) {
  for (const RecordFraming framing : {RecordFraming::kOstry, RecordFraming::kKavenor}) {
    SCOPED_TRACE(framing == RecordFraming::kOstry ? "Ostry" : "Kavenor");
    HaEnv env;
    const std::uintmax_t size = write_framed(env, "big.har", framing, large_file());
    int unit = open_framed(env, "big.har", framing);
    std::string errmes = errmes70();
    int found = -1;
    // The count of bytes this process has read is taken before and after the search, and the
    // difference must stay under a twentieth of the file, about 82000 of 1640000 bytes. A negative
    // count skips that check.
    const long long before = proc_self_count("io", "rchar:");
    PS4BFS(unit, "LAST", found, errmes);
    const long long read = proc_self_count("io", "rchar:") - before;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(next_record(unit), "tail");
    if (before >= 0) {
      EXPECT_LT(static_cast<std::uintmax_t>(read), size / 20) << read << " of " << size;
    }
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(unit_close(unit, true), kIoOk);

    // The last value record of AAAA cut short: its length runs past the end.
    std::string bytes = env.dir.read("big.har");
    // The cut falls 4500 bytes before the text LAST, in the middle of the last record of 9000
    // letters b, so the length at the head of that record promises more than the file has.
    const std::size_t cut = bytes.find("LAST") - 9000 / 2;
    env.dir.write("cut.har", bytes.substr(0, cut));
    unit = open_framed(env, "cut.har", framing);
    found = -1;
    // NONE is on neither part of the file, so the search has to pass all whole records and meet
    // the cut one.
    PS4BFS(unit, "NONE", found, errmes);
    EXPECT_EQ(trimmed_text(errmes), "E--READ ERROR");
    EXPECT_NE(env.printed().find("** ERROR during read from unit number 91."), std::string::npos)
        << env.printed();
    EXPECT_EQ(unit_close(unit, true), kIoOk);

    errmes = errmes70();
    ASSERT_EQ(mkfifo((env.dir.path() / "pipe.har").c_str(), 0600), 0);
    // Opening a pipe waits for the other end, so cat runs in the background and lets the shell
    // return at once. Its error output is discarded because the reader may close the pipe before
    // everything is written.
    const std::string writer = "cat '" + (env.dir.path() / "big.har").string() + "' > '" +
                               (env.dir.path() / "pipe.har").string() + "' 2>/dev/null &";
    ASSERT_EQ(system_within(writer), 0);
    // The opening and the search wait for the writer.
    const WaitGuard guard("a search of the pipe");
    unit = open_framed(env, "pipe.har", framing);
    found = -1;
    PS4BFS(unit, "LAST", found, errmes);
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    unit_close(unit, true);
  }
}

}  // namespace
}  // namespace hatest
