// The result lines and what standard error says of a failed terminal.
#include "run/story/result_lines.h"

#include "run/state/stop_flags.h"
#include "run/text/stops_said.h"
#include "run/units/terminal.h"

// The run's outcome, once its last terminal line is out: a terminal given up at a stop signal
// that came while the run ended is that stop, taken now; a terminal that failed otherwise fails
// the run. The first error stands.
void settle_outcome(std::string& errmes) {
  if (console_given_up()) stopped_while_ending("VXSTOP", errmes);
  const std::string failure = console_output_failure();
  if (!failure.empty() && !is_error(errmes)) {
    set_error(errmes, "E-Terminal output failed (" + failure + ")");
  }
}

// The closing lines that give the run's result (ERRMES) and its warnings, to the terminal (and
// the LOG as its mode says) when OUTCH is 't', to the file on UNIT when it is 'f'. TAKEN, when
// given, says whether the terminal took the result line itself (its output neither failed nor
// was given up up to it).
void result_lines(char outch, int unit, const std::string& errmes, int warnings, bool* taken) {
  const auto line = [&](const std::string& text) { VXTOWE(outch, unit, 'a', text); };
  VXTOWE(outch, unit, 'x', " ");
  line(is_error(errmes) ? kTerminated : kCompleted);
  if (taken != nullptr) *taken = console_output_failure().empty() && !console_given_up();
  if (warnings > 0) {
    line(" (There were " + right_aligned(warnings, 9) + " warnings.)");
    line(" (If you have a LOG file, search for '%%W' to see them.)");
    if (is_warning(errmes)) {
      line(" (The last was:");
      std::string last(trimmed(errmes));
      line(cut("  '" + (last.size() > 2 ? last.substr(2) : "") + "')", 75));
    }
  }
  VXTOWE(outch, unit, 'x', " ");
}

// The line that says the terminal output failed, and WHY, without its close.
std::string terminal_output_failed(const std::string& why) {
  return " (%%Error. The terminal output of this run failed (" + why + ").";
}

namespace {

// Where the lines of a run whose terminal output failed are: its LOG file LOG_NAME, or none; or
// that its LOG was taken from its name (LOG_LOST).
std::string lines_kept_in(const std::string& log_name, bool log_lost) {
  if (log_name.empty()) return " No LOG file holds its lines.)";
  return " Its LOG file '" + log_name + (log_lost ? "' was moved, removed or replaced.)" : "' is kept.)");
}

}  // namespace

// A run whose terminal output failed says so where the user still looks,
// on standard error (opened on /dev/null by the program's main when
// closed), with the LOG file that holds its lines (or that its LOG was taken
// from its name: LOG_LOST), and the error that ended it (ERRMES) when the
// terminal lost the line that gave it: a stop's, or, when UNSEEN, one that
// came after the terminal said the run went well.
void say_terminal_output_failed(const std::string& why, const std::string& log_name, bool log_lost,
                                const std::string& errmes, bool unseen) {
  const bool stopped = is_stop_error(errmes);
  write_error_line(terminal_output_failed(why) + lines_kept_in(log_name, log_lost) +
                   (stopped || unseen ? " (" + std::string(trimmed(errmes)) + ")" : ""));
}

// A run whose terminal took its result line and then failed for WHY (a stop that gave it up
// included) ended as that line said: standard error says so, and where its lines are.
void say_terminal_failed_after_result(const std::string& why, const std::string& log_name, bool log_lost) {
  write_error_line(" (%%Warning. The terminal output of this run failed after its result line (" + why +
                   "): the result stands." + lines_kept_in(log_name, log_lost));
}
