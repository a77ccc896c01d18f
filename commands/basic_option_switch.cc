// Switching one basic option on or off (VXPBOP): the files that an option
// needs are opened here (Stored-input, store-inputs, LOG, Report and
// delete-at-end files) and stay open to the end of the run unless the
// option is switched off again.
#include "commands/basic_options.h"
#include "run/dialogue/command_line.h"
#include "commands/command_state.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "files/file_suffixes.h"
#include "run/line_writers.h"
#include "commands/log_report.h"
#include "commands/log_statements.h"
#include "run/text/messages.h"
#include "commands/option_files.h"
#include "files/prompted_open.h"
#include "run/release_info.h"
#include "run/run_control.h"
#include "run/state/stop_flags.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxpbop = "VXPBOP";

// The files this routine opened, kept between calls.
BasicOptionFiles& files() { return command_state().basic_option_files; }

void fail(const std::string& text, std::string& errmes) { fail_traced(kVxpbop, text, errmes); }

// Prints LINE, then fails with the non-recovery error.
void print_and_fail(const std::string& line, std::string& errmes) {
  print_then_fail(kVxpbop, {line}, kNonRecoveryRefusal, errmes);
}

bool failed(std::string& errmes) { return error_passed_on(kVxpbop, errmes); }

// An option's file was not opened: MESSAGE says so. That ends the run when
// FATAL (batch mode or stored input); otherwise the unit goes back.
void not_opened(int unit, const char* text, bool fatal, std::string& message,
                std::string& errmes) {
  store_text(message, text);
  if (fatal) {
    fail(kNonRecoveryRefusal, errmes);
    return;
  }
  VXUNIT("end", unit, errmes);
  failed(errmes);
}

// Takes a new unit, prints HEADING and opens on it the new file whose name
// is asked for; false after a failure. An OPTIONAL file that cannot be
// opened is no failure, in any mode.
bool new_option_file(const char* heading, MadeFileRole role, int& unit, std::string& name, int& opened,
                     std::string& errmes, bool optional = false, bool* held = nullptr) {
  VXUNIT("new", unit, errmes);
  if (!is_error(errmes)) VXTO(heading, errmes);
  if (failed(errmes)) return false;
  open_new_output_file(unit, false, name, opened, errmes, role, optional, held);
  return !is_error(errmes);
}

// The LOG goes back to the temporary LOG (TLOG set again): the LOG whose name was held is no
// longer wanted. From now on the run speaks on the terminal, as a run without a LOG does, also
// one silent until now (-los), as when the LOG it names cannot be used.
void unhold_log(int& tlog, std::string& errmes) {
  name_kept_told(files().held_log);
  files().held_log.clear();
  files().held_log_was_free = false;
  files().log_unit = 0;
  char mode = 'n';
  int unit = 0;
  VXLOG(mode, unit, errmes);
  if (!is_error(errmes)) VXSLOG(1, unit, 'b', errmes);
  if (!is_error(errmes)) VXSSIL(0, errmes);
  tlog = 1;
}

// Opens on UNIT the file of the run's own that takes the lines of a held file meanwhile, made
// as the temporary LOG is (a temporary name with SUFFIX), without an echo; false after a failure.
bool open_own_held_file(int unit, const char* suffix, int& opened, std::string& errmes) {
  std::string own(30, ' ');
  VXSEFO(0, errmes);
  if (!is_error(errmes)) VXTMPN(suffix, own, errmes);
  if (!is_error(errmes)) OPFLPN(unit, own, "nwk", "formatted", opened, errmes);
  if (!is_error(errmes)) VXSEFO(1, errmes);
  return !failed(errmes);
}

