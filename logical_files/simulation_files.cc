// The simulation settings come from the Command file, or from questions at
// the terminal when there is none. Names of the run files given in the
// Command file have "<cmf>" replaced by the Command-file stem, enclosing
// quotes and their own suffix removed, and the suffix appended again. A new
// BCV file that no statement names is a temporary file of a temporary name,
// never the Command-file stem: a modeller's own file of that name stays.
#include "logical_files/simulation_files.h"

#include <span>

#include "commands/command_file_stem.h"
#include "commands/log_report.h"
#include "commands/statement_access.h"
#include "commands/statement_error_report.h"
#include "files/character_matrix_get.h"
#include "files/character_matrix_put.h"
#include "files/creation_info.h"
#include "files/file_suffixes.h"
#include "files/header_search.h"
#include "files/line_store.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "files/time_date_stamp.h"
#include "logical_files/data_file_words.h"
#include "logical_files/prompted_run_file_openers.h"
#include "run/constants_clock.h"
#include "run/dialogue.h"
#include "run/error_trace.h"
#include "run/file_name_echo.h"
#include "run/file_name_text.h"
#include "run/file_positioning.h"
#include "run/integer_answers.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"
#include "run/unit_pool.h"

namespace {

constexpr const char* kRoutine = kRunFilesRoutine;
constexpr int kMostSolutions = 3;

// The value of the single-value statement KEYWRD whose value is word
// POSITION: FOUND 0 when there is none.
struct StatementValue {
  int found = 0;
  std::string text = std::string(kStatedNameRoom, ' ');
  int integer = 0;
  float real = 0.0f;
};

StatementValue value_of(RunFileOpening& o, const char* keywrd, char kind, int position) {
  StatementValue v;
  CMPSC(keywrd, kind, position, v.found, v.text, v.integer, v.real, o.store, o.errmes);
  error_passed_on(kRoutine, o.errmes);
  return v;
}

std::string lower_word(const StatementValue& v) { return lower_case(trim_right(v.text)); }

// Prints one line with the real R in place of its %r.
void print_real(const char* format, float r, std::string& errmes) {
  VXTOG('t', 0, format, " ", " ", " ", " ", " ", 0, 0, r, 0.0f, errmes);
}

// Stores TEXT after the line just printed, or passes on a failure of the printing.
bool refuse(RunFileOpening& o, const char* text) {
  if (error_passed_on(kRoutine, o.errmes)) return false;
  return fail_traced(kRoutine, text, o.errmes);
}

// ---------------------------------------------------------------------------
// The settings

// Automatic accuracy: the figures, percent, criterion and the minimum subinterval.
bool settle_accuracy(RunFileOpening& o) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  int machf = 0;
  VXBNF1("machf", machf, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  StatementValue v = value_of(o, "accuracy figures =", 'i', 4);
  if (is_error(errmes)) return false;
  if (v.found == 0) {
    VXTO1("(Using default accuracy figures value of %i.)", " ", s.accuracy_figures, errmes);
  } else if (v.integer < 1 || v.integer > machf) {
    VXTO1("\\n \\%\\% Accuracy figures must be between 1 and %i", " ", machf, errmes);
    return refuse(o, "E-Unexpected Accuracy figures");
  } else {
    s.accuracy_figures = v.integer;
    VXTO1("(Accuracy figures set at %i.)", " ", v.integer, errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;

  v = value_of(o, "accuracy percent =", 'r', 4);
  if (is_error(errmes)) return false;
  if (v.found == 0) {
    print_real("(Using default accuracy percent value of %r.)", s.accuracy_percent, errmes);
  } else if (v.real < 0.0f || v.real > 100.0f) {
    VXTO1("\\n \\%\\% Accuracy percent must be positive and %s", "not more than 100.", 0, errmes);
    return refuse(o, "E-Unexpected Accuracy percent");
  } else {
    s.accuracy_percent = v.real;
    print_real("(Accuracy percent set at %r.)", v.real, errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;

  v = value_of(o, "accuracy criterion =", 'c', 4);
  if (is_error(errmes)) return false;
  const std::string criterion = lower_word(v);
  if (v.found == 0) {
    VXTO("(Using default accuracy criterion DATA.)", errmes);
  } else if (criterion == "data") {
    s.accuracy_criterion = 'd';
    VXTO("(Accuracy criterion is DATA.)", errmes);
  } else if (criterion == "solution") {
    s.accuracy_criterion = 's';
    VXTO("(Accuracy criterion is the SOLUTION.)", errmes);
  } else if (criterion == "both") {
    s.accuracy_criterion = 'b';
    VXTO("(Accuracy criterion is both DATA and the SOLUTION.)", errmes);
  } else {
    VXTO1(" \\%\\% Unexpected accuracy criterion - expect %s.", "'data', 'solution' or 'both'", 0,
          errmes);
    return refuse(o, "E-Unexpected accuracy criterion");
  }
  if (error_passed_on(kRoutine, errmes)) return false;

  v = value_of(o, "minimum subinterval length =", 'r', 5);
  if (is_error(errmes)) return false;
  if (v.found == 0) {
    print_real("(Using default minimum subinterval length of %r.)", s.min_subinterval, errmes);
  } else if (v.real < 0.0f) {
    VXTO("\\n \\%\\% Minimum subinterval length must be positive.", errmes);
    return refuse(o, "E-Unexpected Min subinterval length");
  } else {
    s.min_subinterval = v.real;
    print_real("(Minimum subinterval length set at %r.)", v.real, errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;

  v = value_of(o, "minimum subinterval fails =", 'c', 5);
  if (is_error(errmes)) return false;
  const std::string fails = lower_word(v);
  if (v.found == 0) {
    s.min_subinterval_fails = 's';
    VXTO1("(Will STOP %s if minimum subinterval length fails.)", "- the default -", 0, errmes);
  } else if (fails == "stop") {
    s.min_subinterval_fails = 's';
    VXTO("(Will STOP if minimum subinterval length fails.)", errmes);
  } else if (fails == "continue") {
    s.min_subinterval_fails = 'c';
    VXTO("(Will CONTINUE if minimum subinterval length fails.)", errmes);
  } else {
    VXTO1(" \\%\\% Unexpected \"minimum subinterval fails =\" value - %s.",
          "expect 'stop' or 'continue'", 0, errmes);
    return refuse(o, "E-Unexpected min subint fails value");
  }
  return !error_passed_on(kRoutine, errmes);
}

// The range test of updated and extrapolated values.
bool settle_range_test_updated(RunFileOpening& o) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  const bool accuracy = s.automatic_accuracy != 0;
  if (!accuracy) s.range_test_updated = 'w';
  const char* const warn_line = "(Range test of updated or extrapolated values will %s.)";
  const StatementValue v = value_of(o, "range test updated values =", 'c', 6);
  if (is_error(errmes)) return false;
  const std::string word = lower_word(v);
  if (v.found == 0) {
    if (accuracy) {
      VXTO("(Will range test both updated and extrapolated values.)", errmes);
    } else {
      VXTO1(warn_line, "produce warnings", 0, errmes);
    }
  } else if (word == "updated") {
    s.range_test_updated = 'u';
    VXTO("(Will only range test updated values.)", errmes);
  } else if (word == "extrapolated") {
    s.range_test_updated = 'e';
    VXTO("(Will only range test extrapolated updated values.)", errmes);
  } else if (word == "both") {
    s.range_test_updated = 'b';
    VXTO("(Will range test both updated and extrapolated values.)", errmes);
  } else if (word == "no") {
    s.range_test_updated = 'n';
    VXTO("(Will range test neither updated nor extrapolated values.)", errmes);
  } else if (word == "warn") {
    s.range_test_updated = 'w';
    VXTO1(warn_line, "produce warnings", 0, errmes);
  } else {
    VXTO1(" \\%\\% Unexpected \"range test updated values =\" value.\\n%s",
          "   Expect 'updated', 'extrapolated', 'both', 'no' or 'warn'.", 0, errmes);
    return refuse(o, "E-Unexpected range test upd values");
  }
  return !error_passed_on(kRoutine, errmes);
}

// The method; JOHANSEN true for Johansen's method (one solution of one step).
bool settle_method(RunFileOpening& o, bool& johansen) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  char choice = 'g';
  if (o.cmf != 0) {
    int found = 0;
    CMPSOC("method =", 3, "jemg", found, choice, o.store, errmes);
  } else {
    VXTO1("\\n Which method?  Johansen [j], Euler [e], midpoint [m] or\\n%s",
          "  (the default) Gragg [G]", 0, errmes);
    if (!is_error(errmes)) ANSCK(choice, "jemg ", errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;
  johansen = choice == 'j';
  store_text(s.method, choice == 'e' || johansen ? "euler" : choice == 'm' ? "midpt" : "gragg");
  if (!johansen) return true;
  s.multi_step_solutions = 1;
  s.extrapolate = 0;
  o.t.MSTSL[0] = 1;
  if (o.cmf == 0) return true;
  VXTO("\\n (Using Johansen's method.)", errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  if (s.automatic_accuracy == 0) return true;
  VXTO1(" \\%\\% Automatic accuracy cannot be used %s", "with Johansen's method", 0, errmes);
  return refuse(o, "E-Johansen and auto accuracy inconsistent");
}

// The step numbers of the "steps =" statement into STEPS; refusals show the statement.
bool read_step_numbers(RunFileOpening& o, int statement, std::vector<int>& steps,
                       int& last_position) {
  std::string& errmes = o.errmes;
  auto refuse_here = [&](int position, const char* format, const char* text, int value,
                         const char* error) {
    refuse_statement(kRoutine, statement, statement_store_position(o.store, statement, position),
                     format, text, value, error, o.store, errmes);
    return false;
  };
  int position = 1;
  std::string word(kStatedNameRoom, ' ');
  int next = 0;
  for (int n = 2;; ++n) {
    CMGNWC(word, statement, 1, next, n, o.store, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    const std::string w(trim_right(word));
    position = next - static_cast<int>(w.size());
    if (w == ";") break;
    if (static_cast<int>(steps.size()) == kMostSolutions) {
      return refuse_here(position, " \\%\\% At most %i separate solutions are allowed.", " ",
                         kMostSolutions, "E-Too many solutions requested");
    }
    int flag = 0;
    int value = 0;
    VXCTIP(w, flag, value, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    if (flag == 0) {
      return refuse_here(position, " \\%\\% Integer number of steps expected but not found.", " ",
                         0, "E-integer steps expected");
    }
    steps.push_back(value);
  }
  last_position = position;
  if (steps.empty()) {
    return refuse_here(position, " \\%\\% No step numbers present.", " ", 0, "E-No step numbers");
  }
  return true;
}

// The checks that the step numbers of several solutions must pass: each at
// least one, increasing, and for Gragg and midpoint all even or all odd.
// PROBLEM = the line that explains the first failure, or none.
const char* step_numbers_problem(const std::vector<int>& steps, bool same_parity) {
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (steps[k] < 1) return " Each answer must be at least one.";
  }
  for (std::size_t k = 1; k < steps.size(); ++k) {
    if (same_parity && steps[k] % 2 != steps[0] % 2) {
      return " For this method, all must be even or all must be odd.";
    }
  }
  for (std::size_t k = 1; k < steps.size(); ++k) {
    if (steps[k] <= steps[k - 1]) return "\\n Numbers of steps must be in increasing order.";
  }
  return nullptr;
}

// The "subintervals =" statement (Command file only).
bool settle_subintervals(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  std::string& errmes = o.errmes;
  const std::vector<int> statements = statements_led_by("subintervals =", o.store, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  const StatementValue v = value_of(o, "subintervals =", 'i', 3);
  if (is_error(errmes)) return false;
  if (v.found == 0) {
    if (rf.settings.automatic_accuracy == 0) return true;
    rf.subintervals = 2;
    VXTO("(Setting 2 subintervals initially, by default.)", errmes);
    return !error_passed_on(kRoutine, errmes);
  }
  if (v.integer < 1) {
    VXTO2("\\n \\%\\% Error in \"subintervals =\" statement in Command file:",
          "\\n  Number of subintervals must be at least 1.", " ", " ", 0, 0, errmes);
    return refuse(o, "E-Subinterval number problem");
  }
  if (rf.settings.multi_step_solutions >= 2) {
    rf.subintervals = v.integer;
    VXTO1("\\n (Number of subintervals is %i.)", " ", v.integer, errmes);
    return !error_passed_on(kRoutine, errmes);
  }
  // One solution: the statement is shown as ignored.
  const int statement = statements.empty() ? 0 : statements.front();
  if (statement != 0) {
    CMSEP("sm", statement, statement_store_position(o.store, statement, 1), o.store, errmes);
  }
  if (!is_error(errmes)) {
    VXTO1(" \\%\\% Ignoring \"subintervals =\" statement since are\\n%s",
          "  only doing a single multi-step calculation.", 0, errmes);
  }
  rf.subintervals = 1;
  return !error_passed_on(kRoutine, errmes);
}

// The multi-step solutions from the Command file: the "steps =" statement,
// the lines that name them and the subintervals.
bool steps_from_command_file(RunFileOpening& o, std::vector<int>& steps) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  const bool accuracy = s.automatic_accuracy != 0;
  int statement = 0;
  CMGNCK("steps =", statement, o.store, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  int position = 1;
  if (statement == 0) {
    if (!accuracy) {
      VXTOG('t', 0, "\\n \\%\\% Number of steps has not been specified.",
            "\\n (Put a statement of the form", "\\n  \"steps = ... ;\"\\n%s",
            " in your Command file.)", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
      return refuse(o, "E-Number of steps not specified");
    }
    steps = {2, 4, 6};
  } else {
    if (!read_step_numbers(o, statement, steps, position)) return false;
    if (accuracy && steps.size() != 3) {
      refuse_statement(kRoutine, statement, statement_store_position(o.store, statement, position),
                       " \\%\\% Three different step numbers are required if \\n%s",
                       "  you specify step numbers and automatic accuracy.", 0,
                       "E-Unexpected number of steps specified", o.store, errmes);
      return false;
    }
    int second = 0;
    CMGNCK("steps =", second, o.store, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    if (second != 0) {
      VXTO1("\\n \\%\\% Only one \"steps = ... ;\" statement is allowed %s", "in a Command file.",
            0, errmes);
      return refuse(o, "E-Two 'STEPS =' statements");
    }
  }
  s.multi_step_solutions = static_cast<int>(steps.size());
  s.extrapolate = steps.size() >= 2 ? 1 : 0;
  VXTO1("\\n (Method is %t.)", s.method, 0, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  const bool same_parity = trim_right(s.method) != "euler";
  for (std::size_t k = 1; k < steps.size() && statement != 0; ++k) {
    const char* format = nullptr;
    const char* text = " ";
    const char* error = nullptr;
    if (steps[k] <= steps[k - 1]) {
      format = " \\%\\% Numbers of steps must be in increasing order.";
      error = "E-Step numbers not in increasing order";
    } else if (same_parity && steps[k] % 2 != steps[0] % 2) {
      format = " \\%\\% For this method, all step numbers %s";
      text = "must be even or all must be odd.";
      error = "E-Step numbers inconsistent";
    }
    if (format == nullptr) continue;
    refuse_statement(kRoutine, statement, statement_store_position(o.store, statement, position),
                     format, text, 0, error, o.store, errmes);
    return false;
  }
  if (steps.size() == 1) {
    VXTO1(" (Doing a single %i-step solution.)", " ", steps[0], errmes);
  } else if (steps.size() == 3) {
    VXTOG('t', 0, " (Extrapolating from %s, %i and %i-step solutions.)", " ", " ",
          int_text(steps[0]), " ", " ", steps[1], steps[2], 0.0f, 0.0f, errmes);
  } else {
    VXTO2(" (Extrapolating from %i and %i-step solutions.)", " ", " ", " ", steps[0], steps[1],
          errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;
  return settle_subintervals(o);
}

// The multi-step solutions asked for at the terminal.
bool steps_from_questions(RunFileOpening& o, std::vector<int>& steps) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  VXTO1("\\n Do you want to do\\n%s", "    a single multi-step solution [s], or", 0, errmes);
  if (!is_error(errmes)) {
    VXTO1("    two or more followed by an extrapolation [E] ?\\n%s",
          "  (Extrapolation [E] is the default.)", 0, errmes);
  }
  char choice = ' ';
  if (!is_error(errmes)) ANSCK(choice, "se ", errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  if (choice == 's') {
    int n = 1;
    VXTO("\\n How many steps ?", errmes);
    if (!is_error(errmes)) VXINIM(n, 1, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    steps = {n};
    s.extrapolate = 0;
  } else {
    s.extrapolate = 1;
    int count = 2;
    VXTO1("\\n  How many multi-step solutions (max is %i).", " ", kMostSolutions, errmes);
    if (!is_error(errmes)) VXBET(2, kMostSolutions, count, errmes);
    if (!is_error(errmes)) VXTO("\\n Numbers of steps in EACH one? ", errmes);
    steps.assign(static_cast<std::size_t>(count), 0);
    if (!is_error(errmes)) VXINIA(count, std::span<int>(steps), 1, count, 1, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
  }
  s.multi_step_solutions = static_cast<int>(steps.size());
  return true;
}

// The multi-step solutions; the step numbers are checked whichever way they
// came, and in recovery mode the questions are asked again.
bool settle_steps(RunFileOpening& o) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  for (;;) {
    std::vector<int> steps;
    const bool given = o.cmf != 0 ? steps_from_command_file(o, steps) : steps_from_questions(o, steps);
    if (!given) return false;
    const char* problem = step_numbers_problem(steps, trim_right(s.method) != "euler");
    if (problem == nullptr) {
      for (std::size_t k = 0; k < steps.size(); ++k) o.t.MSTSL[k] = steps[k];
      return true;
    }
    VXTO(problem, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    // The Command file's statement has been read: asking again would find none.
    if (o.recovery == 0 || o.cmf != 0) return refuse(o, "E-Unexpected input in non-recovery mode");
    VXTO("  Please enter the information again.", errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
  }
}

// ---------------------------------------------------------------------------
// The Equations and BCV files

// NAME = the Command-file word WORD with "<cmf>" replaced, enclosing quotes
// and a trailing SUFFIX removed. False (error) when it is too long.
bool stated_name(RunFileOpening& o, const std::string& word, const std::string& suffix,
                 std::string& name) {
  bool too_long = false;
  std::string replaced;
  replace_command_file_stem(word, o.stem, o.stem_flag, kActualNameLength, replaced, too_long,
                            o.errmes);
  if (error_passed_on(kRoutine, o.errmes)) return false;
  VXOMSF(replaced, suffix, o.errmes);
  if (error_passed_on(kRoutine, o.errmes)) return false;
  replaced = std::string(trim_right(replaced));
  // A name is never cut: a cut name could replace another file.
  if (too_long || replaced.size() + trim_right(suffix).size() > kActualNameLength) {
    refuse_long_file_name(replaced + std::string(trim_right(suffix)),
                          static_cast<int>(kActualNameLength), o.errmes);
    return refuse(o, "E-File name too long");
  }
  name = replaced;
  return true;
}

// NAME without its last SUFFIX_LENGTH characters; blank when nothing is left.
std::string stem_of(const std::string& name, const std::string& suffix) {
  const std::string whole(trim_right(name));
  const std::size_t ls = trim_right(suffix).size();
  return whole.size() > ls ? whole.substr(0, whole.size() - ls) : std::string();
}

// Opens the file STEM + SUFFIX on UNIT: old, or new after the name check
// under LABEL. NAME (128) receives the full name.
bool open_named(RunFileOpening& o, int unit, const std::string& stem, const std::string& suffix,
                const char* status, const char* kind, const char* label, std::string& name,
                int& opened) {
  const std::string full = stem + std::string(trim_right(suffix));
  opened = 0;
  if (std::string(status) == "new") {
    open_checked_file(o, unit, full, kind, label, opened);
  } else {
    OPFLPN(unit, full, status, kind, opened, o.errmes);
    error_passed_on(kRoutine, o.errmes);
  }
  if (is_error(o.errmes)) return false;
  if (opened != 0) store_text(name, full);
  return true;
}

// The model's name, version number and identifier asked for at the terminal.
bool ask_model_identification(RunFileOpening& o) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  VXTO("\\n Type in the name of the model.", errmes);
  if (!is_error(errmes)) VXINCS(s.model_name, errmes);
  if (!is_error(errmes)) VXTO("\\n Type in the VERSION number for the model.", errmes);
  if (!is_error(errmes)) VXINNT(s.version, errmes);
  if (!is_error(errmes)) VXTO("\\n Type in the MODEL IDENTIFIER for this version of the model.", errmes);
  if (!is_error(errmes)) VXINCS(s.identifier, errmes);
  return !error_passed_on(kRoutine, errmes);
}

// Reads the model identification from the existing Equations file.
bool read_model_identification(RunFileOpening& o) {
  RunFileSettings& s = o.rf.settings;
  std::string buffer(256, ' ');
  RMODEL(o.rf.units[kEquationsUnit], s.model_name, s.version, s.identifier, buffer, o.errmes);
  return !error_passed_on(kRoutine, o.errmes);
}

// Existing Equations and BCV files named at prompts. False with no error:
// the Equations file was not opened, and the question is asked again.
bool open_existing_prompted(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  RunFileSettings& s = rf.settings;
  std::string& errmes = o.errmes;
  VXTO1("\\n Existing Equations file\\n%s", " -----------------------", 0, errmes);
  int opened = 0;
  if (!is_error(errmes)) {
    OPAPPS(rf.units[kEquationsUnit], "old", "unformatted", o.suffix.eq, s.equations_name, opened,
           errmes);
  }
  if (error_passed_on(kRoutine, errmes) || opened == 0) return false;
  s.equations_length = NLFNAM(s.equations_name, 0, errmes);
  run_file_flag(kEquationsOpen) = 1;
  if (!read_model_identification(o)) return false;
  o.equations_stem = stem_of(s.equations_name, o.suffix.eq);
  if (o.equations_stem.empty()) return fail_traced(kRoutine, "E-EQS file name problem", errmes);
  VXTO1("\\n Existing Base Coefficient Values file\\n%s", " -------------------------------------",
        0, errmes);
  if (!is_error(errmes)) {
    OPSFOD(rf.units[kBcvUnit], o.equations_stem, "old", "unformatted", 1, o.suffix.bcv,
           rf.bcv_name, opened, errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;
  if (opened == 0) return fail_traced(kRoutine, "E-BCV file not opened", errmes);
  run_file_flag(kBcvOpen) = 1;
  s.bcv_in_use = 1;
  rf.bcv_length = NLFNAM(rf.bcv_name, 0, errmes);
  return true;
}

// The Equations and BCV files without a Command file.
bool equations_files_from_questions(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  RunFileSettings& s = rf.settings;
  std::string& errmes = o.errmes;
  const bool can_simulate = o.rq.can_simulate != 0;
  auto check = [&o](const char* label) {
    return [&o, label](const std::string& name, std::string&) { new_run_file_refused(o, name, label); };
  };
  for (;;) {
    char answer = 'n';
    if (can_simulate) {
      VXTO1("\\n Do you want to use existing Equations and \\n%s",
            "  BCV (Base Coefficient Values) files ? [y/N]", 0, errmes);
      if (!is_error(errmes)) ANSCK(answer, "yn ", errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
    }
    if (answer != 'y') break;
    if (open_existing_prompted(o)) return true;
    if (is_error(errmes)) return false;
  }
  if (o.rq.NEWEQF == 0) {
    store_text(s.equations_name, "");
    s.equations_length = 1;
    // A model that cannot simulate has no BCV file.
    if (!can_simulate) return true;
    if (!ask_model_identification(o)) return false;
    VXTO1("\\n New BCV file\\n%s", " ------------", 0, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    int opened = 0;
    open_prompted_new_file(rf.units[kBcvUnit], PromptedNewFile{o.suffix.bcv}, check("BCV file"),
                           rf.bcv_name, rf.bcv_length, opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    if (opened == 0) return fail_traced(kRoutine, "E-Unable to open BCV file", errmes);
    run_file_flag(kBcvOpen) = 1;
    return true;
  }
  MROPEQ(rf.units[kEquationsUnit], o.suffix.eq, s.equations_name, s.equations_length,
         s.model_name, s.version, s.identifier, errmes, check("Equations file"));
  if (error_passed_on(kRoutine, errmes)) return false;
  run_file_flag(kEquationsOpen) = 1;
  VXFNRP("equations file", rf.units[kEquationsUnit], errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  o.equations_stem = stem_of(s.equations_name, o.suffix.eq);
  if (o.equations_stem.empty()) return fail_internal(kRoutine, "E-File length problem", errmes);
  if (!can_simulate) return true;
  int opened = 0;
  if (!open_named(o, rf.units[kBcvUnit], o.equations_stem, ".bcv", "new", "header", "BCV file",
                  rf.bcv_name, opened)) {
    return false;
  }
  if (opened == 0) return fail_traced(kRoutine, "E-Unable to open BCV file", errmes);
  run_file_flag(kBcvOpen) = 1;
  VXIEFN(0, rf.units[kBcvUnit], "Base Coefficient Values file is", errmes);
  if (!is_error(errmes)) VXFNRP("bcv file", rf.units[kBcvUnit], errmes);
  return !error_passed_on(kRoutine, errmes);
}

// The identification of the model from the Command file, and its echo.
bool model_identification_from_command_file(RunFileOpening& o) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  StatementValue v = value_of(o, "model =", 'c', 3);
  if (is_error(errmes)) return false;
  store_text(s.model_name, v.found != 0 ? std::string(trim_right(v.text)) : "");
  v = value_of(o, "version =", 'i', 3);
  if (is_error(errmes)) return false;
  s.version = v.found != 0 ? v.integer : 1;
  int statement = 0;
  CMGNCK("identifier =", statement, o.store, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  store_text(s.identifier, "");
  if (statement != 0) {
    // The statement's text after its "=", up to its ';'.
    std::string word(kStatedNameRoom, ' ');
    int next = 0;
    std::string rest(1024, ' ');
    CMGNWC(word, statement, 1, next, 1, o.store, errmes);
    if (!is_error(errmes)) CMRFPC(statement, next, rest, o.store, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    std::string text(trim_right(rest));
    if (!text.empty() && text.back() == ';') text.pop_back();
    store_text(s.identifier, trim(text));
  }
  VXTO2(" (Model is '%t'.", "   Version number is %i.)", s.model_name, " ", s.version, 0, errmes);
  if (!is_error(errmes) && !is_blank(s.identifier)) {
    VXTO1(" (Model identifier is\\b '%t'.)", s.identifier, 0, errmes);
  }
  return !error_passed_on(kRoutine, errmes);
}

// The Equations and BCV files named in the Command file.
bool equations_files_from_command_file(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  RunFileSettings& s = rf.settings;
  std::string& errmes = o.errmes;
  const bool can_simulate = o.rq.can_simulate != 0;
  const int eq_unit = rf.units[kEquationsUnit];
  const int bcv_unit = rf.units[kBcvUnit];
  StatementValue use = value_of(o, "use equations file", 'c', 4);
  if (is_error(errmes)) return false;
  if (use.found != 0 && !can_simulate) {
    VXTO2("\\n \\%\\% This program is not capable of doing simulations\\n%s,",
          "   so cannot use Equations file. \\n%s",
          " (perhaps because there are no UPDATE statements in the model)",
          "  You must use DORVA for simulations.", 0, 0, errmes);
    return refuse(o, "E-Cannot do sim so cannot use Eq file");
  }
  int opened = 0;
  if (use.found != 0) {
    std::string eq_stem;
    if (!stated_name(o, use.text, o.suffix.eq, eq_stem)) return false;
    if (!open_named(o, eq_unit, eq_stem, o.suffix.eq, "old", "unformatted", nullptr,
                    s.equations_name, opened)) {
      return false;
    }
    if (opened == 0) return fail_traced(kRoutine, "E-Could not open Equations file", errmes);
    run_file_flag(kEquationsOpen) = 1;
    if (!read_model_identification(o)) return false;
    VXIEFN(0, eq_unit, "Using existing Equations file", errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    const StatementValue bcv = value_of(o, "use bcv file", 'c', 4);
    if (is_error(errmes)) return false;
    std::string bcv_stem = eq_stem;
    if (bcv.found != 0 && !stated_name(o, bcv.text, o.suffix.bcv, bcv_stem)) return false;
    if (!open_named(o, bcv_unit, bcv_stem, o.suffix.bcv, "old", "unformatted", nullptr,
                    rf.bcv_name, opened)) {
      return false;
    }
    if (opened == 0) return fail_traced(kRoutine, "E-Could not open BCV file", errmes);
    run_file_flag(kBcvOpen) = 1;
    s.bcv_in_use = 1;
    VXIEFN(0, bcv_unit, "Using existing Base Coefficient Values file", errmes);
    return !error_passed_on(kRoutine, errmes);
  }

  const StatementValue eq = value_of(o, "equations file =", 'c', 4);
  if (is_error(errmes)) return false;
  if (eq.found == 0) {
    o.rq.NEWEQF = 0;
    if (o.rq.DOSIM == 0 && o.rq.NEWTON == 0) o.rq.DOEQ = 0;
  } else {
    o.rq.NEWEQF = 1;
    std::string eq_stem;
    if (!stated_name(o, eq.text, o.suffix.eq, eq_stem)) return false;
    if (!open_named(o, eq_unit, eq_stem, o.suffix.eq, "new", "unformatted", "Equations file",
                    s.equations_name, opened)) {
      return false;
    }
    if (opened == 0) return fail_traced(kRoutine, "E-Could not open Equations file", errmes);
    run_file_flag(kEquationsOpen) = 1;
    o.equations_stem = eq_stem;
    VXIEFN(0, eq_unit, "New Equations file is", errmes);
    if (!is_error(errmes)) VXFNRP("equations file", eq_unit, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
  }
  if (can_simulate) {
    const StatementValue bcv = value_of(o, "BCV file =", 'c', 4);
    if (is_error(errmes)) return false;
    std::string bcv_stem;
    rf.temporary_bcv = bcv.found == 0 ? 1 : 0;
    if (bcv.found == 0) {
      // A temporary file, deleted at the end of the run: a name no file has.
      std::string temporary(kActualNameLength, ' ');
      VXTMPN(o.suffix.bcv, temporary, errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
      bcv_stem = stem_of(temporary, o.suffix.bcv);
    } else if (!stated_name(o, bcv.text, o.suffix.bcv, bcv_stem)) {
      return false;
    }
    if (!open_named(o, bcv_unit, bcv_stem, o.suffix.bcv, "new", "unformatted", "BCV file",
                    rf.bcv_name, opened)) {
      return false;
    }
    if (opened == 0) return fail_traced(kRoutine, "E-Could not open BCV file", errmes);
    run_file_flag(kBcvOpen) = 1;
    if (rf.temporary_bcv == 0) {
      VXIEFN(0, bcv_unit, "New Base Coefficient Values file is", errmes);
      if (!is_error(errmes)) VXFNRP("bcv file", bcv_unit, errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
    }
  }
  if (!model_identification_from_command_file(o)) return false;
  if (o.rq.NEWEQF != 0) s.equations_length = NLFNAM(s.equations_name, 0, errmes);
  if (can_simulate && !is_error(errmes)) rf.bcv_length = NLFNAM(rf.bcv_name, 0, errmes);
  return !error_passed_on(kRoutine, errmes);
}

// ---------------------------------------------------------------------------
// The Solution file and its companions

// Writes the 256-character string TEXT under HEADER with LONGNAME into the
// files on UNITS (0 skipped), with the echo of Header Array writes off.
bool put_string_quietly(RunFileOpening& o, std::span<const int> units, const std::string& header,
                        std::span<const std::string> strings, const std::string& longname) {
  std::string& errmes = o.errmes;
  std::string echo(8, ' ');
  VXEHA(echo, errmes);
  if (!is_error(errmes)) VXSEHA("off", errmes);
  for (int unit : units) {
    if (unit == 0 || is_error(errmes)) continue;
    PUTCV(unit, header, strings, static_cast<int>(strings.size()), 1,
          static_cast<int>(strings.size()), 256, longname, errmes);
  }
  if (!is_error(errmes)) VXSEHA(std::string(trim_right(echo)), errmes);
  return !error_passed_on(kRoutine, errmes);
}

// Copies the four-byte array HEADER of the Auxiliary Table file into the Solution file.
bool copy_table_array(RunFileOpening& o, const char* header) {
  int found = 0;
  int lines = 0;
  VXDT4B("4bto4b", o.rq.axt_unit, o.rf.units[kSolutionUnit], 0, header, found, lines, o.errmes);
  return !error_passed_on(kRoutine, o.errmes);
}

// The Solution file's name and its opening (F1).
bool open_solution_file(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  RunFileSettings& s = rf.settings;
  std::string& errmes = o.errmes;
  const int unit = rf.units[kSolutionUnit];
  int opened = 0;
  if (o.cmf == 0) {
    VXTO1("\\n Solution file\\n%s", " -------------", 0, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    open_prompted_new_file(
        unit, PromptedNewFile{o.suffix.sln},
        [&o](const std::string& name, std::string&) { new_run_file_refused(o, name, "Solution file"); },
        s.solution_name, s.solution_length, opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
  } else {
    const StatementValue v = value_of(o, "solution file =", 'c', 4);
    if (is_error(errmes)) return false;
    std::string stem;
    if (v.found != 0) {
      if (!stated_name(o, v.text, o.suffix.sln, stem)) return false;
    } else if (o.stem_flag == 0) {
      VXTOG('t', 0, "\\n \\%\\% Solution file name has not been specified.",
            "\\n (Put a statement of the form", "\\n  \"solution file = <file_name> ;\"\\n%s",
            " in your Command file.)", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
      if (!is_error(errmes)) {
        VXTO2("(Alternatively, change Command file name suffix to \".CMF\".",
              "\\n Then Solution file will be given same name as %s.)", "Command file", " ", 0,
              0, errmes);
      }
      return refuse(o, "E-Solution file name not specified");
    } else {
      stem = std::string(trim_right(o.stem));
    }
    if (!open_named(o, unit, stem, o.suffix.sln, "new", "unformatted", "Solution file",
                    s.solution_name, opened)) {
      return false;
    }
    if (opened != 0) {
      s.solution_length = NLFNAM(s.solution_name, 0, errmes);
      VXIEFN(0, unit, "Solution file is", errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
    }
  }
  if (opened == 0) return fail_traced(kRoutine, "E-Unable to open Solution file", errmes);
  run_file_flag(kSolutionOpen) = 1;
  o.solution_stem = stem_of(s.solution_name, o.suffix.sln);
  return true;
}

// The heading lines of the Extrapolation Accuracy file, written as given.
bool write_xac_headings(RunFileOpening& o, int unit) {
  const RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  const int solutions = s.multi_step_solutions;
  if (s.extrapolate != 0) {
    std::string steps = " ";
    for (int k = 0; k < solutions; ++k) {
      steps += (k == 0 ? " " : ",  ") + int_text(o.t.MSTSL[k]) + "-step";
    }
    VXTOW('f', unit, 'a', " Results shown in the extrapolation part of this file are", errmes);
    if (!is_error(errmes)) VXTOW('f', unit, 'a', steps + "  and extrapolated results.", errmes);
  }
  if (!is_error(errmes) && o.rq.partial_results != 0) {
    VXTOW('f', unit, 'a',
          s.extrapolate != 0 ? std::string(" (Partial results from each step are also shown here.)")
                             : " (Partial results from each of the " + int_text(o.t.MSTSL[0]) +
                                   " steps are shown here.)",
          errmes);
  }
  return !error_passed_on(kRoutine, errmes);
}

// The Extrapolation Accuracy file, when it is wanted (F8).
bool open_xac_file(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  std::string& errmes = o.errmes;
  if (o.rq.partial_results == 0 && rf.settings.extrapolate == 0) return true;
  char wanted = 'n';
  if (o.cmf == 0) {
    VXTO("\\n Do you want an Extrapolation Accuracy file?  [y/N]  ", errmes);
    if (!is_error(errmes)) ANSCK(wanted, "yn ", errmes);
  } else {
    int found = 0;
    CMPSOC("extrapolation accuracy file =", 5, "yn", found, wanted, o.store, errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;
  if (wanted != 'y') return true;
  const int unit = rf.units[kXacUnit];
  std::string name(kActualNameLength, ' ');
  int opened = 0;
  if (!open_named(o, unit, o.solution_stem, o.suffix.xac, "new", "formatted",
                  "Extrapolation Accuracy file", name, opened)) {
    return false;
  }
  if (opened == 0) {
    if (o.cmf != 0) return fail_traced(kRoutine, "E-Could not open XAC file", errmes);
    VXTO(" (Not creating an Extrapolation Accuracy file)", errmes);
    return !error_passed_on(kRoutine, errmes);
  }
  if (!write_xac_headings(o, unit)) return false;
  VXIEFN(unit, unit, "This Extrapolation Accuracy file is", errmes);
  if (!is_error(errmes)) WRCREF(unit, o.rq.progid, "print", errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  run_file_flag(kXacOpen) = 1;
  VXIEFN(0, unit, "Extrapolation Accuracy file is", errmes);
  return !error_passed_on(kRoutine, errmes);
}

}  // namespace

void settle_simulation_settings(RunFileOpening& o) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  if (o.cmf != 0) {
    CMPYN("scale equations", s.scale_equations, "The equations will be scaled before solving",
          "The equations will not be scaled before solving", o.store, errmes);
    if (!is_error(errmes)) {
      CMPYN("automatic accuracy", s.automatic_accuracy, "Automatic accuracy testing will be done",
            "Automatic accuracy testing will not be done", o.store, errmes);
    }
    if (error_passed_on(kRoutine, errmes)) return;
    if (s.automatic_accuracy != 0 && !settle_accuracy(o)) return;
    if (!settle_range_test_updated(o)) return;
  }
  bool johansen = false;
  if (!settle_method(o, johansen) || johansen) return;
  settle_steps(o);
}

void open_equations_files(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  std::string& errmes = o.errmes;
  const bool done = o.cmf != 0 ? equations_files_from_command_file(o)
                               : equations_files_from_questions(o);
  if (!done) return;
  if (o.rq.NEWEQF != 0) {
    if (o.equations_stem.empty()) {
      fail_internal(kRoutine, "E-EWK length error", errmes);
      return;
    }
    store_text(rf.ewk_name, o.equations_stem + std::string(trim_right(o.suffix.ewk)));
  }
  if (rf.settings.bcv_in_use != 0) return;
  if (o.rq.NEWEQF != 0) WRCREF(rf.units[kEquationsUnit], o.rq.progid, "unformatted", errmes);
  if (!is_error(errmes) && o.rq.can_simulate != 0) {
    WRCREF(rf.units[kBcvUnit], o.rq.progid, "unformatted", errmes);
  }
  error_passed_on(kRoutine, errmes);
}

void open_solution_files(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  std::string& errmes = o.errmes;
  if (!open_solution_file(o)) return;
  const int sol = rf.units[kSolutionUnit];
  std::string stamp(40, ' ');
  WRCREF(sol, o.rq.progid, "unformatted", errmes);
  if (!is_error(errmes)) VXTDC(stamp, errmes);
  if (!is_error(errmes)) WRTMDT(sol, "unformatted", stamp, "XXTD", "when SL4 and SLC files created", errmes);
  if (error_passed_on(kRoutine, errmes) || !copy_table_array(o, "NCVR")) return;

  // The SLC file, unless the Command file says no.
  int slc_wanted = 1;
  CMPYN("slc file", slc_wanted, "Will produce SLC file", "Will not produce SLC file", o.store,
        errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  int slc = 0;
  if (slc_wanted != 0) {
    VXUNIT("new", rf.slc_unit, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    std::string name(kActualNameLength, ' ');
    int opened = 0;
    if (!open_named(o, rf.slc_unit, o.solution_stem, ".slc", "new", "header", "SLC file", name,
                    opened)) {
      return;
    }
    if (opened == 0) {
      fail_traced(kRoutine, "E-Unable to open SLC file", errmes);
      return;
    }
    rf.flags.slc_open = 1;
    slc = rf.slc_unit;
    WRCREF(slc, o.rq.progid, "header", errmes);
    if (!is_error(errmes)) {
      WRTMDT(slc, "unformatted", stamp, "XXTD", "when SL4 and SLC files created", errmes);
    }
    if (error_passed_on(kRoutine, errmes)) return;
  }
  const int both[] = {sol, slc};

  if (!copy_table_array(o, "MRFL") || !copy_table_array(o, "STFL")) return;
  int found = 0;
  std::string table_stamp(40, ' ');
  std::string longname(70, ' ');
  RDTMDT(o.rq.axt_unit, "unformatted", "DTXT", found, table_stamp, longname, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  if (found == 0) {
    fail_internal(kRoutine, "E-Time/date stamp not found on AXT/FXT file", errmes);
    return;
  }
  for (int unit : both) {
    if (unit == 0 || is_error(errmes)) continue;
    WRTMDT(unit, "unformatted", table_stamp, "XXTT", "when MERIX created MIN,AXT/FXT files",
           errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return;

  // The names of the table files, when the Auxiliary Table file has them.
  PS4BFS(o.rq.axt_unit, "TSFN", found, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  if (found != 0) {
    int count = 0;
    HAHMD1(o.rq.axt_unit, "TSFN", count, errmes);
    std::vector<std::string> names(static_cast<std::size_t>(std::max(count, 1)),
                                   std::string(256, ' '));
    std::string echo(8, ' ');
    if (!is_error(errmes)) VXEHA(echo, errmes);
    if (!is_error(errmes)) VXSEHA("off", errmes);
    if (!is_error(errmes)) {
      GETCVC(o.rq.axt_unit, "TSFN", names, count, 1, count, 256, longname, errmes);
    }
    if (!is_error(errmes)) VXSEHA(std::string(trim_right(echo)), errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (!put_string_quietly(o, both, "TSFN", names, longname)) return;
  }

  // The Command file, copied whole and named.
  if (o.cmf != 0) {
    int unit = 0;
    VXUNIT("new", unit, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    int opened = 0;
    OPFLPN(unit, std::string(trim_right(o.cmf_name)), "old", "formatted", opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (opened != 0) {
      int lines = 0;
      VXDT4B("tto4b", unit, sol, 0, "CMDF", found, lines, errmes);
      if (!is_error(errmes)) CLSEQ(unit, "keep", errmes);
    }
    if (!is_error(errmes)) VXUNIT("end", unit, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    const std::string name[] = {pad_text(std::string(trim_right(o.cmf_name)), 256)};
    if (!put_string_quietly(o, both, "CMFN", name, "Name of the Command file")) return;
  }

  store_text(rf.ewk_name, o.solution_stem + std::string(trim_right(o.suffix.ewk)));
  if (!open_xac_file(o)) return;

  // The SWK and PWK work files, opened without an echo.
  VXSEFO(0, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  struct Work {
    std::string& name;
    const std::string& suffix;
    RunFileUnit unit;
    RunFileFlag flag;
    const char* label;
    const char* failure;
  };
  const Work works[] = {
      {rf.swk_name, o.suffix.swk, kSwkUnit, kSwkOpen, "SWK file", "E-Unable to open SWK file"},
      {rf.pwk_name, o.suffix.pwk, kPwkUnit, kPwkOpen, "PWK file", "E-Unable to open PWK file"},
  };
  for (const Work& w : works) {
    int opened = 0;
    if (!open_named(o, rf.units[w.unit], o.solution_stem, w.suffix, "new", "unformatted", w.label,
                    w.name, opened)) {
      return;
    }
    if (opened == 0) {
      fail_traced(kRoutine, w.failure, errmes);
      return;
    }
    run_file_flag(w.flag) = 1;
  }
  VXSEFO(1, errmes);
  error_passed_on(kRoutine, errmes);
}

void open_pn_en_files(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  if (o.rq.pn_en_count < 1) return;
  if (rf.subintervals < 2 && rf.settings.automatic_accuracy == 0) return;
  struct Work {
    const char* suffix;
    RunFileUnit unit;
    RunFileFlag flag;
    const char* label;
    const char* failure;
  };
  const Work works[] = {
      {".pn0", kPnUnit, kPnOpen, "PN work file", "E-Unable to open PN work file"},
      {".en0", kEnUnit, kEnOpen, "EN work file", "E-Unable to open EN work file"},
  };
  for (const Work& w : works) {
    std::string name(kActualNameLength, ' ');
    int opened = 0;
    if (!open_named(o, rf.units[w.unit], o.solution_stem, w.suffix, "new", "unformatted", w.label,
                    name, opened)) {
      return;
    }
    if (opened == 0) {
      fail_traced(kRoutine, w.failure, o.errmes);
      return;
    }
    run_file_flag(w.flag) = 1;
  }
}
