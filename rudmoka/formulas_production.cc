// S00001 to S00036. Each routine names its frame (routine, coefficient, the
// subset relations it maps through) and runs its loops, outermost first, in
// the order of its formula; the stores round as the frame says.
#include "rudmoka/formulas_production.h"

#include <span>
#include <vector>

namespace {

using F = const FormulaOperands&;

// A buffer of sums, one a lane.
std::vector<float> lanes(int count) { return std::vector<float>(static_cast<std::size_t>(count)); }

}  // namespace

// Fills the rows of VFA that map3 reaches from set 4; S00002 fills those that map4 reaches from
// set 2. S00012 adds whole columns of VFA over set 7, so both routines have to run before it.
void S00001(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00001", 24, {3, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VFA = f.coefficient(24), C00002 = f.coefficient(2);
    const MapView map3 = f.map(3);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        // The map applies to the target alone: k is a position in set 4, while VFA is indexed by
        // set 7. With map3(2) = 5, C00002(2, j, r) lands in VFA(5, j, r).
        over(f.size(4), [&](int k) { copy_element(VFA(map3(k), j, r), C00002(k, j, r)); });
      });
    });
  });
}

void S00002(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00002", 24, {4, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VFA = f.coefficient(24), C00004 = f.coefficient(4),
                          C00005 = f.coefficient(5);
    const MapView map4 = f.map(4);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        over(f.size(2), [&](int i) {
          // The cast on the first operand makes the addition run in double, so the one rounding to
          // float happens at the store.
          store_element(VFA(map4(i), j, r), static_cast<double>(C00004(i, j, r)) + C00005(i, j, r));
        });
      });
    });
  });
}

// The last two indexes of NVFA pick one of four slices, which S00003 to S00010 fill between them.
// For the rows of map3 this one holds C00014, and S00007 puts what is left of C00002 into slice
// (1, 2). With C00002 = 12 and C00014 = 10 the slices hold 10 and 2, which add up to the 12 that
// S00001 stores in VFA.
void S00003(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00003", 25, {3, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVFA = f.coefficient(25), C00014 = f.coefficient(14);
    const MapView map3 = f.map(3);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        over(f.size(4), [&](int k) { copy_element(NVFA(map3(k), j, r, 1, 1), C00014(k, j, r)); });
      });
    });
  });
}

void S00004(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00004", 25, {3, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVFA = f.coefficient(25);
    const MapView map3 = f.map(3);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        // Rows of set 4 have a single pair of inputs, C00002 and C00014, which goes to the slices
        // with fourth index 1. The slices with fourth index 2 still need a value for these rows,
        // hence the explicit zero.
        over(f.size(4), [&](int k) { copy_element(NVFA(map3(k), j, r, 2, 1), 0.0f); });
      });
    });
  });
}

// For the rows of map4 the fourth index tells two input pairs apart: 1 goes with C00016 and
// C00005, 2 with C00015 and C00004. The fifth index then separates the base value from the
// remainder.
void S00005(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00005", 25, {4, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVFA = f.coefficient(25), C00016 = f.coefficient(16);
    const MapView map4 = f.map(4);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        over(f.size(2), [&](int i) { copy_element(NVFA(map4(i), j, r, 1, 1), C00016(i, j, r)); });
      });
    });
  });
}

// Takes C00015, not C00016, because the fourth index is 2; S00010 must subtract this same
// coefficient for the two slices to add back up to C00004.
void S00006(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00006", 25, {4, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVFA = f.coefficient(25), C00015 = f.coefficient(15);
    const MapView map4 = f.map(4);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        over(f.size(2), [&](int i) { copy_element(NVFA(map4(i), j, r, 2, 1), C00015(i, j, r)); });
      });
    });
  });
}

// Remainder to the base stored by S00003. It is computed from the inputs, not from NVFA, so it
// does not depend on S00003 having run.
void S00007(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00007", 25, {3, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVFA = f.coefficient(25), C00002 = f.coefficient(2),
                          C00014 = f.coefficient(14);
    const MapView map3 = f.map(3);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        over(f.size(4), [&](int k) {
          store_element(NVFA(map3(k), j, r, 1, 2), difference(C00002(k, j, r), C00014(k, j, r)));
        });
      });
    });
  });
}

