// Whole runs started the way batch servers, schedulers and shell scripts
// start programs: under memory limits, with standard streams closed, into a
// pipe that closes early, stopped while they wait, on endless lines, two at
// once on the same files, and under a umask that makes new files read-only.
// Each run must end with exit code 0 or 1, a message that says why, no work
// file left, and its outputs whole or marked as possibly incomplete.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/deadline.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_files.h"

namespace {

bool is_work_file(const std::string& name) { return name.rfind("vxx", 0) == 0; }

// The new files of the sample run.
const std::vector<std::string> kSampleOutputs = {"sample.dis", "summary.har", "zonetext.txt"};

// The file that a run refused because another run writes it; empty when none.
std::string refused_file(const std::string& out) {
  const std::size_t end = out.find("': another run or program holds it.");
  const std::size_t start = end == std::string::npos ? end : out.rfind('\'', end - 1);
  return start == std::string::npos ? std::string() : out.substr(start + 1, end - start - 1);
}

// How a run refuses a file that another run writes.
void expect_refused(const Outcome& run, const std::string& name) {
  EXPECT_EQ(run.code, 1) << run.out;
  expect_in_order(run.out, {"\n  **UNABLE TO OPEN FILE '" + name + "': another run or program holds it.\n",
                            "   (E-File in use by another run)\n", kFailed});
}

// The sizes of the sample run's outputs in DIR (-1 for one missing).
std::map<std::string, long long> output_sizes(const ScratchDir& dir) {
  std::map<std::string, long long> sizes;
  for (const std::string& name : kSampleOutputs) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(dir.path() / name, ec);
    sizes[name] = ec ? -1 : static_cast<long long>(bytes);
  }
  return sizes;
}

// The sample run in a fresh folder, its address space limited to LIMIT_KIB.
struct LimitedRun {
  ScratchDir dir;
  Outcome run{};
  explicit LimitedRun(long long limit_kib) {
    write_sample(dir);
    run = run_program(dir, "-cmf sample.cmf", "", limit_kib);
  }
};

// The name in the trace line just before the line "(E-Insufficient memory)"; empty when
// there is none.
std::string memory_trace(const std::string& out) {
  const std::vector<std::string> lines = lines_of(out);
  const std::string mark = "(ERROR RETURN FROM ROUTINE: ";
  for (std::size_t k = 1; k < lines.size(); ++k) {
    if (trimmed(lines[k]) != "   (E-Insufficient memory)") continue;
    const std::size_t at = lines[k - 1].find(mark);
    if (at == std::string::npos) return "";
    const std::size_t from = at + mark.size();
    return trimmed(lines[k - 1].substr(from, lines[k - 1].find(')', from) - from));
  }
  return "";
}

// The runs of many outputs: the sample with kManyOutputs pairs of an xfile of a text file fK.txt
// and an xwrite to it, its soft limit of open files lowered to kLowOpenFiles, and its hard limit
// as well when HARD_TOO.
constexpr int kManyOutputs = 300;
constexpr rlim_t kLowOpenFiles = 256;
Outcome run_with_many_outputs(const ScratchDir& dir, bool hard_too) {
  write_sample(dir);
  std::string statements;
  for (int k = 1; k <= kManyOutputs; ++k) {
    const std::string file = "f" + std::to_string(k);
    statements += "xfile (new, text) " + file + " \"" + file + ".txt\" ;\n"
                  "xwrite (all,z,ZONE) SAVINGS(z) to file " + file + " ;\n";
  }
  dir.write("many.cmf", dir.read("sample.cmf") + statements);
  return run_program_with(dir, "-cmf many.cmf", "", [hard_too] {
    rlimit low{};
    getrlimit(RLIMIT_NOFILE, &low);
    low.rlim_cur = kLowOpenFiles;
    if (hard_too) low.rlim_max = kLowOpenFiles;
    if (setrlimit(RLIMIT_NOFILE, &low) != 0) _exit(125);
  });
}

