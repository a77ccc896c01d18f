// The console behind the terminal seam: lines to standard output, answers
// from standard input.
#include "run/terminal.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace {

class Console : public TerminalIo {
 public:
  int write_line(std::string_view line) override {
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
    line.clear();
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    if (c == EOF) {
      if (std::ferror(stdin)) {
        std::clearerr(stdin);
        return EIO;
      }
      if (line.empty()) return -1;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return 0;
  }
};

Console console;
TerminalIo* current = &console;

}  // namespace

TerminalIo& terminal() { return *current; }

void set_terminal(TerminalIo* io) { current = io != nullptr ? io : &console; }
