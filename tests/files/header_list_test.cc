/*
 * Checks how the headers of a file are listed, searched for duplicates and sorted. LSTHD2 counts
 * or collects the names, DUPHD reports names that are equal apart from letter case, ANVAL turns a
 * name into a number for ordering, and STHDAN sorts by that order. LISTHD gives the combined
 * result, where the policy set through VXDPHS decides whether duplicates stop the listing before
 * the sort. The listing tests read the next record afterwards, because the file has to be back at
 * its start.
 */
#include "files/header_list.h"

#include <gtest/gtest.h>

#include "ha_test_encoder.h"
#include "ha_test_files.h"

namespace hatest {
namespace {

// A file of descriptor-less character arrays, one per header.
Records file_with_headers(const std::vector<std::string>& headers) {
  Records records;
  for (const auto& h : headers) {
    records.push_back(header(h));
    records.push_back(strings(1, 1, {"x"}));
  }
  return records;
}

// The entry lines of the duplicate-header block, as printed.
std::vector<std::string> entry_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> entries;
  for (const auto& line : lines) {
    // Entries are known by eight leading blanks, while the column title has three and the last
    // line of the warning text four. Calling rfind with position 0 tests just the start of the
    // line.
    if (line.rfind("        ", 0) == 0 && line.find_first_not_of(' ') != std::string::npos) {
      entries.push_back(line);
    }
  }
  return entries;
}

TEST(Lsthd2, CountsOrCollectsHeadersWithinTheCapacity) {
  HaEnv env;
  std::vector<std::string> headers;
  for (int k = 0; k < 50; ++k) headers.push_back("H" + std::to_string(100 + k));
  const int unit = env.open_records("l.har", file_with_headers(headers));
  std::vector<std::string> list(10, "    ");
  int count = 0;
  std::string errmes = errmes70();
  // With 1 as the second argument the headers are only counted, so 50 is a valid answer although
  // the list has room for 10.
  LSTHD2(unit, 1, 10, "MMHEAD", list, count, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(count, 50);
  EXPECT_EQ(next_record(unit), header("H100")) << "left at the start";

  // With 0 the names are stored, and the eleventh does not fit. The ten places are filled, up to
  // H109, and count stays at 11, the header that was one too many, not at the 50 on the file.
  LSTHD2(unit, 0, 10, "MMHEAD", list, count, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-Parameter value problem");
  EXPECT_EQ(count, 11);
  EXPECT_EQ(list[9], "H109");
  EXPECT_NE(env.printed().find("(Parameter problem with 'MMHEAD'.)"), std::string::npos);
  EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: LSTHD2)"), std::string::npos);
}

TEST(Duphd, ReportsEachGroupOfDuplicatesOnce) {
  HaEnv env;
  const std::vector<std::string> list = {"ABCD", "XY12", "abcd", "AbCd", "xy12"};
  int nodup = -1;
  std::string errmes = errmes70();
  // The list holds two groups, at positions 1, 3, 4 and 2, 5, counted from 1. They are printed in
  // the order of their first members under separate titles, but make one warning. A nodup of 0
  // means that duplicates were found, 1 that there are none.
  DUPHD(5, 5, list, nodup, errmes);
  EXPECT_EQ(nodup, 0);
  EXPECT_EQ(trimmed_text(errmes), "W-Duplicate headers");
  EXPECT_EQ(env.warnings(), 1);
  const std::vector<std::string> want = {
      "        1                  ABCD", "        3                  abcd",
      "        4                  AbCd", "        2                  XY12",
      "        5                  xy12"};
  EXPECT_EQ(entry_lines(env.env.terminal.lines), want);
  const std::string printed = env.printed();
  EXPECT_NE(printed.find("  %%WARNING.   This Header Array file contains two or more\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("\n    are unpredictable.\n"), std::string::npos);
  auto occurrences = [&](const std::string& text) {
    int n = 0;
    for (auto at = printed.find(text); at != std::string::npos; at = printed.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(occurrences("**** Below are details of two (or more) identical headers. ***"), 2);
  EXPECT_EQ(occurrences("   POSITION ON FILE        HEADER"), 2);
  EXPECT_EQ(occurrences("**** END OF WARNING about duplicate headers.  ********"), 1);

  env.env.terminal.clear();
  errmes = errmes70();
  DUPHD(2, 2, std::vector<std::string>{"ABCD", "ABCE"}, nodup, errmes);
  EXPECT_EQ(nodup, 1);
  EXPECT_TRUE(is_blank(errmes));
  EXPECT_TRUE(env.env.terminal.lines.empty());
}

TEST(Anval, KeysOrderBlankDigitsThenLettersCapitalFirst) {
  // A key is a number in base 65 with the leftmost character weighing most: four blanks, worth 1
  // each, give 274625 + 4225 + 65 + 1 = 278916. A is 12, which leaves 2 to 11 for the digits, a
  // capital comes just before its small letter up to z at 63, and the hyphen is 64.
  EXPECT_EQ(ANVAL("    "), 278916);
  EXPECT_EQ(ANVAL("A"), 12);
  EXPECT_EQ(ANVAL("z"), 63);
  EXPECT_EQ(ANVAL("-"), 64);
  EXPECT_LT(ANVAL("SSZ "), ANVAL("SSZA"));
  EXPECT_LT(ANVAL("A1B2"), ANVAL("AAB2"));
  EXPECT_LT(ANVAL("ABCD"), ANVAL("AbCD"));
  EXPECT_LT(ANVAL("AbCD"), ANVAL("aBCD"));
  EXPECT_LT(ANVAL("aBCD"), ANVAL("BAAA"));
  // Ten characters of the last letter give 65^10 - 1 exactly; one more wraps
  // modulo 2^64 (65^11 - 1 does not fit) instead of overflowing.
  EXPECT_EQ(ANVAL(std::string(10, '-')), 1346274334462890624);
  EXPECT_EQ(ANVAL(std::string(11, '-')), static_cast<std::int64_t>(13720855445249684160ULL));
}

TEST(Sthdan, SortsByKeyAndThenByCharacterCodes) {
  struct Case {
    const char* name;
    std::vector<std::string> list;
    std::vector<std::string> want;
  };
  // Plus and hyphen have the same key value, so their codes, 43 and 45, decide. Between AB-+ and
  // AB+- the third characters favour one order and the fourth the other, and the list must stay as
  // it was: a plain string comparison would swap them.
  const Case cases[] = {
      {"worked example", {"XXCD", "abcd", "ABCD", "0001"}, {"0001", "ABCD", "abcd", "XXCD"}},
      {"equal keys, smaller codes first", {"AB--", "AB++"}, {"AB++", "AB--"}},
      {"equal keys, no order between them", {"AB-+", "AB+-"}, {"AB-+", "AB+-"}},
      {"one entry", {"ZZZZ"}, {"ZZZZ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = c.list;
    std::string errmes = errmes70();
    STHDAN(static_cast<int>(list.size()), list, static_cast<int>(list.size()), errmes);
    EXPECT_EQ(list, c.want);
    EXPECT_TRUE(is_blank(errmes));
  }
  std::vector<std::string> wrong = {"ABC", "DEF"};
  std::string errmes = errmes70();
  STHDAN(2, wrong, 2, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-UNEXPECTED HEADER LENGTH");
}

TEST(Listhd, DuplicateHeadersUnderEachPolicy) {
  struct Case {
    char policy;
    std::string want;
    bool sorted;
  };
  // Under d and k duplicates are an error and the list keeps the order of the file; under w and i
  // they are a warning and the list is still sorted. The count, the number of warnings, the mark
  // at position 18 and the place of the file are the same under the four policies.
  const Case cases[] = {
      {'d', "E-Duplicate headers", false},
      {'k', "E-Duplicate headers", false},
      {'w', "W-Duplicate headers", true},
      {'i', "W-Duplicate headers", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.policy));
    HaEnv env;
    std::string errmes = errmes70();
    char policy = c.policy;
    char seen = 'n';
    VXDPHS('s', policy, seen, 0, errmes);
    const int unit = env.open_records("l.har", file_with_headers({"ZETA", "ALFA", "zeta"}));
    std::vector<std::string> list(5, "    ");
    int count = 0;
    LISTHD(unit, 5, "MMHEAD", list, count, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want);
    EXPECT_EQ(count, 3);
    const std::vector<std::string> first3(list.begin(), list.begin() + 3);
    EXPECT_EQ(first3, c.sorted ? (std::vector<std::string>{"ALFA", "ZETA", "zeta"})
                               : (std::vector<std::string>{"ZETA", "ALFA", "zeta"}));
    EXPECT_EQ(env.warnings(), 1);
    EXPECT_EQ(run_control_store().pos(18), 'y');
    EXPECT_EQ(next_record(unit), header("ZETA")) << "left at the start";
  }
}

TEST(Listhd, ListsAndSortsAFileWithoutDuplicates) {
  HaEnv env;
  // Three names fill the list exactly, which is still within its capacity. Digits come before
  // letters and A before b, so the sorted list is the file's order reversed.
  const int unit = env.open_records("l.har", file_with_headers({"b001", "A002", "0003"}));
  std::vector<std::string> list(3, "    ");
  int count = 0;
  std::string errmes = errmes70();
  LISTHD(unit, 3, "MMHEAD", list, count, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(list, (std::vector<std::string>{"0003", "A002", "b001"}));
  EXPECT_TRUE(env.env.terminal.lines.empty());
}

}  // namespace
}  // namespace hatest
