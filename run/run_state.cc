#include "run/run_state.h"

#include "run/story/ledger_entries.h"

namespace {

// The state used outside any run that installed its own (for instance by a
// program that calls a routine before its run starts).
RunState* made_process_state = nullptr;

RunState& process_state() {
  static RunState state;
  made_process_state = &state;
  return state;
}

RunState* current = nullptr;

}  // namespace

RunState::RunState() = default;
// A signal that comes as the state goes finds no ledger rather than this one.
RunState::~RunState() { forget_ledger_for_signals(ledger.get()); }

RunState& run_state() { return current != nullptr ? *current : process_state(); }

RunState* run_state_if_made() { return current != nullptr ? current : made_process_state; }

// The ledger a signal handler reads is the current state's.
UseRunState::UseRunState(RunState& state) : previous_(current) {
  current = &state;
  show_ledger_to_signals(state.ledger.get());
}

// Nothing here may take memory (the process's own state is not made now): a run whose memory ran
// out for good ends through it.
UseRunState::~UseRunState() {
  current = previous_;
  const RunState* now = run_state_if_made();
  show_ledger_to_signals(now != nullptr ? now->ledger.get() : nullptr);
}
