// The stop flags: a stop signal (run/stop_signals.h) only raises a flag,
// which the run turns into its error at the next safe point
// (run/text/stops_said.h); the waits that a stop ends within its second
// (WaitLimit), and the blocks that keep a stop out of what must be done
// whole. What the handler of the stop signals needs is here too: it may
// take only signal-safe steps.
#pragma once

#include <signal.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// The error of a run ended by a stop signal.
inline constexpr const char* kStopSignalError = "E-Run stopped by a signal";

/// True when a stop signal has come that the run has still to act on: a read, write or open
/// interrupted by a signal (EINTR) then gives up, and is tried again otherwise.
bool stop_is_waiting();
/// True when a stop signal has come, whether or not the run has yet acted on it.
bool stop_signal_came();
/// While one lives, a write of the calling thread that waits for room (a full pipe, a terminal
/// nobody reads) is woken (EINTR, or a part of it done) once a second has passed since the first
/// stop signal, or LATEST_MS milliseconds after it was made when given, whichever comes first,
/// and every few milliseconds after; over() then says so. A signal that comes meanwhile counts.
class WaitLimit {
 public:
  explicit WaitLimit(int latest_ms = -1);
  ~WaitLimit();
  WaitLimit(const WaitLimit&) = delete;
  WaitLimit& operator=(const WaitLimit&) = delete;
  /// True once the limit has passed.
  bool over() const;

 private:
  std::int64_t own_until_ns_;  // the limit of LATEST_MS; none when the largest value
};

/// While one lives, the stop signals are blocked on the calling thread; a thread started
/// meanwhile keeps them blocked, so that they always reach the run's own thread.
class StopSignalsBlocked {
 public:
  StopSignalsBlocked();
  ~StopSignalsBlocked();
  StopSignalsBlocked(const StopSignalsBlocked&) = delete;
  StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

 private:
  sigset_t saved_;  // the caller's signal mask
};
/// While one lives, a stop signal is not taken and a wait does not give up for one: what it
/// prints, the report of something done, is printed whole; the stop is taken after it.
class StopTakenAfter {
 public:
  StopTakenAfter();
  ~StopTakenAfter();
  StopTakenAfter(const StopTakenAfter&) = delete;
  StopTakenAfter& operator=(const StopTakenAfter&) = delete;
};
/// True when ERRMES holds the error of a stop signal (kStopSignalError).
bool is_stop_error(std::string_view errmes);
/// The run has reached its error exit: a stop taken before needs no further safe point.
void stop_reaches_error_exit();
/// The name of the signal that stopped this run ("SIGTERM", ...); empty when none did.
std::string stop_signal_name();
/// True when a write to FD would stop the process (SIGTTOU): FD is its controlling terminal, set
/// to stop background jobs that write to it (`stty tostop`), and the process is in such a job,
/// with SIGTTOU neither ignored nor blocked; safe in a signal handler.
bool would_stop_process(int fd);

// For the handler of the stop signals and its setting up (run/stop_signals.cc).
/// Notes the stop signal NUMBER and its time (signal-safe): true when it is the first or comes
/// within a second of it (the same stop), false when it comes later (the run ends at once).
bool note_stop_signal(int number);
/// The stop signal that has come and is not taken yet, taken now; 0 when none.
int take_arrived_signal();
/// Calls EACH with the number of every stop signal.
void for_each_stop_signal(const std::function<void(int)>& each);
/// The stop signals and the wake of a wait for room.
sigset_t stop_signal_set();
/// Makes the timer that wakes a wait for room (once); false when it cannot be made.
bool make_wake_timer();
/// No stop signal has come yet (the program's start).
void forget_stop_signal_times();
/// Unblocks the signal NUMBER on the calling thread.
void unblock_signal(int number);
