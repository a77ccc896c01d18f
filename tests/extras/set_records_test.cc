/*
 * Checks the bytes of the set and subset records written by MRCDST and MRCDSS. Each case writes to
 * a new unformatted file through records_of, which reads the records back, and the result is
 * compared with bytes put together here by i4 and pad. Both writers take the set tables and a
 * small structure of values, so the tables built below must agree with the set and subset numbers
 * in the cases. The last test gives MRCDSS requests that do not fit those tables and expects an
 * error text.
 */
#include "extras/set_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "extras/set_statement_fixture.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "support/test_units.h"

namespace {

// Expected bytes, written out without the program's record helpers.
std::string i4(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff),
          static_cast<char>((u >> 16) & 0xff), static_cast<char>(u >> 24)};
}
// S must not be longer than N; the unsigned difference would wrap and ask for an enormous string.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// Sets: 1 SPENDING (n, f), 2 CURACCT (n, f), 3 TIME (i, i), 4 TIME2 (i, i),
// 5 DOMSPEND (n, C: SPENDING - CURACCT), 6 LATE (i, f); subsets 1 CURACCT in SPENDING,
// 2 TIME2 in TIME, 3 DOMSPEND in SPENDING, 4 LATE in TIME.
ModelTables tables() {
  ModelTables t;
  std::string errmes(kErrmesLength, ' ');
  // The room reserved is exactly the six sets and four subsets filled in below; adding one here
  // means raising these numbers too.
  ALLST(t, "p", 6, errmes);
  ALLSS(t, "p", 4, errmes);
  const char* names[] = {"SPENDING", "CURACCT", "TIME", "TIME2", "DOMSPEND", "LATE"};
  const char* types[] = {"n", "n", "i", "i", "n", "i"};
  const char* status[] = {"f", "f", "i", "i", "C", "f"};
  for (std::size_t k = 0; k < 6; ++k) {
    t.STNM[k] = pad(names[k], 12);
    t.STTP[k] = types[k];
    t.STELST[k] = status[k];
    t.SZUB[k] = 3;
  }
  t.NUMST = 6;
  // Read the two arrays in pairs of set numbers: 2 in 1, 4 in 3, 5 in 1, 6 in 3.
  const int small[] = {2, 4, 5, 6};
  const int big[] = {1, 3, 1, 3};
  for (std::size_t k = 0; k < 4; ++k) {
    t.SSLTSN[k] = small[k];
    t.SSBGSN[k] = big[k];
  }
  t.NUMSS = 4;
  return t;
}

/// Runs WRITE on the tables above and a fresh unformatted file; returns the file's records.
template <typename Write>
std::vector<std::string> records_of(Write write, std::string& errmes) {
  // The directory comes first so that exs.bin is created inside it, and each call begins with an
  // empty file.
  ScratchDir dir;
  RunEnvForTest env;
  const ModelTables t = tables();
  const int unit = open_test_unit("exs.bin", UnitForm::kUnformatted, UnitAccess::kCreate);
  write(unit, t, errmes);
  return records_on(unit);
}

// A set gives two records, a short one naming the kind and one of 74 bytes. The latter has 27
// bytes up to the three letters (4 + 4 + 12 + 4 + 3) and 47 in the middle part.
TEST(SetRecordWriter, WritesTheSetRecordOfEachForm) {
  struct Case {
    const char* what;
    int set;
    SetStatementValues v;
    std::string middle;  // fields 8 to 19 after the three status letters
  };
  SetStatementValues listed;
  listed.set = 1;
  listed.size_source = 'f';
  // The other forms start as copies of the listed one, so its common values must be set before
  // this line. Its coefficients are left at their defaults, which the record shows as -1.
  SetStatementValues stem = listed;
  stem.set = 3;
  stem.start_coefficient = 0;
  stem.end_coefficient = 0;
  stem.end_offset = 2;
  stem.stem = "t     ";
  SetStatementValues complement = listed;
  complement.set = 5;
  complement.size_source = 'C';
  // In the record of a complement the operand numbers 1 and 2 appear twice, in the offset fields
  // and again after the letter "c".
  complement.start_coefficient = complement.end_coefficient = -100;
  complement.start_offset = 1;
  complement.end_offset = 2;
  const Case cases[] = {
      {"listed", 1, listed,
       i4(0) + "    " + i4(0) + i4(0) + i4(0) + i4(-1) + i4(-1) + "      " + " " + i4(0) + i4(0) +
           i4(0)},
      {"stem", 3, stem,
       i4(0) + "    " + i4(0) + i4(2) + i4(0) + i4(0) + i4(0) + "t     " + " " + i4(0) + i4(0) +
           i4(0)},
      {"complement", 5, complement,
       i4(0) + "    " + i4(1) + i4(2) + i4(0) + i4(-100) + i4(-100) + "      " + "c" + i4(1) +
           i4(2) + i4(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string errmes(kErrmesLength, ' ');
    const auto recs = records_of(
        [&](int unit, const ModelTables& t, std::string& e) { MRCDST(unit, t, c.v, e); }, errmes);
    EXPECT_FALSE(is_error(errmes));
    const ModelTables t = tables();
    const std::size_t k = static_cast<std::size_t>(c.set - 1);
    const std::string expected = "    " + i4(c.set) + t.STNM[k] + i4(3) + t.STTP[k] +
                                 std::string(1, c.v.size_source) + t.STELST[k] + c.middle;
    // The count is asserted first because the lines below index both records.
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0], "    st");
    EXPECT_EQ(recs[1].size(), 74u);
    EXPECT_EQ(recs[1], expected);
  }
}

