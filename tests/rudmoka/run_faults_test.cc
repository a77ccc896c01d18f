// Whole runs under faults from outside: runs side by side in one folder
// (each file a run deletes still locked at that moment), stop signals (one
// that ends a run, a second one, one while a run closes), writes that fail on
// a full disk at the creation records or the close of a new Header Array
// file and at the LOG's closing lines, and memory that runs out for good.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "rudmoka/run_start_end.h"
#include "run/stop_signals.h"
#include "run/units/unit_io.h"
#include "support/deadline.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/sweep_parts.h"
#include "support/test_terminal.h"
#include "tools/axfiles/sample_files.h"

namespace {

// The new files of the sample run with extra writes.
const std::vector<std::string> kOutputs = {"summary.har", "zonetext.txt", "sample.dis",
                                           "extra1.har", "sets1.har"};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The Command file of run K: the sample with extra writes, every new file
// named with the prefix "rK-".
std::string command_file_of_run(int k) {
  std::string text = axfiles::extras_write_command_file();
  for (const std::string& name : kOutputs) {
    text = replaced(text, name, "r" + std::to_string(k) + "-" + name);
  }
  return text;
}

// What a new file of run K holds, apart from the time it was made and its
// own name.
std::string content_of(const ScratchDir& dir, int k, const std::string& name) {
  const std::string prefix = "r" + std::to_string(k) + "-";
  const std::string content = content_without_stamps(dir, prefix + name);
  return name.ends_with(".har") ? content : replaced(content, prefix, "");
}

// A terminal that, at the first line of a run (or at the line holding
// LIMIT_AT), limits one file of that run to ROOM bytes (a full disk), or, at
// the line holding TRIGGER, raises SIGTERM.
class FaultTerminal : public TestTerminal {
 public:
  std::string limited;
  std::int64_t room = -1;
  std::string limit_at;
  std::string trigger;

  int write_line(std::string_view line) override {
    if (!limited.empty() && (limit_at.empty() || line.find(limit_at) != std::string_view::npos)) {
      limit_file_for_test(limited, room);
      limited.clear();
    }
    const int status = TestTerminal::write_line(line);
    if (!trigger.empty() && line.find(trigger) != std::string_view::npos) {
      trigger.clear();
      std::raise(SIGTERM);
    }
    return status;
  }
};

// The signals' own handling back, after a test that caught them.
void default_stop_signals() {
  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM}) {
    std::signal(number, SIG_DFL);
  }
}

// Polls DONE until it holds or SECONDS have passed: on a busy machine a
// process may take its time, and no fixed pause would be safe.
template <class Done>
bool within(int seconds, Done&& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool is_temporary(const std::string& name) { return name.rfind("vxx", 0) == 0; }

}  // namespace

// A clash of temporary names needs two runs to ask for one at nearly the same
// moment, so the eight runs are started together three times.
TEST(RunFaults, EightRunsSideBySideInOneFolderAgreeWithARunAlone) {
  ScratchDir dir;
  write_model_and_data(dir);
  for (int k = 0; k <= 8; ++k) dir.write("r" + std::to_string(k) + ".cmf", command_file_of_run(k));
  ASSERT_EQ(run_program(dir, "-cmf r0.cmf", "").code, 0);
  // Each run reports its exit code in a file.
  std::string script;
  for (int k = 1; k <= 8; ++k) {
    const std::string n = std::to_string(k);
    script += "(" + std::string(RUDMOKA_EXE) + " -cmf r" + n + ".cmf > r" + n + ".out 2>&1; echo $? > r" + n +
              ".code) & ";
  }
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(system_within(script + "wait"), 0);
    for (int k = 1; k <= 8; ++k) {
      SCOPED_TRACE(k);
      const std::string n = std::to_string(k);
      ASSERT_EQ(dir.read("r" + n + ".code"), "0\n") << dir.read("r" + n + ".out");
      for (const std::string& name : kOutputs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(content_of(dir, k, name), content_of(dir, 0, name));
      }
    }
    for (const std::string& name : files_left(dir)) ASSERT_FALSE(is_temporary(name)) << name;
  }
}

