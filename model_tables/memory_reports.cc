// Memory reports. The counts are multiplied and added in 64 bits, so the
// report shows the exact number of bytes however large the model; only the
// result argument is brought within a 4-byte integer.
#include "model_tables/memory_reports.h"

#include <algorithm>
#include <cstdint>

#include "run/text/installation_constants.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

constexpr const char* kNotIncluded = "  [This does NOT include memory related to MMNZ,MMNZ1.]";

// Checks the caller tag and fetches the bytes of a real and of an integer.
bool begin_report(const std::string& name, const std::string& caller, std::int64_t& chprl,
                  std::int64_t& chpi, std::string& errmes) {
  // Other callers are refused before any byte size is fetched, because later terms depend on which
  // of the two tags was given.
  if (!is_word(caller, "mq") && !is_word(caller, "fx")) {
    return fail_internal(name, "E-Unexpected CALLER", errmes);
  }
  int real_bytes = 0;
  int integer_bytes = 0;
  VXBNF1("chprl", real_bytes, errmes);
  if (error_passed_on(name, errmes)) return false;
  VXBNF1("chpi", integer_bytes, errmes);
  if (error_passed_on(name, errmes)) return false;
  // Widening to 64 bits here makes the later products with the counts 64-bit too.
  chprl = real_bytes;
  chpi = integer_bytes;
  return true;
}

// Prints the two report lines (the count written into the second) and the
// bracketed note when the equations flag is set.
void report(const std::string& name, const std::string& f1, const std::string& f2_head,
            const std::string& text, std::int64_t bytes, int equations, int& result,
            std::string& errmes) {
  VXTO2(f1, f2_head + std::to_string(bytes) + " bytes.", text, " ", 0, 0, errmes);
  if (error_passed_on(name, errmes)) return;
  if (equations != 0) {
    VXTO(kNotIncluded, errmes);
    if (error_passed_on(name, errmes)) return;
  }
  // The result is set last, so a failure in the tag check, the size fetch or the printing leaves
  // the caller's value untouched.
  result = clamp_to_int(bytes);
}

}  // namespace

void MQMEM1(const std::string& caller, int simulation, int shock, const std::string& method,
            int equations, int extended, int real_total, int integer_total,
            const SimulationCounts& c, int NSUBTO, int extent, std::span<const int> DBOPT,
            int& result, std::string& ERRMES) {
  const std::string name = "MQMEM1";
  (void)extent;
  (void)DBOPT;
  std::int64_t chprl = 0;
  std::int64_t chpi = 0;
  if (!begin_report(name, caller, chprl, chpi, ERRMES)) return;
  // C(k) takes the count's own number: C(9) is c[0] and C(18) is c[9]. Widening each count keeps
  // the products below in 64 bits.
  auto C = [&](int k) -> std::int64_t { return c[k - 9]; };
  const std::int64_t n = NSUBTO;
  std::int64_t i = integer_total;
  std::int64_t r = real_total;
  std::int64_t b = 0;
  // i and r count integers and reals, while b is already in bytes. With C(9)=10, C(10)=2, C(11)=1
  // and n=3, this adds 93 integers, 85 reals and 50 bytes.
  if (extended != 0) {
    i += 7 * C(9) + 10 * C(10) + 3 * C(11);
    r += (n + 3) * C(9) + (n + 9) * C(10) + C(11);
    b += 5 * C(9);
  }
  const bool sim_or_shock = simulation != 0 || shock != 0;
  if (sim_or_shock) r += C(9) - C(10) + C(11) + 1;
  if (simulation != 0) r += C(12);
  if (sim_or_shock) {
    r += C(13);
    // C(13) counts twice for an "mq" caller and once for "fx".
    if (is_word(caller, "mq")) r += C(13);
    r += C(14);
    i += C(15) + 2 * C(16);
    r += 11 * C(16) + 4 * (n + 1) * C(16);
    b += 4 * C(16);
    // Only the larger demand counts: C(10)=4 and C(18)=15 add 20, not 35.
    r += std::max(5 * C(10), C(18));
  }
  const std::string m = lower_case(trim_right(method));
  // The method is compared without case or trailing blanks, and C(17) needs a simulation; a shock
  // alone does not add it.
  if ((m == "gragg" || m == "midpt") && simulation != 0) r += C(17);
  // Elements become bytes only here: 93 integers and 85 reals of 4 bytes each, plus 50 bytes, give
  // 762.
  report(name, "\\n Memory required for coefficient and sim-related",
         "\\n  arrays (MQMEM1 part) in this program is ", " ", i * chpi + r * chprl + b, equations,
         result, ERRMES);
}

void MQMEM2(const std::string& caller, int equations, int simulation, const TableCounts& d,
            int extent, std::span<const int> DBOPT, int& result, std::string& ERRMES) {
  const std::string name = "MQMEM2";
  (void)extent;
  (void)DBOPT;
  std::int64_t chprl = 0;
  std::int64_t chpi = 0;
  if (!begin_report(name, caller, chprl, chpi, ERRMES)) return;
  // Numbering starts at 4 here, so D(4) is d[0] and D(29) is d[25].
  auto D = [&](int k) -> std::int64_t { return d[k - 4]; };
  std::int64_t i = D(4) + D(5) + D(6) + 8 * D(7) + 4 * D(8) + 16 * D(9) + D(10) + D(11) +
                   10 * D(12) + 2 * D(13);
  // Reals enter this report only through the "fx" branch; for "mq" the total is integers and plain
  // bytes.
  std::int64_t r = 0;
  std::int64_t b = 3 * D(5) + 104 * D(7) + 96 * D(9) + 4 * D(11) + 72 * D(12) + 1231 * D(13);
  if (equations != 0) {
    i += 14 * D(14) + D(15) + 4 * D(16) + D(17) + 7 * D(18);
    b += 114 * D(14) + 102 * D(16) + 31 * D(18);
  }
  if (simulation != 0) {
    i += 7 * D(19) + D(20) + D(21);
    b += 17 * D(19);
  }
  if (is_word(caller, "fx")) {
    // With D(22)=3, D(23)=5, D(24)=2 and D(25)=1, the products give 9 integers here and 20 reals
    // below.
    i += (D(24) + D(25)) * D(22) + D(27) + D(29);
    r += D(23) * D(22) + D(23);
    b += 2 * D(26);
  }
  report(name, "\\n Memory required for arrays whose size is \\n%s\\n",
         "\\n  (the MQMEM2 part) in this program is ",
         "   determined by the MERIX file and condensation ", i * chpi + r * chprl + b, equations,
         result, ERRMES);
}
