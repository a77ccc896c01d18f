// The option statements of the Command file, settled in a fixed order; the
// first refusal ends the routine and the flags settled before it keep their
// new values.
#include "commands/option_statements.h"

#include <array>
#include <string_view>
#include <vector>

#include "commands/check_on_read_levels.h"
#include "commands/log_statements.h"
#include "commands/option_files.h"
#include "commands/statement_access.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqopcf = "MQOPCF";

using R = RunOptions;

// The helpers below pass their own errors on through this, under the name MQOPCF. After calling
// them MQOPCF therefore tests with is_error alone, so that its name is not put in the trace twice.
bool failed(std::string& errmes) { return error_passed_on(kMqopcf, errmes); }

// A "KEY = yes|no ;" statement and the flag it sets; OPPOSITE when yes stores 0.
struct YesNo {
  // The keyword as CMPYN is given it, without the equals sign.
  const char* words;
  int RunOptions::*flag;
  bool opposite;
  // The two echoes follow the answer in the statement, not the value stored: "NIR = yes" echoes
  // "Not doing iterative refinement of solutions" while ITREF becomes 0.
  const char* yes;
  const char* no;
};

// NOSIM is a negative flag behind a positive keyword, so "simulation = no" stores 1.
const std::array<YesNo, 3> kRunKinds = {{
    {"simulation", &R::NOSIM, true, "Doing a simulation", "Not doing a simulation"},
    {"NIR", &R::ITREF, true, "Not doing iterative refinement of solutions",
     "Doing iterative refinement of solutions"},
    {"CPU", &R::CPUREP, false, "Reporting CPU times", "Not reporting CPU times"},
}};

// DWS sets DWSALL alone; MQOPCF copies it to DWSCPY once this table is settled.
const std::array<YesNo, 5> kSolving = {{
    {"NRP", &R::REUSPV, true, "Not reusing pivots", "Reusing pivots"},
    {"NWE", &R::WARNEQ, true, "Not warning how well equations are solved",
     "Warning how well equations are solved"},
    {"IZ1", &R::KEEPZ1, true, "Ignoring zero coefficients on step 1",
     "Not ignoring zero coefficients on step 1"},
    {"KZ2", &R::KEEPZ2, false, "Keeping zero coefficients on steps 2,3 etc",
     "Not keeping zero coefficients on steps 2,3 etc"},
    {"DWS", &R::DWSALL, false, "Doing displays and writes to terminal at all steps",
     "Not doing displays and writes to terminal at all steps"},
}};

// NAS stands in this table because NOASRT must be settled before settle_assertions, which reads
// it.
const std::array<YesNo, 5> kActions = {{
    {"NEQ", &R::NOEQ, false, "Doing no equations", "Doing equations"},
    {"NDS", &R::NODISP, false, "Doing no displays", "Doing displays"},
    {"NWR", &R::NOWRIT, false, "Doing no writes", "Doing writes"},
    {"NUD", &R::NOUPD, false, "Not doing the final updates", "Doing the final updates"},
    {"NAS", &R::NOASRT, false, "Doing no assertions", "Doing assertions"},
}};

// In the opposite rows the flag names the alternative to the keyword: "M28 = yes" stores 0 in
// USEM48, and "D1C = yes" stores 0 in DP1ROW.
const std::array<YesNo, 7> kLayout = {{
    {"DPN", &R::DPNEWP, true, "New page will be started on display file only when needed",
     "New page will be started on display file for each coefficient"},
    {"D1C", &R::DP1ROW, true, "Will display 1-dimensional arrays as columns",
     "Will display 1-dimensional arrays as rows"},
    {"DOI", &R::DPNOID, false, "\"Identical\" row messages will be suppressed in displays",
     "\"Identical\" row messages will be shown in displays"},
    {"NEL", &R::NOELAB, false, "No element labels will be written on text files",
     "Element labels will be written on text files"},
    {"M28", &R::USEM48, true, "Using MA28 routines (rather than MA48)",
     "Using MA48 routines (rather than MA28)"},
    {"NWT", &R::NEWTON, false, "Using Newtons method", "Not using Newtons method"},
    {"SUI", &R::SAVUPI, false, "Saving updated formula(initial) data",
     "Not saving updated formula(initial) data"},
}};