// Each file that a run deletes as its own is still locked at that moment,
// so that no other run can take it in between: the work files and the old
// versions of the outputs (a second run in the same folder), each as
// another run asking for its lock would find it (unlink_watch_preload).
TEST(RunFaults, AFileTheRunDeletesIsStillHeldAtItsDeletion) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", axfiles::extras_write_command_file() + "log file = run.log ;\n");
  const auto watched = [] {
    preload_into_program(UNLINK_WATCH_PRELOAD);
    setenv("RUD_UNLINK_NOTES", "unlinks.txt", 1);
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    const Outcome run = run_program_with(dir, "-cmf run.cmf", "", watched);
    ASSERT_EQ(run.code, 0) << run.out;
  }
  const std::vector<std::string> notes = lines_of(dir.read("unlinks.txt"));
  EXPECT_TRUE(std::ranges::any_of(notes, [](const std::string& note) { return has(note, "summary.har"); }))
      << dir.read("unlinks.txt");
  for (const std::string& note : notes) EXPECT_TRUE(note.starts_with("held ")) << note;
}

// Memory that runs out at an allocation of a run and, the few allocations
// later that what the run gives back allows, for good (alloc_fail_preload),
// at points spread over the run (past the start of the process, and a run
// may need fewer than it did the first time): however far its error exit
// gets, the run ends with exit code 1 and its closing line, every LOG that
// its closing lines name is there, every output it opened is kept, and no
// other work file is left. The first part runs the points; each other part
// one way of failing among the run's last allocations, below.
class RunFaults : public testing::TestWithParam<int> {};
constexpr int kRunFaultParts = 6;

