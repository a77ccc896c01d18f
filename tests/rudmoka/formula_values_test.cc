// The formulas' results on tiny sets: identities that hold between
// coefficients built by different routines, the rounding order of the
// formulas whose one rounding differs from a rounding per step, and the
// sign of zero.
#include <gtest/gtest.h>

#include <cmath>

#include "rudmoka/formula_test_support.h"
#include "rudmoka/formulas_production.h"
#include "rudmoka/formulas_tax_rates.h"
#include "rudmoka/formulas_values.h"
#include "run/text/text_primitives.h"
#include "tools/bench/formula_list.h"

namespace {

// Small whole numbers, different from one element and coefficient to the next.
void whole_number_data() {
  for (int c = 1; c <= 23; ++c) {
    ZeroedReals& v = coefficient_store().C[c - 1].values;
    for (std::size_t p = 0; p < v.size(); ++p) v[p] = static_cast<float>(1 + (3 * p + 5 * c) % 9);
  }
}

constexpr float B = 16777216.0f;  // 2^24: B + 1 is not a 4-byte real

}  // namespace

TEST_F(FormulaTest, ResultsOfDifferentRoutinesAgreeOnEverySetSize) {
  struct Case {
    int zones, wares, primaries;
  };
  const Case cases[] = {{1, 1, 2}, {2, 3, 2}, {3, 2, 3}, {2, 0, 2}, {0, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zones) + " " + std::to_string(c.wares) + " " +
                 std::to_string(c.primaries));
    layout({c.zones, c.wares, c.primaries});
    whole_number_data();
    errmes = errmes70();
    bench::run_all_formulas(tables, "y", errmes);
    ASSERT_EQ(errmes, errmes70());
    const int inputs = c.primaries + c.wares, industries = c.wares + 1;
    for (int r = 1; r <= c.zones; ++r) {
      for (int j = 1; j <= industries; ++j) {
        for (int a = 1; a <= inputs; ++a) {
          EXPECT_EQ(at(25, {a, j, r, 1, 1}) + at(25, {a, j, r, 2, 1}) + at(25, {a, j, r, 1, 2}) +
                        at(25, {a, j, r, 2, 2}),
                    at(24, {a, j, r}));
        }
      }
      for (int i = 1; i <= c.wares; ++i) {
        EXPECT_EQ(at(42, {i, r, 1}) + at(42, {i, r, 2}), at(28, {ware_in_item(i), r}));
        for (int s = 1; s <= c.zones; ++s) {
          EXPECT_EQ(at(43, {i, r, s, 1}) + at(43, {i, r, s, 2}), at(22, {i, r, s}));
          EXPECT_EQ(at(44, {i, r, s, 1}) + at(44, {i, r, s, 2}), at(21, {i, r, s}));
          EXPECT_EQ(at(45, {i, r, s, 1}) + at(45, {i, r, s, 2}), at(23, {i, r, s}));
        }
      }
      EXPECT_EQ(at(49, {r, 5}), -at(38, {r}));
      EXPECT_EQ(at(51, {r, 2}), -at(36, {r}));
      EXPECT_EQ(at(49, {r, 1}) + at(49, {r, 3}), at(31, {r}) + at(34, {r}));
    }
  }
}

TEST_F(FormulaTest, NetTaxesAreZeroWhenEveryPairIsEqual) {
  fill_all(3.0f);
  S00033(tables, "y", errmes);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(at(39, {1}), 0.0f);
  EXPECT_EQ(at(39, {2}), 0.0f);
}