// Counterpart of S00004 for the remainder: both slices with fourth index 2 are zero in the rows of
// map3, so a sum over all four slices still gives C00002 there.
void S00008(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00008", 25, {3, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVFA = f.coefficient(25);
    const MapView map3 = f.map(3);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        over(f.size(4), [&](int k) { copy_element(NVFA(map3(k), j, r, 2, 2), 0.0f); });
      });
    });
  });
}

// Completes the pair begun by S00005: the two slices add up to C00005, apart from rounding.
void S00009(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00009", 25, {4, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVFA = f.coefficient(25), C00005 = f.coefficient(5),
                          C00016 = f.coefficient(16);
    const MapView map4 = f.map(4);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        over(f.size(2), [&](int i) {
          store_element(NVFA(map4(i), j, r, 1, 2), difference(C00005(i, j, r), C00016(i, j, r)));
        });
      });
    });
  });
}

// Completes the pair begun by S00006. With it, the four slices of a map4 row add up to C00004 +
// C00005, the value S00002 stores in VFA, apart from rounding.
void S00010(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00010", 25, {4, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVFA = f.coefficient(25), C00004 = f.coefficient(4),
                          C00015 = f.coefficient(15);
    const MapView map4 = f.map(4);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        over(f.size(2), [&](int i) {
          store_element(NVFA(map4(i), j, r, 2, 2), difference(C00004(i, j, r), C00015(i, j, r)));
        });
      });
    });
  });
}

void S00011(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00011", 26, {5, 3}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VOA = f.coefficient(26), C00001 = f.coefficient(1);
    const MapView map5 = f.map(5), map3 = f.map(3);
    over(f.size(1), [&](int r) {
      // Two maps are chained because VOA is indexed by set 8: map3 takes k from set 4 into set 7,
      // and map5 takes that result on into set 8. Swapping them would index map5 with a set 4
      // position.
      over(f.size(4), [&](int k) { copy_element(VOA(map5(map3(k)), r), C00001(k, r)); });
    });
  });
}

// Reads VFA as already stored, so S00001 and S00002 come first. The rows of VOA written here are
// those of map7, whereas S00011 writes those of map5.
void S00012(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00012", 26, {7, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VOA = f.coefficient(26), VFA = f.coefficient(24);
    const MapView map7 = f.map(7);
    over(f.size(1), [&](int r) {
      over(f.size(6), [&](int j) {
        // The sum runs over all of set 7, so it takes in the rows from map3 and from map4 alike. A
        // column holding 3, 4 and 5 gives 12 at VOA(map7(j), r).
        store_element(VOA(map7(j), r), sum_over(f.size(7), [&](int a) { return VFA(a, j, r); }));
      });
    });
  });
}

void S00013(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00013", 27, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VDM = f.coefficient(27), C00020 = f.coefficient(20),
                          C00018 = f.coefficient(18), C00016 = f.coefficient(16);
    // One running sum for each i, allocated once and reused for every r.
    std::vector<float> sums = lanes(f.size(2));
    over(f.size(1), [&](int r) {
      // Without this reset the totals of r = 1 would carry over into r = 2.
      std::fill(sums.begin(), sums.end(), 0.0f);
      // Each pass adds a whole run of C00016, starting at i = 1, to the lanes. Memory is read in
      // order, and each i still receives its terms by ascending j, just as a separate loop per i
      // would add them.
      over(f.size(6), [&](int j) { add_terms(sums, C00016.address(1, j, r)); });
      over(f.size(2), [&](int i) {
        // The lane total is already a float; the two additions around it run in double and are
        // rounded once. With 16777216, 1 and 1 the result is 16777218, while rounding to float
        // after each addition would lose both ones and leave 16777216. Lanes count from 0 and i
        // from 1, hence i - 1.
        store_element(VDM(i, r), (static_cast<double>(C00020(i, r)) + C00018(i, r)) + sums[i - 1]);
      });
    });
  });
}

// Fills the rows of VOM that S00011 fills in VOA, through the same chain of maps, but from C00014
// summed over set 6.
void S00014(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00014", 28, {5, 3}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VOM = f.coefficient(28), C00014 = f.coefficient(14);
    const MapView map5 = f.map(5), map3 = f.map(3);
    over(f.size(1), [&](int r) {
      over(f.size(4), [&](int k) {
        store_element(VOM(map5(map3(k)), r),
                      sum_over(f.size(6), [&](int j) { return C00014(k, j, r); }));
      });
    });
  });
}

