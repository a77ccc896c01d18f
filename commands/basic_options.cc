// The option selection loop, the menu lines, the finishing of a selection,
// the code test and the debug-number dialogue of the basic options.
#include "commands/basic_options.h"

#include <algorithm>
#include <span>

#include "run/release_info.h"
#include "run/dialogue/command_line.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/dialogue/integer_answers.h"
#include "commands/log_report.h"
#include "run/text/messages.h"
#include "commands/option_help.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxcbop = "VXCBOP";
constexpr const char* kVxdbop = "VXDBOP";
constexpr const char* kVxdbsl = "VXDBSL";
constexpr const char* kVxsbop = "VXSBOP";

constexpr int kAnswerLength = 70;
constexpr int kMaxDebugNumbers = 100;

// Both results are three characters wide, so the menu columns stay in line whichever options are
// on.
std::string mark(bool on) { return on ? "-->" : "   "; }

void show_menu(int bat, int bpr, char sti_state, int sif, int log, std::string& errmes) {
  VXDBOP("VANTREX", "top", bat, bpr, sti_state, sif, log, errmes);
  if (!is_error(errmes)) VXDBOP("VANTREX", "bot", bat, bpr, sti_state, sif, log, errmes);
}

}  // namespace

// Each turn of the loop takes one answer, first from the list built from the command line and then
// from the menu, and hands it to VXPBOP, which updates the local option states in place. The
// states take effect together only after the loop, through VXSBOP and VXTLG; an error on the way
// returns before either is called.
void VXCBOP(const std::string& progid, int menu, std::string& errmes) {
  const CommandLineSettings& line = command_line_settings();
  const bool named_log = line.log != 0 || line.log_only != 0;
  const bool command_mode = line.sti != 0 || line.cmf != 0;
  if (command_mode) {
    VXTO("\\n (Processing command line options.)\\n", errmes);
    if (error_passed_on(kVxcbop, errmes)) return;
  }
  // Starting in batch makes VXPBOP strict: an unknown code, or a Stored-input file that cannot be
  // opened, is then an error and not just a message.
  int bat = command_mode ? 1 : 0;
  int bpr = 0;
  char sti_state = 'n';
  int sif = 0;
  int log = 0;
  int rpt = 0;
  int klg = 0;
  // The run starts with the temporary LOG in use. VXPBOP clears this when a LOG file takes over
  // and sets it again when a held LOG is switched off; VXTLG gets the final value.
  int tlog = 1;

  // The answers the command line stands for, then (unless it ends the
  // selection) the menu's own.
  std::vector<std::string> generated;
  // The LOG must come before the Stored-input file: switch_stored_input settles the LOG mode only
  // if it finds log already 1. With log_only and sti both set, the answers are "log" then "sti",
  // and the mode becomes 'l'.
  if (command_mode) {
    if (named_log) generated.push_back("log");
    if (line.sti != 0) generated.push_back("sti");
  }
  // Without a Stored-input or Command file on the command line the menu is used whatever MENU is.
  // With only a Command file it is skipped, and the loop ends once the generated answers run out.
  const bool use_menu = !command_mode || (line.sti != 0 && menu == 0);
  std::size_t next = 0;
  bool show = true;
  for (;;) {
    std::string answer(kAnswerLength, ' ');
    if (next < generated.size()) {
      store_text(answer, generated[next++]);
    } else if (!use_menu) {
      break;
    } else {
      if (show) show_menu(bat, bpr, sti_state, sif, log, errmes);
      // The menu is shown once, and again only after a '/' answer; other answers bring back just
      // the prompt.
      show = false;
      read_selection("Your selection >", answer, errmes);
      if (error_passed_on(kVxcbop, errmes)) return;
    }
    if (is_blank(answer)) break;
    if (answer[0] == '/') {
      show = true;
      continue;
    }
    if (answer[0] == '?') {
      std::string code(3, ' ');
      VXHOP(answer.substr(1), 3, code, errmes);
      if (error_passed_on(kVxcbop, errmes)) return;
      continue;
    }
    std::string message(70, ' ');
    if (answer[0] == '-') {
      // Only three characters after the sign count, so "-log" and "-logfile" both switch off
      // "log".
      VXPBOP('-', answer.substr(1, 3), bat, bpr, sti_state, sif, log, message, progid, tlog, rpt,
             klg, errmes);
    } else {
      VXPBOP('+', answer.substr(0, 3), bat, bpr, sti_state, sif, log, message, progid, tlog, rpt,
             klg, errmes);
    }
    if (!is_error(errmes)) VXTO1("%t\\n", message, 0, errmes);
    if (error_passed_on(kVxcbop, errmes)) return;
  }

  VXSBOP(bat, bpr, errmes);
  // With MENU 1 and no LOG named on the command line, the temporary LOG is not settled here.
  if (!is_error(errmes) && !(menu == 1 && !named_log)) VXTLG(tlog, klg, errmes);
  if (is_error(errmes)) PERET(kVxcbop);
}

void read_selection(const std::string& prompt, std::string& answer, std::string& errmes) {
  if (!is_error(errmes)) VXTO(prompt, errmes);
  if (!is_error(errmes)) VXINCS(answer, errmes);
  // VXPBOP compares codes in lower case, so "LOG" has to become "log" before it gets there.
  if (!is_error(errmes)) MRTRCS(answer, "LOWER", errmes);
}

