// The frame around the formulas: the control code, the checks of the
// floating-point flags before and after, the zero-divide rules with their
// report and error, the check of the subset maps, and bad values in data.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "modules/model_tables.h"
#include "modules/subset_map.h"
#include "rudmoka/formula_test_support.h"
#include "rudmoka/formulas_production.h"
#include "rudmoka/formulas_tax_rates.h"
#include "run/text/text_primitives.h"
#include "tools/bench/formula_list.h"

namespace {

// The whole terminal text of a failed rate formula. It is compared for equality, so an extra line,
// such as a zero-by-zero count, would fail the test as surely as a missing one.
const char* const kNonzeroByZero =
    "  \n"
    "  %% Division of a nonzero by zero when this is not allowed.\n"
    "    (This occurred while doing a formula.)\n"
    "  \n"
    "   (ERROR RETURN FROM ROUTINE: S00067)\n";

const char* const kZeroByZeroReport =
    "   ( Number of ZERO DIVIDED BY ZERO operations was 2. )\n"
    "    ( Default value used was 1.0000000. )\n";

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Wares element by element (2), and in a full block of 8 with one left over
// (9): the rates and the copies take 8 elements lying together at once.
constexpr int kWaresOneByOneAndInBlocks[] = {2, 9};

}  // namespace

// Starting from 7 everywhere, a formula that did run would show in its results: a difference of
// two equal values, for instance, would leave 0.
TEST_F(FormulaTest, ControlCodeNLeavesEveryCoefficientAsItWas) {
  fill_all(7.0f);
  bench::run_all_formulas(tables, "n", errmes);
  EXPECT_EQ(errmes, errmes70());
  for (int c = 1; c <= kCoefficientCount; ++c) {
    for (float v : values(c)) ASSERT_EQ(v, 7.0f) << c;
  }
  EXPECT_EQ(env.terminal.lines.size(), 0u);
}

// The overflow flag is raised by hand before the call, so the error comes from the check ahead of
// the formula. Control code n switches off the calculation but not this check.
TEST_F(FormulaTest, APendingFlagFailsTheBeforeCheckWhateverTheControlCode) {
  for (const char* control : {"n", "y"}) {
    SCOPED_TRACE(control);
    env.terminal.clear();
    fill_all(7.0f);
    // The failure of the first pass left its message in errmes, so the second pass needs a fresh
    // one.
    errmes = errmes70();
    std::feraiseexcept(FE_OVERFLOW);
    S00001(tables, control, errmes);
    EXPECT_EQ(errmes, pad_text("E-Arithmetic problem - arithmetic overflow", 70));
    EXPECT_TRUE(shows("   before calculating formula for coefficient \"VFA\"\n"));
    EXPECT_TRUE(shows("   (ERROR RETURN FROM ROUTINE: S00001)\n"));
    EXPECT_EQ(at(24, {1, 1, 1}), 7.0f);
    // The failing routine also clears the flag it reports; left raised, it would fail the next
    // formula's check as well.
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
  }
}

// Only element (1,1) of the rates is spoilt. The formula runs to its last element, and the check
// after it turns the bad result into an error.
TEST_F(FormulaTest, FlagsRaisedByTheFormulaFailItAfterEveryElementIsStored) {
  struct Case {
    const char* name;
    float numerator;
    float denominator;
    const char* problem;
    bool stored_nan;
  };
  // 3.0e38 / 0.5 is 6.0e38, above the largest 4-byte real of about 3.4e38, so the stored rate is
  // infinite. Infinity over 2 and arithmetic on a quiet NaN raise no IEEE flag by themselves, yet
  // they must be reported in the same way.
  const Case cases[] = {
      {"overflow", 3.0e38f, 0.5f, "arithmetic overflow", false},
      {"infinity from data", kInf, 2.0f, "arithmetic overflow", false},
      {"NaN numerator", kNaN, 2.0f, "invalid operation", true},
      {"NaN denominator", 2.0f, kNaN, "invalid operation", true},
  };
  for (const int wares : kWaresOneByOneAndInBlocks) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", wares " + std::to_string(wares));
      // This rebuilds the layout and resets the terminal and errmes, so it has to come before the
      // bad elements are set. The untouched rates are (-1 + 4/2) * 100 = 100.
      rates_of_four_over_two(wares);
      at(7, {1, 1}) = c.numerator;
      at(18, {1, 1}) = c.denominator;
      float zero_by_zero = 1.0f, nonzero_by_zero = 0.0f;
      S00067(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
      EXPECT_EQ(errmes, pad_text(std::string("E-Arithmetic problem - ") + c.problem, 70));
      EXPECT_TRUE(shows("   while calculating formula for coefficient \"rTPD\"\n"));
      EXPECT_TRUE(shows("   (ERROR RETURN FROM ROUTINE: S00067)\n"));
      EXPECT_EQ(std::isnan(at(55, {1, 1})), c.stored_nan);
      if (!c.stored_nan) {
        EXPECT_TRUE(std::isinf(at(55, {1, 1})));
      }
      EXPECT_EQ(at(55, {2, 1}), 100.0f);       // beside it
      EXPECT_EQ(at(55, {wares, 2}), 100.0f);  // the last element, stored before the check
    }
  }
}