TEST_P(RunFaults, MemoryThatRunsOutForGoodLeavesEveryLogTheRunNames) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", dir.read("sample.cmf") + "log file = run.log ;\n");
  const auto failing = [](long long left, int spared) {
    return [left, spared] {
      setenv("LD_PRELOAD", ALLOC_FAIL_PRELOAD, 1);
      setenv("RUD_ALLOCATIONS_COUNT", "allocations.txt", 1);
      if (left >= 0) setenv("RUD_ALLOCATIONS_LEFT", std::to_string(left).c_str(), 1);
      setenv("RUD_ALLOCATIONS_SPARED", std::to_string(spared).c_str(), 1);
    };
  };
  if (GetParam() == 0) {
    ASSERT_EQ(run_program_with(dir, "-cmf run.cmf", "", failing(-1, 0)).code, 0);
    const long long total = std::stoll(dir.read("allocations.txt"));
    constexpr int kPoints = 12;
    // The outputs of the run before stand as old versions, or (FRESH) are gone, so that the run
    // takes their free names for its new files.
    struct Way {
      int spared;
      bool fresh;
    };
    const Way ways[] = {{0, false}, {3, false}, {30, false}, {300, false}, {0, true}};
    for (int point = 1; point < kPoints; ++point) {
      for (const Way& way : ways) {
        const int spared = way.spared;
        const long long left = total * point / kPoints;
        SCOPED_TRACE(std::to_string(left) + " allocations, then " + std::to_string(spared) +
                     (way.fresh ? ", in a folder without old outputs" : ""));
        if (way.fresh) {
          for (const char* name : {"sample.dis", "summary.har", "zonetext.txt"}) {
            std::filesystem::remove(dir.path() / name);
          }
        }
        const Outcome run = run_program_with(dir, "-cmf run.cmf", "", failing(left, spared));
        EXPECT_TRUE(run.code == 1 ? has(run.out, kFailed) : run.code == 0 && has(run.out, kGood)) << run.out;
        // An output the run has opened is its result, never deleted as a work file.
        for (const char* name : {"sample.dis", "summary.har", "zonetext.txt"}) {
          if (has(run.out, "(Opened new file '" + std::string(name) + "'.)")) {
            EXPECT_TRUE(dir.exists(name)) << name << "\n" << run.out;
          }
        }
        const std::vector<std::string> named = logs_named(run.out);
        for (const std::string& name : named) EXPECT_TRUE(dir.exists(name)) << name << "\n" << run.out;
        for (const std::string& name : files_left(dir)) {
          if (!is_temporary(name)) continue;
          EXPECT_TRUE(std::ranges::count(named, name) == 1) << name << "\n" << run.out;
          std::filesystem::remove(dir.path() / name);
        }
      }
    }
    return;
  }
  // One allocation failing among the run's last ones, memory had again after it or never again
  // (SPARED 0), in a run with a LOG and in a Stored-input run with a Report and a LOG named on the
  // command line: the terminal's last result line, the LOG's one result line and the Report's
  // Status say what the exit code says, and the LOG has its closing lines.
  dir.write("run.sti", "rpt\nrun.rpt\ncmf\nsample.cmf\n");
  struct Late {
    const char* args;
    int last;
    int spared;
    // The LOG ends with the end time: memory lasted, or failed for good only once the end of
    // the run began (the lines before it, for good, leave a LOG ended by the run's last words).
    bool end_time;
  };
  const Late lates[] = {{"-cmf run.cmf", 30, 1000000000, true},
                        {"-cmf run.cmf", 10, 0, true},
                        {"-sti run.sti -log run.log", 10, 0, true},
                        {"-cmf sample.cmf -los run.log", 10, 0, true},
                        {"-cmf run.cmf", 60, 0, false}};
  static_assert(sizeof(lates) / sizeof(lates[0]) == kRunFaultParts - 1);
  const Late& late = lates[GetParam() - 1];
  // Each run makes its LOG and its Report afresh, the sound one that counts them too.
  const auto fresh = [&] {
    for (const char* name : {"run.log", "run.rpt"}) std::filesystem::remove(dir.path() / name);
  };
  // The outputs of a whole run stand as old versions for the sound run that counts the
  // allocations, and so for each run after it.
  ASSERT_EQ(run_program_with(dir, late.args, "", failing(-1, 0)).code, 0);
  fresh();
  ASSERT_EQ(run_program_with(dir, late.args, "", failing(-1, 0)).code, 0);
  const long long sound = std::stoll(dir.read("allocations.txt"));
  for (int k = 1; k <= late.last; ++k) {
    SCOPED_TRACE(std::string(late.args) + ": allocation " + std::to_string(sound - k) + " of " +
                 std::to_string(sound) + " failing, then " + std::to_string(late.spared) + " had");
    fresh();
    const Outcome run = run_program_with(dir, late.args, "", failing(sound - k, late.spared));
    ASSERT_TRUE(run.code == 0 || run.code == 1) << run.out;
    // A silent run that ran well shows no result.
    const std::optional<bool> shown = last_result_good(run.out);
    EXPECT_TRUE(run.code == 1 ? shown == false : shown != false) << run.out;
    const std::string log = dir.exists("run.log") ? dir.read("run.log") : "";
    EXPECT_EQ(last_result_good(log), std::optional<bool>(run.code == 0)) << log;
    EXPECT_EQ(count_of(log, kGood) + count_of(log, kFailed), 1u) << log;
    EXPECT_LE(count_of(log, "(E-Insufficient memory)"), 1u) << log;
    expect_in_order(log, {run.code == 1 ? "(E-Insufficient memory)" : "", run.code == 1 ? kFailed : kGood,
                          late.end_time ? " This run ended " : ""});
    if (dir.exists("run.rpt")) {
      const std::string report = dir.read("run.rpt");
      EXPECT_TRUE(has(report, run.code == 0 ? "Status = ok" : "Status = error")) << report;
      EXPECT_FALSE(has(report, run.code == 0 ? "Status = error" : "Status = ok")) << report;
      EXPECT_EQ(has(report, "Error = E-"), run.code == 1) << report;
    }
  }
}

