// The coefficient store: the shape table of the 62 coefficients and the
// procedures that allocate, measure and copy an array by its number.
#include "rudmoka/coefficient_store.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "model_tables/coefficient_memory_plan.h"
#include "modules/coefficient_pools.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "rudmoka/model_program_state.h"
#include "run/text/stops_said.h"
#include "modules/storage_allocation.h"
#include "run/text/text_primitives.h"

namespace {

// An extent is the size of a set (set > 0) or a fixed number.
struct Extent {
  int set;
  int fixed;
};

constexpr Extent S(int set) { return {set, 0}; }
constexpr Extent F(int fixed) { return {0, fixed}; }

struct Shape {
  const char* name;  // empty for the coefficients that only READs fill
  int dimensions;
  Extent extents[kMostCoefficientDimensions];
};

constexpr Shape kShapes[kCoefficientCount] = {
    {"", 2, {S(4), S(1)}},                        // C00001
    {"", 3, {S(4), S(6), S(1)}},                  // C00002
    {"", 1, {S(1)}},                              // C00003
    {"", 3, {S(2), S(6), S(1)}},                  // C00004
    {"", 3, {S(2), S(6), S(1)}},                  // C00005
    {"", 2, {S(2), S(1)}},                        // C00006
    {"", 2, {S(2), S(1)}},                        // C00007
    {"", 2, {S(2), S(1)}},                        // C00008
    {"", 2, {S(2), S(1)}},                        // C00009
    {"", 1, {S(1)}},                              // C00010
    {"", 1, {S(1)}},                              // C00011
    {"", 3, {S(2), S(1), S(1)}},                  // C00012
    {"", 2, {S(2), S(1)}},                        // C00013
    {"", 3, {S(4), S(6), S(1)}},                  // C00014
    {"", 3, {S(2), S(6), S(1)}},                  // C00015
    {"", 3, {S(2), S(6), S(1)}},                  // C00016
    {"", 2, {S(2), S(1)}},                        // C00017
    {"", 2, {S(2), S(1)}},                        // C00018
    {"", 2, {S(2), S(1)}},                        // C00019
    {"", 2, {S(2), S(1)}},                        // C00020
    {"", 3, {S(2), S(1), S(1)}},                  // C00021
    {"", 3, {S(2), S(1), S(1)}},                  // C00022
    {"", 3, {S(2), S(1), S(1)}},                  // C00023
    {"VFA", 3, {S(7), S(6), S(1)}},               // C00024
    {"NVFA", 5, {S(7), S(6), S(1), F(2), F(2)}},  // C00025
    {"VOA", 2, {S(8), S(1)}},                     // C00026
    {"VDM", 2, {S(2), S(1)}},                     // C00027
    {"VOM", 2, {S(8), S(1)}},                     // C00028
    {"VPA", 2, {S(2), S(1)}},                     // C00029
    {"NVPA", 4, {S(2), S(1), F(2), F(2)}},        // C00030
    {"PRIVEXP", 1, {S(1)}},                       // C00031
    {"VGA", 2, {S(2), S(1)}},                     // C00032
    {"NVGA", 4, {S(2), S(1), F(2), F(2)}},        // C00033
    {"GOVEXP", 1, {S(1)}},                        // C00034
    {"REGINV", 1, {S(1)}},                        // C00035
    {"NETINV", 1, {S(1)}},                        // C00036
    {"VEXPORTS", 1, {S(1)}},                      // C00037
    {"VIMPORTS", 1, {S(1)}},                      // C00038
    {"NETAXES", 1, {S(1)}},                       // C00039
    {"FACTINC", 1, {S(1)}},                       // C00040
    {"SUFFICIENCY", 2, {S(2), S(1)}},             // C00041
    {"VALOUTPUT", 3, {S(2), S(1), F(2)}},         // C00042
    {"VALEXPORTS", 4, {S(2), S(1), S(1), F(2)}},  // C00043
    {"VALIMPORTS", 4, {S(2), S(1), S(1), F(2)}},  // C00044
    {"CIFDECOMP", 4, {S(2), S(1), S(1), F(2)}},   // C00045
    {"OUTDISP", 3, {S(2), F(3), S(1)}},           // C00046
    {"DOMSALESDISP", 3, {S(2), F(3), S(1)}},      // C00047
    {"IMPSALESDISP", 3, {S(2), F(3), S(1)}},      // C00048
    {"GDPEXP", 2, {S(1), F(5)}},                  // C00049
    {"GDPSRC", 2, {S(1), F(3)}},                  // C00050
    {"CAPITALACCT", 2, {S(1), F(2)}},             // C00051
    {"CURRENTACCT", 3, {S(1), F(2), S(2)}},       // C00052
    {"rTO", 2, {S(8), S(1)}},                     // C00053
    {"rTF", 3, {S(4), S(6), S(1)}},               // C00054
    {"rTPD", 2, {S(2), S(1)}},                    // C00055
    {"rTPI", 2, {S(2), S(1)}},                    // C00056
    {"rTGD", 2, {S(2), S(1)}},                    // C00057
    {"rTGI", 2, {S(2), S(1)}},                    // C00058
    {"rTFD", 3, {S(2), S(6), S(1)}},              // C00059
    {"rTFI", 3, {S(2), S(6), S(1)}},              // C00060
    {"rTXS", 3, {S(2), S(1), S(1)}},              // C00061
    {"rTMS", 3, {S(2), S(1), S(1)}},              // C00062
};

bool known(int number) { return number >= 1 && number <= kCoefficientCount; }

// The extents of a coefficient at the current set sizes, 1 for each of the
// seven dimensions it does not have. A set beyond the table counts as empty.
std::array<int, 7> current_extents(int number, std::span<const int> SSZ) {
  std::array<int, 7> d = {1, 1, 1, 1, 1, 1, 1};
  const Shape& shape = kShapes[number - 1];
  for (int k = 0; k < shape.dimensions; ++k) {
    const Extent& e = shape.extents[k];
    if (e.set == 0) {
      d[k] = e.fixed;
    } else {
      d[k] = e.set <= static_cast<int>(SSZ.size()) ? SSZ[e.set - 1] : 0;
    }
  }
  return d;
}

// The count of elements of extents D (a negative extent counts as 0), in 64
// bits, so that a product beyond the 4-byte range can be refused.
std::int64_t element_count(const std::array<int, 7>& d) {
  std::int64_t count = 1;
  for (int extent : d) {
    if (extent <= 0) return 0;
    count *= extent;
    if (count > INT32_MAX) return std::int64_t{INT32_MAX} + 1;
  }
  return count;
}

// The highest set among the dimensions of a coefficient (0 when none).
int highest_set(int number) {
  int highest = 0;
  const Shape& shape = kShapes[number - 1];
  for (int k = 0; k < shape.dimensions; ++k) highest = std::max(highest, shape.extents[k].set);
  return highest;
}

// The values of every coefficient whose sets are all built once the sets up
// to that of NUMBER are: the arrays allocated so far and those allocated
// with it. The coefficient memory holds them all, so when they alone are
// more than it can hold the run is refused before any of them takes room.
std::int64_t values_known(int number, std::span<const int> SSZ) {
  const int last = highest_set(number);
  std::int64_t total = 0;
  for (int c = 1; c <= kCoefficientCount; ++c) {
    if (highest_set(c) <= last) total += element_count(current_extents(c, SSZ));
  }
  return total;
}

// Both copies move the whole coefficient at the current set sizes.
void copy_coefficient(const char* routine, int number, std::span<const int> SSZ,
                      std::span<const float> source, std::span<float> target, std::string& ERRMES) {
  VXEQR7(current_extents(number, SSZ), source, target, ERRMES);
  error_passed_on(routine, ERRMES);
}

}  // namespace

