// The stop flags: what the handler of the stop signals (run/stop_signals.cc)
// records, the waits that a stop ends, and the blocks that keep it out.
#include "run/state/stop_flags.h"

#include <pthread.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <string>

#include "run/state/run_state.h"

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

// The user's (SIGINT, SIGQUIT), the system's and the wrappers' (SIGTERM,
// SIGHUP), those that batch schedulers send at a soft CPU-time limit or as
// the warning before they end a job, and the others whose default would end
// the program without a word although they report no fault of its own. The
// real-time signals after the wake signal are stops too (each_stop_signal):
// the C library sets their range at run time. Not here: SIGPIPE and SIGXFSZ,
// ignored (ignore_write_signals); the faults of the program itself (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT), whose default shows them.
constexpr StopSignal kStopSignals[] = {
    {SIGINT, "SIGINT"},       {SIGTERM, "SIGTERM"},     {SIGHUP, "SIGHUP"},
    {SIGQUIT, "SIGQUIT"},     {SIGXCPU, "SIGXCPU"},     {SIGUSR1, "SIGUSR1"},
    {SIGUSR2, "SIGUSR2"},     {SIGALRM, "SIGALRM"},     {SIGVTALRM, "SIGVTALRM"},
    {SIGPROF, "SIGPROF"},     {SIGIO, "SIGIO"},
#ifdef SIGPWR
    {SIGPWR, "SIGPWR"},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, "SIGSTKFLT"},
#endif
};

// The signal of the wake timer (below): the first real-time signal. One
// from outside does nothing.
int wake_signal_number() { return SIGRTMIN; }

// Calls EACH with the number of every stop signal: those of the table, then
// the real-time signals after the wake signal.
template <class Each>
void each_stop_signal(Each each) {
  for (const StopSignal& s : kStopSignals) each(s.number);
  for (int number = wake_signal_number() + 1; number <= SIGRTMAX; ++number) each(number);
}

// The name of the stop signal NUMBER; a real-time one's as the shell's
// `kill -l` gives it: the lower half of the range counted up from SIGRTMIN
// (SIGRTMIN+1, ...), the upper half down from SIGRTMAX (..., SIGRTMAX-1).
std::string stop_signal_name_of(int number) {
  for (const StopSignal& s : kStopSignals) {
    if (s.number == number) return s.name;
  }
  const int first = SIGRTMIN;
  const int last = SIGRTMAX;
  if (number <= first || number > last) return "";
  if (number == last) return "SIGRTMAX";
  if (number - first <= (last - first) / 2) return "SIGRTMIN+" + std::to_string(number - first);
  return "SIGRTMAX-" + std::to_string(last - number);
}

// Signals that come within this time of the first are the same stop (a
// process-group kill together with a wrapper that forwards it, Ctrl-C
// pressed twice).
constexpr std::int64_t kSameStopNs = 1'000'000'000;

// When the first stop signal came (monotonic clock, ns); 0 while none has.
std::atomic<std::int64_t> first_came_ns{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free,
              "the stop time must be safe in a signal handler");

std::int64_t now_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec + 1;
}

// A wait for room to write is woken by a timer of the monotonic clock that
// sends the wake signal, whose handler does nothing: installed without
// restart, it ends the wait. wake_signal is 0 while the timer is not made.
timer_t wake_timer{};
int wake_signal = 0;
// The limit of the WaitLimit that lives (monotonic, ns): 0 while none does,
// kNoLimit when it has none of its own. Only one lives at a time.
constexpr std::int64_t kNoLimit = INT64_MAX;
std::atomic<std::int64_t> live_until_ns{0};
// A wake that comes just before the wait begins is followed by another.
constexpr long kWakeAgainNs = 10'000'000;

extern "C" void on_wake_signal(int) {}

// Unblocks the signal NUMBER on the calling thread.
void unblock(int number) {
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, number);
  pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
}

// Sets the wake timer off at AT_NS (as now_ns counts) and every few ms after.
void wake_at(std::int64_t at_ns) {
  const std::int64_t at = std::max<std::int64_t>(at_ns - 1, 1);
  itimerspec when{};
  when.it_value = {static_cast<time_t>(at / 1'000'000'000), static_cast<long>(at % 1'000'000'000)};
  when.it_interval = {0, kWakeAgainNs};
  timer_settime(wake_timer, TIMER_ABSTIME, &when, nullptr);
}

