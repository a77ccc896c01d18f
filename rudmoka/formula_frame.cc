// The parts of the formula frame that are not the loops: the checks of the
// floating-point flags with their texts, the control code, the subset maps
// a formula uses, the zero-divide rules and the reports after the loops.
#include "rudmoka/formula_frame.h"

#include <algorithm>
#include <cfenv>
#include <cstdint>

#include "execution/formula_reports.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/subset_map.h"
#include "run/text/error_trace.h"
#include "run/float_status.h"
#include "run/text/text_primitives.h"

namespace {

// The subset relations that the formulas map through, by relation number:
// the small set and the big set of each.
struct Relation {
  int small_set;
  int big_set;
};

constexpr int kRelationCount = 7;
constexpr Relation kRelations[kRelationCount + 1] = {
    {0, 0}, {2, 6}, {3, 6}, {4, 7}, {2, 7}, {7, 8}, {0, 0}, {6, 8},
};

std::string check_text(const char* when, const FormulaFrame& frame) {
  return std::string(" ") + when + " calculating formula for coefficient \"" +
         std::string(coefficient_name(frame.coefficient)) + "\"";
}

int size_of(const FormulaTables& tables, int set) {
  return set <= static_cast<int>(tables.SSZ.size()) ? tables.SSZ[set - 1] : 0;
}

// A map is sound when the subset table gives the relation its small and big
// set, and the map's entries lie in the subset map and all name positions of
// the big set. Checked once before the loops, so that the loops can index
// without checks and still never write outside an array.
bool map_is_sound(const FormulaTables& tables, int relation) {
  const Relation& want = kRelations[relation];
  const ModelTables& model = model_tables();
  const auto subsets = static_cast<int>(tables.SSMPST.size());
  if (relation > tables.MMNSS || relation > subsets ||
      relation > static_cast<int>(model.SSLTSN.size()) ||
      relation > static_cast<int>(model.SSBGSN.size())) {
    return false;
  }
  if (model.SSLTSN[relation - 1] != want.small_set || model.SSBGSN[relation - 1] != want.big_set) {
    return false;
  }
  const int entries = size_of(tables, want.small_set);
  if (entries <= 0) return true;
  const int big = size_of(tables, want.big_set);
  const std::int64_t start = tables.SSMPST[relation - 1];
  const std::vector<int>& map = subset_map().SSMP;
  if (start < 1 || start - 1 + entries > static_cast<std::int64_t>(map.size())) return false;
  for (int x = 0; x < entries; ++x) {
    const int position = map[start - 1 + x];
    if (position < 1 || position > big) return false;
  }
  return true;
}

}  // namespace

FormulaTables formula_tables_of_run(int ECHO1) {
  const ModelTables& model = model_tables();
  const ElementTable& elements = element_table();
  FormulaTables t;
  t.MMNSS = model.MMNSS;
  t.SSIOS = model.SSIOS;
  t.ECHO1 = ECHO1;
  t.MMNST = model.MMNST;
  t.SSZ = model.SSZ;
  t.STIST = model.STIST;
  t.ELAD = model.ELAD;
  t.STELST = model.STELST;
  t.STNM = model.STNM;
  t.MMEL = elements.MMEL;
  t.STEL = elements.STEL;
  t.SSMPST = model.SSMPST;
  return t;
}

CoefficientView::CoefficientView(CoefficientArray& array) : data_(array.values.data()) {
  std::ptrdiff_t step = 1;
  for (int k = 0; k < kMostCoefficientDimensions; ++k) {
    stride_[k] = step;
    step *= array.extents[k];
  }
}

CoefficientView FormulaOperands::coefficient(int number) const {
  return CoefficientView(coefficient_store().C[number - 1]);
}

MapView FormulaOperands::map(int relation) const {
  return MapView(subset_map().SSMP.data(), tables_.SSMPST[relation - 1]);
}

float ZeroDivideGuard::quotient(float N, float D) {
  // A quiet NaN raises no flag and is not zero: flag it here, so that the
  // formula fails however the NaN goes on.
  if (std::isnan(N) || std::isnan(D)) std::feraiseexcept(FE_INVALID);
  if (D != 0.0f) return static_cast<float>(static_cast<double>(N) / static_cast<double>(D));
  if (N == 0.0f) {
    ++zero_by_zero_count;
    return zero_by_zero_value;
  }
  IERR = 4;
  return 1.0f;
}

namespace {

// Lanes a block of add_terms and add_differences: a fixed count, so that
// the compiler may work a block in the processor's vector registers.
constexpr std::size_t kLaneBlock = 8;

}  // namespace

void add_terms(std::span<float> sums, const float* terms) {
  std::size_t l = 0;
  for (; l + kLaneBlock <= sums.size(); l += kLaneBlock) {
    float* block = sums.data() + l;
    const float* block_terms = terms + l;
    float sum[kLaneBlock];
    for (std::size_t k = 0; k < kLaneBlock; ++k) sum[k] = block[k];
    for (std::size_t k = 0; k < kLaneBlock; ++k) add_term(sum[k], block_terms[k]);
    for (std::size_t k = 0; k < kLaneBlock; ++k) block[k] = sum[k];
  }
  for (; l < sums.size(); ++l) add_term(sums[l], terms[l]);
}