// One allocation that fails, memory being had again after it (or, SPARED 0, for good), at
// moments of a run where it once left a file no line named, showed the internal-error box or
// blamed a file: every allocation from the start up to just past the first LOG's making (the
// getters asked before the LOG is set up, the first LOG's own making and opening), the
// opening of a new LOG, and each allocation while a held LOG or Report is copied beside its old
// version. The run either survives it or ends for want of memory and says so, blames no file,
// leaves no file that no line of its terminal names, and says an old version was deleted only
// when it was. Some hundreds of runs: each part of the sweep takes every sixth allocation of each
// stretch. A part goes on from the stretch's start up to its own first run that fails past the
// identification, and three allocations more. The runs of every part count their allocations
// alike (where one falls in a run can depend on the length of the folder's path, which is the
// same for every scratch folder), so the first such run of all the parts is none later, and
// together they run every allocation of the stretch up to three past it.
TEST_P(RunFaults, AnAllocationThatFailsEndsTheRunForWantOfMemoryNamingEveryFileLeft) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  struct Case {
    const char* name;
    const char* args;
    const char* old;   // a file of this name holds an old version before the run (none when empty)
    const char* from;  // the moment the allocations are counted from (the start when empty)
    int first;
    int last;          // -1: up to the first run that fails past its identification, and three more
    int spared;
  };
  constexpr int kOnce = 1000000000;
  const Case cases[] = {
      {"the start, with a held LOG", "-cmf sample.cmf -log run.log", "run.log", "", 0, -1, kOnce},
      {"the opening of a new LOG", "-cmf sample.cmf -log run.log", "", "open:run.log", 0, 2, kOnce},
      {"the copy of a held LOG", "-cmf sample.cmf -log run.log", "run.log", "new:.new", 0, 40, kOnce},
      {"the copy of a held LOG, for good", "-cmf sample.cmf -log run.log", "run.log", "new:.new", 0, 40, 0},
      {"the copy of a held Report", "-sti a.sti", "run.rpt", "new:.new", 0, 60, kOnce},
  };
  constexpr char kOldVersion[] = "the old version\n";
  for (const Case& c : cases) {
    ScratchDir dir;
    write_sample(dir);
    dir.write("a.sti", "rpt\nrun.rpt\ncmf\nsample.cmf\n");
    const std::vector<std::string> before = files_left(dir);
    int last = c.last;
    for (int k = c.first + GetParam(); last < 0 || k <= last; k += kRunFaultParts) {
      SCOPED_TRACE(std::string(c.name) + ": allocation " + std::to_string(k));
      if (*c.old != '\0') dir.write(c.old, kOldVersion);
      const Outcome run = run_program_with(dir, c.args, "", [&] {
        setenv("LD_PRELOAD", ALLOC_FAIL_PRELOAD, 1);
        setenv("RUD_ALLOCATIONS_LEFT", std::to_string(k).c_str(), 1);
        setenv("RUD_ALLOCATIONS_SPARED", std::to_string(c.spared).c_str(), 1);
        if (*c.from != '\0') setenv("RUD_ALLOCATIONS_FROM", c.from, 1);
      });
      // The shell that starts the program counts its own first allocations: a run it could
      // not start is none of the program's.
      if (run.out.starts_with("sh:")) continue;
      // The first run that fails after its identification lines has its first LOG.
      if (last < 0 && run.code == 1 && has(run.out, "This program accesses some of the routines")) last = k + 3;
      EXPECT_TRUE(run.code == 1 ? has(run.out, "(E-Insufficient memory)") && has(run.out, kFailed)
                                : run.code == 0 && has(run.out, kGood))
          << run.out;
      for (const char* blame : {"internal program error", "UNABLE TO OPEN", "in another application"}) {
        EXPECT_FALSE(has(run.out, blame)) << run.out;
      }
      if (*c.old != '\0' && !has(run.out, "(Existing file '" + std::string(c.old) + "' has been deleted.)")) {
        EXPECT_EQ(dir.read(c.old), kOldVersion) << run.out;
      }
      // A run that failed once it had its first LOG keeps a LOG, which it names last; that holds
      // the files it opened, and no mark of a copy.
      const std::vector<std::string> logs = logs_named(run.out);
      if (run.code == 1 && has(run.out, "This program accesses some of the routines")) {
        EXPECT_FALSE(logs.empty()) << run.out;
      }
      if (run.code == 1 && !logs.empty() && dir.exists(logs.back())) {
        const std::string log = dir.read(logs.back());
        EXPECT_FALSE(has(log, "$$$XYXYXY$$$")) << log;
        for (const std::string& line : lines_of(run.out)) {
          if (line.starts_with(" (Opened existing file")) {
            EXPECT_TRUE(has(log, line)) << line << "\n" << log;
          }
        }
      }
      for (const std::string& name : files_left(dir)) {
        if (std::ranges::count(before, name) == 1 || name == c.old) continue;
        EXPECT_TRUE(has(run.out, "'" + name + "'")) << name << " is left unnamed\n" << run.out;
        std::filesystem::remove(dir.path() / name);
      }
      ASSERT_LT(k, 3000) << "no run got past its identification";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, RunFaults, sweep_parts(kRunFaultParts), SweepPartName{kRunFaultParts});

// A real SIGTERM to the program while it runs. The program's output goes
// through a pipe of one page that the test stops reading once the
// preliminary pass begins: the program, blocked in a write before its end,
// gets the signal there and stops at the next line it writes.
TEST(RunFaults, SigtermEndsTheRunThroughItsErrorExit) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", dir.read("sample.cmf") + "log file = run.log ;\n");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  fcntl(out[0], F_SETPIPE_SZ, 4096);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    execl(RUDMOKA_EXE, RUDMOKA_EXE, "-cmf", "run.cmf", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  const Deadline deadline;
  std::string text;
  read_until(out[0], deadline, text,
             [](const std::string& read) { return read.ends_with("Beginning the preliminary pass"); });
  kill(child, SIGTERM);
  read_until(out[0], deadline, text);
  close(out[0]);
  const ChildEnd end = wait_child(child, deadline);
  ASSERT_TRUE(end.in_time && WIFEXITED(end.status)) << text;
  EXPECT_EQ(WEXITSTATUS(end.status), 1) << text;
  expect_in_order(text, {"\n %% Stopping this run: it has received the signal SIGTERM.\n",
                         "   (E-Run stopped by a signal)\n",
                         "   (ERROR RETURN FROM ROUTINE: Main Program)\n", kFailed});
  expect_in_order(dir.read("run.log"), {"(E-Run stopped by a signal)", kFailed, " This run ended "});
  for (const std::string& name : files_left(dir)) EXPECT_FALSE(is_temporary(name)) << name;
}

