// Start-up, the end of a run and the memory probe.
#include "run/start_stop.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__linux__) && __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define RUD_MAPPED_PROBE 1
#endif

#include "run/release_info.h"
#include "run/file_name_echo.h"
#include "run/story/file_ledger.h"
#include "run/story/files_deleted_at_end.h"
#include "run/story/files_told.h"
#include "run/unit_files.h"
#include "run/unit_io.h"
#include "run/unit_pool.h"
#include "run/constants_clock.h"
#include "run/conversions.h"
#include "run/error_trace.h"
#include "run/float_status.h"
#include "run/messages.h"
#include "run/outputs_in_place.h"
#include "run/run_control.h"
#include "run/run_state.h"
#include "run/stop_signals.h"
#include "run/io_status.h"
#include "run/last_words.h"
#include "run/terminal.h"
#include "run/text_primitives.h"
#include "run/utf8_letters.h"

namespace {

// Set while VXSTOP runs: a second entry (through a message printed in a
// fatal state on the way out) must not start the end of the run again.
struct StoppingNow {
  StoppingNow() { run_state().stopping = true; }
  ~StoppingNow() { run_state().stopping = false; }
};

// Whether a block of BYTES can be had now; it is given back at once, never
// used. Blocks this large the C library takes straight from the system, and
// so does the probe where it can: a checking heap (the address sanitizer's)
// marks every byte of a block as it is taken and again as it is given back,
// which made the probe's thousand blocks of up to 200 MB take minutes.
bool can_take(std::size_t bytes) {
#ifdef RUD_MAPPED_PROBE
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return false;
  munmap(block, bytes);
#else
  float* block = new (std::nothrow) float[bytes / sizeof(float)];
  if (block == nullptr) return false;
  delete[] block;
#endif
  return true;
}

// The result lines of a run without an error, and of one with an error.
constexpr char kCompleted[] = " (The program has completed without error.)";
constexpr char kTerminated[] = " (The program terminated with an error.)";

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
void result_lines(char outch, int unit, const std::string& errmes, int warnings, bool* taken = nullptr) {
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

// Steps 6 and 7 of the end: the file to delete after a run that ended
// without an error (KEY 'o') or with one ('e').
void delete_at_end(char key, std::string& errmes) {
  int flag = 0;
  int unit = 0;
  std::string name(256, ' ');
  VXDFRO(std::string("?") + key, flag, unit, name, errmes);
  if (flag == 0) return;
  const bool matches = key == 'o' ? !is_error(errmes) : is_error(errmes);
  if (!matches) {
    CLSEQ(unit, "keep", errmes);
    return;
  }
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', key == 'o' ? "(Ran ok so deleting specified file)"
                                 : "(Ran with error so deleting specified file)");
  VXTOWE('t', 0, 'x', "(Specified file is " + std::string(trim_right(name)));
  CLSEQ(unit, "delete", errmes);
}

// The output files whose writes failed where nobody could report them (a
// line of the never-failing writer, a close in the error exit): each one is
// named with the system's reason, once (TOLD holds the names named so far), and the run ends as
// a failed one. The lines so printed are returned.
std::vector<std::string> report_unseen_write_failures(const std::string& log_name,
                                                      std::vector<std::string>& told,
                                                      std::string& errmes) {
  std::vector<std::string> lines;
  for (const UnseenWriteFailure& failure : take_unseen_write_failures()) {
    if (!is_error(errmes)) set_error(errmes, "E-WRITE ERROR");
    if (std::find(told.begin(), told.end(), failure.name) != told.end()) continue;
    told.push_back(failure.name);
    made_file_told(failure.name);
    const bool log = failure.name == log_name;
    lines.push_back(std::string("(%%Error. A write to ") + (log ? "the LOG file '" : "file '") +
                    failure.name + "' failed (" + io_status_text(failure.status) + "): the " +
                    (log ? "LOG" : "file") + " is incomplete.)");
    VXTOWE('t', 0, 'x', " ");
    VXTOWE('t', 0, 'x', lines.back());
  }
  return lines;
}

// The Status lines of the Report file on UNIT for the run's result ERRMES, from byte STATUS_AT
// on, handed to the system at once; true when "Status = ok" was written so. Memory that fails
// meanwhile leaves the failure's lines as they stand (report_failed_without_memory).
bool write_report_status(int unit, std::int64_t status_at, const std::string& errmes) {
  const bool ok = !is_error(errmes);
  try {
    if (ok) {
      VXTOWE('f', unit, 'a', "Status = ok");
    } else {
      VXTOWE('f', unit, 'a', "Status = error");
      VXTOWE('f', unit, 'a', cut("Error = " + std::string(trimmed(errmes)), 100));
    }
  } catch (const std::bad_alloc&) {
    if (status_at >= 0) report_failed_without_memory(unit, status_at, trimmed(errmes));
    throw;
  }
  const int flushed = unit_flush(unit);
  if (flushed != kIoOk) note_unseen_write_failure(unit_file_name(unit), flushed);
  return ok && !write_failure_noted(unit_file_name(unit));
}

// The Report on UNIT said "Status = ok", its last line, from byte STATUS_AT on, and the run failed
// since (ERRMES): that line gives way to the failure's. A Report that cannot be so mended is named
// incomplete; one whose mend finds no memory gets the failure's lines as they stand.
void restate_report_status(int unit, std::int64_t status_at, const std::string& errmes) {
  try {
    const int back = unit_end_file_at(unit, status_at);
    if (back != kIoOk) {
      note_unseen_write_failure(unit_file_name(unit), back);
      return;
    }
    write_report_status(unit, status_at, errmes);
  } catch (const std::bad_alloc&) {
    report_failed_without_memory(unit, status_at, trimmed(errmes));
    throw;
  }
}

// The files the run made and could not delete (its folder refused, say), each named as left, so
// that no file stays that no line names.
void tell_files_not_deleted() {
  for (const FileNotDeleted& left : take_files_not_deleted()) {
    const bool refused = left.status == EACCES || left.status == EPERM || left.status == EROFS;
    VXTOWE('t', 0, 'x', " ");
    write_name_line(0, "  (File '" + left.name + "' is left: " +
                           (refused ? "its folder refused its deletion (" : "its deletion failed (") +
                           io_status_text(left.status) + ").)");
  }
}

// The line that says the terminal output failed, and WHY, without its close.
std::string terminal_output_failed(const std::string& why) {
  return " (%%Error. The terminal output of this run failed (" + why + ").";
}

// Where the lines of a run whose terminal output failed are: its LOG file LOG_NAME, or none; or
// that its LOG was taken from its name (LOG_LOST).
std::string lines_kept_in(const std::string& log_name, bool log_lost) {
  if (log_name.empty()) return " No LOG file holds its lines.)";
  return " Its LOG file '" + log_name + (log_lost ? "' was moved, removed or replaced.)" : "' is kept.)");
}

// A run whose terminal output failed says so where the user still looks,
// on standard error (opened on /dev/null by the program's main when
// closed), with the LOG file that holds its lines (or that its LOG was taken
// from its name: LOG_LOST), and the error that ended it (ERRMES) when the
// terminal lost the line that gave it: a stop's, or, when UNSEEN, one that
// came after the terminal said the run went well.
void say_terminal_output_failed(const std::string& why, const std::string& log_name, bool log_lost,
                                const std::string& errmes, bool unseen = false) {
  const bool stopped = std::string_view(errmes).starts_with(kStopSignalError);
  write_error_line(terminal_output_failed(why) + lines_kept_in(log_name, log_lost) +
                   (stopped || unseen ? " (" + std::string(trimmed(errmes)) + ")" : ""));
}

// A run whose terminal took its result line and then failed for WHY (a stop that gave it up
// included) ended as that line said: standard error says so, and where its lines are.
void say_terminal_failed_after_result(const std::string& why, const std::string& log_name, bool log_lost) {
  write_error_line(" (%%Warning. The terminal output of this run failed after its result line (" + why +
                   "): the result stands." + lines_kept_in(log_name, log_lost));
}

// The line that says memory failed while the run ended.
constexpr char kNoMemoryLine[] = "(E-Insufficient memory)";

// What a result line of the run said, where one was written.
enum class Said { kNone, kOk, kFailed };

// What the terminal's and the LOG's result lines said while the run ended, whether their closing
// lines, written whole, said that the run failed, the lines that named the files whose writes
// failed at the LOG's closing lines, whether memory failed meanwhile, and whether the LOG had the
// line that says so.
struct ResultsSaid {
  Said terminal = Said::kNone;
  // The terminal took its result line: what it loses after it changes no verdict.
  bool terminal_result_taken = false;
  Said log = Said::kNone;
  bool terminal_told_failure = false;
  bool log_told_failure = false;
  std::vector<std::string> log_failures;
  bool memory = false;
  bool memory_logged = false;
  // The terminal's result is followed by the line that names the LOG.
  bool log_named = false;
};

// Runs BODY, a step of the end of the run: memory that fails within it ends the step, fails the
// run (the first error stands) and is said where the lines go now; the next step goes on.
template <class Body>
void end_step(ResultsSaid& said, std::string& errmes, Body&& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    said.memory = true;
    // Stored in place where the text has room (it has its full length here): memory may have
    // run out for good.
    constexpr std::string_view kNoMemory = "E-Insufficient memory";
    if (!is_error(errmes)) {
      if (errmes.size() >= kNoMemory.size()) {
        store_text(errmes, kNoMemory);
      } else {
        set_error(errmes, kNoMemory);
      }
    }
    try {
      VXTOWE('t', 0, 'x', " ");
      VXTOWE('t', 0, 'x', kNoMemoryLine);
      const char mode = run_control_store().pos(rcpos::kLogMode);
      if (mode == 'l' || mode == 'b') said.memory_logged = true;
    } catch (const std::bad_alloc&) {
      // It ran out for good: the lines made beforehand, and the run's last words, say it.
    }
  }
}

