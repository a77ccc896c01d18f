// A stop signal taken at a safe point: its line printed, the run's error
// stored and traced.
#include "run/text/stops_said.h"

#include <cerrno>

#include "run/state/run_state.h"
#include "run/state/stop_flags.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

bool stopped_while_waiting(int status, const char* name, std::string& errmes) {
  return status == EINTR && stopped_by_signal(name, errmes);
}

namespace {

// The stop signal that has come, taken: its line printed, the error stored, NAME traced; true.
// False when none has come.
bool take_stop(const char* name, std::string& errmes) {
  RunState& run = run_state();
  if (run.stop_signal != 0) {
    // A stop taken before whose error a routine let go: the run still ends here.
    fail_traced(name, kStopSignalError, errmes);
    return true;
  }
  const int number = take_arrived_signal();
  if (number == 0) return false;
  run.stop_signal = number;
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', "%% Stopping this run: it has received the signal " + stop_signal_name() + ".");
  fail_traced(name, kStopSignalError, errmes);
  return true;
}

}  // namespace

bool stopped_by_signal(const char* name, std::string& errmes) {
  const RunState& run = run_state();
  // Once the run has begun to end, it ends as it is: its closing lines
  // must still be written.
  if (run.stopping || run.stop_at_error_exit || run.stop_held > 0) return false;
  return take_stop(name, errmes);
}

bool stopped_while_ending(const char* name, std::string& errmes) {
  return !is_error(errmes) && take_stop(name, errmes);
}

bool stop_passed_on(const std::string& own, std::string& errmes) {
  if (run_state().stop_signal == 0 || !is_stop_error(own)) return false;
  set_error(errmes, kStopSignalError);
  return true;
}

