// The simulation settings: from the Command file (scaling, automatic
// accuracy and its figures, the range test of updated values, the method,
// the multi-step solutions and the subintervals), or from questions at the
// terminal when there is none (the method and the multi-step solutions).
#include <span>

#include "commands/statement_access.h"
#include "commands/statement_error_report.h"
#include "logical_files/simulation_files.h"
#include "run/text/installation_constants.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/dialogue/integer_answers.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The trace name given with each error raised or passed on in these helpers, so an error from any
// of them carries the name shared by the whole run-file opening and not that of the single helper.
constexpr const char* kRoutine = kRunFilesRoutine;
// The limit on separate solutions for both sources of input: read_step_numbers refuses a fourth
// number from the Command file, and the terminal question takes this as its upper bound. The
// messages that report the chosen steps handle one, two or three numbers, so a larger limit needs
// changes there too.
constexpr int kMostSolutions = 3;

// Prints one line with the real R in place of its %r.
void print_real(const char* format, float r, std::string& errmes) {
  // VXTOG has room for two integers and two reals. R goes in the first real place and the others
  // are filled with blanks and zeros.
  VXTOG('t', 0, format, " ", " ", " ", " ", " ", 0, 0, r, 0.0f, errmes);
}

// Automatic accuracy: the figures, percent, criterion and the minimum
// subinterval.
bool settle_accuracy(RunFileOpening& o) {
  // Five statements are read in turn, each with the same pattern: an absent one reports the
  // default in use, an acceptable one is stored and echoed, and any other prints an explanation
  // and ends the routine with false. A refused value is therefore never stored, but the values
  // accepted before it stay in the settings.
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  int machf = 0;
  // The upper limit for the accuracy figures comes from the installation constants. If it were 6,
  // a statement asking for 6 figures would be accepted and one asking for 7, or for 0, would be
  // refused.
  VXBNF1("machf", machf, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  StatementValue v = value_of(o, "accuracy figures =", 'i', 4);
  if (is_error(errmes)) return false;
  if (v.found == 0) {
    VXTO1("(Using default accuracy figures value of %i.)", " ", s.accuracy_figures, errmes);
  } else if (v.integer < 1 || v.integer > machf) {
    VXTO1("\\n \\%\\% Accuracy figures must be between 1 and %i", " ", machf, errmes);
    return refuse_printed(o, "E-Unexpected Accuracy figures");
  } else {
    // The range has been tested by now, so the value stored lies between 1 and MACHF.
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
    return refuse_printed(o, "E-Unexpected Accuracy percent");
  } else {
    s.accuracy_percent = v.real;
    print_real("(Accuracy percent set at %r.)", v.real, errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;

  v = value_of(o, "accuracy criterion =", 'c', 4);
  if (is_error(errmes)) return false;
  // The word is lowered before it is compared, so the statement may be written in either case.
  // With no statement found the text is not used, since FOUND is tested first.
  const std::string criterion = lower_word(v);
  if (v.found == 0) {
    VXTO("(Using default accuracy criterion DATA.)", errmes);
  } else if (criterion == "data") {
    // Later code sees only the single letter: 'd', 's' or 'b'. A new criterion needs its own
    // letter here as well as a place in the refusal text below.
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
    return refuse_printed(o, "E-Unexpected accuracy criterion");
  }
  if (error_passed_on(kRoutine, errmes)) return false;

  v = value_of(o, "minimum subinterval length =", 'r', 5);
  if (is_error(errmes)) return false;
  if (v.found == 0) {
    print_real("(Using default minimum subinterval length of %r.)", s.min_subinterval, errmes);
  } else if (v.real < 0.0f) {
    VXTO("\\n \\%\\% Minimum subinterval length must be positive.", errmes);
    return refuse_printed(o, "E-Unexpected Min subinterval length");
  } else {
    s.min_subinterval = v.real;
    print_real("(Minimum subinterval length set at %r.)", v.real, errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;

  v = value_of(o, "minimum subinterval fails =", 'c', 5);
  if (is_error(errmes)) return false;
  const std::string fails = lower_word(v);
  if (v.found == 0) {
    // Unlike the four settings above, which keep the value they came with, this default is written
    // explicitly, so an absent statement gives the same setting as "stop".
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
    return refuse_printed(o, "E-Unexpected min subint fails value");
  }
  return !error_passed_on(kRoutine, errmes);
}

// The range test of updated and extrapolated values.
bool settle_range_test_updated(RunFileOpening& o) {
  // Must run after the automatic accuracy setting is known, because the default depends on it:
  // without automatic accuracy the setting first becomes 'w', and a statement that is present then
  // overrides it.
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  const bool accuracy = s.automatic_accuracy != 0;
  if (!accuracy) s.range_test_updated = 'w';
  const char* const warn_line = "(Range test of updated or extrapolated values will %s.)";
  const StatementValue v = value_of(o, "range test updated values =", 'c', 6);
  if (is_error(errmes)) return false;
  // The whole word is compared, not its first letter, so an abbreviation such as "upd" falls
  // through to the refusal.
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
    return refuse_printed(o, "E-Unexpected range test upd values");
  }
  return !error_passed_on(kRoutine, errmes);
}

// The method; JOHANSEN true for Johansen's method (one solution of one step).
bool settle_method(RunFileOpening& o, bool& johansen) {
  // Sets the method name that the checks of the step numbers read later, so it has to run before
  // settle_steps. For Johansen's method it also fills in everything that settle_steps would
  // otherwise supply.
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  // Gragg is in place before either source is asked. The name stored below falls back on it as
  // well: a letter other than 'e', 'j' or 'm' gives "gragg".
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
  // Johansen's method is stored as "euler", since it is Euler's method with one solution of one
  // step; the next lines set those numbers. The method name alone therefore does not tell the two
  // apart, and JOHANSEN carries the difference to the caller.
  store_text(s.method, choice == 'e' || johansen ? "euler" : choice == 'm' ? "midpt" : "gragg");
  if (!johansen) return true;
  s.multi_step_solutions = 1;
  s.extrapolate = 0;
  o.t.MSTSL[0] = 1;
  // The consistency test below concerns a Command file only, because automatic accuracy is read
  // from there and no question at the terminal turns it on.
  if (o.cmf == 0) return true;
  VXTO("\\n (Using Johansen's method.)", errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  if (s.automatic_accuracy == 0) return true;
  VXTO1(" \\%\\% Automatic accuracy cannot be used %s", "with Johansen's method", 0, errmes);
  return refuse_printed(o, "E-Johansen and auto accuracy inconsistent");
}

// The step numbers of the "steps =" statement into STEPS; refusals show the
// statement.
bool read_step_numbers(RunFileOpening& o, int statement, std::vector<int>& steps,
                       int& last_position) {
  std::string& errmes = o.errmes;
  // Turns a word's position within the statement into a position in the statement store before the
  // refusal is shown, and returns false so that callers can refuse and leave in one line.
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
    // NEXT lies just after the word, so taking off the word's length gives its first character. A
    // word of 2 characters with NEXT at 12 starts at 10. Refusals use this to point at the word at
    // fault.
    position = next - static_cast<int>(w.size());
    // The end of the statement is tested before the limit, so exactly three numbers followed by
    // ";" pass, and only a further word after the third is refused.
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
    // Only the form of the number is settled here. Its size, the order and the even or odd rule
    // are left to the callers, which know the method.
    steps.push_back(value);
  }
  // On success this is the position of the closing ";", so later refusals of the list as a whole
  // point at its end.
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
  // The sizes are tested first, so the remainders below are taken of positive numbers only and are
  // 0 or 1.
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (steps[k] < 1) return " Each answer must be at least one.";
  }
  // Comparing each number with the first is enough to show that all agree. For Gragg, 2 4 6
  // passes, while 2 4 5 fails at the last number because 5 leaves 1 and 2 leaves 0; for Euler the
  // test is skipped.
  for (std::size_t k = 1; k < steps.size(); ++k) {
    if (same_parity && steps[k] % 2 != steps[0] % 2) {
      return " For this method, all must be even or all must be odd.";
    }
  }
  for (std::size_t k = 1; k < steps.size(); ++k) {
    // Equal neighbours fail too, so 4 4 is refused like 4 2. A single number has no neighbour and
    // passes.
    if (steps[k] <= steps[k - 1]) return "\\n Numbers of steps must be in increasing order.";
  }
  return nullptr;
}

// The "subintervals =" statement (Command file only).
bool settle_subintervals(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  std::string& errmes = o.errmes;
  // The statement numbers are collected before value_of reads the statement, because the case of a
  // single solution needs one of them to display the statement it ignores.
  const std::vector<int> statements = statements_led_by("subintervals =", o.store, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  const StatementValue v = value_of(o, "subintervals =", 'i', 3);
  if (is_error(errmes)) return false;
  if (v.found == 0) {
    // Without a statement and without automatic accuracy the number of subintervals stays as it
    // came. Automatic accuracy starts from 2 instead.
    if (rf.settings.automatic_accuracy == 0) return true;
    rf.subintervals = 2;
    VXTO("(Setting 2 subintervals initially, by default.)", errmes);
    return !error_passed_on(kRoutine, errmes);
  }
  // Tested before the number of solutions is looked at, so a value such as 0 is refused even where
  // the statement would otherwise be ignored.
  if (v.integer < 1) {
    VXTO2("\\n \\%\\% Error in \"subintervals =\" statement in Command file:",
          "\\n  Number of subintervals must be at least 1.", " ", " ", 0, 0, errmes);
    return refuse_printed(o, "E-Subinterval number problem");
  }
  // The number of solutions must already be stored when this routine is called;
  // steps_from_command_file sets it before its final step for that reason.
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
  // A statement asking for 5 subintervals with a single solution therefore gives 1, after the
  // message that it is ignored.
  rf.subintervals = 1;
  return !error_passed_on(kRoutine, errmes);
}

// The multi-step solutions from the Command file: the "steps =" statement,
// the lines that name them and the subintervals.
bool steps_from_command_file(RunFileOpening& o, std::vector<int>& steps) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  const bool accuracy = s.automatic_accuracy != 0;
  // Zero stands for the absence of a statement throughout this routine: it selects the default
  // steps and switches off the checks that would need a statement to display.
  int statement = 0;
  CMGNCK("steps =", statement, o.store, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  int position = 1;
  if (statement == 0) {
    if (!accuracy) {
      VXTOG('t', 0, "\\n \\%\\% Number of steps has not been specified.",
            "\\n (Put a statement of the form", "\\n  \"steps = ... ;\"\\n%s",
            " in your Command file.)", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
      return refuse_printed(o, "E-Number of steps not specified");
    }
    // The default needs no further check here: three numbers, as automatic accuracy requires,
    // increasing and all even, so they suit each of the methods.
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
    // The same search is made again, and any statement it still finds is a second one. It is
    // refused, as it would be unclear which list applies.
    int second = 0;
    CMGNCK("steps =", second, o.store, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    if (second != 0) {
      VXTO1("\\n \\%\\% Only one \"steps = ... ;\" statement is allowed %s", "in a Command file.",
            0, errmes);
      return refuse_printed(o, "E-Two 'STEPS =' statements");
    }
  }
  // Extrapolation follows from the count alone: one number means a single solution without it, two
  // or three mean that it is done.
  s.multi_step_solutions = static_cast<int>(steps.size());
  s.extrapolate = steps.size() >= 2 ? 1 : 0;
  VXTO1("\\n (Method is %t.)", s.method, 0, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  const bool same_parity = trim_right(s.method) != "euler";
  // These rules are also in step_numbers_problem, but here the refusal can show the statement. The
  // order is tested before the even or odd rule, so 4 3 under Gragg is reported as not increasing.
  // What is left for step_numbers_problem to catch in a Command file is a number below one.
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
    // VXTOG has only two integer places, so the first of the three step numbers is passed as text
    // and the other two as integers.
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
  // Only 's' leads to the single solution; any other accepted answer, the blank included, takes
  // the extrapolation branch, as the question promises.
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
    // The vector needs its full length before the numbers are read, because VXINIA fills the
    // elements through the span and cannot lengthen it.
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
    // Declared inside the loop so that each round starts with an empty list and nothing from a
    // refused answer remains.
    std::vector<int> steps;
    const bool given =
        o.cmf != 0 ? steps_from_command_file(o, steps) : steps_from_questions(o, steps);
    if (!given) return false;
    const char* problem = step_numbers_problem(steps, trim_right(s.method) != "euler");
    if (problem == nullptr) {
      // The model's table is filled only once the whole list has passed, and at most three entries
      // are written. Entries beyond the number of solutions are left as they were, so readers must
      // go by multi_step_solutions.
      for (std::size_t k = 0; k < steps.size(); ++k) o.t.MSTSL[k] = steps[k];
      return true;
    }
    VXTO(problem, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    // The Command file's statement has been read: asking again would find none.
    if (o.recovery == 0 || o.cmf != 0)
      return refuse_printed(o, "E-Unexpected input in non-recovery mode");
    VXTO("  Please enter the information again.", errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
  }
}

}  // namespace

void settle_simulation_settings(RunFileOpening& o) {
  // The order matters: automatic accuracy decides the default of the range test, whether
  // Johansen's method is allowed and how many step numbers are needed, and the method decides
  // which step numbers are acceptable. Nothing is returned; a failure at any step ends the routine
  // and is seen only in ERRMES.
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
  // Johansen's method has its one solution of one step already, so the steps are neither read nor
  // asked for, and a "subintervals =" statement is not looked at.
  if (!settle_method(o, johansen) || johansen) return;
  settle_steps(o);
}
