/*
 * Checks the routines that turn subset declarations into maps and offsets, feeding them hand-built
 * statement records or header data through a SetWorld. MQNISS and MQSSEN fill a map with the
 * big-set place of each small-set element, from names or from numbers. MQISS gives an
 * intertemporal subset an offset instead, and MQSSC maps a complement by following a chain of maps
 * already filled. SSMPST holds the one-based start of each relation's map within the shared SSMP,
 * so it must be set before a mapping call. A blank error text means success; refusals are also
 * checked for what they leave unwritten.
 */
#include <gtest/gtest.h>

#include "model_tables/set_builder.h"
#include "model_tables/subset_statements.h"
#include "set_test_world.h"

namespace settest {
namespace {

using hatest::descriptor;
using hatest::errmes70;
using hatest::header;
using hatest::ints;
using hatest::matrix;
using hatest::trimmed_text;

// Runs MQNISS for subset SSNO whose map starts at SSMP(START).
std::string map_subset(SetWorld& w, const Records& records, int ssno, int start) {
  // The start counts from 1, so a start of 4 puts the first place in SSMP[3]. It is stored as
  // given, which lets the refusal cases hand in 0 or a start too near the end of the map.
  w.SSMPST[ssno - 1] = start;
  const int unit = w.statements(records);
  std::string errmes = errmes70();
  MQNISS("mq", unit, ssno, static_cast<int>(w.SSMP.size()), w.SSMP, 4, w.STNM, w.SSZ, w.SZUB,
         w.ELAD, w.elements.MMEL, w.elements.STEL, w.read, 0, 4, w.SSMPST, errmes);
  return trimmed_text(errmes);
}

TEST(SubsetMaps, ByNamesIgnoringCaseInTheBigSetsOrder) {
  SetWorld w;
  const Records ok = {group_code("ss"), subset_record(1, 2, 1, 'e', 0, "", "SET2", "SET1")};
  EXPECT_EQ(map_subset(w, ok, 1, 4), "");
  EXPECT_EQ(w.SSMP[3], 2);
  EXPECT_EQ(w.SSMP[4], 4);
  EXPECT_EQ(w.env.printed(), " 'SET2' as a subset of 'SET1'\n");

  SetWorld v;
  // Entries follow the small set's order and hold places in the big set: c matches C in place 3
  // and a matches A in place 1, giving {3, 1}. A search that only moved forward through the big
  // set would miss the second name.
  v.define({{"c", "a"}, {"A", "b", "C"}});
  const Records reversed = {group_code("ss"), subset_record(1, 1, 2, 'e', 0, "", "S1", "S2")};
  EXPECT_EQ(map_subset(v, reversed, 1, 1), "");
  EXPECT_EQ(std::vector<int>(v.SSMP.begin(), v.SSMP.begin() + 2), (std::vector<int>{3, 1}));
}

TEST(SubsetMaps, ADeclarationThatDoesNotHoldNamesTheElement) {
  SetWorld w;
  const Records records = {group_code("ss"), subset_record(1, 4, 1, 'e', 0, "", "SET4", "SET1")};
  EXPECT_EQ(map_subset(w, records, 1, 1), "E-Subset declaration not satisfied");
  EXPECT_NE(w.env.printed().find("  Must stop because set 'SET4' is not\n"
                                 "   a subset of the set 'SET1'. This is because\n"
                                 "    element 'x' of set 'SET4' is not\n"
                                 "     an element of set 'SET1'.\n"),
            std::string::npos)
      << w.env.printed();
}

TEST(SubsetMaps, RefusesRecordsThatDoNotFit) {
  struct Case {
    const char* name;
    Records records;
    int start;
    std::string error;
  };
  // Each case breaks one rule. The map has 20 places, so a start of 20 leaves room for one entry
  // while SET2 needs more, and small set 7 lies past the 4 sets of the table. The last record ends
  // after the subset number, so the read itself fails.
  const Case cases[] = {
      {"group code not ss", {group_code("st"), subset_record(1, 2, 1, 'e', 0, "", "", "")}, 1,
       "E-Expected SS"},
      {"another subset number", {group_code("ss"), subset_record(2, 2, 1, 'e', 0, "", "", "")},
       1, "E-Unexpected N1"},
      {"no room given", {group_code("ss"), subset_record(1, 2, 1, 'e', 0, "", "", "")}, 0,
       "E-Expect SSMPST(SSNO) > 0"},
      {"room beyond the map", {group_code("ss"), subset_record(1, 2, 1, 'e', 0, "", "", "")},
       20, "E-SSMPST out of range"},
      {"small set outside the table",
       {group_code("ss"), subset_record(1, 7, 1, 'e', 0, "", "", "")}, 1,
       "E-Small set out of range"},
      {"unknown kind", {group_code("ss"), subset_record(1, 2, 1, 'q', 0, "", "", "")}, 1,
       "E-Unexpected SSTP"},
      {"record cut short", {group_code("ss"), "    " + i4(1)}, 1, "E--READ ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    EXPECT_EQ(map_subset(w, c.records, 1, c.start), c.error);
    // The map starts as 20 zeros, so a place written before the refusal would show here.
    EXPECT_EQ(w.SSMP, std::vector<int>(20, 0));
  }
}

TEST(SubsetMaps, ByElementNumbersAtAHeader) {
  struct Case {
    const char* name;
    int rows, cols;
    std::vector<int> values;
    std::string error;
    std::string line;
    // Cases with four numbers that should pass the size check must override this. The too-long
    // vector keeps 3 on purpose, so that its four values are a mismatch.
    int n = 3;  // the numbers expected
  };
  // Equal numbers appear both apart in an unordered list, as in {2, 1, 2}, and as neighbours in an
  // otherwise increasing one, at the start, in the middle and at the end. Together they cover a
  // check that treats increasing input specially as well as one that must compare across the whole
  // list.
  const Case cases[] = {
      {"distinct in any order", 3, 1, {3, 1, 2}, "", ""},
      {"a row vector", 1, 3, {1, 2, 4}, "", ""},
      {"increasing", 4, 1, {1, 2, 3, 4}, "", "", 4},
      {"two equal", 3, 1, {2, 1, 2}, "E-Values not distinct",
       "  At header 'NUMS' expected numbers to be distinct,but\n    found two equal to 2."},
      // Otherwise increasing, with two equal neighbours.
      {"equal at the start", 3, 1, {2, 2, 3}, "E-Values not distinct", "found two equal to 2."},
      {"equal in the middle", 4, 1, {1, 3, 3, 4}, "E-Values not distinct",
       "found two equal to 3.", 4},
      {"equal at the end", 3, 1, {1, 2, 2}, "E-Values not distinct", "found two equal to 2."},
      {"zero", 3, 1, {1, 0, 2}, "E-Value out of range",
       "  At header 'NUMS' expected numbers between one and 4\n     but one is equal to 0."},
      {"above the big set", 3, 1, {1, 5, 2}, "E-Value out of range", "but one is equal to 5."},
      {"a matrix", 2, 3, {1, 2, 3, 4, 1, 2}, "E-Matrix found when vector expected",
       "  At header 'NUMS' expected vector of 3 integers but\n    found a matrix of size 2 by 3."},
      {"a vector too long", 4, 1, {1, 2, 3, 4}, "E-Size mismatch",
       "  At header 'NUMS' expected 3 integers but found 4."},
      {"a vector too short", 2, 1, {1, 2}, "E-Size mismatch",
       "  At header 'NUMS' expected 3 integers but found 2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    w.data_file({header("NUMS"), descriptor("2I", "numbers", {c.rows, c.cols}),
                 matrix(1, c.rows, c.cols, 1, c.rows, 1, c.cols, ints(c.values))});
    // The vector is longer than the span handed to MQSSEN, and -7 can never be a valid place, so
    // an entry that was not written stays recognisable.
    std::vector<int> map(6, -7);
    std::string errmes = errmes70();
    MQSSEN(1, w.read, "NUMS", c.n, 4, c.n, std::span<int>(map).first(c.n), errmes);
    EXPECT_EQ(trimmed_text(errmes), c.error);
    // Accepted cases carry an empty line, which find reports at position 0, so only the refusals
    // are held to a particular message.
    EXPECT_NE(w.env.printed().find(c.line), std::string::npos) << w.env.printed();
    if (c.error.empty()) {
      EXPECT_EQ(std::vector<int>(map.begin(), map.begin() + c.n), c.values);
    } else {
      // A refusal leaves the whole map alone, even when good numbers come before the bad one, as
      // the 1 does in {1, 5, 2}.
      EXPECT_EQ(map, std::vector<int>(6, -7));
    }
    // This is the first entry past the span; it must survive in accepted and refused cases alike.
    EXPECT_EQ(map[c.n], -7);
  }
}

TEST(SubsetMaps, AnIntertemporalSmallSetGetsItsOffset) {
  struct Case {
    const char* name;
    char sstp;
    int small_first, small_size;
    std::string error;
    int offset;
  };
  // The big set runs from 0 to 3. By number, the offset is the small set's first element less the
  // big set's: first 1 and size 3 cover 1 to 3, giving 1, while size 4 would reach 4 and is
  // refused. An empty set has no element to be outside, so its first number 5 is accepted with
  // offset 0. By name, t2 stands third in the big set, giving 2 although the small set's first
  // number is 0.
  const Case cases[] = {
      {"inside", 'n', 1, 3, "", 1},
      {"from the first element to the last", 'n', 0, 4, "", 0},
      {"the last element alone", 'n', 3, 1, "", 3},
      {"empty, declared after the set's last element", 'n', 5, 0, "", 0},
      {"last element outside", 'n', 1, 4, "E-Not a subset", 0},
      {"first element outside", 'n', -1, 2, "E-Not a subset", 0},
      {"found by its first name", 'f', 0, 2, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    w.define({{"t0", "t1", "t2", "t3"}, {"t2", "t3"}});
    w.STIST = {0, c.small_first};
    w.SSZ = {4, c.small_size};
    std::vector<int> ssios(2, 0);
    const int unit = w.statements({group_code("ss"), "    " + i4(1) + i4(2) + i4(1) +
                                                         std::string(1, c.sstp) +
                                                         chars("TS", 12) + chars("T", 12)});
    std::string errmes = errmes70();
    MQISS("mq", unit, 1, 2, ssios, 2, w.SSZ, w.STIST, w.ELAD, w.elements.MMEL, w.elements.STEL,
          0, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.error);
    EXPECT_EQ(ssios[0], c.offset);
    if (!c.error.empty()) {
      // Only the case starting at -1 fails at its first element; its last, -1 + 2 - 1 = 0, is
      // inside. The other refusal fails at its last element.
      EXPECT_NE(w.env.printed().find(c.small_first < 0 ? "The first element of 'TS' is not in 'T'."
                                                       : "The last element of 'TS' is not in 'T'."),
                std::string::npos);
    }
  }
}

TEST(SubsetMaps, AComplementIsMappedThroughItsChain) {
  struct Case {
    const char* name;
    std::vector<int> chain;
    int small_size;
    std::vector<int> want;
    std::string error;
  };
  // Sets: 1 A = {a, b, c, d}, 2 B = {b, d} (relation 1, B in X), 3 X = {b, c, d}
  // (relation 2, X in A), 4 the complement (relation 3).
  const Case cases[] = {
      {"two-step chain", {1, 2}, 2, {1, 3}, ""},
      {"one-step chain through the wrong map", {2}, 2, {1, 4}, ""},
      {"kept count differs from the small set", {1, 2}, 3, {0, 0}, "E--TYPE: 1  POSITION: 100"},
      {"a chain entry outside the subset table", {9}, 2, {0, 0}, "E-Chain entry out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    w.define({{"a", "b", "c", "d"}, {"b", "d"}, {"b", "c", "d"}, {"a", "c"}});
    // MQSSC compares this size with the number of places it keeps. Removing B's two elements from
    // A's four leaves two, so a size of 3 must be refused before the map is written.
    w.SSZ[3] = c.small_size;
    w.SSMPST = {1, 3, 6, 8, 0};
    // B's places in X are {1, 3}, and X's places in A are {2, 3, 4}. Following the chain {1, 2}
    // turns 1 into 2 and 3 into 4, so B takes places 2 and 4 of A and the complement keeps 1 and
    // 3. With the chain {2} alone, B's two elements read 2 and 3 from the second map, which leaves
    // 1 and 4.
    const std::vector<int> maps = {1, 3, 2, 3, 4};  // B in X, X in A
    std::copy(maps.begin(), maps.end(), w.SSMP.begin());
    std::string record = "    " + i4(1) + i4(2) + i4(static_cast<int>(c.chain.size()));
    for (int link : c.chain) record += i4(link);
    const int unit = w.statements({group_code("ss"), record + chars("A-B", 12) + chars("A", 12)});
    std::string errmes = errmes70();
    const int one[1] = {0};
    MQSSC("mq", unit, 0, 4, 3, w.SSMPST, 4, 1, one, 4, w.SSZ, 20, "DSSMP", w.SSMP, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.error);
    // Relation 3 starts at place 6 by SSMPST, which is index 5 here.
    EXPECT_EQ(std::vector<int>(w.SSMP.begin() + 5, w.SSMP.begin() + 7), c.want);
  }
}

// A set A of size 4 and its subset B of size 2, neither with names: A - B
// is built with its size alone, and its map through B's map keeps the
// places of A that B does not take.
TEST(SubsetMaps, AComplementOfSetsWithoutNamesIsBuiltAndMapped) {
  struct Case {
    const char* name;
    std::vector<int> b_in_a;
    std::vector<int> kept;
  };
  const Case cases[] = {
      {"the first two removed", {1, 2}, {3, 4}},
      {"every other removed", {2, 4}, {1, 3}},
      {"places out of order", {4, 1}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    w.define({{}, {}, {}, {"x"}});
    // Sizes are set by hand because the sets were defined without names; only the fourth set puts
    // a name in the element table.
    w.SSZ[0] = w.SZUB[0] = 4;
    w.SSZ[1] = w.SZUB[1] = 2;
    w.SZUB[2] = 4;
    SetFields f;
    f.szub0 = 4, f.szst = 'C', f.elst = 'u', f.iscomp = 'c', f.opst1 = 1, f.opst2 = 2;
    const int sets = w.statements({group_code("st"), set_record(f)});
    std::string errmes = errmes70();
    int setno = 3;
    MQST("mq", sets, setno, 4, 4, w.SSZ, w.SZUB, w.STIST, w.ELAD, w.elements, 3, w.ICMEM, w.read,
         0, 0, {}, static_cast<int>(w.SSMP.size()), w.SSMP, 4, w.SSMPST, w.SERSTY, errmes);
    ASSERT_TRUE(is_blank(errmes)) << errmes << w.env.printed();
    // The size is 4 - 2 = 2. MQSSC reads it below and would refuse the map if the kept places did
    // not number the same.
    EXPECT_EQ(w.SSZ[2], 2);
    EXPECT_EQ(w.ELAD[2], 0);
    // Relation 1: B in A (map from SSMP(1)); relation 2: A - B in A (from SSMP(3)).
    w.SSMPST = {1, 3, 0, 0, 0};
    std::copy(c.b_in_a.begin(), c.b_in_a.end(), w.SSMP.begin());
    const int subsets = w.statements(
        {group_code("ss"), "    " + i4(1) + i4(2) + i4(1) + i4(1) + chars("A-B", 12) + chars("A", 12)});
    const int one[1] = {0};
    MQSSC("mq", subsets, 0, 4, 2, w.SSMPST, 3, 1, one, 4, w.SSZ, 20, "DSSMP", w.SSMP, errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    // Kept places come out in A's order however B's map is ordered: {4, 1} still leaves {2, 3}.
    EXPECT_EQ(std::vector<int>(w.SSMP.begin() + 2, w.SSMP.begin() + 4), c.kept);
  }
}

TEST(SubsetMaps, OutsideThePreliminaryPassOnlyTheRecordsAreRead) {
  SetWorld w;
  pass_control().PRELIM = 0;
  // The kind q and the chain entry 9 would be refused in the preliminary pass, so a blank error
  // text shows that the contents go unchecked here. The first call, under mq, also takes the group
  // code; the two under fx take one record each.
  const int unit = w.statements({group_code("ss"), subset_record(1, 2, 1, 'e', 0, "", "", ""),
                                 subset_record(1, 2, 1, 'q', 0, "", "", ""),
                                 "    " + i4(1) + i4(2) + i4(1) + i4(9) + chars("", 24), "end"});
  std::string errmes = errmes70();
  MQNISS("mq", unit, 1, 20, w.SSMP, 4, w.STNM, w.SSZ, w.SZUB, w.ELAD, w.elements.MMEL,
         w.elements.STEL, w.read, 0, 4, w.SSMPST, errmes);
  std::vector<int> ssios(4, 0);
  MQISS("fx", unit, 1, 4, ssios, 4, w.SSZ, w.STIST, w.ELAD, w.elements.MMEL, w.elements.STEL, 0,
        errmes);
  const int one[1] = {0};
  MQSSC("fx", unit, 0, 4, 1, w.SSMPST, 2, 1, one, 4, w.SSZ, 20, "DSSMP", w.SSMP, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  // Reaching this record shows that the three calls took exactly their own records. Reading too
  // few or too many would put later statements out of step.
  EXPECT_EQ(hatest::next_record(unit), "end");
  EXPECT_EQ(w.SSMP, std::vector<int>(20, 0));
  EXPECT_FALSE(work_arrays().integer_allocated);
  EXPECT_EQ(w.env.printed(), "");
}

}  // namespace
}  // namespace settest

namespace settest {
namespace {

TEST(SubsetMaps, AMissingHeaderOfNumbersIsReported) {
  SetWorld w;
  // The file holds a header of names only, so the search for NUMS runs to the end without a match.
  w.data_file(names_header("NAMS", {"a"}, 1));
  std::vector<int> map(3, -7);
  std::string errmes = errmes70();
  MQSSEN(1, w.read, "NUMS", 3, 4, 3, map, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-HEADER NOT FOUND");
  EXPECT_NE(w.env.printed().find("There is no header 'NUMS' on the file."), std::string::npos)
      << w.env.printed();
  EXPECT_EQ(map, std::vector<int>(3, -7));
}

}  // namespace
}  // namespace settest
