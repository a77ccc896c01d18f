/*
 * Runs the create, replace, ensure and free steps for storage that callers describe through
 * callbacks. An action is decoded first, then checked against the caller's allocated flag, and
 * only then is storage released or created. Creation either completes and sets the flag and
 * capacity, or is undone and reported through ERRMES. Text creation also asks
 * allocation_permitted, whose countdown lives in the module state.
 */
#include "modules/storage_allocation.h"

#include "modules/module_state.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

AllocAction decode_alloc_action(const std::string& action, bool ensure_allowed) {
  if (action == "p") return AllocAction::Create;
  if (action == "d") return AllocAction::Replace;
  if (action == "?" && ensure_allowed) return AllocAction::Ensure;
  return AllocAction::Refused;
}

void fail_allocation_after(int successes) { module_state().allocations_left = successes; }

bool allocation_permitted() {
  // A countdown of 2 lets two calls pass and reaches 0; the third is refused and sets -1, so that
  // later calls pass again.
  int& left = module_state().allocations_left;
  if (left < 0) return true;
  if (left == 0) {
    left = -1;
    return false;
  }
  --left;
  return true;
}

int create_text(std::string& text, long long size) {
  if (!allocation_permitted()) return kNoStorageStatus;
  try {
    // The blanks are built apart and swapped in, so a refusal leaves the old text untouched.
    std::string(static_cast<std::size_t>(size > 0 ? size : 0), ' ').swap(text);
  } catch (const std::bad_alloc&) {
    return kNoStorageStatus;
  } catch (const std::length_error&) {
    return kNoStorageStatus;
  }
  return 0;
}

namespace {

// Creates the family; on failure nothing of it is left and the platform's
// refusal is reported.
void create_family(const std::string& routine, bool& allocated,
                   const std::function<void()>& release, const std::function<int()>& create,
                   const std::function<void(bool)>& capacity, std::string& ERRMES) {
  int status = create();
  if (status != 0) {
    // create may have made some arrays before it failed, so release must cope with a family only
    // partly there.
    release();
    allocated = false;
    capacity(false);
    VXAERR(status, ERRMES);
    PERETM(routine, ERRMES);
    return;
  }
  allocated = true;
  capacity(true);
}

// Storage created while it exists, or freed while it does not: a fault of
// the calling program, reported as the platform would report it.
void state_fault(const std::string& routine, bool freeing, std::string& ERRMES) {
  if (freeing) {
    VXDERR(kStorageStateStatus, ERRMES);
  } else {
    VXAERR(kStorageStateStatus, ERRMES);
  }
  PERETM(routine, ERRMES);
}

}  // namespace

void run_allocator(const std::string& routine, const std::string& action, bool ensure_allowed,
                   bool& allocated, long long current_elements, long long size,
                   const std::function<void()>& release, const std::function<int()>& create,
                   const std::function<void(bool exists)>& capacity, std::string& ERRMES) {
  // Flag and capacity are cleared with the storage, so they stay true to it if the creation that
  // follows fails.
  auto drop = [&] {
    release();
    allocated = false;
    capacity(false);
  };
  switch (decode_alloc_action(action, ensure_allowed)) {
    case AllocAction::Refused:
      fail_internal(routine, "E-Unexpected ACTION", ERRMES);
      return;
    case AllocAction::Replace:
      if (!allocated) return state_fault(routine, true, ERRMES);
      drop();
      break;
    case AllocAction::Ensure:
      if (allocated) {
        // A pool of 100 elements asked for 80 stays as it is, contents and capacity included;
        // asked for 120 it is dropped and created anew, without its old contents.
        if (size <= current_elements) return;
        drop();
      }
      break;
    case AllocAction::Create:
      if (allocated) return state_fault(routine, false, ERRMES);
      break;
  }
  create_family(routine, allocated, release, create, capacity, ERRMES);
}

void run_sized_allocator(const std::string& routine, bool& allocated,
                         const std::function<void()>& release, const std::function<int()>& create,
                         const std::function<void(bool exists)>& capacity, std::string& ERRMES) {
  if (allocated) return state_fault(routine, false, ERRMES);
  create_family(routine, allocated, release, create, capacity, ERRMES);
}

void run_release(const std::string& routine, bool& allocated, const std::function<void()>& release,
                 std::string& ERRMES) {
  // No capacity callback is taken here, so a capacity the caller keeps is left at its last value.
  if (!allocated) return state_fault(routine, true, ERRMES);
  release();
  allocated = false;
}