// Needs VDM from S00013. It writes the rows of VOM reached through map1, while S00016 writes those
// reached through map2.
void S00015(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00015", 28, {7, 1}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VOM = f.coefficient(28), VDM = f.coefficient(27),
                          C00012 = f.coefficient(12), C00013 = f.coefficient(13);
    const MapView map7 = f.map(7), map1 = f.map(1);
    std::vector<float> sums;
    // Sums C00012 over its third index for all (i, r) at once, before the main loop, which then
    // just looks the totals up.
    sums_over_third(C00012, f.size(2), f.size(1), f.size(1), sums);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) {
        // The totals lie with i running fastest, one stretch of set 2 for each r. With 3 elements
        // in set 2, r = 2 and i = 1 give position 3. The cast comes before the multiplication so
        // that the product is formed in size_t, not int.
        const float sum = sums[static_cast<std::size_t>(r - 1) * f.size(2) + i - 1];
        store_element(VOM(map7(map1(i)), r), (static_cast<double>(VDM(i, r)) + sum) + C00013(i, r));
      });
    });
  });
}

// Copies from VOA, so S00012 has to run first. Rows copied here have equal values in VOM and VOA
// and so add nothing to the term T1 of S00033 as long as they are finite.
void S00016(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00016", 28, {7, 2}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VOM = f.coefficient(28), VOA = f.coefficient(26);
    const MapView map7 = f.map(7), map2 = f.map(2);
    over(f.size(1), [&](int r) {
      over(f.size(3), [&](int g) { copy_element(VOM(map7(map2(g)), r), VOA(map7(map2(g)), r)); });
    });
  });
}

// The stored VPA is what S00022 adds up, so this routine comes before it.
void S00017(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00017", 29, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VPA = f.coefficient(29), C00006 = f.coefficient(6),
                          C00007 = f.coefficient(7);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) {
        store_element(VPA(i, r), static_cast<double>(C00006(i, r)) + C00007(i, r));
      });
    });
  });
}

// NVPA is split like NVFA: the third index picks the input pair (1 for C00007 and C00018, 2 for
// C00006 and C00017), the fourth picks base or remainder. The four slices add up to VPA, apart
// from rounding.
void S00018(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00018", 30, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVPA = f.coefficient(30), C00018 = f.coefficient(18);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(NVPA(i, r, 1, 1), C00018(i, r)); });
    });
  });
}

// Base of the second pair; S00021 must subtract this same C00017 for the pair to add back up to
// C00006.
void S00019(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00019", 30, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVPA = f.coefficient(30), C00017 = f.coefficient(17);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(NVPA(i, r, 2, 1), C00017(i, r)); });
    });
  });
}

// Remainder of the first pair. With C00007 = 9 and C00018 = 7, S00018 stores 7 and this routine 2.
void S00020(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00020", 30, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVPA = f.coefficient(30), C00007 = f.coefficient(7),
                          C00018 = f.coefficient(18);
    over(f.size(1), [&](int r) {
      over(f.size(2),
           [&](int i) { store_element(NVPA(i, r, 1, 2), difference(C00007(i, r), C00018(i, r))); });
    });
  });
}

// Remainder of the second pair, taken from the inputs and so independent of S00019.
void S00021(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00021", 30, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVPA = f.coefficient(30), C00006 = f.coefficient(6),
                          C00017 = f.coefficient(17);
    over(f.size(1), [&](int r) {
      over(f.size(2),
           [&](int i) { store_element(NVPA(i, r, 2, 2), difference(C00006(i, r), C00017(i, r))); });
    });
  });
}

void S00022(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00022", 31, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView PRIVEXP = f.coefficient(31), VPA = f.coefficient(29);
    over(f.size(1), [&](int r) {
      // Adds the elements of VPA after they were rounded to float. Summing C00006 and C00007
      // directly could differ in the last digits.
      store_element(PRIVEXP(r), sum_over(f.size(2), [&](int i) { return VPA(i, r); }));
    });
  });
}

// Has to come before S00028, which sums the stored VGA.
void S00023(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00023", 32, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VGA = f.coefficient(32), C00008 = f.coefficient(8),
                          C00009 = f.coefficient(9);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) {
        store_element(VGA(i, r), static_cast<double>(C00008(i, r)) + C00009(i, r));
      });
    });
  });
}

