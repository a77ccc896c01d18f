/*
 * Checks the creation information and the time-and-date stamps that are written into files and
 * read back from them. WRCREF and RCREPW are taken through Header Array, unformatted and text
 * files, with the print form written only; WRTMDT and RDTMDT store and find a 40-character stamp
 * under a header or after a marker line. Env supplies the Header Array environment with a fixed
 * clock, so the expected dates are constants. Damaged records and wrong arguments must end in a
 * named error.
 */
#include "files/creation_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/constants_clock.h"
#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "run/text/io_status.h"
#include "files/real_array_encoder.h"
#include "run/state/run_control_store.h"
#include "support/test_units.h"
#include "files/time_date_stamp.h"
#include "run/units/unit_io.h"

namespace {

const std::string kProgram = "rudmoka test program";
const std::string kRelease = "<VANTREX  Release 6.9.6 (test for Release 7)  October 2000>";
// Must agree with the time set in Env: day 30 of month 7 in 2001, at 14:05:09.
const std::string kWhen = "at 14:05:09 on 30-JUL-2001";

// The program, release and date texts take 70 characters each in the records, so expected values
// are blank-filled to that width.
std::string t70(const std::string& s) { return hatest::chars(s, 70); }

// The Header Array environment with a fixed clock, and text or direct files beside it.
struct Env {
  hatest::HaEnv ha;
  Env() {
    // Replaces the clock for as long as an Env lives; without it the date written by WRCREF would
    // change from run to run.
    set_clock([] {
      LocalTime t;
      t.valid = true;
      t.year = 2001;
      t.month = 7;
      t.day = 30;
      t.hour = 14;
      t.minute = 5;
      t.second = 9;
      return t;
    });
    VXSSTP(0);
  }
  // Takes the fixed time away again, so that it does not reach tests that run later in the same
  // program.
  ~Env() { set_clock({}); }

