// The terminal seam: every terminal line is written, and every console line
// read, through the TerminalIo in use. Production uses the console (standard
// output and input); tests install their own to capture lines and feed answers.
#pragma once

#include <string>
#include <string_view>

/// What write_line returns for a line that a terminal given up at a stop no longer takes (the
/// stop's own ending, not a failed write: see console_output_failure).
inline constexpr int kTerminalGivenUp = -2;

/// Where terminal lines go and console lines come from.
class TerminalIo {
 public:
  virtual ~TerminalIo() = default;
  /// Writes LINE (without end of line) as one line; 0, a platform status code or kTerminalGivenUp.
  virtual int write_line(std::string_view line) = 0;
  /// Reads one line without its end of line: 0, -1 at the end of input, or a status code.
  virtual int read_line(std::string& line) = 0;
};

/// The terminal in use.
TerminalIo& terminal();
/// Installs IO as the terminal; nullptr goes back to the console.
void set_terminal(TerminalIo* io);
/// Why a line to standard output failed in this process (the system's reason, or that a
/// stopped run found no room for it); empty while none has.
std::string console_output_failure();
/// True once a stop signal has made this process give up standard output (see kTerminalGivenUp).
bool console_given_up();
/// Writes LINE and an end of line to standard error, waiting a moment at most for room (it may
/// be a full pipe that nobody reads); a line that finds none is dropped.
void write_error_line(const std::string& line);