// NVGA follows the layout of NVPA: third index 1 pairs C00009 with C00020, 2 pairs C00008 with
// C00019, and the fourth index is 1 for the base and 2 for the remainder.
void S00024(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00024", 33, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVGA = f.coefficient(33), C00020 = f.coefficient(20);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(NVGA(i, r, 1, 1), C00020(i, r)); });
    });
  });
}

// Base of the second pair, matched by S00027.
void S00025(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00025", 33, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVGA = f.coefficient(33), C00019 = f.coefficient(19);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(NVGA(i, r, 2, 1), C00019(i, r)); });
    });
  });
}

// Remainder over the base of S00024; the two slices together give back C00009, apart from
// rounding.
void S00026(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00026", 33, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVGA = f.coefficient(33), C00009 = f.coefficient(9),
                          C00020 = f.coefficient(20);
    over(f.size(1), [&](int r) {
      over(f.size(2),
           [&](int i) { store_element(NVGA(i, r, 1, 2), difference(C00009(i, r), C00020(i, r))); });
    });
  });
}

// Remainder over the base of S00025; the two slices together give back C00008, apart from
// rounding.
void S00027(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00027", 33, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NVGA = f.coefficient(33), C00008 = f.coefficient(8),
                          C00019 = f.coefficient(19);
    over(f.size(1), [&](int r) {
      over(f.size(2),
           [&](int i) { store_element(NVGA(i, r, 2, 2), difference(C00008(i, r), C00019(i, r))); });
    });
  });
}

// Depends on S00023 in the way S00022 depends on S00017: it adds stored, already rounded elements.
void S00028(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00028", 34, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView GOVEXP = f.coefficient(34), VGA = f.coefficient(32);
    over(f.size(1), [&](int r) {
      store_element(GOVEXP(r), sum_over(f.size(2), [&](int i) { return VGA(i, r); }));
    });
  });
}

void S00029(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00029", 35, {7, 2}}, tables, control, ERRMES, [](F f) {
    const CoefficientView REGINV = f.coefficient(35), VOA = f.coefficient(26);
    const MapView map7 = f.map(7), map2 = f.map(2);
    over(f.size(1), [&](int r) {
      // Only the rows of VOA reached from set 3 count. They are written by S00012, which therefore
      // comes first, and they are the same rows that S00016 copies into VOM.
      store_element(REGINV(r), sum_over(f.size(3), [&](int g) { return VOA(map7(map2(g)), r); }));
    });
  });
}

void S00030(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00030", 36, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NETINV = f.coefficient(36), REGINV = f.coefficient(35),
                          C00011 = f.coefficient(11);
    // Uses the stored REGINV, so S00029 must have run. A C00011 larger than REGINV gives a
    // negative result, which is stored as it is.
    over(f.size(1), [&](int r) { store_element(NETINV(r), difference(REGINV(r), C00011(r))); });
  });
}

void S00031(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00031", 37, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VEXPORTS = f.coefficient(37), C00022 = f.coefficient(22),
                          C00013 = f.coefficient(13);
    std::vector<float> sums;
    // Gives the sums over s for each (i, r) in the same layout as in S00015, so the outer loop can
    // pick them up by position.
    sums_over_third(C00022, f.size(2), f.size(1), f.size(1), sums);
    over(f.size(1), [&](int r) {
      // Restarts for each r; if set 2 is empty, this zero is what gets stored.
      float outer = 0.0f;
      over(f.size(2), [&](int i) {
        const float inner = sums[static_cast<std::size_t>(r - 1) * f.size(2) + i - 1];
        // Two terms are added in double and the running total is rounded to float once per i. With
        // outer = 16777216 and both terms 1 it becomes 16777218; rounding after each addition
        // would leave it unchanged. The order is (outer + inner) + C00013, and regrouping it can
        // change the last digits.
        outer = static_cast<float>((static_cast<double>(outer) + inner) + C00013(i, r));
      });
      store_element(VEXPORTS(r), outer);
    });
  });
}

void S00032(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00032", 38, {0, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VIMPORTS = f.coefficient(38), C00023 = f.coefficient(23);
    over(f.size(1), [&](int r) {
      // The first count belongs to the outer sum over s and the second to the inner sum over i, so
      // the lambda takes (s, i) although C00023 is indexed (i, s, r). Exchanging the counts would
      // run past one set and stop short in the other whenever their sizes differ.
      store_element(VIMPORTS(r), sum_over_sums(f.size(1), f.size(2),
                                               [&](int s, int i) { return C00023(i, s, r); }));
    });
  });
}

