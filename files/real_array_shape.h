// Arithmetic on the shape of a seven-dimensional real array held first index
// fastest: products of sizes, the offset of an element, and a walk over the
// elements of a block in file order (dimension 1 fastest). Every product is
// formed in 64 bits and stops growing at a bound no array can reach, so a
// damaged size read from a file cannot overflow it.
#pragma once

#include <array>
#include <cstdint>

#include "files/real_array_blocks.h"

namespace real_shape {

/// A product larger than any array this program can hold.
inline constexpr std::int64_t kHuge = std::int64_t{1} << 56;

/// P x V for a product P of at most kHuge and a size V, a negative size
/// counted as 0; held at kHuge when larger, so that it never overflows.
inline std::int64_t times(std::int64_t p, int v) {
  if (v <= 0) return 0;
  return p > kHuge / v ? kHuge : p * v;
}

/// N1 x ... x N7 with negative sizes counted as 0, held at kHuge when larger.
inline std::int64_t product(const Sizes7& n) {
  std::int64_t p = 1;
  for (int v : n) p = times(p, v);
  return p;
}

/// The distance between neighbours along each dimension of an array declared D.
inline std::array<std::int64_t, 7> strides(const Sizes7& d) {
  std::array<std::int64_t, 7> st{};
  std::int64_t p = 1;
  for (int k = 0; k < 7; ++k) {
    st[k] = p;
    const std::int64_t v = d[k] > 0 ? d[k] : 0;
    p = (v != 0 && p > kHuge / v) ? kHuge : p * v;
  }
  return st;
}

/// Calls VISIT(offset, count) for the elements of the block LO..HI of an
/// array with strides ST (ST[0] == 1) as runs of COUNT neighbours in memory,
/// in file order: the same elements in the same order as walk_block. Leading
/// dimensions that the block covers whole join the next one's run.
template <typename Visit>
void walk_runs(const Sizes7& lo, const Sizes7& hi, const std::array<std::int64_t, 7>& st,
               Visit visit) {
  for (int k = 0; k < 7; ++k) {
    if (hi[k] < lo[k]) return;
  }
  int m = 1;
  std::int64_t count = std::int64_t{hi[0]} - lo[0] + 1;
  while (m < 7 && st[m] == count * st[0]) {
    count *= std::int64_t{hi[m]} - lo[m] + 1;
    ++m;
  }
  Sizes7 i = lo;
  std::int64_t offset = 0;
  for (int k = 0; k < 7; ++k) offset += (std::int64_t{lo[k]} - 1) * st[k];
  for (;;) {
    visit(offset, count);
    int k = m;
    while (k < 7 && i[k] == hi[k]) {
      offset -= (std::int64_t{i[k]} - lo[k]) * st[k];
      i[k] = lo[k];
      ++k;
    }
    if (k == 7) return;
    ++i[k];
    offset += st[k];
  }
}

/// Calls VISIT(offset) for every element of the block LO..HI (1-based, both
/// ends included) of an array with strides ST, in file order (dimension 1
/// fastest); an empty range in any dimension visits nothing.
template <typename Visit>
void walk_block(const Sizes7& lo, const Sizes7& hi, const std::array<std::int64_t, 7>& st,
                Visit visit) {
  walk_runs(lo, hi, st, [&](std::int64_t offset, std::int64_t count) {
    for (std::int64_t j = 0; j < count; ++j) visit(offset + j * st[0]);
  });
}

}  // namespace real_shape
