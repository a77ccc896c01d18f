#include "run/state/run_state.h"

#include <atomic>

#include "run/state/stop_flags.h"

namespace {

// The ledger a signal handler reads: the current run state's. Only the run's own thread sets it,
// with the stop signals blocked.
std::atomic<const FileLedger*> shown_to_signals{nullptr};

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

// RunState::RunState(), which gives every state the hooks of run's own parts, is in
// run/story/run_state_made.cc, above the parts it joins.

// A signal that comes as the state goes finds no ledger rather than this one.
RunState::~RunState() { forget_ledger_for_signals(ledger.get()); }

RunState& run_state() { return current != nullptr ? *current : process_state(); }

RunState* run_state_if_made() { return current != nullptr ? current : made_process_state; }

const FileLedger* ledger_for_signals() { return shown_to_signals.load(); }

void show_ledger_to_signals(const FileLedger* ledger) {
  const StopSignalsBlocked blocked;
  shown_to_signals.store(ledger);
}

void forget_ledger_for_signals(const FileLedger* ledger) {
  const StopSignalsBlocked blocked;
  const FileLedger* shown = ledger;
  shown_to_signals.compare_exchange_strong(shown, nullptr);
}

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
