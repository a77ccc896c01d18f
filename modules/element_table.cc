/*
 * Allocates the run's table of element names, with new names all blank.
 */
#include "modules/element_table.h"

#include "modules/module_state.h"
#include "modules/storage_allocation.h"

ElementTable& element_table() { return module_state().elements; }

void ALLEL(const std::string& action, int size, std::string& ERRMES) { ALLEL(element_table(), action, size, ERRMES); }

void ALLEL(ElementTable& t, const std::string& action, int size, std::string& ERRMES) {
  auto release = [&] { free_array(t.STEL); };
  auto create = [&] { return create_array(t.STEL, size, std::string(kElementNameLength, ' ')); };
  auto capacity = [&](bool exists) { t.MMEL = exists ? size : 0; };
  // The 0 stands where the pools pass their current length; '?', which compares with that length,
  // is not allowed here.
  run_allocator("ALLEL ", action, false, t.allocated, 0, size, release, create, capacity, ERRMES);
}
