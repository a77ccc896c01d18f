// The model program's part of the run state: the coefficient store and what
// the run driver keeps between its steps.
#pragma once

#include "rudmoka/coefficient_store.h"

struct ModelProgramState {
  CoefficientStore coefficients;
};

/// The model program's part of the current run state, created on first use.
ModelProgramState& model_program_state();
