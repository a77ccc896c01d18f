// The 74 formula routines in model order, for running them all as the
// statement sequence will: the zero-by-zero value 0.0 before the first
// formula and 1.0 before the tax rates.
#pragma once

#include <string>

#include "rudmoka/formula_frame.h"

namespace bench {

/// One formula routine: exactly one of the two forms is set.
struct FormulaRoutine {
  int number;
  void (*plain)(const FormulaTables&, const std::string&, std::string&);
  void (*zero_divide)(const FormulaTables&, const std::string&, float&, float&, std::string&);
};

/// S00001 to S00074, in order.
const FormulaRoutine (&formula_routines())[74];

/// Runs S00001 to S00074 with one control code; stops at the first error, which stays in ERRMES.
void run_all_formulas(const FormulaTables& tables, const std::string& control, std::string& ERRMES);

}  // namespace bench
