// The start-up options menu's selection loop: defaults, the answers read
// and acted upon through the menu's table, the Command-file choice and the
// results handed back to the main program.
#include "commands/options_menu.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "commands/check_on_read_levels.h"
#include "commands/options_menu_help.h"
#include "commands/options_menu_table.h"
#include "files/prompted_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "commands/basic_options.h"
#include "run/dialogue/command_line.h"
#include "run/text/installation_constants.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/dialogue/integer_answers.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqcop = "MQCOP";

using A = MenuAction;

// Length of the answer and message buffers. The loop relies on it when it looks at fixed positions
// of an answer, however short the answer typed.
constexpr int kAnswerLength = 70;

bool failed(std::string& errmes) { return error_passed_on(kMqcop, errmes); }

// Every flag the menu owns takes its default.
void set_defaults(RunOptions& o, std::span<int> dbopt, std::string& errmes) {
  o.RQFIG = 0;
  o.KEEPZ1 = 0;
  o.KEEPZ2 = 0;
  o.CMFUSE = 0;
  o.CMFUN = 0;
  o.CPUREP = 0;
  o.SVXSEL = 0;
  o.REUSPV = 1;
  o.ITREF = 1;
  // The page sizes are looked up by name instead of being fixed here. If a lookup fails the
  // remaining defaults are still set, and MQCOP tests for the error afterwards.
  VXBNF1("page width", o.DSPWID, errmes);
  if (!is_error(errmes)) VXBNF1("page length", o.DSPLPG, errmes);
  o.DPDEC = 6;
  o.DWSALL = 0;
  o.DWSCPY = 0;
  o.TWCORD = "row";
  o.WARNEQ = 1;
  o.NSUBIN = 1;
  // Some defaults are provisional, as finish sets them again from the menu's states. DPNEWP is 0
  // here, but becomes 1 there when DPN has not been chosen.
  o.DPNEWP = 0;
  o.DPNOID = 0;
  o.DP1ROW = 1;
  o.NOELAB = 0;
  o.NOEQ = 0;
  o.NODISP = 0;
  o.NOWRIT = 0;
  o.NOUPD = 0;
  o.NOSIM = 0;
  // Blank means that neither "y" nor "n" has been chosen.
  o.EAACH = ' ';
  o.USEM48 = 1;
  o.TMPLOG = 1;
  o.KEEPLG = 0;
  o.NOASRT = 0;
  o.NEWTON = 0;
  o.SAVUPI = 0;
  for (int& option : dbopt) option = 0;
  // The levels are shared state outside the options, so they have to be reset separately. The
  // letters stand for sets, elements, coefficients and exact, in that order, and the deselection
  // in act must restore the same string.
  check_on_read_levels().levels = "wynn";
}

// The result points into the menu table and is not to be freed. Null stands for an unknown code
// and also for NAX when the program kind is not "mq", so both are refused in the same way.
const MenuOption* find_option(const std::string& code, bool merix) {
  for (const MenuOption& option : kMenuOptions) {
    if (!is_word(code, option.code)) continue;
    if (option.action == A::kNax && !merix) return nullptr;
    return &option;
  }
  return nullptr;
}

// The check-on-read explanation: four messages of two lines each.
void explain_check_on_read(std::string& errmes) {
  const char* lines[4][2] = {
      {"There are several options related to how check-on-read", " discrepancies are treated."},
      {"You can select these options directly from the main",
       " options menu (even though they are not shown on it)."},
      {"  Option      Meaning", "   CRN       No check-on-read (ie, turned off)"},
      {"   CRW       Check-on-read discrepancies generate warnings",
       "   CRF       Check-on-read discrepancies are fatal"},
  };
  // The last message has formats of its own: no line break before its first line, one more after
  // its second. The loop ends at the first failure, and act passes the error on.
  for (int k = 0; k < 4 && !is_error(errmes); ++k) {
    const bool last = k == 3;
    VXTO2(last ? " %t" : "\\n %t", last ? "\\n %t\\n" : "\\n %t", lines[k][0], lines[k][1], 0, 0,
          errmes);
  }
}

