// The stop signals: a handler that only records the signal, and the check
// that turns it into the run's error at a safe point.
#include "run/stop_signals.h"

#include <atomic>
#include <csignal>

#include "run/error_trace.h"
#include "run/messages.h"
#include "run/run_state.h"
#include "run/text_primitives.h"

namespace {

// The signal that has come and is not yet taken, 0 when none. A signal is
// sent to the process, not to a run, and its handler can reach nothing but
// a lock-free atomic: so this one flag lives outside the run state. It may
// be set on another thread than the run's (while a large array's pages are
// taken side by side). The run state keeps the signal once a run has taken it.
std::atomic<int> arrived{0};
static_assert(std::atomic<int>::is_always_lock_free, "the stop flag must be safe in a signal handler");

struct StopSignal {
  int number;
  const char* name;
};

constexpr StopSignal kStopSignals[] = {
    {SIGINT, "SIGINT"},
    {SIGTERM, "SIGTERM"},
#ifdef SIGHUP
    {SIGHUP, "SIGHUP"},
#endif
};

// Only signal-safe steps: the flag, and the signal's own handling put back
// to the default, so that the same signal sent again ends the process at once.
extern "C" void on_stop_signal(int number) {
  arrived = number;
  std::signal(number, SIG_DFL);
}

}  // namespace

void catch_stop_signals() {
  // An interrupted wait (a console answer, a full pipe) is resumed: the
  // stop comes at the first safe point after it.
  for (const StopSignal& s : kStopSignals) std::signal(s.number, on_stop_signal);
}

void ignore_file_size_signal() {
  // By default SIGXFSZ ends the process without a word, leaving work files
  // behind and outputs cut anywhere. Ignored, a write past the limit fails
  // with EFBIG and takes the write-error path of a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
}

bool stopped_by_signal(const char* name, std::string& errmes) {
  RunState& run = run_state();
  // Once the run has begun to end, it ends as it is: its closing lines
  // must still be written.
  if (run.stopping || run.stop_at_error_exit) return false;
  if (run.stop_signal != 0) {
    // A stop taken before whose error a routine let go: the run still ends here.
    fail_traced(name, kStopSignalError, errmes);
    return true;
  }
  const int number = arrived;
  if (number == 0) return false;
  arrived = 0;
  run.stop_signal = number;
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', "%% Stopping this run: it has received the signal " + stop_signal_name() + ".");
  fail_traced(name, kStopSignalError, errmes);
  return true;
}

bool stop_passed_on(const std::string& own, std::string& errmes) {
  if (run_state().stop_signal == 0 || !own.starts_with(kStopSignalError)) return false;
  set_error(errmes, kStopSignalError);
  return true;
}

void stop_reaches_error_exit() { run_state().stop_at_error_exit = true; }

std::string stop_signal_name() {
  for (const StopSignal& s : kStopSignals) {
    if (s.number == run_state().stop_signal) return s.name;
  }
  return "";
}
