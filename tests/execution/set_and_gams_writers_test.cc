// The set writers and the GAMS declarations: golden texts worked out by
// hand from the line rules, character arrays read back with the tree's
// readers, and every refusal leaving the file untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "execution/set_and_gams_writers.h"
#include "files/character_matrix_get.h"
#include "files/header_list.h"
#include "files/ha_test_files.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "textfiles/text_test_support.h"

namespace {

using texttest::joined;
using texttest::TestSets;
using texttest::TextFileForTest;

// Sets are numbered by their place here: REG is 1, COM 2, FREE 3 and ABIGSETNAME1 4. FREE has no
// known element names, which the refusals rely on, and the last name fills the 12 characters a
// name may take. The static object is built once and shared, so tests must not count on changing
// it.
const TestSets& sample_sets() {
  static const TestSets sets({{"REG", true, {"north", "south"}},
                              {"COM", true, {"food", "mfg", "services"}},
                              {"FREE", false, {}},
                              {"ABIGSETNAME1", true, {"a"}}});
  return sets;
}

// Sizes past ndim are 1 and set numbers past it are 0. The letter dattp tells whether reals or
// ints carry the values; the other vector holds a filler.
struct GamsCase {
  std::string name;
  char dattp;
  int ndim;
  Sizes7 d;
  Sizes7 sets;
  std::vector<float> reals;
  std::vector<int> ints;
  std::string cname;
  std::string longname;
  std::string want;
};

class GamsWriter : public ::testing::Test {
 protected:
  // The member env is built before this body runs, so the default settings are made with the test
  // environment already in place.
  GamsWriter() { set_default_run_settings(); }
  RunEnvForTest env;
};

TEST_F(GamsWriter, ValueFieldIsZeroPointTwelveDigitsAndTwoDigitExponent) {
  struct Case {
    float value;
    std::string want;
  };
  // The digits are those of the float, not of the literal: 0.1f is slightly above 0.1 and shows
  // 0.100000001490, and the literal just under 1 has already become 1.0f. Negative zero loses its
  // sign, and the smallest sample lies below the normal float range, so it carries fewer exact
  // digits.
  const Case cases[] = {
      {1.5f, "  0.150000000000E+01"},        {-0.25f, " -0.250000000000E+00"},
      {0.0f, "  0.000000000000E+00"},        {-0.0f, "  0.000000000000E+00"},
      {0.1f, "  0.100000001490E+00"},        {123456792.0f, "  0.123456792000E+09"},
      {1.0e-40f, "  0.999994610111E-40"},    {3.4028235e38f, "  0.340282346639E+39"},
      {9.9999999999999e-1f, "  0.100000000000E+01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(gams_value_field(c.value), c.want);
  }
}

// Zeros are left out, but a declaration must not be empty: when every value is zero, the last
// position is written with a zero.
TEST_F(GamsWriter, DeclarationsHoldTheNonZeroValues) {
  const std::string v15 = "  0.150000000000E+01";
  const std::string v1 = "  0.100000000000E+01";
  const std::string v0 = "  0.000000000000E+00";
  // The first subscript runs fastest. In the 3x2 integer case the fifth value, 3, is therefore
  // element 2 of COM and element 2 of REG, "mfg"."south". In the last case the array has four
  // places but REG has two elements, so the two 9s past them are not written.
  const GamsCase cases[] = {
      {"all zero: one line at the last position", 'r', 2, {2, 3, 1, 1, 1, 1, 1},
       {1, 2, 0, 0, 0, 0, 0}, std::vector<float>(6, 0.0f), {1}, "VDM", "Values",
       joined({" ", "PARAMETER VDM( REG, COM) Values /", " ", "\"south\".\"services\"  " + v0,
               " ", "/;"})},
      {"1, 0, 0: the zero at the end is not written", 'r', 1, {3, 1, 1, 1, 1, 1, 1},
       {2, 0, 0, 0, 0, 0, 0}, {1.0f, 0.0f, 0.0f}, {1}, "V", " ",
       joined({" ", "PARAMETER V( COM)  /", " ", "\"food\"  " + v1, " ", "/;"})},
      {"scalar with a blank long name", 'r', 0, {1, 1, 1, 1, 1, 1, 1}, {}, {1.5f}, {1}, "X",
       " ", joined({" ", "SCALAR X  /", " ", " " + v15, " ", "/;"})},
      {"a twelve-character name is cut to ten; integers as reals", 'i', 2,
       {3, 2, 1, 1, 1, 1, 1}, {2, 1, 0, 0, 0, 0, 0}, {0.0f}, {0, 0, 0, 0, 3, -2},
       "ABCDEFGHIJKL", "Counts",
       joined({" ", "PARAMETER ABCDEFGHIJ( COM, REG) Counts /", " ",
               "\"mfg\".\"south\"    0.300000000000E+01",
               "\"services\".\"south\"   -0.200000000000E+01", " ", "/;"})},
      {"values of a part of the declared array", 'r', 1, {4, 1, 1, 1, 1, 1, 1},
       {1, 0, 0, 0, 0, 0, 0}, {0.0f, 1.5f, 9.0f, 9.0f}, {1}, "P", " ",
       joined({" ", "PARAMETER P( REG)  /", " ", "\"south\"  " + v15, " ", "/;"})},
  };
  for (const GamsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new file for each case, so that its text can be compared as a whole, blank lines included.
    TextFileForTest file;
    std::string errmes = errmes70();
    std::vector<std::string> written(4, "n");
    MQWRIG(file.unit(), c.dattp, c.ndim, c.d, c.reals, c.ints, pad_text(c.cname, 12), c.sets,
           sample_sets().labels(), sample_sets().sizes, 0, 0, 1, written, 1,
           pad_text(c.longname, 70), errmes);
    // Success means errmes is still blank, not merely free of an error.
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(file.text(), c.want);
  }
}

TEST_F(GamsWriter, SetsFirstDeclaresEachArgumentSetOnceAndEchoes) {
  TextFileForTest file;
  std::string errmes = errmes70();
  // One flag per set, "w" for a set already declared. Set 2 starts as "w" to show that a flag the
  // statement does not concern is kept.
  std::vector<std::string> written = {"n", "w", "n", "n"};
  // The one value sits at position 2 of a 2x2 array, which is first subscript 2 and second
  // subscript 1, so it comes out as "south"."north".
  const std::vector<float> values = {0.0f, 2.0f, 0.0f, 0.0f};
  // Both arguments range over set 1. The flag turned to "w" at the first argument keeps the second
  // from declaring REG again.
  MQWRIG(file.unit(), 'r', 2, {2, 2, 1, 1, 1, 1, 1}, values, {}, pad_text("T", 12),
         {1, 1, 0, 0, 0, 0, 0}, sample_sets().labels(), sample_sets().sizes, 1, 1, 4, written, 0,
         std::string(70, ' '), errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(written, (std::vector<std::string>{"w", "w", "n", "n"}));
  EXPECT_EQ(file.text(), joined({" ", "SET REG /", " ", "north", "south", " ", "/;", " ",
                                 "PARAMETER T  /", " ", "\"south\".\"north\"    0.200000000000E+01",
                                 " ", "/;"}));
  // Compares everything the terminal received, so any further message would fail the test.
  EXPECT_EQ(env.terminal.text(), " (Written real array, size 2x2.)\n");
}

// Each case spoils one thing in a call that is otherwise like the good ones. The file must stay
// empty, so a fault has to be found before the first line is written, not half way through the
// declaration.
TEST_F(GamsWriter, RefusalsWriteNothing) {
  struct Case {
    std::string name;
    char dattp;
    Sizes7 sets;
    int sets_first;
    int mmnst2;
    std::string flag;
    std::string error;
  };
  // The two set-written cases turn sets_first on, since the capacity and the flag letters matter
  // there: a capacity of 1 is too small for the four sets, while the same 1 does no harm in the
  // rows with sets_first 0. The last case uses COM, with three elements, over just two values, so
  // the third value would be read past the end.
  const Case cases[] = {
      {"data type", 'x', {1, 0, 0, 0, 0, 0, 0}, 0, 1, "n", "E-Unexpected DATTP"},
      {"set number 0", 'r', {0, 0, 0, 0, 0, 0, 0}, 0, 1, "n", "E-SETNO problem"},
      {"names unknown", 'r', {3, 0, 0, 0, 0, 0, 0}, 0, 1, "n",
       "E-The elements of one of the sets have not been specified"},
      {"set-written capacity", 'r', {1, 0, 0, 0, 0, 0, 0}, 1, 1, "n", "E-MMNST2 problem"},
      {"set-written letter", 'r', {1, 0, 0, 0, 0, 0, 0}, 1, 4, "x", "E-SETDN problem"},
      {"values beyond the array", 'r', {2, 0, 0, 0, 0, 0, 0}, 0, 1, "n",
       "E--TYPE: 1  POSITION: 130"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFileForTest file;
    std::string errmes = errmes70();
    std::vector<std::string> written(4, c.flag);
    const std::vector<float> values = {1.0f, 2.0f};
    MQWRIG(file.unit(), c.dattp, 1, {2, 1, 1, 1, 1, 1, 1}, values, {}, pad_text("T", 12), c.sets,
           sample_sets().labels(), sample_sets().sizes, 0, c.sets_first, c.mmnst2, written, 1,
           std::string(70, ' '), errmes);
    EXPECT_EQ(std::string(trim_right(errmes)), c.error);
    EXPECT_EQ(file.text(), "");
    // The routine's trace goes to the terminal even though the file stays empty.
    EXPECT_NE(env.terminal.text().find("(ERROR RETURN FROM ROUTINE: MQWRIG)"), std::string::npos);
  }
}

// Header Array files come from ha, which also holds the terminal whose lines the tests search;
// plain text files are made separately in each test.
class SetWriter : public ::testing::Test {
 protected:
  SetWriter() { set_default_run_settings(); }
  hatest::HaEnv ha;
};

TEST_F(SetWriter, OneSetInEachFileForm) {
  {
    TextFileForTest file;
    std::string errmes = errmes70();
    // The text form starts with a line giving the count and the string length, followed by the
    // names padded to 12 characters, so the trailing blanks are part of the expected text.
    MQWSE('t', file.unit(), 2, sample_sets().labels(), sample_sets().sizes, "CCCC",
          std::string(70, ' '), errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(file.text(), joined({" 3 strings length 12 ;", "food        ", "mfg         ",
                                   "services    "}));
  }
  {
    TextFileForTest file;
    std::string errmes = errmes70();
    // The GAMS form gives the same lines as the declaration MQWRIG puts before a parameter when
    // sets come first.
    MQWSE('g', file.unit(), 1, sample_sets().labels(), sample_sets().sizes, "RRRR",
          std::string(70, ' '), errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(file.text(), joined({" ", "SET REG /", " ", "north", "south", " ", "/;"}));
  }
  // The Header Array form is binary, so it is checked by reading the array back, not by comparing
  // text.
  const int unit = ha.create("sets.har");
  std::string errmes = errmes70();
  MQWSE('h', unit, 2, sample_sets().labels(), sample_sets().sizes, "CCCC",
        pad_text("Set COM commodities", 70), errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  // GETCVN fills a vector that already has its size: three entries for the three elements of COM,
  // each 12 characters wide.
  std::vector<std::string> names(3, std::string(12, ' '));
  std::string longname(70, ' ');
  int nstr = 0, length = 0;
  // The write left the unit behind the new array; reading it back has to start from the beginning.
  unit_rewind(unit);
  GETCVN(unit, "CCCC", names, 3, 1, nstr, length, longname, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(length, 12);
  EXPECT_EQ(names, (std::vector<std::string>{pad_text("food", 12), pad_text("mfg", 12),
                                             pad_text("services", 12)}));
  EXPECT_EQ(longname, pad_text("Set COM commodities", 70));
}

// A set without known names, an unknown form letter and a set number past the four sets. A text
// file serves even for form 'h', because the refusal comes before anything is written.
TEST_F(SetWriter, RefusedSetsAndForms) {
  struct Case {
    char form;
    int set;
    std::string error;
  };
  const Case cases[] = {{'h', 3, "E-Unexpected STELST u"},
                        {'x', 1, "E-Unexpected FLFORM"},
                        {'h', 9, "E-Bad SETNO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    TextFileForTest file;
    std::string errmes = errmes70();
    MQWSE(c.form, file.unit(), c.set, sample_sets().labels(), sample_sets().sizes, "HHHH",
          std::string(70, ' '), errmes);
    EXPECT_EQ(std::string(trim_right(errmes)), c.error);
    EXPECT_EQ(file.text(), "");
  }
}

// The headers and long names of every array on UNIT.
std::vector<std::string> headers_on(int unit) {
  // Room for 20 headers, far more than the three a case writes at most; the list is then cut to
  // the count found, so that it compares equal to the expected one.
  std::vector<std::string> list(20, "    ");
  int count = 0;
  std::string errmes = errmes70();
  LSTHD2(unit, 0, 20, "MMHEAD", list, count, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  list.resize(static_cast<std::size_t>(count));
  return list;
}

// A set goes under its own element header if it has one, else under its number as four digits. On
// a clash the numbers after NUMST are used, here from 0005 on.
TEST_F(SetWriter, AllKnownSetsUnderTheirHeadersOrNumbers) {
  // With ABCD and abcd neither set keeps its header, so they become 0005 and 0006, while set 4
  // stays 0004. When set 4 holds the header 0001, set 1 must give up that number and takes 0005.
  // If writing stops at set 2, the header of set 4 no longer counts and set 1 is 0001 again.
  struct Case {
    std::string name;
    std::vector<std::string> stelhd;
    int last;
    std::vector<std::string> want;
  };
  // Set 3 has no known names and is never written; NUMST is 4.
  const Case cases[] = {
      {"no element headers", {"    ", "    ", "    ", "    "}, 0, {"0001", "0002", "0004"}},
      {"headers differing in case clash both ways", {"ABCD", "abcd", "    ", "    "}, 0,
       {"0005", "0006", "0004"}},
      {"a number held as another set's header", {"    ", "    ", "    ", "0001"}, 0,
       {"0005", "0002", "0001"}},
      {"up to set 2: only sets 1 and 2 are considered", {"    ", "    ", "    ", "0001"}, 2,
       {"0001", "0002"}},
  };
  const std::vector<std::string> labels = {pad_text("regions", 80), pad_text("goods", 80),
                                           std::string(80, ' '), std::string(80, ' ')};
  int files = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The environment lasts for the whole test, so every case gets a file name of its own.
    const int unit = ha.create("all" + std::to_string(++files) + ".har");
    std::string errmes = errmes70();
    MQWASE('h', unit, c.last, 4, sample_sets().labels(), sample_sets().sizes, labels, c.stelhd,
           errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    // Also checks the order: the arrays stand on the file in the order of the set numbers,
    // whatever their headers are.
    EXPECT_EQ(headers_on(unit), c.want);
  }
}

TEST_F(SetWriter, AllSetsMessagesAndLongNames) {
  const int unit = ha.create("all.har");
  // The label of set 4 fills all 80 characters, to show where the long name is cut.
  const std::vector<std::string> labels = {pad_text("regions", 80), pad_text("goods", 80),
                                           std::string(80, ' '), std::string(80, 'x')};
  const std::vector<std::string> stelhd(4, "    ");
  std::string errmes = errmes70();
  MQWASE('h', unit, 0, 4, sample_sets().labels(), sample_sets().sizes, labels, stelhd, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  // A reference, and said looks it up anew at each call, so the check at the end also sees the
  // lines of the second MQWASE.
  const std::vector<std::string>& lines = ha.env.terminal.lines;
  const auto said = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(said("  (Writing all sets with known elements.)"));
  EXPECT_TRUE(said("  (Set 'REG')"));
  EXPECT_FALSE(said("  (Set 'FREE')"));
  std::vector<std::string> names(3, std::string(12, ' '));
  std::string longname(70, ' ');
  int nstr = 0, length = 0;
  unit_rewind(unit);
  GETCVN(unit, "0002", names, 3, 1, nstr, length, longname, errmes);
  // The name is padded to 12 characters and followed by a blank, so the label starts at column 18
  // even for a short name such as COM.
  EXPECT_EQ(longname, pad_text("Set COM          goods", 70));
  GETCVN(unit, "0004", names, 3, 1, nstr, length, longname, errmes);
  // "Set ", 12 characters of name and a blank take 17 of the 70 characters, which leaves 53 for
  // the label.
  EXPECT_EQ(longname, "Set ABIGSETNAME1 " + std::string(53, 'x'));

  errmes = errmes70();
  // Form 't' is refused here although MQWSE takes it for a single set.
  MQWASE('t', unit, 2, 4, sample_sets().labels(), sample_sets().sizes, labels, stelhd, errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Unexpected FLFORM");
  // The opening message is printed before the form is checked, so it appears even for the refused
  // call.
  EXPECT_TRUE(said(" (Writing all sets with known elements up to set 'COM'.)"));
}

}  // namespace
