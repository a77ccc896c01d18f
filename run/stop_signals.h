// Stopping a run from outside: SIGINT, SIGTERM, SIGHUP, SIGQUIT, the
// signals of batch schedulers (SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM,
// SIGVTALRM) and every other signal that would end the program by default
// but reports no fault of its own (SIGPROF, SIGIO, SIGPWR, SIGSTKFLT,
// SIGRTMIN+1 to SIGRTMAX) only raise a flag, and the run ends through its
// own error exit at the next safe point (a message line, a console answer,
// a statement of a pass), so that its new files are reported, its temporary
// files deleted and its LOG closed as after any error. Signals that come
// within a second of the first are the same stop; one that comes later ends
// the process at once, with that signal's status, after deleting the run's
// work files (run/story/signal_view.h). A routine that lets an error of its
// callee go (a warning, a retry) passes the stop on; and should one slip
// through, every later safe point fails again until the run has reached its
// error exit. A stop signal that is ignored when the program starts (`nohup`,
// a background job of a shell script) stays ignored.
#pragma once

#include <signal.h>

#include <cstdint>
#include <string>
#include <string_view>

/// The error of a run ended by a stop signal.
inline constexpr const char* kStopSignalError = "E-Run stopped by a signal";

/// Catches the stop signals for the rest of the process (the program's main only), but for those
/// ignored so far, which stay ignored: a wait for input or output that one interrupts ends with
/// EINTR (see stop_is_waiting).
/// The wake signal of WaitLimit is caught from here on too, and does nothing else; it is
/// unblocked on the calling thread, whatever mask the process inherited.
void catch_stop_signals();
/// Makes a write past the process's file-size limit, or into a pipe whose reader has gone,
/// fail like a write to a full disk, instead of ending the process (the program's main only).
void ignore_write_signals();
/// Opens /dev/null on any of the standard descriptors 0, 1 and 2 that is closed, so that no
/// file of the run takes their numbers (the program's main only, before any file is opened).
void open_closed_standard_streams();
/// True when a stop signal has come that the run has still to act on: a read, write or open
/// interrupted by a signal (EINTR) then gives up, and is tried again otherwise.
bool stop_is_waiting();
/// True when a stop signal has come, whether or not the run has yet acted on it.
bool stop_signal_came();
/// As stopped_by_signal, for the failure STATUS of a read, write or open: true when the stop
/// of a signal interrupted it.
bool stopped_while_waiting(int status, const char* name, std::string& errmes);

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
/// When a stop signal has come: prints why the run stops, stores the error, traces NAME; true.
bool stopped_by_signal(const char* name, std::string& errmes);
/// For the end of a run, which no stop interrupts: a stop signal that has come meanwhile is taken
/// as stopped_by_signal takes one, unless ERRMES holds an error already; true when one was.
bool stopped_while_ending(const char* name, std::string& errmes);
/// True when ERRMES holds the error of a stop signal (kStopSignalError).
bool is_stop_error(std::string_view errmes);
/// True when OWN, an error a routine would let go, is the stop of a signal: stores it in ERRMES.
bool stop_passed_on(const std::string& own, std::string& errmes);
/// The run has reached its error exit: a stop taken before needs no further safe point.
void stop_reaches_error_exit();
/// The name of the signal that stopped this run ("SIGTERM", ...); empty when none did.
std::string stop_signal_name();
