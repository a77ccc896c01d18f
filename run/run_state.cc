#include "run/run_state.h"

#include "run/story/file_ledger.h"

namespace {

// The state used outside any run that installed its own (for instance by a
// program that calls a routine before its run starts).
RunState& process_state() {
  static RunState state;
  return state;
}

RunState* current = nullptr;

}  // namespace

// The files made are noted where a signal finds them, outside the state; a fresh state (a run,
// a test) begins with none.
RunState::RunState() { forget_all_files(); }
RunState::~RunState() = default;

RunState& run_state() { return current != nullptr ? *current : process_state(); }

UseRunState::UseRunState(RunState& state) : previous_(current) { current = &state; }

UseRunState::~UseRunState() { current = previous_; }
