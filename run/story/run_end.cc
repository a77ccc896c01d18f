// The end of a run as a sequence of named steps, each short enough to read
// at once. Every step runs whatever failed before it: memory that fails
// within one fails the run there (end_step), and the next goes on. What the
// steps say of the run's files comes from the ledger (files_told.h,
// files_deleted_at_end.h); what they say of its result, from result_lines.h
// and log_and_report_ends.h.
#include "run/story/run_end.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

#include "run/constants_clock.h"
#include "run/text/error_trace.h"
#include "run/units/file_name_echo.h"
#include "run/story/files_deleted_at_end.h"
#include "run/story/files_told.h"
#include "run/float_status.h"
#include "run/text/io_status.h"
#include "run/story/log_and_report_ends.h"
#include "run/text/messages.h"
#include "run/story/outputs_in_place.h"
#include "run/story/result_lines.h"
#include "run/run_control.h"
#include "run/state/run_state.h"
#include "run/state/stop_flags.h"
#include "run/text/stops_said.h"
#include "run/units/terminal.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_files.h"
#include "run/units/unit_io.h"

namespace {

// Set while VXSTOP runs: a second entry (through a message printed in a
// fatal state on the way out) must not start the end of the run again.
struct StoppingNow {
  StoppingNow() { run_state().stopping = true; }
  ~StoppingNow() { run_state().stopping = false; }
};

// What the end of the run has learnt so far, handed from step to step.
struct Ending {
  explicit Ending(std::string& text) : errmes(text) {}
  std::string& errmes;
  // What each result line said; whether memory failed on the way.
  ResultsSaid said;
  // A terminal line that failed on the way, in a run that went on.
  std::string failed_before;
  // The LOG's name no longer leads to the LOG: another program took it.
  bool log_lost = false;
  char mode = 'n';
  int log_unit = 0;
  int silent = 0;
  std::string log_name;
  // The files whose failed writes a line has named.
  std::vector<std::string> told;
  int warnings = 0;
  // The LOG's last line as written, made while memory is had.
  std::string ended;
  int report = 0;
  int report_unit = 0;
  bool said_ok = false;
  std::int64_t status_at = -1;
  // The run has a LOG; the terminal shows the closing lines.
  bool log = false;
  bool shown = true;
  std::string terminal_failure;
  std::string after_result;
  // Where the LOG's closing lines begin; whether the LOG had the line that says memory failed
  // before them.
  std::int64_t closing_at = -1;
  bool memory_logged = false;

