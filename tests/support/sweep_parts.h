// A sweep of many whole runs (every allocation of a stretch failing in turn,
// every damaged field, every way of stopping a run) split into parts, each a
// test of its own: CTest runs the parts side by side and gives each its own
// time limit, so that no part comes near that limit on a loaded machine,
// however many runs the whole sweep holds. A sweep is a value-parameterized
// test over the part numbers; the cases are dealt out to the parts in turn,
// so that each part has its share of the slow ones, and together the parts
// run every case of the sweep.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

/// The part numbers of a sweep of PARTS parts, for INSTANTIATE_TEST_SUITE_P.
inline auto sweep_parts(int parts) { return testing::Range(0, parts); }

/// Names each part of a sweep of PARTS parts in the test's name: "Part1of8" for the first of eight.
struct SweepPartName {
  int parts;
  std::string operator()(const testing::TestParamInfo<int>& info) const {
    return "Part" + std::to_string(info.param + 1) + "of" + std::to_string(parts);
  }
};

/// True when the case numbered K (from 0, in the sweep's own order) is the part PART's to run,
/// of a sweep of PARTS parts.
inline bool falls_to(std::size_t k, int part, int parts) {
  return k % static_cast<std::size_t>(parts) == static_cast<std::size_t>(part);
}
