// The LOG statements of the Command file. A new LOG file is opened only
// under a name that is not too long and that names no file this run reads
// or writes, so that opening it deletes nothing the run needs.
#include "commands/log_statements.h"

#include <functional>
#include <vector>

#include "commands/command_file_stem.h"
#include "commands/command_state.h"
#include "run/text/error_trace.h"
#include "run/story/file_ledger.h"
#include "run/units/file_name_echo.h"
#include "run/text/file_name_text.h"
#include "files/file_suffixes.h"
#include "run/story/files_told.h"
#include "run/text/io_status.h"
#include "run/line_writers.h"
#include "commands/log_report.h"
#include "run/text/messages.h"
#include "commands/option_files.h"
#include "commands/option_statements.h"
#include "run/story/outputs_in_place.h"
#include "files/prompted_open.h"
#include "run/run_control.h"
#include "run/state/run_state.h"
#include "files/sequential_open.h"
#include "commands/statement_access.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqopcf = "MQOPCF";

// The failure of a store-inputs file that cannot take its old version's place.
constexpr const char* kSifFailure = "E-Unable to open file to store inputs";

// Room for a value word: as long as any word a stored statement holds.
constexpr std::size_t kValueRoom = 512;
// Room for a name after "<cmf>" has been replaced.
constexpr std::size_t kReplacedRoom = 1024;

bool failed(std::string& errmes) { return error_passed_on(kMqopcf, errmes); }

// NAME with every "<cmf>" replaced by STEM (refused when STEM is blank);
// a result longer than the replacement's room is left as it is, far too
// long for any name a statement may give.
std::string with_stem(const std::string& name, const std::string& stem, std::string& errmes) {
  std::string replaced;
  bool too_long = false;
  replace_command_file_stem(name, stem, is_blank(stem) ? 0 : 1, kReplacedRoom, replaced, too_long,
                            errmes);
  return replaced;
}

}  // namespace

// The files of the run that a new LOG file must not replace: the Command
// file, the Auxiliary files as named now (the "Auxiliary files" statement when it
// has not been taken yet), the data files of the "file" statements and the
// Display file, with "<cmf>" replaced by the stem where there is one.
std::vector<NamedRunFile> named_run_files(const std::string& cmf_name, const std::string& stem,
                                          const std::string& axs_name, const std::string& axt_name,
                                          StatementStore& store, std::string& errmes) {
  std::vector<NamedRunFile> files;
  auto add = [&](const std::string& kind, const std::string& name, bool input) {
    std::string text = name;
    VXOMQ(text, errmes);
    if (!is_blank(stem) && !is_error(errmes)) text = with_stem(text, stem, errmes);
    files.push_back({kind, text, input});
  };
  files.push_back({"Command file", std::string(trim_right(cmf_name)), true});
  add("Auxiliary Statement file", std::string(trim_right(axs_name)) + ".axs", true);
  add("Auxiliary Table file", std::string(trim_right(axt_name)) + ".axt", true);
  struct Named {
    const char* words;
    int value_word;    // the (N+1)-th word holds the name
    const char* kind;  // none: the two Auxiliary files
    bool input;
  };
  const Named named[] = {
      {"Auxiliary files =", 3, nullptr, true},
      {"file", 3, "data file", true},
      {"display file =", 3, "Display file", false},
  };
  for (const Named& n : named) {
    for (int statement : statements_led_by(n.words, store, errmes)) {
      std::string word(kValueRoom, ' ');
      int next = 0;
      if (!is_error(errmes)) CMGNWC(word, statement, 1, next, n.value_word, store, errmes);
      if (is_error(errmes)) return files;
      const std::string name(trim_right(word));
      if (n.kind == nullptr) {
        add("Auxiliary Statement file", name + ".axs", true);
        add("Auxiliary Table file", name + ".axt", true);
      } else {
        add(n.kind, name, n.input);
      }
    }
  }
  // The files of the xfile statements, whose form the extra statements' layer reads.
  const auto& extra = run_state().hooks.extra_file_names;
  if (extra) {
    for (const auto& [name, old] : extra(store)) add("data file", name, true);
  }
  return files;
}