TEST_F(FormulaTest, RatesArePercentagesOfTheQuotient) {
  struct Case {
    float numerator, denominator, want;
  };
  const Case cases[] = {
      {0.0f, 4.0f, -100.0f}, {4.0f, 4.0f, 0.0f}, {8.0f, 4.0f, 100.0f}, {1.0f, 3.0f, -66.66667f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numerator);
    std::fill(values(7).begin(), values(7).end(), c.numerator);      // rTPD numerator
    std::fill(values(18).begin(), values(18).end(), c.denominator);  // and denominator
    float zero_by_zero = 1.0f, nonzero_by_zero = 0.0f;
    S00067(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
    EXPECT_EQ(errmes, errmes70());
    for (float v : values(55)) EXPECT_FLOAT_EQ(v, c.want);
  }
}

TEST_F(FormulaTest, OneRoundingWhereTheFormulaIsOneExpression) {
  // B + 1 rounds to B: a result of B + 2 shows one rounding of a sum of
  // three terms, a result of B a rounding after every step.
  const int vom_of_ware1 = ware_in_item(1);
  const ElementCase cases[] = {
      {"VDM: data pair first, then the sum",
       {{{20, 1, 1}, B}, {{18, 1, 1}, 1}, {{16, 1, 1, 1}, 1}},
       13,
       {27, 1, 1},
       B + 2},
      {"VDM: the sum rounds per step",
       {{{16, 1, 1, 1}, B}, {{16, 1, 2, 1}, 1}, {{16, 1, 3, 1}, 1}},
       13,
       {27, 1, 1},
       B},
      {"VOM: VDM plus the sum, then freight",
       {{{27, 1, 1}, B}, {{12, 1, 1, 1}, 1}, {{13, 1, 1}, 1}},
       15,
       {28, vom_of_ware1, 1},
       B + 2},
      {"VOM: the sum rounds per step",
       {{{12, 1, 1, 1}, B}, {{12, 1, 1, 2}, 1}, {{13, 1, 1}, 1}},
       15,
       {28, vom_of_ware1, 1},
       B},
      {"VEXPORTS: outer plus inner plus freight at once",
       {{{22, 1, 1, 1}, B}, {{22, 2, 1, 1}, 1}, {{13, 2, 1}, 1}},
       31,
       {37, 1},
       B + 2},
      {"VIMPORTS: the sum over wares inside the sum over zones",
       {{{23, 1, 1, 1}, B}, {{23, 1, 2, 1}, 1}, {{23, 2, 2, 1}, 1}},
       32,
       {38, 1},
       B + 2},
      {"NETAXES: ten terms at once",
       {{{28, 1, 1}, B}, {{6, 1, 1}, 1}, {{7, 1, 1}, 1}},
       33,
       {39, 1},
       B + 2},
      {"NETAXES: a difference step rounds once",
       {{{6, 1, 1}, B}, {{6, 2, 1}, 1}, {{17, 2, 1}, 1}},
       33,
       {39, 1},
       B},
      {"CURRENTACCT: freight plus the rounded sum",
       {{{13, 1, 1}, 1}, {{22, 1, 1, 1}, B}, {{22, 1, 1, 2}, 1}},
       63,
       {52, 1, 1, 1},
       B},
  };
  check_cases(cases);
}

TEST_F(FormulaTest, MapsPlaceEachElementWhereTheFormulaSays) {
  // With 2 zones, wares and primaries: INDUSTRY has 3 elements, INPUT 4
  // (primaries first), ITEM 5 (inputs, then the capital good). Maps 3 and 5
  // are reversed here, so that no map in use is the identity.
  std::vector<int>& map = subset_map().SSMP;
  const ModelTables& m = model_tables();
  map[m.SSMPST[2] - 1] = 2;  // map 3: primary 1 is input 2, primary 2 input 1
  map[m.SSMPST[2]] = 1;
  for (int x = 1; x <= 4; ++x) map[m.SSMPST[4] - 2 + x] = 5 - x;  // map 5: input x is item 5 - x
  const ElementCase cases[] = {
      {"VFA from primaries", {{{2, 1, 2, 2}, 5}}, 1, {24, 2, 2, 2}, 5},
      {"VFA from wares", {{{4, 2, 1, 1}, 5}}, 2, {24, 4, 1, 1}, 5},
      {"NVFA from primaries", {{{14, 2, 1, 1}, 5}}, 3, {25, 1, 1, 1, 1, 1}, 5},
      {"VOA from primaries", {{{1, 1, 2}, 5}}, 11, {26, 3, 2}, 5},
      {"VOA of industries", {{{24, 3, 2, 1}, 5}, {{24, 1, 2, 1}, 2}}, 12, {26, 4, 1}, 7},
      {"VOM of primaries", {{{14, 2, 3, 1}, 5}}, 14, {28, 4, 1}, 5},
      {"VOM of wares", {{{13, 1, 2}, 5}}, 15, {28, 3, 2}, 5},
      {"VOM of the capital good", {{{26, 5, 1}, 5}, {{26, 3, 1}, 9}}, 16, {28, 5, 1}, 5},
      {"REGINV", {{{26, 5, 2}, 5}, {{26, 1, 2}, 7}}, 29, {35, 2}, 5},
      {"NETAXES through map 3", {{{24, 2, 1, 1}, 5}, {{24, 3, 1, 1}, 100}}, 33, {39, 1}, 5},
      {"FACTINC", {{{26, 3, 1}, 5}, {{26, 4, 1}, 2}, {{26, 1, 1}, 100}}, 34, {40, 1}, 7},
      {"SUFFICIENCY", {{{28, 3, 1}, 6}, {{27, 1, 1}, 3}}, 35, {41, 1, 1}, 2},
      {"VALOUTPUT 1", {{{26, 4, 1}, 5}}, 36, {42, 2, 1, 1}, 5},
      {"VALOUTPUT 2", {{{28, 4, 2}, 7}, {{26, 4, 2}, 2}}, 37, {42, 2, 2, 2}, 5},
      {"rTF", {{{24, 2, 1, 1}, 6}, {{14, 1, 1, 1}, 3}}, 66, {54, 1, 1, 1}, 100},
  };
  check_cases(cases);
}

TEST_F(FormulaTest, CopiesKeepMinusZeroNegationsMakeItSumsDoNot) {
  fill_all(-0.0f);
  values(36).assign(values(36).size(), 0.0f);  // NETINV
  values(38).assign(values(38).size(), 0.0f);  // VIMPORTS
  values(23).assign(values(23).size(), 0.0f);
  S00018(tables, "y", errmes);  // NVPA(i, r, 1, 1) = C00018
  S00022(tables, "y", errmes);  // PRIVEXP = sum of VPA
  S00057(tables, "y", errmes);  // GDPEXP(r, 5) = -VIMPORTS
  S00062(tables, "y", errmes);  // CAPITALACCT(r, 2) = -NETINV
  S00064(tables, "y", errmes);  // CURRENTACCT(r, 2, i) = -(sum of C00023)
  ASSERT_EQ(errmes, errmes70());
  EXPECT_TRUE(std::signbit(at(30, {1, 1, 1, 1})));
  EXPECT_FALSE(std::signbit(at(31, {1})));
  EXPECT_TRUE(std::signbit(at(49, {1, 5})));
  EXPECT_TRUE(std::signbit(at(51, {2, 2})));
  EXPECT_TRUE(std::signbit(at(52, {2, 2, 1})));
  EXPECT_EQ(at(52, {2, 2, 1}), 0.0f);
}

TEST_F(FormulaTest, SumsOverAnEmptySetAreZero) {
  fill_all(5.0f);
  std::vector<int> sizes(tables.SSZ.begin(), tables.SSZ.end());
  sizes[5] = 0;  // set 6
  tables.SSZ = sizes;
  S00013(tables, "y", errmes);  // VDM = C00020 + C00018
  S00047(tables, "y", errmes);  // DOMSALESDISP(i, 1, r) = sum over j
  S00050(tables, "y", errmes);  // IMPSALESDISP(i, 1, r) = sum over j
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(at(27, {2, 1}), 10.0f);
  EXPECT_EQ(at(47, {2, 1, 2}), 0.0f);
  EXPECT_EQ(at(48, {1, 1, 1}), 0.0f);
  EXPECT_EQ(at(47, {2, 2, 2}), 5.0f);
  // Without wares (set 2), VIMPORTS(r) is a sum over zones of empty sums: +0.0.
  sizes[1] = 0;
  S00032(tables, "y", errmes);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(at(38, {2}), 0.0f);
  EXPECT_FALSE(std::signbit(at(38, {2})));
}

TEST_F(FormulaTest, ManyElementsSumAndDivideAsEachElementAlone) {
  // More wares and zones than the formulas take side by side, and terms
  // whose rounding shows the order of every step: each result must be what
  // a sum of its own terms in its own order gives.
  const int zones = 11, wares = 19, primaries = 2, industries = wares + 1;
  layout({zones, wares, primaries});
  for (int c = 1; c <= 23; ++c) {
    ZeroedReals& v = values(c);
    for (std::size_t p = 0; p < v.size(); ++p) {
      const std::size_t k = (7 * p + 3 * static_cast<std::size_t>(c)) % 13;
      v[p] = k == 0 ? B : k == 1 ? -B : static_cast<float>(k % 5) - 1.5f;
    }
  }
  // Zero-divide rules inside a run of rates: 0/0 (ware 10) and a quotient (ware 11).
  at(12, {10, 3, 4}) = 0.0f;
  at(22, {10, 3, 4}) = 0.0f;
  const auto step = [](float sum, double term) { return static_cast<float>(term + sum); };
  const auto difference_step = [](float sum, float first, float second) {
    return static_cast<float>(-static_cast<double>(second) + (static_cast<double>(first) + sum));
  };
  for (int n : {33, 38, 39, 46, 47, 64, 73}) run_formula(n);
  EXPECT_EQ(errmes, errmes70());
  for (int r = 1; r <= zones; ++r) {
    SCOPED_TRACE(r);
    float t[11] = {};
    for (int c = 1; c <= primaries + wares + 1; ++c) {
      t[1] = difference_step(t[1], at(28, {c, r}), at(26, {c, r}));
    }
    for (int j = 1; j <= industries; ++j) {
      float inner = 0.0f, seven = 0.0f, eight = 0.0f;
      for (int k = 1; k <= primaries; ++k) {
        inner = difference_step(inner, at(24, {k, j, r}), at(14, {k, j, r}));
      }
      for (int i = 1; i <= wares; ++i) {
        seven = difference_step(seven, at(4, {i, j, r}), at(15, {i, j, r}));
        eight = difference_step(eight, at(5, {i, j, r}), at(16, {i, j, r}));
      }
      t[2] = step(t[2], inner);
      t[7] = step(t[7], seven);
      t[8] = step(t[8], eight);
    }
    for (int i = 1; i <= wares; ++i) {
      SCOPED_TRACE(i);
      t[3] = difference_step(t[3], at(6, {i, r}), at(17, {i, r}));
      t[4] = difference_step(t[4], at(7, {i, r}), at(18, {i, r}));
      t[5] = difference_step(t[5], at(8, {i, r}), at(19, {i, r}));
      t[6] = difference_step(t[6], at(9, {i, r}), at(20, {i, r}));
      float nine = 0.0f, ten = 0.0f, exports = 0.0f, imports = 0.0f, sales = 0.0f;
      for (int s = 1; s <= zones; ++s) {
        nine = difference_step(nine, at(22, {i, r, s}), at(12, {i, r, s}));
        ten = difference_step(ten, at(21, {i, s, r}), at(23, {i, s, r}));
        exports = step(exports, at(12, {i, r, s}));
        imports = step(imports, at(23, {i, s, r}));
        EXPECT_EQ(at(43, {i, r, s, 1}), at(12, {i, r, s}));
        EXPECT_EQ(at(43, {i, r, s, 2}), at(22, {i, r, s}) - at(12, {i, r, s}));
        const float q = at(12, {i, r, s}) / at(22, {i, r, s});
        EXPECT_EQ(at(61, {i, r, s}), at(22, {i, r, s}) == 0.0f
                                         ? 0.0f
                                         : static_cast<float>((-1.0 + q) * 100.0));
      }
      for (int j = 1; j <= industries; ++j) sales = step(sales, at(16, {i, j, r}));
      t[9] = step(t[9], nine);
      t[10] = step(t[10], ten);
      EXPECT_EQ(at(46, {i, 3, r}), exports);
      EXPECT_EQ(at(47, {i, 1, r}), sales);
      EXPECT_EQ(at(52, {r, 2, i}), -imports);
    }
    double netaxes = t[1];
    for (int k = 2; k <= 10; ++k) netaxes += t[k];
    EXPECT_EQ(at(39, {r}), static_cast<float>(netaxes));
  }
}
