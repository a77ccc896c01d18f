// Coefficient memory planning. Sizes and totals are worked out in 64 bits:
// a model whose coefficients need more places than a 4-byte position can
// name is refused instead of being given positions that wrap round.
#include "model_tables/coefficient_memory_plan.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "files/real_array_shape.h"
#include "modules/table_checks.h"
#include "modules/run_file_flags.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kPlanName = "MQAPR1";

// Gives coefficient C its position and adds its size to the pool's total.
bool place_coefficient(int c, std::int64_t size, std::span<int> CSPOS,
                       std::span<const std::string> CSTP, std::int64_t& real_total,
                       std::int64_t& integer_total, std::string& errmes) {
  // MQBPRE leaves -1 here for a coefficient that gets no place; it turns back into 0 and neither
  // total nor type is looked at.
  int& position = CSPOS[c - 1];
  if (position == -1) {
    position = 0;
    return true;
  }
  const char type = first_char(CSTP[c - 1]);
  if (type != 'r' && type != 'i') return fail_internal(kPlanName, "E-Unexpected CSTP", errmes);
  std::int64_t& total = type == 'r' ? real_total : integer_total;
  // Size 0 is tested as 1 because the position is still total + 1: with the total at 2147483647 it
  // would not fit an int.
  if (!coefficient_total_fits(total + (size > 0 ? size : 1), kPlanName, errmes)) return false;
  position = static_cast<int>(total + 1);
  // Positions count from 1 in each pool: real coefficients of sizes 6 and 4 get 1 and 7 and leave
  // a total of 10. Size 0 adds nothing, so the next coefficient of that type gets the same
  // position.
  total += size;
  return true;
}

// Plans every coefficient; the totals are stored even when one fails, so that
// the coefficients before it keep what they were given.
bool plan_coefficients(int& real_total, int& integer_total, int NUMCS, std::span<int> CSPOS,
                       std::span<const int> arguments, std::span<const int> argument_start,
                       std::span<const std::string> CSTP, std::span<int> argument_sizes,
                       std::span<const int> argument_list, int NUMST, std::span<const int> SSZ,
                       std::string& errmes) {
  // The row count comes from the table's own length and is also the stride between argument
  // columns below; MMNCS plays no part.
  const std::size_t rows = argument_sizes.size() / kMaxCoefficientArguments;
  if (!fits_array(NUMCS, std::min({CSPOS.size(), arguments.size(), argument_start.size(),
                                   CSTP.size(), rows}),
                  "NUMCS", kPlanName, errmes) ||
      !fits_array(NUMST, SSZ.size(), "NUMST", kPlanName, errmes)) {
    return false;
  }
  std::int64_t reals = 0;
  std::int64_t integers = 0;
  bool ok = true;
  for (int c = 1; c <= NUMCS && ok; ++c) {
    // Without arguments a coefficient takes one place; over sets of sizes 3 and 2 it takes 6.
    std::int64_t size = 1;
    const int n = arguments[c - 1];
    // Held in 64 bits so that start + n - 1 cannot wrap before it is compared with the list's
    // length. With n = 0 the start is not checked, as nothing is read through it.
    const long long start = argument_start[c - 1];
    ok = in_table(n, 0, kMaxCoefficientArguments, "Number of arguments", kPlanName, errmes) &&
         (n == 0 || (in_table(start, 1, INT_MAX, "Argument start", kPlanName, errmes) &&
                     in_table(start + n - 1, 1, static_cast<long long>(argument_list.size()),
                              "Argument start", kPlanName, errmes)));
    for (int k = 1; k <= n && ok; ++k) {
      // Start and k both count from 1, hence the 2: start 4 puts the first argument at index 3.
      const int set = argument_list[argument_start[c - 1] + k - 2];
      ok = in_table(set, 1, NUMST, "Argument set", kPlanName, errmes);
      if (!ok) break;
      // First index fastest: with 62 rows, argument 3 of coefficient 2 lands at 1 + 2 * 62 = 125.
      argument_sizes[(c - 1) + static_cast<std::size_t>(k - 1) * rows] = SSZ[set - 1];
      size = real_shape::times(size, SSZ[set - 1]);
    }
    ok = ok && place_coefficient(c, size, CSPOS, CSTP, reals, integers, errmes);
  }
  real_total = clamp_to_int(reals);
  integer_total = clamp_to_int(integers);
  return ok;
}

}  // namespace

