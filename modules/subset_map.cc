/*
 * Hands out the run's subset map and creates or frees its one array, keeping DSSMP in step with
 * it.
 */
#include "modules/subset_map.h"

#include "modules/module_state.h"
#include "modules/storage_allocation.h"

SubsetMap& subset_map() { return module_state().subset_map; }

void ALLSSM(const std::string& action, int size, std::string& ERRMES) { ALLSSM(subset_map(), action, size, ERRMES); }

void ALLSSM(SubsetMap& m, const std::string& action, int size, std::string& ERRMES) {
  auto release = [&] { free_array(m.SSMP); };
  auto create = [&] { return create_array(m.SSMP, size, 0); };
  auto capacity = [&](bool exists) { m.DSSMP = exists ? size : 0; };
  // The current size is passed as 0 because only '?' reads it, and '?' is refused here.
  run_allocator("ALLSSM", action, false, m.allocated, 0, size, release, create, capacity, ERRMES);
}