// The line with the time the run ended, the LOG's last.
std::string run_ended_line(std::string& errmes) {
  std::string tmdate(40, ' ');
  VXTDC(tmdate, errmes);
  return cut(" This run ended " + std::string(trim_right(tmdate)), 75);
}

// The LOG's closing lines on UNIT: that memory failed (MEMORY), why the terminal failed
// (TERMINAL_FAILURE, when it did), the result (ERRMES) with the warnings, then the time the run
// ended; the LOG is turned off after the result. The result goes through the terminal's LOG copy
// where the terminal did not show the closing lines (not SHOWN: the LOG only), so that a line the
// LOG loses is shown there.
void log_closing_lines(bool shown, int unit, bool memory, const std::string& terminal_failure,
                       std::string& errmes, int warnings) {
  if (memory) {
    VXTOWE('f', unit, 'x', " ");
    VXTOWE('f', unit, 'x', kNoMemoryLine);
  }
  if (!terminal_failure.empty()) {
    VXTOWE('f', unit, 'x', " ");
    VXTOWE('f', unit, 'a', terminal_output_failed(terminal_failure) + ")");
  }
  if (shown) {
    result_lines('f', unit, errmes, warnings);
  } else {
    result_lines('t', 0, errmes, warnings);
  }
  VXSLOG(0, 0, ' ', errmes);
  const std::string ended = run_ended_line(errmes);
  VXTOWE('f', unit, 'x', " ");
  VXTOWE('f', unit, 'x', ended);
}