void switch_off(const std::string& code, int& bat, int& bpr, char& sti_state, int& sif, int& log,
                std::string& message, int& tlog, int& rpt, int& klg, std::string& errmes) {
  if (code == "bat") {
    bat = 0;
    store_text(message, "Not running in batch");
  } else if (code == "bpr") {
    bpr = 0;
    store_text(message, "Full prompts");
  } else if (code == "sti") {
    if (sti_state != 'n') {
      print_and_fail("\\n Cannot turn off Stored-input file input.", errmes);
      return;
    }
    store_text(message, "Not taking inputs from a Stored-input file");
  } else if (code == "asi") {
    if (sti_state != 'n') {
      print_and_fail("\\n Cannot turn off adding to Stored-input file.", errmes);
      return;
    }
    store_text(message, "Not adding to an incomplete Stored-input file");
  } else if (code == "sif") {
    sif = 0;
    name_kept_told(files().held_sif);
    files().held_sif.clear();
    // Only a store-inputs file that this routine opened is closed here.
    if (files().sif_unit != 0) {
      CLSEQ(files().sif_unit, "delete", errmes);
      if (!is_error(errmes)) VXSSIF(0, 0, errmes);
      if (!is_error(errmes)) VXUNIT("end", files().sif_unit, errmes);
      if (failed(errmes)) return;
      files().sif_unit = 0;
    }
    store_text(message, "Not storing inputs on a file");
  } else if (code == "log") {
    log = 0;
    if (!files().held_log.empty()) {
      unhold_log(tlog, errmes);
      if (failed(errmes)) return;
    }
    if (files().log_unit != 0) {
      CLSEQ(files().log_unit, "delete", errmes);
      if (!is_error(errmes)) VXSLOG(0, 0, ' ', errmes);
      if (!is_error(errmes)) VXUNIT("end", files().log_unit, errmes);
      if (failed(errmes)) return;
      files().log_unit = 0;
    }
    store_text(message, "Not sending output to a log file");
  } else if (code == "rpt") {
    int open = 0;
    int unit = 0;
    VXRPT(open, unit, errmes);
    if (failed(errmes)) return;
    if (open != 0) {
      CLSEQ(unit, "delete", errmes);
      if (!is_error(errmes)) VXSRPT(0, 0, errmes);
      if (!is_error(errmes)) VXUNIT("end", unit, errmes);
      if (failed(errmes)) return;
    }
    name_kept_told(files().held_report);
    files().held_report.clear();
    rpt = 0;
    store_text(message, "Not writing a Report file");
  } else if (code == "klg") {
    klg = 0;
    store_text(message, "Not keeping temporary log file");
  }
}

void switch_stored_input(const std::string& code, int& bat, char& sti_state, int& sif, int log,
                         std::string& message, std::string& errmes) {
  if (sti_state != 'n') {
    print_and_fail(" Input is already being taken from a Stored-input file.", errmes);
    return;
  }
  CommandLineSettings& line = command_line_settings();
  const bool named = code == "sti" && line.sti != 0;
  if (code == "sti" && log == 1) {
    if (named) {
      files().log_mode = line.log_only != 0 ? 'l' : 'b';
    } else {
      files().log_mode = ask_log_mode(errmes);
      if (failed(errmes)) return;
    }
  }
  int unit = 0;
  VXUNIT("new", unit, errmes);
  if (!is_error(errmes) && !named) VXTO("\\n STORED-INPUT FILE TO USE", errmes);
  if (!is_error(errmes)) VXSECI(0, errmes);
  if (failed(errmes)) return;
  int opened = 0;
  if (code == "sti" && !named) {
    OPFILE(unit, "old", "formatted", line.sti_name, opened, errmes);
  } else if (code == "sti") {
    VXTO1("\\n (Opening Stored-input file '%t')", line.sti_name, 0, errmes);
    if (!is_error(errmes)) OPFLPN(unit, line.sti_name, "old", "formatted", opened, errmes);
  } else {
    OPFILE(unit, "wro", "formatted", line.sti_name, opened, errmes);
  }
  if (!is_error(errmes)) VXSECI(1, errmes);
  if (failed(errmes)) return;
  if (opened == 0) {
    not_opened(unit, "(Not taking inputs from a Stored-input file)", bat == 1, message,
               errmes);
    return;
  }
  if (code == "sti") {
    store_text(message, "Taking inputs from a Stored-input file");
    sti_state = 'u';
    if (log == 1) VXSLOG(1, files().log_unit, files().log_mode, errmes);
  } else {
    store_text(message, "Adding to incomplete Stored-input file");
    sti_state = 'a';
    if (sif == 1 && files().sif_unit != 0) {
      name_kept_told(files().held_sif);
      files().held_sif.clear();
      CLSEQ(files().sif_unit, "delete", errmes);
      if (!is_error(errmes)) VXUNIT("end", files().sif_unit, errmes);
      if (!is_error(errmes)) VXSSIF(0, 0, errmes);
      files().sif_unit = 0;
    }
    if (!is_error(errmes)) sif = 0;
  }
  files().sti_unit = unit;
  if (!is_error(errmes)) VXSSTI(sti_state, unit, errmes);
  if (failed(errmes)) return;
  bat = 1;
  VXSREC(0, errmes);
}

