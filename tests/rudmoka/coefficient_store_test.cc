/*
 * Checks how model coefficients get their storage and how their values move. SSAL1C takes one
 * coefficient number with the set sizes and works out its extents; the storage itself comes with
 * the last number, or when place_coefficients is called directly. After that SSCTRI copies a
 * coefficient out to a pool, SSRITC copies a pool back in, and a CoefficientLoan lets the shared
 * pool stand for the array within a scope. The store is reached through a global accessor, so the
 * tests share it and the fixture has to reset it. Failures are judged twice: by the 70-character
 * errmes and by the text caught from the terminal.
 */
#include "rudmoka/coefficient_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "modules/coefficient_pools.h"
#include "modules/module_state.h"
#include "modules/storage_allocation.h"
#include "run/stop_signals.h"
#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

namespace {

// Set sizes that are distinct primes for the sets the coefficients use, so
// that every product names its factors: set 1: 2, 2: 3, 4: 5, 6: 7, 7: 11, 8: 13.
const std::vector<int> kSizes = {2, 3, 1, 5, 1, 7, 11, 13, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// These repeat the entries of kSizes for sets 1, 2, 4, 6, 7 and 8, so a change to one must be made
// in the other. Expected sizes and positions below are written with them.
constexpr int z = 2, w = 3, p = 5, n = 7, a = 11, c = 13;

// The store is emptied before and after each test, because a coefficient left allocated would make
// the next test's SSAL1C refuse it as a second allocation. The coefficient pools are not reset
// here.
class CoefficientStoreTest : public ::testing::Test {
 protected:
  CoefficientStoreTest() { coefficient_store() = CoefficientStore{}; }
  ~CoefficientStoreTest() override { coefficient_store() = CoefficientStore{}; }
  // Goes up through the numbers so that the last one comes last: that call places all the arrays.
  // The 20 is the number of entries in the sizes vector.
  void allocate_all(const std::vector<int>& sizes) {
    for (int k = 1; k <= kCoefficientCount; ++k) SSAL1C(k, 20, sizes, errmes);
  }
  // Coefficient to pool. The pool may be longer than the coefficient; its full length is what is
  // passed. The integer pool is empty with length 0, since only reals are copied. It uses kSizes,
  // so tests with other sizes call the routine themselves.
  void copy_out(int number, std::vector<float>& pool) {
    std::vector<int> none;
    SSCTRI(20, kSizes, number, static_cast<int>(pool.size()), pool, 0, none, errmes);
  }
  // The opposite direction, pool to coefficient, with the same arguments.
  void copy_in(int number, std::vector<float>& pool) {
    std::vector<int> none;
    SSRITC(20, kSizes, number, static_cast<int>(pool.size()), pool, 0, none, errmes);
  }
  RunEnvForTest env;
  // Starts as the value that stands for no error; tests compare with errmes70() again at their end
  // to show that nothing failed on the way.
  std::string errmes = errmes70();
};

}  // namespace

TEST_F(CoefficientStoreTest, SizesOfAllCoefficientsFollowTheirSets) {
  allocate_all(kSizes);
  // Entry k - 1 is the element count of coefficient k. Letters are set sizes and plain digits are
  // extents that do not depend on a set: number 25 is 11 * 7 * 2 * 4 = 616, number 49 is 2 * 5 =
  // 10.
  const int want[kCoefficientCount] = {p * z,
                                       p * n * z,
                                       z,
                                       w * n * z,
                                       w * n * z,
                                       w * z,
                                       w * z,
                                       w * z,
                                       w * z,
                                       z,
                                       z,
                                       w * z * z,
                                       w * z,
                                       p * n * z,
                                       w * n * z,
                                       w * n * z,
                                       w * z,
                                       w * z,
                                       w * z,
                                       w * z,
                                       w * z * z,
                                       w * z * z,
                                       w * z * z,
                                       a * n * z,
                                       a * n * z * 4,
                                       c * z,
                                       w * z,
                                       c * z,
                                       w * z,
                                       w * z * 4,
                                       z,
                                       w * z,
                                       w * z * 4,
                                       z,
                                       z,
                                       z,
                                       z,
                                       z,
                                       z,
                                       z,
                                       w * z,
                                       w * z * 2,
                                       w * z * z * 2,
                                       w * z * z * 2,
                                       w * z * z * 2,
                                       w * 3 * z,
                                       w * 3 * z,
                                       w * 3 * z,
                                       z * 5,
                                       z * 3,
                                       z * 2,
                                       z * 2 * w,
                                       c * z,
                                       p * n * z,
                                       w * z,
                                       w * z,
                                       w * z,
                                       w * z,
                                       w * n * z,
                                       w * n * z,
                                       w * z * z,
                                       w * z * z};
  for (int k = 1; k <= kCoefficientCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(SSCSZ(k, errmes), want[k - 1]);
    EXPECT_EQ(coefficient_store().C[k - 1].values.size(), static_cast<std::size_t>(want[k - 1]));
  }
  // The numbers just outside 1 to 62 have size 0 and raise no error.
  EXPECT_EQ(SSCSZ(0, errmes), 0);
  EXPECT_EQ(SSCSZ(63, errmes), 0);
  EXPECT_EQ(errmes, errmes70());
}

// The arrays take no storage until the last coefficient is allocated; then
// all lie in one area, in the order of their numbers, each on a cache line,
// zero where nothing was written. A large area starts on a 2 MiB boundary.
TEST_F(CoefficientStoreTest, AllArraysLieInOneAreaTakenWithTheLast) {
  // The small primes would not fill a large page. With 40 and 30, the nine arrays over set 2 x set
  // 1 x set 1, three of them doubled, hold 576000 floats, or 2304000 bytes, which is already above
  // 2 MiB (2097152).
  std::vector<int> sizes = kSizes;
  sizes[0] = 40;  // zones
  sizes[1] = 30;  // wares
  // Stops one short of the last number, so the store can be seen still without any area.
  for (int k = 1; k < kCoefficientCount; ++k) SSAL1C(k, 20, sizes, errmes);
  EXPECT_TRUE(coefficient_store().areas.empty());
  EXPECT_TRUE(coefficient_store().C[0].values.empty());
  SSAL1C(kCoefficientCount, 20, sizes, errmes);
  ASSERT_EQ(errmes, errmes70());
  const CoefficientStore& store = coefficient_store();
  ASSERT_EQ(store.areas.size(), 1u);
  const ZeroedArea& area = store.areas[0];
  const auto* from = static_cast<const float*>(area.data());
  const float* next = from;
  for (int k = 1; k <= kCoefficientCount; ++k) {
    SCOPED_TRACE(k);
    const ZeroedReals& values = store.C[k - 1].values;
    ASSERT_EQ(values.size(), static_cast<std::size_t>(SSCSZ(k, errmes)));
    EXPECT_EQ(values.data(), next);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % 64, 0u);
    EXPECT_EQ(std::count(values.begin(), values.end(), 0.0f),
              static_cast<std::ptrdiff_t>(values.size()));
    // Rounds up to whole cache lines of 16 floats: the first array has 5 * 40 = 200 values, so the
    // second starts 208 floats on.
    next += (values.size() + 15) / 16 * 16;
  }
  // The rounded arrays fill the area exactly, with nothing before, between or after them.
  EXPECT_EQ(static_cast<std::size_t>(next - from) * sizeof(float), area.size());
  ASSERT_GE(area.size(), ZeroedArea::kLargePageBytes);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(area.data()) % ZeroedArea::kLargePageBytes, 0u);
  // Written through a copy back, read through a copy out.
  std::vector<float> pool(static_cast<std::size_t>(SSCSZ(25, errmes)), 0.0f);
  // Number 25 has 11 * 7 * 40 * 4 = 12320 values, a multiple of 16, so number 26 follows with no
  // padding. A copy that ran one value too far would show in the first value of number 26.
  pool.back() = 4.5f;
  std::vector<int> none;
  SSRITC(20, sizes, 25, static_cast<int>(pool.size()), pool, 0, none, errmes);
  EXPECT_EQ(store.C[24].values.back(), 4.5f);
  EXPECT_EQ(store.C[25].values.front(), 0.0f);
  EXPECT_EQ(errmes, errmes70());
}