namespace {

// "log file = yes ;": the LOG takes the Command file's stem with ".log".
bool is_log_yes(const std::string& name) { return name.size() == 3 && same_text(name, "yes"); }
std::string log_yes_name(const std::string& stem) { return std::string(trim_right(stem)) + ".log"; }

// The name a LOG statement's VALUE gives the LOG, "<cmf>" and "yes" replaced; blank when it
// gives none.
std::string log_statement_name(const std::string& value, const std::string& stem, std::string& errmes) {
  const std::string name = with_stem(value, stem, errmes);
  if (!is_log_yes(name)) return name;
  return is_blank(stem) ? std::string() : log_yes_name(stem);
}

// Puts the held file NAME in place (see its definition below).
bool put_held_file_in_place(std::string& name, const char* failure, const std::function<bool(int)>& move,
                            std::string& errmes);

// Makes the new file on UNIT, of the run's own, the LOG in MODE: the lines the temporary LOG
// took so far go into it first (TEMPORARY), else it begins with the banner. False after a
// failure: the LOG is then where it was, and the new file is deleted.
bool start_log_in(int unit, char mode, bool temporary, const std::string& progid, std::string& errmes) {
  if (temporary && !move_temporary_log(unit, errmes)) return false;
  VXSLOG(1, unit, mode, errmes);
  // Begun with its banner, it is the LOG from its first line: a run that ends at once keeps it.
  if (!temporary && !is_error(errmes)) note_kept_file(unit_file_name(unit), kLogKeptLabel);
  if (!temporary && !is_error(errmes)) write_log_banner(unit, progid, errmes);
  return !is_error(errmes);
}

}  // namespace

void settle_log_statements(RunOptions& options, StatementStore& store, const std::string& progid,
                           const std::string& cmf_name, const std::string& stem,
                           const std::string& axs_name, const std::string& axt_name,
                           std::string& errmes) {
  int found_file = 0;
  int found_only = 0;
  std::string file_value = statement_value_word("log file =", 4, found_file, store, errmes);
  if (failed(errmes)) return;
  std::string only_value = statement_value_word("log only =", 4, found_only, store, errmes);
  if (failed(errmes)) return;
  if (found_file == 1 && found_only == 1) {
    VXTO("\\n \"LOG FILE =\" and \"LOG ONLY =\" cannot both occur.", errmes);
    if (!failed(errmes)) fail_traced(kMqopcf, kNonRecoveryRefusal, errmes);
    return;
  }
  // A LOG or Report held under the name the statement gives would be put in place over the
  // file the statement's LOG then refuses: that name is one of the run's files too.
  std::vector<NamedRunFile> statement_log;
  if (found_file == 1 || found_only == 1) {
    std::string quiet = private_errmes();
    const std::string name = log_statement_name(found_file == 1 ? file_value : only_value, stem, quiet);
    if (!is_error(quiet) && !name.empty()) statement_log.push_back({"LOG file", name, false});
  }
  settle_files_named_before(options, cmf_name, stem, axs_name, axt_name, store, statement_log, errmes);
  if (is_error(errmes)) return;
  char current = 'n';
  int current_unit = 0;
  VXLOG(current, current_unit, errmes);
  if (failed(errmes)) return;
  if (found_file == 0 && found_only == 0) return;
  const char mode = found_file == 1 ? 'b' : 'l';
  if (options.TMPLOG == 0 && current != 'n') {
    VXTO1("\\n \\%\\% LOG file command invalid since a %s.", "log file is already open.", 0,
          errmes);
    if (!failed(errmes)) fail_traced(kMqopcf, "E-Log command invalid", errmes);
    return;
  }
  int unit = 0;
  VXUNIT("new", unit, errmes);
  if (!is_error(errmes)) {
    VXTO(mode == 'b' ? "\\n (Writing output to log file, and also to the terminal.)"
                     : "\\n (Writing output to log file only.)",
         errmes);
  }
  std::string name;
  if (!is_error(errmes)) name = with_stem(mode == 'b' ? file_value : only_value, stem, errmes);
  if (failed(errmes)) return;
  // The name the statement gives is refused when it is too long, never cut
  // (a cut name would open, and so delete, another file). The name that
  // "yes" stands for is the Command file's own, which needs no such limit.
  if (refuse_long_statement_name(name, errmes)) return;
  if (is_log_yes(name)) {
    if (is_blank(stem)) {
      VXTO1(mode == 'b' ? "\\n \\%\\% \"log file = yes ;\" statement not allowed\\n%s"
                        : "\\n \\%\\% \"log only = yes ;\" statement not allowed\\n%s",
            "    because Command file name does not end with \".CMF\".", 0, errmes);
      if (!failed(errmes)) fail_traced(kMqopcf, "E-\"Log=yes\" problem", errmes);
      return;
    }
    name = log_yes_name(stem);
  }
  // Nothing is opened, and so nothing deleted, under the name of a file this
  // run reads or writes.
  const std::vector<NamedRunFile> others =
      named_run_files(cmf_name, stem, axs_name, axt_name, store, errmes);
  if (failed(errmes)) return;
  refuse_input_file_name("MQOPCF", name, others, errmes);
  if (is_error(errmes)) return;
  // Over an existing file the LOG is held as one named before the Command file is: written
  // under a name of the run's own and put in place once it holds every line so far.
  bool held = false;
  if (hold_existing_file(name, kMqopcf, held, errmes)) {
    if (is_error(errmes)) return;
    VXUNIT("end", unit, errmes);
    if (failed(errmes)) return;
    BasicOptionFiles& files = command_state().basic_option_files;
    files.held_log = name;
    note_name_kept(name, kLogNotPutThere);
    const bool temporary = options.TMPLOG != 0;
    if (!put_held_file_in_place(files.held_log, "E-Unable to open log file", [&](int own) {
          return start_log_in(own, mode, temporary, progid, errmes);
        }, errmes)) {
      return;
    }
    options.TMPLOG = 0;
    return;
  }
  int opened = 0;
  expect_made_file(trim_right(name), MadeFileRole::kLog);
  OPFLPN(unit, name, "nwk", "formatted", opened, errmes);
  if (failed(errmes)) return;
  if (opened == 0) {
    fail_traced(kMqopcf, "E-Unable to open log file", errmes);
    return;
  }
  if (options.TMPLOG == 0) {
    VXSLOG(1, unit, mode, errmes);
    if (!is_error(errmes)) write_log_banner(unit, progid, errmes);
  } else {
    VXPLOG(unit, errmes);
    if (!is_error(errmes)) VXSLOG(1, unit, mode, errmes);
  }
  if (failed(errmes)) return;
  options.TMPLOG = 0;
}

