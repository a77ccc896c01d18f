// Whole runs started the way batch servers, schedulers and shell scripts
// start programs: under memory limits, with standard streams closed, into a
// pipe that closes early, stopped while they wait, on endless lines, two at
// once on the same files, and under a umask that makes new files read-only.
// Each run must end with exit code 0 or 1, a message that says why, no work
// file left, and its outputs whole or marked as possibly incomplete.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

// The new files of the sample run.
const std::vector<std::string> kSampleOutputs = {"sample.dis", "summary.har", "zonetext.txt"};

// The file that a run refused because another run writes it; empty when none.
std::string refused_file(const std::string& out) {
  const std::size_t end = out.find("': another run is writing it.");
  const std::size_t start = end == std::string::npos ? end : out.rfind('\'', end - 1);
  return start == std::string::npos ? std::string() : out.substr(start + 1, end - start - 1);
}

// How a run refuses a file that another run writes.
void expect_refused(const Outcome& run, const std::string& name) {
  EXPECT_EQ(run.code, 1) << run.out;
  expect_in_order(run.out, {"\n  **UNABLE TO OPEN FILE '" + name + "': another run is writing it.\n",
                            "   (E-File in use by another run)\n", kFailed});
}

}  // namespace

// Two runs of one Command file started at once in one folder, in rounds
// (each round finds the last round's outputs). Each run completes or is
// refused at a file the other one writes; never does one report success
// with outputs that the other deleted or cut.
TEST(HostileRuns, TwoRunsAtOnceOnOneCommandFileCompleteWholeOrAreRefused) {
  ScratchDir dir;
  write_sample(dir);
  ASSERT_EQ(run_program(dir, "-cmf sample.cmf", "").code, 0);
  std::map<std::string, std::string> alone;
  for (const std::string& name : kSampleOutputs) alone[name] = content_without_stamps(dir, name);
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    Outcome runs[2] = {{-1, ""}, {-1, ""}};
    std::latch ready(2);
    std::thread second([&] {
      ready.arrive_and_wait();
      runs[1] = run_program(dir, "-cmf sample.cmf", "");
    });
    ready.arrive_and_wait();
    runs[0] = run_program(dir, "-cmf sample.cmf", "");
    second.join();
    bool completed = false;
    for (const Outcome& run : runs) {
      if (run.code == 0) {
        completed = true;
        EXPECT_TRUE(has(run.out, kGood)) << run.out;
        continue;
      }
      const std::string name = refused_file(run.out);
      EXPECT_TRUE(std::ranges::count(kSampleOutputs, name) == 1) << run.out;
      expect_refused(run, name);
    }
    if (completed) {
      for (const std::string& name : kSampleOutputs) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dir.exists(name));
        EXPECT_EQ(content_without_stamps(dir, name), alone[name]);
      }
    }
    // No work file is left; a refused run keeps its temporary LOG, which it names.
    for (const std::string& name : files_left(dir)) {
      if (name.rfind("vxx", 0) != 0) continue;
      const std::string named = "log file '" + name + "'";
      EXPECT_TRUE(name.ends_with(".log") && (has(runs[0].out, named) || has(runs[1].out, named))) << name;
      std::filesystem::remove(dir.path() / name);
    }
  }
}

// A file that another process holds with the system's lock, as a run holds
// the files it writes: an output named in the Command file, and the LOG
// named on the command line (opened before the Command file is read). The
// run is refused before it changes the file.
TEST(HostileRuns, AFileThatAnotherRunHoldsIsRefusedUnchanged) {
  struct Row {
    const char* held;
    const char* args;
  };
  for (const Row& row : {Row{"summary.har", "-cmf sample.cmf"}, Row{"run.log", "-cmf sample.cmf -lon run.log"}}) {
    SCOPED_TRACE(row.held);
    ScratchDir dir;
    write_sample(dir);
    const std::string old = "the old version of the file\n";
    dir.write(row.held, old);
    const int lock = open(row.held, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    const Outcome run = run_program(dir, row.args, "");
    close(lock);
    expect_refused(run, row.held);
    EXPECT_TRUE(dir.read(row.held) == old) << "the held file was changed";
    for (const std::string& name : files_left(dir)) {
      if (name.rfind("vxx", 0) == 0) {
        EXPECT_TRUE(has(run.out, "log file '" + name + "'")) << name;
      }
    }
  }
}