const std::array<YesNo, 2> kResults = {{
    {"statements to shock variable with none exogenous are ok", &R::SHKNOX, false,
     "\"Shock <x> = select from ..\" ok even if <x> has none exogenous",
     "\"Shock <x> = select from ..\" not ok if <x> has none exogenous"},
    {"levels results", &R::LEVRES, false, "Will put levels results on Solution file",
     "Will not put levels results on Solution file"},
}};

const std::array<YesNo, 1> kSeeding = {{
    {"randomize", &R::RANDOM, false, "Randomizing at the start", "Not randomizing at the start"},
}};

bool settle(std::span<const YesNo> statements, RunOptions& options, StatementStore& store,
            std::string& errmes) {
  for (const YesNo& s : statements) {
    int& flag = options.*s.flag;
    // CMPYN is handed the current setting in the statement's own sense, and an absent statement
    // leaves it alone. With REUSPV = 1 the value for NRP starts at 0; "NRP = yes" makes it 1 and
    // REUSPV 0, while no statement turns 0 back into REUSPV = 1.
    int value = s.opposite ? 1 - flag : flag;
    CMPYN(s.words, value, s.yes, s.no, store, errmes);
    // The return comes before the flag is stored, so the statement that fails changes nothing.
    if (failed(errmes)) return false;
    flag = s.opposite ? 1 - value : value;
  }
  return true;
}

// A "KEY = yes|no ;" statement whose value is not a flag: -1 when absent, else 1 or 0.
int yes_no_value(const char* words, const char* yes, const char* no, StatementStore& store,
                 std::string& errmes) {
  // The value -1 can be told from both answers, so the callers can leave a setting alone when
  // there is no statement. An error is not passed on here; the callers do that before they use the
  // value.
  int value = -1;
  CMPYN(words, value, yes, no, store, errmes);
  return value;
}

// The statements that are gone, and echo all activity.
void settle_gone_and_echo(RunOptions& options, StatementStore& store, std::string& errmes) {
  int nsc = 0;
  int nse = 0;
  CMGNCK("NSC", nsc, store, errmes);
  if (!is_error(errmes)) CMGNCK("NSE", nse, store, errmes);
  if (failed(errmes)) return;
  // Both statements are looked for before the refusal, so one message covers either or both.
  if (nsc != 0 || nse != 0) {
    VXTO2("\\n \\%\\% The statements \"NSC = yes|no ;\" and %t",
          "\\n  are no longer available. %t.", "\"NSE = yes|no ;\"", "See section 14.4 of ROD-3", 0,
          0, errmes);
    // The refusal is raised after its message has been written; if the writing itself failed, that
    // error is kept instead. The other refusals below work the same way.
    if (!failed(errmes)) fail_traced(kMqopcf, "E-NSC/NSE statements no longer available", errmes);
    return;
  }
  const int eaa =
      yes_no_value("EAA", "Echoing all activity", "Not echoing all activity", store, errmes);
  if (failed(errmes)) return;
  // Without a statement EAACH keeps what the menu gave it, which may be a blank for no choice
  // made; "n" is stored for an explicit no.
  if (eaa != -1) options.EAACH = eaa == 1 ? 'y' : 'n';
}

// The order of terminal writes.
void settle_order(RunOptions& options, StatementStore& store, std::string& errmes) {
  const int twc = yes_no_value("TWC", "Writes to the terminal will be in column order",
                               "Writes to the terminal will be in row order", store, errmes);
  if (failed(errmes)) return;
  if (twc != -1) {
    options.TWCORD = twc == 1 ? "col" : "row";
  } else if (options.TWCORD != "col") {
    // Without a statement "col" is kept and any other content becomes "row", so one of the two
    // words is left in TWCORD.
    options.TWCORD = "row";
  }
}

