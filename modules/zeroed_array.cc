#include "modules/zeroed_array.h"

#include "run/state/stop_flags.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__) && __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define RUD_MAPPED_AREAS 1
#endif

namespace {

std::size_t round_up(std::size_t bytes, std::size_t step) { return (bytes + step - 1) / step * step; }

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

// The threads that take runs of pages beside the caller; each is joined
// before this goes.
class HelperThreads {
 public:
  HelperThreads() = default;
  HelperThreads(const HelperThreads&) = delete;
  HelperThreads& operator=(const HelperThreads&) = delete;
  ~HelperThreads() {
    for (std::thread& t : threads_) t.join();
  }
  // Starts a thread on [first, last); false when the system gives none.
  bool start(float* first, float* last) {
    // The thread starts with the stop signals blocked, so that a signal
    // always reaches the run's own thread, which looks for it.
    const StopSignalsBlocked blocked;
    try {
      if (threads_.size() == threads_.capacity()) threads_.reserve(kMostThreads);
      threads_.emplace_back(take, first, last);
    } catch (const std::system_error&) {
      return false;
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

 private:
  std::vector<std::thread> threads_;
};

}  // namespace

ZeroedArea::~ZeroedArea() { release(); }

ZeroedArea::ZeroedArea(ZeroedArea&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

ZeroedArea& ZeroedArea::operator=(ZeroedArea&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

void ZeroedArea::release() noexcept {
  if (data_ == nullptr) return;
#ifdef RUD_MAPPED_AREAS
  if (mapped_ != 0) {
    munmap(data_, mapped_);
    data_ = nullptr;
    return;
  }
#endif
  std::free(data_);
  data_ = nullptr;
}

bool ZeroedArea::take(std::size_t bytes) {
  release();
  size_ = 0;
  mapped_ = 0;
#ifdef RUD_MAPPED_AREAS
  if (bytes >= kLargePageBytes) {
    // Mapped with room to spare, then cut to a 2 MiB boundary at both ends,
    // so that every large page the system may back it with lies wholly
    // inside it.
    const std::size_t length = round_up(bytes, kLargePageBytes);
    void* raw = mmap(nullptr, length + kLargePageBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return false;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = round_up(start, kLargePageBytes);
    const std::size_t head = aligned - start;
    if (head != 0) munmap(raw, head);
    if (kLargePageBytes - head != 0) {
      munmap(reinterpret_cast<void*>(aligned + length), kLargePageBytes - head);
    }
    data_ = reinterpret_cast<void*>(aligned);
    size_ = bytes;
    mapped_ = length;
    return true;
  }
#endif
  data_ = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (data_ == nullptr) return false;
  size_ = bytes;
  return true;
}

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
  auto bounds = [&](unsigned k) {
    const std::size_t from = std::min(values.size(), k * each * per_page);
    const std::size_t to = std::min(values.size(), (k + 1) * each * per_page);
    return std::pair<float*, float*>(values.data() + from, values.data() + to);
  };
  // The threads started are joined however this ends: a thread left
  // joinable when its object goes would end the process.
  HelperThreads helpers;
  for (unsigned k = 1; k < threads; ++k) {
    const auto [first, last] = bounds(k);
    if (first >= last) continue;
    // Without a thread to spare (or the memory to start one), the caller
    // takes that run too.
    if (!helpers.start(first, last)) take(first, last);
  }
  const auto [first, last] = bounds(0);
  take(first, last);
}