// The full name of the file open on UNIT into NAME; a name too long for it
// stays as it was given, which names the same file from here.
void store_full_name(int unit, std::string& name, std::string& errmes) {
  std::error_code ec;
  // The name is completed from the working folder and then tidied as text: "../a.cmf" in /work/sub
  // becomes "/work/a.cmf".
  const std::filesystem::path full =
      std::filesystem::absolute(unit_file_name(unit), ec).lexically_normal();
  // The working folder not had for want of memory: the run's memory has run out.
  if (ec.value() == ENOMEM) throw std::bad_alloc();
  if (ec) {
    VXTO1("\\n  ** INQUIRE error  (IOSTAT value is %i.)", " ", ec.value(), errmes);
    if (!failed(errmes)) fail_traced(kMqcop, "E-INQUIRE error", errmes);
    return;
  }
  // The present length of NAME is its capacity, so a longer path is not stored in part, which
  // would name another file.
  if (full.string().size() <= name.size()) store_text(name, full.string());
}

// The Command-file path of CMF. OPENED tells whether the file is open.
void choose_command_file(RunOptions& options, OptionsMenuStates& states, bool opened_by_line,
                         bool& opened, std::string& message, std::string& errmes) {
  CommandLineSettings& line = command_line_settings();
  opened = false;
  // The question mark stands for a log mode that was not asked for, and is tested again before the
  // log is set.
  char choice = '?';
  char mode = 'n';
  int log_unit = 0;
  // The question about the log mode is put when LOG is chosen, answers come from the terminal,
  // neither batch nor SIF is on, and the Command file was not named on the command line.
  if (states.sti == 'n' && states.log == 1 && states.bat == 0 && states.sif == 0 &&
      !opened_by_line) {
    VXLOG(mode, log_unit, errmes);
    if (!is_error(errmes)) choice = ask_log_mode(errmes);
  }
  if (!is_error(errmes) && !opened_by_line) VXTO("\\n Command file to use", errmes);
  if (!is_error(errmes)) VXUNIT("new", options.CMFUN, errmes);
  if (!is_error(errmes)) VXSECI(0, errmes);
  int is_open = 0;
  if (!is_error(errmes)) {
    // With a name from the command line the file is opened under that name; otherwise the choice
    // goes through OPFILE, after the prompt above.
    if (opened_by_line) {
      OPFLPN(options.CMFUN, line.cmf_name, "old", "formatted", is_open, errmes);
    } else {
      OPFILE(options.CMFUN, "old", "formatted", line.cmf_name, is_open, errmes);
    }
  }
  if (!is_error(errmes)) VXSECI(1, errmes);
  if (failed(errmes)) return;
  // The file may fail to open without an error being set. The unit is then given back and CMFUN
  // cleared, so that no later step takes it for a Command file.
  if (is_open == 0) {
    VXUNIT("end", options.CMFUN, errmes);
    options.CMFUN = 0;
    if (failed(errmes)) return;
    // A name from the command line cannot be corrected at the menu, so this ends in an error.
    // Otherwise the message goes back to act, which shows it, and the menu carries on.
    if (opened_by_line) {
      fail_traced(kMqcop, "E-Unable to open Command file", errmes);
    } else {
      store_text(message, "Unable to open command file");
    }
    return;
  }
  options.CMFUSE = 1;
  VXTO(" (Taking inputs from a command file.)", errmes);
  if (failed(errmes)) return;
  store_full_name(options.CMFUN, line.cmf_name, errmes);
  if (is_error(errmes)) return;
  VXSCMF(1, errmes);
  // From here on the run counts as batch, as its inputs come from the Command file.
  states.bat = 1;
  if (!is_error(errmes)) VXSREC(0, errmes);
  if (!is_error(errmes) && choice != '?') VXSLOG(1, log_unit, choice, errmes);
  // Set after all the steps above, so a failure in one of them does not report a usable Command
  // file.
  opened = !failed(errmes);
}

