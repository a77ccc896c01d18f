#include "run/stop_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "run/work_file_names.h"
#include "support/scratch_dir.h"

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

// The deletion that a late signal makes: every file noted, however many and however long its
// name, but only while its name still leads to the file noted; a name that another program has
// given to a file of its own since keeps that file.
TEST(StopSignals, ALateSignalDeletesEachNotedFileWhileItIsTheRunsOwn) {
  ScratchDir dir;
  const auto identity = [](const std::string& name) {
    struct stat st {};
    EXPECT_EQ(::lstat(name.c_str(), &st), 0) << name;
    return FileIdentity{static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino)};
  };
  std::string deep = "d";
  for (int k = 0; k < 6; ++k) deep += "/" + std::string(100, static_cast<char>('a' + k));
  std::filesystem::create_directories(deep);
  std::vector<std::string> names = {deep + "/work.tmp", "remade.tmp"};
  for (int k = 0; k < 200; ++k) names.push_back("w" + std::to_string(k) + ".tmp");
  forget_all_work_files();
  for (const std::string& name : names) {
    dir.write(name, "the run's\n");
    make_room_for_work_file();
    note_work_file(name, identity(name));
  }
  ASSERT_GE(names[0].size(), 600u);
  // The run keeps its file open, as it holds each file it made: the new file is another one.
  const int held = ::open("remade.tmp", O_RDONLY);
  std::filesystem::remove("remade.tmp");
  dir.write("remade.tmp", "another program's\n");
  dir.write("forgotten.tmp", "the run's, kept\n");
  note_work_file("forgotten.tmp", identity("forgotten.tmp"));
  forget_work_file("forgotten.tmp");
  delete_work_files_now();
  forget_all_work_files();
  for (const std::string& name : names) {
    if (name != "remade.tmp") {
      EXPECT_FALSE(dir.exists(name)) << name;
    }
  }
  EXPECT_EQ(dir.read("remade.tmp"), "another program's\n");
  EXPECT_TRUE(dir.exists("forgotten.tmp"));
  ::close(held);
}
