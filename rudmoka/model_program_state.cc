// The model program's state lives in the run state, created with its first use.
#include "rudmoka/model_program_state.h"

#include "run/state/run_state.h"

ModelProgramState& model_program_state() { return state_part(run_state().model_program); }
