// A small world for the formula tests: the sample model's sets at tiny
// sizes (the unions follow), its subset maps and a fresh coefficient store,
// with the terminal captured and the floating-point flags clear.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <initializer_list>
#include <string>
#include <vector>

#include "modules/model_tables.h"
#include "modules/subset_map.h"
#include "rudmoka/coefficient_store.h"
#include "rudmoka/formula_frame.h"
#include "support/test_terminal.h"
#include "tools/bench/sample_layout.h"

class FormulaTest : public ::testing::Test {
 protected:
  FormulaTest() {
    std::feclearexcept(FE_ALL_EXCEPT);
    layout({2, 2, 2});
  }
  ~FormulaTest() override {
    std::feclearexcept(FE_ALL_EXCEPT);
    model_tables() = ModelTables{};
    subset_map() = SubsetMap{};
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
  static std::vector<float>& values(int number) { return coefficient_store().C[number - 1].values; }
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
