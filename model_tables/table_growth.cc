// MQINCP: a store that must hold more is copied out, allocated anew at
// least half as large again (or exactly as large as asked, when that is
// more) and copied back. New elements are value-initialised by the
// allocators, so a caller never reads an undefined name or number.
#include "model_tables/table_growth.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "modules/coefficient_pools.h"
#include "modules/element_table.h"
#include "modules/storage_allocation.h"
#include "modules/subset_map.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kName = "MQINCP";

using Allocator = void (*)(const std::string&, int, std::string&);

// Copies STORE out, re-creates it at NEW_SIZE through ALLOCATE and copies
// the first CURRENT elements back.
template <class Array>
void regrow(Array& store, int current, int new_size, Allocator allocate, std::string& ERRMES) {
  Array copy;
  const int status = create_array(copy, current, typename Array::value_type{});
  if (status != 0) {
    VXAERR(status, ERRMES);
    PERETM(kName, ERRMES);
    return;
  }
  std::copy_n(store.begin(), current, copy.begin());
  allocate("d", new_size, ERRMES);
  if (error_passed_on(kName, ERRMES)) return;
  std::copy(copy.begin(), copy.end(), store.begin());
  free_array(copy);
}

// Calls USE with the array, capacity and allocator of the store NAME; false
// when no store has that name.
template <class Use>
bool with_store(std::string_view name, Use&& use) {
  if (name == "MMEL") {
    use(element_table().STEL, element_table().MMEL, ALLEL);
  } else if (name == "DRCMEM") {
    use(coefficient_pools().RCMEM, coefficient_pools().DRCMEM, ALLRCM);
  } else if (name == "DICMEM") {
    use(coefficient_pools().ICMEM, coefficient_pools().DICMEM, ALLICM);
  } else if (name == "DSSMP") {
    use(subset_map().SSMP, subset_map().DSSMP, ALLSSM);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int grown_capacity(int required, int current) {
  const std::int64_t wanted = std::max<std::int64_t>(required, std::int64_t{3} * current / 2);
  return static_cast<int>(std::min<std::int64_t>(wanted, std::numeric_limits<int>::max()));
}

void MQINCP(int required, int current, const std::string& name, std::string& ERRMES) {
  if (required <= current) return;
  const std::string_view store(trim_right(name));
  const bool known = with_store(store, [&](auto& array, int capacity, Allocator allocate) {
    if (current != capacity) {
      fail_internal(kName, "E-curval/" + std::string(store) + " problem", ERRMES);
      return;
    }
    regrow(array, current, grown_capacity(required, current), allocate, ERRMES);
  });
  if (!known) fail_internal(kName, "E-Unexpected DNAME '" + name + "'", ERRMES);
}
