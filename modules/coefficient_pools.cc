/*
 * Allocates and hands out the run's number stores: the real and integer pools, the further real
 * pool and the work store. The short form of an allocator picks the store from the module state
 * and calls the longer form, which names the array, its capacity word and its allocated flag.
 * Those three go to allocate_pool, which wraps the array and the capacity word in callbacks for
 * run_allocator and passes the flag beside them.
 */
#include "modules/coefficient_pools.h"

#include "modules/module_state.h"
#include "modules/storage_allocation.h"

namespace {

// One pool of a single array: '?' compares with the array's own length.
template <class Array>
void allocate_pool(const std::string& routine, const std::string& action, bool ensure_allowed,
                   Array& pool, int& capacity_variable, bool& allocated, int size,
                   std::string& ERRMES) {
  auto release = [&] { free_array(pool); };
  auto create = [&] { return create_array(pool, size, typename Array::value_type{}); };
  // The capacity word takes the size asked for, or 0 when the array does not exist.
  auto capacity = [&](bool exists) { capacity_variable = exists ? size : 0; };
  run_allocator(routine, action, ensure_allowed, allocated, static_cast<long long>(pool.size()),
                size, release, create, capacity, ERRMES);
}

}  // namespace

CoefficientPools& coefficient_pools() { return module_state().coefficient_pools; }

UpdatePool& update_pool() { return module_state().update_pool; }

CoefficientWorkStore& coefficient_work_store() { return module_state().coefficient_work_store; }

void ALLRCM(const std::string& action, int size, std::string& ERRMES) { ALLRCM(coefficient_pools(), action, size, ERRMES); }

void ALLRCM(CoefficientPools& p, const std::string& action, int size, std::string& ERRMES) {
  allocate_pool("ALLRCM", action, true, p.RCMEM, p.DRCMEM, p.real_allocated, size, ERRMES);
}

void ALLICM(const std::string& action, int size, std::string& ERRMES) { ALLICM(coefficient_pools(), action, size, ERRMES); }

void ALLICM(CoefficientPools& p, const std::string& action, int size, std::string& ERRMES) {
  // The integer pool has its own flag and capacity word, so a request for it leaves the real pool
  // in the same struct alone.
  allocate_pool("ALLICM", action, true, p.ICMEM, p.DICMEM, p.integer_allocated, size, ERRMES);
}

void ALLUCM(const std::string& action, int size, std::string& ERRMES) { ALLUCM(update_pool(), action, size, ERRMES); }

void ALLUCM(UpdatePool& p, const std::string& action, int size, std::string& ERRMES) {
  allocate_pool("ALLUCM", action, true, p.UCMEM, p.DUCMEM, p.allocated, size, ERRMES);
}

void ALLCOW(const std::string& action, int size, std::string& ERRMES) { ALLCOW(coefficient_work_store(), action, size, ERRMES); }

void ALLCOW(CoefficientWorkStore& s, const std::string& action, int size, std::string& ERRMES) {
  // The false sets this store apart from the three pools above: '?' is not among its actions.
  allocate_pool("ALLCOW", action, false, s.RCOW, s.DRCOW, s.allocated, size, ERRMES);
}