  int open(const std::string& name, UnitForm form) { return retest::open_new(ha, name, form); }
  std::vector<std::string>& lines() { return ha.env.terminal.lines; }
};

// Rewinds first and reads until the status is no longer kIoOk, so it returns the whole file
// wherever the unit stood, and leaves the unit at the end.
std::vector<std::string> lines_of(int unit) {
  std::vector<std::string> all;
  EXPECT_EQ(unit_rewind(unit), kIoOk);
  std::string line;
  while (unit_read_line(unit, kTestLineKept, line) == kIoOk) all.push_back(line);
  return all;
}

TEST(CreationInformation, WrittenInTheFormOfEachFileKind) {
  Env env;
  std::string errmes = hatest::errmes70();
  const int ha = env.open("a.har", UnitForm::kUnformatted);
  // The file type is given here in capitals and below in small and mixed letters; WRCREF takes
  // them all.
  WRCREF(ha, kProgram, "HEADER", errmes);
  // Two headers are written: XXCR with two strings of 70, the program and the release, and XXCD
  // with one string for the date.
  EXPECT_EQ(hatest::records_of(ha),
            (hatest::Records{"XXCR", hatest::descriptor("1C", "CREATION INFORMATION", {2, 70}),
                             hatest::strings(1, 2, {t70(kProgram), t70(kRelease)}), "XXCD",
                             hatest::descriptor("1C", "CREATION INFORMATION", {1, 70}),
                             hatest::strings(1, 1, {t70(kWhen)})}));
  EXPECT_TRUE(env.lines().empty());

  const int bin = env.open("a.bin", UnitForm::kUnformatted);
  WRCREF(bin, kProgram, "unformatted", errmes);
  // The second record is 4 blanks and three texts of 70, 214 bytes in all; the reader has to tell
  // this from the older form without a date.
  EXPECT_EQ(hatest::records_of(bin),
            (hatest::Records{"CREI", "    " + t70(kProgram) + t70(kRelease) + t70(kWhen)}));

  const int txt = env.open("a.txt", UnitForm::kFormatted);
  WRCREF(txt, kProgram, "Formatted", errmes);
  // The text form carries no date, so it takes three lines with the tag, and a reader has to do
  // without one.
  EXPECT_EQ(lines_of(txt), (std::vector<std::string>{"CREI", t70(kProgram), t70(kRelease)}));

  const int prn = env.open("a.prn", UnitForm::kFormatted);
  WRCREF(prn, kProgram, "print", errmes);
  // The print form is a block of comment lines between two blank ones, without the CREI tag.
  EXPECT_EQ(lines_of(prn),
            (std::vector<std::string>{
                " ", " ! This file was created " + kWhen + " by the program", " !  " + kProgram,
                " ! which accesses some of the routines in the VANTREX software release",
                " !  " + kRelease, " "}));
  // The same errmes went through the four writes above, so this one check stands for all of them.
  EXPECT_EQ(hatest::trimmed_text(errmes), "");

  WRCREF(txt, kProgram, "header ", errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-UNEXPECTED FILE TYPE");
}

TEST(CreationInformation, ShownWhenTheFileIsOpenedAgain) {
  const std::vector<std::string> shown = {
      "  ", "  !  This file was created " + kWhen + " by the program", "  !    " + kProgram,
      "  !  which accesses some of the routines in the VANTREX software release",
      "  !    " + kRelease};
  {
    SCOPED_TRACE("Header Array file");
    Env env;
    std::string errmes = hatest::errmes70();
    const int ha = env.open("a.har", UnitForm::kUnformatted);
    WRCREF(ha, kProgram, "header", errmes);
    // There is no rewind before this call: the unit still stands after the headers just written,
    // and RCREPW has to find them from there.
    RCREPW(ha, "header", 1, 0, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "");
    // Guards the begin() + 5 below, which would run past the end if fewer lines had been printed.
    ASSERT_GE(env.lines().size(), shown.size());
    EXPECT_EQ(std::vector<std::string>(env.lines().begin(), env.lines().begin() + 5), shown);
  }
  {
    SCOPED_TRACE("text file: no date, left at its fourth line");
    Env env;
    std::string errmes = hatest::errmes70();
    const int txt = env.open("a.txt", UnitForm::kFormatted);
    WRCREF(txt, kProgram, "formatted", errmes);
    ASSERT_EQ(unit_write_line(txt, "data"), kIoOk);
    RCREPW(txt, "formatted", 1, 0, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "");
    ASSERT_GE(env.lines().size(), 2U);
    // One blank is left where the date would stand, and with the blanks on either side that makes
    // three in a row.
    EXPECT_EQ(env.lines()[1], "  !  This file was created   by the program");
    std::string line;
    // Tag, program and release take three lines, so the next read must give the caller's own first
    // line.
    ASSERT_EQ(unit_read_line(txt, kTestLineKept, line), kIoOk);
    EXPECT_EQ(line, "data");
  }
  {
    SCOPED_TRACE("older unformatted form without the date");
    Env env;
    std::string errmes = hatest::errmes70();
    const int bin = env.open("a.bin", UnitForm::kUnformatted);
    ASSERT_EQ(unit_write_record(bin, "CREI"), kIoOk);
    // 4 + 70 + 70 = 144 bytes, 70 fewer than the form that ends with the date.
    ASSERT_EQ(unit_write_record(bin, "    " + t70(kProgram) + t70(kRelease)), kIoOk);
    ASSERT_EQ(unit_write_record(bin, "data"), kIoOk);
    RCREPW(bin, "unformatted", 1, 0, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "");
    ASSERT_GE(env.lines().size(), 3U);
    EXPECT_EQ(env.lines()[2], "  !    " + kProgram);
    EXPECT_EQ(hatest::next_record(bin), "data");
  }
  {
    SCOPED_TRACE("text file without it: rewound");
    Env env;
    std::string errmes = hatest::errmes70();
    const int txt = env.open("b.txt", UnitForm::kFormatted);
    ASSERT_EQ(unit_write_line(txt, "first"), kIoOk);
    RCREPW(txt, "formatted", 1, 0, errmes);
    ASSERT_GE(env.lines().size(), 2U);
    EXPECT_EQ(env.lines()[1], "  !  (There is no CREATION information on this file.)");
    std::string line;
    ASSERT_EQ(unit_read_line(txt, kTestLineKept, line), kIoOk);
    // The search for the tag used up this line, so only a rewind makes it available to the caller
    // again.
    EXPECT_EQ(line, "first");
    // The print form can be written but not read back, so asking for it is an error and not a
    // report of missing information.
    RCREPW(txt, "print", 1, 0, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "E-Print file creation read error");
  }
}

TEST(CreationInformation, DamagedRecordsAfterTheTag) {
  struct Case {
    std::string name;
    hatest::Records records;
    std::string want;
  };
  // The short record has 4 + 70 = 74 bytes, less than the 144 of the older form. The last one has
  // the full 144 bytes but letters where the four blanks belong.
  const std::vector<Case> cases = {
      {"the file ends after the tag", {"CREI"}, "E--ERROR READING CREATION INFORMATION"},
      {"second record too short for either form", {"CREI", "    " + t70(kProgram)},
       "E--ERROR READING CREATION INFORMATION"},
      {"second record without its blanks", {"CREI", "XXXX" + t70(kProgram) + t70(kRelease)},
       "E--TYPE: 3  POSITION: 210"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env;
    const int bin = env.ha.open_records("a.bin", c.records);
    std::string errmes = hatest::errmes70();
    RCREPW(bin, "unformatted", 1, 0, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    EXPECT_NE(env.ha.printed().find("(ERROR RETURN FROM ROUTINE: RCREPW)"), std::string::npos);
  }
}

TEST(TimeDateStamp, UnderAHeaderOfAHeaderArrayFile) {
  Env env;
  // A stamp must be exactly 40 characters long; the Refusals test shows 39 and 41 turned away.
  const std::string stamp = hatest::chars("stamp of 30-JUL-2001", 40);
  std::string errmes = hatest::errmes70();
  const int ha = env.open("a.har", UnitForm::kUnformatted);
  WRTMDT(ha, "unformatted", stamp, "XXTD", "time and date", errmes);
  EXPECT_EQ(hatest::records_of(ha),
            (hatest::Records{"XXTD", hatest::descriptor("1C", "time and date", {1, 40}),
                             hatest::strings(1, 1, {stamp})}));

  // Neither 0 nor 1, so that either answer must come from RDTMDT.
  int found = -1;
  std::string back(40, ' ');
  std::string longname(70, ' ');
  RDTMDT(ha, "unformatted", "XXTD", found, back, longname, errmes);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(back, stamp);
  EXPECT_EQ(longname, t70("time and date"));
  // The header name is matched with its case. A missing stamp is no error: found becomes 0, and
  // the question marks replace the stamp and long name left by the read before.
  RDTMDT(ha, "unformatted", "xxtd", found, back, longname, errmes);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(back, hatest::chars("??", 40));
  EXPECT_EQ(longname, t70("?"));
  EXPECT_EQ(hatest::trimmed_text(errmes), "");
  EXPECT_TRUE(env.lines().empty());
}

TEST(TimeDateStamp, AfterAMarkerLineOfATextFile) {
  Env env;
  const std::string stamp = hatest::chars("written at noon", 40);
  std::string errmes = hatest::errmes70();
  const int txt = env.open("a.txt", UnitForm::kFormatted);
  // A decoy: the marker has to be the whole line apart from trailing blanks, so this line must be
  // passed over and the true marker found further down.
  ASSERT_EQ(unit_write_line(txt, "!MARKER extra"), kIoOk);
  ASSERT_EQ(unit_write_line(txt, "not the stamp"), kIoOk);
  // Written with three trailing blanks and looked up below without them; the two must still match.
  WRTMDT(txt, "formatted", stamp, "!MARKER   ", " ", errmes);
  int found = -1;
  std::string back(40, ' ');
  std::string longname(70, ' ');
  RDTMDT(txt, "formatted", "!MARKER", found, back, longname, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(back, stamp);

  const int other = env.open("b.txt", UnitForm::kFormatted);
  ASSERT_EQ(unit_write_line(other, "!MARKER extra"), kIoOk);
  RDTMDT(other, "formatted", "!MARKER", found, back, longname, errmes);
  EXPECT_EQ(found, 0);
  // The variable held the stamp found in the first file, so the question marks prove that a failed
  // search overwrites it.
  EXPECT_EQ(back, hatest::chars("??", 40));
}

TEST(TimeDateStamp, Refusals) {
  struct Case {
    std::string name;
    bool write;
    std::string filtyp;
    int length;
    std::string marker;
    std::string want;
  };
  // Lengths 39 and 41 lie on either side of the required 40. Unlike WRCREF, WRTMDT does not accept
  // the file type in capitals, and RDTMDT does not know the type "header" at all.
  const std::vector<Case> cases = {
      {"stamp of 39", true, "unformatted", 39, "XXTD", "E-Unexpected TMDATE length"},
      {"stamp of 41", true, "formatted", 41, "MARK", "E-Unexpected TMDATE length"},
      {"type in capitals", true, "FORMATTED", 40, "MARK", "E-Unexpected FILTYP"},
      {"reading into 41", false, "formatted", 41, "MARK", "E-Unexpected TMDATE length"},
      {"marker of 80", false, "formatted", 40, std::string(80, 'M'), "E-TEMPLN too short"},
      {"reading an unknown type", false, "header", 40, "XXTD", "E-Unexpected FILTYP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env;
    const int txt = env.open("a.txt", UnitForm::kFormatted);
    std::string stamp(c.length, 's');
    std::string longname(70, ' ');
    int found = 0;
    std::string errmes = hatest::errmes70();
    if (c.write) {
      WRTMDT(txt, c.filtyp, stamp, c.marker, "name", errmes);
    } else {
      RDTMDT(txt, c.filtyp, c.marker, found, stamp, longname, errmes);
    }
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    // A refused write must happen before anything reaches the file, not after the marker line has
    // been put out.
    EXPECT_TRUE(lines_of(txt).empty());
  }
}

}  // namespace
