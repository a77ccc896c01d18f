// S00065 to S00074: each rate element is 100 x (N / D - 1) of its numerator
// and denominator element, with the quotient guarded by the zero-divide rules
// and (-1 + Q) x 100 rounded once where it is stored. The ten differ only in
// their coefficients, their loop sets and, in S00066, one subset map.
#include "rudmoka/formulas_tax_rates.h"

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
              over(f.size(8),
                   [&](int c) { store_rate(R(c, r), guard.quotient(N(c, r), D(c, r))); });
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
              over(f.size(2),
                   [&](int i) { store_rate(R(i, r), guard.quotient(N(i, r), D(i, r))); });
            });
            break;
          case RateLoops::r_j_i:
            over(f.size(1), [&](int r) {
              over(f.size(6), [&](int j) {
                over(f.size(2), [&](int i) {
                  store_rate(R(i, j, r), guard.quotient(N(i, j, r), D(i, j, r)));
                });
              });
            });
            break;
          case RateLoops::s_r_i:
            over(f.size(1), [&](int s) {
              over(f.size(1), [&](int r) {
                over(f.size(2), [&](int i) {
                  store_rate(R(i, r, s), guard.quotient(N(i, r, s), D(i, r, s)));
                });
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