TEST_F(FormulaTest, PlainFormulasFailOnValuesThatAreNotFinite) {
  // The data are 2 everywhere but at one element; the formula's other
  // elements of that zone pair are checked beside the one it spoils. With 9
  // wares the spoilt element lies in a full block of 8 of the copy and
  // difference routines; with 2 they go element by element.
  struct Case {
    const char* name;
    int wares;
    int routine;
    // The first entry is the coefficient number and the rest are 1-based indices, as at() takes
    // them. This one element receives the value below.
    std::vector<int> data;  // {coefficient, indices...}
    float value;
    const char* problem;
    const char* coefficient;
    std::vector<int> result;  // {coefficient, ware, indices...}
    float want;
    // Expected at the other wares of the same result column: 2 where the formula copies, and 2 - 2
    // = 0 where it takes a difference.
    float others;
  };
  // In the difference cases the infinity is subtracted, so 2 - inf gives -inf in the result. The
  // copy cases keep the sign of their data.
  const Case cases[] = {
      {"copy, infinity", 2, 18, {18, 2, 1}, -kInf, "arithmetic overflow", "NVPA", {30, 2, 1, 1, 1},
       -kInf, 2.0f},
      {"copy, NaN", 2, 18, {18, 2, 1}, kNaN, "invalid operation", "NVPA", {30, 2, 1, 1, 1}, kNaN,
       2.0f},
      {"copy of a block, infinity", 9, 38, {12, 3, 1, 2}, kInf, "arithmetic overflow",
       "VALEXPORTS", {43, 3, 1, 2, 1}, kInf, 2.0f},
      {"copy of a block, NaN", 9, 38, {12, 8, 2, 1}, kNaN, "invalid operation", "VALEXPORTS",
       {43, 8, 2, 1, 1}, kNaN, 2.0f},
      {"difference, infinity", 2, 39, {12, 2, 1, 1}, kInf, "arithmetic overflow", "VALEXPORTS",
       {43, 2, 1, 1, 2}, -kInf, 0.0f},
      {"difference in a block, infinity", 9, 39, {12, 3, 1, 1}, kInf, "arithmetic overflow",
       "VALEXPORTS", {43, 3, 1, 1, 2}, -kInf, 0.0f},
      {"difference, NaN", 2, 41, {21, 1, 2, 2}, kNaN, "invalid operation", "VALIMPORTS",
       {44, 1, 2, 2, 2}, kNaN, 0.0f},
      {"difference in a block, NaN", 9, 41, {21, 1, 2, 2}, kNaN, "invalid operation",
       "VALIMPORTS", {44, 1, 2, 2, 2}, kNaN, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number of wares fixes the array extents, so the layout must be rebuilt before any data
    // are filled in.
    layout({2, c.wares, 2});
    env.terminal.clear();
    errmes = errmes70();
    fill_all(2.0f);
    // The result coefficient starts at 7, which is neither 2 nor 0, so an element the routine
    // skipped cannot pass for a copied or subtracted one.
    values(c.result[0]).assign(values(c.result[0]).size(), 7.0f);
    at(c.data) = c.value;
    run_formula(c.routine);
    EXPECT_EQ(errmes, pad_text(std::string("E-Arithmetic problem - ") + c.problem, 70));
    EXPECT_TRUE(shows(std::string("   while calculating formula for coefficient \"") +
                      c.coefficient + "\"\n"));
    const float got = at(c.result);
    if (std::isnan(c.want)) {
      // A NaN is unequal even to itself, so the bits are compared. This also pins that its sign
      // and payload come through the formula unchanged.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(c.want));
    } else {
      EXPECT_EQ(got, c.want);
    }
    std::vector<int> other = c.result;
    for (int i = 1; i <= c.wares; ++i) {
      // Entry 0 is the coefficient number, so entry 1 is the ware. Varying it alone walks the
      // column that holds the spoilt element.
      other[1] = i;
      if (i != c.result[1]) {
        EXPECT_EQ(at(other), c.others) << "ware " << i;
      }
    }
  }
}

TEST_F(FormulaTest, ZeroByZeroTakesItsValueAndIsReportedOnlyWithTheEcho) {
  for (const int wares : kWaresOneByOneAndInBlocks) {
    for (int echo : {0, 1}) {
      SCOPED_TRACE("echo " + std::to_string(echo) + ", wares " + std::to_string(wares));
      rates_of_four_over_two(wares);
      // Set after rates_of_four_over_two, whose layout() call builds tables anew and would discard
      // an earlier setting.
      tables.ECHO1 = echo;
      at(7, {1, 1}) = at(18, {1, 1}) = 0.0f;
      at(7, {2, 2}) = 0.0f;
      // A negative zero denominator counts as zero too: the report gives 2 operations, this one
      // included.
      at(18, {2, 2}) = -0.0f;
      float zero_by_zero = 1.0f, nonzero_by_zero = 0.0f;
      S00067(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
      EXPECT_EQ(errmes, errmes70());
      // The quotient is taken as zero_by_zero = 1, so the rate is (-1 + 1) * 100 = 0.
      EXPECT_EQ(at(55, {1, 1}), 0.0f);
      EXPECT_EQ(at(55, {2, 2}), 0.0f);
      EXPECT_EQ(at(55, {2, 1}), 100.0f);
      EXPECT_EQ(at(55, {1, 2}), 100.0f);
      EXPECT_EQ(env.terminal.text(), echo != 0 ? kZeroByZeroReport : "");
    }
  }
}

// Here the caller passes 0 for zero by zero, where the rates pass 1, and both the stored result
// and the reported default follow it.
TEST_F(FormulaTest, SufficiencyOfZeroByZeroIsTheValueTheSequenceSet) {
  tables.ECHO1 = 1;
  fill_all(2.0f);
  // Sufficiency is VOM over VDM plus the sum of coefficient 21 over its middle index. Ware 2 in
  // zone 1 needs all of these at zero to give 0/0.
  at(28, {ware_in_item(2), 1}) = 0.0f;  // VOM of ware 2 in zone 1
  at(27, {2, 1}) = 0.0f;                // VDM
  at(21, {2, 1, 1}) = at(21, {2, 2, 1}) = 0.0f;
  float zero_by_zero = 0.0f, nonzero_by_zero = 0.0f;
  S00035(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(at(41, {2, 1}), 0.0f);
  // Ware 1 keeps its data of 2 throughout: 2 / (2 + 2 + 2), with two zones in the sum.
  EXPECT_EQ(at(41, {1, 1}), 2.0f / 6.0f);
  EXPECT_EQ(env.terminal.text(),
            "   ( Number of ZERO DIVIDED BY ZERO operations was 1. )\n"
            "    ( Default value used was 0.0000000. )\n");
}

TEST_F(FormulaTest, NonzeroByZeroWritesEveryElementThenFails) {
  struct Case {
    const char* name;
    float numerator;
  };
  // A NaN over zero is not zero: it takes the nonzero rule, and the flag it
  // raises stays behind the division error.
  const Case cases[] = {{"positive", 5.0f}, {"NaN", kNaN}};
  for (const int wares : kWaresOneByOneAndInBlocks) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", wares " + std::to_string(wares));
      rates_of_four_over_two(wares);
      // With the echo on, the zero by zero below would be reported if the formula succeeded; the
      // exact comparison of the terminal text shows that the error takes the report's place.
      tables.ECHO1 = 1;
      at(7, {1, 2}) = 0.0f;  // a zero by zero elsewhere: counted, not reported
      at(18, {1, 2}) = 0.0f;
      at(7, {2, 1}) = c.numerator;
      at(18, {2, 1}) = 0.0f;
      float zero_by_zero = 1.0f, nonzero_by_zero = 0.0f;
      S00067(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
      EXPECT_EQ(errmes, pad_text("E-Unexpected division of nonzero by zero", 70));
      EXPECT_EQ(env.terminal.text(), kNonzeroByZero);
      // A rate of 0 is what a quotient of 1 gives, (-1 + 1) * 100. The 0 passed as nonzero_by_zero
      // would give -100 if it were used as the quotient.
      EXPECT_EQ(at(55, {2, 1}), 0.0f);
      EXPECT_EQ(at(55, {1, 2}), 0.0f);
      EXPECT_EQ(at(55, {2, 2}), 100.0f);
      EXPECT_EQ(at(55, {wares, 2}), 100.0f);
      EXPECT_EQ(std::fetestexcept(FE_INVALID) != 0, std::isnan(c.numerator));
      // The invalid flag left by the NaN case would otherwise fail the check before the formula in
      // the next pass.
      std::feclearexcept(FE_ALL_EXCEPT);
    }
  }
}

// Ware 1 in zone 2 keeps VOM = 2 while its denominator becomes 0. The stored result is 1, although
// 0 is passed as nonzero_by_zero.
TEST_F(FormulaTest, SufficiencyOfANonzeroOverZeroIsOne) {
  fill_all(2.0f);
  at(27, {1, 2}) = 0.0f;
  at(21, {1, 1, 2}) = at(21, {1, 2, 2}) = 0.0f;
  float zero_by_zero = 0.0f, nonzero_by_zero = 0.0f;
  S00035(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
  EXPECT_EQ(errmes, pad_text("E-Unexpected division of nonzero by zero", 70));
  EXPECT_TRUE(shows("(ERROR RETURN FROM ROUTINE: S00035)"));
  EXPECT_EQ(at(41, {1, 2}), 1.0f);
  EXPECT_EQ(at(41, {2, 2}), 2.0f / 6.0f);
}

// Each case alters relation 3, which S00001 uses to place its elements, after a fresh layout. A
// refused relation must leave all of VFA at 7.
TEST_F(FormulaTest, SubsetMapsAreCheckedBeforeAnyElementIsWritten) {
  struct Case {
    const char* name;
    // Run after layout() has rebuilt the tables, so each change starts from an intact relation and
    // does not carry over to the next case.
    std::function<void()> change;
    bool refused;
  };
  ModelTables& m = model_tables();
  std::vector<int>& map = subset_map().SSMP;
  // Relation 3 made the last one: every table of relations and the subset
  // map itself end with it.
  auto end_with_relation_3 = [&] {
    m.MMNSS = 3;
    m.SSLTSN.resize(3);
    m.SSBGSN.resize(3);
    m.SSMPST.resize(3);
    // Starts are 1-based, so the last entry used is start - 1 + size of the small set. With two
    // primaries and a start of s, the map ends after s + 1 entries, exactly enough for the
    // relation to be accepted.
    map.resize(static_cast<std::size_t>(m.SSMPST[2] - 1 + m.SSZ[m.SSLTSN[2] - 1]));
  };
  const Case cases[] = {
      {"position beyond the big set", [&] { map[m.SSMPST[2] - 1] = 99; }, true},
      {"position 0", [&] { map[m.SSMPST[2]] = 0; }, true},
      {"another small set", [&] { m.SSLTSN[2] = 2; }, true},
      {"another big set", [&] { m.SSBGSN[2] = 8; }, true},
      {"start not set", [&] { m.SSMPST[2] = kSubsetUnset; }, true},
      {"map beyond the subset map", [&] { m.SSMPST[2] = static_cast<int>(map.size()); }, true},
      {"the last relation, ending the tables and the map", end_with_relation_3, false},
      {"the last relation, one entry short of the map",
       [&] {
         // The order matters: the resize inside this call sets the exact length, and only then
         // does dropping one entry leave the map short.
         end_with_relation_3();
         map.pop_back();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout({2, 2, 2});
    fill_all(7.0f);
    at(2, {2, 1, 2}) = 5.0f;
    env.terminal.clear();
    errmes = errmes70();
    c.change();
    // layout() built tables before the change, so they are built again for the routine to meet the
    // altered relations.
    tables = formula_tables_of_run(0);
    S00001(tables, "y", errmes);  // VFA(map3(k), j, r) = C00002(k, j, r)
    if (!c.refused) {
      EXPECT_EQ(errmes, errmes70());
      EXPECT_EQ(env.terminal.text(), "");
      // Map 3 sends k to k in this layout, so the 5 put at (2,1,2) of coefficient 2 arrives at the
      // same indices of VFA.
      EXPECT_EQ(at(24, {2, 1, 2}), 5.0f);
      continue;
    }
    EXPECT_EQ(errmes, pad_text("E-Unexpected subset relation", 70));
    EXPECT_TRUE(shows("A fatal error has occurred while running this program."));
    EXPECT_TRUE(shows("   (ERROR RETURN FROM ROUTINE: S00001)\n   (E-Unexpected subset relation)"));
    for (float v : values(24)) ASSERT_EQ(v, 7.0f);
  }
}