// Acts on OPTION (SELECT or deselect). DONE is set when a Command file was
// opened; REDRAW when the screen is to be drawn again.
void act(const MenuOption& option, bool select, RunOptions& options, OptionsMenuStates& states,
         std::span<int> dbopt, bool& done, bool& redraw, std::string& errmes) {
  std::string message(kAnswerLength, ' ');
  // The table's text is the confirmation unless a case below replaces it or turns it off.
  store_text(message, select ? option.selected : option.deselected);
  bool confirm = true;
  switch (option.action) {
    case A::kFlag:
      // The row says which value means selected; deselecting stores the other one. With on = 0,
      // selecting stores 0 and deselecting 1.
      options.*option.flag = select ? option.on : 1 - option.on;
      break;
    case A::kState:
      states.*option.state = select ? 1 : 0;
      break;
    case A::kEaa:
      options.EAACH = select ? 'y' : 'n';
      break;
    case A::kRqf:
      if (!select) {
        options.RQFIG = 0;
        break;
      }
      VXTO("\\n Input number of figures required", errmes);
      if (!is_error(errmes)) VXINNT(options.RQFIG, errmes);
      // A negative number of figures is taken as 0, the value that deselection gives as well.
      if (options.RQFIG < 0) options.RQFIG = 0;
      break;
    case A::kSsi:
      states.ssi = select ? 1 : 0;
      if (!select) {
        // Deselecting goes back to a single subinterval, the default.
        options.NSUBIN = 1;
        break;
      }
      VXTO("\\n How many subintervals?", errmes);
      if (!is_error(errmes)) VXINIM(options.NSUBIN, 2, errmes);
      break;
    case A::kNax:
      states.nax = select ? 1 : 0;
      if (!select) {
        store_text(states.nax_name, "");
        break;
      }
      VXTO1("\\n Please input the new name (excluding suffix) for %s", "the AXS/T files", 0,
            errmes);
      if (!is_error(errmes)) {
        bool cut = false;
        dialogue_answer(states.nax_name, cut, errmes);
      }
      break;
    case A::kCmf:
      if (select) {
        bool opened = false;
        choose_command_file(options, states, command_line_settings().cmf != 0, opened, message,
                            errmes);
        if (is_error(errmes)) return;
        // An opened Command file ends the menu and has already been announced, so there is no
        // confirmation. If it was not opened the menu goes on, and the failure message is shown as
        // the confirmation.
        done = opened;
        confirm = !opened;
      }
      break;
    case A::kGone:
      refuse_gone_options("MQCOP", errmes);
      return;
    case A::kCheck:
      explain_check_on_read(errmes);
      confirm = false;
      break;
    case A::kLevels:
      // Selecting replaces all four letters at once, so the last such option chosen decides;
      // deselecting any of them restores the default.
      check_on_read_levels().levels = select ? std::string(option.levels) : "wynn";
      states.cr_choice = select ? 1 : 0;
      break;
    case A::kDebug: {
      // VXDBSL works on a vector, so the switches are copied into one and back. It must not come
      // back shorter than DBOPT, because that many elements are copied.
      std::vector<int> flags(dbopt.begin(), dbopt.end());
      VXDBSL(static_cast<int>(dbopt.size()), flags, errmes);
      std::copy(flags.begin(), flags.begin() + static_cast<std::ptrdiff_t>(dbopt.size()),
                dbopt.begin());
      break;
    }
    case A::kDto:
      MQCXO1(states.bat, states.sti, states.dto, options.DSPLPG, options.DSPWID, options.DPDEC,
             errmes);
      // MQCXO1 may have changed settings that the menu shows, so the screen is drawn again in
      // place of a confirmation.
      redraw = true;
      confirm = false;
      break;
  }
  if (!is_error(errmes) && confirm) VXTO1("%t", message, 0, errmes);
  failed(errmes);
}

// Finish: the end of basic-option selection and the flags derived from the menu's states.
void finish(const std::string& caller, RunOptions& o, const OptionsMenuStates& s,
            std::string& axs_name, std::string& axt_name, std::string& errmes) {
  VXSBOP(s.bat, s.bpr, errmes);
  if (failed(errmes)) return;
  // One menu choice sets both switches, for displays and for writes.
  o.DWSALL = s.dto.dws;
  o.DWSCPY = s.dto.dws;
  o.TWCORD = s.dto.twc == 1 ? "col" : "row";
  // The state records that warnings are turned off while the flag records that they are on, so it
  // is inverted. DPN, D1C and M28 are inverted below for the same reason.
  o.WARNEQ = s.nwe == 0 ? 1 : 0;
  // Both files get the one name that was entered. Without NAX, or for another program kind, the
  // caller's names are left alone.
  if (is_word(caller, "mq") && s.nax == 1) {
    store_text(axs_name, trim_right(s.nax_name));
    store_text(axt_name, trim_right(s.nax_name));
  }
  o.TMPBCV = 1;
  o.NEWEQF = 0;
  o.DPNEWP = s.dto.dpn == 0 ? 1 : 0;
  o.DPNOID = s.dto.doi;
  o.DP1ROW = s.dto.d1c == 0 ? 1 : 0;
  o.NOELAB = s.dto.nel;
  o.USEM48 = s.m28 == 0 ? 1 : 0;
}

}  // namespace

