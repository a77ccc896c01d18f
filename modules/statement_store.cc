/*
 * Hands out the run's statement store and creates or frees its text and two position arrays as one
 * family, through run_allocator.
 */
#include "modules/statement_store.h"

#include "modules/module_state.h"
#include "modules/storage_allocation.h"

StatementStore& statement_store() { return module_state().statements; }

void VXALCM(const std::string& action, int statements, int characters, std::string& ERRMES) { VXALCM(statement_store(), action, statements, characters, ERRMES); }

void VXALCM(StatementStore& s, const std::string& action, int statements, int characters, std::string& ERRMES) {
  auto release = [&] {
    free_array(s.CMST);
    free_array(s.CMEN);
    std::string().swap(s.CMCH);
  };
  auto create = [&] {
    // Each later array is tried only while the status is 0; on a refusal run_allocator calls
    // release, which also frees those already made.
    int status = create_array(s.CMST, statements, 0);
    if (status == 0) status = create_array(s.CMEN, statements, 0);
    if (status == 0) status = create_text(s.CMCH, characters);
    return status;
  };
  auto capacity = [&](bool exists) {
    s.MMCM = exists ? statements : 0;
    s.MMCMCH = exists ? characters : 0;
  };
  run_allocator("VXALCM", action, false, s.allocated, 0, 0, release, create, capacity, ERRMES);
}