bool open_own_file_beside(const std::string& name, const char* failure, int unit, int recwid,
                          std::string& errmes, const char* kind, int* reclen) {
  std::string own;
  const int code = make_own_file_beside(name, own);
  if (code != kIoOk) {
    VXTO1("\\n **UNABLE TO OPEN NEW FILE \\b'%t'\\b:", name, 0, errmes);
    // The file made beside the old version is to take its place.
    if (!is_error(errmes) && !explain_folder_bar(name, FolderWords::kOldVersion, errmes) && !is_error(errmes)) {
      VXTO("   its file cannot be made.", errmes);
    }
    if (!is_error(errmes)) VXTO1("     (IOSTAT value is %i.)", " ", code, errmes);
    if (!failed(errmes)) {
      VXTIOS(code);
      fail_traced(kMqopcf, failure, errmes);
    }
    return false;
  }
  int opened = 0;
  int length = 0;
  // Had before the file is opened: once open, it holds the lines only when they are moved.
  std::string quiet = private_errmes();
  std::string noted = own;
  VXSEFO(0, errmes);
  if (!is_error(errmes) && recwid == 0) OPFLPN(unit, own, "nwk", kind, opened, errmes);
  if (!is_error(errmes) && recwid != 0) OPSFPN(unit, own, "nwk", kind, recwid, length, opened, errmes);
  if (reclen != nullptr) *reclen = length;
  VXSEFO(1, quiet);
  if (failed(errmes)) return false;
  if (opened == 0) {
    fail_traced(kMqopcf, failure, errmes);
    return false;
  }
  // It holds nothing of the run's until lines are moved in: a run that ends at once deletes it.
  unit_note_work_file(unit, std::move(noted));
  return true;
}