// The LOG's closing lines on UNIT from byte CLOSING_AT on, for a run whose memory ran out for
// good as they were written: that memory failed (unless the LOG had that before them,
// MEMORY_LOGGED), the result, and ENDED (the last line as written, made while memory was had;
// left out when empty), as they stand, taking none.
void log_failed_without_memory(int unit, std::int64_t closing_at, bool memory_logged,
                               const std::string& ended) {
  constexpr std::string_view kBlank = "  ";
  rewrite_without_memory(unit, closing_at,
                         {kBlank, memory_logged ? "" : " (E-Insufficient memory)", kBlank,
                          kTerminated, kBlank, ended.empty() ? "" : kBlank, ended});
}

// The LOG on UNIT gave the result of a run that has failed since (ERRMES) in its closing lines,
// from byte CLOSING_AT on: they give way to the lines that name the files whose writes failed
// there (SAID), and to the closing lines of the failed run, which say that memory failed unless
// the LOG had that before them (MEMORY_LOGGED). A LOG that cannot be taken back so keeps its lines
// (false).
bool restate_log_result(int unit, std::int64_t closing_at, const std::string& terminal_failure,
                        const ResultsSaid& said, bool memory_logged, std::string& errmes,
                        int warnings) {
  if (closing_at < 0 || unit_end_file_at(unit, closing_at) != kIoOk) return false;
  for (const std::string& line : said.log_failures) {
    VXTOWE('f', unit, 'x', " ");
    VXTOWE('f', unit, 'x', line);
  }
  log_closing_lines(true, unit, said.memory && !memory_logged, terminal_failure, errmes, warnings);
  return true;
}

}  // namespace