// A stop signal that comes while the store's pages are taken ends the
// taking after the stretch it came in, with the run's error.
TEST_F(CoefficientStoreTest, AStopSignalWhileThePagesAreTakenFailsTheAllocation) {
  catch_stop_signals();
  // Raised before the allocation begins, so the signal has already been caught when the pages are
  // taken and the outcome does not depend on timing.
  std::raise(SIGTERM);
  allocate_all(kSizes);
  // Signal handlers belong to the whole process and would outlast this test, so the default
  // actions are put back.
  for (int number : {SIGINT, SIGTERM, SIGHUP}) std::signal(number, SIG_DFL);
  EXPECT_EQ(errmes, pad_text("E-Run stopped by a signal", 70));
  EXPECT_NE(env.terminal.text().find("(ERROR RETURN FROM ROUTINE: SSAL1C)\n   (E-Run stopped by a signal)"),
            std::string::npos)
      << env.terminal.text();
}

TEST_F(CoefficientStoreTest, NewArraysHoldZerosAndEmptySetsGiveEmptyArrays) {
  std::vector<int> sizes = kSizes;
  sizes[1] = 0;  // set 2
  allocate_all(sizes);
  for (int k = 1; k <= kCoefficientCount; ++k) {
    for (float v : coefficient_store().C[k - 1].values) ASSERT_EQ(v, 0.0f) << k;
  }
  EXPECT_EQ(SSCSZ(27, errmes), 0);  // VDM over set 2
  // An empty array still counts as allocated; the flag, not the size, tells it from one never
  // asked for.
  EXPECT_TRUE(coefficient_store().C[26].allocated);
  // The pool has room for two values but the coefficient has none, so neither direction may touch
  // it.
  std::vector<float> pool = {7.0f, 7.0f};
  std::vector<int> none;
  SSCTRI(20, sizes, 27, 2, pool, 0, none, errmes);
  SSRITC(20, sizes, 27, 2, pool, 0, none, errmes);
  EXPECT_EQ(pool, (std::vector<float>{7.0f, 7.0f}));
  EXPECT_EQ(errmes, errmes70());
}

