// The sample model's set layout in the program's own tables: the 20 sets at
// chosen sizes of zones, wares and primary factors (the unions follow), the
// maps of its 8 subsets, and the 62 coefficients allocated over them. The
// formula benchmark and the formula tests start from it.
#pragma once

#include <cstdint>

namespace bench {

/// Sizes of the three sets read from data: set 1 zones, set 2 wares, set 4 primary factors.
struct LayoutSizes {
  int zones = 3;
  int wares = 4;
  int primaries = 3;
};

/// Fresh model tables, subset map and coefficient store at these sizes; throws std::runtime_error
/// on failure.
void build_sample_layout(const LayoutSizes& sizes);

/// Fills the 23 data coefficients with the seeded positive sample data at the layout's sizes.
void fill_sample_data(const LayoutSizes& sizes, std::uint64_t seed);

}  // namespace bench