// SIGTERM at the moment a good run begins its closing lines (the first
// says that a file is deleted as asked for a run without error): the run
// has begun to end, and it ends as it would have, the file deleted, every
// closing line there, exit code 0. The signal comes from inside the program
// at that line (signal_at_line_preload), so its timing does not depend on
// the machine.
TEST(RunFaults, ASignalWhileAGoodRunClosesLeavesItsClosingAsItWas) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", dir.read("sample.cmf") + "log file = run.log ;\n");
  const std::string answers = "dro\ngone.txt\ncmf\nrun.cmf\n";
  const std::string first = " (Ran ok so deleting specified file)";
  dir.write("gone.txt", "x\n");
  const Outcome alone = run_program(dir, "", answers);
  ASSERT_EQ(alone.code, 0) << alone.out;
  const std::string log_alone = dir.read("run.log");
  dir.write("gone.txt", "x\n");
  const std::string command =
      "RUD_SIGTERM_AT='" + first.substr(1) + "' RUD_SIGTERM_SEEN=signal.seen LD_PRELOAD=" +
      SIGNAL_AT_LINE_PRELOAD +
      // A program built with the address sanitizer wants its own library first.
      " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" " + RUDMOKA_EXE +
      " < console.in > signalled.out 2>&1";
  const int status = system_within(command);
  const std::string out = dir.read("signalled.out");
  ASSERT_EQ(dir.read("signal.seen"), "caught\n") << out;
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_FALSE(has(out, "Stopping this run")) << out;
  EXPECT_FALSE(dir.exists("gone.txt"));
  // The closing lines, on the terminal and in the LOG up to its end time.
  auto closing = [&first](const std::string& text) {
    const std::size_t from = text.rfind(first);
    if (from == std::string::npos) return std::string();
    const std::size_t to = text.find(" This run ended ", from);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
  };
  ASSERT_TRUE(has(closing(alone.out), kGood)) << alone.out;
  ASSERT_TRUE(has(closing(log_alone), kGood)) << log_alone;
  EXPECT_EQ(closing(out), closing(alone.out));
  EXPECT_EQ(closing(dir.read("run.log")), closing(log_alone));
  EXPECT_TRUE(has(dir.read("run.log"), " This run ended "));
}

