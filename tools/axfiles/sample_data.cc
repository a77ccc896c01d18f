// Generator of the sample data base (see sample_data.h). Market values are
// drawn first; values at buyers' and world prices are derived from them with
// drawn tax, freight and tariff rates, so the data look like accounts.
#include "tools/axfiles/sample_data.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "tools/axfiles/header_array_out.h"

namespace axfiles {
namespace {

// Uniform values on a fixed grid from the standard 64-bit Mersenne twister,
// so that a seed gives the same data with any standard library.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}
  float between(float low, float high) {
    const double unit = static_cast<double>(engine_() >> 40) / 16777216.0;
    return static_cast<float>(low + (high - low) * unit);
  }

 private:
  std::mt19937_64 engine_;
};

std::vector<std::string> numbered(const std::string& stem, int count, int first) {
  std::vector<std::string> names;
  for (int k = first; k <= count; ++k) names.push_back(stem + std::to_string(k));
  return names;
}

// Gives every zone of coefficient C the values of the first zone: each value
// is copied from the position with every ZONE index at the first element.
// That position comes no later in storage order and is its own source, so
// one forward sweep does it.
void copy_first_zone(const SampleModel& model, const SampleData& data, int c,
                     std::vector<float>& values) {
  const std::vector<int>& sets = model.coefficient(c).sets;
  for (std::size_t k = 0; k < values.size(); ++k) {
    std::size_t rest = k;
    std::size_t stride = 1;
    std::size_t source = k;
    for (int set : sets) {
      const std::size_t size = set_elements(model, data, set).size();
      if (set == 1) source -= (rest % size) * stride;
      rest /= size;
      stride *= size;
    }
    values[k] = values[source];
  }
}

std::size_t extent(const SampleModel& model, const SampleData& data, int coefficient) {
  std::size_t size = 1;
  for (int set : model.coefficient(coefficient).sets) size *= set_elements(model, data, set).size();
  return size;
}

// The smallest sizes: the primary factors hold at least the mobile ones.
std::string fewest_sizes(const SampleModel& model) {
  return "1 zone, 0 wares and " + std::to_string(model.set(5).elements.size()) +
         " primary factors";
}

}  // namespace

const std::vector<std::pair<int, int>>& tax_rate_pairs() {
  static const std::vector<std::pair<int, int>> pairs = {
      {2, 14}, {4, 15}, {5, 16}, {6, 17}, {7, 18}, {8, 19}, {9, 20}, {12, 22}, {21, 23}};
  return pairs;
}

std::vector<std::string> set_elements(const SampleModel& model, const SampleData& data,
                                      int number) {
  const SetDef& set = model.set(number);
  switch (set.source) {
    case SetSource::fixed:
      return set.elements;
    case SetSource::joined: {
      auto names = set_elements(model, data, set.first);
      const auto more = set_elements(model, data, set.second);
      names.insert(names.end(), more.begin(), more.end());
      return names;
    }
    case SetSource::read:
      break;
  }
  return number == 1 ? data.zones : number == 2 ? data.wares : data.primaries;
}

std::string size_limits(const SampleModel& model) {
  return "Sizes: at least " + fewest_sizes(model) + "; at most " +
         std::to_string(kSetElementRoom) + "\nelements in a set.\n";
}

SampleData make_sample_data(const SampleModel& model, const DataOptions& options) {
  const auto& mobile = model.set(5).elements;
  // No wares at all is allowed: a model with an empty set must run too.
  if (options.zones < 1 || options.wares < 0 ||
      options.primaries < static_cast<int>(mobile.size())) {
    throw std::invalid_argument("need at least " + fewest_sizes(model));
  }
  if (options.zones > kSetElementRoom || options.wares > kSetElementRoom ||
      options.primaries > kSetElementRoom) {
    throw std::invalid_argument("at most " + std::to_string(kSetElementRoom) +
                                " elements per set");
  }
  SampleData data;
  data.zones = numbered("zone", options.zones, 1);
  if (options.number_first) {
    for (int k = 1; k <= options.zones; ++k) data.zones[k - 1] = std::to_string(k) + "zone";
  }
  data.wares = numbered("ware", options.wares, 1);
  data.primaries = mobile;
  const auto others = numbered("primary", options.primaries, static_cast<int>(mobile.size()) + 1);
  data.primaries.insert(data.primaries.end(), others.begin(), others.end());
  Draw draw(options.seed);
  data.values.resize(23);
  const auto fill = [&](int c, float low, float high) {
    auto& v = data.values[c - 1];
    v.resize(extent(model, data, c));
    for (float& x : v) x = draw.between(low, high);
  };
  const auto derive = [&](int c, int from, float most_rate) {
    const auto& base = data.values[from - 1];
    auto& v = data.values[c - 1];
    v.resize(base.size());
    for (std::size_t k = 0; k < v.size(); ++k) {
      v[k] = static_cast<float>(base[k] * (1.0 + draw.between(0.0f, most_rate)));
    }
  };
  for (int c : {14, 15, 16, 17, 18, 19, 20, 12, 13}) fill(c, 1.0f, 100.0f);
  fill(1, 10.0f, 1000.0f);
  fill(3, 10.0f, 1000.0f);
  fill(10, 1000.0f, 100000.0f);
  fill(11, 1.0f, 100.0f);
  // Buyers' prices of purchases: the first seven tax-rate pairs.
  for (std::size_t k = 0; k < 7; ++k) {
    derive(tax_rate_pairs()[k].first, tax_rate_pairs()[k].second, 0.25f);
  }
  derive(22, 12, 0.10f);  // export tax
  derive(23, 22, 0.15f);  // freight
  derive(21, 23, 0.20f);  // tariff

  if (options.variant == ZeroVariant::zero_pairs) {
    for (auto [numerator, denominator] : tax_rate_pairs()) {
      if (data.values[numerator - 1].empty()) continue;  // no wares
      data.values[numerator - 1][0] = 0.0f;
      data.values[denominator - 1][0] = 0.0f;
    }
  } else if (options.variant == ZeroVariant::nonzero_by_zero && !data.values[18 - 1].empty()) {
    data.values[18 - 1][0] = 0.0f;  // household home-made purchases at market prices
  }
  if (options.equal_zones) {
    for (int c = 1; c <= 23; ++c) copy_first_zone(model, data, c, data.values[c - 1]);
  }
  return data;
}

void put_sample_data(RecordSink& sink, const SampleModel& model, const SampleData& data) {
  for (int number : {1, 2, 4}) {
    const SetDef& set = model.set(number);
    put_strings(sink, set.header, "Elements of set " + set.name, set_elements(model, data, number),
                12);
  }
  for (int c = 1; c <= 23; ++c) {
    const CoefficientDef& coefficient = model.coefficient(c);
    Labelling labels{coefficient.name, {}, {}};
    for (int set : coefficient.sets) {
      labels.set_names.push_back(model.set(set).name);
      labels.elements.push_back(set_elements(model, data, set));
    }
    put_labelled_reals(sink, coefficient.header, coefficient.label, data.values[c - 1], labels);
  }
}

}  // namespace axfiles
