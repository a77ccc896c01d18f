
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

#include "run/story/file_ledger.h"
#include "support/process_counts.h"
#include "support/scratch_dir.h"
#include "run/story/signal_view.h"
#include "run/state/stop_flags.h"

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
  forget_all_files();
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
  forget_all_files();
  for (const std::string& name : names) {
    if (name != "remade.tmp") {
      EXPECT_FALSE(dir.exists(name)) << name;
    }
  }
  EXPECT_EQ(dir.read("remade.tmp"), "another program's\n");
  EXPECT_TRUE(dir.exists("forgotten.tmp"));
  ::close(held);
}

// What a late signal names on standard error: each file noted as keeping the LOG's lines while
// its name still leads to it, a copy only once its note is in force (and then no work file, so
// that the deletion before spares it; a copy not yet in force that stays is not named), never a
// file deleted or put under the name by another program; a name with a control character is
// shown with its code.
TEST(StopSignals, ALateSignalNamesEachKeptFileWhileItIsTheRunsOwn) {
  ScratchDir dir;
  forget_all_files();
  for (const char* name : {"first.log", "copy.new", "gone.log", "remade.log", "odd\x01.log", "partial.new"}) {
    dir.write(name, "the run's\n");
  }
  note_kept_file("first.log", kLogKeptLabel);
  note_kept_file("gone.log", kLogKeptLabel);
  note_kept_file("remade.log", kLogKeptLabel);
  note_kept_file("odd\x01.log", kLogKeptLabel);
  for (const char* copy : {"copy.new", "partial.new"}) {
    struct stat st {};
    ASSERT_EQ(::lstat(copy, &st), 0);
    make_room_for_work_file();
    note_work_file(copy, {static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino)});
    prepare_kept_copy("first.log", copy);
  }
  carry_kept_file("copy.new");
  forget_work_file("partial.new");  // its deletion fails, as in a folder made read-only
  std::filesystem::remove("gone.log");
  forget_kept_file("gone.log");
  // Another program's file under a kept name, the run's own still open.
  const int held = ::open("remade.log", O_RDONLY);
  std::filesystem::remove("remade.log");
  dir.write("remade.log", "another program's\n");
  // Standard error into a file for the moment.
  const int saved = ::dup(STDERR_FILENO);
  const int into = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(into, STDERR_FILENO);
  delete_work_files_now();
  tell_kept_files_now();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(into);
  ::close(held);
  forget_all_files();
  EXPECT_EQ(dir.read("err.txt"),
            " (The LOG of this run is in file 'first.log'.)\n"
            " (The LOG of this run is in file 'odd<code 1>.log'.)\n"
            " (The LOG of this run is in file 'copy.new'.)\n");
  EXPECT_TRUE(dir.exists("copy.new"));
  EXPECT_TRUE(dir.exists("partial.new"));
  EXPECT_EQ(dir.read("remade.log"), "another program's\n");
}

// Standard error a full pipe that nobody reads: the lines wait a moment at most, and the end at
// once goes on without them.
TEST(StopSignals, ALateSignalDoesNotWaitForAFullStandardError) {
  ScratchDir dir;
  dir.write("first.log", "the run's\n");
  const ChildRun child = run_in_child([] {
    forget_all_files();
    note_kept_file("first.log", kLogKeptLabel);
    int full[2];
    if (::pipe(full) != 0) return 2;
    // Filled to the brim through a description that does not wait; the program's own waits.
    ::fcntl(full[1], F_SETFL, O_NONBLOCK);
    const std::string page(4096, '.');
    while (::write(full[1], page.data(), page.size()) > 0) {
    }
    while (::write(full[1], page.data(), 1) > 0) {
    }
    ::fcntl(full[1], F_SETFL, 0);
    ::dup2(full[1], STDERR_FILENO);
    tell_kept_files_now();
    return 0;
  }, kStopEndsSeconds);
  EXPECT_EQ(child.result, 0) << "the end at once waited for room on standard error";
}
