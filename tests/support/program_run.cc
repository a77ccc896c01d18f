/*
 * Starts the built program as a child process in a scratch folder, follows it from outside while
 * it runs, and reduces what it printed and wrote to values that tests can compare. A run goes
 * either through a shell with its console output gathered to the end, or straight through execv as
 * a Started, whose pid the /proc pollers can watch before wait reaps it. Environment settings for
 * a preload belong in the callback that runs between fork and exec, so that the test process keeps
 * its own. The readers of files and console text work on what a finished run has left in the
 * folder.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "run/units/unit_io.h"
#include "support/aux_file_edits.h"
#include "support/deadline.h"
#include "support/test_units.h"
#include "tools/axfiles/sample_files.h"

Outcome run_program(const ScratchDir& dir, const std::string& args, const std::string& input,
                    long long address_space_kib, long long file_size_bytes, int seconds) {
  return run_program_with(dir, args, input, {}, address_space_kib, file_size_bytes, seconds);
}

// ARGS goes to the shell as it stands, so the caller quotes what the shell must not split or
// expand. console.in is opened by a relative name and nothing here changes folder, so the current
// folder must already be DIR unless IN_CHILD moves there. The leading exec makes the program take
// the shell's place: PID is then the program itself, and a signal that ends it shows in the wait
// status instead of as an exit code of the shell.
Outcome run_program_with(const ScratchDir& dir, const std::string& args, const std::string& input,
                         const std::function<void()>& in_child, long long address_space_kib,
                         long long file_size_bytes, int seconds) {
  dir.write("console.in", input);
  const std::string command = "exec " + std::string(RUDMOKA_EXE) + " " + args + " < console.in";
  int out[2];
  if (pipe(out) != 0) return {-1, "no pipe"};
  const pid_t pid = fork();
  if (pid == 0) {
    // The limits are the child's alone, set before the program starts, as
    // ulimit does, and the program meets SIGXFSZ as it comes from a shell.
    dup2(out[1], 1);
    // Both streams share one pipe, so the text holds them in the order in which they were written.
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
    // Only the soft limit changes; reading the old pair first keeps the hard limit as it was.
    const auto limit = [](int resource, rlim_t bytes) {
      rlimit r{};
      getrlimit(resource, &r);
      r.rlim_cur = bytes;
      setrlimit(resource, &r);
    };
    // KiB become bytes here: 2048 gives 2097152. Zero or less leaves the inherited limit alone.
    if (address_space_kib > 0) limit(RLIMIT_AS, static_cast<rlim_t>(address_space_kib) * 1024);
    if (file_size_bytes > 0) limit(RLIMIT_FSIZE, static_cast<rlim_t>(file_size_bytes));
    // An ignored signal stays ignored across exec, so a SIG_IGN set in the test process would
    // otherwise reach the program.
    std::signal(SIGXFSZ, SIG_DFL);
    // Called after the redirection and the limits: what it prints lands in the pipe, and it may
    // still change either.
    if (in_child) in_child();
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only when the exec fails. _exit keeps the forked copy from running the test's exit
    // handlers and flushing its copied buffers.
    _exit(127);
  }
  // The parent must give up its own writing end, or the pipe would never come to its end and each
  // run would be read until the deadline.
  close(out[1]);
  // The console output comes through a pipe, so that no file-size limit cuts it.
  const Deadline deadline(seconds);
  std::string text;
  read_until(out[0], deadline, text);
  close(out[0]);
  // The same deadline serves reading and reaping, so the two together are held to SECONDS. A run
  // that used it up while being read is killed here.
  const ChildEnd end = wait_child(pid, deadline);
  if (!end.in_time) {
    text += "\n(The run had not ended within " + std::to_string(seconds) + " seconds: killed.)\n";
  }
  dir.write("console.out", text);
  // -1 stands for a run killed at the deadline and also for one ended by a signal; the text tells
  // the first apart by its added line.
  return {end.in_time && WIFEXITED(end.status) ? WEXITSTATUS(end.status) : -1, text};
}

// The parent returns at once with pid set (-1 when fork failed), while the child never leaves this
// constructor. SETUP is called without a check, so it must hold a function; it runs inside DIR,
// and relative names there mean files of the scratch folder. No shell is involved, so each
// argument arrives unchanged.
Started::Started(const ScratchDir& dir, const std::vector<std::string>& args,
                 const std::function<void()>& setup) {
  pid = fork();
  if (pid != 0) return;
  if (chdir(dir.path().c_str()) != 0) _exit(127);
  setup();
  // execv wants pointers to non-const char but does not write through them; the strings stay owned
  // by ARGS.
  std::vector<char*> argv{const_cast<char*>(RUDMOKA_EXE)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(RUDMOKA_EXE, argv.data());
  _exit(127);
}

int Started::wait(int seconds, long& peak_kib) {
  const ChildEnd end = wait_child(pid, Deadline(seconds));
  // On Linux this peak can include what the forked copy of the test held before execv;
  // own_peak_kib gives the figure the run noted for itself.
  peak_kib = end.usage.ru_maxrss;
  return end.code();
}

// Changes the environment of the calling process and replaces any LD_PRELOAD already there, so it
// is meant to be called in the child, before exec.
void preload_into_program(const std::string& libraries) {
  setenv("LD_PRELOAD", libraries.c_str(), 1);
  // A program built with the address sanitizer wants its own library first.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Options are joined by colons: "a=1" becomes "a=1:verify_asan_link_order=0", which keeps what
  // the caller had set.
  const std::string options = asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "";
  setenv("ASAN_OPTIONS", (options + "verify_asan_link_order=0").c_str(), 1);
}

OwnPeakNoted::OwnPeakNoted() {
  // A program built with the address sanitizer wants its own library first.
  const char* asan = std::getenv("ASAN_OPTIONS");
  asan_options = (asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") +
                 "verify_asan_link_order=0";
}

// The note has a relative name and own_peak_kib looks for it in the scratch folder, so the run
// must have that as its current folder, as Started arranges.
void OwnPeakNoted::set() const {
  setenv("LD_PRELOAD", SIGNAL_AT_LINE_PRELOAD, 1);
  setenv("ASAN_OPTIONS", asan_options.c_str(), 1);
  setenv("RUD_PEAK_NOTE", "peak.note", 1);
}

long own_peak_kib(const ScratchDir& dir) {
  return dir.exists("peak.note") ? std::stol(dir.read("peak.note")) : -1;
}

// The bound is measured once per test process and then kept: the peak of a run whose command file
// is missing, plus 32 MiB. A noted peak of 9000 KiB gives 9000 + 32768 = 41768. A missing note
// fails the test that made the first call.
long little_memory_kib() {
  static const long kib = [] {
    ScratchDir dir;
    const OwnPeakNoted noted;
    Started run(dir, {"-cmf", "missing.cmf"}, [&] {
      // The three standard streams go to /dev/null, so that this run neither reads the test's
      // input nor mixes its messages into the test's output.
      const int null = open("/dev/null", O_RDWR);
      for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
      noted.set();
    });
    long peak = 0;
    run.wait(60, peak);
    const long own = own_peak_kib(dir);
    EXPECT_GT(own, 0) << "the run that ends at once did not note its peak memory";
    return own + 32 * 1024;
  }();
  return kib;
}

// Polls every 10 ms, and gives false both at the deadline and once the process has ended. SYS_open
// is listed only where the architecture has that call.
bool waits(pid_t pid, int seconds) {
  // The kernel names the system call in which a sleeping process waits; a moment between two
  // steps, a join or a nap is none of these.
  const std::vector<long> waiting_calls = {SYS_read, SYS_write, SYS_writev, SYS_openat,
#ifdef SYS_open
                                           SYS_open,
#endif
  };
  const std::string proc = "/proc/" + std::to_string(pid);
  const Deadline deadline(seconds);
  while (!deadline.passed()) {
    std::ifstream stat(proc + "/stat");
    std::string field;
    // pid (comm) state ...: the name holds no blank here.
    stat >> field >> field >> field;
    // No state at all means the process is gone; Z means it has ended but is not yet reaped.
    if (field.empty() || field == "Z") return false;
    std::ifstream call(proc + "/syscall");
    long number = -1;
    // For a running process the file holds a word instead of a number. The failed extraction then
    // stores 0, which is SYS_read on x86-64, so the stream has to be tested before the number is
    // looked up.
    if (call >> number &&
        std::find(waiting_calls.begin(), waiting_calls.end(), number) != waiting_calls.end()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool has_read(pid_t pid, long long bytes, int seconds) {
  const Deadline deadline(seconds);
  while (!deadline.passed()) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    for (std::string line; std::getline(io, line);) {
      // rchar counts what all read calls of the process have returned, from any descriptor, so
      // BYTES must also cover what it reads while starting.
      if (line.rfind("rchar:", 0) == 0 && std::stoll(line.substr(6)) >= bytes) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool catches(pid_t pid, int signal, int seconds) {
  const Deadline deadline(seconds);
  while (!deadline.passed()) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigCgt:", 0) != 0) continue;
      // The mask is hexadecimal with signal N at bit N - 1: SIGTERM, 15, is caught when 0x4000 is
      // set.
      const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
      if ((caught >> (signal - 1)) & 1ULL) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Decodes each letter to its code point and checks that. For C3 A9 the length is 2, the lead keeps
// its low five bits (3), and 3 << 6 | 0x29 gives 0xE9. A continuation byte in lead position gets
// length 0 and is refused; empty text is valid.
bool valid_utf8(const std::string& text) {
  for (std::size_t k = 0; k < text.size();) {
    const auto lead = static_cast<unsigned char>(text[k]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || k + length > text.size()) return false;
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t j = 1; j < length; ++j) {
      const auto next = static_cast<unsigned char>(text[k + j]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // The smallest code that needs each length, indexed by length, rules out overlong forms: C0 80
    // decodes to 0, below 0x80.
    const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    k += length;
  }
  return true;
}

std::string trimmed(std::string line) {
  // For a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::vector<std::string> files_left(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    if (name != "console.in" && name != "console.out") names.push_back(name);
  }
  // A directory iterator gives names in no set order; sorting lets tests compare the list
  // directly.
  std::sort(names.begin(), names.end());
  return names;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Stepping by one counts overlapping places too: "aa" is found twice in "aaa".
  for (std::size_t k = text.find(part); k != std::string::npos; k = text.find(part, k + 1)) ++count;
  return count;
}

std::vector<std::pair<std::string, std::vector<std::string>>> arrays_of(const ScratchDir& dir,
                                                                        const std::string& name) {
  std::vector<std::pair<std::string, std::vector<std::string>>> arrays;
  const int unit = open_test_unit((dir.path() / name).string(), UnitForm::kUnformatted,
                                  UnitAccess::kRead);
  std::string bytes;
  while (unit_read_record(unit, bytes) == 0) {
    // A record of exactly four bytes opens a new array and the others join the latest one. Records
    // before the first header are dropped.
    if (bytes.size() == 4) {
      arrays.push_back({bytes, {}});
    } else if (!arrays.empty()) {
      arrays.back().second.push_back(bytes);
    }
  }
  unit_close(unit, true);
  return arrays;
}

std::string kavenor(const std::vector<std::string>& records) {
  std::string out;
  for (const std::string& r : records) {
    std::string len;
    // The length goes before and after each record as four bytes, lowest first: 300 bytes give 2C
    // 01 00 00.
    for (int k = 0; k < 4; ++k) len.push_back(static_cast<char>((r.size() >> (8 * k)) & 0xFF));
    out += len + r + len;
  }
  return out;
}

std::string kavenor_framed(const ScratchDir& dir, const std::string& name) {
  std::vector<std::string> records;
  for (const auto& [header, group] : arrays_of(dir, name)) {
    records.push_back(header);
    records.insert(records.end(), group.begin(), group.end());
  }
  return kavenor(records);
}

std::string content_without_stamps(const ScratchDir& dir, const std::string& name) {
  std::string content;
  if (name.ends_with(".har")) {
    for (const auto& [header, records] : arrays_of(dir, name)) {
      // This array is left out with all its records, as the "was created at" lines are for text
      // files below.
      if (header == "XXCD") continue;
      content += header;
      for (const std::string& record : records) content += "|" + record;
      content += "\n";
    }
    return content;
  }
  for (const std::string& line : lines_of(dir.read(name))) {
    if (!has(line, "was created at")) content += line + "\n";
  }
  return content;
}

std::string sample_outputs_without_stamps(const ScratchDir& dir) {
  std::string content;
  for (const char* name : {"summary.har", "zonetext.txt", "sample.dis"}) {
    content += content_without_stamps(dir, name);
  }
  return content;
}

// DIR must already hold the rest of the sample, the command file included. Outputs of an earlier
// run are not removed here, so the Outcome should be checked before the contents are compared.
std::pair<Outcome, std::string> sample_run_on(const ScratchDir& dir,
                                              const std::vector<std::string>& records) {
  const std::filesystem::path data = dir.path() / "basedata.har";
  std::filesystem::remove(data);
  axedit::write_records(data.string(), records, RecordFraming::kOstry);
  Outcome run = run_program(dir, "-cmf sample.cmf", "");
  return {run, sample_outputs_without_stamps(dir)};
}

void write_aux(const ScratchDir& dir) { axfiles::write_aux_files(dir.path()); }

void write_model_and_data(const ScratchDir& dir) {
  write_aux(dir);
  axfiles::write_base_data(dir.path(), axfiles::DataOptions{});
}

void write_sample(const ScratchDir& dir) {
  write_aux(dir);
  axfiles::write_base_data(dir.path(), axfiles::DataOptions{});
  axfiles::write_command_file(dir.path());
}

std::vector<std::string> names_after(const std::string& out, const std::string& label) {
  std::vector<std::string> names;
  const std::string mark = "(" + label + " '";
  for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
    const std::size_t from = at + mark.size();
    // Without a closing quote the count is so large that substr takes the rest of the text.
    names.push_back(out.substr(from, out.find('\'', from) - from));
  }
  return names;
}

std::vector<std::string> logs_named(const std::string& out) {
  return names_after(out, "Output has also been written to log file");
}

// Turns each report into "STATEMENT.CHARACTER message". A head line ending in "number 3 x", then "
// character number 5." and the lines "  Bad word" and "  Try again", gives "3.5 Bad word\nTry
// again". The last character of the place line is cut off, whatever it is.
std::vector<std::string> statement_reports(const std::string& out) {
  const std::string head = " error in Command file statement number ";
  const std::string place = "       character number ";
  const std::vector<std::string> lines = lines_of(out);
  std::vector<std::string> reports;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    const std::size_t at = lines[k].find(head);
    if (lines[k].rfind("  %% ", 0) != 0 || at == std::string::npos ||
        lines[k + 1].rfind(place, 0) != 0) {
      continue;
    }
    const std::string statement = lines[k].substr(at + head.size());
    std::string report = statement.substr(0, statement.find(' ')) + "." +
                         lines[k + 1].substr(place.size(), lines[k + 1].size() - place.size() - 1);
    // The message lines run to the blank line that closes the report.
    char joint = ' ';
    // Skips the head and place lines. The loop condition ensures that a line holds something other
    // than blanks, so find_first_not_of finds a position.
    for (k += 2; k < lines.size() && !trimmed(lines[k]).empty(); ++k) {
      report += joint + lines[k].substr(lines[k].find_first_not_of(' '));
      joint = '\n';
    }
    reports.push_back(report);
  }
  return reports;
}

void expect_in_order(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    SCOPED_TRACE(part);
    // The next search starts where this part begins, not after it, so two equal parts in a row are
    // both met by one occurrence.
    at = text.find(part, at);
    ASSERT_NE(at, std::string::npos) << text;
  }
}

namespace {

// True when MESSAGE is read in LINES from column AT of line FIRST on (see shows_laid_out).
bool laid_out_from(const std::vector<std::string>& lines, std::size_t first, std::size_t at,
                   const std::string& message) {
  // Lines " no such" and "   file" show the message "no such file": the blank after "such" is
  // skipped at the line's end, and so is the indent of the next line. A break inside a word
  // matches too, as no blank is required there.
  constexpr std::size_t kTerminalWidth = 80;
  std::size_t line = first;
  std::size_t column = at;
  for (std::size_t k = 0; k < message.size();) {
    if (column < lines[line].size()) {
      if (lines[line][column] != message[k]) return false;
      ++column;
      ++k;
      continue;
    }
    // The line ends: the message goes on at the next one, its blanks here dropped or kept there.
    while (k < message.size() && message[k] == ' ') ++k;
    if (k == message.size()) break;
    // Only a line that fits the terminal may be continued on the next.
    if (lines[line].size() > kTerminalWidth || ++line == lines.size()) return false;
    // Column 0 of a continuation line is passed over whatever it holds, just as shows_laid_out
    // starts its search at column 1.
    for (column = 1; column < lines[line].size() && lines[line][column] == ' ';) ++column;
    if (column == lines[line].size()) return false;  // a blank line breaks no message
  }
  // A message spread over several lines must end on one that fits too; one that stays on a single
  // line may be of any width.
  return line == first || lines[line].size() <= kTerminalWidth;
}

}  // namespace

bool shows_laid_out(const std::string& text, const std::string& message) {
  const std::vector<std::string> lines = lines_of(text);
  for (std::size_t first = 0; first < lines.size(); ++first) {
    for (std::size_t at = 1; at < lines[first].size(); ++at) {
      if (laid_out_from(lines, first, at, message)) return true;
    }
  }
  return false;
}

// Cuts before a letter that would be split, so the result may be shorter than BYTES: for 61 C3 A9
// 62 and 2 bytes, index 2 holds A9, and the cut moves back to 1.
std::string first_bytes_of_letters(const std::string& line, std::size_t bytes) {
  if (line.size() <= bytes) return line;
  std::size_t end = bytes;
  // A byte 10xxxxxx goes on a letter begun before it.
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  return line.substr(0, end);
}

// The later of the two marks decides, so an earlier failure followed by a good result counts as
// good; no mark at all gives nullopt.
std::optional<bool> last_result_good(const std::string& text) {
  const std::size_t good = text.rfind(kGood);
  const std::size_t failed = text.rfind(kFailed);
  if (good == std::string::npos && failed == std::string::npos) return std::nullopt;
  return failed == std::string::npos || (good != std::string::npos && good > failed);
}
