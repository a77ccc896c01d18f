/*
 * Keeps terminal traffic in memory and wraps a test in resets of the run's common storage.
 */
#include "support/test_terminal.h"

#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/constants_clock.h"
#include "run/run_control.h"

TestTerminal::TestTerminal() { set_terminal(this); }

TestTerminal::~TestTerminal() { set_terminal(nullptr); }

int TestTerminal::write_line(std::string_view line) {
  if (fail_writes != 0) return fail_writes;
  lines.emplace_back(line);
  return 0;
}

int TestTerminal::read_line(std::string& line) {
  if (answers.empty()) return -1;
  line = answers.front();
  answers.pop_front();
  return 0;
}

std::string TestTerminal::text() const {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// The member terminal is constructed, and so installed, before this body runs, so a line written
// by the calls below goes to the capture.
RunEnvForTest::RunEnvForTest() {
  reset_run_control_store();
  reset_unit_pool();
  unit_close_all();
  set_clock({});
  std::string errmes;
  VXSLOG(0, 0, ' ', errmes);
}

// Members are destroyed after this body, so the capture is still installed during these resets.
RunEnvForTest::~RunEnvForTest() {
  reset_run_control_store();
  reset_unit_pool();
  unit_close_all();
  set_clock({});
}