void add_differences(std::span<float> sums, const float* first, const float* second) {
  std::size_t l = 0;
  for (; l + kLaneBlock <= sums.size(); l += kLaneBlock) {
    float* block = sums.data() + l;
    float sum[kLaneBlock];
    float plus[kLaneBlock];
    float minus[kLaneBlock];
    for (std::size_t k = 0; k < kLaneBlock; ++k) sum[k] = block[k];
    for (std::size_t k = 0; k < kLaneBlock; ++k) plus[k] = first[l + k];
    for (std::size_t k = 0; k < kLaneBlock; ++k) minus[k] = second[l + k];
    for (std::size_t k = 0; k < kLaneBlock; ++k) add_difference(sum[k], plus[k], minus[k]);
    for (std::size_t k = 0; k < kLaneBlock; ++k) block[k] = sum[k];
  }
  for (; l < sums.size(); ++l) add_difference(sums[l], first[l], second[l]);
}

void differences_along(std::span<float> sums, int n, const float* first, const float* second,
                       std::ptrdiff_t lane) {
  const auto lanes = static_cast<std::ptrdiff_t>(sums.size());
  for (std::ptrdiff_t l = 0; l < lanes; l += static_cast<std::ptrdiff_t>(kLaneBlock)) {
    const std::ptrdiff_t count = std::min(lanes - l, static_cast<std::ptrdiff_t>(kLaneBlock));
    float sum[kLaneBlock] = {};
    for (std::ptrdiff_t x = 0; x < n; ++x) {
      for (std::ptrdiff_t k = 0; k < count; ++k) {
        const std::ptrdiff_t at = (l + k) * lane + x;
        add_difference(sum[k], first[at], second[at]);
      }
    }
    for (std::ptrdiff_t k = 0; k < count; ++k) sums[static_cast<std::size_t>(l + k)] = sum[k];
  }
}

namespace {

// Stores a block of values computed without a check, then flags those that
// are not finite as store_element would have.
void store_block(float* to, const float* block) {
  std::uint32_t not_finite = 0;
  for (std::size_t k = 0; k < kLaneBlock; ++k) {
    not_finite |= static_cast<std::uint32_t>(magnitude_bits(block[k]) >= kInfinityBits);
  }
  for (std::size_t k = 0; k < kLaneBlock; ++k) to[k] = block[k];
  if (not_finite == 0) return;
  for (std::size_t k = 0; k < kLaneBlock; ++k) copy_element(to[k], block[k]);
}

}  // namespace

void copy_run(float* to, const float* from, int count) {
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  std::size_t k = 0;
  for (; k + kLaneBlock <= n; k += kLaneBlock) {
    float block[kLaneBlock];
    for (std::size_t b = 0; b < kLaneBlock; ++b) block[b] = from[k + b];
    store_block(to + k, block);
  }
  for (; k < n; ++k) copy_element(to[k], from[k]);
}

void difference_run(float* to, const float* first, const float* second, int count) {
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  std::size_t k = 0;
  for (; k + kLaneBlock <= n; k += kLaneBlock) {
    float a[kLaneBlock];
    float b[kLaneBlock];
    for (std::size_t l = 0; l < kLaneBlock; ++l) a[l] = first[k + l];
    for (std::size_t l = 0; l < kLaneBlock; ++l) b[l] = second[k + l];
    float block[kLaneBlock];
    for (std::size_t l = 0; l < kLaneBlock; ++l) block[l] = static_cast<float>(difference(a[l], b[l]));
    store_block(to + k, block);
  }
  for (; k < n; ++k) store_element(to[k], difference(first[k], second[k]));
}

void sums_over_third(const CoefficientView& view, int nx, int ny, int nz,
                     std::vector<float>& sums) {
  const auto row = static_cast<std::size_t>(std::max(nx, 0));
  sums.assign(row * static_cast<std::size_t>(std::max(ny, 0)), 0.0f);
  if (row == 0) return;
  over(nz, [&](int z) {
    over(ny, [&](int y) {
      const std::span<float> lanes(sums.data() + static_cast<std::size_t>(y - 1) * row, row);
      add_terms(lanes, view.address(1, y, z));
    });
  });
}

void flag_not_finite(float value) {
  std::feraiseexcept(std::isnan(value) ? FE_INVALID : FE_OVERFLOW);
}

bool assigns_elements(const FormulaFrame& frame) {
  const CoefficientArray& array = coefficient_store().C[frame.coefficient - 1];
  return std::all_of(array.extents.begin(), array.extents.end(), [](int e) { return e > 0; });
}

bool formula_starts(const FormulaFrame& frame, const FormulaTables& tables,
                    const std::string& control, std::string& ERRMES) {
  VXAPRW(check_text("before", frame), " ", ERRMES);
  if (error_passed_on(frame.routine, ERRMES)) return false;
  if (first_char(control) == 'n') return false;
  for (int relation : frame.relations) {
    if (relation != 0 && !map_is_sound(tables, relation)) {
      return fail_internal(frame.routine, "E-Unexpected subset relation", ERRMES);
    }
  }
  return true;
}

void formula_while_check(const FormulaFrame& frame, std::string& ERRMES) {
  VXAPRW(check_text("while", frame), " ", ERRMES);
  error_passed_on(frame.routine, ERRMES);
}

void zero_divide_formula_ends(const FormulaFrame& frame, const FormulaTables& tables,
                              const ZeroDivideGuard& guard, float nonzero_by_zero,
                              std::string& ERRMES) {
  if (guard.IERR == 0 && tables.ECHO1 != 0) {
    MREDZ(guard.zero_by_zero_count, guard.zero_by_zero_value, guard.nonzero_by_zero_count,
          nonzero_by_zero, ERRMES);
  }
  if (error_passed_on(frame.routine, ERRMES)) return;
  if (guard.IERR != 0) {
    MQIER("fm", guard.IERR, ERRMES);
    PERET(frame.routine);
    return;
  }
  formula_while_check(frame, ERRMES);
}