CoefficientStore& coefficient_store() { return model_program_state().coefficients; }

std::string_view coefficient_name(int number) {
  return known(number) ? kShapes[number - 1].name : "";
}

void SSAL1C(int number, int /*MMNST*/, std::span<const int> SSZ, std::string& ERRMES) {
  if (!known(number)) return;
  CoefficientArray& array = coefficient_store().C[number - 1];
  const std::array<int, 7> d = current_extents(number, SSZ);
  const std::int64_t count = element_count(d);
  // An array asked for twice is a fault of the caller; one whose count does
  // not fit a 4-byte integer could not be measured or copied.
  int status = 0;
  if (array.allocated) {
    status = kStorageStateStatus;
  } else if (count > INT32_MAX) {
    status = kNoStorageStatus;
  } else if (!coefficient_total_fits(values_known(number, SSZ), "SSAL1C", ERRMES)) {
    return;
  } else if (!allocation_permitted()) {
    status = kNoStorageStatus;
  }
  if (status != 0) {
    VXAERR(status, ERRMES);
    if (is_error(ERRMES)) PERETM("SSAL1C", ERRMES);
    return;
  }
  array.allocated = true;
  array.dimensions = kShapes[number - 1].dimensions;
  for (int k = 0; k < kMostCoefficientDimensions; ++k) {
    array.extents[k] = k < array.dimensions ? (d[k] > 0 ? d[k] : 0) : 1;
  }
  // Storage is taken once, for all, when the last coefficient is allocated:
  // by then the total is known to fit, and nothing was taken for a model
  // refused on the way.
  const auto& all = coefficient_store().C;
  if (std::all_of(all.begin(), all.end(), [](const CoefficientArray& a) { return a.allocated; })) {
    place_coefficients("SSAL1C", ERRMES);
  }
}

