#include "modules/work_arrays.h"

#include <algorithm>

#include "modules/module_state.h"
#include "modules/storage_allocation.h"

namespace {

template <class Array, class T>
void create_work(const std::string& routine, Array& array, int& capacity_variable,
                 bool& allocated, int size, const T& fill, std::string& ERRMES) {
  auto release = [&] { free_array(array); };
  auto create = [&] { return create_array(array, size, fill); };
  // A work array's capacity outlives the array; it changes only when a new
  // array exists at the new size.
  auto capacity = [&](bool exists) {
    if (exists) capacity_variable = size;
  };
  run_sized_allocator(routine, allocated, release, create, capacity, ERRMES);
}

}  // namespace

WorkArrays& work_arrays() { return module_state().work_arrays; }

void VXARW(int size, std::string& ERRMES) { VXARW(work_arrays(), size, ERRMES); }

void VXARW(WorkArrays& w, int size, std::string& ERRMES) {
  create_work("VXARW ", w.RWORK, w.DRWORK, w.real_allocated, size, 0.0f, ERRMES);
}

void VXAIW(int size, std::string& ERRMES) { VXAIW(work_arrays(), size, ERRMES); }

void VXAIW(WorkArrays& w, int size, std::string& ERRMES) {
  create_work("VXAIW ", w.IWORK, w.DIWORK, w.integer_allocated, size, 0, ERRMES);
}

void VXACW(int size, int length, std::string& ERRMES) {
  VXACW(work_arrays(), size, length, ERRMES);
}

void VXACW(WorkArrays& w, int size, int length, std::string& ERRMES) {
  // Each string is as long as the strings of the operation, not the longest
  // one the work array could take: a million strings of one character take
  // the room of a million short strings.
  create_work("VXACW ", w.CWORK, w.DCWORK, w.string_allocated, size,
              std::string(static_cast<std::size_t>(std::max(length, 0)), ' '), ERRMES);
}

void VXDRW(std::string& ERRMES) { VXDRW(work_arrays(), ERRMES); }

void VXDRW(WorkArrays& w, std::string& ERRMES) {
  run_release(
      "VXDRW ", w.real_allocated, [&] { free_array(w.RWORK); }, ERRMES);
}

void VXDIW(std::string& ERRMES) { VXDIW(work_arrays(), ERRMES); }

void VXDIW(WorkArrays& w, std::string& ERRMES) {
  run_release(
      "VXDIW ", w.integer_allocated, [&] { free_array(w.IWORK); }, ERRMES);
}

void VXDCW(std::string& ERRMES) { VXDCW(work_arrays(), ERRMES); }

void VXDCW(WorkArrays& w, std::string& ERRMES) {
  run_release(
      "VXDCW ", w.string_allocated, [&] { free_array(w.CWORK); }, ERRMES);
}