TEST_F(CoefficientStoreTest, CopiesFollowStorageOrderAndLeaveTheRestOfThePool) {
  allocate_all(kSizes);
  struct Case {
    const char* name;
    int number;
    // Indices past the coefficient's own dimensions stay 0 and are not read: the loop below stops
    // at array.dimensions.
    std::array<int, 5> element;  // 1-based
    int position;                // its position in RCMEM
  };
  // The positions are worked out by hand, apart from the extents in the store. NVFA(4, 3, 2, 2, 1)
  // is 4 + 11 * (2 + 7 * 3) = 257, GDPEXP(2, 4) is 2 + 2 * 3 = 8, and CURRENTACCT(1, 2, 3) is 1 +
  // 2 * 5 = 11.
  const Case cases[] = {
      // NVFA(a, b, c, d, e): a + 11 * ((b - 1) + 7 * ((c - 1) + 2 * ((d - 1) + 2 * (e - 1))))
      {"NVFA first", 25, {1, 1, 1, 1, 1}, 1},
      {"NVFA", 25, {4, 3, 2, 2, 1}, 4 + a * (2 + n * (1 + z * 1))},
      {"NVFA last", 25, {11, 7, 2, 2, 2}, a * n * z * 4},
      {"GDPEXP(2, 4)", 49, {2, 4}, 2 + z * 3},
      {"CURRENTACCT(1, 2, 3)", 52, {1, 2, 3}, 1 + z * (1 + 2 * 2)},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    CoefficientArray& array = coefficient_store().C[t.number - 1];
    // The first index runs fastest. For NVFA(4, 3, 2, 2, 1) the strides 1, 11, 77 and 154 give 3 +
    // 22 + 77 + 154 = 256, the 0-based form of position 257.
    std::int64_t offset = 0, stride = 1;
    for (int k = 0; k < array.dimensions; ++k) {
      offset += (t.element[k] - 1) * stride;
      stride *= array.extents[k];
    }
    array.values[offset] = 42.0f;
    // Three values more than the coefficient, all -1, so that a copy running past its end is seen.
    std::vector<float> pool(array.values.size() + 3, -1.0f);
    copy_out(t.number, pool);
    EXPECT_EQ(pool[t.position - 1], 42.0f);
    EXPECT_EQ(pool[array.values.size()], -1.0f);
    EXPECT_EQ(pool.back(), -1.0f);
    // Back in unchanged: a round trip leaves the coefficient as it was.
    const ZeroedReals before = array.values;
    copy_in(t.number, pool);
    EXPECT_EQ(array.values, before);
    // The NVFA cases share one array; clearing the cell leaves each case with only its own element
    // set.
    array.values[offset] = 0.0f;
  }
  EXPECT_EQ(errmes, errmes70());
}

