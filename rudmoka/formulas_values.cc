// S00037 to S00064. Each routine names its frame and runs its loops,
// outermost first, in the order of its formula; the stores round as the
// frame says.
#include "rudmoka/formulas_values.h"

#include <algorithm>
#include <vector>

namespace {
using F = const FormulaOperands&;
}  // namespace

// Fills slices of the coefficients numbered 42 to 52 from lower-numbered ones, one slice to a
// routine. A routine hands run_plain_formula its name, the number of the coefficient it stores
// into and the maps it uses (0 where there is none), with a lambda that fetches the operands by
// number and runs the loops. No routine here reads a coefficient that another one here writes, so
// a second slice does not need the first to be filled already. Set elements count from 1, and the
// routines that pass whole runs by address rely on i, the first index, being contiguous in
// storage.
void S00037(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00037", 42, {7, 1}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VALOUTPUT = f.coefficient(42), VOM = f.coefficient(28),
                          VOA = f.coefficient(26);
    const MapView map7 = f.map(7), map1 = f.map(1);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) {
        // The inner map1 is applied first and map7 to its result, matching the 7 and 1 named in
        // the frame. If map1(2) is 5 and map7(5) is 9, element (2, r, 2) gets VOM(9, r) - VOA(9,
        // r).
        const int c = map7(map1(i));
        // Only c and r pick the operands, so two values of i that map to the same c get equal
        // results.
        store_element(VALOUTPUT(i, r, 2), difference(VOM(c, r), VOA(c, r)));
      });
    });
  });
}

void S00038(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00038", 43, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VALEXPORTS = f.coefficient(43), C00012 = f.coefficient(12);
    over(f.size(1), [&](int s) {
      over(f.size(1), [&](int r) {
        // Moves the elements for i = 1 to size(2) as one block. This works because i is the first
        // index on both sides, so the two runs line up.
        copy_run(VALEXPORTS.address(1, r, s, 1), C00012.address(1, r, s), f.size(2));
      });
    });
  });
}

// Subtracts C00012 itself, not slice 1 of VALEXPORTS, so it can run before or after S00038. Apart
// from rounding the two slices add up to C00022: with C00022 = 12 and C00012 = 10 they hold 10 and
// 2.
void S00039(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00039", 43, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VALEXPORTS = f.coefficient(43), C00022 = f.coefficient(22),
                          C00012 = f.coefficient(12);
    over(f.size(1), [&](int s) {
      over(f.size(1), [&](int r) {
        // The second address is the minuend and the third is taken away from it; swapping them
        // would flip the sign of the whole slice.
        difference_run(VALEXPORTS.address(1, r, s, 2), C00022.address(1, r, s),
                       C00012.address(1, r, s), f.size(2));
      });
    });
  });
}

void S00040(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00040", 44, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VALIMPORTS = f.coefficient(44), C00023 = f.coefficient(23);
    over(f.size(1), [&](int s) {
      over(f.size(1), [&](int r) {
        copy_run(VALIMPORTS.address(1, r, s, 1), C00023.address(1, r, s), f.size(2));
      });
    });
  });
}

// Complements S00040, so that slices 1 and 2 add up to C00021, apart from rounding. With C00021 =
// 11 and C00023 = 8 they hold 8 and 3; the second is negative where C00021 is the smaller.
void S00041(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00041", 44, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VALIMPORTS = f.coefficient(44), C00021 = f.coefficient(21),
                          C00023 = f.coefficient(23);
    over(f.size(1), [&](int s) {
      over(f.size(1), [&](int r) {
        difference_run(VALIMPORTS.address(1, r, s, 2), C00021.address(1, r, s),
                       C00023.address(1, r, s), f.size(2));
      });
    });
  });
}

void S00042(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00042", 45, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView CIFDECOMP = f.coefficient(45), C00022 = f.coefficient(22);
    over(f.size(1), [&](int s) {
      over(f.size(1), [&](int r) {
        copy_run(CIFDECOMP.address(1, r, s, 1), C00022.address(1, r, s), f.size(2));
      });
    });
  });
}

// C00022 is taken away here, whereas S00039 uses it as the minuend. With C00023 = 15 and C00022 =
// 12 the slices of CIFDECOMP hold 12 and 3, which add up to C00023.
void S00043(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00043", 45, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView CIFDECOMP = f.coefficient(45), C00023 = f.coefficient(23),
                          C00022 = f.coefficient(22);
    over(f.size(1), [&](int s) {
      over(f.size(1), [&](int r) {
        difference_run(CIFDECOMP.address(1, r, s, 2), C00023.address(1, r, s),
                       C00022.address(1, r, s), f.size(2));
      });
    });
  });
}

