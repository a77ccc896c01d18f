// What every allocator of the storage modules shares: decoding the action
// letter, creating one array of a family with its storage failure caught,
// and a switch that lets tests make the platform refuse storage.
#pragma once

#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "modules/zeroed_array.h"

/// Allocation actions: 'p' create, 'd' free and create anew, '?' keep a large enough pool.
enum class AllocAction { Create, Replace, Ensure, Refused };

/// Decodes an action letter; '?' only where the family allows it.
AllocAction decode_alloc_action(const std::string& action, bool ensure_allowed);

/// Status handed to the storage reporters when the platform has no room.
inline constexpr int kNoStorageStatus = ENOMEM;
// Storage created while it exists, or freed while it does not, is a fault of
// the calling program; it is reported with this status.
/// Status handed to the storage reporters for storage in the wrong state.
inline constexpr int kStorageStateStatus = EINVAL;

/// Test seam: the array after SUCCESSES more fails as if the platform had no room (negative: off).
void fail_allocation_after(int successes);

/// True when the next array may be created (consumes one step of the seam).
bool allocation_permitted();

/// Creates ARRAY with max(SIZE, 0) elements FILL; an array of the zeroed allocator takes
/// the allocator's zeros without writing them when FILL is all zero bytes. 0, or
/// kNoStorageStatus when refused.
template <class T, class A>
int create_array(std::vector<T, A>& array, long long size, const T& fill) {
  if (!allocation_permitted()) return kNoStorageStatus;
  try {
    const auto count = static_cast<std::size_t>(size > 0 ? size : 0);
    std::vector<T, A> fresh;
    if constexpr (std::is_same_v<A, ZeroedAllocator<T>>) {
      const T zero{};
      fresh = std::memcmp(&fill, &zero, sizeof(T)) == 0 ? std::vector<T, A>(count)
                                                         : std::vector<T, A>(count, fill);
    } else {
      fresh = std::vector<T, A>(count, fill);
    }
    array.swap(fresh);
  } catch (const std::bad_alloc&) {
    return kNoStorageStatus;
  } catch (const std::length_error&) {
    return kNoStorageStatus;
  }
  return 0;
}

/// Creates TEXT with max(SIZE, 0) blanks; 0, or kNoStorageStatus when refused.
int create_text(std::string& text, long long size);

/// Frees an array (gives its storage back).
template <class T, class A>
void free_array(std::vector<T, A>& array) {
  std::vector<T, A>().swap(array);
}

// An allocator checks its action, frees for 'd' (and for '?' when the pool is
// too small), creates the arrays and reports a failure under its trace name.
// CAPACITY is told true once the arrays exist at the new size and false
// whenever they no longer exist, so a capacity never describes missing storage.
/// Runs one allocator of a family with an action letter.
void run_allocator(const std::string& routine, const std::string& action, bool ensure_allowed,
                   bool& allocated, long long current_elements, long long size,
                   const std::function<void()>& release, const std::function<int()>& create,
                   const std::function<void(bool exists)>& capacity, std::string& ERRMES);

/// Runs an allocator without an action letter (storage that exists already is a program fault).
void run_sized_allocator(const std::string& routine, bool& allocated,
                         const std::function<void()>& release, const std::function<int()>& create,
                         const std::function<void(bool exists)>& capacity, std::string& ERRMES);

/// Frees one work array; freeing an array that does not exist is refused.
void run_release(const std::string& routine, bool& allocated, const std::function<void()>& release,
                 std::string& ERRMES);