void settle_assertions(RunOptions& options, StatementStore& store, std::string& errmes) {
  int found = 0;
  char choice = ' ';
  // The number is the position of the value among the statement's words, the equals sign counted:
  // in "assertions = warn" the value is word 3.
  CMPSOC("assertions =", 3, "ywn", found, choice, store, errmes);
  if (failed(errmes)) return;
  // Without the statement the letter follows NOASRT as the menu and NAS left it. With it the
  // letter decides and NOASRT is made to agree: "NAS = yes" together with "assertions = warn" ends
  // with "w" and NOASRT 0.
  if (found == 0) {
    options.ASRTCH = options.NOASRT == 1 ? 'n' : 'y';
    return;
  }
  options.ASRTCH = choice;
  options.NOASRT = choice == 'n' ? 1 : 0;
  VXTO(choice == 'y'   ? "(Assertion failures will be treated as fatal.)"
       : choice == 'w' ? "(Will only warn about assertion failures.)"
                       : "(Will ignore any assertion failures.)",
       errmes);
  // Called for the passing on of an error; nothing follows that would need its result.
  failed(errmes);
}

// The numbers: figures of accuracy and the Display file's sizes.
struct NumberStatement {
  const char* words;
  // Position of the value, the equals sign counted as a word: 3 for "RQF =", 4 for "display width
  // =".
  int value_position;
  int RunOptions::*item;
  // The two bounds are looked at when there is a refusal text; in the RQF row they have no effect.
  int minimum;
  int maximum;  // 0: no upper bound
  const char* echo;
  const char* refusal;  // blank: no range
};

const std::array<NumberStatement, 4> kNumbers = {{
    {"RQF =", 3, &R::RQFIG, 0, 0, "\\n (Requiring %i figures accuracy.)", ""},
    {"display width =", 4, &R::DSPWID, 70, 200, "\\n (Display file width set to %i.)",
     "\\n \\%\\% Display width must be between 70 and 200."},
    {"display length =", 4, &R::DSPLPG, 20, 0, "\\n (Display file length set to %i.)",
     "\\n \\%\\% Display length must be at least 20."},
    {"display decimals =", 4, &R::DPDEC, 0, 10,
     "\\n (%i figures after decimal place in display files.)",
     "\\n \\%\\% Display decimals must be between 0 and 10."},
}};

void settle_numbers(RunOptions& options, StatementStore& store, std::string& errmes) {
  for (const NumberStatement& n : kNumbers) {
    int found = 0;
    std::string text(1, ' ');
    int value = 0;
    float real = 0.0f;
    CMPSC(n.words, 'i', n.value_position, found, text, value, real, store, errmes);
    if (failed(errmes)) return;
    // An absent statement leaves the item at its value from the menu.
    if (found == 0) continue;
    const bool ranged = n.refusal[0] != '\0';
    // Both bounds are allowed values: a width of 70 or 200 passes and 69 or 201 is refused. A
    // display length of 500 passes, as its maximum of 0 sets no upper bound.
    if (ranged && (value < n.minimum || (n.maximum > 0 && value > n.maximum))) {
      VXTO(n.refusal, errmes);
      if (!failed(errmes)) fail_traced(kMqopcf, kNonRecoveryRefusal, errmes);
      return;
    }
    // Stored after the range test, so a refused number does not reach the options, though the
    // numbers of earlier rows stay.
    options.*n.item = value;
    VXTO1(n.echo, " ", value, errmes);
    if (failed(errmes)) return;
  }
}