// A later store-inputs file ends the share of the one held over an old file: the run's own
// file, which holds the answers given so far, is closed, and it takes the old version's place
// with the held files (or is named at the end of a run that does not get so far).
void end_held_sif_share(std::string& errmes) {
  BasicOptionFiles& f = files();
  if (f.held_sif.empty()) return;
  f.ended_held_sifs.push_back({f.held_sif, unit_file_name(f.sif_unit)});
  f.held_sif.clear();
  CLSEQ(f.sif_unit, "keep", errmes);
  if (!is_error(errmes)) VXUNIT("end", f.sif_unit, errmes);
  f.sif_unit = 0;
}

void switch_store_inputs(int& bat, char sti_state, int& sif, std::string& message,
                         std::string& errmes) {
  int unit = 0;
  int opened = 0;
  bool held = false;
  std::string name(kCommandNameLength, ' ');
  if (!new_option_file("\\n FILE TO STORE INPUTS ON", MadeFileRole::kPlain, unit, name, opened, errmes, false, &held)) return;
  // Answers stored over an existing file go to a file of the run's own up to
  // settle_files_named_before, as a held Report's lines do.
  if (held && !open_own_held_file(unit, ".sti", opened, errmes)) return;
  if (opened == 0) {
    not_opened(unit, "(Not storing inputs on a file)", sti_state != 'n' || bat == 1, message,
               errmes);
    return;
  }
  end_held_sif_share(errmes);
  if (failed(errmes)) return;
  store_text(message, "Storing inputs on a file");
  if (held) {
    files().held_sif = trim_right(name);
    note_name_kept(files().held_sif, kNoInputsStoredThere);
  }
  sif = 1;
  files().sif_unit = unit;
  VXSSIF(1, unit, errmes);
  bat = 1;
  if (!is_error(errmes)) VXSREC(0, errmes);
  if (!is_error(errmes)) {
    VXTOG('f', unit, "%t", "\\x", "\\x", "bat  !  This runs the program in \"batch\" mode", " ",
          " ", 0, 0, 0.0f, 0.0f, errmes);
  }
  failed(errmes);
}