// A subset gives three records: the kind, a lead with the subset and the smaller set, and a third
// whose layout depends on the form. File and header appear there only for named elements; the
// intertemporal form ends in "i" and the two names, and the complement carries its operand sets.
TEST(SubsetRecordWriter, WritesLeadAndBuilderRecord) {
  struct Case {
    const char* what;
    SubsetRecordRequest r;
    std::string lead, third;
  };
  const std::string spending = pad("SPENDING", 12), curacct = pad("CURACCT", 12);
  SubsetRecordRequest by_names{1, 'e', 0, "    ", 0, 0, 0, 0};
  SubsetRecordRequest by_numbers{1, 'n', 3, "ZONM", 0, 0, 0, 0};
  SubsetRecordRequest stems{2, 'e', 0, "    ", 0, 0, 0, 0};
  SubsetRecordRequest complement{3, 'C', 0, "    ", -100, -100, 1, 2};
  const Case cases[] = {
      {"by names", by_names, "    " + i4(1) + "n" + i4(2) + "e",
       "    " + i4(1) + i4(2) + i4(1) + "e" + i4(0) + "    " + curacct + spending},
      {"by numbers", by_numbers, "    " + i4(1) + "n" + i4(2) + "n",
       "    " + i4(1) + i4(2) + i4(1) + "n" + i4(3) + "ZONM" + curacct + spending},
      {"intertemporal", stems, "    " + i4(2) + "i" + i4(4) + "e",
       "    " + i4(2) + i4(4) + i4(3) + "i" + pad("TIME2", 12) + pad("TIME", 12)},
      {"complement", complement, "    " + i4(3) + "n" + i4(5) + "C",
       "    " + i4(1) + i4(2) + i4(1) + i4(1) + pad("DOMSPEND", 12) + spending},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string errmes(kErrmesLength, ' ');
    const auto recs = records_of(
        [&](int unit, const ModelTables& t, std::string& e) { MRCDSS(unit, t, c.r, e); }, errmes);
    EXPECT_FALSE(is_error(errmes));
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0], "    ss");
    EXPECT_EQ(recs[1], c.lead);
    EXPECT_EQ(recs[2], c.third);
  }
}

TEST(SubsetRecordWriter, RefusesWhatTheCheckersNeverPass) {
  struct Case {
    const char* what;
    SubsetRecordRequest r;
    const char* error;
  };
  // The first request has 'C' without the -100 pair. The second takes set 3 from set 1, and no
  // subset links TIME to SPENDING. The third uses subset 4, where LATE has status f but TIME has
  // i.
  const Case cases[] = {
      {"not a complement", {3, 'C', 0, "    ", -1, -1, 1, 2}, "E-Unexpected STISECN values"},
      {"no chain", {3, 'C', 0, "    ", -100, -100, 1, 3}, "E-Not subset"},
      {"kinds of elements differ", {4, 'e', 0, "    ", 0, 0, 0, 0}, "E-Expected ELST equal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string errmes(kErrmesLength, ' ');
    records_of([&](int unit, const ModelTables& t, std::string& e) { MRCDSS(unit, t, c.r, e); }, errmes);
    // Only the beginning is compared, since errmes has a fixed length and is longer than the
    // message.
    EXPECT_EQ(errmes.substr(0, std::string(c.error).size()), c.error);
  }
}

}  // namespace