// The SSL and SUP letters, the results settings and the two named files.
void settle_choices_and_files(RunOptions& options, StatementStore& store, std::string& errmes) {
  int found = 0;
  CMPSOC("SSL =", 3, "nal", found, options.SSLCH, store, errmes);
  if (!is_error(errmes)) CMPSOC("SUP =", 3, "nal", found, options.SUPCH, store, errmes);
  if (failed(errmes)) return;
  if (!settle(kResults, options, store, errmes)) return;
  struct NamedFile {
    const char* words;
    int value_position;
    int RunOptions::*flag;
    std::string RunOptions::*name;
  };
  const NamedFile named[] = {
      {"closure information file =", 5, &R::CLIREQ, &R::CLINAM},
      {"SVI file =", 4, &R::SVIREQ, &R::SVINAM},
  };
  // Unlike the yes/no flags, these two do not keep an earlier setting: without a statement the
  // flag becomes 0 and the name is blanked.
  for (const NamedFile& n : named) {
    const std::string value = statement_value_word(n.words, n.value_position, found, store, errmes);
    if (failed(errmes)) return;
    // The length is tested before anything is stored, so a refused name leaves flag and name as
    // they were.
    if (found == 1 && refuse_long_statement_name(value, errmes)) return;
    options.*n.flag = found;
    store_text(options.*n.name, found == 1 ? value : "");
  }
}

// The check-on-read levels.
void settle_check_on_read(StatementStore& store, std::string& errmes) {
  // The levels live outside RunOptions, in a string shared with the options menu. Positions 0 to 2
  // are the sets, elements and coefficients levels and position 3 is the exact setting, so the
  // string must have four characters.
  std::string& levels = check_on_read_levels().levels;
  int found = 0;
  char choice = ' ';
  CMPSOC("check-on-read exact =", 4, "ywn", found, choice, store, errmes);
  if (failed(errmes)) return;
  // "w" is among the letters CMPSOC is given, so "warn" gets as far as this refusal with its own
  // message.
  if (found == 1 && choice == 'w') {
    VXTO1("\\n \\%\\% The statement \"check-on-read exact = warn ;\" %s.", "is not allowed", 0,
          errmes);
    if (!failed(errmes)) fail_traced(kMqopcf, "E-Unexpected check-on-read statement", errmes);
    return;
  }
  // The exact statement is taken before the search for leftover check-on-read statements below. As
  // a statement read is consumed, it is not mistaken there for one that conflicts with "all".
  if (found == 1) levels[3] = choice;
  CMPSOC("check-on-read all =", 4, "ywn", found, choice, store, errmes);
  if (failed(errmes)) return;
  if (found == 1) {
    // Sets the first three levels and leaves the exact one: "wynn" with choice "n" becomes "nnnn",
    // with choice "w" it becomes "wwwn".
    levels.replace(0, 3, 3, choice);
    int other = 0;
    // Exact and all have been consumed by now, so a check-on-read statement still in the store is
    // a separate one, which may not stand beside "all".
    CMGNCK("check-on-read", other, store, errmes);
    if (failed(errmes)) return;
    if (other != 0) {
      VXTO1("\\n \\%\\% Since is a \"check-on-read all\" statement,\\n%s",
            "  cannot have any \"check-on-read coeff|sets|elem\" ones.", 0, errmes);
      if (!failed(errmes)) fail_traced(kMqopcf, "E:Check-on-read problem", errmes);
      return;
    }
  } else {
    // The order is that of the first three positions in the levels string, as K indexes both.
    const char* parts[3] = {
        "check-on-read sets =", "check-on-read elements =", "check-on-read coefficients ="};
    for (int k = 0; k < 3; ++k) {
      CMPSOC(parts[k], 4, "ywn", found, choice, store, errmes);
      if (failed(errmes)) return;
      if (found == 1) levels[static_cast<std::size_t>(k)] = choice;
    }
  }
  // Here "y" becomes "f" for the three levels, including a "y" left by the menu: the default
  // "wynn" turns into "wfnn" even with no statement given. Position 3 is left out, so an exact "y"
  // stays "y".
  for (int k = 0; k < 3; ++k) {
    if (levels[static_cast<std::size_t>(k)] == 'y') levels[static_cast<std::size_t>(k)] = 'f';
  }
}