TEST_F(CoefficientStoreTest, NumbersOutsideTheModelDoNothing) {
  std::vector<float> pool = {3.0f};
  // Neither the no-error value nor a message of these routines, so even a reset of errmes would be
  // noticed.
  const std::string entered = pad_text("W-kept", 70);
  for (int number : {0, 63, -1}) {
    SCOPED_TRACE(number);
    errmes = entered;
    SSAL1C(number, 20, kSizes, errmes);
    copy_out(number, pool);
    copy_in(number, pool);
    SSCTU(20, kSizes, number, 1, pool, errmes);
    EXPECT_EQ(errmes, entered);
    EXPECT_EQ(pool, std::vector<float>{3.0f});
  }
  // Number 24 belongs to the model but has not been allocated in this test; the pool is left alone
  // here too.
  SSCTU(20, kSizes, 24, 1, pool, errmes);
  EXPECT_EQ(pool, std::vector<float>{3.0f});
  EXPECT_EQ(env.terminal.lines.size(), 0u);
}

TEST_F(CoefficientStoreTest, RefusesASecondAllocationAndKeepsTheArray) {
  SSAL1C(24, 20, kSizes, errmes);
  // Only one coefficient is allocated, so the last number never triggers the placing. It is asked
  // for here, as values[5] does not exist before it.
  ASSERT_TRUE(place_coefficients("SSAL1C", errmes));
  coefficient_store().C[23].values[5] = 9.0f;
  SSAL1C(24, 20, kSizes, errmes);
  EXPECT_EQ(errmes, pad_text("E-Insufficient memory", 70));
  EXPECT_NE(env.terminal.text().find("Unable to allocate sufficient memory."), std::string::npos);
  EXPECT_NE(
      env.terminal.text().find("(ERROR RETURN FROM ROUTINE: SSAL1C)\n   (E-Insufficient memory)"),
      std::string::npos);
  // The refused call must leave both the 11 * 7 * 2 = 154 values and their contents as they were.
  EXPECT_EQ(coefficient_store().C[23].values.size(), static_cast<std::size_t>(a * n * z));
  EXPECT_EQ(coefficient_store().C[23].values[5], 9.0f);
}

