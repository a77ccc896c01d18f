// The lines that give a run's result, wherever they go (the terminal, the
// LOG, standard error), and what the end of the run remembers of them as it
// goes from step to step: a step that runs out of memory ends there, fails
// the run and says so, and the next step goes on.
#pragma once

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "run/text/messages.h"
#include "run/state/run_control_store.h"
#include "run/text/text_primitives.h"

/// The result lines of a run without an error, and of one with an error.
inline constexpr char kCompleted[] = " (The program has completed without error.)";
inline constexpr char kTerminated[] = " (The program terminated with an error.)";
/// The line that says memory failed while the run ended.
inline constexpr char kNoMemoryLine[] = "(E-Insufficient memory)";

/// What a result line of the run said, where one was written.
enum class Said { kNone, kOk, kFailed };

/// What the terminal's and the LOG's result lines said while the run ended, whether their closing
/// lines, written whole, said that the run failed, the lines that named the files whose writes
/// failed at the LOG's closing lines, whether memory failed meanwhile, and whether the LOG had the
/// line that says so.
struct ResultsSaid {
  Said terminal = Said::kNone;
  /// The terminal took its result line: what it loses after it changes no verdict.
  bool terminal_result_taken = false;
  Said log = Said::kNone;
  bool terminal_told_failure = false;
  bool log_told_failure = false;
  std::vector<std::string> log_failures;
  bool memory = false;
  bool memory_logged = false;
  /// The terminal's result is followed by the line that names the LOG.
  bool log_named = false;
};

/// The run's outcome, once its last terminal line is out: a terminal given up at a stop signal
/// that came while the run ended is that stop, taken now; a terminal that failed otherwise fails
/// the run. The first error stands.
void settle_outcome(std::string& errmes);
/// The closing lines that give the run's result (ERRMES) and its warnings, to the terminal (and
/// the LOG as its mode says) when OUTCH is 't', to the file on UNIT when it is 'f'. TAKEN, when
/// given, says whether the terminal took the result line itself (its output neither failed nor
/// was given up up to it).
void result_lines(char outch, int unit, const std::string& errmes, int warnings, bool* taken = nullptr);
/// The line that says the terminal output failed, and WHY, without its close.
std::string terminal_output_failed(const std::string& why);
/// A run whose terminal output failed says so where the user still looks, on standard error
/// (opened on /dev/null by the program's main when closed), with the LOG file that holds its
/// lines (or that its LOG was taken from its name: LOG_LOST), and the error that ended it
/// (ERRMES) when the terminal lost the line that gave it: a stop's, or, when UNSEEN, one that
/// came after the terminal said the run went well.
void say_terminal_output_failed(const std::string& why, const std::string& log_name, bool log_lost,
                                const std::string& errmes, bool unseen = false);
/// A run whose terminal took its result line and then failed for WHY (a stop that gave it up
/// included) ended as that line said: standard error says so, and where its lines are.
void say_terminal_failed_after_result(const std::string& why, const std::string& log_name, bool log_lost);

/// Runs BODY, a step of the end of the run: memory that fails within it ends the step, fails the
/// run (the first error stands) and is said where the lines go now; the next step goes on.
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