// Duplicate headers, seeding and the style of element names.
void settle_policies(RunOptions& options, StatementStore& store, std::string& errmes) {
  int found = 0;
  char policy = ' ';
  CMPSOC("duplicate headers =", 4, "dkwi", found, policy, store, errmes);
  if (failed(errmes)) return;
  if (found == 1) {
    char occurrence = ' ';
    // The policy is handed over to VXDPHS and is not kept in the options; without a statement this
    // call is not made.
    VXDPHS('s', policy, occurrence, 0, errmes);
    const bool fatal = policy == 'd' || policy == 'k';
    const char* second = policy == 'd'   ? " A new file with them will be DELETED.)"
                         : policy == 'k' ? " A new file with them will be KEPT.)"
                         : policy == 'w' ? " A warning only will be issued.)"
                                         : " They will be ignored - not even a warning  will be "
                                           "issued.)";
    if (!is_error(errmes)) {
      VXTO1(fatal ? "(Duplicate headers on any file are a fatal error.\\n%s"
                  : "(Duplicate headers on any file are not a fatal error.\\n%s",
            second, 0, errmes);
    }
    if (failed(errmes)) return;
  }
  if (!settle(kSeeding, options, store, errmes)) return;
  char style = ' ';
  CMPSOC("set elements read style =", 6, "mf", found, style, store, errmes);
  // Without a statement SERSTY keeps its earlier value.
  if (failed(errmes) || found == 0) return;
  options.SERSTY = style == 'm' ? 1 : 0;
  VXTO(style == 'm' ? "(Will check set elements read using MERIX style syntax.)"
                    : "(Will check set elements read using flexible style syntax.)",
       errmes);
  failed(errmes);
}

}  // namespace

// "run.CMF" gives "run"; "run.txt" gives a blank, and so does a bare ".cmf", which would leave an
// empty stem.
std::string command_file_stem(const std::string& cmf_name) {
  const std::string name(trim_right(cmf_name));
  if (name.size() > 4 && same_text(name.substr(name.size() - 4), ".cmf")) {
    return name.substr(0, name.size() - 4);
  }
  return " ";
}

// The order of the calls matters in places: DWS before the copy to DWSCPY, and NAS before the
// assertions statement. After an error the remaining steps are skipped.
void MQOPCF(const std::string& caller, RunOptions& options, StatementStore& store,
            const std::string& progid, const std::string& cmf_name, const std::string& axs_name,
            const std::string& axt_name, std::string& errmes) {
  if (!is_word(caller, "mq") && !is_word(caller, "fx")) {
    fail_internal(kMqopcf, "E-Unexpected CALLER", errmes);
    return;
  }
  const std::string stem = command_file_stem(cmf_name);
  settle_log_statements(options, store, progid, cmf_name, stem, axs_name, axt_name, errmes);
  if (is_error(errmes) || !settle(kRunKinds, options, store, errmes)) return;
  settle_gone_and_echo(options, store, errmes);
  if (is_error(errmes) || !settle(kSolving, options, store, errmes)) return;
  // One statement governs both switches, so this must follow the kSolving table. Without DWS it
  // still sets DWSCPY to the current DWSALL.
  options.DWSCPY = options.DWSALL;
  settle_order(options, store, errmes);
  if (is_error(errmes) || !settle(kActions, options, store, errmes)) return;
  settle_assertions(options, store, errmes);
  if (!is_error(errmes)) settle_numbers(options, store, errmes);
  if (is_error(errmes) || !settle(kLayout, options, store, errmes)) return;
  settle_choices_and_files(options, store, errmes);
  if (!is_error(errmes)) settle_check_on_read(store, errmes);
  if (!is_error(errmes)) settle_policies(options, store, errmes);
}