void VXDBOP(const std::string& title, const std::string& part, int bat, int bpr, char sti_state,
            int sif, int log, std::string& errmes) {
  if (is_word(part, "top")) {
    VXTO2("\\n\\n %s%s", "\\x", std::string(49, '+'), std::string(11, '+'), 0, 0, errmes);
    if (!is_error(errmes)) {
      VXTO2("\\n\\n%s%s OPTIONS", "\\x", std::string(19, ' '), title, 0, 0, errmes);
    }
    if (!is_error(errmes)) {
      VXTO1("%s ( --> indicates those in effect )", std::string(13, ' '), 0, errmes);
    }
    if (!is_error(errmes)) {
      // STI and ASI share one state letter, 'u' or 'a', so at most one of the two is ever marked.
      VXTO2("\\n  %s BAT Run in batch         ", " %s STI Take inputs from a Stored-input file",
            mark(bat == 1), mark(sti_state == 'u'), 0, 0, errmes);
    }
    if (!is_error(errmes)) {
      VXTO2("  %s BPR Brief prompts        ", " %s SIF Store inputs on a file", mark(bpr == 1),
            mark(sif == 1), 0, 0, errmes);
    }
    if (!is_error(errmes)) {
      VXTO2("  %s LOG Output to log file   ", " %s ASI Add to incomplete Stored-input file",
            mark(log == 1), mark(sti_state == 'a'), 0, 0, errmes);
    }
  } else if (is_word(part, "bot")) {
    VXTO1("\\n Select an option   :  <opt>%s", "      Deselect an option      : -<opt>", 0,
          errmes);
    if (!is_error(errmes)) {
      VXTO1(" Help for an option : ?<opt>%s", "      Help on all options     : ??", 0, errmes);
    }
    if (!is_error(errmes)) {
      VXTO1(" Redisplay options  : /%s\\n", "           Finish option selection : Carriage return",
            0, errmes);
    }
  } else {
    fail_internal(kVxdbop, "E-Unexpected PART", errmes);
    return;
  }
  if (is_error(errmes)) PERET(kVxdbop);
}

// Only options that are on are applied: a 0 leaves the recovery and prompt settings as they were
// and does not restore them.
void VXSBOP(int bat, int bpr, std::string& errmes) {
  if (bat == 1) VXSREC(0, errmes);
  if (bpr == 1) VXSFPR(0, errmes);
  int report = 0;
  int unit = 0;
  VXRPT(report, unit, errmes);
  if (error_passed_on(kVxsbop, errmes)) return;
  if (report != 0) {
    std::string release(kReleaseTextLength, ' ');
    RELINF(release, errmes);
    // Characters 19 to 70 of the release text go into the Report file.
    VXTOWE('f', unit, 'a', "Release = " + release.substr(18, 52));
  }
  char state = 'n';
  int sti_unit = 0;
  VXSTI(state, sti_unit, errmes);
  if (!is_error(errmes) && state == 'u') VXFNRP("STI file", sti_unit, errmes);
  if (!is_error(errmes) && state == 'a') VXFNRP("ASI file", sti_unit, errmes);
  if (is_error(errmes)) PERET(kVxsbop);
}

// Accepts "dro" and "dre" too, although VXPBOP knows these two only with '+', so a code that
// passes here can still be refused with '-'.
void VXBOP(const std::string& code, int& flag) {
  flag = 0;
  for (const char* known :
       {"bat", "bpr", "asi", "sti", "sif", "log", "rpt", "klg", "dro", "dre"}) {
    if (is_word(code, known)) flag = 1;
  }
}

void VXDBSL(int n, std::vector<int>& flags, std::string& errmes) {
  VXTO("\\n Setting DEBUG options", errmes);
  if (error_passed_on(kVxdbsl, errmes)) return;
  // There are N flags to set, whatever the caller's array held before.
  n = std::max(n, 0);
  // The array may grow but never shrinks, and entries beyond the first N keep their values.
  if (static_cast<int>(flags.size()) < n) flags.resize(static_cast<std::size_t>(n));
  std::fill(flags.begin(), flags.begin() + n, 0);
  int count = 0;
  VXTO("\\n Enter the total number of DEBUG options:", errmes);
  // The limit is the smaller of N and the buffer's 100 entries: N = 20 allows 20 numbers, N = 250
  // allows 100. This keeps the list read below inside the buffer.
  if (!is_error(errmes)) VXBET(0, std::min(n, kMaxDebugNumbers), count, errmes);
  std::vector<int> numbers(kMaxDebugNumbers, 0);
  if (!is_error(errmes)) VXTO("\\n Enter the list of DEBUG numbers:", errmes);
  if (!is_error(errmes)) VXINIA(kMaxDebugNumbers, numbers, 1, count, 1, errmes);
  if (error_passed_on(kVxdbsl, errmes)) return;
  for (int k = 0; k < count; ++k) {
    const int number = numbers[k];
    // Debug numbers count from 1, so number 5 sets flags[4]. A repeated number just sets the same
    // flag again.
    if (number >= 1 && number <= n) {
      flags[number - 1] = 1;
      continue;
    }
    VXTO1(" DEBUG option number %i is %s", "invalid and has been ignored.", number, errmes);
    // A number out of range is skipped and the rest are still handled, unless recovery_or_refusal
    // returns false; flags set before that stay set.
    if (error_passed_on(kVxdbsl, errmes) || !recovery_or_refusal(kVxdbsl, errmes)) return;
  }
}