bool coefficient_total_fits(std::int64_t total, const std::string& name, std::string& errmes) {
  if (total <= INT_MAX) return true;
  return print_then_fail(name, {" \\%\\% Coefficient memory would need more than 2147483647 values."},
                         "E-Coefficient memory too large", errmes);
}

void MQIPFL() { run_file_flags().flag.fill(0); }

void MQBPRE(int PRELIM, int bcv_in_use, int coefficient_planning, int& real_total,
            int& integer_total, int MMNCS, int NUMCS, std::span<int> CSPOS, int subset_planning,
            int& NSSMP, int MMNSS, int NUMSS, std::span<int> SSMPST, std::string& ERRMES) {
  (void)MMNCS;
  (void)MMNSS;
  (void)ERRMES;
  // With a BCV file in use the map starts must survive, since MQRTB1 reads them from that file.
  if (PRELIM == 0 || bcv_in_use != 0) return;
  if (coefficient_planning != 0) {
    real_total = 0;
    integer_total = 0;
    const int n = std::min(NUMCS, static_cast<int>(CSPOS.size()));
    // The marks are swapped for place_coefficient: 0 (no place wanted) becomes -1 and everything
    // else 0, so 0, 1, 0 turns into -1, 0, -1. A second pass over the same table would lose the
    // distinction.
    for (int c = 0; c < n; ++c) CSPOS[c] = CSPOS[c] == 0 ? -1 : 0;
  }
  if (subset_planning != 0) {
    NSSMP = 0;
    const int n = std::min(NUMSS, static_cast<int>(SSMPST.size()));
    for (int s = 0; s < n; ++s) SSMPST[s] = 0;
  }
}

void MQAPR1(const std::string& caller, int PRELIM, int& memory_assigned, int coefficient_planning,
            int& real_total, int& integer_total, int subset_planning, int NSSMP, int MMNSS,
            int NUMSS, std::span<int> SSMPST, int MMNCS, int NUMCS, std::span<int> CSPOS,
            std::span<const int> arguments, std::span<const int> argument_start,
            std::span<const std::string> CSTP, std::span<int> argument_sizes, int argument_capacity,
            std::span<const int> argument_list, int MMNST, int NUMST, std::span<const int> SSZ,
            std::span<int> SZUB, std::string& ERRMES) {
  (void)caller;
  (void)PRELIM;
  (void)MMNSS;
  (void)MMNCS;
  (void)argument_capacity;
  (void)MMNST;
  memory_assigned = 1;
  if (coefficient_planning != 0) {
    if (!plan_coefficients(real_total, integer_total, NUMCS, CSPOS, arguments, argument_start,
                           CSTP, argument_sizes, argument_list, NUMST, SSZ, ERRMES) ||
        !fits_array(NUMST, SZUB.size(), "NUMST", kPlanName, ERRMES)) {
      return;
    }
    // Positions were laid out by SSZ, and MQWACV later addresses the pools with SZUB as bounds; a
    // larger bound would run into the next coefficient's places.
    for (int s = 0; s < NUMST; ++s) SZUB[s] = SSZ[s];
  }
  if (subset_planning != 0) {
    if (!in_table(NUMSS + 1LL, 1, static_cast<long long>(SSMPST.size()), "NUMSS", kPlanName,
                  ERRMES)) {
      return;
    }
    // This extra entry after the last subset marks the end of the map: with 7 map entries it is 8.
    // MQRTB1 accepts at most NSSMP + 1 here.
    SSMPST[NUMSS] = NSSMP + 1;
  }
}

void MQMELS(int MMNST, int NUMST, std::span<std::string> STELST, std::string& ERRMES) {
  (void)MMNST;
  (void)ERRMES;
  const int n = std::min(NUMST, static_cast<int>(STELST.size()));
  for (int s = 0; s < n; ++s) {
    // RDSTE2 places and reads names just for status 'k', so a set left at 'u' gets none.
    if (first_char(STELST[s]) != 'u') store_text(STELST[s], "k");
  }
}