namespace {

// PUT puts the run's own file OWN, which holds every line of the held file NAME, in the old
// version's place in one step (FREE: the name was free); false after a failure, which FAILURE
// names, or what another program did to the old version or the run's file (explain_file_taken):
// the old version then stays (or, moved aside, is named where it is), and the file of the run's
// own keeps the lines where another program has not taken it.
bool put_own_file_in_place_of(const std::string& name, const std::string& own, const std::function<int(bool&)>& put,
                              const char* failure, std::string& errmes) {
  // A stop that has come is taken before the old version goes.
  if (stopped_by_signal(kMqopcf, errmes)) return false;
  bool free = false;
  int code = put(free);
  if (code == kIoOk && !free) return true;
  // The old version the run held is gone from its name.
  if (code == kIoOk) code = kIoOldVersionRemoved;
  const char* error = taken_file_error(code);
  if (error != nullptr) {
    explain_file_taken(name, code, own, errmes);
  } else {
    VXTO1("\\n **UNABLE TO OPEN NEW FILE \\b'%t'\\b:", name, 0, errmes);
    if (!is_error(errmes) && !explain_folder_bar(name, FolderWords::kOldVersion, errmes) && !is_error(errmes)) {
      VXTO("   its old version cannot be replaced.", errmes);
    }
  }
  if (!is_error(errmes)) VXTO1("     (IOSTAT value is %i.)", " ", code, errmes);
  if (!failed(errmes)) {
    VXTIOS(code);
    fail_traced(kMqopcf, error != nullptr ? error : failure, errmes);
  }
  return false;
}

}  // namespace

bool put_held_output_in_place(std::string& name, int unit, const char* failure, bool echo,
                              std::string& errmes) {
  const auto put_unit = [&](bool& free) { return unit_put_in_place(unit, name, free); };
  if (!put_own_file_in_place_of(name, unit_file_name(unit), put_unit, failure, errmes)) return false;
  const std::string put = std::move(name);
  name.clear();
  if (!report_old_file_deleted(put, kMqopcf, errmes)) return false;
  int echoed = 0;
  if (echo) VXEFO(echoed, errmes);
  if (!is_error(errmes) && echoed != 0) VXIEFN(0, unit, "Opened new file", errmes);
  return !failed(errmes);
}

bool put_closed_output_in_place(const std::string& name, std::string& own, const char* failure,
                                std::string& errmes) {
  const auto put = [&](bool& free) {
    const int code = put_own_file_in_place(own, std::string(trim_right(name)), std::string(trim_right(name)), free);
    // Under its name the file is the run's output, no work file that an end at once deletes.
    if (code == kIoOk && !free) forget_work_file(trim_right(name));
    return code;
  };
  if (!put_own_file_in_place_of(name, own, put, failure, errmes)) return false;
  own.clear();
  return report_old_file_deleted(name, kMqopcf, errmes);
}

