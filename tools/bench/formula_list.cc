// The list of the 74 formula routines and the run of all of them.
#include "tools/bench/formula_list.h"

#include "rudmoka/formulas_production.h"
#include "rudmoka/formulas_tax_rates.h"
#include "rudmoka/formulas_values.h"
#include "run/text/text_primitives.h"

namespace bench {

// Holds the formula routines in one table and runs them in table order. Each row sets one of two
// function pointers, because formulas 35 and 65 to 74 take two extra zero-divide values that the
// others lack. The run picks the call form from whichever pointer is set, so a row must have the
// other one null and keep its place in the order. The reference to an array of 74 keeps the length
// in the type, which lets the run loop over it directly.
const FormulaRoutine (&formula_routines())[74] {
  static const FormulaRoutine routines[74] = {
      {1, S00001, nullptr},  {2, S00002, nullptr},  {3, S00003, nullptr},  {4, S00004, nullptr},
      {5, S00005, nullptr},  {6, S00006, nullptr},  {7, S00007, nullptr},  {8, S00008, nullptr},
      {9, S00009, nullptr},  {10, S00010, nullptr}, {11, S00011, nullptr}, {12, S00012, nullptr},
      {13, S00013, nullptr}, {14, S00014, nullptr}, {15, S00015, nullptr}, {16, S00016, nullptr},
      {17, S00017, nullptr}, {18, S00018, nullptr}, {19, S00019, nullptr}, {20, S00020, nullptr},
      {21, S00021, nullptr}, {22, S00022, nullptr}, {23, S00023, nullptr}, {24, S00024, nullptr},
      {25, S00025, nullptr}, {26, S00026, nullptr}, {27, S00027, nullptr}, {28, S00028, nullptr},
      {29, S00029, nullptr}, {30, S00030, nullptr}, {31, S00031, nullptr}, {32, S00032, nullptr},
      {33, S00033, nullptr}, {34, S00034, nullptr}, {35, nullptr, S00035}, {36, S00036, nullptr},
      {37, S00037, nullptr}, {38, S00038, nullptr}, {39, S00039, nullptr}, {40, S00040, nullptr},
      {41, S00041, nullptr}, {42, S00042, nullptr}, {43, S00043, nullptr}, {44, S00044, nullptr},
      {45, S00045, nullptr}, {46, S00046, nullptr}, {47, S00047, nullptr}, {48, S00048, nullptr},
      {49, S00049, nullptr}, {50, S00050, nullptr}, {51, S00051, nullptr}, {52, S00052, nullptr},
      {53, S00053, nullptr}, {54, S00054, nullptr}, {55, S00055, nullptr}, {56, S00056, nullptr},
      {57, S00057, nullptr}, {58, S00058, nullptr}, {59, S00059, nullptr}, {60, S00060, nullptr},
      {61, S00061, nullptr}, {62, S00062, nullptr}, {63, S00063, nullptr}, {64, S00064, nullptr},
      {65, nullptr, S00065}, {66, nullptr, S00066}, {67, nullptr, S00067}, {68, nullptr, S00068},
      {69, nullptr, S00069}, {70, nullptr, S00070}, {71, nullptr, S00071}, {72, nullptr, S00072},
      {73, nullptr, S00073}, {74, nullptr, S00074},
  };
  return routines;
}

// Expects ERRMES to hold no error on entry: it is tested only after a call, so an old error would
// not keep formula 1 from being called.
void run_all_formulas(const FormulaTables& tables, const std::string& control,
                      std::string& ERRMES) {
  // These are named variables because the routines take them as non-const references; the same two
  // are handed to each zero-divide formula in turn.
  float zero_by_zero = 0.0f;
  float nonzero_by_zero = 0.0f;
  for (const FormulaRoutine& f : formula_routines()) {
    // Formula 35 is thus called with 0.0 here, and 65 with 1.0, set just before its call.
    if (f.number == 65) zero_by_zero = 1.0f;
    if (f.plain != nullptr) {
      f.plain(tables, control, ERRMES);
    } else {
      f.zero_divide(tables, control, zero_by_zero, nonzero_by_zero, ERRMES);
    }
    if (is_error(ERRMES)) return;
  }
}

}  // namespace bench
