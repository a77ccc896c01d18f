// The sample layout: set sizes and subset maps derived from the sample
// model's element names, written through the program's allocators.
#include "tools/bench/sample_layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/model_tables.h"
#include "modules/subset_map.h"
#include "rudmoka/coefficient_store.h"
#include "run/text/text_primitives.h"
#include "tools/axfiles/sample_data.h"

namespace bench {

namespace {

void check(const std::string& errmes, const char* what) {
  if (is_error(errmes)) throw std::runtime_error(std::string(what) + ": " + errmes);
}

std::vector<std::string> numbered(const char* stem, int count) {
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) names.push_back(stem + std::to_string(k));
  return names;
}

// Element names of the read sets; the mobile factors come first among the
// primary factors, as in the sample data, so that subset 8 maps where it can.
axfiles::SampleData element_names(const LayoutSizes& sizes) {
  const axfiles::SampleModel& model = axfiles::sample_model();
  axfiles::SampleData names;
  names.zones = numbered("zone", sizes.zones);
  names.wares = numbered("ware", sizes.wares);
  const auto& mobile = model.set(5).elements;
  for (int k = 0; k < sizes.primaries; ++k) {
    names.primaries.push_back(
        k < static_cast<int>(mobile.size()) ? mobile[k] : "primary" + std::to_string(k + 1));
  }
  return names;
}

}  // namespace

void build_sample_layout(const LayoutSizes& sizes) {
  const axfiles::SampleModel& model = axfiles::sample_model();
  const axfiles::SampleData names = element_names(sizes);
  model_tables() = ModelTables{};
  subset_map() = SubsetMap{};
  coefficient_store() = CoefficientStore{};
  std::string errmes(70, ' ');
  const int sets = static_cast<int>(model.sets.size());
  const int subsets = static_cast<int>(model.subsets.size());
  ALLST("p", sets, errmes);
  ALLSS("p", subsets, errmes);
  check(errmes, "set and subset tables");
  ModelTables& t = model_tables();
  t.NUMST = sets;
  t.NUMSS = subsets;
  std::vector<std::vector<std::string>> elements(sets);
  for (int k = 1; k <= sets; ++k) {
    elements[k - 1] = axfiles::set_elements(model, names, k);
    t.SSZ[k - 1] = static_cast<int>(elements[k - 1].size());
    t.STNM[k - 1] = pad_text(model.set(k).name, 12);
  }
  // Each map lists the big-set position of every small-set element (0 for
  // an element the big set lacks, which no formula maps through).
  std::vector<int> map;
  for (int k = 1; k <= subsets; ++k) {
    const axfiles::SubsetDef& subset = model.subsets[k - 1];
    t.SSLTSN[k - 1] = subset.small;
    t.SSBGSN[k - 1] = subset.big;
    t.SSMPST[k - 1] = static_cast<int>(map.size()) + 1;
    const auto& big = elements[subset.big - 1];
    for (const std::string& name : elements[subset.small - 1]) {
      const auto at = std::find(big.begin(), big.end(), name);
      map.push_back(at == big.end() ? 0 : static_cast<int>(at - big.begin()) + 1);
    }
  }
  ALLSSM("p", std::max(static_cast<int>(map.size()), 1), errmes);
  check(errmes, "subset map");
  std::copy(map.begin(), map.end(), subset_map().SSMP.begin());
  for (int c = 1; c <= kCoefficientCount; ++c) SSAL1C(c, t.MMNST, t.SSZ, errmes);
  check(errmes, "coefficient store");
}

void fill_sample_data(const LayoutSizes& sizes, std::uint64_t seed) {
  axfiles::DataOptions options;
  options.zones = sizes.zones;
  options.wares = sizes.wares;
  options.primaries = sizes.primaries;
  options.seed = seed;
  const axfiles::SampleData data = axfiles::make_sample_data(axfiles::sample_model(), options);
  for (int c = 1; c <= 23; ++c) {
    auto& values = coefficient_store().C[c - 1].values;
    const std::vector<float>& from = data.values[c - 1];
    if (from.size() != values.size()) throw std::runtime_error("sample data of another layout");
    std::copy(from.begin(), from.end(), values.begin());
  }
}

}  // namespace bench
