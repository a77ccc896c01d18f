// The section copy of MQTRSS and MQTISS: one engine over K dimensions. The
// block position of every section index is worked out once per dimension
// (a chain of steps per index, not per element) and checked before the copy.
#include "execution/array_section_copy.h"

#include <cstdint>
#include <vector>

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

// The product is formed in 64 bits, because several int sizes multiplied can pass the int range. A
// zero or negative size counts as 0, so {3, -1} gives 0.
template <std::size_t K>
std::int64_t product(const std::array<int, K>& n) {
  std::int64_t p = 1;
  for (int v : n) p *= v > 0 ? v : 0;
  return p;
}

// The 0-based block offsets of each dimension's section positions, or false
// (after the internal error) when a step or a mapped position leaves its table.
template <std::size_t K>
bool block_offsets(const std::array<int, K>& n, const std::array<int, K>& bd,
                   const std::array<int, K>& bs, const SectionMaps& maps,
                   std::array<std::vector<std::int64_t>, K>& offsets, const std::string& name,
                   std::string& ERRMES) {
  if (maps.counts.size() < K) return fail_internal(name, "E-Step counts out of range", ERRMES);
  std::int64_t stride = 1;
  std::size_t first = 0;
  for (std::size_t d = 0; d < K; ++d) {
    const int count = maps.counts[d];
    // The count is widened before its sign is dropped, since the most negative int has no positive
    // int counterpart. A count of 0 means no steps, so the index goes through unchanged.
    const std::size_t steps = static_cast<std::size_t>(count < 0 ? -std::int64_t{count} : count);
    if (first + steps > static_cast<std::size_t>(maps.list_capacity < 0 ? 0 : maps.list_capacity) ||
        first + steps > maps.list.size()) {
      return fail_internal(name, "E-Step list out of range", ERRMES);
    }
    offsets[d].resize(static_cast<std::size_t>(n[d] > 0 ? n[d] : 0));
    for (int i = 1; i <= n[d]; ++i) {
      std::int64_t index = i;
      for (std::size_t s = first; s < first + steps; ++s) {
        const std::int64_t entry = maps.list[s];
        // For a map step the list entry is the distance before the subset's part of SSMP: entry 10
        // with index 2 reads 1-based place 12, which is SSMP[11]. The value found is the index for
        // the next step.
        if (count > 0) {
          const std::int64_t at = index + entry;
          if (at < 1 || at > maps.DSSMP || at > static_cast<std::int64_t>(maps.SSMP.size())) {
            return fail_internal(name, "E-Subset map entry out of range", ERRMES);
          }
          index = maps.SSMP[static_cast<std::size_t>(at - 1)];
        } else {
          // For an offset step the list entry is itself a 1-based place in the offset table, and
          // the value there is added to the index.
          if (entry < 1 || entry > maps.offset_size ||
              entry > static_cast<std::int64_t>(maps.offsets.size())) {
            return fail_internal(name, "E-Offset entry out of range", ERRMES);
          }
          index += maps.offsets[static_cast<std::size_t>(entry - 1)];
        }
      }
      // Start and index both count from 1, so one is taken off: start 3 with index 2 is position
      // 4.
      const std::int64_t position = bs[d] + index - 1;
      if (position < 1 || position > bd[d]) {
        return fail_internal(name, "E-Mapped position out of range", ERRMES);
      }
      // With block bounds {4, 3}, position 2 of the second dimension gives (2 - 1) * 4 = 4; adding
      // one offset per dimension gives the element's place.
      offsets[d][static_cast<std::size_t>(i - 1)] = (position - 1) * stride;
    }
    stride *= bd[d] > 0 ? bd[d] : 0;
    first += steps;
  }
  return true;
}

template <typename T, std::size_t K>
void copy_section(char act, int DSVECT, const std::string& vname, std::span<T> vector,
                  const std::array<int, K>& n, const std::array<int, K>& bd, std::span<T> block,
                  const std::array<int, K>& bs, const SectionMaps& maps, const std::string& name,
                  std::string& ERRMES) {
  const std::int64_t total = product(n);
  if (DSVECT < total || static_cast<std::int64_t>(vector.size()) < total) {
    // Only a copy out of the block into a named vector reports the capacity it needs through
    // INCPAR; otherwise a short vector is an internal error.
    if (act == 'f' && !is_word(vname, "?")) {
      INCPAR(clamp_to_int(total), DSVECT, vname, ERRMES);
      error_passed_on(name, ERRMES);
      return;
    }
    fail_internal(name, "E-DSVECT problem", ERRMES);
    return;
  }
  for (std::size_t d = 0; d < K; ++d) {
    if (std::int64_t{bs[d]} + n[d] - 1 > bd[d]) {
      fail_internal(name, "E-BS,N,BD problem", ERRMES);
      return;
    }
  }
  if (static_cast<std::int64_t>(block.size()) < product(bd) && total > 0) {
    fail_internal(name, "E-BS,N,BD problem", ERRMES);
    return;
  }
  // A section may start beyond 1 only where it has a single position: start 3 with size 1 passes,
  // start 2 with size 2 is refused.
  for (std::size_t d = 0; d < K; ++d) {
    if (bs[d] > 1 && n[d] > 1) {
      fail_internal(name, "E-BS,N problem", ERRMES);
      return;
    }
  }
  if (act != 't' && act != 'f') {
    fail_internal(name, "E-ACT problem", ERRMES);
    return;
  }
  // An empty section must stop here, since the walk below reads the first offset of each outer
  // dimension and a size of 0 leaves none.
  if (total == 0) return;
  std::array<std::vector<std::int64_t>, K> offsets;
  if (!block_offsets(n, bd, bs, maps, offsets, name, ERRMES)) return;
  // Walk the section, first index fastest, keeping the block offset of the
  // outer dimensions in OUTER.
  std::array<int, K> i{};
  std::size_t next = 0;
  for (;;) {
    std::int64_t outer = 0;
    for (std::size_t d = 1; d < K; ++d) outer += offsets[d][static_cast<std::size_t>(i[d])];
    for (const std::int64_t inner : offsets[0]) {
      const std::size_t at = static_cast<std::size_t>(outer + inner);
      if (act == 't') {
        block[at] = vector[next++];
      } else {
        vector[next++] = block[at];
      }
    }
    // Outer indexes at their last value return to 0 and the next one advances; with sizes {2, 3,
    // 2} they run (0,0), (1,0), (2,0), (0,1) and on, ending when d reaches K.
    std::size_t d = 1;
    while (d < K && i[d] == n[d] - 1) i[d++] = 0;
    if (d == K) return;
    ++i[d];
  }
}

}  // namespace

void MQTRSS(char act, int DSVECT, const std::string& vname, std::span<float> vector,
            const Sizes7& n, const Sizes7& bd, std::span<float> block, const Sizes7& bs,
            const SectionMaps& maps, std::string& ERRMES) {
  copy_section<float, 7>(act, DSVECT, vname, vector, n, bd, block, bs, maps, "MQTRSS", ERRMES);
}

void MQTISS(char act, int DSVECT, const std::string& vname, std::span<int> vector,
            const std::array<int, 2>& n, const std::array<int, 2>& bd, std::span<int> block,
            const std::array<int, 2>& bs, const SectionMaps& maps, std::string& ERRMES) {
  copy_section<int, 2>(act, DSVECT, vname, vector, n, bd, block, bs, maps, "MQTISS", ERRMES);
}
