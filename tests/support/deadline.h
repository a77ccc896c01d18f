// Deadlines for the parts of tests that wait: for a lock, on a pipe or a
// FIFO, or for a child process (the built program among them). A fault that
// makes such a wait endless, such as a lock asked for with waiting, then
// fails the test within seconds instead of holding up the whole suite.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

/// Seconds within which a part of a test that waits must end (a whole run of the program, a
/// child's work), unless the test gives its own.
inline constexpr int kWaitSeconds = 60;
/// Seconds for a part that takes a moment unless it waits (an opening, a lock, a run refused
/// at its start).
inline constexpr int kMomentSeconds = 10;
/// Seconds within which a whole run of the program on large data (thousands of names, arrays of
/// millions of elements) must end: far above what it needs, under the sanitizers on a loaded
/// machine too, so that only a hang meets it.
inline constexpr int kLargeRunSeconds = 600;
/// Seconds within which a stopped run must have ended: the program waits for room for its last
/// lines until a second after the first stop signal, and ten times that is more than a loaded
/// machine adds. How long it waited is shown by what it notes of its own clock, not by this bound.
inline constexpr int kStopEndsSeconds = 10;

/// A moment some seconds from when it is made.
class Deadline {
 public:
  explicit Deadline(double seconds = kWaitSeconds);
  /// True once the moment has come.
  bool passed() const;
  /// Milliseconds until the moment (0 once it has come), for poll.
  int milliseconds_left() const;

 private:
  std::chrono::steady_clock::time_point until_;
};

/// How a child process ended.
struct ChildEnd {
  bool in_time = false;  ///< it ended before the deadline; else it was killed
  int status = 0;        ///< its wait status
  rusage usage{};        ///< what it used (ru_maxrss: its peak memory in KiB)
  /// Its exit code; -signal when a signal ended it; kNotInTime when it was killed at the deadline.
  int code() const;
  static constexpr int kNotInTime = -1000;
};

/// Waits for the child PID until DEADLINE; then kills it (with its process group when it leads
/// one) and reaps it.
ChildEnd wait_child(pid_t pid, const Deadline& deadline);

/// Reads FD, appending to TEXT, until its end (every writer has closed it) or, when ENOUGH is
/// given, until ENOUGH(TEXT) holds; no longer than DEADLINE. True when it came to that end in
/// time. FD stays open. With ENOUGH it reads a byte at a time, so that it takes no more than
/// that from the pipe.
bool read_until(int fd, const Deadline& deadline, std::string& text,
                const std::function<bool(const std::string&)>& enough = {});

/// Runs the shell COMMAND as std::system does, but in a process group of its own, so that
/// what it starts in the background ends with it; its wait status, or -1 when it has not
/// ended within SECONDS (it is then killed with all it started).
int system_within(const std::string& command, int seconds = kWaitSeconds);

/// For a wait within the test process itself (the program's own open or read of a FIFO, say):
/// while a guard lives, a watcher ends the test process with a failure that names WHAT once
/// SECONDS have passed.
class WaitGuard {
 public:
  explicit WaitGuard(std::string what, int seconds = kWaitSeconds);
  ~WaitGuard();
  WaitGuard(const WaitGuard&) = delete;
  WaitGuard& operator=(const WaitGuard&) = delete;

 private:
  struct Watcher;
  std::unique_ptr<Watcher> watcher_;
};
