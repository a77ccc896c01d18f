// S00065 to S00074: each rate element is 100 x (N / D - 1) of its numerator
// and denominator element, with the quotient guarded by the zero-divide rules
// and (-1 + Q) x 100 rounded once where it is stored.
#include "rudmoka/formulas_tax_rates.h"

namespace {

using F = const FormulaOperands&;

void store_rate(float& element, float quotient) {
  store_element(element, (-1.0 + static_cast<double>(quotient)) * 100.0);
}

}  // namespace

void S00065(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula({"S00065", 53, {0, 0}}, tables, control, zero_by_zero, nonzero_by_zero,
                          ERRMES, [](F f, ZeroDivideGuard& guard) {
                            const CoefficientView rTO = f.coefficient(53), VOA = f.coefficient(26),
                                                  VOM = f.coefficient(28);
                            over(f.size(1), [&](int r) {
                              over(f.size(8), [&](int c) {
                                store_rate(rTO(c, r), guard.quotient(VOA(c, r), VOM(c, r)));
                              });
                            });
                          });
}

void S00066(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula({"S00066", 54, {3, 0}}, tables, control, zero_by_zero, nonzero_by_zero,
                          ERRMES, [](F f, ZeroDivideGuard& guard) {
                            const CoefficientView rTF = f.coefficient(54), VFA = f.coefficient(24),
                                                  C00014 = f.coefficient(14);
                            const MapView map3 = f.map(3);
                            over(f.size(1), [&](int r) {
                              over(f.size(6), [&](int j) {
                                over(f.size(4), [&](int k) {
                                  store_rate(rTF(k, j, r),
                                             guard.quotient(VFA(map3(k), j, r), C00014(k, j, r)));
                                });
                              });
                            });
                          });
}

void S00067(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula({"S00067", 55, {0, 0}}, tables, control, zero_by_zero, nonzero_by_zero,
                          ERRMES, [](F f, ZeroDivideGuard& guard) {
                            const CoefficientView rTPD = f.coefficient(55),
                                                  C00007 = f.coefficient(7),
                                                  C00018 = f.coefficient(18);
                            over(f.size(1), [&](int r) {
                              over(f.size(2), [&](int i) {
                                store_rate(rTPD(i, r), guard.quotient(C00007(i, r), C00018(i, r)));
                              });
                            });
                          });
}

void S00068(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula({"S00068", 56, {0, 0}}, tables, control, zero_by_zero, nonzero_by_zero,
                          ERRMES, [](F f, ZeroDivideGuard& guard) {
                            const CoefficientView rTPI = f.coefficient(56),
                                                  C00006 = f.coefficient(6),
                                                  C00017 = f.coefficient(17);
                            over(f.size(1), [&](int r) {
                              over(f.size(2), [&](int i) {
                                store_rate(rTPI(i, r), guard.quotient(C00006(i, r), C00017(i, r)));
                              });
                            });
                          });
}

void S00069(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula({"S00069", 57, {0, 0}}, tables, control, zero_by_zero, nonzero_by_zero,
                          ERRMES, [](F f, ZeroDivideGuard& guard) {
                            const CoefficientView rTGD = f.coefficient(57),
                                                  C00009 = f.coefficient(9),
                                                  C00020 = f.coefficient(20);
                            over(f.size(1), [&](int r) {
                              over(f.size(2), [&](int i) {
                                store_rate(rTGD(i, r), guard.quotient(C00009(i, r), C00020(i, r)));
                              });
                            });
                          });
}

void S00070(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula({"S00070", 58, {0, 0}}, tables, control, zero_by_zero, nonzero_by_zero,
                          ERRMES, [](F f, ZeroDivideGuard& guard) {
                            const CoefficientView rTGI = f.coefficient(58),
                                                  C00008 = f.coefficient(8),
                                                  C00019 = f.coefficient(19);
                            over(f.size(1), [&](int r) {
                              over(f.size(2), [&](int i) {
                                store_rate(rTGI(i, r), guard.quotient(C00008(i, r), C00019(i, r)));
                              });
                            });
                          });
}

void S00071(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula(
      {"S00071", 59, {0, 0}}, tables, control, zero_by_zero, nonzero_by_zero, ERRMES,
      [](F f, ZeroDivideGuard& guard) {
        const CoefficientView rTFD = f.coefficient(59), C00005 = f.coefficient(5),
                              C00016 = f.coefficient(16);
        over(f.size(1), [&](int r) {
          over(f.size(6), [&](int j) {
            over(f.size(2), [&](int i) {
              store_rate(rTFD(i, j, r), guard.quotient(C00005(i, j, r), C00016(i, j, r)));
            });
          });
        });
      });
}

void S00072(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula(
      {"S00072", 60, {0, 0}}, tables, control, zero_by_zero, nonzero_by_zero, ERRMES,
      [](F f, ZeroDivideGuard& guard) {
        const CoefficientView rTFI = f.coefficient(60), C00004 = f.coefficient(4),
                              C00015 = f.coefficient(15);
        over(f.size(1), [&](int r) {
          over(f.size(6), [&](int j) {
            over(f.size(2), [&](int i) {
              store_rate(rTFI(i, j, r), guard.quotient(C00004(i, j, r), C00015(i, j, r)));
            });
          });
        });
      });
}

void S00073(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula(
      {"S00073", 61, {0, 0}}, tables, control, zero_by_zero, nonzero_by_zero, ERRMES,
      [](F f, ZeroDivideGuard& guard) {
        const CoefficientView rTXS = f.coefficient(61), C00012 = f.coefficient(12),
                              C00022 = f.coefficient(22);
        over(f.size(1), [&](int s) {
          over(f.size(1), [&](int r) {
            over(f.size(2), [&](int i) {
              store_rate(rTXS(i, r, s), guard.quotient(C00012(i, r, s), C00022(i, r, s)));
            });
          });
        });
      });
}

void S00074(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula(
      {"S00074", 62, {0, 0}}, tables, control, zero_by_zero, nonzero_by_zero, ERRMES,
      [](F f, ZeroDivideGuard& guard) {
        const CoefficientView rTMS = f.coefficient(62), C00021 = f.coefficient(21),
                              C00023 = f.coefficient(23);
        over(f.size(1), [&](int s) {
          over(f.size(1), [&](int r) {
            over(f.size(2), [&](int i) {
              store_rate(rTMS(i, r, s), guard.quotient(C00021(i, r, s), C00023(i, r, s)));
            });
          });
        });
      });
}
