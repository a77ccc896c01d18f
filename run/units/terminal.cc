// The console behind the terminal seam: lines to standard output, answers
// from standard input.
#include "run/units/terminal.h"

#include <pthread.h>
#include <sys/uio.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <span>
#include <string>

#include "run/text/io_status.h"
#include "run/text/line_keeping.h"
#include "run/state/stop_flags.h"

namespace {

// How long a line to standard error may wait for room (it may be a full
// pipe nobody reads, the same as standard output).
constexpr int kErrorLineWaitMs = 1000;
// What write_whole returns when its wait for room has passed its limit,
// and when a stopping run's terminal would stop it (see would_stop_process).
// (Apart from kTerminalGivenUp, which write_line returns for either.)
constexpr int kNoRoomInTime = -3;
constexpr int kWouldStopRun = -4;

// Writes the PARTS of a line to FD whole, each part handed on in part
// going on from where it stopped. A wait for room lasts until LIMIT has
// passed; a signal that ends it (with or without a part written) returns
// EINTR when TAKE_STOP and the run has a stop to take. Once a stop signal
// has come, a terminal that would stop the run is not written: the stopped
// job would wait for one more SIGCONT at every line. 0, the system's status,
// EINTR, kNoRoomInTime or kWouldStopRun.
int write_whole(int fd, std::span<iovec> parts, const WaitLimit& limit, bool take_stop) {
  iovec* next = parts.data();
  int left = static_cast<int>(parts.size());
  for (;;) {
    if (stop_signal_came() && would_stop_process(fd)) return kWouldStopRun;
    const ssize_t put = writev(fd, next, left);
    if (put < 0 && errno != EINTR) return errno;
    if (put == 0) return EIO;
    auto done = static_cast<std::size_t>(std::max<ssize_t>(put, 0));
    for (; left > 0 && done >= next->iov_len; --left, ++next) done -= next->iov_len;
    if (left == 0) return 0;
    next->iov_base = static_cast<char*>(next->iov_base) + done;
    next->iov_len -= done;
    if (take_stop && stop_is_waiting()) return EINTR;
    if (limit.over()) return kNoRoomInTime;
  }
}

class Console : public TerminalIo {
 public:
  int write_line(std::string_view line) override {
    if (given_up_) return kTerminalGivenUp;
    // Each line is handed to the system at once, so that a failed write is
    // seen at the line that failed. A wait for room in a full pipe or a
    // terminal that a signal interrupts goes on, unless the signal stops
    // the run. Once a stop has come, a run that nobody reads would wait for
    // ever with its closing lines: it waits until a second after the first
    // stop signal, then goes on without the console.
    const char end = '\n';
    iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {const_cast<char*>(&end), 1}};
    const WaitLimit limit;
    const int status = write_whole(STDOUT_FILENO, parts, limit, true);
    if (status == kNoRoomInTime) return give_up("no room within a second of a stop signal");
    if (status == kWouldStopRun) return give_up("the terminal stops background jobs that write to it");
    if (status != 0 && status != EINTR && failure_.empty()) {
      failure_ = io_status_text(status);
      // The user looks for the run's lines on the terminal: standard error says at once that
      // they are missing from there, whether the run goes on or not.
      write_error_line(" (%%Error. A line to the terminal failed (" + failure_ + ").)");
    }
    return status;
  }

  const std::string& failure() const { return failure_; }
  bool given_up() const { return given_up_; }

  int read_line(std::string& line) override {
    // A prompt must be on the screen before the answer is read.
    std::fflush(stdout);
    LineKeeper keeper(line, kConsoleLineKept);
    int c = 0;
    for (;;) {
      c = std::fgetc(stdin);
      if (c == '\n') break;
      if (c != EOF) {
        // A stop signal while an endless line is passed over.
        if (!keeper.take(static_cast<char>(c))) return EINTR;
        continue;
      }
      if (!std::ferror(stdin)) break;
      const int error = errno;
      std::clearerr(stdin);
      // A signal that does not stop the run leaves the answer to come.
      if (error == EINTR && !stop_is_waiting()) continue;
      return error == EINTR ? EINTR : EIO;
    }
    keeper.finish();
    if (c == EOF && line.empty()) return -1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return 0;
  }

 private:
  // The console given up for a stop, for REASON: no further line is tried.
  int give_up(const char* reason) {
    given_up_ = true;
    if (failure_.empty()) failure_ = reason;
    return kTerminalGivenUp;
  }

  bool given_up_ = false;
  // Why the console's output failed first; empty while it has not.
  std::string failure_;
};

Console console;
TerminalIo* current = &console;

}  // namespace

TerminalIo& terminal() { return *current; }

void set_terminal(TerminalIo* io) { current = io != nullptr ? io : &console; }

std::string console_output_failure() { return console.failure(); }

bool console_given_up() { return console.given_up(); }

void write_error_line(const std::string& line) {
  const std::string text = line + '\n';
  iovec part[1] = {{const_cast<char*>(text.data()), text.size()}};
  const WaitLimit limit(kErrorLineWaitMs);
  write_whole(STDERR_FILENO, part, limit, false);
}
