// An array of reals that starts as zeros without being written: its storage
// comes from calloc, which for a large array takes pages that the system
// hands over zeroed, so a page costs nothing until it is first used. A
// coefficient, a pool or a work array that a run reads only in part (or not
// at all) then neither spends time filling zeros nor takes memory for them.
//
// Value-initialising an element does nothing, which is right only for
// storage that comes fresh from the allocator: such an array is made at its
// size (create_array) and never grown in place; give it a value explicitly
// (assign, fill) otherwise.
#pragma once

#include <cstdlib>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
struct ZeroedAllocator {
  static_assert(std::is_trivial_v<T>, "zero bytes must be a valid element");
  using value_type = T;
  /// From this size on a block is large (see deallocate).
  static constexpr std::size_t kLargeBlockBytes = std::size_t{1} << 17;

  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>& /*other*/) noexcept {}

  T* allocate(std::size_t n) {
    void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  // A large block is cut down to a byte before it is given back. Freed whole,
  // it teaches the C library to serve arrays of its size from memory it
  // keeps rather than from fresh pages; that memory may hold old values, so
  // each such array is then zeroed page by page, taking pages that a run may
  // never use. Cut down first, the block goes back as a small one, and large
  // arrays keep coming from fresh pages, which cost nothing until used.
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) >= kLargeBlockBytes) {
      void* cut = std::realloc(p, 1);
      std::free(cut != nullptr ? cut : p);
      return;
    }
    std::free(p);
  }

  /// Fresh storage is zero already.
  template <class U>
  void construct(U* /*p*/) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const ZeroedAllocator<U>& /*other*/) const noexcept {
    return true;
  }
};

/// Reals that are zero from their creation (create_array with a fill of 0).
using ZeroedReals = std::vector<float, ZeroedAllocator<float>>;

/// Takes every page of VALUES at once, sharing the work among threads for a
/// large array, so that the system's work of handing over fresh pages is done
/// side by side rather than page by page as the run first writes each one.
/// The values stay zero.
void take_pages(std::span<float> values);
