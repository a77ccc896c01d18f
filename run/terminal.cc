// The console behind the terminal seam: lines to standard output, answers
// from standard input.
#include "run/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "run/line_keeping.h"
#include "run/stop_signals.h"

namespace {

// How long the lines of a run that is stopping may wait for room in a full
// pipe before the console is given up.
constexpr int kStoppingWaitMs = 1000;

class Console : public TerminalIo {
 public:
  int write_line(std::string_view line) override {
    if (given_up_) return EPIPE;
    // A run stopped while nobody reads its output (a full pipe) would wait
    // for ever with its closing lines: it waits a moment, then goes on
    // without the console.
    if (stop_taken() && !room_within(kStoppingWaitMs)) {
      given_up_ = true;
      return EPIPE;
    }
    errno = 0;
    std::size_t written = line.empty() ? 0 : std::fwrite(line.data(), 1, line.size(), stdout);
    // Standard output is buffered when it is not a terminal: each line is
    // handed on at once, so that a failed write is seen at the line that failed.
    if (written != line.size() || std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0) {
      std::clearerr(stdout);
      return errno != 0 ? errno : EIO;
    }
    return 0;
  }

  int read_line(std::string& line) override {
    // A prompt must be on the screen before the answer is read.
    std::fflush(stdout);
    LineKeeper keeper(line, kConsoleLineKept);
    int c = 0;
    for (;;) {
      c = std::fgetc(stdin);
      if (c == '\n') break;
      if (c != EOF) {
        keeper.take(static_cast<char>(c));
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
  static bool stop_taken() { return stop_signal_came(); }

  // True when standard output can take a line within MS milliseconds.
  static bool room_within(int ms) {
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    for (;;) {
      const int ready = poll(&out, 1, ms);
      if (ready > 0) return true;
      if (ready == 0 || errno != EINTR) return false;
    }
  }

  bool given_up_ = false;
};

Console console;
TerminalIo* current = &console;

}  // namespace

TerminalIo& terminal() { return *current; }

void set_terminal(TerminalIo* io) { current = io != nullptr ? io : &console; }
