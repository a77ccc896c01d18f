#include "modules/zeroed_array.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The stretch of an array written once: the usual page size. Where pages
// are larger some writes are spare; where smaller, the run takes the rest.
constexpr std::size_t kPageBytes = 4096;
// Arrays smaller than this are taken by the calling thread alone.
constexpr std::size_t kShareFromBytes = std::size_t{2} << 20;
// At most this many threads share one array.
constexpr unsigned kMostThreads = 4;

// Writes a zero (what the page holds already) at the start of each page in
// [first, last).
void take(float* first, float* last) {
  constexpr std::size_t step = kPageBytes / sizeof(float);
  for (volatile float* p = first; p < last; p += step) *p = 0.0f;
}

}  // namespace

void take_pages(std::span<float> values) {
  if (values.size_bytes() < kShareFromBytes) {
    take(values.data(), values.data() + values.size());
    return;
  }
  const unsigned threads = std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
  // Each thread takes a run of whole pages; the first stays with the caller.
  const std::size_t per_page = kPageBytes / sizeof(float);
  const std::size_t pages = (values.size() + per_page - 1) / per_page;
  const std::size_t each = (pages + threads - 1) / threads;
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  auto bounds = [&](unsigned k) {
    const std::size_t from = std::min(values.size(), k * each * per_page);
    const std::size_t to = std::min(values.size(), (k + 1) * each * per_page);
    return std::pair<float*, float*>(values.data() + from, values.data() + to);
  };
  for (unsigned k = 1; k < threads; ++k) {
    const auto [first, last] = bounds(k);
    if (first >= last) continue;
    // Without a thread to spare, the caller takes that run too.
    try {
      helpers.emplace_back(take, first, last);
    } catch (const std::system_error&) {
      take(first, last);
    }
  }
  const auto [first, last] = bounds(0);
  take(first, last);
  for (std::thread& t : helpers) t.join();
}