// The signal comes between two arrays written to the summary file: the run
// ends at its next line, keeps the summary file as it is and says so, and
// deletes its temporary files.
TEST(RunFaults, StopSignalWhileWritingKeepsTheNewFileAsIncomplete) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", dir.read("sample.cmf") + "log file = run.log ;\n");
  FaultTerminal terminal;
  terminal.trigger = "header 'FBRK'.)";
  catch_stop_signals();
  const int code = run_rudmoka({"-cmf", "run.cmf"});
  default_stop_signals();
  EXPECT_EQ(code, 1);
  expect_in_order(terminal.text(),
                  {"(Written real array, size 7x5x3x2x2, header 'FBRK'.)\n",
                   "\n %% Stopping this run: it has received the signal SIGTERM.\n",
                   "   (ERROR RETURN FROM ROUTINE: M00003)\n", "   (E-Run stopped by a signal)\n",
                   "   (ERROR RETURN FROM ROUTINE: Main Program)\n",
                   " (%%Information. Retained (possibly incomplete) file 'summary.har'.)\n",
                   kFailed});
  EXPECT_FALSE(has(terminal.text(), "Writing 'NVPA'"));
  EXPECT_TRUE(has(dir.read("run.log"), " This run ended "));
  EXPECT_EQ(files_left(dir),
            (std::vector<std::string>{"basedata.har", "rudmoka.axs", "rudmoka.axt", "run.cmf",
                                      "run.log", "sample.cmf", "sample.dis", "summary.har",
                                      "zonetext.txt"}));
}