void ECHPRV(const std::string& progid, std::string& errmes) {
  const std::string identification = pad_text(progid, 70);
  std::string release(kReleaseTextLength, ' ');
  RELINF(release, errmes);
  if (!is_error(errmes)) VXTO1("\\n%t", identification, 0, errmes);
  if (!is_error(errmes)) {
    VXTO1("  This program accesses some of the routines in the %s", "VANTREX software release", 0,
          errmes);
  }
  if (!is_error(errmes)) VXTO1("%t\\n", release, 0, errmes);
  if (is_error(errmes)) PERET("ECHPRV");
}

void VXSTOP(std::string errmes) {
  if (run_state().stopping) throw RunEnd{1, std::move(errmes)};
  // A stop signal not yet seen, or one whose error a caller let go, still
  // makes the run a failed one.
  if (!is_error(errmes) && !stopped_by_signal("VXSTOP", errmes) && run_state().stop_signal != 0) {
    set_error(errmes, kStopSignalError);
  }
  const StoppingNow guard;
  // What each result line said so far; memory that fails within a step of the end fails the run
  // there, and the steps after it go on.
  ResultsSaid said;
  const auto step = [&](auto&& body) { end_step(said, errmes, body); };
  // A terminal line that failed on the way, in a run that went on, fails it before any line
  // gives its result.
  std::string failed_before;
  step([&] {
    settle_outcome(errmes);
    if (!console_given_up()) failed_before = console_output_failure();
  });
  // A LOG that another program moved, removed or replaced (in a run that failed otherwise; a
  // sound one has failed for it) is said so before the closing lines, which no longer go to it
  // only, and none says that the run's lines are there.
  bool log_lost = false;
  step([&] { tell_log_lost(log_lost); });

  step([&] {
    VXSSTP(1);
    char dupfat = ' ';
    char dupocc = ' ';
    VXDPHS('m', dupfat, dupocc, 0, errmes);

    int problem = 0;
    std::string list(78, ' ');
    VXAPRB(1, problem, list, errmes);
    if (problem != 0) {
      VXTOWE('t', 0, 'x', "%% Have encountered the arithmetic problem:");
      VXTOWE('t', 0, 'x', list);
      if (!is_error(errmes)) set_error(errmes, "E-Arithmetic problem");
    }
  });

  step([&] {
    char state = 'n';
    int unit = 0;
    VXSTI(state, unit, errmes);
    if (state != 'n') CLSEQ(unit, "keep", errmes);

    int storing = 0;
    VXSIF(storing, unit, errmes);
    if (storing != 0) {
      // Named only while its name leads to it: not once another program took it from there.
      if (!unit_name_astray(unit)) VXIEFN(0, unit, "Inputs are stored on file", errmes);
      CLSEQ(unit, "keep", errmes);
    }
  });

  step([&] {
    delete_at_end('o', errmes);
    delete_at_end('e', errmes);
  });
  // Converted copies of files in the other record framing live only as long as the run, and so
  // do the empty files that hold a name for a file never opened.
  step([&] {
    delete_files_made_for_the_end();
    delete_held_names();
  });

  char mode = 'n';
  int log_unit = 0;
  int silent = 0;
  const auto show_closing_lines = [&] {
    if (silent == 0 && mode == 'l') {
      mode = 'b';
      VXSLOG(1, log_unit, mode, errmes);
    }
  };
  std::string log_name;
  std::vector<std::string> told;
  int warnings = 0;
  step([&] {
    VXLOG(mode, log_unit, errmes);
    VXSIL(silent, errmes);
    show_closing_lines();
    if (mode == 'l' || mode == 'b') log_name = unit_file_name(log_unit);
    report_unseen_write_failures(log_name, told, errmes);
    VXWRN("hm", warnings);
  });

  // The LOG's last line as written, made while memory is had: memory that runs out for good once
  // a result line is out still leaves the LOG's closing lines whole.
  std::string ended;
  step([&] {
    if (!log_name.empty()) ended = " " + std::string(trimmed(run_ended_line(errmes)));
  });

  // The Report's Status line comes first, so that a failure to write it fails the run before any
  // line gives the result: the terminal, the LOG and the exit code then say so.
  int report = 0;
  int report_unit = 0;
  bool said_ok = false;
  std::int64_t status_at = -1;
  step([&] {
    VXRPT(report, report_unit, errmes);
    if (report == 0) return;
    // The Report is finished here, whatever comes: no last words add to it.
    run_state().report_finished = true;
    std::int64_t size = 0;
    if (unit_position(report_unit, status_at, size) != kIoOk) status_at = -1;
    said_ok = write_report_status(report_unit, status_at, errmes);
    report_unseen_write_failures(log_name, told, errmes);
  });
  // A silent run that failed says on the terminal how it ended and where its LOG is.
  const auto show_when_failed = [&] {
    if (silent != 0 && mode == 'l' && is_error(errmes)) {
      silent = 0;
      VXSSIL(0, errmes);
      show_closing_lines();
    }
  };
  step(show_when_failed);
  // The files left are named where the closing lines are seen: those the run could not delete,
  // and what the files made leave (run/files_made.h): the old versions deleted whose lines memory
  // cut short, and after a failure the outputs it had still open.
  step([&] {
    tell_files_not_deleted();
    if (is_error(errmes)) tell_made_files_left(false, unit_open_on, closing_line);
  });

  // The run has begun to end: a stop that comes now leaves it as it would
  // have ended, but cuts short a wait for room, and a terminal given up so
  // is that stop; a terminal that fails at a closing line fails the run.
  // The outcome is settled once the last terminal line is out, so the
  // terminal has its closing lines first, alone; the LOG and the exit code
  // then read the one outcome, and the LOG has its one result line.
  const bool log = mode == 'l' || mode == 'b';
  const bool shown = mode != 'l';  // the terminal shows the closing lines
  if (shown) {
    step([&] {
      if (log) VXSLOG(0, 0, ' ', errmes);
      // The terminal that lost a line on the way says so before the result.
      if (!failed_before.empty()) {
        VXTOWE('t', 0, 'x', " ");
        VXTOWE('t', 0, 'a', terminal_output_failed(failed_before) + ")");
      }
      said.terminal = is_error(errmes) ? Said::kFailed : Said::kOk;
      result_lines('t', 0, errmes, warnings, &said.terminal_result_taken);
      said.terminal_told_failure = said.terminal == Said::kFailed;
      if (log && silent == 0 && !log_lost) {
        VXIEFN(0, log_unit, "Output has also been written to log file", errmes);
        said.log_named = true;
      }
      std::fflush(stdout);
    });
    step([&] {
      if (log) VXSLOG(1, log_unit, 'b', errmes);
    });
  }
  // Once the terminal has taken the result line, the verdict is the one it shows: a stop, or a
  // terminal that fails or is given up after that line, leaves the run as it would have ended,
  // and standard error says what the terminal lost (AFTER_RESULT).
  std::string terminal_failure;
  std::string after_result;
  step([&] {
    if (said.terminal == Said::kOk && said.terminal_result_taken) {
      after_result = console_output_failure();
      return;
    }
    settle_outcome(errmes);
    terminal_failure = console_output_failure();
  });

  if (log) {
    // The LOG's closing lines, each handed to the system as it is written: a failure among them
    // fails the run, and the LOG's result line then gives way to the failure's.
    std::int64_t closing_at = -1;
    // Whether the LOG had the line that says memory failed before its closing lines.
    bool memory_logged = false;
    step([&] {
      memory_logged = said.memory_logged;
      std::int64_t size = 0;
      if (unit_position(log_unit, closing_at, size) != kIoOk) closing_at = -1;
      said.log = is_error(errmes) ? Said::kFailed : Said::kOk;
      log_closing_lines(shown, log_unit, said.memory && !memory_logged, terminal_failure, errmes,
                        warnings);
      said.log_told_failure = said.log == Said::kFailed;
      // The LOG's own closing lines, tried on the terminal first.
      said.log_failures = report_unseen_write_failures(log_name, told, errmes);
    });
    step([&] {
      VXSLOG(0, 0, ' ', errmes);
      if (said.log == Said::kOk && is_error(errmes)) {
        said.log_told_failure = restate_log_result(log_unit, closing_at, terminal_failure, said,
                                                   memory_logged, errmes, warnings);
      }
    });
    // Memory that ran out for good before the LOG's closing lines said that the run failed: they
    // are written as they stand.
    step([&] {
      if (said.memory && !said.log_told_failure) {
        log_failed_without_memory(log_unit, closing_at, memory_logged, ended);
      }
    });
    step([&] {
      CLSEQ(log_unit, "keep", errmes);
      report_unseen_write_failures(log_name, told, errmes);
    });
  }

  if (report != 0) {
    // A run that failed after its Report said it ran well (its terminal or its LOG) says so there.
    step([&] {
      if (said_ok && is_error(errmes)) restate_report_status(report_unit, status_at, errmes);
    });
    step([&] {
      CLSEQ(report_unit, "keep", errmes);
      report_unseen_write_failures(log_name, told, errmes);
    });
  }

  // A run that failed once the terminal had its result, or a silent one that failed at its LOG's
  // closing lines, gives its result on the terminal once more, last.
  step([&] {
    const bool late = said.terminal == Said::kOk || (!shown && said.log == Said::kOk);
    if (!is_error(errmes) || !late || console_given_up()) return;
    // A terminal that failed at its closing lines (and takes lines again) says so first.
    if (failed_before.empty() && !terminal_failure.empty()) {
      VXTOWE('t', 0, 'x', " ");
      VXTOWE('t', 0, 'a', terminal_output_failed(terminal_failure) + ")");
    }
    result_lines('t', 0, errmes, 0);
    said.terminal_told_failure = true;
    // The LOG is named after the result, as the first result named it or would have.
    if (!log_name.empty() && (!shown || (silent == 0 && !said.log_named))) {
      echo_file_name(0, log_name, "Output has also been written to log file");
    }
    std::fflush(stdout);
  });

  step([&] {
    if (!terminal_failure.empty()) say_terminal_output_failed(terminal_failure, log_name, log_lost, errmes);
    if (after_result.empty()) return;
    // A run that failed since (its LOG) and could not show it there says so where it can.
    if (is_error(errmes)) {
      say_terminal_output_failed(after_result, log_name, log_lost, errmes, true);
    } else {
      say_terminal_failed_after_result(after_result, log_name, log_lost);
    }
  });
  // Memory that ran out for good before the terminal said that the run failed: the run's last
  // words, which take none, say it.
  if (said.memory && !said.terminal_told_failure) throw std::bad_alloc();
  // The run's error text is handed on as it is: nothing after the last line may need memory.
  const int exit_code = is_error(errmes) ? 1 : 0;
  throw RunEnd{exit_code, std::move(errmes), said.memory};
}

void VXHMEM(const std::string& when, float& mb, std::string& errmes) {
  constexpr std::size_t kBlock = 51200;
  int k = 1;
  // Releasing storage cannot fail here, so "E-Error deallocating" never arises.
  while (k <= 1000 && can_take(static_cast<std::size_t>(k) * kBlock * sizeof(float))) ++k;
  mb = static_cast<float>((k - 1) * 204800.0 / 1024000.0);
  std::string own = private_errmes();
  std::string text(8, ' ');
  RTOCH(mb, 2, text, own);
  VXTO2("\\n (Are approx %tMb of allocatable memory available", "\\n %t.)", text.substr(0, 7),
        when, 0, 0, own);
  // The report cannot fail the run, but a stop signal taken at its line ends it.
  if (stop_passed_on(own, errmes)) PERET("VXHMEM");
}
