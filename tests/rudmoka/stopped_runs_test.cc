// Whole runs stopped or failed the way schedulers, wrappers and tired users
// stop programs: two signals that come together, a later one while the stop
// is under way, one between two transfers to a file, the signals of batch
// schedulers, a soft CPU-time limit, the last lines blocked on a pipe nobody
// reads, a file-size limit that leaves an earlier output unfinished, memory
// running out inside the error exit, a Command-file line with text far beyond
// its columns, a terminal output that cannot be written, a LOG on a full
// disk. Each run must end with the exit code the README gives, its work
// files gone, and its outputs and LOG named as they were left.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/process_counts.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/sweep_parts.h"
#include "tools/axfiles/sample_files.h"

namespace {

constexpr char kRetained[] = "(%%Information. Retained (possibly incomplete) file '";
constexpr char kStopped[] = "(E-Run stopped by a signal)";

std::string stopping(const char* signal) {
  return "%% Stopping this run: it has received the signal " + std::string(signal) + ".";
}

// The line LINE with the report of a SIGTERM taken there, at once after it.
std::string stopped_at(const std::string& line) { return line + "\n  \n " + stopping("SIGTERM"); }

// What a run left: its exit code (-N when signal N ended it, -1000 when it did
// not end in time and was killed), its terminal output and its standard error.
struct Ended {
  int code = 0;
  std::string out;
  std::string err;
  double seconds = 0.0;
  std::chrono::steady_clock::time_point at{};  // when it ended
};

// How one run is started.
struct Start {
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env = {};
  rlim_t cpu_seconds = 0;        // soft CPU-time limit
  rlim_t file_size_bytes = 0;    // ulimit -f
  rlim_t address_space_kib = 0;  // ulimit -v
  std::string out_to = {};  // a device for standard output in place of the pipe
  std::function<void()> in_child = {};  // done in the run's folder just before the program starts
  // With the run under way and its terminal output the pipe OUT_READ: what the test does
  // (it may leave the pipe unread); the output is then read to its end.
  std::function<void(pid_t, int out_read)> meanwhile = {};
  std::vector<int> ignored = {};  // signals ignored when the program starts (nohup, a shell's `&`)
  std::vector<int> blocked = {};  // signals blocked when the program starts (the caller's mask)
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// The program with the preload LIBRARY loaded (signal_at_line_preload by default).
Environment with_preload(const char* library = SIGNAL_AT_LINE_PRELOAD) {
  // A program built with the address sanitizer wants its own library first.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string before = asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "";
  return {{"LD_PRELOAD", library},
          {"ASAN_OPTIONS", before + "verify_asan_link_order=0"}};
}

// The signal_at_line_preload settings that send SIGNAL when the program writes AT, and again
// AGAIN_MS later when not negative.
Environment signal_at(const std::string& at, int signal, int again_ms = -1) {
  Environment env = with_preload();
  env.emplace_back("RUD_SIGTERM_AT", at);
  env.emplace_back("RUD_SIGNAL", std::to_string(signal));
  if (again_ms >= 0) env.emplace_back("RUD_SIGNAL_AGAIN_MS", std::to_string(again_ms));
  return env;
}

Ended run_in(const ScratchDir& dir, const Start& start) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {-1, "no pipe", "", 0.0};
  const auto began = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(start.out_to.empty() ? out[1] : open(start.out_to.c_str(), O_WRONLY | O_NOCTTY), 1);
    dup2(err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    const auto limit = [](int resource, rlim_t value) {
      rlimit r{};
      getrlimit(resource, &r);
      r.rlim_cur = value;
      setrlimit(resource, &r);
    };
    if (start.cpu_seconds > 0) limit(RLIMIT_CPU, start.cpu_seconds);
    if (start.file_size_bytes > 0) limit(RLIMIT_FSIZE, start.file_size_bytes);
    if (start.address_space_kib > 0) limit(RLIMIT_AS, start.address_space_kib * 1024);
    for (const auto& [name, value] : start.env) setenv(name.c_str(), value.c_str(), 1);
    if (start.in_child) start.in_child();
    // As a shell starts a program: none blocked or ignored but those the row names.
    sigset_t mask;
    sigemptyset(&mask);
    for (int number : start.blocked) sigaddset(&mask, number);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    for (int number = 1; number < NSIG; ++number) std::signal(number, SIG_DFL);
    for (int number : start.ignored) std::signal(number, SIG_IGN);
    std::vector<char*> argv{const_cast<char*>(RUDMOKA_EXE)};
    for (const std::string& a : start.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(RUDMOKA_EXE, argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Ended ended;
  std::thread err_reader([&] { ended.err = read_to_end(err[0]); });
  if (start.meanwhile) start.meanwhile(pid, out[0]);
  std::thread out_reader([&] { ended.out = read_to_end(out[0]); });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  bool ended_in_time = true;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ended_in_time = false;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ended.at = std::chrono::steady_clock::now();
  ended.seconds = std::chrono::duration<double>(ended.at - began).count();
  out_reader.join();
  err_reader.join();
  close(out[0]);
  close(err[0]);
  ended.code = !ended_in_time ? -1000 : WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return ended;
}

bool is_work_file(const std::string& name) { return name.rfind("vxx", 0) == 0; }

// The lines each row expects, in order, in what the run left for the user: its terminal
// output followed by its LOG.
struct Row {
  std::string name;
  std::string command_file;  // run.cmf; the sample's own when empty
  Start start;
  int code;
  std::vector<std::string> lines;
  std::vector<std::string> err_lines = {};
  std::vector<std::string> absent = {};  // lines that must not be there
  std::vector<std::string> report = {};  // lines of the Report file x.rpt, in order
  // Seconds from the first signal to the end, at most (kStopEndsSeconds); when given, the
  // program's own clock must show its wait for room ending a second after the first signal.
  double within = 0.0;
  std::vector<std::string> not_left = {};  // files that must not be left
  // Files that another program made during the run, each with the file whose bytes it was
  // made from: left as that program made them.
  std::vector<std::pair<std::string, std::string>> others = {};
  std::function<void(const ScratchDir&)> before = {};  // puts old files into the folder
  std::vector<std::string> kept = {};                  // files that must be there after the run
  std::string stored_input = {};         // x.sti; one that asks for x.rpt and takes run.cmf when empty
  std::vector<std::string> unchanged = {};  // old versions (old_version) that must be left as they were
  // Outputs with the end of the last line the run wrote into them (empty: the file is empty).
  std::vector<std::pair<std::string, std::string>> last_line = {};
};

// Why a small disk cannot be had, by the step of mount_small_disk that failed (0: it can).
constexpr const char* kNoSmallDisk[] = {"", "no private mount namespace may be made here (unshare -m)",
                                        "mounts cannot be made private here",
                                        "no file system in memory (tmpfs) may be mounted here"};

// Mounts a file system of KIB KiB in memory on the folder NAME of the current folder, in a
// mount namespace of the calling process's own (the run's child, before the program starts),
// as a full disk where the program writes there: 0, or the step that failed (kNoSmallDisk).
int mount_small_disk(const char* name, int kib) {
  if (unshare(CLONE_NEWNS) != 0) return 1;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 2;
  mkdir(name, 0755);
  const std::string size = "size=" + std::to_string(kib) + "k";
  return mount("tmpfs", name, "tmpfs", 0, size.c_str()) != 0 ? 3 : 0;
}

// True when a child can mount a small disk in a scratch folder; else the reason in WHY.
bool small_disk_possible(std::string& why) {
  const ScratchDir dir;
  const pid_t pid = fork();
  if (pid == 0) _exit(chdir(dir.path().c_str()) != 0 ? 1 : mount_small_disk("disk", 4));
  int status = 0;
  waitpid(pid, &status, 0);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  why = kNoSmallDisk[code >= 0 && code < 4 ? code : 1];
  return code == 0;
}

// Puts an old version of the output NAME into the folder before the run.
std::function<void(const ScratchDir&)> old_version(std::string name) {
  return [name](const ScratchDir& dir) { dir.write(name, "an old version\n"); };
}

// The sample's console output and LOG as a run with the LOG x.log leaves them.
std::string seen(const ScratchDir& dir, const Ended& ended) {
  return ended.out + (dir.exists("x.log") ? dir.read("x.log") : std::string());
}

// Leaves the pipe of the process PID unread until it has ended (it is not reaped), or SECONDS
// have passed; true when it ended.
bool ends_unread(pid_t pid, double seconds) {
  const Deadline deadline(seconds);
  for (;;) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      return true;
    }
    if (deadline.passed()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Once the run PID waits (for room in its full pipe), one SIGTERM; the pipe stays unread until
// the run has ended.
void stop_once_waiting(pid_t pid, int) {
  EXPECT_TRUE(waits(pid, 60));
  kill(pid, SIGTERM);
  EXPECT_TRUE(ends_unread(pid, kStopEndsSeconds)) << "the stopped run went on waiting for room";
}

// Once the run PID's terminal output is a full pipe (its note filled.note made) and it waits
// for room there, one SIGTERM, its moment noted in signal.time; then the pipe is read again at
// once up to READ_UP_TO (the line that waited), the rest later, or when that is empty, left
// unread until the run has ended.
std::function<void(pid_t, int)> stop_when_filled(std::string read_up_to) {
  return [read_up_to](pid_t pid, int out_read) {
    const Deadline deadline;
    while (!std::filesystem::exists("filled.note") && !deadline.passed()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(waits(pid, kWaitSeconds)) << "the run never waited for room";
    const auto sent = std::chrono::steady_clock::now().time_since_epoch();
    std::ofstream("signal.time")
        << std::chrono::duration_cast<std::chrono::nanoseconds>(sent).count();
    kill(pid, SIGTERM);
    if (read_up_to.empty()) {
      EXPECT_TRUE(ends_unread(pid, kStopEndsSeconds)) << "the stopped run went on waiting for room";
      return;
    }
    std::string taken;
    EXPECT_TRUE(read_until(out_read, Deadline(), taken,
                           [&](const std::string& t) { return t.ends_with(read_up_to); }));
  };
}

// A run with ARGS whose reader takes the terminal output up to TEXT and goes away, the run held
// at its first copy of that line (the terminal's, or the LOG's where the terminal shows none)
// until it has.
Start reader_gone_at(const std::vector<std::string>& args, const std::string& text) {
  Start gone{args, with_preload()};
  gone.env.emplace_back("RUD_PAUSE_AT", text);
  gone.env.emplace_back("RUD_PAUSE_UNTIL_UNREAD", "1");
  gone.env.emplace_back("RUD_PAUSE_MS", "30000");
  gone.meanwhile = [text](pid_t, int out_read) {
    std::string taken;
    EXPECT_TRUE(read_until(out_read, Deadline(), taken,
                           [&](const std::string& t) { return has(t, text); }));
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, out_read);
    close(nothing);
  };
  return gone;
}

// Seconds from the first signal that signal_at_line_preload sent (its note in DIR) to the end
// of the run.
double seconds_after_signal(const ScratchDir& dir, const Ended& ended) {
  const std::string sent = dir.exists("signal.time") ? dir.read("signal.time") : "0";
  const auto at = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(std::stoll(sent)));
  return std::chrono::duration<double>(ended.at - at).count();
}

// What the program's own clock says of its wait for room after a stop, as signal_at_line_preload
// noted it in DIR (wait.note): empty when it set its wake timer off after the first stop signal,
// and each time a second after the moment its handler took that signal; else what was not so.
std::string wake_not_a_second_after_first_stop(const ScratchDir& dir) {
  if (!dir.exists("wait.note")) return "the program's handler and wake timer left no note";
  std::istringstream note(dir.read("wait.note"));
  std::string word;
  long long at = 0;
  long long began = -1;  // the handler of the first stop signal began
  long long taken = -1;  // and ended
  std::vector<long long> wakes;
  while (note >> word >> at) {
    if (word == "stop" && began < 0) began = at;
    if (word == "taken" && began >= 0 && taken < 0) taken = at;
    if (word == "wake" && began >= 0) wakes.push_back(at);
  }
  if (taken < 0) return "no stop signal was taken";
  if (wakes.empty()) return "no wake was set off once the stop signal was taken";
  for (const long long wake : wakes) {
    const long long from_first = wake - 1'000'000'000;
    if (from_first < began || from_first > taken) {
      return "a wake set off " + std::to_string((wake - began) / 1'000'000) +
             " ms after the first stop signal came";
    }
  }
  return "";
}

// Some hundred rows, each a whole run, some of which wait a second or more: each part of the
// sweep runs every eighth row.
class StoppedRuns : public testing::TestWithParam<int> {};
constexpr int kRowParts = 8;

TEST_P(StoppedRuns, EachEndsAsTheReadmeSays) {
  const std::vector<std::string> log_args = {"-cmf", "run.cmf", "-log", "x.log"};
  const std::vector<std::string> stopped_ends = {stopping("SIGTERM"), kStopped, kFailed};
  std::vector<Row> rows;
  // Two signals 10 ms apart (a process-group kill and a wrapper that forwards it, or Ctrl-C
  // pressed twice) at three moments: the same stop.
  // The run is held for 100 ms at its stop line, so that the second comes while it is under way.
  for (const char* at : {"--> Reading the Command file.", "Beginning the preliminary pass",
                         "Writing 'NVPA'"}) {
    Start twice{log_args, signal_at(at, SIGTERM, 10)};
    twice.env.emplace_back("RUD_PAUSE_AT", "%% Stopping this run");
    twice.env.emplace_back("RUD_PAUSE_MS", "100");
    rows.push_back({at, "", twice, 1, stopped_ends});
  }
  // A later signal, while the stop is under way (held at PAUSE_AT until it is sent): the run
  // ends at once with that signal's status, but its work files go first, and the empty files of
  // the outputs it has taken and not yet opened, however many: each only while its name still
  // leads to the run's own file. The outputs are taken before the base data are opened.
  {
    const auto late = [&](const std::string& at, const std::string& pause_at, Environment env) {
      Start start{log_args, std::move(env)};
      start.env.insert(start.env.end(), {{"RUD_SIGTERM_AT", at},
                                         {"RUD_SIGNAL_AGAIN_MS", "1300"},
                                         {"RUD_PAUSE_AT", pause_at},
                                         {"RUD_PAUSE_UNTIL_AGAIN", "1"},
                                         {"RUD_PAUSE_MS", "30000"}});
      return start;
    };
    // The outputs of a run in a fresh folder, made at its start, are its results, not work files.
    rows.push_back({"a later signal", "",
                    late("Writing 'NVPA'", "(ERROR RETURN FROM ROUTINE: Main Program)", with_preload()),
                    -SIGTERM, {stopping("SIGTERM"), kStopped}, {}, {}, {}, 0.0, {}, {}, nullptr,
                    {"sample.dis", "summary.har", "zonetext.txt"}});
    const char* base_data_opened = "(Opened existing file 'basedata.har'.)";
    const char* stop_line = "%% Stopping this run";
    const std::vector<std::string> ended_at_its_stop_line = {stopping("SIGTERM")};
    std::string outputs;
    std::vector<std::string> output_names;
    for (int k = 1; k <= 80; ++k) {
      const std::string file = "c" + std::to_string(k);
      outputs += "xfile (new) " + file + " \"" + file + ".har\" ;\n" +
                 "xtransfer \"HCNT\" from file basedata to file " + file + " ;\n";
      output_names.push_back(file + ".har");
    }
    // The empty file put in place of an old output is what the name holds from then on: it
    // stays, never deleted as a work file.
    rows.push_back({"a later signal once an old output is replaced", "",
                    late("(Existing file 'summary.har' has been deleted.)", stop_line, with_preload()),
                    -SIGTERM, ended_at_its_stop_line, {}, {}, {}, 0.0, {}, {},
                    old_version("summary.har"), {"summary.har"}});
    rows.push_back({"a later signal with 80 outputs taken", outputs,
                    late(base_data_opened, stop_line, with_preload()), -SIGTERM, ended_at_its_stop_line, {},
                    {"(Opened new file 'c1.har'.)"}, {}, 0.0, output_names});
    // A work file that another program removed and made again (its file now).
    Environment remade = with_preload(OUTSIDE_ACTS_PRELOAD);
    remade[0].second += std::string(":") + SIGNAL_AT_LINE_PRELOAD;
    remade.emplace_back("RUD_ACT_AT", "made:vxxx1.exs");
    remade.emplace_back("RUD_ACT", "remake vxxx1.exs basedata.har");
    rows.push_back({"a later signal with a work file made again by another program", "",
                    late(base_data_opened, stop_line, remade), -SIGTERM, ended_at_its_stop_line, {},
                    {}, {}, 0.0, {}, {{"vxxx1.exs", "basedata.har"}}});
    // A later signal in a run whose LOG (and Report) is held over an old file: what keeps the
    // LOG's lines stays, named on standard error (the loop below reads that file): the first
    // LOG, or once the lines are whole in it, the run's own copy beside the old LOG. A copy that
    // holds them only in part goes, as a work file, and so do the run's own Report files. The
    // old versions stay as they were.
    struct HeldForm {
      const char* name;
      std::vector<std::string> args;
      std::vector<std::string> old;
      bool silent;
    };
    const HeldForm forms[] = {
        {"a held LOG", log_args, {"x.log"}, false},
        {"a held -los LOG", {"-cmf", "run.cmf", "-los", "x.log"}, {"x.log"}, true},
        {"a Stored-input run with a held LOG and Report", {"-sti", "x.sti", "-log", "x.log"}, {"x.log", "x.rpt"},
         false}};
    const char* copy_begins = "$$$XYXYXY$$$";  // the temporary LOG's end mark, written as its copy begins
    const std::string kept_in = " (The LOG of this run is in file '";
    for (const HeldForm& form : forms) {
      struct Moment {
        const char* name;
        const char* at;
        std::string pause_at;
        int pause_nth;
        std::string named;
      };
      // The copy's line of the Auxiliary file's opening follows the terminal's and the first LOG's.
      const Moment moments[] = {
          {"as the Command file is read", "--> Reading the Command file.", stop_line, 1, "vxxx1.log'.)"},
          {"once the LOG's lines are copied", copy_begins, stop_line, 1, "vxxx-"},
          {"before the LOG's lines are copied", copy_begins, copy_begins, 1, "vxxx1.log'.)"},
          {"while the LOG's lines are copied", copy_begins, "(Opened existing file 'rudmoka.axs'.)",
           form.silent ? 2 : 3, "vxxx1.log'.)"}};
      for (const Moment& m : moments) {
        Start start = late(m.at, m.pause_at, with_preload());
        start.args = form.args;
        start.env.emplace_back("RUD_PAUSE_AT_NTH", std::to_string(m.pause_nth));
        // The second signal comes while the run is held at its stop line, or before that line.
        const bool at_stop_line = !form.silent && m.pause_at == stop_line;
        rows.push_back({std::string("a later signal ") + m.name + ", " + form.name, "", start, -SIGTERM,
                        at_stop_line ? ended_at_its_stop_line : std::vector<std::string>{}, {kept_in + m.named}, {},
                        {}, 0.0, {}, {}, [old = form.old](const ScratchDir& dir) {
                          for (const std::string& name : old) dir.write(name, "an old version\n");
                        },
                        {}, "", form.old});
      }
    }
    // The Report's lines copied beside its old version (the LOG under its own name): the copy
    // goes with the run's own Report file, and the old version stays.
    Start report_copied = late("STI file = x.sti", stop_line, with_preload());
    report_copied.args = {"-sti", "x.sti", "-log", "x.log"};
    report_copied.env.emplace_back("RUD_SIGTERM_AT_NTH", "2");
    rows.push_back({"a later signal once a held Report's lines are copied", "", report_copied, -SIGTERM,
                    ended_at_its_stop_line, {}, {}, {}, 0.0, {}, {}, old_version("x.rpt"), {}, "", {"x.rpt"}});
    // A LOG statement's LOG over an old version, with no first LOG to copy (the menu's LOG given
    // up): the run's own file is the LOG from its banner on.
    Start begun = late("This VANTREX log file was created", stop_line, with_preload());
    begun.args = {"-sti", "x.sti"};
    begun.env.emplace_back("RUD_SIGTERM_AT_NTH", "3");  // the menu's LOG had the second banner
    rows.push_back({"a later signal once a LOG statement's LOG is begun beside its old version",
                    "log file = x.log ;\n", begun, -SIGTERM, ended_at_its_stop_line, {kept_in + "vxxx-"}, {}, {},
                    0.0, {}, {}, old_version("x.log"), {}, "log\nb\nv.log\n-log\ncmf\nrun.cmf\n", {"x.log"}});
    // A LOG opened under a name that proves to be an output leaves it for a name of the run's own.
    Start moved = late("E-New file would delete", "(ERROR RETURN FROM ROUTINE: Main Program)", with_preload());
    moved.args = {"-cmf", "run.cmf", "-log", "summary.har"};
    rows.push_back({"a later signal once a LOG has left an output's name", "", moved, -SIGTERM,
                    {"(E-New file would delete an input file)"}, {kept_in + "vxxx1.log'.)"}, {}, {}, 0.0,
                    {"summary.har"}});
  }
  // A stop while the line that says an old output was deleted waits for room in a full pipe,
  // its reader back within the second (the wake held off, so that a slow test's reader is back
  // in time): the line reaches the terminal (which the reader takes up to it) and the LOG whole,
  // and the stop is taken after it.
  {
    const std::string deleted = "(Existing file 'sample.dis' has been deleted.)";
    Start waiting{log_args, with_preload()};
    waiting.env.emplace_back("RUD_WAKE_HELD", "1");
    waiting.env.emplace_back("RUD_FILL_BEFORE_AT", deleted);
    waiting.env.emplace_back("RUD_FILLED_NOTE", "filled.note");
    waiting.meanwhile = stop_when_filled(deleted);
    rows.push_back({"a stop while the deletion line waits for room", "", waiting, 1,
                    {stopping("SIGTERM"), kStopped, kFailed, deleted, stopping("SIGTERM"),
                     kStopped, kFailed},
                    {}, {"WRITE ERROR"}, {}, 0.0, {}, {},
                    old_version("sample.dis")});
  }
  // A stop that has come before an old output is replaced is taken first: the old version stays
  // as it was, and no line says it was deleted. Once replaced, the run's file stays under the
  // name whatever ends the run, a failed write of the line that says so too, and is named as an
  // output of a failed run is. A stop that comes with that line is taken there: the run's file
  // stays empty, nothing written into it. So for the outputs of the model, the Display file and
  // the output of an xfile statement.
  struct Replaced {
    std::string name;
    std::string line_before;
    std::string command_file = "";
  };
  const Replaced replaced_outputs[] = {
      {"summary.har", "(Data file with logical name 'summary')"},
      {"zonetext.txt", "(Data file with logical name 'zonetext')"},
      {"sample.dis", "(Range test of initial values will produce warnings.)"},
      {"copy1.har", "(Data file with logical name 'copy1')",
       "xfile (new) copy1 \"copy1.har\" ;\nxtransfer \"HCNT\" from file basedata to file copy1 ;\n"}};
  for (const auto& [name, line_before, command_file] : replaced_outputs) {
    const std::string deleted = "(Existing file '" + name + "' has been deleted.)";
    const std::string retained = kRetained + name + "'.)";
    rows.push_back({"a stop just before " + name + " is replaced", command_file,
                    {log_args, signal_at(line_before, SIGTERM)}, 1, stopped_ends, {}, {deleted, retained},
                    {}, 0.0, {}, {}, old_version(name), {}, {}, {name}});
    Start lost{log_args, with_preload()};
    lost.env.emplace_back("RUD_FAIL_ONCE_AT", deleted);
    rows.push_back({"a failed write of the line that says " + name + " was replaced", command_file, lost, 1,
                    {deleted, "(E-WRITE ERROR", retained, kFailed}, {}, {}, {}, 0.0, {}, {},
                    old_version(name), {name}});
    rows.push_back({"a stop at the line that says " + name + " was replaced", command_file,
                    {log_args, signal_at(deleted, SIGTERM)}, 1,
                    {stopped_at(deleted), kStopped, retained, kFailed}, {}, {}, {}, 0.0, {}, {},
                    old_version(name), {name}, {}, {}, {{name, ""}}});
  }
  // A stop that comes as a line of the text file is written is taken at its next line: the file
  // ends with the line the signal came with.
  rows.push_back({"a stop at a line of the text file", "", {log_args, signal_at("!%1=zone1", SIGTERM)}, 1,
                  {stopping("SIGTERM"), kStopped, kRetained + std::string("zonetext.txt'.)"), kFailed}, {}, {},
                  {}, 0.0, {}, {}, nullptr, {}, {}, {},
                  {{"zonetext.txt", "!%1=zone1"}}});
  // Without a LOG, a stop that comes with a terminal line is taken at once after it; so is one
  // that comes with the third line that holds a text.
  {
    const std::vector<std::string> no_log = {"-cmf", "run.cmf"};
    rows.push_back({"a stop at a terminal line of a run without a LOG", "",
                    {no_log, signal_at("Writing 'NVPA'", SIGTERM)}, 1,
                    {stopped_at(" Writing 'NVPA'"), kStopped, kRetained + std::string("summary.har'.)"), kFailed}});
    Start third{no_log, signal_at("Formula for 'rT", SIGTERM)};
    third.env.emplace_back("RUD_SIGTERM_AT_NTH", "3");
    rows.push_back({"a stop at the third terminal line that holds a text, without a LOG", "", third, 1,
                    {"  Formula for 'rTF'\n", stopped_at("  Formula for 'rTPD'"), kStopped, kFailed}, {},
                    {"Formula for 'rTPI'"}});
  }
  // The same without a Command file, where a data file named over an old version is written
  // beside it and put in place once every file is named.
  {
    Start lost{{"-sti", "x.sti", "-log", "x.log"}, with_preload()};
    lost.env.emplace_back("RUD_FAIL_ONCE_AT", "(Existing file 'out.har' has been deleted.)");
    rows.push_back({"a failed write of the line that says a held data file was replaced", "", lost, 1,
                    {"(E-WRITE ERROR", kRetained + std::string("out.har'.)"), kFailed}, {},
                    {"(File 'out.har' is left as it was"}, {}, 0.0, {}, {}, old_version("out.har"),
                    {"out.har"}, std::string("\n") + kFileAnswers});
    // A stop with the line that says a held data file or Display file was replaced: the run's
    // file is in place, named as an output of a stopped run is.
    for (const std::string name : {"out.har", "out.dis"}) {
      const std::string deleted = "(Existing file '" + name + "' has been deleted.)";
      rows.push_back({"a stop at the line that says a held " + name + " was replaced", "",
                      {{"-sti", "x.sti", "-log", "x.log"}, signal_at(deleted, SIGTERM)}, 1,
                      {stopped_at(deleted), kStopped, kRetained + name + "'.)", kFailed}, {},
                      {"(File '" + name + "' is left as it was"}, {}, 0.0, {}, {}, old_version(name), {name},
                      std::string("\n") + kFileAnswers});
    }
    // A store-inputs file whose share of the answers a second one ended, put in place once the
    // Command file is read.
    Start ended{{"-sti", "x.sti", "-log", "x.log"}, with_preload()};
    ended.env.emplace_back("RUD_FAIL_ONCE_AT", "(Existing file 'old.sti' has been deleted.)");
    rows.push_back({"a failed write of the line that says an ended store-inputs file was replaced", "", ended, 1,
                    {"(E-WRITE ERROR", kFailed}, {},
                    {"(File 'old.sti' is left as it was", "(Inputs are stored on file 'vxxx"}, {}, 0.0, {}, {},
                    old_version("old.sti"), {"old.sti"}, "sif\nold.sti\nsif\nnew.sti\ncmf\nrun.cmf\n"});
  }
  // The signals of batch schedulers, and of users (SIGQUIT).
  const std::pair<int, const char*> scheduler_signals[] = {
      {SIGXCPU, "SIGXCPU"}, {SIGUSR1, "SIGUSR1"},     {SIGUSR2, "SIGUSR2"},
      {SIGALRM, "SIGALRM"}, {SIGVTALRM, "SIGVTALRM"}, {SIGQUIT, "SIGQUIT"}};
  for (const auto& [number, name] : scheduler_signals) {
    rows.push_back({name, "", {log_args, signal_at("Writing 'NVPA'", number)}, 1,
                    {stopping(name), kStopped, kRetained + std::string("summary.har'.)"), kFailed}});
  }
  // Every other signal whose default would end the program and that reports no fault of its
  // own, early in a run: a stop too, named as the shell names it. Each real-time signal but the
  // first, which the run keeps for itself.
  std::vector<std::pair<int, std::string>> other_signals = {
      {SIGPWR, "SIGPWR"},           {SIGPROF, "SIGPROF"},         {SIGIO, "SIGIO"},
      {SIGSTKFLT, "SIGSTKFLT"},     {SIGRTMIN + 1, "SIGRTMIN+1"}, {SIGRTMIN + 2, "SIGRTMIN+2"},
      {SIGRTMAX - 1, "SIGRTMAX-1"}, {SIGRTMAX, "SIGRTMAX"}};
  // The middle of the range, where `kill -l` turns from counting up from SIGRTMIN to counting
  // down from SIGRTMAX: named for a range of 31 signals, as the C library gives it on Linux.
  if (SIGRTMAX - SIGRTMIN == 30) {
    other_signals.insert(other_signals.end(),
                         {{SIGRTMIN + 15, "SIGRTMIN+15"}, {SIGRTMIN + 16, "SIGRTMAX-14"}});
  }
  for (int number = SIGRTMIN + 3; number < SIGRTMAX - 1; ++number) {
    if (std::ranges::none_of(other_signals, [&](const auto& named) { return named.first == number; })) {
      other_signals.emplace_back(number, "");
    }
  }
  std::deque<std::string> row_names;  // each stays where it is while the rows point to it
  for (const auto& [number, name] : other_signals) {
    row_names.push_back("signal " + std::to_string(number) + " early in a run");
    const std::string stop = name.empty() ? "it has received the signal SIGRT" : stopping(name.c_str());
    rows.push_back({row_names.back().c_str(), "",
                    {log_args, signal_at("--> Reading the Command file.", number)}, 1,
                    {stop, kStopped, kFailed}});
  }
  // A stop between two transfers to one file, once every write and the transfer to the summary
  // file are done: the file still due a transfer is named, the finished summary file is not.
  rows.push_back({"between two transfers to one file",
                  "xfile (new) copy1 \"copy1.har\" ;\n"
                  "xfile (new) copy2 \"copy2.har\" ;\n"
                  "xtransfer \"HCNT\" from file basedata to file summary ;\n"
                  "xtransfer \"HCNT\" from file basedata to file copy1 ;\n"
                  "xtransfer \"HCNT\" from file basedata to file copy2 ;\n"
                  "xtransfer \"SAVG\" from file basedata to file copy1 ;\n",
                  {log_args, signal_at("(Opened, for writing, file 'copy2.har'.)", SIGTERM)},
                  1,
                  {stopping("SIGTERM"), kStopped, kRetained + std::string("copy1.har'.)"), kFailed},
                  {},
                  {kRetained + std::string("summary.har'")}});
  // A stop that comes as the base data or a transfer's source is read cuts the read short in
  // the reader of its blocks: the run says it was stopped, and nothing of the file, which is
  // sound.
  {
    struct CutRead {
      const char* name;
      const char* command_file;
      const char* at;
      int signal;
      const char* signal_name;
      const char* reader;
    };
    const CutRead cut_reads[] = {
        {"the first base-data read", "", "Reading 'PRIMPAY'", SIGINT, "SIGINT", "RD7RM "},
        {"a base-data read", "", "Reading 'SAVINGS'", SIGTERM, "SIGTERM", "RD7RM "},
        {"the last base-data read", "", "Reading 'IMPATCIF'", SIGHUP, "SIGHUP", "RD7RM "},
        {"a transfer's read", "xtransfer \"HCNT\" from file basedata to file summary ;\n",
         "Transferring \"HCNT\"", SIGTERM, "SIGTERM", "RD7RB1"}};
    for (const CutRead& cut : cut_reads) {
      rows.push_back({std::string("a stop during ") + cut.name, cut.command_file,
                      {log_args, signal_at(cut.at, cut.signal)}, 1,
                      {cut.at, stopping(cut.signal_name),
                       std::string("(ERROR RETURN FROM ROUTINE: ") + cut.reader + ")\n   " + kStopped,
                       kFailed},
                      {}, {"damaged"}});
    }
  }
  // A soft CPU-time limit, reached while an endless Command-file line is passed over.
  {
    Start cpu{{"-cmf", "/dev/zero", "-log", "x.log"}};
    cpu.cpu_seconds = 1;
    rows.push_back({"a soft CPU-time limit", "", cpu, 1, {stopping("SIGXCPU"), kStopped, kFailed}});
  }
  // The closing lines, in each LOG mode: a full pipe at each, then one SIGTERM, the reader back
  // at once or never again; and the reader gone there. The run has begun to end: the stop
  // leaves it as it would have ended, unless it gives up the terminal that nobody reads before
  // its result line, and is then the run's verdict; a terminal that fails there fails the run.
  // Once the terminal has taken the result line, the verdict is the one it shows: a stop, a
  // terminal given up, full or gone after that line changes none, and standard error says what
  // the terminal lost. The same in every mode: the Report, the LOG (whose one result line the
  // loop below checks) and the line to standard error say so.
  const std::vector<std::string> report_args = {"-sti", "x.sti", "-log", "x.log"};
  const std::string terminal_failed = "(%%Error. The terminal output of this run failed (";
  const std::string no_room = terminal_failed + "no room within a second of a stop signal)";
  const std::string also_written = "(Output has also been written to log file";
  const std::string after_result = "(%%Warning. The terminal output of this run failed after its result line (";
  for (const std::vector<std::string>& log :
       {std::vector<std::string>{}, {"-log", "x.log"}, {"-lon", "x.log"}}) {
    std::vector<std::string> args = {"-sti", "x.sti"};
    args.insert(args.end(), log.begin(), log.end());
    const std::string mode = log.empty() ? "no LOG" : log[0];
    const std::string kept =
        log.empty() ? ". No LOG file holds its lines.)" : ". Its LOG file 'x.log' is kept.)";
    const auto in_log = [&](std::vector<std::string> lines) {
      if (log.empty()) return std::vector<std::string>{};
      lines.emplace_back(" This run ended ");
      return lines;
    };
    for (const std::string& at : {std::string(kGood), also_written}) {
      if (log.empty() && at == also_written) continue;
      for (const bool back : {true, false}) {
        Start full{args, with_preload()};
        full.env.emplace_back("RUD_FILL_BEFORE_AT", at);
        full.env.emplace_back("RUD_FILLED_NOTE", "filled.note");
        full.meanwhile = stop_when_filled(back ? at : "");
        // The reader back within the wait however slowly the test runs: the wait ends when it
        // makes room.
        if (back) full.env.emplace_back("RUD_WAKE_HELD", "1");
        const std::string name = mode + ": a full pipe at '" + at + "', one SIGTERM, ";
        if (back) {
          rows.push_back({name + "the reader back", "", full, 0, in_log({kGood}), {},
                          {"Stopping this run", "terminal output of this run failed"},
                          {"Status = ok"}});
        } else if (at == kGood) {
          rows.push_back({name + "nobody reads again", "", full, 1,
                          in_log({stopping("SIGTERM"), kStopped, no_room, kFailed}),
                          {no_room + kept + " " + kStopped}, {},
                          {"Status = error", "Error = E-Run stopped by a signal"}, kStopEndsSeconds});
        } else {
          // The result line is in the pipe, before the line that waits: the run ends as it said.
          rows.push_back({name + "nobody reads again", "", full, 0, in_log({kGood}),
                          {after_result + "no room within a second of a stop signal): the result stands" + kept},
                          {"Stopping this run", kStopped, "terminal output of this run failed"}, {"Status = ok"},
                          kStopEndsSeconds});
        }
      }
      // Gone after the result line, the reader misses the blank line that follows it, which changes
      // no verdict; after the last line, nothing.
      if (at == kGood) {
        rows.push_back({mode + ": the reader gone at '" + at + "'", "", reader_gone_at(args, at), 0,
                        in_log({kGood}), {after_result + "Broken pipe): the result stands" + kept},
                        {"terminal output of this run failed"}, {"Status = ok"}});
      } else {
        rows.push_back({mode + ": the reader gone at '" + at + "'", "", reader_gone_at(args, at), 0,
                        in_log({kGood}), {}, {}, {"Status = ok"}});
      }
    }
  }
  // A full pipe and a signal in the middle of the run, and a second signal of the same stop
  // a tenth of a second later: the wait for room of its closing lines ends a second after the
  // first.
  {
    const char at[] = "Writing 'NVPA'";
    Start full{report_args, signal_at(at, SIGTERM, 100)};
    full.env.emplace_back("RUD_FILL_AT", at);
    full.env.emplace_back("RUD_SIGNAL_TIME", "signal.time");
    full.meanwhile = [](pid_t pid, int) { EXPECT_TRUE(ends_unread(pid, 30)); };
    rows.push_back({at, "", full, 1,
                    {stopping("SIGTERM"), kStopped, no_room, kFailed, " This run ended "},
                    {no_room + ". Its LOG file 'x.log' is kept.) " + kStopped}, {},
                    {"Status = error", "Error = E-Run stopped by a signal"},
                    kStopEndsSeconds});
  }
  // A run that has failed and gets a stop during its closing lines: the first error stands in the
  // LOG, the Report and the exit code, whether the terminal takes its lines or is given up for
  // the stop.
  {
    const std::string no_header = "xtransfer \"NOPE\" from file basedata to file summary ;\n";
    const std::string first_error = "(E-header \"NOPE\" not found)";
    const std::vector<std::string> report = {"Status = error", "Error = E-header \"NOPE\" not found"};
    Start at_result{report_args, signal_at(kFailed, SIGTERM)};
    at_result.env.emplace_back("RUD_SIGNAL_TIME", "signal.time");  // made when the signal is sent
    rows.push_back({"a failed run stopped at its result line", no_header, at_result, 1,
                    {first_error, kFailed, " This run ended "}, {}, {"Stopping this run", kStopped},
                    report, 0.0, {}, {}, nullptr, {"signal.time"}});
    Start full{report_args, with_preload()};
    full.env.emplace_back("RUD_FILL_BEFORE_AT", kFailed);
    full.env.emplace_back("RUD_FILLED_NOTE", "filled.note");
    full.meanwhile = stop_when_filled("");
    rows.push_back({"a failed run stopped while its result line waits for room", no_header, full, 1,
                    {first_error, no_room, kFailed, " This run ended "},
                    {no_room + ". Its LOG file 'x.log' is kept.)"}, {"Stopping this run", kStopped},
                    report, kStopEndsSeconds});
  }
  // Command-file text far beyond the line's columns is refused as text in columns 121-130 is;
  // a comment that runs past them stays a comment.
  const std::string cmf_blanks_then_text = "\n" + std::string(135, ' ') + "cpu = yes ;\n";
  const std::string cmf_after_statement = "\ncpu = no ;" + std::string(125, ' ') + "cpu = yes ;\n";
  const std::vector<std::string> too_long = {"%% This line of the Command file is too long.",
                                             "At most 120 characters are allowed in each line.",
                                             "(E-Line too long)", kFailed};
  rows.push_back({"text past column 130", cmf_blanks_then_text, {log_args}, 1, too_long});
  rows.push_back({"a statement past column 130", cmf_after_statement, {log_args}, 1, too_long});
  for (const std::string& comment :
       {"! the CPU lines" + std::string(140, ' ') + "cpu = no ;", std::string(130, ' ') + "! note"}) {
    rows.push_back({"a comment past column 130", "\ncpu = yes ; " + comment + "\n", {log_args}, 0,
                    {"[Total CPU is", kGood}, {}, {"(E-Line too long)"}});
  }
  // Blanks and tabs past column 130 are no text; text after them still is.
  for (const std::string& after : {std::string(119, ' ') + "\t", std::string(140, ' ') + "\t \t"}) {
    rows.push_back({"a tab past column 130", "\ncpu = yes ;" + after + "\n", {log_args}, 0,
                    {"[Total CPU is", kGood}, {}, {"(E-Line too long)"}});
  }
  rows.push_back({"text after a tab past column 130",
                  "\ncpu = no ;" + std::string(125, ' ') + "\t cpu = yes ;\n", {log_args}, 1,
                  too_long});
  // Tabs that end a line are blanks: in columns 121-130 of the Command file, and after the
  // Report's name in the Stored-input file, straight after it or past column 80.
  for (const std::string& after : {std::string(113, ' ') + "\t", std::string(125, '\t')}) {
    for (const std::string end : {"\n", "\r\n"}) {
      rows.push_back({end == "\n" ? "a tab in columns 121-130" : "a tab in columns 121-130, CRLF line ends",
                      "\ncpu = yes ;" + after + end, {log_args}, 0, {"[Total CPU is", kGood}, {},
                      {"(E-Line too long)"}});
    }
  }
  for (const std::string& after : {std::string("\t"), std::string(80, ' ') + "\t"}) {
    rows.push_back({"a tab after the Report's name", "", {report_args}, 0, {kGood}, {},
                    {"This file name is too long", "E-Unexpected input", "Control character"},
                    {"Status = ok"}, 0.0, {}, {}, nullptr, {}, "rpt\nx.rpt" + after + "\ncmf\nrun.cmf\n"});
  }
  // Standard output on a full device: standard error says so, and which LOG keeps the lines.
  {
    Start full{{"-cmf", "run.cmf"}};
    full.out_to = "/dev/full";
    rows.push_back({"standard output on /dev/full", "", full, 1, {},
                    {"(%%Error. The terminal output of this run failed (No space left on device). "
                     "Its LOG file 'vxxx1.log' is kept.)"}});
  }
  // A LOG that cannot be written whole: the terminal says why, and that the LOG is incomplete.
  {
    Start small{{"-cmf", "run.cmf", "-lon", "x.log"}};
    small.file_size_bytes = 6000;
    rows.push_back({"a LOG past the file-size limit", "", small, 1,
                    {"(%%Error. A write to the LOG file 'x.log' failed (File too large): the LOG "
                     "is incomplete.)",
                     kFailed}});
  }
  // A line that the LOG of a run with the LOG only fails to take (a disk full for a moment): the
  // terminal shows the run's lines from that one on, a line of the checked writer or one of an
  // error's trace, and says that the LOG is incomplete.
  {
    const std::string incomplete =
        "(%%Error. A write to the LOG file 'x.log' failed (No space left on device): the LOG is incomplete.)";
    Start lost{{"-cmf", "run.cmf", "-lon", "x.log"}, with_preload()};
    lost.env.emplace_back("RUD_FAIL_ONCE_AT", " Set 'MOBILE'");
    rows.push_back({"a line the LOG lost", "", lost, 1, {" Set 'MOBILE'", incomplete, kFailed}});
    Start trace = lost;
    trace.env.back().second = "(ERROR RETURN FROM ROUTINE: PSFIL2)";
    rows.push_back({"a trace line the LOG lost", "xtransfer \"NOPE\" from file basedata to file summary ;\n",
                    trace, 1,
                    {"(ERROR RETURN FROM ROUTINE: PSFIL2)", "(E-header \"NOPE\" not found)", incomplete,
                     kFailed}});
  }
  // Standard output full from one line on: the LOG has that line and the report of the failure.
  {
    Start full{log_args, with_preload()};
    full.env.emplace_back("RUD_FULL_FROM", " Set 'MOBILE'");
    rows.push_back({"standard output full from a line on", "", full, 1,
                    {" Set 'MOBILE'", "**ERROR during write to unit *", kFailed, " This run ended "},
                    {"(%%Error. The terminal output of this run failed (No space left on device)."}});
    // Full, or failing once, from the line after the result line on: the terminal shows that the
    // run went well, and so do the exit code, the LOG and the Report; standard error says what
    // the terminal lost.
    const std::string stands =
        after_result + "No space left on device): the result stands. Its LOG file 'x.log' is kept.)";
    for (const char* knob : {"RUD_FULL_FROM", "RUD_OUTPUT_FAIL_ONCE_AT"}) {
      for (const std::vector<std::string>& args :
           {log_args, report_args, std::vector<std::string>{"-sti", "x.sti", "-lon", "x.log"}}) {
        Start after{args, with_preload()};
        after.env.emplace_back(knob, " " + also_written);
        std::string form;
        for (const std::string& word : args) form += " " + word;
        rows.push_back({std::string(knob) + " at the line after the result line," + form, "", after, 0,
                        {kGood, " This run ended "}, {stands}, {"terminal output of this run failed"},
                        args == log_args ? std::vector<std::string>{} : std::vector<std::string>{"Status = ok"}});
      }
    }
    // The terminal full after its result line, and then the LOG's last line lost: the run has
    // failed since, which the terminal cannot show, and the line to standard error gives the error.
    Start both{report_args, with_preload()};
    both.env.emplace_back("RUD_FULL_FROM", " " + also_written);
    both.env.emplace_back("RUD_FAIL_ONCE_AT", "This run ended at");
    rows.push_back({"the terminal full after its result line, then the LOG's last line lost", "", both, 1,
                    {kGood, kFailed, " This run ended "},
                    {terminal_failed + "No space left on device). Its LOG file 'x.log' is kept.) (E-WRITE ERROR)"},
                    {}, {"Status = error", "Error = E-WRITE ERROR"}});
  }
  // A line lost (a disk full for a moment) at the first line or record of a file: the Report's,
  // the first element name of the work file vxxx1.el2. The file is named incomplete, on the
  // terminal and in the LOG, and the Report still ends with its Status line.
  {
    const auto incomplete = [](const std::string& name) {
      return "(%%Error. A write to file '" + name + "' failed (No space left on device): the file is incomplete.)";
    };
    Start lost{report_args, with_preload()};
    lost.env.emplace_back("RUD_FAIL_ONCE_AT", "[Result]");
    rows.push_back({"the Report's first line lost", "", lost, 1,
                    {incomplete("x.rpt"), kFailed, incomplete("x.rpt"), kFailed}, {}, {}, {"Status = error"}});
    Start work{log_args, with_preload()};
    work.env.emplace_back("RUD_FAIL_ONCE_AT", "newcapital");
    rows.push_back({"a work file's first record lost", "", work, 1,
                    {"[Attempting to write record number 1 of direct access file.]", incomplete("vxxx1.el2"),
                     kFailed, incomplete("vxxx1.el2"), kFailed}});
    // The Report's last line, its Status, lost: the run has failed, which the terminal, the LOG
    // and the exit code say after the line naming the Report.
    Start status{report_args, with_preload()};
    status.env.emplace_back("RUD_FAIL_ONCE_AT", "Status = ok");
    rows.push_back({"the Report's Status line lost", "", status, 1,
                    {incomplete("x.rpt"), kFailed, incomplete("x.rpt"), kFailed}, {}, {kGood}, {"Log file = x.log"}});
    // The same in a silent run: having failed, it shows its closing lines, which name its LOG.
    Start silent{{"-sti", "x.sti", "-los", "x.log"}, status.env};
    rows.push_back({"the Report's Status line lost in a silent run", "", silent, 1,
                    {kFailed, "(Output has also been written to log file 'x.log'.)", incomplete("x.rpt"), kFailed},
                    {}, {kGood}});
    // The LOG's result line lost after the Report said the run went well: the Report then says
    // it failed, and why.
    Start result{report_args, with_preload()};
    result.env.emplace_back("RUD_FAIL_ONCE_AT", kGood);
    const std::string log_incomplete =
        "(%%Error. A write to the LOG file 'x.log' failed (No space left on device): the LOG is incomplete.)";
    rows.push_back({"the LOG's result line lost", "", result, 1,
                    {kGood, log_incomplete, kFailed, log_incomplete, kFailed, " This run ended "},
                    {}, {}, {"Log file = x.log\nStatus = error\nError = E-WRITE ERROR\n"}});
    // A closing line of the LOG lost, its result line or its last, in every form of LOG: the run
    // has failed, which the terminal says after the line that names the LOG, and the LOG's
    // result line gives way to the failure's.
    struct LogForm {
      const char* name;
      std::vector<std::string> args;
      const char* command_file;
    };
    const LogForm forms[] = {{"-log", {"-cmf", "run.cmf", "-log", "x.log"}, ""},
                             {"-lon", {"-cmf", "run.cmf", "-lon", "x.log"}, ""},
                             {"-los", {"-cmf", "run.cmf", "-los", "x.log"}, ""},
                             {"log file =", {"-cmf", "run.cmf"}, "log file = x.log ;\n"},
                             {"log only =", {"-cmf", "run.cmf"}, "log only = x.log ;\n"},
                             {"a Stored-input run with -log", report_args, ""}};
    for (const LogForm& form : forms) {
      for (const std::string at : {"This run ended at", kGood}) {
        Start closing{form.args, with_preload()};
        closing.env.emplace_back("RUD_FAIL_ONCE_AT", at);
        rows.push_back({form.name + std::string(": the LOG's line '") + at + "' lost", form.command_file,
                        closing, 1, {log_incomplete, kFailed, log_incomplete, kFailed, " This run ended "}});
      }
    }
  }
  // A line that the terminal fails to take once (redirected to a disk full for a moment), in a
  // run that goes on: standard error says so at once, the terminal before its result, which
  // says the run failed, and so do the LOG and the Report.
  {
    const std::string lost_once = "(%%Error. A line to the terminal failed (No space left on device).)";
    const std::string failed_so = terminal_failed + "No space left on device).)";
    Start alone{{"-cmf", "run.cmf"}, with_preload()};
    alone.env.emplace_back("RUD_OUTPUT_FAIL_ONCE_AT", "(Inputs have been taken");
    rows.push_back({"a terminal line lost once, no LOG", "", alone, 1, {failed_so, kFailed},
                    {lost_once, terminal_failed + "No space left on device). No LOG file holds its lines.)"},
                    {kGood}});
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-sti", "x.sti"}, report_args}) {
      Start stored{args, with_preload()};
      stored.env.emplace_back("RUD_OUTPUT_FAIL_ONCE_AT", "(Opened, for writing, file 'summary.har'.)");
      rows.push_back({"a terminal line lost once, a Stored-input run with a Report " + args.back(), "", stored,
                      1, {failed_so, kFailed}, {lost_once}, {kGood},
                      {"Status = error", "Error = E-Terminal output failed (No space left on device)"}});
    }
    // Lost at its result line: the terminal, which takes lines again, says so after it.
    Start result{report_args, with_preload()};
    result.env.emplace_back("RUD_OUTPUT_FAIL_ONCE_AT", kGood);
    rows.push_back({"the terminal's result line lost once", "", result, 1,
                    {also_written, failed_so, kFailed, failed_so, kFailed, " This run ended "}, {lost_once}, {},
                    {"Status = error", "Error = E-Terminal output failed (No space left on device)"}});
  }
  // The signal of the wait limit's timer, sent from outside before a silent run has printed
  // anything: the run goes on as without it.
  rows.push_back({"SIGRTMIN early in a silent run", "",
                  {{"-cmf", "run.cmf", "-los", "x.log"},
                   signal_at("(Processing command line options.)", SIGRTMIN)},
                  0, {"(Processing command line options.)", kGood}});
  // A signal ignored when the run starts (`nohup`, a shell script's background job) stays
  // ignored: sent in the middle of the run, it leaves the run to end as without it. One that is
  // not ignored still stops it.
  const std::pair<int, const char*> ignored_signals[] = {
      {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}, {SIGQUIT, "SIGQUIT"}};
  for (const auto& [number, name] : ignored_signals) {
    Start ignored{report_args, signal_at("Writing 'NVPA'", number)};
    ignored.env.emplace_back("RUD_SIGNAL_TIME", "signal.time");  // made when the signal is sent
    ignored.ignored = {number};
    rows.push_back({name + std::string(" ignored at the start"), "", ignored, 0, {kGood}, {},
                    {"Stopping this run"}, {"Status = ok"}, 0.0, {}, {}, nullptr, {"signal.time"}});
  }
  {
    Start not_ignored{report_args, signal_at("Writing 'NVPA'", SIGTERM)};
    not_ignored.ignored = {SIGHUP, SIGINT, SIGQUIT};
    rows.push_back({"SIGTERM with SIGHUP, SIGINT and SIGQUIT ignored at the start", "", not_ignored, 1,
                    {stopping("SIGTERM"), kStopped, kFailed}, {}, {},
                    {"Status = error", "Error = E-Run stopped by a signal"}});
  }
  // The run's own wake signal blocked when it starts (a mask passed on by a thread or a
  // supervisor that blocks signals): a stop while a line waits for room in a pipe nobody reads
  // still ends the wait a second after the signal, and the run as stopped.
  {
    Start full{report_args, with_preload()};
    full.env.emplace_back("RUD_FILL_BEFORE_AT", "Writing 'NVPA'");
    full.env.emplace_back("RUD_FILLED_NOTE", "filled.note");
    full.meanwhile = stop_when_filled("");
    full.blocked = {SIGRTMIN};
    rows.push_back({"a stop during a wait for room, SIGRTMIN blocked at the start", "", full, 1,
                    {stopping("SIGTERM"), kStopped, no_room, kFailed, " This run ended "},
                    {no_room + ". Its LOG file 'x.log' is kept.) " + kStopped}, {},
                    {"Status = error", "Error = E-Run stopped by a signal"}, kStopEndsSeconds});
  }
  // The old version of an output deleted just where the terminal stops taking lines: its
  // deletion reaches the LOG. A full pipe there and one SIGTERM: the terminal given up at the
  // stop is the stop, which every channel names, not a write error.
  const char kBeforeDeletion[] = "(Data file with logical name 'zonetext')";
  const std::string deleted = "(Existing file 'zonetext.txt' has been deleted.)";
  {
    Start full{report_args, with_preload()};
    full.env.emplace_back("RUD_FILL_AT", kBeforeDeletion);
    full.meanwhile = stop_once_waiting;
    rows.push_back({"a full pipe at a deletion, one SIGTERM", "", full, 1,
                    {deleted, stopping("SIGTERM"), kStopped, no_room, kFailed, " This run ended "},
                    {no_room + ". Its LOG file 'x.log' is kept.) " + kStopped},
                    {"E-WRITE ERROR", "Broken pipe"},
                    {"Status = error", "Error = E-Run stopped by a signal"},
                    0.0, {}, {}, old_version("zonetext.txt")});
  }
  // The reader gone there: the terminal failed, and the LOG still records the deletion.
  rows.push_back({"the reader gone at a deletion", "", reader_gone_at(report_args, kBeforeDeletion),
                  1, {deleted, kFailed, " This run ended "}, {terminal_failed}, {},
                  {"Status = error", "Error = E-WRITE ERROR in VXTOW"}, 0.0, {}, {},
                  old_version("zonetext.txt")});
  // A stop taken just after the Report file is made: it still ends with its Status line.
  rows.push_back({"a stop at the Report's opening line", "",
                  {report_args, signal_at("(Opened new file 'x.rpt'.)", SIGTERM)}, 1,
                  {stopping("SIGTERM"), kStopped, kFailed},
                  {},
                  {},
                  {"[Result]", "Status = error", "Error = E-Run stopped by a signal"}});
  // A silent run whose LOG is on a full disk: the terminal takes over from the LOG's first lost
  // line, and says why the LOG is incomplete; the outputs the failed run still had open are
  // named there. The disk holds 8 KiB, which the LOG fills between the opening of the last
  // output and the first write, with some 2 KiB to spare on either side once the Command
  // file's notes, echoed, have taken their room in it.
  std::string no_small_disk;
  const std::size_t disk_row = rows.size();  // where the row stands when it can be run
  if (small_disk_possible(no_small_disk)) {
    Start silent{{"-cmf", "run.cmf", "-los", "disk/x.log"}};
    silent.in_child = [] {
      if (mount_small_disk("disk", 8) != 0) _exit(126);
    };
    std::string notes;
    for (int k = 0; k < 50; ++k) notes += "! A note on the run, to take room in its LOG: " + std::to_string(k) + "\n";
    rows.push_back({"a silent run's LOG on a full disk", notes, silent, 1,
                    {"(E-WRITE ERROR in VXTOW)", kRetained + std::string("summary.har'.)"),
                     kRetained + std::string("zonetext.txt'.)"),
                     kRetained + std::string("sample.dis'.)"),
                     "(%%Error. A write to the LOG file 'disk/x.log' failed (No space left on "
                     "device): the LOG is incomplete.)",
                     kFailed}});
  }
  // Ctrl-C pressed twice once a held LOG has taken its old version's place: the second signal
  // comes while the stop is under way (held at its line until it is sent) and ends the run at
  // once, and the LOG stays under its name with every line up to the stop.
  {
    const std::string deleted = "(Existing file 'x.log' has been deleted.)";
    Start twice{log_args, signal_at(deleted, SIGTERM, 1300)};
    twice.env.emplace_back("RUD_PAUSE_AT", "%% Stopping this run");
    twice.env.emplace_back("RUD_PAUSE_UNTIL_AGAIN", "1");
    twice.env.emplace_back("RUD_PAUSE_MS", "30000");
    rows.push_back({"a second signal once a held LOG is in place", "", twice, -SIGTERM,
                    {deleted, stopping("SIGTERM"), "\n This VANTREX log file was created at ",
                     "(Finished reading the command file.)", deleted},
                    {}, {"an old version"}, {}, 0.0, {}, {}, old_version("x.log"), {"x.log"}});
  }

  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (!falls_to(k, GetParam(), kRowParts)) continue;
    const Row& row = rows[k];
    SCOPED_TRACE(row.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", dir.read("sample.cmf") + row.command_file);
    dir.write("x.sti", row.stored_input.empty() ? "rpt\nx.rpt\ncmf\nrun.cmf\n" : row.stored_input);
    if (row.before) row.before(dir);
    Start start = row.start;
    if (row.within > 0) start.env.emplace_back("RUD_WAIT_NOTE", "wait.note");
    const Ended ended = run_in(dir, start);
    const std::string text = seen(dir, ended);
    EXPECT_EQ(ended.code, row.code) << text << ended.err;
    expect_in_order(text, row.lines);
    expect_in_order(ended.err, row.err_lines);
    for (const std::string& line : row.absent) EXPECT_FALSE(has(text, line)) << line;
    expect_in_order(dir.exists("x.rpt") ? dir.read("x.rpt") : "", row.report);
    for (const std::string& name : row.kept) EXPECT_TRUE(dir.exists(name)) << name;
    for (const auto& [name, line] : row.last_line) {
      const std::string bytes = dir.exists(name) ? dir.read(name) : "(no file)";
      EXPECT_TRUE(line.empty() ? bytes.empty() : bytes.ends_with(line + "\n")) << name << "\n" << bytes;
    }
    for (const std::string& name : row.unchanged) {
      EXPECT_TRUE(dir.exists(name) && dir.read(name) == "an old version\n") << name;
    }
    if (row.within > 0) {
      EXPECT_LT(seconds_after_signal(dir, ended), row.within);
      EXPECT_EQ(wake_not_a_second_after_first_stop(dir), "");
    }
    // One stop, whatever signals came: its line once on the terminal, once in the LOG.
    EXPECT_LE(count_of(text, "%% Stopping this run"), 2u) << text;
    // A LOG that failed is named once.
    EXPECT_LE(count_of(ended.out, "(%%Error. A write to the LOG file"), 1u) << ended.out;
    // One verdict: the LOG's one result line, the Report's Status and the exit code agree; the
    // terminal too shows one result line at most.
    const std::string log = dir.exists("x.log") ? dir.read("x.log") : "";
    EXPECT_LE(count_of(log, kGood) + count_of(log, kFailed), 1u) << log;
    if (has(log, kGood) || has(log, kFailed)) {
      EXPECT_EQ(has(log, kGood), ended.code == 0) << log;
    }
    // The terminal's last result line agrees too, unless its output failed after it (which
    // standard error then says).
    if (const std::optional<bool> good = last_result_good(ended.out); good && *good != (ended.code == 0)) {
      EXPECT_TRUE(*good && has(ended.err, "(%%Error. The terminal output of this run failed")) << ended.out;
    }
    const std::string report = dir.exists("x.rpt") ? dir.read("x.rpt") : "";
    if (has(report, "Status = ")) {
      EXPECT_EQ(has(report, "Status = ok"), ended.code == 0) << report;
    }
    for (const std::string& name : row.not_left) EXPECT_FALSE(dir.exists(name)) << name;
    for (const auto& [name, source] : row.others) {
      EXPECT_TRUE(dir.exists(name) && dir.read(name) == dir.read(source)) << name;
    }
    const auto another_programs = [&](const std::string& name) {
      return std::find_if(row.others.begin(), row.others.end(),
                          [&](const auto& other) { return other.first == name; }) != row.others.end();
    };
    // No work file is left, but the first LOG of a run that failed before its LOG was named,
    // and what keeps the LOG's lines of a run that a later signal ended at once, which standard
    // error names.
    const std::string kept_in = " (The LOG of this run is in file '";
    for (const std::string& name : files_left(dir)) {
      if (!is_work_file(name) || another_programs(name)) continue;
      if (row.code < 0) {
        EXPECT_TRUE(has(ended.err, kept_in + name + "'.)")) << name << "\n" << ended.err;
        continue;
      }
      EXPECT_TRUE(name.ends_with(".log") && row.start.out_to == "/dev/full") << name;
    }
    // A file so named, one of the run's own, holds the run's LOG, from its banner.
    for (std::size_t at = ended.err.find(kept_in); at != std::string::npos; at = ended.err.find(kept_in, at + 1)) {
      const std::size_t from = at + kept_in.size();
      const std::string name = ended.err.substr(from, ended.err.find("'.)", from) - from);
      EXPECT_TRUE(is_work_file(name)) << name;
      EXPECT_TRUE(dir.exists(name) && dir.read(name).find("This VANTREX log file was created") < 8) << name;
    }
  }
  if (!no_small_disk.empty() && falls_to(disk_row, GetParam(), kRowParts)) {
    GTEST_SKIP() << "a LOG on a full disk needs a disk of its own: " << no_small_disk;
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, StoppedRuns, sweep_parts(kRowParts), SweepPartName{kRowParts});

// The master side of a pseudo-terminal, to stand for a terminal window; -1 when the machine
// gives none.
int pty_master() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master >= 0 && (grantpt(master) != 0 || unlockpt(master) != 0)) {
    close(master);
    return -1;
  }
  return master;
}
constexpr char kNoPty[] = "this machine gives no pseudo-terminal to stand for a terminal window";

// A terminal whose reader took the first lines and part of the next and stopped reading (a frozen
// window, an ssh session whose peer no longer reads): the run waits for room part-way through a
// line, where one SIGTERM still ends it within moments, its LOG closed. Where the room runs out
// is the kernel's affair, so the run is tried three times.
TEST(StoppedRuns, OneSignalEndsARunWhoseTerminalStoppedReadingPartWayThroughALine) {
  // Its Command file, echoed, fills more than a terminal holds.
  std::string notes;
  for (int k = 0; k < 400; ++k) {
    notes += "! A note on the run, long enough to fill a terminal: " + std::to_string(k) + "\n";
  }
  for (int trial = 0; trial < 3; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int master = pty_master();
    if (master < 0) GTEST_SKIP() << kNoPty;
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", dir.read("sample.cmf") + notes);
    Start start{{"-cmf", "run.cmf", "-log", "x.log"}};
    start.out_to = ptsname(master);
    std::chrono::steady_clock::time_point sent;
    start.meanwhile = [&](pid_t pid, int) {
      std::string text;
      EXPECT_TRUE(read_until(master, Deadline(), text, [](const std::string& t) {
        return has(t, "This program accesses");
      }));
      EXPECT_TRUE(waits(pid, kWaitSeconds)) << "the run never waited for its terminal";
      sent = std::chrono::steady_clock::now();
      kill(pid, SIGTERM);
      if (!ends_unread(pid, kStopEndsSeconds)) kill(pid, SIGKILL);
    };
    const Ended ended = run_in(dir, start);
    close(master);
    EXPECT_EQ(ended.code, 1);
    EXPECT_LT(std::chrono::duration<double>(ended.at - sent).count(), kStopEndsSeconds);
    expect_in_order(dir.read("x.log"), {stopping("SIGTERM"), kStopped, kFailed, " This run ended "});
  }
}

// What became of a run started as a background job by background_job_killed.
struct JobEnd {
  int stopped_by = 0;   // the signal that stopped it at first; 0 when it never stopped
  int stops_again = 0;  // how often it stopped once it had been killed (then it is killed at once)
  int code = ChildEnd::kNotInTime;  // exit code, -signal when a signal ended it
  double seconds = 0.0;             // from its kill to its end
};

// Plays an interactive shell with job control on the terminal TTY: starts the program in DIR with
// ARGS, and ENV added to its environment, as a background job, and once that job has stopped (at
// its first line, on a terminal set with `stty tostop`), does what `kill %1` does: SIGTERM, then
// SIGCONT, to the job. With TOSTOP false the terminal lets background jobs write (`stty
// -tostop`), and the job runs to its end.
JobEnd background_job_killed(const ScratchDir& dir, const std::string& tty,
                             const std::vector<std::string>& args, const Environment& env = {},
                             bool tostop = true) {
  std::vector<char*> argv{const_cast<char*>(RUDMOKA_EXE)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Made before the fork: the job's child may not take memory. The test's own settings first,
  // where the program finds them before any of the same name.
  std::vector<std::string> settings;
  for (const auto& [name, value] : env) settings.push_back(name + "=" + value);
  for (char** setting = environ; *setting != nullptr; ++setting) settings.emplace_back(*setting);
  std::vector<char*> envp;
  for (std::string& setting : settings) envp.push_back(setting.data());
  envp.push_back(nullptr);
  const std::string folder = dir.path().string();
  int report[2];
  if (pipe(report) != 0) return {};
  const pid_t shell = fork();
  if (shell == 0) {
    // Only steps a child of a process with threads may take, up to its end.
    JobEnd end;
    const auto finish = [&] {
      (void)!write(report[1], &end, sizeof end);
      _exit(0);
    };
    std::signal(SIGCHLD, SIG_DFL);
    // A session of its own, whose controlling terminal the pty becomes.
    const int terminal = setsid() < 0 ? -1 : open(tty.c_str(), O_RDWR);
    termios modes{};
    if (terminal < 0 || tcgetattr(terminal, &modes) != 0) finish();
    if (tostop) {
      modes.c_lflag |= TOSTOP;
    } else {
      modes.c_lflag &= ~static_cast<tcflag_t>(TOSTOP);
    }
    if (tcsetattr(terminal, TCSANOW, &modes) != 0) finish();
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      if (chdir(folder.c_str()) != 0) _exit(127);
      dup2(open("/dev/null", O_RDONLY), 0);
      dup2(terminal, 1);
      dup2(terminal, 2);
      close(terminal);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      for (int number = 1; number < NSIG; ++number) std::signal(number, SIG_DFL);
      execve(RUDMOKA_EXE, argv.data(), envp.data());
      _exit(127);
    }
    setpgid(job, job);
    const auto wait_job = [&](double seconds) {
      const Deadline deadline(seconds);
      int status = 0;
      while (waitpid(job, &status, WUNTRACED | WNOHANG) == 0) {
        if (deadline.passed()) {
          kill(job, SIGKILL);
          waitpid(job, &status, 0);
          return -1;
        }
        timespec nap{0, 5'000'000};
        nanosleep(&nap, nullptr);
      }
      return status;
    };
    int status = wait_job(kWaitSeconds);
    if (status == -1 || !WIFSTOPPED(status)) {
      if (status != -1) end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      finish();
    }
    end.stopped_by = WSTOPSIG(status);
    const auto killed = std::chrono::steady_clock::now();
    killpg(job, SIGTERM);
    killpg(job, SIGCONT);
    status = wait_job(kWaitSeconds);
    if (status != -1 && WIFSTOPPED(status)) {
      ++end.stops_again;
      kill(job, SIGKILL);
      status = wait_job(kWaitSeconds);
    }
    end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    if (status != -1) end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    finish();
  }
  close(report[1]);
  JobEnd end;
  std::string bytes;
  read_until(report[0], Deadline(), bytes);
  close(report[0]);
  wait_child(shell, Deadline(kMomentSeconds));
  if (bytes.size() == sizeof end) std::memcpy(&end, bytes.data(), sizeof end);
  return end;
}

// A run in a background job on a terminal that stops such jobs when they write (`stty tostop`)
// stops at its first line; `kill %1` (SIGTERM, then SIGCONT) ends it within moments: once
// stopping, it never stops again for its terminal, whose lines it gives up. It fails before
// its LOG is named, so its first LOG keeps its lines.
TEST(StoppedRuns, AKilledBackgroundJobEndsOnATerminalThatStopsItsWriters) {
  const int master = pty_master();
  if (master < 0) GTEST_SKIP() << kNoPty;
  ScratchDir dir;
  write_sample(dir);
  const JobEnd end = background_job_killed(dir, ptsname(master), {"-cmf", "sample.cmf", "-log", "x.log"});
  close(master);
  ASSERT_EQ(end.stopped_by, SIGTTOU) << "the background job did not stop at its terminal";
  EXPECT_EQ(end.stops_again, 0) << "the stopping run stopped again at its terminal";
  EXPECT_EQ(end.code, 1);
  EXPECT_LT(end.seconds, kStopEndsSeconds);
  ASSERT_TRUE(dir.exists("vxxx1.log"));
  expect_in_order(dir.read("vxxx1.log"), {stopping("SIGTERM"), kStopped, kFailed});
  for (const std::string& name : files_left(dir)) {
    EXPECT_TRUE(!is_work_file(name) || name == "vxxx1.log") << name;
  }
}

// A run in a background job on a terminal that lets such jobs write (`stty -tostop`), stopped
// by SIGTERM: it goes on writing there, and the terminal shows the stop and the closing lines.
TEST(StoppedRuns, AStoppedBackgroundJobShowsItsStopOnATerminalThatLetsItWrite) {
  const int master = pty_master();
  if (master < 0) GTEST_SKIP() << kNoPty;
  // The test's own end of the terminal keeps it open until all that the job wrote is read.
  const int own_end = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(own_end, 0);
  std::string shown;
  std::thread reader([&] { read_until(master, Deadline(), shown); });
  ScratchDir dir;
  write_sample(dir);
  const JobEnd end = background_job_killed(dir, ptsname(master), {"-cmf", "sample.cmf", "-log", "x.log"},
                                           signal_at("Beginning the preliminary pass", SIGTERM), false);
  close(own_end);
  reader.join();
  close(master);
  EXPECT_EQ(end.stopped_by, 0) << "the background job stopped at its terminal";
  EXPECT_EQ(end.code, 1) << shown;
  expect_in_order(shown, {"Beginning the preliminary pass", stopping("SIGTERM"), kStopped, kFailed});
}

// A file-size limit that a write to the summary file meets after the text file has had its
// first arrays but not its last: both are named as possibly incomplete, the summary file once.
// The limit is found by halving, between one that the run meets before it writes the text file
// and one that leaves the text file whole; the sample is large enough for the summary file's
// writes between the text file's to reach the disk one by one.
TEST(StoppedRuns, AFileSizeLimitNamesEveryOutputLeftUnfinished) {
  const auto sample = [](const ScratchDir& dir) {
    write_sample(dir);
    axfiles::DataOptions larger;
    larger.zones = 30;
    larger.wares = 20;
    larger.primaries = 4;
    axfiles::write_base_data(dir.path(), larger);
  };
  const auto size_of = [](const ScratchDir& dir, const char* name) {
    return static_cast<long long>(std::filesystem::file_size(dir.path() / name));
  };
  ScratchDir whole_dir;
  sample(whole_dir);
  const Ended whole = run_in(whole_dir, {{"-cmf", "sample.cmf"}});
  ASSERT_EQ(whole.code, 0) << whole.out;
  const long long text_size = size_of(whole_dir, "zonetext.txt");
  ScratchDir dir;
  sample(dir);
  Start limited{{"-cmf", "sample.cmf"}};
  long long low = 0;
  long long high = size_of(whole_dir, "summary.har");
  Ended ended;
  for (;;) {
    ASSERT_GT(high - low, 1) << "no limit leaves the text file part-written";
    const long long mid = (low + high) / 2;
    for (const char* name : {"summary.har", "zonetext.txt", "sample.dis"}) {
      std::filesystem::remove(dir.path() / name);
    }
    limited.file_size_bytes = static_cast<rlim_t>(mid);
    ended = run_in(dir, limited);
    const bool begun = has(ended.out, "(Opened, for writing, file 'zonetext.txt'.)");
    if (begun && size_of(dir, "zonetext.txt") < text_size) break;
    (begun ? high : low) = mid;
  }
  EXPECT_EQ(ended.code, 1) << ended.out;
  expect_in_order(ended.out, {"File too large", kRetained + std::string("summary.har'.)"),
                              kRetained + std::string("zonetext.txt'.)"), kFailed});
  EXPECT_EQ(count_of(ended.out, kRetained + std::string("summary.har'")), 1u) << ended.out;
  for (const std::string& name : files_left(dir)) EXPECT_FALSE(is_work_file(name)) << name;
}

// A stop while the run checks the names of thousands of outputs, or makes their files, is seen
// at the next name or file: counted in what the run does after the signal (files made, names
// resolved through their links), never in seconds. The outputs' empty files go with the stop,
// and those it has opened are named.
TEST(StoppedRuns, AStopAmongThousandsOfOutputsIsSeenAtTheNextFile) {
  // Far above the one or two steps a stop may take before it is seen.
  constexpr long kFewAfterStop = 100;
  std::string outputs;
  for (int k = 1; k <= 2000; ++k) {
    const std::string file = "f" + std::to_string(k);
    outputs += "xfile (new, text) " + file + " \"" + file + ".txt\" ;\n" +
               "xwrite (all,z,ZONE) SAVINGS(z) to file " + file + " ;\n";
  }
  struct Case {
    const char* name;
    const char* at;  // the moment of the signal, as outside_acts_preload names it
  };
  // A name resolved is a moment within the checks: with these outputs, each of the Nth names
  // below falls in the check named (the run resolves some 40,000).
  const Case cases[] = {
      {"checking the outputs' names, then making their files", "(Range test of initial values"},
      {"checking the outputs' names against the run's inputs", "resolved:12000"},
      {"checking the Display file's name against the outputs'", "resolved:17000"},
      {"making the outputs' files", "made:f10.txt"},
      {"checking the data files' names, once the Display file is begun", "!  <VANTREX"},
      {"checking the names of the files open against the Display file's", "resolved:39000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", dir.read("sample.cmf") + outputs);
    Start start{{"-cmf", "run.cmf"}, with_preload(OUTSIDE_ACTS_PRELOAD)};
    start.env.insert(start.env.end(),
                     {{"RUD_ACT_AT", c.at}, {"RUD_ACT", "signal 15"}, {"RUD_COUNT_NOTE", "count.note"}});
    const Ended ended = run_in(dir, start);
    EXPECT_EQ(ended.code, 1) << ended.out;
    expect_in_order(ended.out, {stopping("SIGTERM"), kStopped, kFailed});
    std::istringstream note(dir.exists("count.note") ? dir.read("count.note") : "");
    std::string made;
    std::string resolved;
    long made_after = -1;
    long resolved_after = -1;
    note >> made >> made_after >> resolved >> resolved_after;
    EXPECT_GE(made_after, 0) << "no count of what the run did after the signal";
    EXPECT_LE(made_after, kFewAfterStop) << "files made after the signal";
    EXPECT_GE(resolved_after, 0);
    EXPECT_LE(resolved_after, kFewAfterStop) << "names resolved after the signal";
    // An output's file is left only once the run has opened it, and is then named.
    for (const std::string& name : files_left(dir)) {
      if (name.starts_with("f") && name.ends_with(".txt")) {
        EXPECT_TRUE(has(ended.out, kRetained + name + "'.)")) << name;
      }
    }
  }
}

// A stop before the last display is written names the Display file as possibly incomplete,
// before the line that names it as the Display file; a stop after it does not.
TEST(StoppedRuns, TheDisplayFileIsNamedWhileDisplaysAreDue) {
  struct Case {
    const char* at;
    bool named;
  };
  const Case cases[] = {{"Writing 'NVPA'", true},
                        {"Displaying 'CAPITALACCT'", true},
                        {"Writing 'CURRENTACCT'", false}};
  const std::string retained = kRetained + std::string("sample.dis'.)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    ScratchDir dir;
    write_sample(dir);
    const Ended ended =
        run_in(dir, {{"-cmf", "sample.cmf", "-log", "x.log"}, signal_at(c.at, SIGTERM)});
    const std::string text = seen(dir, ended);
    EXPECT_EQ(ended.code, 1) << text;
    expect_in_order(text, {kStopped, c.named ? retained : kStopped,
                           "(Display file is 'sample.dis'.)", kFailed});
    // Once on the terminal, once in the LOG.
    EXPECT_EQ(count_of(text, retained), c.named ? 2u : 0u) << text;
  }
}

// A stop that comes while the old version of an output is being deleted: the deletion is
// reported before the run stops, and the run's new file, which has taken the old one's place,
// stays there, named as an output of a stopped run is.
TEST(StoppedRuns, AnOldOutputDeletedAtAStopIsReported) {
  for (const std::string name : {"sample.dis", "summary.har", "zonetext.txt"}) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    write_sample(dir);
    dir.write(name, "an old version\n");
    Start start{{"-cmf", "sample.cmf", "-log", "x.log"}, with_preload(UNLINK_WATCH_PRELOAD)};
    start.env.emplace_back("RUD_SIGTERM_AT_UNLINK", name);
    const Ended ended = run_in(dir, start);
    const std::string text = seen(dir, ended);
    EXPECT_EQ(ended.code, 1) << text;
    expect_in_order(text, {"(Existing file '" + name + "' has been deleted.)", stopping("SIGTERM"),
                           kStopped, kRetained + name + "'.)", kFailed});
    EXPECT_TRUE(dir.exists(name) && dir.read(name) != "an old version\n") << name;
  }
}

// Memory running out at every limit across the error exit's own needs, with a named LOG and with
// a Report file: the error exit always finishes, with the LOG's closing lines and the Report's
// Status line. The limits run from the one at which the run first gets as far as its LOG, in
// steps of 20 KiB over the first 2 MiB.
TEST(StoppedRuns, TheErrorExitFinishesAtEveryAddressSpaceLimit) {
  SKIP_UNDER_ASAN();
  ScratchDir dir;
  write_sample(dir);
  dir.write("x.sti", "rpt\nx.rpt\ncmf\nextras-sets.cmf\n");
  dir.write("extras-sets.cmf", axfiles::extras_sets_command_file());
  const Start base{{"-sti", "x.sti", "-lon", "x.log"}};
  const auto run_at = [&](rlim_t kib) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name == "x.log" || name == "x.rpt" || is_work_file(name)) std::filesystem::remove(entry);
    }
    Start start = base;
    start.address_space_kib = kib;
    return run_in(dir, start);
  };
  // The lowest limit, in steps of 64 KiB, at which the Report file gets written.
  rlim_t low = 4096;
  rlim_t high = 1 << 20;
  ASSERT_EQ(run_at(high).code, 0);
  while (high - low > 64) {
    const rlim_t mid = (low + high) / 2;
    run_at(mid);
    (dir.exists("x.rpt") && dir.exists("x.log") ? high : low) = mid;
  }
  int failed = 0;
  for (rlim_t kib = high; kib < high + 2048; kib += 20) {
    SCOPED_TRACE("limit " + std::to_string(kib) + " KiB");
    const Ended ended = run_at(kib);
    if (!dir.exists("x.rpt") || !dir.exists("x.log")) continue;
    ASSERT_TRUE(ended.code == 0 || ended.code == 1) << ended.out;
    if (ended.code == 0) continue;
    ++failed;
    const std::string log = dir.read("x.log");
    expect_in_order(log, {"(E-Insufficient memory)", kFailed, " This run ended "});
    expect_in_order(dir.read("x.rpt"), {"Status = error", "Error = E-Insufficient memory"});
    for (const std::string& name : files_left(dir)) EXPECT_FALSE(is_work_file(name)) << name;
  }
  EXPECT_GE(failed, 20);
}

}  // namespace