bool make_wake_timer_once() {
  if (wake_signal != 0) return true;
  const int number = wake_signal_number();
  struct sigaction action {};
  action.sa_handler = on_wake_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  if (sigaction(number, &action, nullptr) != 0) return false;
  // The wake is the run's own, whatever mask it inherits (a thread or a supervisor that blocks
  // signals passes one on): blocked, it would never end a wait, and a run that nobody reads
  // would wait for ever after a stop. Its handler is in place first, for one already pending.
  unblock(number);
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = number;
  if (timer_create(CLOCK_MONOTONIC, &event, &wake_timer) != 0) return false;
  wake_signal = number;
  return true;
}

}  // namespace

sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  each_stop_signal([&](int number) { sigaddset(&set, number); });
  // The wake of a wait for room belongs to the run's own thread too.
  sigaddset(&set, wake_signal_number());
  return set;
}

void for_each_stop_signal(const std::function<void(int)>& each) { each_stop_signal(each); }

bool make_wake_timer() { return make_wake_timer_once(); }

void forget_stop_signal_times() { first_came_ns = 0; }

void unblock_signal(int number) { unblock(number); }

bool note_stop_signal(int number) {
  const std::int64_t now = now_ns();
  std::int64_t first = 0;
  if (first_came_ns.compare_exchange_strong(first, now)) {
    arrived = number;
    // A wait for room under way ends with the stop's second.
    const std::int64_t live = live_until_ns;
    if (live != 0) wake_at(std::min(live, now + kSameStopNs));
    return true;
  }
  return now - first < kSameStopNs;
}

int take_arrived_signal() { return arrived.exchange(0); }

bool stop_is_waiting() {
  const RunState& run = run_state();
  // A run that has begun to end writes its closing lines, whatever comes.
  if (run.stopping || run.stop_at_error_exit || run.stop_held > 0) return false;
  return arrived != 0 || run.stop_signal != 0;
}

bool stop_signal_came() { return arrived != 0 || run_state().stop_signal != 0; }

namespace {

// When the second of this run's stop ends (as now_ns counts); kNoLimit while no stop signal has come.
std::int64_t stop_second_ends() {
  const std::int64_t first = first_came_ns;
  return first != 0 && stop_signal_came() ? first + kSameStopNs : kNoLimit;
}

}  // namespace

WaitLimit::WaitLimit(int latest_ms)
    : own_until_ns_(latest_ms < 0 ? kNoLimit : now_ns() + std::int64_t{latest_ms} * 1'000'000) {
  if (!make_wake_timer_once()) return;
  // Set before the stop is looked at: a signal that comes between the two sets the timer itself.
  live_until_ns = own_until_ns_;
  const std::int64_t until = std::min(own_until_ns_, stop_second_ends());
  if (until != kNoLimit) wake_at(until);
}

WaitLimit::~WaitLimit() {
  live_until_ns = 0;
  // Only a limit of its own or a stop signal sets the timer off.
  if (wake_signal == 0 || (own_until_ns_ == kNoLimit && first_came_ns == 0)) return;
  const itimerspec off{};
  timer_settime(wake_timer, 0, &off, nullptr);
}

bool WaitLimit::over() const { return now_ns() >= std::min(own_until_ns_, stop_second_ends()); }

StopSignalsBlocked::StopSignalsBlocked() {
  const sigset_t set = stop_signal_set();
  pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

StopSignalsBlocked::~StopSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

StopTakenAfter::StopTakenAfter() { ++run_state().stop_held; }

StopTakenAfter::~StopTakenAfter() { --run_state().stop_held; }

bool is_stop_error(std::string_view errmes) { return errmes.starts_with(kStopSignalError); }

void stop_reaches_error_exit() { run_state().stop_at_error_exit = true; }

std::string stop_signal_name() { return stop_signal_name_of(run_state().stop_signal); }

bool would_stop_process(int fd) {
  // Each call asks the system afresh: the job may be moved.
  termios modes{};
  if (tcgetattr(fd, &modes) != 0 || (modes.c_lflag & TOSTOP) == 0) return false;
  const pid_t foreground = tcgetpgrp(fd);
  if (foreground < 0 || foreground == getpgrp()) return false;
  struct sigaction now {};
  if (sigaction(SIGTTOU, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) return false;
  sigset_t mask;
  return pthread_sigmask(SIG_BLOCK, nullptr, &mask) == 0 && sigismember(&mask, SIGTTOU) != 1;
}
