// S00065 to S00074: each rate element is 100 x (N / D - 1) of its numerator
// and denominator element, with the quotient guarded by the zero-divide rules
// and (-1 + Q) x 100 rounded once where it is stored. The ten differ only in
// their coefficients, their loop sets and, in S00066, one subset map.
#include "rudmoka/formulas_tax_rates.h"

#include <cstdint>

namespace {

using F = const FormulaOperands&;

// The loops of a rate, outermost first, and the index lists of its rate
// element, numerator and denominator.
enum class RateLoops {
  r_c,    // (c, r), c over set 8
  r_j_k,  // rate and D (k, j, r), k over set 4; N at (map3(k), j, r)
  r_i,    // (i, r)
  r_j_i,  // (i, j, r)
  s_r_i,  // (i, r, s)
};

struct Rate {
  const char* routine;
  int rate;
  int numerator;
  int denominator;
  RateLoops loops;
};

void store_rate(float& element, float quotient) {
  store_element(element, (-1.0 + static_cast<double>(quotient)) * 100.0);
}

// Elements a block of rate_run: a fixed count, so that the compiler may
// work a block in the processor's vector registers.
constexpr int kRateBlock = 8;

// The rates of COUNT elements that lie together in memory, in order. A
// block whose numerators and denominators hold no NaN and whose
// denominators no zero has no zero-divide rule to apply: its quotients are
// taken straight, as the guard would take them, and its rates stored
// as store_rate stores them. Any other block goes element by element
// through the guard. (The tests are on bits, which raise no flag.)
void rate_run(ZeroDivideGuard& guard, float* rate, const float* numerator,
              const float* denominator, int count) {
  int k = 0;
  for (; k + kRateBlock <= count; k += kRateBlock) {
    float n[kRateBlock];
    float d[kRateBlock];
    for (int b = 0; b < kRateBlock; ++b) n[b] = numerator[k + b];
    for (int b = 0; b < kRateBlock; ++b) d[b] = denominator[k + b];
    std::uint32_t guarded = 0;
    for (int b = 0; b < kRateBlock; ++b) {
      guarded |= static_cast<std::uint32_t>(magnitude_bits(d[b]) - 1 >= kInfinityBits) |
                 static_cast<std::uint32_t>(magnitude_bits(n[b]) > kInfinityBits);
    }
    if (guarded != 0) {
      for (int b = 0; b < kRateBlock; ++b) store_rate(rate[k + b], guard.quotient(n[b], d[b]));
      continue;
    }
    float r[kRateBlock];
    for (int b = 0; b < kRateBlock; ++b) {
      const auto q = static_cast<float>(static_cast<double>(n[b]) / static_cast<double>(d[b]));
      r[b] = static_cast<float>((-1.0 + static_cast<double>(q)) * 100.0);
    }
    std::uint32_t not_finite = 0;
    for (int b = 0; b < kRateBlock; ++b) {
      not_finite |= static_cast<std::uint32_t>(magnitude_bits(r[b]) >= kInfinityBits);
    }
    for (int b = 0; b < kRateBlock; ++b) rate[k + b] = r[b];
    if (not_finite != 0) {
      for (int b = 0; b < kRateBlock; ++b) copy_element(rate[k + b], r[b]);
    }
  }
  for (; k < count; ++k) store_rate(rate[k], guard.quotient(numerator[k], denominator[k]));
}

void run_rate(const Rate& rate, const FormulaTables& tables, const std::string& control,
              float& zero_by_zero, float& nonzero_by_zero, std::string& ERRMES) {
  const bool mapped = rate.loops == RateLoops::r_j_k;
  run_zero_divide_formula(
      {rate.routine, rate.rate, {mapped ? 3 : 0, 0}}, tables, control, zero_by_zero,
      nonzero_by_zero, ERRMES, [&](F f, ZeroDivideGuard& guard) {
        const CoefficientView R = f.coefficient(rate.rate), N = f.coefficient(rate.numerator),
                              D = f.coefficient(rate.denominator);
        switch (rate.loops) {
          case RateLoops::r_c:
            over(f.size(1), [&](int r) {
              rate_run(guard, R.address(1, r), N.address(1, r), D.address(1, r), f.size(8));
            });
            break;
          case RateLoops::r_j_k: {
            const MapView map3 = f.map(3);
            over(f.size(1), [&](int r) {
              over(f.size(6), [&](int j) {
                over(f.size(4), [&](int k) {
                  store_rate(R(k, j, r), guard.quotient(N(map3(k), j, r), D(k, j, r)));
                });
              });
            });
            break;
          }
          case RateLoops::r_i:
            over(f.size(1), [&](int r) {
              rate_run(guard, R.address(1, r), N.address(1, r), D.address(1, r), f.size(2));
            });
            break;
          case RateLoops::r_j_i:
            over(f.size(1), [&](int r) {
              over(f.size(6), [&](int j) {
                rate_run(guard, R.address(1, j, r), N.address(1, j, r), D.address(1, j, r),
                         f.size(2));
              });
            });
            break;
          case RateLoops::s_r_i:
            over(f.size(1), [&](int s) {
              over(f.size(1), [&](int r) {
                rate_run(guard, R.address(1, r, s), N.address(1, r, s), D.address(1, r, s),
                         f.size(2));
              });
            });
            break;
        }
      });
}

// Rate, numerator and denominator of each routine.
constexpr Rate kRates[] = {
    {"S00065", 53, 26, 28, RateLoops::r_c},    // rTO
    {"S00066", 54, 24, 14, RateLoops::r_j_k},  // rTF
    {"S00067", 55, 7, 18, RateLoops::r_i},     // rTPD
    {"S00068", 56, 6, 17, RateLoops::r_i},     // rTPI
    {"S00069", 57, 9, 20, RateLoops::r_i},     // rTGD
    {"S00070", 58, 8, 19, RateLoops::r_i},     // rTGI
    {"S00071", 59, 5, 16, RateLoops::r_j_i},   // rTFD
    {"S00072", 60, 4, 15, RateLoops::r_j_i},   // rTFI
    {"S00073", 61, 12, 22, RateLoops::s_r_i},  // rTXS
    {"S00074", 62, 21, 23, RateLoops::s_r_i},  // rTMS
};

}  // namespace

void S00065(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[0], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}

void S00066(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[1], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}

void S00067(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[2], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}

void S00068(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[3], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}

void S00069(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[4], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}

void S00070(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[5], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}

void S00071(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[6], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}

void S00072(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[7], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}

void S00073(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[8], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}

void S00074(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_rate(kRates[9], tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
}