// Reads VOM, VOA and VFA as stored, so the routines that fill them (S00001, S00002, S00011, S00012
// and S00014 to S00016) come first.
void S00033(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00033", 39, {3, 0}}, tables, control, ERRMES, [](F f) {
    const CoefficientView NETAXES = f.coefficient(39), VOM = f.coefficient(28),
                          VOA = f.coefficient(26), VFA = f.coefficient(24);
    const CoefficientView C00004 = f.coefficient(4), C00005 = f.coefficient(5),
                          C00006 = f.coefficient(6), C00007 = f.coefficient(7),
                          C00008 = f.coefficient(8), C00009 = f.coefficient(9),
                          C00012 = f.coefficient(12), C00014 = f.coefficient(14),
                          C00015 = f.coefficient(15), C00016 = f.coefficient(16),
                          C00017 = f.coefficient(17), C00018 = f.coefficient(18),
                          C00019 = f.coefficient(19), C00020 = f.coefficient(20),
                          C00021 = f.coefficient(21), C00022 = f.coefficient(22),
                          C00023 = f.coefficient(23);
    const MapView map3 = f.map(3);
    const int zones = f.size(1);
    const int wares = f.size(2);
    // The inner sums of T9 for every ware and zone, r by r: C00022 and
    // C00012 are read in their own order, over s outermost. The sums over
    // zones of T9 and T10 run as lanes of wares: without wares there are
    // none, and the zones are not walked for them.
    const int zones_summed = wares > 0 ? zones : 0;
    // Starts at zero and is filled once for all zones, since the pass below adds to it. Both sizes
    // are cast before multiplying so that the product is not formed in int.
    std::vector<float> T9_inner(static_cast<std::size_t>(wares) * static_cast<std::size_t>(zones));
    over(zones_summed, [&](int s) {
      over(zones, [&](int r) {
        // The stretch of zone r starts at (r - 1) * wares: with 3 wares, zone 2 owns positions 3
        // to 5. Each pass of s adds one term to every stretch, so the terms of an element still
        // arrive by ascending s.
        add_differences(std::span(T9_inner).subspan(static_cast<std::size_t>(r - 1) * wares,
                                                    static_cast<std::size_t>(wares)),
                        C00022.address(1, r, s), C00012.address(1, r, s));
      });
    });
    // The inner sums of a term, one per element of its outer sum.
    std::vector<float> by_industry = lanes(f.size(6));
    // Unlike T9_inner this holds one zone at a time, because C00021 and C00023 have r as their
    // last index and can be read in order inside the loop over r.
    std::vector<float> by_ware = lanes(wares);
    // Adds up a buffer of inner sums. sum_over counts from 1, hence x - 1.
    const auto total = [](std::span<const float> inner) {
      return sum_over(static_cast<int>(inner.size()), [&](int x) { return inner[x - 1]; });
    };
    over(zones, [&](int r) {
      float T1 = 0.0f;
      // Runs over all of set 8, whichever routine filled the row.
      over(f.size(8), [&](int c) { add_difference(T1, VOM(c, r), VOA(c, r)); });
      over(f.size(6), [&](int j) {
        float inner = 0.0f;
        // VFA is read through map3 while C00014 takes k directly. After S00001, VFA(map3(k), j, r)
        // is C00002(k, j, r), so each term is the amount S00007 stores.
        over(f.size(4), [&](int k) { add_difference(inner, VFA(map3(k), j, r), C00014(k, j, r)); });
        by_industry[j - 1] = inner;
      });
      // by_industry is used again for T7 and T8, so each total has to be taken before the next
      // term refills the buffer.
      const float T2 = total(by_industry);
      // T3 to T6 run over the same wares; their four sums go side by side.
      float T3 = 0.0f, T4 = 0.0f, T5 = 0.0f, T6 = 0.0f;
      over(wares, [&](int i) {
        add_difference(T3, C00006(i, r), C00017(i, r));
        add_difference(T4, C00007(i, r), C00018(i, r));
        add_difference(T5, C00008(i, r), C00019(i, r));
        add_difference(T6, C00009(i, r), C00020(i, r));
      });
      // Forms one inner sum over the wares for each j. A single stride, that of C00004, serves
      // both coefficients, so C00004 and C00015 must share the same layout.
      differences_along(by_industry, wares, C00004.address(1, 1, r), C00015.address(1, 1, r),
                        C00004.stride(2));
      const float T7 = total(by_industry);
      // Same rule as for T7: the stride of C00005 is also used to step through C00016.
      differences_along(by_industry, wares, C00005.address(1, 1, r), C00016.address(1, 1, r),
                        C00005.stride(2));
      const float T8 = total(by_industry);
      const float T9 = total(std::span(T9_inner).subspan(static_cast<std::size_t>(r - 1) * wares,
                                                         static_cast<std::size_t>(wares)));
      // The buffer outlives the zone, so it is cleared here; otherwise the imports of one r would
      // be counted again in the next.
      std::fill(by_ware.begin(), by_ware.end(), 0.0f);
      over(zones_summed, [&](int s) {
        // The zone order is (i, s, r) here, against (i, r, s) in T9: s is the second index and r
        // the fixed last one.
        add_differences(by_ware, C00021.address(1, s, r), C00023.address(1, s, r));
      });
      const float T10 = total(by_ware);
      // Every T is a float, but the cast on T1 carries the whole chain in double, from left to
      // right, with one rounding at the store. Without it the sum would be formed in float and
      // small terms next to a large one could vanish.
      store_element(NETAXES(r),
                    static_cast<double>(T1) + T2 + T3 + T4 + T5 + T6 + T7 + T8 + T9 + T10);
    });
  });
}

