#include "run/stop_signals.h"

#include <pthread.h>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace {

bool blocked_here(int signal) {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, signal) == 1;
}

}  // namespace

// A helper thread started while the stop signals are blocked keeps them
// blocked, so a stop always reaches the run's own thread; the starting
// thread has its own mask back afterwards.
TEST(StopSignals, ThreadsStartedMeanwhileKeepTheStopSignalsAway) {
  ASSERT_FALSE(blocked_here(SIGTERM));
  bool in_thread[3] = {};
  {
    const StopSignalsBlocked blocked;
    std::thread helper([&] {
      in_thread[0] = blocked_here(SIGINT);
      in_thread[1] = blocked_here(SIGTERM);
      in_thread[2] = blocked_here(SIGHUP);
    });
    helper.join();
  }
  EXPECT_TRUE(in_thread[0] && in_thread[1] && in_thread[2]);
  EXPECT_FALSE(blocked_here(SIGINT) || blocked_here(SIGTERM) || blocked_here(SIGHUP));
}
