// A terminal for tests: captures every line written to it and feeds queued
// answers to reads. RunEnvForTest also puts the run's common storage into a
// fresh state with the LOG off, so terminal lines reach the capture.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "run/units/terminal.h"
#include "run/text/text_primitives.h"

class TestTerminal : public TerminalIo {
 public:
  /// Installs itself as the terminal; the destructor restores the console.
  TestTerminal();
  ~TestTerminal() override;
  TestTerminal(const TestTerminal&) = delete;
  TestTerminal& operator=(const TestTerminal&) = delete;

  int write_line(std::string_view line) override;
  int read_line(std::string& line) override;

  /// The lines written so far, as written (leading blank included).
  std::vector<std::string> lines;
  /// Answers handed out by read_line, first first; -1 (end of input) when empty.
  std::deque<std::string> answers;
  /// When nonzero, every write fails with this status and is not captured.
  int fail_writes = 0;

  /// All lines joined with '\n' (each followed by one).
  std::string text() const;
  /// Forgets the lines captured so far.
  void clear() { lines.clear(); }
};

/// A blank error text of the main program's length.
inline std::string errmes70() { return private_errmes(); }

/// A fresh run environment: run-control store and unit pool reset, LOG mode
/// 'n' (terminal only), the test terminal installed, the real clock.
class RunEnvForTest {
 public:
  RunEnvForTest();
  ~RunEnvForTest();
  TestTerminal terminal;
};
