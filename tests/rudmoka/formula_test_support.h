// A small world for the formula tests: the sample model's sets at tiny
// sizes (the unions follow), its subset maps and a fresh coefficient store,
// with the terminal captured and the floating-point flags clear.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "modules/model_tables.h"
#include "modules/subset_map.h"
#include "rudmoka/coefficient_store.h"
#include "rudmoka/formula_frame.h"
#include "support/test_terminal.h"
#include "tools/bench/formula_list.h"
#include "tools/bench/sample_layout.h"

class FormulaTest : public ::testing::Test {
 protected:
  FormulaTest() {
    std::feclearexcept(FE_ALL_EXCEPT);
    layout({2, 2, 2});
  }
  ~FormulaTest() override {
    std::feclearexcept(FE_ALL_EXCEPT);
    // The model tables and the subset map go with the test's run state; the
    // coefficient store is the program's own.
    coefficient_store() = CoefficientStore{};
  }

  /// A fresh layout: ZONES (set 1), WARES (set 2), PRIMARIES (set 4); CAPGOOD has 1 element.
  void layout(bench::LayoutSizes sizes) {
    sizes_ = sizes;
    bench::build_sample_layout(sizes);
    tables = formula_tables_of_run(0);
  }
  /// Positions in the big sets: INDUSTRY = WARE, CAPGOOD; INPUT = PRIMARY, WARE;
  /// ITEM = INPUT, CAPGOOD. So map 7(map 1(i)) is P + i and map 3(k) is k.
  int ware_in_item(int i) const { return sizes_.primaries + i; }
  int ware_in_input(int i) const { return sizes_.primaries + i; }

  /// Element (indices...) of coefficient NUMBER.
  static float& at(int number, std::initializer_list<int> index) {
    CoefficientArray& array = coefficient_store().C[number - 1];
    std::size_t offset = 0, stride = 1;
    int k = 0;
    for (int x : index) {
      offset += static_cast<std::size_t>(x - 1) * stride;
      stride *= static_cast<std::size_t>(array.extents[k++]);
    }
    return array.values.at(offset);
  }
  /// Element {coefficient, indices...}.
  static float& at(const std::vector<int>& where) {
    CoefficientArray& array = coefficient_store().C[where.at(0) - 1];
    std::size_t offset = 0, stride = 1;
    for (std::size_t k = 1; k < where.size(); ++k) {
      offset += static_cast<std::size_t>(where[k] - 1) * stride;
      stride *= static_cast<std::size_t>(array.extents[k - 1]);
    }
    return array.values.at(offset);
  }
  /// Runs formula routine S000nn with control code 'y', as the statement sequence will.
  void run_formula(int number) {
    const bench::FormulaRoutine& routine = bench::formula_routines()[number - 1];
    if (routine.plain != nullptr) {
      routine.plain(tables, "y", errmes);
      return;
    }
    float zero_by_zero = number >= 65 ? 1.0f : 0.0f, nonzero_by_zero = 0.0f;
    routine.zero_divide(tables, "y", zero_by_zero, nonzero_by_zero, errmes);
  }
  /// A formula run on data that are 0 except for a few elements, and the one result it is checked
  /// on.
  struct ElementCase {
    const char* name;
    std::vector<std::pair<std::vector<int>, float>> data;  // {coefficient, indices...}, value
    int routine;
    std::vector<int> result;
    float want;
  };
  void check_cases(std::span<const ElementCase> cases) {
    for (const ElementCase& c : cases) {
      SCOPED_TRACE(c.name);
      fill_all(0.0f);
      errmes = errmes70();
      for (const auto& [where, value] : c.data) at(where) = value;
      run_formula(c.routine);
      EXPECT_EQ(errmes, errmes70());
      EXPECT_EQ(at(c.result), c.want);
    }
  }
  static ZeroedReals& values(int number) { return coefficient_store().C[number - 1].values; }
  /// A fresh layout of WARES wares where rTPD (S00067) divides 4 by 2 everywhere; the terminal
  /// and ERRMES fresh.
  void rates_of_four_over_two(int wares) {
    layout({2, wares, 2});
    env.terminal.clear();
    errmes = errmes70();
    std::fill(values(7).begin(), values(7).end(), 4.0f);
    std::fill(values(18).begin(), values(18).end(), 2.0f);
  }
  /// Every element of every coefficient set to VALUE.
  static void fill_all(float value) {
    for (CoefficientArray& array : coefficient_store().C)
      array.values.assign(array.values.size(), value);
  }
  bool shows(const std::string& text) const {
    return env.terminal.text().find(text) != std::string::npos;
  }

  RunEnvForTest env;
  FormulaTables tables;
  std::string errmes = errmes70();

 private:
  bench::LayoutSizes sizes_;
};