TEST_F(CoefficientStoreTest, RefusesCountsBeyondAFourByteIntegerBeforeAskingForStorage) {
  struct Case {
    const char* name;
    int zones;
    int wares;
    // Needed because errors alone do not tell the cases apart: a count beyond the integer range
    // and a refused request both give "E-Insufficient memory".
    bool asks_for_storage;
    const char* error;
  };
  // C00012 has set 2 x set 1 x set 1 elements. The platform is set to refuse
  // the next request, so a count that is taken shows as a request refused.
  // A count that fits is still refused before storage when the coefficients
  // whose sets are built by then (eight more over set 2 x set 1 x set 1) would
  // need more values than the coefficient memory holds.
  const Case cases[] = {
      {"2 x 32768 x 32768 is 2^31", 32768, 2, false, "E-Insufficient memory"},
      {"far beyond", 2000000000, 2000000000, false, "E-Insufficient memory"},
      {"(2^31 - 1) x 1 x 1 fits, nine such do not", 1, 2147483647, false,
       "E-Coefficient memory too large"},
      {"2 x 32767 x 32767 fits, nine such do not", 32767, 2, false,
       "E-Coefficient memory too large"},
      {"2 x 3000 x 3000 fits", 3000, 2, true, "E-Insufficient memory"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    coefficient_store() = CoefficientStore{};
    errmes = errmes70();
    std::vector<int> sizes = kSizes;
    sizes[0] = t.zones;
    sizes[1] = t.wares;
    fail_allocation_after(0);
    SSAL1C(12, 20, sizes, errmes);
    // The armed refusal serves one request. If SSAL1C made a request it used the refusal up and
    // this call is permitted; if not, this call meets it. It must therefore come before the seam
    // is disarmed on the next line.
    const bool seam_still_armed = !allocation_permitted();
    fail_allocation_after(-1);
    EXPECT_EQ(seam_still_armed, !t.asks_for_storage);
    EXPECT_EQ(errmes, pad_text(t.error, 70));
    EXPECT_FALSE(coefficient_store().C[11].allocated);
  }
}

TEST_F(CoefficientStoreTest, ALoanMakesThePoolTheArrayUntilTheStatementEnds) {
  allocate_all(kSizes);
  CoefficientArray& array = coefficient_store().C[49 - 1];  // GDPEXP
  array.values[3] = 42.0f;
  CoefficientPools& pools = coefficient_pools();
  // Gives the pool 100 values of its own, and the -1 put in the first marks them, so the test can
  // tell the pool's storage from the array's.
  ALLRCM("?", 100, errmes);
  pools.RCMEM[0] = -1.0f;
  const int size = static_cast<int>(array.values.size());
  struct Case {
    const char* name;
    int number;
    int size;
    bool lent;
  };
  // A loan needs a valid number and exactly the coefficient's size, here 10. With 11, or with
  // number 0, lent() is false and the pool stays its own.
  const Case cases[] = {
      {"its own size", 49, size, true},
      {"another size", 49, size + 1, false},
      {"no coefficient", 0, size, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    {
      const CoefficientLoan loan(t.number, t.size);
      EXPECT_EQ(loan.lent(), t.lent);
      // While lent, the pool shows the array's 42 at index 3 and DRCMEM is the array's size;
      // otherwise the pool's own -1 and 100 remain.
      EXPECT_EQ(pools.RCMEM[t.lent ? 3 : 0], t.lent ? 42.0f : -1.0f);
      EXPECT_EQ(pools.DRCMEM, t.lent ? size : 100);
    }
    // The loan ended with the block above, so the pool and the array must each have their own
    // storage back.
    EXPECT_EQ(pools.DRCMEM, 100);
    EXPECT_EQ(pools.RCMEM[0], -1.0f);
    EXPECT_EQ(array.values.size(), static_cast<std::size_t>(size));
    EXPECT_EQ(array.values[3], 42.0f);
  }
  // A statement that ends the run unwinds through the loan: both are given back.
  try {
    const CoefficientLoan loan(49, size);
    // Unwinding destroys the loan before the handler is entered, so the checks after it see the
    // state given back.
    throw std::runtime_error("run ended");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(pools.DRCMEM, 100);
  EXPECT_EQ(pools.RCMEM[0], -1.0f);
  EXPECT_EQ(array.values[3], 42.0f);
  EXPECT_EQ(errmes, errmes70());
}
