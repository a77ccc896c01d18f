// The console behind the terminal seam: lines to standard output, answers
// from standard input.
#include "run/terminal.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

#include "run/io_status.h"
#include "run/line_keeping.h"
#include "run/stop_signals.h"

namespace {

// How long the lines of a run that is stopping may wait for room in a full
// pipe before the console is given up.
constexpr int kStoppingWaitMs = 1000;

// True when the stream FD can take bytes within MS milliseconds.
bool room_within(int fd, int ms) {
  pollfd out{fd, POLLOUT, 0};
  for (;;) {
    const int ready = poll(&out, 1, ms);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

class Console : public TerminalIo {
 public:
  int write_line(std::string_view line) override {
    if (given_up_) return EPIPE;
    // A run stopped while nobody reads its output (a full pipe) would wait
    // for ever with its closing lines: it waits a moment, then goes on
    // without the console.
    if (stop_signal_came() && !room_within(STDOUT_FILENO, kStoppingWaitMs)) return give_up();
    // Each line is handed to the system at once, so that a failed write is
    // seen at the line that failed. A wait for room in a full pipe that a
    // signal interrupts goes on, unless the signal stops the run; a run
    // that is already ending waits for room a moment only, as above.
    const char end = '\n';
    iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {const_cast<char*>(&end), 1}};
    iovec* next = parts;
    int left = 2;
    while (left > 0) {
      const ssize_t put = writev(STDOUT_FILENO, next, left);
      if (put < 0) {
        const int error = errno;
        if (error == EINTR && stop_is_waiting()) return EINTR;
        if (error == EINTR && stop_signal_came() && !room_within(STDOUT_FILENO, kStoppingWaitMs)) return give_up();
        if (error == EINTR) continue;
        if (failure_.empty()) failure_ = io_status_text(error);
        return error;
      }
      auto done = static_cast<std::size_t>(put);
      for (; left > 0 && done >= next->iov_len; --left, ++next) done -= next->iov_len;
      // A part handed on in part: its rest goes next.
      if (left > 0) {
        next->iov_base = static_cast<char*>(next->iov_base) + done;
        next->iov_len -= done;
      }
    }
    return 0;
  }

  const std::string& failure() const { return failure_; }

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
  // The console given up for a stop: no further line is tried.
  int give_up() {
    given_up_ = true;
    if (failure_.empty()) failure_ = "no room for its lines within a second of a stop signal";
    return EPIPE;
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

void write_error_line(const std::string& line) {
  const std::string text = line + '\n';
  for (std::size_t done = 0; done < text.size();) {
    // Standard error may be a full pipe nobody reads: a moment's wait, no more.
    if (!room_within(STDERR_FILENO, kStoppingWaitMs)) return;
    const ssize_t put = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    done += static_cast<std::size_t>(put);
  }
}