  // A LOG-only run that is not silent shows its closing lines on the terminal too.
  void show_closing_lines() {
    if (silent == 0 && mode == 'l') {
      mode = 'b';
      VXSLOG(1, log_unit, mode, errmes);
    }
  }
};

// A terminal line that failed on the way, in a run that went on, fails it before any line gives
// its result. A LOG that another program moved, removed or replaced (in a run that failed
// otherwise; a sound one has failed for it) is said so before the closing lines, which no longer
// go to it only, and none says that the run's lines are there.
void settle_what_went_before(Ending& e) {
  settle_outcome(e.errmes);
  if (!console_given_up()) e.failed_before = console_output_failure();
}
void look_at_the_log(Ending& e) { tell_log_lost(e.log_lost); }

// A pending arithmetic problem fails the run; duplicate headers are counted once more.
void close_the_arithmetic(Ending& e) {
  VXSSTP(1);
  char dupfat = ' ';
  char dupocc = ' ';
  VXDPHS('m', dupfat, dupocc, 0, e.errmes);
  int problem = 0;
  std::string list(78, ' ');
  VXAPRB(1, problem, list, e.errmes);
  if (problem == 0) return;
  VXTOWE('t', 0, 'x', "%% Have encountered the arithmetic problem:");
  VXTOWE('t', 0, 'x', list);
  if (!is_error(e.errmes)) set_error(e.errmes, "E-Arithmetic problem");
}

// The Stored-input file and the file of the answers stored are closed; the latter is named.
void close_the_answers(Ending& e) {
  char state = 'n';
  int unit = 0;
  VXSTI(state, unit, e.errmes);
  if (state != 'n') CLSEQ(unit, "keep", e.errmes);
  int storing = 0;
  VXSIF(storing, unit, e.errmes);
  if (storing == 0) return;
  // Named only while its name leads to it: not once another program took it from there.
  if (!unit_name_astray(unit)) VXIEFN(0, unit, "Inputs are stored on file", e.errmes);
  CLSEQ(unit, "keep", e.errmes);
}

// The files the run was told to delete as it ended so; the copies and empty files that live
// only as long as the run.
void delete_the_files_asked_for(Ending& e) {
  delete_specified_file('o', e.errmes);
  delete_specified_file('e', e.errmes);
}
void delete_the_runs_own_files(Ending&) {
  delete_files_made_for_the_end();
  delete_held_names();
}

// The LOG's mode and name, the writes that failed unseen so far, the warnings, and the LOG's last
// line, made while memory is had: memory that runs out for good once a result line is out still
// leaves the LOG's closing lines whole.
void read_the_log(Ending& e) {
  VXLOG(e.mode, e.log_unit, e.errmes);
  VXSIL(e.silent, e.errmes);
  e.show_closing_lines();
  if (e.mode == 'l' || e.mode == 'b') e.log_name = unit_file_name(e.log_unit);
  report_unseen_write_failures(e.log_name, e.told, e.errmes);
  VXWRN("hm", e.warnings);
}
void make_the_logs_last_line(Ending& e) {
  if (!e.log_name.empty()) e.ended = " " + std::string(trimmed(run_ended_line(e.errmes)));
}

// The Report's Status line comes first, so that a failure to write it fails the run before any
// line gives the result: the terminal, the LOG and the exit code then say so. The Report is
// finished here, whatever comes: no last words add to it.
void give_the_report_its_status(Ending& e) {
  VXRPT(e.report, e.report_unit, e.errmes);
  if (e.report == 0) return;
  run_state().report_finished = true;
  std::int64_t size = 0;
  if (unit_position(e.report_unit, e.status_at, size) != kIoOk) e.status_at = -1;
  e.said_ok = write_report_status(e.report_unit, e.status_at, e.errmes);
  report_unseen_write_failures(e.log_name, e.told, e.errmes);
}

// A silent run that failed says on the terminal how it ended and where its LOG is.
void show_a_silent_runs_failure(Ending& e) {
  if (e.silent == 0 || e.mode != 'l' || !is_error(e.errmes)) return;
  e.silent = 0;
  VXSSIL(0, e.errmes);
  e.show_closing_lines();
}

// The files left are named where the closing lines are seen: those the run could not delete,
// and, after a failure, what the ledger says of the others (outputs left unfinished, old
// versions deleted whose lines memory cut short, old versions kept as they were).
void name_the_files_left(Ending& e) {
  tell_files_not_deleted();
  if (is_error(e.errmes)) tell_made_files_left(false, unit_open_on, closing_line);
}

// The run has begun to end: a stop that comes now leaves it as it would have ended, but cuts
// short a wait for room, and a terminal given up so is that stop; a terminal that fails at a
// closing line fails the run. The outcome is settled once the last terminal line is out, so the
// terminal has its closing lines first, alone; the LOG and the exit code then read the one
// outcome, and the LOG has its one result line.
void settle_who_shows_the_result(Ending& e) {
  e.log = e.mode == 'l' || e.mode == 'b';
  e.shown = e.mode != 'l';
}
void give_the_result_on_the_terminal(Ending& e) {
  if (!e.shown) return;
  if (e.log) VXSLOG(0, 0, ' ', e.errmes);
  // The terminal that lost a line on the way says so before the result.
  if (!e.failed_before.empty()) {
    VXTOWE('t', 0, 'x', " ");
    VXTOWE('t', 0, 'a', terminal_output_failed(e.failed_before) + ")");
  }
  e.said.terminal = is_error(e.errmes) ? Said::kFailed : Said::kOk;
  result_lines('t', 0, e.errmes, e.warnings, &e.said.terminal_result_taken);
  e.said.terminal_told_failure = e.said.terminal == Said::kFailed;
  if (e.log && e.silent == 0 && !e.log_lost) {
    VXIEFN(0, e.log_unit, "Output has also been written to log file", e.errmes);
    e.said.log_named = true;
  }
  std::fflush(stdout);
}
void turn_the_log_on_again(Ending& e) {
  if (e.shown && e.log) VXSLOG(1, e.log_unit, 'b', e.errmes);
}

// Once the terminal has taken the result line, the verdict is the one it shows: a stop, or a
// terminal that fails or is given up after that line, leaves the run as it would have ended,
// and standard error says what the terminal lost.
void settle_the_terminal(Ending& e) {
  if (e.said.terminal == Said::kOk && e.said.terminal_result_taken) {
    e.after_result = console_output_failure();
    return;
  }
  settle_outcome(e.errmes);
  e.terminal_failure = console_output_failure();
}

// The LOG's closing lines, each handed to the system as it is written: a failure among them
// fails the run, and the LOG's result line then gives way to the failure's (the LOG's own
// failures tried on the terminal first). Memory that ran out for good before they said that the
// run failed leaves them written as they stand.
void give_the_result_in_the_log(Ending& e) {
  if (!e.log) return;
  e.memory_logged = e.said.memory_logged;
  std::int64_t size = 0;
  if (unit_position(e.log_unit, e.closing_at, size) != kIoOk) e.closing_at = -1;
  e.said.log = is_error(e.errmes) ? Said::kFailed : Said::kOk;
  log_closing_lines(e.shown, e.log_unit, e.said.memory && !e.memory_logged, e.terminal_failure, e.errmes,
                    e.warnings);
  e.said.log_told_failure = e.said.log == Said::kFailed;
  e.said.log_failures = report_unseen_write_failures(e.log_name, e.told, e.errmes);
}
void restate_the_logs_result(Ending& e) {
  if (!e.log) return;
  VXSLOG(0, 0, ' ', e.errmes);
  if (e.said.log == Said::kOk && is_error(e.errmes)) {
    e.said.log_told_failure =
        restate_log_result(e.log_unit, e.closing_at, e.terminal_failure, e.said, e.memory_logged, e.errmes, e.warnings);
  }
}
void end_the_log_without_memory(Ending& e) {
  if (e.log && e.said.memory && !e.said.log_told_failure) {
    log_failed_without_memory(e.log_unit, e.closing_at, e.memory_logged, e.ended);
  }
}
void close_the_log(Ending& e) {
  if (!e.log) return;
  CLSEQ(e.log_unit, "keep", e.errmes);
  report_unseen_write_failures(e.log_name, e.told, e.errmes);
}

// A run that failed after its Report said it ran well (its terminal or its LOG) says so there.
void restate_the_reports_status(Ending& e) {
  if (e.report != 0 && e.said_ok && is_error(e.errmes)) restate_report_status(e.report_unit, e.status_at, e.errmes);
}
void close_the_report(Ending& e) {
  if (e.report == 0) return;
  CLSEQ(e.report_unit, "keep", e.errmes);
  report_unseen_write_failures(e.log_name, e.told, e.errmes);
}

// A run that failed once the terminal had its result, or a silent one that failed at its LOG's
// closing lines, gives its result on the terminal once more, last, and names its LOG after it, as
// the first result named it or would have; a terminal that failed at its closing lines (and takes
// lines again) says so first.
void give_a_late_failure_on_the_terminal(Ending& e) {
  const bool late = e.said.terminal == Said::kOk || (!e.shown && e.said.log == Said::kOk);
  if (!is_error(e.errmes) || !late || console_given_up()) return;
  if (e.failed_before.empty() && !e.terminal_failure.empty()) {
    VXTOWE('t', 0, 'x', " ");
    VXTOWE('t', 0, 'a', terminal_output_failed(e.terminal_failure) + ")");
  }
  result_lines('t', 0, e.errmes, 0);
  e.said.terminal_told_failure = true;
  if (!e.log_name.empty() && (!e.shown || (e.silent == 0 && !e.said.log_named))) {
    echo_file_name(0, e.log_name, "Output has also been written to log file");
  }
  std::fflush(stdout);
}

// What the terminal lost is said on standard error; a run that failed since (its LOG) and could
// not show it there says so where it can.
void say_what_the_terminal_lost(Ending& e) {
  if (!e.terminal_failure.empty()) say_terminal_output_failed(e.terminal_failure, e.log_name, e.log_lost, e.errmes);
  if (e.after_result.empty()) return;
  if (is_error(e.errmes)) {
    say_terminal_output_failed(e.after_result, e.log_name, e.log_lost, e.errmes, true);
  } else {
    say_terminal_failed_after_result(e.after_result, e.log_name, e.log_lost);
  }
}

// One step of the end, by what it does.
struct EndStep {
  const char* what;
  void (*body)(Ending&);
};

constexpr EndStep kEndSteps[] = {
    {"settle what went before", settle_what_went_before},
    {"look at the LOG's name", look_at_the_log},
    {"close the arithmetic", close_the_arithmetic},
    {"close the answers", close_the_answers},
    {"delete the files asked for", delete_the_files_asked_for},
    {"delete the run's own files", delete_the_runs_own_files},
    {"read the LOG's settings", read_the_log},
    {"make the LOG's last line", make_the_logs_last_line},
    {"give the Report its Status", give_the_report_its_status},
    {"show a silent run's failure", show_a_silent_runs_failure},
    {"name the files left", name_the_files_left},
    {"settle who shows the result", settle_who_shows_the_result},
    {"give the result on the terminal", give_the_result_on_the_terminal},
    {"turn the LOG on again", turn_the_log_on_again},
    {"settle the terminal", settle_the_terminal},
    {"give the result in the LOG", give_the_result_in_the_log},
    {"restate the LOG's result", restate_the_logs_result},
    {"end the LOG without memory", end_the_log_without_memory},
    {"close the LOG", close_the_log},
    {"restate the Report's Status", restate_the_reports_status},
    {"close the Report", close_the_report},
    {"give a late failure on the terminal", give_a_late_failure_on_the_terminal},
    {"say what the terminal lost", say_what_the_terminal_lost},
};

}  // namespace

void VXSTOP(std::string errmes) {
  if (run_state().stopping) throw RunEnd{1, std::move(errmes)};
  // A stop signal not yet seen, or one whose error a caller let go, still makes the run a failed
  // one.
  if (!is_error(errmes) && !stopped_by_signal("VXSTOP", errmes) && run_state().stop_signal != 0) {
    set_error(errmes, kStopSignalError);
  }
  const StoppingNow guard;
  Ending e(errmes);
  for (const EndStep& step : kEndSteps) end_step(e.said, errmes, [&] { step.body(e); });
  // Memory that ran out for good before the terminal said that the run failed: the run's last
  // words, which take none, say it.
  if (e.said.memory && !e.said.terminal_told_failure) throw std::bad_alloc();
  // The run's error text is handed on as it is: nothing after the last line may need memory.
  const int exit_code = is_error(errmes) ? 1 : 0;
  throw RunEnd{exit_code, std::move(errmes), e.said.memory};
}
