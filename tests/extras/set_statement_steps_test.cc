/*
 * Runs the steps that check an xset or xsubset statement and write its groups, then compares the
 * records, the model tables and the terminal lines. The helper step() stores the text, prepares
 * the scanner, picks the step from the statement's first word and reads back what was written. The
 * fixture's tables outlive a call, so a set made by one statement can be named by the next on the
 * same fixture. New entries follow the model's own: a new set is number 10 and a new subset number
 * 4.
 */
#include "extras/set_statement_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/set_statement_fixture.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/command_text.h"
#include "support/test_units.h"

namespace {

/// Runs the xset or xsubset step on TEXT (after the driver's own group for it) and
/// returns the records it wrote.
std::vector<std::string> step(SetStatementFixture& f, const std::string& text, int& written) {
  // The file is created anew on each call, so the returned records come from this statement alone,
  // even when a test calls step() twice on one fixture.
  const int unit = open_test_unit("exs.bin", UnitForm::kUnformatted, UnitAccess::kCreate);
  const StatementStore& store = store_of(text, f.env.terminal);
  const int cmend = start_statement(store, 1);
  start_extra_statements();
  const StatementAt at{1, &store, cmend};
  if (text.rfind("xsubset", 0) == 0) {
    MQPESS(unit, f.x, at, written, f.errmes);
  } else {
    // The xset step expects its own group to be counted already, so the 'st' entry is made here
    // first. The xsubset branch makes no such entry.
    f.tables.IGTP[static_cast<std::size_t>(f.tables.NUMIG++)] = "st";
    MQPEST(unit, f.x, at, f.csrig_used, written, f.errmes);
  }
  return records_on(unit);
}

/// The first five bytes of each record: the tag and the group code or first letter.
std::vector<std::string> heads(const std::vector<std::string>& records) {
  std::vector<std::string> out;
  // Six bytes cover the four leading blanks and a two-letter group code, as in "    ss".
  for (const std::string& r : records) out.push_back(r.substr(0, 6));
  return out;
}

TEST(SetStatementSteps, WriteTheGroupsOfASoundStatement) {
  struct Case {
    const char* text;
    std::vector<std::size_t> sizes;  // record lengths in order
    std::vector<int> csrig;          // the coefficients the statement's group needs
    std::vector<int> map_starts;     // SSMPST from subset 4 on
  };
  // A statement's first group opens with a 6-byte record of four blanks and the code. A set
  // expression adds three records for each subset it implies: A - B gives one such group, A UNION
  // D gives two.
  const Case cases[] = {
      {"xset s SIZE 3 ;", {6, 74}, {}, {6}},
      {"xset s SIZE N ;", {6, 74}, {1}, {6}},
      {"xset (intertemporal) s MAXIMUM SIZE 20 (p[0] - p[N]) ;", {6, 74}, {1}, {6}},
      {"xset c = A - B ;", {6, 74, 6, 14, 49}, {}, {6, 8}},
      {"xset u = A UNION D ;", {6, 74, 6, 14, 49, 6, 14, 49}, {}, {6, 9, 11}},
      {"xset c = UNKN - UNKN ;", {6, 74, 6, 14, 40}, {}, {6, 11}},
      {"xsubset T2 is subset of T ;", {6, 14, 41}, {}, {6, 8}},
      {"xsubset (by_numbers) UNKN is subset of A read element numbers from file basedata "
       "header \"UNUM\" ;",
       {6, 14, 49}, {}, {6, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetStatementFixture f;
    // Each start is the previous one plus the size of the previous small set: B has 1 element, E 2
    // and NOTIN 2, giving 1, 2, 4 and then 6 for subset 4. The expected map_starts continue this:
    // A in u takes 3 places and D in u takes 2, hence 6, 9, 11.
    const int map_starts[] = {1, 2, 4, 6};
    for (std::size_t k = 0; k < 4; ++k) f.tables.SSMPST[k] = map_starts[k];
    int written = 0;
    const auto records = step(f, c.text, written);
    EXPECT_EQ(f.errmes, private_errmes());
    ASSERT_TRUE(f.sound()) << f.env.terminal.text();
    EXPECT_EQ(written, 1);
    std::vector<std::size_t> sizes;
    for (const std::string& r : records) sizes.push_back(r.size());
    EXPECT_EQ(sizes, c.sizes);
    // Only the first csrig_used entries belong to the statement; the rest of the table is not
    // compared.
    EXPECT_EQ(std::vector<int>(f.tables.CSRIG.begin(), f.tables.CSRIG.begin() + f.csrig_used),
              c.csrig);
    if (f.tables.NUMIG > 0) {
      EXPECT_EQ(f.tables.NCSRIG[0], static_cast<int>(c.csrig.size()));
    }
    const std::vector<int> starts(f.tables.SSMPST.begin() + 3,
                                  f.tables.SSMPST.begin() + 3 +
                                      static_cast<long>(c.map_starts.size()));
    EXPECT_EQ(starts, c.map_starts);
  }
}

TEST(SetStatementSteps, SetExpressionEntriesAndSubsetOrder) {
  SetStatementFixture f;
  int written = 0;
  const auto records = step(f, "xset u = A UNION D ;", written);
  // Two records for the set, then three for each of the two subsets, so the subset numbers stand
  // in records 3 and 6.
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(heads(records)[2], "    ss");
  // Subset 4 (A in u) is written before subset 5 (D in u).
  EXPECT_EQ(records[3].substr(4, 4), std::string("\x04\0\0\0", 4));
  // The length 4 is passed explicitly because the little-endian number holds zero bytes, at which
  // a plain C string would end.
  EXPECT_EQ(records[6].substr(4, 4), std::string("\x05\0\0\0", 4));
  EXPECT_EQ(f.tables.STISCN[9], -110);
  // The last element index is 3, so u has four elements: x, y, z and w. The Z of D counts as the z
  // of A, since case is ignored; otherwise there would be five.
  EXPECT_EQ(f.tables.STIEIN[9], 3);
  // One group was entered by step() for the set and two were added for its subsets.
  EXPECT_EQ(f.tables.NUMIG, 3);
}

TEST(SetStatementSteps, SubsetByNumbersRecordsItsFileAndHeader) {
  SetStatementFixture f;
  int written = 0;
  const auto records = step(
      f, "xsubset (BY_NUMBERS) UNKN is subset of A READ ELEMENT NUMBERS FROM FILE basedata "
         "HEADER \"UNUM\" ;",
      written);
  ASSERT_TRUE(f.sound()) << f.env.terminal.text();
  EXPECT_EQ(f.tables.SSENFN[3], 1);
  EXPECT_EQ(f.tables.SSENHD[3], "UNUM");
  ASSERT_EQ(records.size(), 3u);
  // Tag, subset 4, UNKN (4), A (1), kind 'n', file 1, header, then the names.
  EXPECT_EQ(records[2].substr(0, 25), std::string("    \x04\0\0\0\x04\0\0\0\x01\0\0\0n"
                                                  "\x01\0\0\0UNUM", 25));
}

TEST(SetStatementSteps, CoefficientsWithoutValues) {
  struct Case {
    const char* status;
    bool sound;
    std::size_t records;
    const char* line;
  };
  const Case cases[] = {
      {"n", false, 0, "%% Semantic problem. No values have been assigned to this coefficient."},
      {"s", true, 2, "%%WARNING Only some values have been assigned to this coefficient."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    SetStatementFixture f;
    f.coefficients.CSAS[0] = c.status;
    int written = 0;
    const auto records = step(f, "xset s SIZE N ;", written);
    EXPECT_EQ(f.sound(), c.sound);
    EXPECT_EQ(records.size(), c.records);
    EXPECT_TRUE(f.showed(" Coefficient 'N' used in \"extra\" statement to define set 's'."))
        << f.env.terminal.text();
    EXPECT_TRUE(f.showed(c.line)) << f.env.terminal.text();
    // A partly assigned coefficient leaves the statement sound and turns errmes into a warning.
    // One with no values makes the statement faulty, yet errmes becomes neither a warning nor an
    // error.
    EXPECT_EQ(is_warning(f.errmes), c.sound);
    EXPECT_FALSE(is_error(f.errmes));
  }
}

TEST(SetStatementSteps, IntertemporalSubsetsKeepWithinTheBigSet) {
  struct Case {
    const char* set;
    const char* line;  // the refusal; none for a sound subset
  };
  // T runs from t[0] to t[2].
  const Case cases[] = {
      {"xset (intertemporal) P SIZE 2 (t[-1] - t[0]) ;", " The first element of 'P' is not in 'T'."},
      {"xset (intertemporal) P SIZE 2 (t[1] - t[2]) ;", nullptr},
      {"xset (intertemporal) P SIZE 2 (t[2] - t[3]) ;", " The last element of 'P' is not in 'T'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    SetStatementFixture f;
    int written = 0;
    // Declaring P has to succeed even where it reaches outside T, as bounds matter only once the
    // subset relation is declared. P stays in f's tables for the second call.
    step(f, c.set, written);
    ASSERT_TRUE(f.sound()) << f.env.terminal.text();
    const bool refused = c.line != nullptr;
    // An empty result stands for refusal. T covers 0 to 2, so a P from -1 to 0 fails at its first
    // element and one from 2 to 3 at its last.
    EXPECT_EQ(step(f, "xsubset P is subset of T ;", written).empty(), refused);
    EXPECT_EQ(f.sound(), !refused) << f.env.terminal.text();
    if (refused) {
      EXPECT_TRUE(f.showed(c.line)) << f.env.terminal.text();
    }
  }
}

TEST(SetStatementSteps, FaultyStatementsWriteNothing) {
  // One text fails on its size, the other on an element: D holds w, which A lacks. Neither may
  // leave even the leading code record behind, and neither counts as an error in errmes.
  for (const char* text : {"xset s SIZE 0 ;", "xsubset D is subset of A ;"}) {
    SCOPED_TRACE(text);
    SetStatementFixture f;
    int written = 0;
    EXPECT_TRUE(step(f, text, written).empty());
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(is_error(f.errmes));
  }
}

}  // namespace
