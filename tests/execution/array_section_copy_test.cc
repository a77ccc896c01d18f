/*
 * Checks the copying between a packed vector and a section of a larger block, for reals with
 * MQTRSS and for integers with MQTISS. Action 't' moves the vector into the block and 'f' brings
 * the section back. The first dimension runs fastest in both. A section is given by sizes, bounds
 * and starts, and the maps can redirect each dimension through subset maps or an offset.
 */
#include "execution/array_section_copy.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

namespace {

const char* const kInternalBox = "A fatal error has occurred while running this program.";

// A size, bound and start of 1 make a dimension play no part, so a test sets only the dimensions
// it uses.
Sizes7 ones() { return {1, 1, 1, 1, 1, 1, 1}; }

TEST(SectionCopy, PlainSubBlockAndFixedElement) {
  RunEnvForTest env;
  // Block 4 x 3; section: all of dimension 1 at element 2 of dimension 2.
  std::vector<float> block(12, 0.0f);
  std::vector<float> vec = {1, 2, 3, 4};
  Sizes7 n = ones(), bd = ones(), bs = ones();
  n[0] = 4;
  bd[0] = 4;
  bd[1] = 3;
  // Element 2 of dimension 2 begins after one full column of 4, so the section covers offsets 4 to
  // 7 of the block.
  bs[1] = 2;
  const std::vector<int> counts(7, 0);
  SectionMaps maps{counts, 60, {}, 0, {}, 0, {}};
  std::string err = errmes70();
  MQTRSS('t', 4, "DWA", vec, n, bd, block, bs, maps, err);
  ASSERT_FALSE(is_error(err)) << err;
  EXPECT_EQ(block, (std::vector<float>{0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0}));
  std::vector<float> back(4, -1.0f);
  MQTRSS('f', 4, "DWA", back, n, bd, block, bs, maps, err);
  EXPECT_EQ(back, vec);
}

TEST(SectionCopy, MapChainsAndOffsetsInListOrder) {
  RunEnvForTest env;
  // Big set of 6; subset A = {2,4,6} at SSMP 1..3; subset B of A = {1,3} at SSMP 4..5.
  const std::vector<int> ssmp = {2, 4, 6, 1, 3};
  const std::vector<int> offsets = {1};
  // Dimension 1: two map steps (B in A, then A in big); dimension 2: one offset step.
  const std::vector<int> counts = {2, -1};
  // Read in dimension order: the first two entries belong to dimension 1, the last to dimension 2.
  // A map entry is the number of SSMP entries before that map. Element 2 of B is entry 3 + 2,
  // which holds 3; entry 0 + 3 then holds 6, the place in the big set.
  const std::vector<int> list = {3, 0, 1};
  SectionMaps maps{counts, 60, list, 5, ssmp, 1, offsets};
  std::vector<int> block(6 * 3, 0);
  std::vector<int> vec = {10, 20, 30, 40};
  std::string err = errmes70();
  MQTISS('t', 4, "DIWA", vec, {2, 2}, {6, 3}, block, {1, 1}, maps, err);
  ASSERT_FALSE(is_error(err)) << err;
  // (1,1) -> big 2, column 2; (2,1) -> big 6, column 2; then column 3.
  std::vector<int> want(18, 0);
  // Each column of the block has 6 entries. Column 2 starts at offset 6, and big element 2 is one
  // further, at 7.
  want[6 + 1] = 10;
  want[6 + 5] = 20;
  want[12 + 1] = 30;
  want[12 + 5] = 40;
  EXPECT_EQ(block, want);
}

// One call that must be refused, described by dimension 1 alone; the other dimensions stay at 1.
// The size dsvect is what the call claims for the vector, not its real length.
struct RefusalCase {
  const char* what;
  char act;
  int dsvect;
  const char* vname;
  int n1, bd1, bs1;
  std::vector<int> ssmp;  // one map step when not empty, entry 0
  const char* text;
  bool box;
};

TEST(SectionCopy, ChecksInTheirOrderAndNothingMoves) {
  const RefusalCase cases[] = {
      {"short vector, f, named", 'f', 2, "DWA", 3, 3, 1, {}, "E-Parameter value problem", true},
      {"short vector, t", 't', 2, "DWA", 3, 3, 1, {}, "E-DSVECT problem", true},
      {"short vector, f, no name", 'f', 2, "?", 3, 3, 1, {}, "E-DSVECT problem", true},
      {"past the block", 't', 9, "DWA", 3, 3, 2, {}, "E-BS,N,BD problem", true},
      {"start inside a run", 't', 9, "DWA", 2, 5, 2, {}, "E-BS,N problem", true},
      {"bad action", 'x', 9, "DWA", 3, 3, 1, {}, "E-ACT problem", true},
      {"mapped past the bound", 't', 9, "DWA", 2, 3, 1, {1, 4}, "E-Mapped position out of range",
       true},
      {"map entry past SSMP", 't', 9, "DWA", 3, 3, 1, {1, 2}, "E-Subset map entry out of range",
       true},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunEnvForTest env;
    Sizes7 n = ones(), bd = ones(), bs = ones();
    n[0] = c.n1;
    bd[0] = c.bd1;
    bs[0] = c.bs1;
    std::vector<int> counts(7, 0);
    const std::vector<int> list = {0};
    if (!c.ssmp.empty()) counts[0] = 1;
    SectionMaps maps{counts, 60, list, static_cast<int>(c.ssmp.size()), c.ssmp, 0, {}};
    // Block and vector hold different values, so a copy in either direction before the refusal
    // would show in the last two checks.
    std::vector<float> block(8, 7.0f);
    std::vector<float> vec(9, 5.0f);
    std::string err = errmes70();
    MQTRSS(c.act, c.dsvect, c.vname, vec, n, bd, block, bs, maps, err);
    EXPECT_EQ(trim_right(err), c.text);
    EXPECT_EQ(env.terminal.text().find(kInternalBox) != std::string::npos, c.box);
    EXPECT_NE(env.terminal.text().find("(ERROR RETURN FROM ROUTINE: MQTRSS)"), std::string::npos);
    EXPECT_EQ(block, std::vector<float>(8, 7.0f));
    EXPECT_EQ(vec, std::vector<float>(9, 5.0f));
  }
}

TEST(SectionCopy, EmptySectionPassesAndCopiesNothing) {
  RunEnvForTest env;
  std::vector<int> block = {1, 2};
  std::vector<int> vec = {9};
  const std::vector<int> counts = {0, 0};
  SectionMaps maps{counts, 60, {}, 0, {}, 0, {}};
  std::string err = errmes70();
  // The start 3 lies beyond the bound 2, but with size 0 the section would end at 3 + 0 - 1 = 2.
  // It is accepted and the 9 is not stored.
  MQTISS('t', 1, "DIWA", vec, {0, 1}, {2, 1}, block, {3, 1}, maps, err);
  EXPECT_FALSE(is_error(err)) << err;
  EXPECT_EQ(block, (std::vector<int>{1, 2}));
}

}  // namespace
