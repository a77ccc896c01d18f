// Runs of reals in records and in memory: the bulk forms give exactly the
// bytes and the element order of the one-at-a-time forms.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "files/real_array_shape.h"
#include "files/record_bytes.h"

namespace {

TEST(RealValueRuns, BulkRealsAreTheBytesOfSingleReals) {
  const std::vector<float> values = {0.0f,
                                     -0.0f,
                                     1.5f,
                                     -3.25e-38f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     std::bit_cast<float>(std::uint32_t{0x7FC01234}),
                                     123456.789f};
  // Text already in the string has to stay in front, as both forms append.
  std::string one_by_one = "lead";
  for (float v : values) put_f32(one_by_one, v);
  std::string bulk = "lead";
  put_f32s(bulk, values);
  EXPECT_EQ(bulk, one_by_one);
  // Four bytes of lead and four of the first value come before this one. The length is given
  // because the text holds zero bytes.
  EXPECT_EQ(bulk.substr(8, 4), std::string("\x00\x00\x00\x80", 4));  // -0, least significant first

  RecordReader in(std::string_view(bulk).substr(4));
  std::vector<float> back(values.size(), 9.0f);
  ASSERT_TRUE(in.get_f32s(back));
  EXPECT_EQ(in.left(), 0u);
  for (std::size_t k = 0; k < values.size(); ++k) {
    // Compares bits, since -0 == 0 would hide a lost sign and a NaN is unequal even to itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back[k]), std::bit_cast<std::uint32_t>(values[k])) << k;
  }
  // Too few bytes left: nothing is taken or stored.
  RecordReader short_in(std::string_view(bulk).substr(4, 7));
  std::vector<float> two(2, 9.0f);
  EXPECT_FALSE(short_in.get_f32s(two));
  EXPECT_EQ(short_in.left(), 7u);
  EXPECT_EQ(two, std::vector<float>(2, 9.0f));
}

// Every element of the block LO..HI in file order, counted one index at a time.
std::vector<std::int64_t> in_file_order(const Sizes7& lo, const Sizes7& hi,
                                        const std::array<std::int64_t, 7>& st) {
  std::vector<std::int64_t> order;
  // A single dimension whose upper bound lies below its lower one makes the block empty.
  for (int k = 0; k < 7; ++k) {
    if (hi[k] < lo[k]) return order;
  }
  Sizes7 i = lo;
  for (;;) {
    std::int64_t at = 0;
    // Indices count from 1 and places from 0. With strides 1, 4, 12 the index 2, 3, 1 stands at 1
    // + 8 + 0 = 9.
    for (int k = 0; k < 7; ++k) at += (std::int64_t{i[k]} - 1) * st[k];
    order.push_back(at);
    int k = 0;
    // Steps like an odometer with the first dimension fastest: one at its upper bound goes back to
    // its lower one and carries into the next. A carry out of the seventh ends the block; k < 7 is
    // tested first so that i[k] stays within the array.
    while (k < 7 && i[k] == hi[k]) {
      i[k] = lo[k];
      ++k;
    }
    if (k == 7) return order;
    ++i[k];
  }
}

TEST(RealValueRuns, RunsVisitTheElementsOfTheBlockInFileOrder) {
  struct Case {
    const char* name;
    Sizes7 declared, lo, hi;
  };
  const Case cases[] = {
      {"whole array", {4, 3, 2, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {4, 3, 2, 1, 1, 1, 1}},
      {"part of the first dimension", {4, 3, 2, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 1}, {3, 3, 2, 1, 1, 1, 1}},
      {"whole first, part of second", {4, 3, 2, 1, 1, 1, 1}, {1, 2, 1, 1, 1, 1, 1}, {4, 3, 2, 1, 1, 1, 1}},
      {"whole first two, part of third", {2, 3, 4, 2, 1, 1, 1}, {1, 1, 2, 1, 1, 1, 1}, {2, 3, 3, 2, 1, 1, 1}},
      {"single element", {5, 5, 1, 1, 1, 1, 5}, {3, 4, 1, 1, 1, 1, 5}, {3, 4, 1, 1, 1, 1, 5}},
      {"seven dimensions", {2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 2, 1, 1, 1}, {2, 2, 2, 2, 2, 1, 2}},
      {"empty range", {4, 3, 1, 1, 1, 1, 1}, {1, 2, 1, 1, 1, 1, 1}, {4, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto st = real_shape::strides(c.declared);
    std::vector<std::int64_t> single;
    real_shape::walk_block(c.lo, c.hi, st, [&](std::int64_t at) { single.push_back(at); });
    std::vector<std::int64_t> runs;
    real_shape::walk_runs(c.lo, c.hi, st, [&](std::int64_t at, std::int64_t count) {
      // An empty run would add nothing to the list and so go unnoticed by the comparison.
      EXPECT_GT(count, 0);
      for (std::int64_t k = 0; k < count; ++k) runs.push_back(at + k);
    });
    EXPECT_EQ(runs, single);
    // Checks walk_block against the plain count above, so the two walks cannot pass by sharing a
    // mistake.
    EXPECT_EQ(single, in_file_order(c.lo, c.hi, st));
  }
}

}  // namespace