void S00034(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00034", 40, {5, 3}}, tables, control, ERRMES, [](F f) {
    const CoefficientView FACTINC = f.coefficient(40), VOA = f.coefficient(26),
                          C00011 = f.coefficient(11);
    const MapView map5 = f.map(5), map3 = f.map(3);
    over(f.size(1), [&](int r) {
      // The sum is held as a float before C00011 is taken off, so it is rounded once here and the
      // result again at the store. The rows read are those written by S00011.
      const float sum = sum_over(f.size(4), [&](int k) { return VOA(map5(map3(k)), r); });
      store_element(FACTINC(r), difference(sum, C00011(r)));
    });
  });
}

// Needs VDM from S00013 and the map1 rows of VOM from S00015. The two extra float references are
// passed on to the frame for the zero-divide handling that guard applies.
void S00035(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES) {
  run_zero_divide_formula(
      {"S00035", 41, {7, 1}}, tables, control, zero_by_zero, nonzero_by_zero, ERRMES,
      [](F f, ZeroDivideGuard& guard) {
        const CoefficientView SUFFICIENCY = f.coefficient(41), VOM = f.coefficient(28),
                              VDM = f.coefficient(27), C00021 = f.coefficient(21);
        const MapView map7 = f.map(7), map1 = f.map(1);
        std::vector<float> sums = lanes(f.size(2));
        over(f.size(1), [&](int r) {
          // Cleared for each r, as in S00013, so that the denominator holds the terms of this r
          // alone.
          std::fill(sums.begin(), sums.end(), 0.0f);
          over(f.size(1), [&](int s) { add_terms(sums, C00021.address(1, s, r)); });
          over(f.size(2), [&](int i) {
            // The denominator is rounded to float before the guard sees it, so the test for zero
            // and the division use the same value. With VDM = 5, a lane sum of 3 and VOM = 12 the
            // quotient is 12 / 8 = 1.5.
            const auto denominator =
                static_cast<float>(static_cast<double>(VDM(i, r)) + sums[i - 1]);
            store_element(SUFFICIENCY(i, r), guard.quotient(VOM(map7(map1(i)), r), denominator));
          });
        });
      });
}

// Fills just the slice with third index 1. It takes VOA from the rows that S00015 fills in VOM,
// and since S00012 writes these rows in VOA, that routine has to run first.
void S00036(const FormulaTables& tables, const std::string& control, std::string& ERRMES) {
  run_plain_formula({"S00036", 42, {7, 1}}, tables, control, ERRMES, [](F f) {
    const CoefficientView VALOUTPUT = f.coefficient(42), VOA = f.coefficient(26);
    const MapView map7 = f.map(7), map1 = f.map(1);
    over(f.size(1), [&](int r) {
      over(f.size(2), [&](int i) { copy_element(VALOUTPUT(i, r, 1), VOA(map7(map1(i)), r)); });
    });
  });
}