void switch_log(int bat, char sti_state, int sif, int& log, std::string& message,
                const std::string& progid, int& tlog, std::string& errmes) {
  if (log == 1) {
    VXTO(" There is already a log file in use.", errmes);
    if (failed(errmes)) return;
    if (sti_state != 'n' || bat != 0) fail(kNonRecoveryRefusal, errmes);
    return;
  }
  CommandLineSettings& line = command_line_settings();
  char mode = 'b';
  if (sti_state == 'n' && sif == 0 && bat == 0) {
    mode = 'b';
  } else if (line.log != 0) {
    mode = 'b';
  } else if (line.log_only != 0) {
    mode = 'l';
  } else {
    // The answer must be one of the letters: recovery is off for it.
    int saved = 0;
    VXREC(saved, errmes);
    if (!is_error(errmes)) VXSREC(0, errmes);
    if (!is_error(errmes)) mode = ask_log_mode(errmes);
    if (!is_error(errmes)) VXSREC(saved, errmes);
    if (failed(errmes)) return;
  }
  const bool named = line.log != 0 || line.log_only != 0;
  int silent = 0;
  VXSIL(silent, errmes);
  if (failed(errmes)) return;
  // A silent run (-los) keeps back what it says while it opens its LOG: if
  // that LOG cannot be used, the terminal shows why after all.
  const bool kept = named && silent != 0;
  if (kept) keep_silent_lines();
  int unit = 0;
  VXUNIT("new", unit, errmes);
  if (!is_error(errmes)) {
    if (named) {
      VXTO1("\\n (Opening log file '%t')", line.log_name, 0, errmes);
    } else {
      VXTO("\\n FILE TO WRITE OUTPUT TO", errmes);
    }
  }
  int opened = 0;
  // While the temporary LOG takes the lines, a LOG over an existing file is held, not opened:
  // the name may be an input of the run, which is known only once the Command file is read.
  bool held = false;
  const bool printed = !is_error(errmes);
  if (printed) {
    open_new_output_file(unit, named, line.log_name, opened, errmes, MadeFileRole::kLog, false,
                         tlog != 0 ? &held : nullptr);
  }
  const bool in_use = opened != 0 || held;
  if (kept) {
    // The LOG a silent run names cannot be used: the run speaks on the terminal
    // again, and its temporary LOG, which the end of the run names, keeps
    // every line too.
    if (is_error(errmes) || !in_use) speak_without_log();
    end_silent_lines(is_error(errmes) || !in_use);
  }
  if (!printed) {
    PERET(kVxpbop);
    return;
  }
  if (is_error(errmes)) return;
  if (!in_use) {
    not_opened(unit, "(Not sending output to a log file)", sti_state != 'n' || bat == 1,
               message, errmes);
    return;
  }
  store_text(message, mode == 'b' ? "Sending output to a log file (and the terminal)"
                                  : "Sending output just to a log file");
  log = 1;
  files().log_mode = mode;
  if (held) {
    // The temporary LOG takes the lines as this LOG would, up to settle_files_named_before.
    files().held_log = trim_right(line.log_name);
    note_name_kept(files().held_log, kLogNotPutThere);
    char now = 'n';
    VXUNIT("end", unit, errmes);
    if (!is_error(errmes)) VXLOG(now, files().log_unit, errmes);
    if (!is_error(errmes)) VXSLOG(1, files().log_unit, mode, errmes);
    tlog = 0;
    failed(errmes);
    return;
  }
  files().log_unit = unit;
  if (tlog == 0) {
    VXSLOG(1, unit, mode, errmes);
    if (!is_error(errmes)) write_log_banner(unit, progid, errmes);
    failed(errmes);
    return;
  }
  if (!move_temporary_log(unit, errmes)) {
    files().log_unit = 0;
    log = 0;
    PERET(kVxpbop);
    return;
  }
  tlog = 0;
  VXSLOG(1, unit, mode, errmes);
  failed(errmes);
}

void write_report_head(int unit, std::string& errmes) {
  // The Report file exists: the end of the run finishes it with its Status line, whatever stops
  // the run from now on, and a stop that comes now leaves it its first line.
  VXSRPT(1, unit, errmes);
  {
    const StopTakenAfter head;
    VXTOG('f', unit, "[Result]", "\\x", "\\x", " ", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
  }
  std::string release(kReleaseTextLength, ' ');
  if (!is_error(errmes)) RELINF(release, errmes);
  if (is_error(errmes)) return;
  const int number = run_control_store().integer(rcint::kReleaseNumber);
  if (number > 0) {
    VXTOG('f', unit, "VXVer Large = %i", "\\x", "\\x", " ", " ", " ", number, 0, 0.0f, 0.0f,
          errmes);
  }
  int version = 0;
  VXPVI(version, errmes);
  if (!is_error(errmes) && version > 0) {
    VXTOG('f', unit, "PRVer Integer = %i", "\\x", "\\x", " ", " ", " ", version, 0, 0.0f, 0.0f,
          errmes);
  }
  std::string dialect(6, ' ');
  VXCCMP(dialect, errmes);
  if (!is_error(errmes)) {
    VXTOG('f', unit, "Build dialect = %t", "\\x", "\\x", dialect, " ", " ", 0, 0, 0.0f, 0.0f,
          errmes);
  }
}

void switch_report(int& rpt, std::string& message, std::string& errmes) {
  int open = 0;
  int unit = 0;
  VXRPT(open, unit, errmes);
  if (failed(errmes)) return;
  if (open != 0) {
    store_text(message, "Is already a report file open");
    return;
  }
  int opened = 0;
  bool held = false;
  std::string name(kCommandNameLength, ' ');
  if (!new_option_file("\\n FILE TO WRITE REPORTS TO", MadeFileRole::kReport, unit, name, opened, errmes, true, &held)) return;
  // A Report over an existing file is written to a file of the run's own up to
  // settle_files_named_before.
  if (held && !open_own_held_file(unit, ".rpt", opened, errmes)) return;
  if (opened == 0) {
    not_opened(unit, "(Not writing a report file)", false, message, errmes);
    return;
  }
  store_text(message, "Writing a report file");
  if (held) {
    files().held_report = trim_right(name);
    note_name_kept(files().held_report, kReportNotPutThere, true);
  }
  rpt = 1;
  write_report_head(unit, errmes);
  failed(errmes);
}

void switch_delete_at_end(const std::string& code, std::string& message, std::string& errmes) {
  const char which = code[2];
  const std::string query = std::string("?") + which;
  int chosen = 0;
  int unit = 0;
  std::string name(kCommandNameLength, ' ');
  VXDFRO(query, chosen, unit, name, errmes);
  if (failed(errmes)) return;
  if (chosen != 0) {
    store_text(message, which == 'o' ? "DRO already chosen" : "DRE already chosen");
    return;
  }
  VXUNIT("new", unit, errmes);
  if (!is_error(errmes)) {
    VXTO(which == 'o' ? "\\n FILE TO DELETE IF RUN OK" : "\\n FILE TO DELETE IF RUN WITH ERROR",
         errmes);
  }
  int opened = 0;
  if (!is_error(errmes)) OPFILE(unit, "wro", "formatted", name, opened, errmes);
  // A delete-at-end file that cannot be opened never ends the run.
  if (!refusal_of_optional_file(opened, errmes) && failed(errmes)) return;
  if (opened == 0) {
    not_opened(unit, "(Could not open file to delete)", false, message, errmes);
    return;
  }
  store_text(message, which == 'o' ? "Deleting specified file if run ok"
                                   : "Deleting specified file if run with error");
  int flag = 1;
  VXDFRO(std::string("s") + which, flag, unit, name, errmes);
  failed(errmes);
}

}  // namespace