// A stop signal ends the run at the next safe point after it came, whatever
// routine meets it there: one taken while the creation information of an
// old file is read is no problem with that information to warn about and
// go on from, and a range of a thousand million set elements stops at its
// next name (its element store file limited, lest it run on without the stop).
TEST(RunFaults, StopSignalEndsTheRunAtTheNextSafePointWhereverItComes) {
  ScratchDir dir;
  write_sample(dir);
  struct Case {
    const char* name;
    const char* statements;
    const char* trigger;
    std::vector<std::string> want;
    const char* never;
  };
  const std::string vxtog = "   (ERROR RETURN FROM ROUTINE: VXTOG )\n";
  const std::string stopped = "   (E-Run stopped by a signal)\n";
  const Case cases[] = {
      {"creation-information read", "", "(Opened existing file 'basedata.har'.)",
       {vxtog, stopped, "(ERROR RETURN FROM ROUTINE: RCREPW)", "(ERROR RETURN FROM ROUTINE: OPSFPN)"},
       "Problem in reading the"},
      {"preliminary pass", "", "Beginning the preliminary pass", {vxtog, stopped}, "Set 'WARE'"},
      {"between a read and the next", "", "header 'PPAY'.)", {vxtog, stopped},
       "Reading 'FIRMPRIMBUY'"},
      {"set range", "xset BIG (a1 - a999999999) ;\n", "(Opened new file 'vxxx1.inx'.)",
       {"   (ERROR RETURN FROM ROUTINE: MRSST )\n", stopped, "(ERROR RETURN FROM ROUTINE: MQPEST)"},
       "Attempting to write record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("run.cmf", dir.read("sample.cmf") + c.statements + "log file = run.log ;\n");
    FaultTerminal terminal;
    terminal.trigger = c.trigger;
    terminal.limited = "vxxx1.el2";
    terminal.room = 24 << 20;
    catch_stop_signals();
    const int code = run_rudmoka({"-cmf", "run.cmf"});
    default_stop_signals();
    EXPECT_EQ(code, 1);
    std::vector<std::string> want = {c.trigger,
                                     "\n %% Stopping this run: it has received the signal SIGTERM.\n"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    want.insert(want.end(), {"   (ERROR RETURN FROM ROUTINE: Main Program)\n", kFailed});
    expect_in_order(terminal.text(), want);
    EXPECT_FALSE(has(terminal.text(), c.never)) << terminal.text();
    for (const std::string& name : files_left(dir)) EXPECT_FALSE(is_temporary(name)) << name;
  }
}

// A full disk met by a write that is only handed on later: at the flush of
// the creation records or of the last arrays of the new summary file, or
// by the LOG's closing lines, which the never-failing line writer writes.
TEST(RunFaults, FailedWritesAtTheCreationRecordsTheCloseAndTheLogsEndFailTheRun) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", dir.read("sample.cmf") + "log file = run.log ;\n");
  {
    TestTerminal terminal;
    ASSERT_EQ(run_rudmoka({"-cmf", "run.cmf"}), 0) << terminal.text();
  }
  const std::int64_t summary_size = static_cast<std::int64_t>(dir.read("summary.har").size());
  const std::string log = dir.read("run.log");
  const std::size_t log_end = log.rfind("  \n  This run ended ");
  ASSERT_NE(log_end, std::string::npos) << log;
  const auto log_before_end = static_cast<std::int64_t>(log_end);
  struct Case {
    const char* name;
    const char* file;
    std::int64_t room;
    std::vector<std::string> want;
  };
  const std::vector<std::string> write_error = {"  ** ERROR during write to unit number",
                                                " Is the disk full?", "(E-WRITE ERROR)", kFailed};
  const Case cases[] = {
      {"creation records", "summary.har", 20, write_error},
      {"close", "summary.har", summary_size - 1, write_error},
      {"LOG's closing lines", "run.log", log_before_end,
       {kGood, " (Output has also been written to log file 'run.log'.)",
        "(%%Error. A write to the LOG file 'run.log' failed (No space left on device): the LOG "
        "is incomplete.)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each run starts from the same folder, so that the LOG is as long as the first one's.
    for (const char* name : {"run.log", "summary.har", "zonetext.txt", "sample.dis"}) {
      std::filesystem::remove(dir.path() / name);
    }
    FaultTerminal terminal;
    terminal.limited = c.file;
    terminal.room = c.room;
    EXPECT_EQ(run_rudmoka({"-cmf", "run.cmf"}), 1);
    expect_in_order(terminal.text(), c.want);
    EXPECT_FALSE(has(terminal.text(), "(E-Read error)")) << terminal.text();
    // The terminal's last result line and the LOG's say that the run failed.
    EXPECT_EQ(last_result_good(terminal.text()), std::optional<bool>(false)) << terminal.text();
    const std::string log = dir.read("run.log");
    EXPECT_EQ(last_result_good(log), std::optional<bool>(false)) << log;
  }
}

// A full disk met by an empty work file: the framing mark of the empty file
// is handed on at its rewind, which fails, and the end of the run still
// deletes the file.
TEST(RunFaults, EmptyWorkFilesOnAFullDiskAreDeleted) {
  ScratchDir dir;
  write_sample(dir);
  struct Case {
    const char* file;
    const char* opened;  // a line written once the file is open
  };
  const Case cases[] = {{"vxxx1.exs", "(Opened new file 'vxxx1.exs'.)"},
                        {"vxxx1.rdt", "(Data file with logical name 'basedata')"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FaultTerminal terminal;
    terminal.limited = c.file;
    terminal.limit_at = c.opened;
    terminal.room = 0;
    EXPECT_EQ(run_rudmoka({"-cmf", "sample.cmf"}), 1);
    expect_in_order(terminal.text(), {" Is the disk full?", "(ERROR RETURN FROM ROUTINE: CLSEQ )",
                                      kFailed});
    for (const std::string& name : files_left(dir)) EXPECT_FALSE(is_temporary(name)) << name;
    for (const char* name : {"summary.har", "zonetext.txt", "sample.dis"}) {
      std::filesystem::remove(dir.path() / name);
    }
  }
}

// A file-size limit (ulimit -f of a batch system), set before the program
// starts: whichever file first grows past it, the run ends as after a full
// disk, with the write error, exit code 1, the files it was writing retained
// as incomplete and its work files deleted, instead of being killed by SIGXFSZ.
TEST(RunFaults, AFileSizeLimitFailsTheWriteThatPassesIt) {
  // Four copies of the largest coefficient make the file named grow past the limit first.
  const auto four_times = [](const std::string& statement) {
    std::string lines;
    for (int k = 0; k < 4; ++k) lines += statement + "\n";
    return lines;
  };
  struct Row {
    const char* what;
    std::string extra;  // statements after the sample's own
    const char* log;    // the LOG file asked for, if any
    long long limit;
    std::vector<std::string> error;  // lines of the error report, in order
    std::vector<std::string> retained;
    std::vector<std::string> kept;  // work files a failed run keeps on purpose
    int zones = 0;                   // data of so many zones and 25 wares (0: the sample's own)
  };
  const Row rows[] = {
      {"summary file", "", "", 8 << 10, {" File too large", "(E-WRITE ERROR)", "CLNWHF"},
       {"summary.har", "zonetext.txt", "sample.dis"}, {}},
      // The limit passed within the handing on of an array's records: no whole write of it.
      {"summary file, within an array", "", "", 1000 << 10,
       {" Writing 'VALIMPORTS'\n  \n   ** ERROR during write to unit number", " File too large",
        "(E-WRITE ERROR)", "PUT7RE"},
       {"summary.har", "zonetext.txt", "sample.dis"}, {}, 40},
      {"text output", four_times("xwrite NVFA to file zonetext ;"), "", 20 << 10,
       {" File too large", "(E-WRITE ERROR in VXTOW)", "RWR7TX"}, {"zonetext.txt"}, {}},
      {"element store of a set range", "xset BIG (a1 - a999999999) ;\n", "", 1 << 20,
       {" File too large", "(ERROR RETURN FROM ROUTINE: MRPTRC)", "(E-WRITE ERROR)", "MRSST"},
       {}, {"vxxx1.log"}},
      {"LOG", four_times("xwrite NVFA to terminal ;"), "run.log", 20 << 10,
       {" File too large", "(E-WRITE ERROR in VXTOW)",
        "(%%Error. A write to the LOG file 'run.log' failed (File too large): the LOG is "
        "incomplete.)"},
       {"summary.har"}, {}},
      {"Display file", four_times("xdisplay NVFA ;"), "", 20 << 10,
       {" File too large", "(E-WRITE ERROR in VXTOW)", "MQDSP",
        "(%%Error. A write to file 'sample.dis' failed (File too large): the file is incomplete.)"},
       {"summary.har", "sample.dis"}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScratchDir dir;
    write_sample(dir);
    if (row.zones > 0) {
      axfiles::DataOptions data;
      data.zones = row.zones;
      data.wares = 25;
      axfiles::write_base_data(dir.path(), data);
    }
    dir.write("x.cmf", dir.read("sample.cmf") + row.extra);
    const std::string log = *row.log ? std::string(" -log ") + row.log : "";
    const Outcome run = run_program(dir, "-cmf x.cmf" + log, "", 0, row.limit);
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, row.error);
    // The run goes no further than the failed write.
    EXPECT_FALSE(has(run.out.substr(std::min(run.out.find(" File too large"), run.out.size())), "(Written "))
        << run.out;
    std::vector<std::string> retained;
    for (const std::string& line : lines_of(run.out)) {
      const std::string mark = "Retained (possibly incomplete) file '";
      if (const std::size_t at = line.find(mark); at != std::string::npos) {
        const std::size_t from = at + mark.size();
        retained.push_back(line.substr(from, line.find('\'', from) - from));
      }
    }
    EXPECT_EQ(retained, row.retained) << run.out;
    EXPECT_TRUE(has(run.out, kFailed)) << run.out;
    for (const std::string& name : retained) {
      EXPECT_LE(std::filesystem::file_size(dir.path() / name), static_cast<std::uintmax_t>(row.limit));
    }
    std::vector<std::string> left;
    for (const std::string& name : files_left(dir)) {
      if (is_temporary(name)) left.push_back(name);
    }
    EXPECT_EQ(left, row.kept);
  }
}
