// An array of reals that starts as zeros without being written: its storage
// comes from calloc, which for a large array takes pages that the system
// hands over zeroed, or from an area of such pages that many arrays share,
// so a page costs nothing until it is first used. A coefficient, a pool or a
// work array that a run reads only in part (or not at all) then neither
// spends time filling zeros nor takes memory for them.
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
  // An allocator that holds a place in an area travels with its array.
  using propagate_on_container_swap = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;
  using is_always_equal = std::false_type;
  /// From this size on a block is large (see deallocate).
  static constexpr std::size_t kLargeBlockBytes = std::size_t{1} << 17;

  ZeroedAllocator() = default;
  /// The first array made with this allocator takes PLACE, zeroed storage that an area
  /// owns (ZeroedArea), instead of storage of its own.
  explicit ZeroedAllocator(T* place) noexcept : place_(place) {}
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>& /*other*/) noexcept {}

  T* allocate(std::size_t n) {
    if (place_ != nullptr && !place_taken_) {
      place_taken_ = true;
      return place_;
    }
    void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  // A place in an area goes back with the area. A large block is cut down
  // to a byte before it is given back. Freed whole, it teaches the C library
  // to serve arrays of its size from memory it keeps rather than from fresh
  // pages; that memory may hold old values, so each such array is then
  // zeroed page by page, taking pages that a run may never use. Cut down
  // first, the block goes back as a small one, and large arrays keep coming
  // from fresh pages, which cost nothing until used.
  void deallocate(T* p, std::size_t n) noexcept {
    if (p == place_) return;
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

  /// A copy of an array takes storage of its own.
  ZeroedAllocator select_on_container_copy_construction() const noexcept { return {}; }

  template <class U>
  bool operator==(const ZeroedAllocator<U>& other) const noexcept {
    return place_ == other.place();
  }
  T* place() const noexcept { return place_; }

 private:
  T* place_ = nullptr;
  bool place_taken_ = false;
};

/// Reals that are zero from their creation (create_array with a fill of 0).
using ZeroedReals = std::vector<float, ZeroedAllocator<float>>;

/// One block of zeroed storage that holds many arrays side by side. A large
/// one is mapped on a 2 MiB boundary, so that a system that hands out large
/// pages of its own accord can back it with whole ones; the program does not
/// ask for them, since on a virtual machine the system's work of handing over
/// a fresh large page can take many times that of its small pages. Nothing
/// is written here: each page costs nothing until the run first uses it.
class ZeroedArea {
 public:
  /// From this size on an area is aligned to it (the size of a large page).
  static constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

  ZeroedArea() = default;
  ~ZeroedArea();
  ZeroedArea(ZeroedArea&& other) noexcept;
  ZeroedArea& operator=(ZeroedArea&& other) noexcept;
  ZeroedArea(const ZeroedArea&) = delete;
  ZeroedArea& operator=(const ZeroedArea&) = delete;

  /// Takes BYTES of zeroed storage (none before); false when the system has no room.
  bool take(std::size_t bytes);
  /// The start of the storage (nullptr before take).
  void* data() const { return data_; }
  /// The bytes taken.
  std::size_t size() const { return size_; }

 private:
  void release() noexcept;
  void* data_ = nullptr;
  std::size_t size_ = 0;
  // How the storage was had: mapped (its mapped length) or from calloc (0).
  std::size_t mapped_ = 0;
};

/// Takes every page of VALUES at once, sharing the work among threads for a
/// large array, so that the system's work of handing over fresh pages is done
/// side by side rather than page by page as the run first writes each one.
/// The values stay zero.
void take_pages(std::span<float> values);
