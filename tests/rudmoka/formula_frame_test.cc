// The frame around the formulas: the control code, the checks of the
// floating-point flags before and after, the zero-divide rules with their
// report and error, the check of the subset maps, and bad values in data.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "modules/model_tables.h"
#include "modules/subset_map.h"
#include "rudmoka/formula_test_support.h"
#include "rudmoka/formulas_production.h"
#include "rudmoka/formulas_tax_rates.h"
#include "run/text_primitives.h"
#include "tools/bench/formula_list.h"

namespace {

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

}  // namespace

TEST_F(FormulaTest, ControlCodeNLeavesEveryCoefficientAsItWas) {
  fill_all(7.0f);
  bench::run_all_formulas(tables, "n", errmes);
  EXPECT_EQ(errmes, errmes70());
  for (int c = 1; c <= kCoefficientCount; ++c) {
    for (float v : values(c)) ASSERT_EQ(v, 7.0f) << c;
  }
  EXPECT_EQ(env.terminal.lines.size(), 0u);
}

TEST_F(FormulaTest, APendingFlagFailsTheBeforeCheckWhateverTheControlCode) {
  for (const char* control : {"n", "y"}) {
    SCOPED_TRACE(control);
    env.terminal.clear();
    fill_all(7.0f);
    errmes = errmes70();
    std::feraiseexcept(FE_OVERFLOW);
    S00001(tables, control, errmes);
    EXPECT_EQ(errmes, pad_text("E-Arithmetic problem - arithmetic overflow", 70));
    EXPECT_TRUE(shows("   before calculating formula for coefficient \"VFA\"\n"));
    EXPECT_TRUE(shows("   (ERROR RETURN FROM ROUTINE: S00001)\n"));
    EXPECT_EQ(at(24, {1, 1, 1}), 7.0f);
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
  }
}

TEST_F(FormulaTest, FlagsRaisedByTheFormulaFailItAfterEveryElementIsStored) {
  struct Case {
    const char* name;
    float numerator;
    float denominator;
    const char* problem;
    bool stored_nan;
  };
  const Case cases[] = {
      {"overflow", 3.0e38f, 0.5f, "arithmetic overflow", false},
      {"infinity from data", kInf, 2.0f, "arithmetic overflow", false},
      {"NaN numerator", kNaN, 2.0f, "invalid operation", true},
      {"NaN denominator", 2.0f, kNaN, "invalid operation", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.terminal.clear();
    errmes = errmes70();
    std::fill(values(7).begin(), values(7).end(), 4.0f);
    std::fill(values(18).begin(), values(18).end(), 2.0f);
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
    EXPECT_EQ(at(55, {2, 2}), 100.0f);  // the last element, stored before the check
  }
}

TEST_F(FormulaTest, PlainFormulasFailOnValuesThatAreNotFinite) {
  struct Case {
    const char* name;
    float value;
    const char* problem;
  };
  const Case cases[] = {{"infinity", -kInf, "arithmetic overflow"},
                        {"NaN", kNaN, "invalid operation"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errmes = errmes70();
    at(18, {2, 1}) = c.value;
    S00018(tables, "y", errmes);  // NVPA(i, r, 1, 1) = C00018(i, r): a copy
    EXPECT_EQ(errmes, pad_text(std::string("E-Arithmetic problem - ") + c.problem, 70));
    EXPECT_TRUE(shows("   while calculating formula for coefficient \"NVPA\"\n"));
    EXPECT_EQ(std::memcmp(&at(30, {2, 1, 1, 1}), &c.value, sizeof(float)), 0);
  }
}

TEST_F(FormulaTest, ZeroByZeroTakesItsValueAndIsReportedOnlyWithTheEcho) {
  for (int echo : {0, 1}) {
    SCOPED_TRACE(echo);
    env.terminal.clear();
    tables.ECHO1 = echo;
    std::fill(values(7).begin(), values(7).end(), 4.0f);
    std::fill(values(18).begin(), values(18).end(), 2.0f);
    at(7, {1, 1}) = at(18, {1, 1}) = 0.0f;
    at(7, {2, 2}) = 0.0f;
    at(18, {2, 2}) = -0.0f;
    float zero_by_zero = 1.0f, nonzero_by_zero = 0.0f;
    S00067(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(at(55, {1, 1}), 0.0f);
    EXPECT_EQ(at(55, {2, 2}), 0.0f);
    EXPECT_EQ(at(55, {2, 1}), 100.0f);
    EXPECT_EQ(env.terminal.text(), echo != 0 ? kZeroByZeroReport : "");
  }
}

TEST_F(FormulaTest, SufficiencyOfZeroByZeroIsTheValueTheSequenceSet) {
  tables.ECHO1 = 1;
  fill_all(2.0f);
  at(28, {ware_in_item(2), 1}) = 0.0f;  // VOM of ware 2 in zone 1
  at(27, {2, 1}) = 0.0f;                // VDM
  at(21, {2, 1, 1}) = at(21, {2, 2, 1}) = 0.0f;
  float zero_by_zero = 0.0f, nonzero_by_zero = 0.0f;
  S00035(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(at(41, {2, 1}), 0.0f);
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.terminal.clear();
    errmes = errmes70();
    tables.ECHO1 = 1;
    std::fill(values(7).begin(), values(7).end(), 4.0f);
    std::fill(values(18).begin(), values(18).end(), 2.0f);
    at(7, {1, 2}) = 0.0f;  // a zero by zero elsewhere: counted, not reported
    at(18, {1, 2}) = 0.0f;
    at(7, {2, 1}) = c.numerator;
    at(18, {2, 1}) = 0.0f;
    float zero_by_zero = 1.0f, nonzero_by_zero = 0.0f;
    S00067(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
    EXPECT_EQ(errmes, pad_text("E-Unexpected division of nonzero by zero", 70));
    EXPECT_EQ(env.terminal.text(), kNonzeroByZero);
    EXPECT_EQ(at(55, {2, 1}), 0.0f);
    EXPECT_EQ(at(55, {1, 2}), 0.0f);
    EXPECT_EQ(at(55, {2, 2}), 100.0f);
    EXPECT_EQ(std::fetestexcept(FE_INVALID) != 0, std::isnan(c.numerator));
    std::feclearexcept(FE_ALL_EXCEPT);
  }
}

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

TEST_F(FormulaTest, DamagedSubsetMapsAreRefusedBeforeAnyElementIsWritten) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  ModelTables& m = model_tables();
  std::vector<int>& map = subset_map().SSMP;
  const Case cases[] = {
      {"position beyond the big set", [&] { map[m.SSMPST[2] - 1] = 99; }},
      {"position 0", [&] { map[m.SSMPST[2]] = 0; }},
      {"another small set", [&] { m.SSLTSN[2] = 2; }},
      {"another big set", [&] { m.SSBGSN[2] = 8; }},
      {"start not set", [&] { m.SSMPST[2] = kSubsetUnset; }},
      {"map beyond the subset map", [&] { m.SSMPST[2] = static_cast<int>(map.size()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout({2, 2, 2});
    fill_all(7.0f);
    env.terminal.clear();
    errmes = errmes70();
    c.damage();
    S00001(tables, "y", errmes);  // VFA(map3(k), j, r)
    EXPECT_EQ(errmes, pad_text("E-Unexpected subset relation", 70));
    EXPECT_TRUE(shows("A fatal error has occurred while running this program."));
    EXPECT_TRUE(shows("   (ERROR RETURN FROM ROUTINE: S00001)\n   (E-Unexpected subset relation)"));
    for (float v : values(24)) ASSERT_EQ(v, 7.0f);
  }
}