void S00044(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00044", 46, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView OUTDISP = f.coefficient(46), VDM = f.coefficient(27);
    over(f.size(1), [&](int r) {
      // The slice number is the middle index of OUTDISP, so r moves from second place in the
      // source to third place in the target.
      over(f.size(2), [&](int i) { copy_element(OUTDISP(i, 1, r), VDM(i, r)); });
    });
  });
}

void S00045(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00045", 46, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView OUTDISP = f.coefficient(46), C00013 = f.coefficient(13);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(OUTDISP(i, 2, r), C00013(i, r)); });
    });
  });
}

void S00046(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00046", 46, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView OUTDISP = f.coefficient(46), C00012 = f.coefficient(12);
    std::vector<float> sums;
    // The sizes are the extents of i, r and s in that order. The totals over s for the whole slice
    // are ready before the first store below.
    sums_over_third(C00012, f.size(2), f.size(1), f.size(1), sums);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) {
        // The totals lie in one flat vector with i varying fastest: for size(2) = 3, r = 2 and i =
        // 1 the position is 1 x 3 + 1 - 1 = 3. The cast keeps the product out of int arithmetic.
        store_element(OUTDISP(i, 3, r), sums[static_cast<std::size_t>(r - 1) * f.size(2) + i - 1]);
      });
    });
  });
}

void S00047(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00047", 47, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView DOMSALESDISP = f.coefficient(47), C00016 = f.coefficient(16);
    // One total for each i, allocated once and reused for each r. Its length must be size(2),
    // since the add_terms call below passes no other length.
    std::vector<float> sums(static_cast<std::size_t>(f.size(2)));
    over(f.size(1), [&](int r) {
      // Without this reset the totals for r would still contain those of the earlier r.
      std::fill(sums.begin(), sums.end(), 0.0f);
      // Adds the run over i for one j at a time, so the totals are complete only after the last j.
      // They are kept in float between the runs, so the order of j can affect the last digits.
      over(f.size(6), [&](int j) { add_terms(sums, C00016.address(1, j, r)); });
      over(f.size(2), [&](int i) { store_element(DOMSALESDISP(i, 1, r), sums[i - 1]); });
    });
  });
}

void S00048(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00048", 47, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView DOMSALESDISP = f.coefficient(47), C00018 = f.coefficient(18);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(DOMSALESDISP(i, 2, r), C00018(i, r)); });
    });
  });
}

void S00049(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00049", 47, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView DOMSALESDISP = f.coefficient(47), C00020 = f.coefficient(20);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(DOMSALESDISP(i, 3, r), C00020(i, r)); });
    });
  });
}

// Uses the method of S00047 on C00015: clear the totals, add a run for each j, then store them for
// this r.
void S00050(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00050", 48, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView IMPSALESDISP = f.coefficient(48), C00015 = f.coefficient(15);
    std::vector<float> sums(static_cast<std::size_t>(f.size(2)));
    over(f.size(1), [&](int r) {
      std::fill(sums.begin(), sums.end(), 0.0f);
      over(f.size(6), [&](int j) { add_terms(sums, C00015.address(1, j, r)); });
      over(f.size(2), [&](int i) { store_element(IMPSALESDISP(i, 1, r), sums[i - 1]); });
    });
  });
}

void S00051(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00051", 48, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView IMPSALESDISP = f.coefficient(48), C00017 = f.coefficient(17);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(IMPSALESDISP(i, 2, r), C00017(i, r)); });
    });
  });
}

void S00052(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00052", 48, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView IMPSALESDISP = f.coefficient(48), C00019 = f.coefficient(19);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(IMPSALESDISP(i, 3, r), C00019(i, r)); });
    });
  });
}

// Starts the five columns of GDPEXP that S00053 to S00057 fill, one each. The fifth is stored
// negated, so adding across a row nets it off: 60, 20, 15, 30 and -25 give 100.
void S00053(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00053", 49, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView GDPEXP = f.coefficient(49), PRIVEXP = f.coefficient(31);
    over(f.size(1), [&](int r) { copy_element(GDPEXP(r, 1), PRIVEXP(r)); });
  });
}