// How many of the outputs fK.txt of run_with_many_outputs are in DIR.
int outputs_made(const ScratchDir& dir) {
  int made = 0;
  for (int k = 1; k <= kManyOutputs; ++k) made += dir.exists("f" + std::to_string(k) + ".txt") ? 1 : 0;
  return made;
}

}  // namespace

// Started by cron or a daemon, a run may have no standard input, output or
// error: no file of the run takes their numbers, and the run goes on as with
// its terminal output thrown away.
TEST(HostileRuns, ClosedStandardStreamsLeaveTheRunAndItsFilesAsTheyWere) {
  ScratchDir plain;
  write_sample(plain);
  ASSERT_EQ(run_program(plain, "-cmf sample.cmf", "").code, 0);
  struct Case {
    const char* name;
    std::vector<int> closed;
  };
  const Case cases[] = {
      {"output", {1}}, {"input", {0}}, {"output and error", {1, 2}}, {"all three", {0, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    Started run(dir, {"-cmf", "sample.cmf"}, [&] {
      const int null = open("/dev/null", O_RDWR);
      for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
      for (int fd : c.closed) close(fd);
    });
    long peak = 0;
    EXPECT_EQ(run.wait(120, peak), 0);
    for (const std::string& name : kSampleOutputs) {
      SCOPED_TRACE(name);
      const std::string text = dir.read(name);
      EXPECT_FALSE(has(text, "Retained")) << text.substr(0, 200);
      EXPECT_EQ(text.size(), plain.read(name).size());
    }
    for (const std::string& name : files_left(dir)) EXPECT_FALSE(is_work_file(name)) << name;
  }
}

// A terminal piped into `head` or a log collector that ends first: the
// write fails (the pipe's reader has gone), and the run ends through its
// error exit as after a failed write to a full disk. A run that fails before
// its LOG is named keeps that first LOG, which alone tells what happened.
// The run holds the pipe's only reader and lets it go at a known line (the
// outside acts), before its LOG is named and after: the whole output would
// fit in the pipe, so a reader that went after a time might go too late.
TEST(HostileRuns, ATerminalPipeClosedEarlyFailsTheWrite) {
  for (const char* at : {"VANTREX modelling package", "Set 'CURACCT'"}) {
    SCOPED_TRACE(at);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", axfiles::extras_write_command_file() + "log file = run.log ;\n");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const std::string close_reader = "close " + std::to_string(out[0]);
    Started run(dir, {"-cmf", "run.cmf"}, [&] {
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(out[1]);
      setenv("LD_PRELOAD", OUTSIDE_ACTS_PRELOAD, 1);
      // A program built with the address sanitizer wants its own library first.
      setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
      setenv("RUD_ACT_AT", at, 1);
      setenv("RUD_ACT", close_reader.c_str(), 1);
    });
    close(out[1]);
    close(out[0]);
    long peak = 0;
    EXPECT_EQ(run.wait(120, peak), 1);
    std::string log;
    for (const std::string& name : files_left(dir)) {
      if (name == "run.log" || (is_work_file(name) && name.ends_with(".log"))) {
        log = dir.read(name);
      } else {
        EXPECT_FALSE(is_work_file(name)) << name;
      }
    }
    expect_in_order(log, {"Broken pipe", "(E-WRITE ERROR in VXTOW", kFailed});
  }
}

// One SIGTERM, as a scheduler or `timeout` sends it, ends a run wherever it
// waits: for an answer from a pipe that stays open, for the writer of a FIFO
// named as its Command file, for room in a pipe that nobody reads, or on a
// Command file with no line end at all. It ends through its error exit
// within moments, in little memory whatever the line's length.
TEST(HostileRuns, OneStopSignalEndsARunWhereverItWaits) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool fifo;        // the Command file is a FIFO that nobody writes
    bool full_pipe;   // the terminal is a pipe that nobody reads
    bool asleep;      // the run waits in the kernel when the signal comes
    bool endless_input = false;  // the console input is /dev/zero
  };
  const Case cases[] = {
      {"an answer from an open pipe", {}, false, false, true},
      {"the open of a FIFO", {"-cmf", "f.cmf"}, true, false, true},
      {"room in a full pipe", {"-cmf", "run.cmf"}, false, true, true},
      {"a Command-file line without end", {"-cmf", "/dev/zero"}, false, false, false},
      {"an answer without end", {}, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", axfiles::extras_write_command_file() + "log file = run.log ;\n");
    if (c.fifo) {
      ASSERT_EQ(mkfifo((dir.path() / "f.cmf").c_str(), 0600), 0);
    }
    int in[2];
    int out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    // A pipe of one page, which the run's lines fill long before its end.
    if (c.full_pipe) fcntl(out[0], F_SETPIPE_SZ, 4096);
    const OwnPeakNoted noted;
    Started run(dir, c.args, [&] {
      dup2(c.endless_input ? open("/dev/zero", O_RDONLY) : in[0], 0);
      dup2(out[1], 1);
      dup2(out[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      noted.set();
    });
    close(in[0]);
    close(out[1]);
    // The test keeps the input open and, but for the full pipe, reads all
    // the run writes.
    std::string text;
    std::thread reader;
    if (!c.full_pipe) reader = std::thread([&] { read_until(out[0], Deadline(), text); });
    if (c.asleep) {
      ASSERT_TRUE(waits(run.pid, 60));
    } else {
      // Under way: its handler in place (a slow start must not take the signal for it), then
      // well into its endless read (far more than the start-up reads).
      ASSERT_TRUE(catches(run.pid, SIGTERM, 60));
      ASSERT_TRUE(has_read(run.pid, 64LL << 20, 60));
    }
    const auto sent = std::chrono::steady_clock::now();
    kill(run.pid, SIGTERM);
    long peak = 0;
    const int code = run.wait(30, peak);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    if (c.full_pipe) {
      read_until(out[0], Deadline(), text);
    } else {
      reader.join();
    }
    close(out[0]);
    close(in[1]);
    EXPECT_EQ(code, 1) << text;
    EXPECT_LT(seconds, kStopEndsSeconds);
    const long own_peak = own_peak_kib(dir);
    EXPECT_GT(own_peak, 0) << "the run did not note its peak memory";
    EXPECT_LT(own_peak, little_memory_kib()) << "KiB";
    std::string log = text;
    for (const std::string& name : files_left(dir)) {
      if (name == "run.log" || (is_work_file(name) && name.ends_with(".log"))) {
        log = dir.read(name);
      } else {
        EXPECT_FALSE(is_work_file(name)) << name;
      }
    }
    expect_in_order(log, {"%% Stopping this run: it has received the signal SIGTERM.",
                          "(E-Run stopped by a signal)", kFailed});
  }
}

// A Command file of one line of 50 MB is refused for its length as a short
// one is, at once and without its length in memory.
TEST(HostileRuns, AnEndlessCommandLineIsRefusedInLittleMemory) {
  ScratchDir dir;
  write_sample(dir);
  {
    // Written in pieces, a MiB at a time.
    std::ofstream line(dir.path() / "long.cmf", std::ios::binary);
    const std::string piece(1 << 20, 'x');
    for (int k = 0; k < 50; ++k) line << piece;
    line << '\n';
  }
  const OwnPeakNoted noted;
  Started run(dir, {"-cmf", "long.cmf"}, [&] {
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(open("console.out", O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    noted.set();
  });
  long peak = 0;
  EXPECT_EQ(run.wait(60, peak), 1);
  const long own_peak = own_peak_kib(dir);
  EXPECT_GT(own_peak, 0) << "the run did not note its peak memory";
  EXPECT_LT(own_peak, little_memory_kib()) << "KiB";
  const std::string out = dir.read("console.out");
  expect_in_order(out, {"(E-Line too long)", kFailed});
}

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
      if (!is_work_file(name)) continue;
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
    // A run that waited for the lock would wait for ever, and meet the deadline.
    const Outcome run = run_program(dir, row.args, "");
    close(lock);
    expect_refused(run, row.held);
    EXPECT_TRUE(dir.read(row.held) == old) << "the held file was changed";
    for (const std::string& name : files_left(dir)) {
      if (is_work_file(name)) {
        EXPECT_TRUE(has(run.out, "log file '" + name + "'")) << name;
      }
    }
  }
}

// Under umask 0222 every new file is read-only by its permissions. A run
// makes its files (the first LOG, a Header Array file made at the start and
// written later) and writes them through the descriptors it made them with,
// so it writes them all the same. Root may write any file, so the run is
// made as another user where the test may switch to one.
TEST(HostileRuns, NewFilesReadOnlyByTheUmaskAreWrittenWhole) {
  ScratchDir plain;
  write_sample(plain);
  plain.write("run.cmf", axfiles::extras_write_command_file());
  ASSERT_EQ(run_program(plain, "-cmf run.cmf -lon run.log", "").code, 0);
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", axfiles::extras_write_command_file());
  chmod(dir.path().c_str(), 0777);
  const bool root = geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  const auto become_user = [&] {
    if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
  };
  if (root) {
    // Another user must reach the program and the folder.
    const pid_t probe = fork();
    if (probe == 0) {
      become_user();
      _exit(access(RUDMOKA_EXE, X_OK) == 0 && access(dir.path().c_str(), W_OK | X_OK) == 0 ? 0 : 1);
    }
    if (wait_child(probe, Deadline()).code() != 0) {
      GTEST_SKIP() << "runs as root, and user 65534 cannot reach the program or a scratch folder";
    }
  }
  const Outcome run = run_program_with(dir, "-cmf run.cmf -lon run.log", "", [&] {
    umask(0222);
    become_user();
  });
  EXPECT_EQ(run.code, 0) << run.out << dir.read("run.log");
  for (const std::string& name : files_left(dir)) EXPECT_FALSE(is_work_file(name)) << name;
  for (const char* name : {"summary.har", "zonetext.txt", "sample.dis", "extra1.har", "run.log"}) {
    SCOPED_TRACE(name);
    struct stat st {};
    ASSERT_EQ(stat((dir.path() / name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    // The LOG names the run's folder and times: only its ending is compared.
    if (std::string(name) == "run.log") {
      EXPECT_TRUE(has(dir.read(name), kGood));
    } else {
      EXPECT_EQ(static_cast<std::size_t>(st.st_size), plain.read(name).size());
    }
  }
}

// Each file a run makes stays open until the run ends. A run of more outputs than the soft limit
// of open files (ulimit -Sn) makes them all under a higher hard limit, which it raises the soft
// one to.
TEST(HostileRuns, OutputsPastTheSoftLimitOfOpenFilesAreMadeUpToTheHardLimit) {
  rlimit own{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &own), 0);
  if (own.rlim_max < kManyOutputs + kLowOpenFiles) {
    GTEST_SKIP() << "the hard limit of open files (" << own.rlim_max << ") is too low to hold "
                 << kManyOutputs << " outputs";
  }
  ScratchDir dir;
  const Outcome run = run_with_many_outputs(dir, false);
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(outputs_made(dir), kManyOutputs);
  EXPECT_EQ(content_without_stamps(dir, "f300.txt"), content_without_stamps(dir, "f1.txt"));
}

// Past the hard limit of open files the run stops as it opens its files, before it makes any of
// its outputs.
TEST(HostileRuns, OutputsPastTheHardLimitOfOpenFilesStopTheRunBeforeAnyIsMade) {
  if (kAddressSanitizer) {
    GTEST_SKIP() << "the sanitizers check memory through a pipe of their own, which a run "
                    "without a free descriptor cannot open: they report a fault that is none";
  }
  ScratchDir dir;
  const Outcome run = run_with_many_outputs(dir, true);
  EXPECT_EQ(run.code, 1) << run.out;
  expect_in_order(run.out, {"   (E-Output cannot be held)\n", kFailed});
  EXPECT_EQ(outputs_made(dir), 0);
}

// Address-space limits (ulimit -v of a batch system) across the range where
// the start-up, the Command file, the Auxiliary files, the first work files
// and the first statements take their memory. Wherever memory runs out, the
// run ends through its error exit: the storage report with the trace of where
// it ran out, exit code 1, no work file left (but the temporary LOG that the
// error exit names), and never an abort. The range is found by measuring, so
// that it follows the program's footprint: the lowest limit at which the
// sample completes, and the 2,500 KiB below it.
TEST(HostileRuns, AnAddressSpaceLimitEndsTheRunThroughItsErrorExit) {
  SKIP_UNDER_ASAN();
  std::map<std::string, long long> whole;
  {
    const LimitedRun free_run(0);
    ASSERT_EQ(free_run.run.code, 0) << free_run.run.out;
    whole = output_sizes(free_run.dir);
  }
  // Every limit above `ok` lets the sample complete as far as a step of 64 KiB tells.
  long long failing = 1024;
  long long ok = 1 << 20;
  ASSERT_EQ(LimitedRun(ok).run.code, 0);
  while (ok - failing > 64) {
    const long long mid = (failing + ok) / 2;
    (LimitedRun(mid).run.code == 0 ? ok : failing) = mid;
  }
  int started = 0;
  int out_of_memory = 0;
  int at_start_up = 0;
  std::set<std::string> traces;
  for (long long limit = ok - 2500; limit <= ok + 200; limit += 50) {
    SCOPED_TRACE("limit " + std::to_string(limit) + " KiB");
    const LimitedRun row(limit);
    const Outcome& run = row.run;
    // Below some limit the system cannot even load the program (or the shell
    // that starts it): nothing of it ran.
    if (run.code == 127 && !has(run.out, "(E-")) continue;
    ++started;
    ASSERT_TRUE(run.code == 0 || run.code == 1) << run.out;
    if (run.code == 0) {
      EXPECT_TRUE(has(run.out, kGood)) << run.out;
      EXPECT_EQ(output_sizes(row.dir), whole);
    } else {
      ++out_of_memory;
      EXPECT_TRUE(has(run.out, "(E-Insufficient memory)")) << run.out;
      EXPECT_TRUE(has(run.out, kFailed)) << run.out;
      // Where the run began, the storage report with the trace of where memory ran out; a
      // process without the memory to begin a run ends with the last two lines alone.
      if (run.out == "\n (E-Insufficient memory)\n" + std::string(kFailed) + "\n") {
        ++at_start_up;
      } else {
        const std::string trace = memory_trace(run.out);
        EXPECT_FALSE(trace.empty()) << run.out;
        traces.insert(trace);
        expect_in_order(run.out, {"%% Unable to allocate sufficient memory.", "(ERROR RETURN FROM ROUTINE: " +
                                      trace, "(E-Insufficient memory)", kFailed});
      }
    }
    for (const std::string& name : files_left(row.dir)) {
      if (name.rfind("vxx", 0) != 0) continue;
      EXPECT_TRUE(has(run.out, "(Output has also been written to log file '" + name + "'.)"))
          << name << "\n" << run.out;
    }
    // Every LOG the closing lines name is there.
    for (const std::string& name : logs_named(run.out)) {
      EXPECT_TRUE(row.dir.exists(name)) << name << "\n" << run.out;
    }
  }
  // The rows reach the program's own start-up and several steps after it (which steps a row of
  // 50 KiB meets follows when the heap grows and gives back, not only its peaks).
  EXPECT_GE(started, 24);
  EXPECT_GE(out_of_memory, 16);
  EXPECT_GE(at_start_up, 1);
  EXPECT_GE(traces.size(), 3u) << ::testing::PrintToString(traces);
}
