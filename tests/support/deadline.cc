/*
 * Puts a limit on everything a test may wait for: a child process, bytes from a descriptor, a
 * shell command, or code in the test's own process. A Deadline is a fixed point in time, so
 * several waits in a row can share one limit. Children that overrun are killed and reaped, and the
 * caller is told; a WaitGuard that overruns ends the whole test process.
 */
#include "support/deadline.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

Deadline::Deadline(double seconds)
    : until_(std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                 std::chrono::duration<double>(seconds))) {}

bool Deadline::passed() const { return std::chrono::steady_clock::now() >= until_; }

// Never negative, because poll would take a negative time as waiting without limit.
int Deadline::milliseconds_left() const {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until_ - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// An exit with 3 gives 3, and an end by signal 9 gives -9, so the two cannot be confused.
int ChildEnd::code() const {
  if (!in_time) return kNotInTime;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
}

ChildEnd wait_child(pid_t pid, const Deadline& deadline) {
  ChildEnd end;
  // After a failed fork the pid is -1, which wait4 would take as any child at all.
  if (pid <= 0) return end;
  for (;;) {
    const pid_t got = wait4(pid, &end.status, WNOHANG, &end.usage);
    if (got == pid) {
      end.in_time = true;
      return end;
    }
    if (got < 0 && errno != EINTR) return end;
    if (deadline.passed()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child that leads a group of its own ends with all it started.
  if (getpgid(pid) == pid) kill(-pid, SIGKILL);
  // Reaches a child that leads no group of its own; the wait below then reaps it, so no zombie is
  // left.
  kill(pid, SIGKILL);
  while (wait4(pid, &end.status, 0, &end.usage) < 0 && errno == EINTR) {
  }
  return end;
}

bool read_until(int fd, const Deadline& deadline, std::string& text,
                const std::function<bool(const std::string&)>& enough) {
  // Read without waiting, and waited for (up to the deadline) only when nothing is there: as
  // quick as a plain read where the bytes come, which a reader racing a writer needs.
  const int flags = fcntl(fd, F_GETFL);
  // The flag belongs to the open file and is shared with duplicates of the descriptor, so the old
  // flags are put back before returning.
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  char buffer[65536];
  // With a condition to meet, bytes are taken one at a time, so that nothing after the point where
  // it holds is consumed.
  const std::size_t piece = enough ? 1 : sizeof buffer;
  bool ended = false;
  for (;;) {
    if (enough && enough(text)) {
      ended = true;
      break;
    }
    const ssize_t n = read(fd, buffer, piece);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      ended = true;
      break;
    }
    if (errno == EINTR) continue;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, deadline.milliseconds_left());
    if (polled == 0 || (polled < 0 && errno != EINTR)) break;
  }
  if (flags >= 0) fcntl(fd, F_SETFL, flags);
  return ended;
}

int system_within(const std::string& command, int seconds) {
  const Deadline deadline(seconds);
  const pid_t pid = fork();
  if (pid == 0) {
    // A group of its own lets wait_child kill whatever the shell has started as well.
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit keeps the child from running the exit handlers and
    // flushing the buffers it inherited from the test.
    _exit(127);
  }
  // Set on both sides, so that the group exists whichever runs first.
  if (pid > 0) setpgid(pid, pid);
  const ChildEnd end = wait_child(pid, deadline);
  if (!end.in_time) return -1;
  return end.status;
}

struct WaitGuard::Watcher {
  std::mutex mutex;
  std::condition_variable woken;
  bool done = false;
  std::thread thread;
};

WaitGuard::WaitGuard(std::string what, int seconds) : watcher_(std::make_unique<Watcher>()) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "";
  watcher_->thread = std::thread([watcher = watcher_.get(), what = std::move(what), name = std::move(name), seconds] {
    std::unique_lock<std::mutex> lock(watcher->mutex);
    // The predicate covers a guard that ends before this thread starts to wait, as well as wakeups
    // without cause.
    if (watcher->woken.wait_for(lock, std::chrono::seconds(seconds), [&] { return watcher->done; })) return;
    // The waiting thread cannot be freed: the process ends, as a failure of the test.
    std::fprintf(stderr, "\n[  FAILED  ] %s: %s did not end within %d seconds\n", name.c_str(), what.c_str(),
                 seconds);
    std::fflush(stderr);
    _exit(1);
  });
}

WaitGuard::~WaitGuard() {
  {
    // The lock is released before the join: the watcher needs the mutex to come out of its wait,
    // so holding it here would block both threads.
    const std::lock_guard<std::mutex> lock(watcher_->mutex);
    watcher_->done = true;
  }
  watcher_->woken.notify_all();
  watcher_->thread.join();
}
