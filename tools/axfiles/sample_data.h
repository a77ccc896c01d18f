// The sample data base: element names of the zones, wares and primary
// factors and the 23 data coefficients of the sample model, from a seeded
// generator. Values are strictly positive unless a variant asks for zero
// denominators, so that the formula error reports can be tried on real runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/axfiles/record_builder.h"
#include "tools/axfiles/sample_model.h"

namespace axfiles {

/// Elements of each of sets 1, 2 and 4 at most.
inline constexpr int kSetElementRoom = 9999;

/// Where zero denominators are placed.
enum class ZeroVariant {
  none,             // every value positive
  zero_pairs,       // the first element of each tax rate's pair is 0 / 0
  nonzero_by_zero,  // one household tax rate divides a positive by 0
};

struct DataOptions {
  int zones = 3;      // size of set 1
  int wares = 4;      // size of set 2
  int primaries = 3;  // size of set 4 (at least the mobile factors)
  std::uint64_t seed = 1;
  ZeroVariant variant = ZeroVariant::none;
  bool equal_zones = false;    // every zone holds the first zone's values (identical rows)
  bool number_first = false;   // zone names begin with their number: 1zone, 2zone, ...
};

struct SampleData {
  std::vector<std::string> zones, wares, primaries;
  std::vector<std::vector<float>> values;  // coefficient k at index k-1
};

/// Pairs of data coefficients (numerator, denominator) of the tax rates.
const std::vector<std::pair<int, int>>& tax_rate_pairs();
/// The element names of set `number` (1 to 20) for these data.
std::vector<std::string> set_elements(const SampleModel& model, const SampleData& data, int number);
/// The sizes that make_sample_data takes, as one sentence for the usage text.
std::string size_limits(const SampleModel& model);
/// Generates the data; throws std::invalid_argument on sizes the model or
/// the program cannot take.
SampleData make_sample_data(const SampleModel& model, const DataOptions& options);
/// The records of the base data file: element names, then coefficients.
void put_sample_data(RecordSink& sink, const SampleModel& model, const SampleData& data);

}  // namespace axfiles