namespace {

// Puts the held file NAME in place: the lines written so far go first into a file of the run's
// own beside it, opened on a unit that MOVE is given (it moves them there and makes that file
// the one in use), which then takes the old version's place in one step, and only then is the
// old version said to be deleted. NAME is blank once the file is in place. So a stop or a failed
// write at any moment leaves under the name either the old version, with the lines kept in the
// file the closing lines name, or the new file whole.
bool put_held_file_in_place(std::string& name, const char* failure, const std::function<bool(int)>& move,
                            std::string& errmes) {
  // A stop that has come leaves the old version, and the lines where they are.
  if (stopped_by_signal(kMqopcf, errmes)) return false;
  int unit = 0;
  VXUNIT("new", unit, errmes);
  if (failed(errmes) || !open_own_file_beside(name, failure, unit, 0, errmes)) return false;
  if (!move(unit)) {
    PERET(kMqopcf);
    return false;
  }
  return put_held_output_in_place(name, unit, failure, true, errmes);
}

// Puts the held LOG, Report and store-inputs file in place, one by one.
void put_held_files_in_place(BasicOptionFiles& held, std::string& errmes) {
  if (!held.held_log.empty() &&
      !put_held_file_in_place(held.held_log, "E-Unable to open log file", [&](int unit) {
        // The temporary LOG took the held LOG's lines in the mode chosen last, which stays.
        char mode = 'n';
        int temporary = 0;
        VXLOG(mode, temporary, errmes);
        if (is_error(errmes) || !start_log_in(unit, mode, true, " ", errmes)) return false;
        // From here on the LOG is this file, under whichever name it has.
        held.log_unit = unit;
        held.log_mode = mode;
        return true;
      }, errmes)) {
    return;
  }
  if (!held.held_report.empty() &&
      !put_held_file_in_place(held.held_report, "E-Unable to open Report file", [&](int unit) {
        int report = 0;
        int own = 0;
        VXRPT(report, own, errmes);
        return !is_error(errmes) && move_report(own, unit, errmes);
      }, errmes)) {
    return;
  }
  // The store-inputs files whose share of the answers ended first, in the order they were named.
  while (!held.ended_held_sifs.empty()) {
    BasicOptionFiles::EndedHeldSif ended = held.ended_held_sifs.front();
    const bool put = put_closed_output_in_place(ended.name, ended.own, kSifFailure, errmes);
    // Once in place it is held no longer, whatever stops the run then.
    if (ended.own.empty()) held.ended_held_sifs.erase(held.ended_held_sifs.begin());
    if (!put) return;
  }
  if (held.held_sif.empty()) return;
  put_held_file_in_place(held.held_sif, kSifFailure, [&](int unit) {
    int storing = 0;
    int own = 0;
    VXSIF(storing, own, errmes);
    if (is_error(errmes) || !move_lines(own, unit, errmes)) return false;
    held.sif_unit = unit;
    VXSSIF(1, unit, errmes);
    return !is_error(errmes);
  }, errmes);
}

// The LOG named before the Command file (options.TMPLOG 0), the Report and the store-inputs
// file of the run, each with its unit.
struct StartFiles {
  bool log = false;
  int log_unit = 0;
  bool report = false;
  int report_unit = 0;
  bool storing = false;
  int sif_unit = 0;
};

bool read_start_files(const RunOptions& options, StartFiles& f, std::string& errmes) {
  char log = 'n';
  int report = 0;
  int storing = 0;
  VXLOG(log, f.log_unit, errmes);
  if (!is_error(errmes)) VXRPT(report, f.report_unit, errmes);
  if (!is_error(errmes)) VXSIF(storing, f.sif_unit, errmes);
  if (failed(errmes)) return false;
  f.log = options.TMPLOG == 0 && log != 'n';
  f.report = report != 0;
  f.storing = storing != 0;
  return true;
}

// The LOG open under NAME, a name the run made its file under, leaves that name for one of
// the run's own, which the closing lines name: the run is refused, and NAME is one of its
// files. NAME is then held as an old version would be, and led nowhere before.
void take_log_from_name(const std::string& name, int log_unit, BasicOptionFiles& held) {
  std::string own(30, ' ');
  std::string quiet = private_errmes();
  VXTMPN(".log", own, quiet);
  if (is_error(quiet)) return;
  bool free = false;
  if (unit_put_in_place(log_unit, own, free) == kIoOk && !free) {
    release_temporary_name(own);
    held.held_log = name;
    held.held_log_was_free = true;
    note_kept_file(std::string(trim_right(own)), kLogKeptLabel);
  }
}

}  // namespace

void refuse_files_named_before(const RunOptions& options, std::span<const NamedRunFile> others,
                               std::string& errmes) {
  StartFiles f;
  if (!read_start_files(options, f, errmes)) return;
  BasicOptionFiles& held = command_state().basic_option_files;
  if (f.log) {
    const bool open_under_name = held.held_log.empty();
    const std::string name = open_under_name ? unit_file_name(f.log_unit) : held.held_log;
    refuse_open_log_name(kMqopcf, name, others, errmes);
    if (is_error(errmes)) {
      if (open_under_name) take_log_from_name(name, f.log_unit, held);
      return;
    }
  }
  if (f.report) {
    refuse_open_log_name(kMqopcf, held.held_report.empty() ? unit_file_name(f.report_unit) : held.held_report,
                         others, errmes);
    if (is_error(errmes)) {
      // The run's own Report file goes, and with it the Report: the end of the run writes none.
      std::string own = private_errmes();
      CLSEQ(f.report_unit, "delete", own);
      VXSRPT(0, 0, own);
      VXUNIT("end", f.report_unit, own);
      name_kept_told(held.held_report);
      held.held_report.clear();
      return;
    }
  }
  // Refused, the answers stay in the files of the run's own, which the end of the run names.
  for (const BasicOptionFiles::EndedHeldSif& ended : held.ended_held_sifs) {
    refuse_open_log_name(kMqopcf, ended.name, others, errmes);
    if (is_error(errmes)) return;
  }
  if (f.storing) {
    refuse_open_log_name(kMqopcf, held.held_sif.empty() ? unit_file_name(f.sif_unit) : held.held_sif, others,
                         errmes);
  }
}