void MQCOP(const std::string& caller, RunOptions& options, const std::string& progid,
           std::span<int> dbopt, std::string& axs_name, std::string& axt_name,
           std::string& errmes) {
  const bool merix = is_word(caller, "mq");
  if (!merix && !is_word(caller, "fx")) {
    fail_internal(kMqcop, "E-Unexpected CALLER", errmes);
    return;
  }
  // The defaults must come first: the page sizes copied into the states just below are read from
  // them.
  set_defaults(options, dbopt, errmes);
  if (failed(errmes)) return;
  OptionsMenuStates states;
  states.dto.default_width = options.DSPWID;
  states.dto.default_length = options.DSPLPG;
  const CommandLineSettings& line = command_line_settings();
  // Any value but "n" counts as stored input further on, so "u" makes an invalid code fatal and
  // suppresses the log mode question.
  if (line.sti != 0) states.sti = 'u';
  if (line.log != 0 || line.log_only != 0) {
    states.log = 1;
    options.TMPLOG = 0;
  }

  bool redraw = true;
  for (;;) {
    if (redraw) MQDOP(caller, options, states, errmes);
    redraw = false;
    std::string answer(kAnswerLength, ' ');
    // With a Command file on the command line no answer is read and CMF is selected directly.
    // Opening it ends the loop and failing to open it is an error, so the menu does not come round
    // again.
    if (line.cmf != 0) {
      store_text(answer, "cmf");
      states.bat = 1;
      if (!is_error(errmes)) VXSREC(0, errmes);
    } else {
      read_selection("Your selection >", answer, errmes);
    }
    if (failed(errmes)) return;
    // Help on a check-on-read option is the explanation that CR gives, so "?cr", "?crn" and the
    // like become "cr". This must precede the general test for "?", which would send them to the
    // help pages.
    if (answer.compare(0, 3, "?cr") == 0) store_text(answer, "cr");
    // A blank answer is the normal way out of the menu, on to finish.
    if (is_blank(answer)) break;
    if (answer[0] == '/') {
      redraw = true;
      continue;
    }
    if (answer[0] == '?') {
      std::string code(3, ' ');
      MQHOP(caller, answer.substr(1), 3, code, errmes);
      if (failed(errmes)) return;
      continue;
    }
    const bool select = answer[0] != '-';
    // At most three characters are used: "-bpr" gives "bpr" to deselect, and "nwexyz" is read as
    // "nwe".
    const std::string code(trim_right(answer.substr(select ? 0 : 1, 3)));
    int basic = 0;
    VXBOP(code, basic);
    // The basic options are handled before the menu's own table is searched, so a table row with
    // one of their codes would not be reached.
    if (basic != 0) {
      std::string message(kAnswerLength, ' ');
      VXPBOP(select ? '+' : '-', code, states.bat, states.bpr, states.sti, states.sif, states.log,
             message, progid, options.TMPLOG, states.rpt, options.KEEPLG, errmes);
      if (!is_error(errmes)) VXTO1("%t", message, 0, errmes);
      if (failed(errmes)) return;
      continue;
    }
    const MenuOption* option = find_option(code, merix);
    // CR, DEB and the options screen itself take no deselection; DTO does the same either way.
    const bool refused = option == nullptr ||
                         (!select && (option->action == A::kCheck || option->action == A::kDebug));
    if (refused) {
      VXTO("\\n Invalid option code", errmes);
      if (failed(errmes)) return;
      // In batch or with stored inputs nobody can correct the code, so it ends the run's menu with
      // an error; at the terminal the question is asked again.
      if (states.bat == 1 || states.sti != 'n') {
        fail_traced(kMqcop, kNonRecoveryRefusal, errmes);
        return;
      }
      continue;
    }
    bool done = false;
    act(*option, select, options, states, dbopt, done, redraw, errmes);
    // act has already passed its error on under this routine's name, so a plain test is enough
    // here.
    if (is_error(errmes)) return;
    if (done) break;
  }
  finish(caller, options, states, axs_name, axt_name, errmes);
}
