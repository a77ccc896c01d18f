#include "modules/coefficient_pools.h"

#include "modules/module_state.h"
#include "modules/storage_allocation.h"

namespace {

// One pool of a single array: '?' compares with the array's own length.
template <class T>
void allocate_pool(const std::string& routine, const std::string& action, bool ensure_allowed,
                   std::vector<T>& pool, int& capacity_variable, bool& allocated, int size,
                   std::string& ERRMES) {
  auto release = [&] { free_array(pool); };
  auto create = [&] { return create_array(pool, size, T{}); };
  auto capacity = [&](bool exists) { capacity_variable = exists ? size : 0; };
  run_allocator(routine, action, ensure_allowed, allocated, static_cast<long long>(pool.size()),
                size, release, create, capacity, ERRMES);
}

}  // namespace

CoefficientPools& coefficient_pools() { return module_state().coefficient_pools; }

UpdatePool& update_pool() { return module_state().update_pool; }

CoefficientWorkStore& coefficient_work_store() { return module_state().coefficient_work_store; }

void ALLRCM(const std::string& action, int size, std::string& ERRMES) {
  CoefficientPools& p = coefficient_pools();
  allocate_pool("ALLRCM", action, true, p.RCMEM, p.DRCMEM, p.real_allocated, size, ERRMES);
}

void ALLICM(const std::string& action, int size, std::string& ERRMES) {
  CoefficientPools& p = coefficient_pools();
  allocate_pool("ALLICM", action, true, p.ICMEM, p.DICMEM, p.integer_allocated, size, ERRMES);
}

void ALLUCM(const std::string& action, int size, std::string& ERRMES) {
  UpdatePool& p = update_pool();
  allocate_pool("ALLUCM", action, true, p.UCMEM, p.DUCMEM, p.allocated, size, ERRMES);
}

void ALLCOW(const std::string& action, int size, std::string& ERRMES) {
  CoefficientWorkStore& s = coefficient_work_store();
  allocate_pool("ALLCOW", action, false, s.RCOW, s.DRCOW, s.allocated, size, ERRMES);
}