void settle_files_named_before(const RunOptions& options, const std::string& cmf_name,
                               const std::string& stem, const std::string& axs_name,
                               const std::string& axt_name, StatementStore& store,
                               std::span<const NamedRunFile> known, std::string& errmes) {
  StartFiles f;
  if (!read_start_files(options, f, errmes)) return;
  if (!f.log && !f.report && !f.storing && command_state().basic_option_files.ended_held_sifs.empty()) return;
  // Each is held to the rule of a LOG statement's name now, before any file the Command file
  // names is read or written: else the run would read its own LOG or Report, or replace an input.
  std::vector<NamedRunFile> others = named_run_files(cmf_name, stem, axs_name, axt_name, store, errmes);
  if (failed(errmes)) return;
  others.insert(others.end(), known.begin(), known.end());
  refuse_files_named_before(options, others, errmes);
  if (!is_error(errmes)) put_held_files_in_place(command_state().basic_option_files, errmes);
}

namespace {

// A closing line of the held file NAME: TEXT before and AFTER it, after a blank line. It is
// written by the writer that never fails, as every line after an error is: a LOG that can no
// longer be written stops no line after it.
void tell_held_file(const char* text, const std::string& name, const char* after) {
  VXTOWE('u', 0, 'x', " ");
  write_name_line(0, std::string(text) + name + after);
}

}  // namespace

void tell_file_left_as_it_was(const std::string& name, const char* why) {
  // What another program did to it, where it took the old version or the run's file from there.
  const bool taken = tell_taken_by_another(trim_right(name), closing_line);
  name_kept_told(name);
  if (!taken) tell_held_file("  (File '", name, (std::string("' is left as it was: ") + why + ".)").c_str());
}

void tell_held_files_left() {
  const BasicOptionFiles& held = command_state().basic_option_files;
  std::string own = private_errmes();
  char log = 'n';
  int log_unit = 0;
  int report = 0;
  int report_unit = 0;
  VXLOG(log, log_unit, own);
  VXRPT(report, report_unit, own);
  own = private_errmes();
  if (!held.held_log.empty()) {
    // A LOG that another program took from its name is said so (a LOG-only run's lines shown
    // first), and not named as the LOG of this run.
    bool lost = false;
    tell_log_lost(lost);
    // The LOG asked for was not used: the terminal says where it is in every LOG mode.
    speak_without_log();
    if (held.held_log_was_free) {
      name_kept_told(held.held_log);
      tell_held_file("  (No file '", held.held_log, "' is left: this run's LOG was not put there.)");
    } else {
      tell_file_left_as_it_was(held.held_log, kLogNotPutThere);
    }
    if (log != 'n' && !lost) VXIEFN(0, log_unit, kLogKeptLabel, own);
  }
  if (!held.held_report.empty()) {
    speak_without_log();
    tell_file_left_as_it_was(held.held_report, kReportNotPutThere);
    // Named only while its name leads to it: not once another program took it from there.
    if (report != 0 && !unit_name_astray(report_unit)) VXIEFN(0, report_unit, "The Report of this run is in file", own);
  }
  for (const BasicOptionFiles::EndedHeldSif& ended : held.ended_held_sifs) {
    speak_without_log();
    tell_file_left_as_it_was(ended.name, kNoInputsStoredThere);
    // The answers given while it was in use are in the run's own file, which stays.
    echo_file_name(0, ended.own, "Inputs are stored on file");
  }
  if (!held.held_sif.empty()) {
    speak_without_log();
    tell_file_left_as_it_was(held.held_sif, kNoInputsStoredThere);
  }
}

// The value word of a statement led by WORDS (value at VALUE_POSITION); FOUND 0 when absent.
std::string statement_value_word(const char* words, int value_position, int& found,
                                 StatementStore& store, std::string& errmes) {
  std::string value(kValueRoom, ' ');
  int integer = 0;
  float real = 0.0f;
  CMPSC(words, 'c', value_position, found, value, integer, real, store, errmes);
  return std::string(trim_right(value));
}

bool refuse_long_statement_name(const std::string& name, std::string& errmes) {
  if (static_cast<int>(name.size()) <= kOptionStatementNameLength) return false;
  refuse_long_file_name(name, kOptionStatementNameLength, errmes);
  if (!failed(errmes)) fail_traced(kMqopcf, "E-File name too long", errmes);
  return true;
}