void reset_basic_option_files() { files() = BasicOptionFiles{}; }

char ask_log_mode(std::string& errmes) {
  VXTO2(" Do you want output to go both to the terminal%s", "  or just to the log file  [L]?  %s",
        " and the log file   [B]", "([B] is the default)", 0, 0, errmes);
  char answer = ' ';
  if (!is_error(errmes)) ANSCK(answer, "bl ", errmes);
  return answer == 'l' ? 'l' : 'b';
}

void VXPBOP(char sign, const std::string& code, int& bat, int& bpr, char& sti_state, int& sif,
            int& log, std::string& message, const std::string& progid, int& tlog, int& rpt,
            int& klg, std::string& errmes) {
  if (sign != '+' && sign != '-') {
    VXPGER(0, errmes);
    fail("E-Unexpcted ONOFF", errmes);
    return;
  }
  const std::string c(trim_right(code));
  const bool known = sign == '-'
                         ? (c == "bat" || c == "bpr" || c == "sti" || c == "asi" || c == "sif" ||
                            c == "log" || c == "rpt" || c == "klg")
                         : (c == "bat" || c == "bpr" || c == "sti" || c == "asi" || c == "sif" ||
                            c == "log" || c == "rpt" || c == "klg" || c == "dro" || c == "dre");
  if (!known) {
    if (sti_state == 'n' && bat == 0) {
      store_text(message, "Invalid option");
      return;
    }
    print_and_fail("\\n Invalid option", errmes);
    return;
  }
  if (sign == '-') {
    switch_off(c, bat, bpr, sti_state, sif, log, message, tlog, rpt, klg, errmes);
  } else if (c == "bat") {
    bat = 1;
    store_text(message, "Running in batch");
  } else if (c == "bpr") {
    bpr = 1;
    store_text(message, "Brief prompts");
  } else if (c == "sti" || c == "asi") {
    switch_stored_input(c, bat, sti_state, sif, log, message, errmes);
  } else if (c == "sif") {
    switch_store_inputs(bat, sti_state, sif, message, errmes);
  } else if (c == "log") {
    switch_log(bat, sti_state, sif, log, message, progid, tlog, errmes);
  } else if (c == "rpt") {
    switch_report(rpt, message, errmes);
  } else if (c == "klg") {
    klg = 1;
    store_text(message, "Keeping temporary log file");
  } else {
    switch_delete_at_end(c, message, errmes);
  }
}