void S00054(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00054", 49, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView GDPEXP = f.coefficient(49), REGINV = f.coefficient(35);
    over(f.size(1), [&](int r) { copy_element(GDPEXP(r, 2), REGINV(r)); });
  });
}

void S00055(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00055", 49, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView GDPEXP = f.coefficient(49), GOVEXP = f.coefficient(34);
    over(f.size(1), [&](int r) { copy_element(GDPEXP(r, 3), GOVEXP(r)); });
  });
}

void S00056(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00056", 49, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView GDPEXP = f.coefficient(49), VEXPORTS = f.coefficient(37);
    over(f.size(1), [&](int r) { copy_element(GDPEXP(r, 4), VEXPORTS(r)); });
  });
}

void S00057(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00057", 49, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView GDPEXP = f.coefficient(49), VIMPORTS = f.coefficient(38);
    // The sign change belongs to the stored value, so a reader of column 5 must add it, not
    // subtract it again. Widening to double and negating are both exact.
    over(f.size(1), [&](int r) { store_element(GDPEXP(r, 5), -static_cast<double>(VIMPORTS(r))); });
  });
}

// S00058 to S00060 fill columns 1 to 3 of GDPSRC, and here the three are plain copies with no sign
// change.
void S00058(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00058", 50, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView GDPSRC = f.coefficient(50), FACTINC = f.coefficient(40);
    over(f.size(1), [&](int r) { copy_element(GDPSRC(r, 1), FACTINC(r)); });
  });
}

void S00059(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00059", 50, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView GDPSRC = f.coefficient(50), NETAXES = f.coefficient(39);
    over(f.size(1), [&](int r) { copy_element(GDPSRC(r, 2), NETAXES(r)); });
  });
}

void S00060(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00060", 50, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView GDPSRC = f.coefficient(50), C00011 = f.coefficient(11);
    over(f.size(1), [&](int r) { copy_element(GDPSRC(r, 3), C00011(r)); });
  });
}

void S00061(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00061", 51, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView CAPITALACCT = f.coefficient(51), C00003 = f.coefficient(3);
    over(f.size(1), [&](int r) { copy_element(CAPITALACCT(r, 1), C00003(r)); });
  });
}

void S00062(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00062", 51, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView CAPITALACCT = f.coefficient(51), NETINV = f.coefficient(36);
    // Stored negated like column 5 of GDPEXP, so the two columns add up to C00003 - NETINV: 7 and
    // 5 are held as 7 and -5, which give 2.
    over(f.size(1),
         [&](int r) { store_element(CAPITALACCT(r, 2), -static_cast<double>(NETINV(r))); });
  });
}

void S00063(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00063", 52, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView CURRENTACCT = f.coefficient(52), C00013 = f.coefficient(13),
                          C00022 = f.coefficient(22);
    std::vector<float> sums;
    // In C00022 the fixed r is the second index and the summed s the third, so one call makes the
    // totals for the whole table.
    sums_over_third(C00022, f.size(2), f.size(1), f.size(1), sums);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) {
        // Same flat layout as in S00046, with i varying fastest within r.
        const float sum = sums[static_cast<std::size_t>(r - 1) * f.size(2) + i - 1];
        // The total over s is already rounded to float; C00013 is added to it in double. With
        // C00013 = 10 and C00022 = 2 and 3 over s, the element is 15. Here i is the last index of
        // the target, so the values go in one by one.
        store_element(CURRENTACCT(r, 1, i), static_cast<double>(C00013(i, r)) + sum);
      });
    });
  });
}

// Sums over the second index of C00023, with r fixed as the third, the reverse of S00063. That is
// why it builds the totals run by run and does not call sums_over_third.
void S00064(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00064", 52, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView CURRENTACCT = f.coefficient(52), C00023 = f.coefficient(23);
    std::vector<float> sums(static_cast<std::size_t>(f.size(2)));
    over(f.size(1), [&](int r) {
      // The totals are shared by the passes over r and must start from zero in each.
      std::fill(sums.begin(), sums.end(), 0.0f);
      // s runs over set 1 as r does, so the term with s equal to r is included.
      over(f.size(1), [&](int s) { add_terms(sums, C00023.address(1, s, r)); });
      over(f.size(2), [&](int i) {
        // The negation comes after the whole sum: terms 4 and 6 over s are stored as -10. Adding
        // the two slices of CURRENTACCT therefore gives the S00063 value less this total.
        store_element(CURRENTACCT(r, 2, i), -static_cast<double>(sums[i - 1]));
      });
    });
  });
}