// The pages of the store are taken a stretch of this many values at a time.
constexpr std::size_t kPagesStretchFloats = (std::size_t{64} << 20) / sizeof(float);

bool place_coefficients(const std::string& name, std::string& ERRMES) {
  CoefficientStore& store = coefficient_store();
  // Each array starts on a cache line: the formulas' loops over whole rows
  // then begin at the same alignment as they did with storage of their own.
  constexpr std::size_t kAlignFloats = 64 / sizeof(float);
  const auto count_of = [](const CoefficientArray& a) {
    std::size_t count = 1;
    for (int extent : a.extents) count *= static_cast<std::size_t>(extent);
    return count;
  };
  const auto room_of = [&](const CoefficientArray& a) {
    return (count_of(a) + kAlignFloats - 1) / kAlignFloats * kAlignFloats;
  };
  std::size_t floats = 0;
  for (const CoefficientArray& a : store.C) {
    if (a.allocated && !a.placed) floats += room_of(a);
  }
  if (floats == 0) {
    // Nothing to take: arrays with no values are placed as they are.
    for (CoefficientArray& a : store.C) a.placed = a.placed || a.allocated;
    return true;
  }
  ZeroedArea area;
  if (!area.take(floats * sizeof(float))) {
    VXAERR(kNoStorageStatus, ERRMES);
    if (is_error(ERRMES)) PERETM(name, ERRMES);
    return false;
  }
  float* next = static_cast<float*>(area.data());
  for (CoefficientArray& a : store.C) {
    if (!a.allocated || a.placed) continue;
    const std::size_t count = count_of(a);
    a.values = ZeroedReals(count, ZeroedAllocator<float>(count != 0 ? next : nullptr));
    a.placed = true;
    next += room_of(a);
  }
  store.areas.push_back(std::move(area));
  // The pages are taken now, side by side, a stretch at a time: a stop
  // signal that comes meanwhile ends the run after the stretch it came in.
  const ZeroedArea& taken = store.areas.back();
  for (std::size_t from = 0; from < floats; from += kPagesStretchFloats) {
    take_pages(std::span<float>(static_cast<float*>(taken.data()) + from,
                                std::min(kPagesStretchFloats, floats - from)));
    if (stopped_by_signal(name.c_str(), ERRMES)) return false;
  }
  return true;
}

int SSCSZ(int number, std::string& /*ERRMES*/) {
  if (!known(number)) return 0;
  const CoefficientArray& array = coefficient_store().C[number - 1];
  if (!array.allocated) return 0;
  std::int64_t count = 1;
  for (int extent : array.extents) count *= extent;
  return static_cast<int>(count);
}

void SSCTRI(int /*MMNST*/, std::span<const int> SSZ, int number, int /*DRCMEM*/,
            std::span<float> RCMEM, int /*DICMEM*/, std::span<int> /*ICMEM*/, std::string& ERRMES) {
  if (!known(number) || !place_coefficients("SSCTRI", ERRMES)) return;
  copy_coefficient("SSCTRI", number, SSZ, coefficient_store().C[number - 1].values, RCMEM, ERRMES);
}

void SSRITC(int /*MMNST*/, std::span<const int> SSZ, int number, int /*DRCMEM*/,
            std::span<float> RCMEM, int /*DICMEM*/, std::span<int> /*ICMEM*/, std::string& ERRMES) {
  if (!known(number) || !place_coefficients("SSRITC", ERRMES)) return;
  copy_coefficient("SSRITC", number, SSZ, RCMEM, coefficient_store().C[number - 1].values, ERRMES);
}

CoefficientLoan::CoefficientLoan(int number, int size) {
  if (!known(number) || size < 1) return;
  CoefficientArray& array = coefficient_store().C[number - 1];
  if (!array.placed || array.values.size() != static_cast<std::size_t>(size)) return;
  CoefficientPools& pools = coefficient_pools();
  values_ = &array.values;
  pool_size_ = pools.DRCMEM;
  std::swap(*values_, pools.RCMEM);
  pools.DRCMEM = size;
}

CoefficientLoan::~CoefficientLoan() {
  if (values_ == nullptr) return;
  CoefficientPools& pools = coefficient_pools();
  std::swap(*values_, pools.RCMEM);
  pools.DRCMEM = pool_size_;
}

void SSCTU(int /*MMNST*/, std::span<const int> /*SSZ*/, int /*number*/, int /*DUCMEM*/,
           std::span<float> /*UCMEM*/, std::string& /*ERRMES*/) {}
