// The DTO screen: one table of its nine options drives the drawing, the
// lookup of a typed code, the confirmations and the help pages.
#include "commands/display_options_screen.h"

#include <array>
#include <string_view>
#include <vector>

#include "commands/basic_options.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/dialogue/integer_answers.h"
#include "run/text/messages.h"
#include "commands/option_help.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqcxo1 = "MQCXO1";
constexpr const char* kMqhxo1 = "MQHXO1";

// What selecting an option does besides marking it: nothing more, or a new
// value for one of the three numbers.
enum class Value { kNone, kWidth, kLength, kDecimals };

// One row of the screen. The option's flag is reached through a pointer to member, so the table
// stays constant and a row serves whichever DisplayScreenStates the caller passes.
struct ScreenOption {
  std::string_view code;  // upper case, as drawn
  std::string_view description;
  int DisplayScreenStates::*state;
  Value value;
  // For a number item the value is appended directly to these texts, so both must end with a
  // blank: "Display page width changed to " and 120 make one sentence.
  std::string_view selected;    // confirmation; a number follows for the three values
  std::string_view deselected;  // confirmation; the default follows for the three values
  std::string_view help_title;
  // Help lines after 11 blanks of indentation; "" is an empty line.
  std::vector<std::string_view> help;
};

// The rows stand in the order they are drawn. Each code must be unique and at most three
// characters long, since the lookup takes three characters of the answer and returns the first
// match. A new row also needs its code in kHelpOrder, or the run through all the help pages passes
// it over.
const std::array<ScreenOption, 9> kOptions = {{
    {"DWS",
     "Displays, terminal writes at all steps of a multi-step sim",
     &DisplayScreenStates::dws,
     Value::kNone,
     "Doing displays and terminal writes at all steps",
     "Not doing displays and terminal writes at all steps",
     "Do displays and terminal writes at all steps",
     {"The default is to carry out DISPLAY and WRITE statements",
      "to the terminal only at the first step, but not at",
      "subsequent steps of a multistep simulation.", "",
      "Option DWS allows these displays and terminal writes at all", "steps.", "",
      "Used in conjunction with a LOG file, this can be useful to",
      "trace values of a coefficient during the steps of the", "simulation.", ""}},
    {"TWC",
     "Terminal writes in column order",
     &DisplayScreenStates::twc,
     Value::kNone,
     "Terminal writes will be in column order",
     "Terminal writes will be in row order",
     "Terminal writes in column order",
     {"Option TWC selects column order for arrays written to",
      "the terminal instead of the  default which is row order.", "",
      "Column order is the same as col_order as described", "in Chapter 6 of VXD-4."}},
    {"DPW",
     "Change page width of display file",
     &DisplayScreenStates::dpw,
     Value::kWidth,
     "Display page width changed to ",
     "Resetting display page width to its default value of ",
     "Change page width of display file",
     {"Option DPW allows you to change the page width in DISPLAY files.", "",
      "Page width can vary from 70 to 200 characters."}},
    {"DPL",
     "Change page length of display file",
     &DisplayScreenStates::dpl,
     Value::kLength,
     "Display page length changed to ",
     "Resetting display page length to its default value of ",
     "Change page length of display file",
     {"Option DPL allows you to change the page length in DISPLAY files.", "",
      "Page length can be greater than or equal to 20 lines."}},
    {"DDC",
     "Change number of figures after decimal point in displays",
     &DisplayScreenStates::ddc,
     Value::kDecimals,
     "Resetting number of figures after decimal point indisplays to ",
     "Resetting number of figures after decimal point in displays to ",
     "Change number of figures after decimal point in displays",
     {"Option DDC allows you to change the number of figures",
      " after the decimal point in DISPLAY files.", "",
      "The number of figures after the decimal point can be", " between 0 and 10."}},
    {"DPN",
     "New page in display files only if needed",
     &DisplayScreenStates::dpn,
     Value::kNone,
     "Will start a new page on display file only when needed",
     "Each coefficient displayed will start on a new page",
     "New page in display files only if needed",
     {"By default, option DPN is selected.", "This means that a page break in inserted in the",
      "Display file only when needed.", "", "If you want a new page begun each time a different",
      "coefficient is displayed, remove option DPN by", "entering \"-DPN\" at the options screen.",
      "", "[The default changed with Release 7.0.",
      " Before Release 7.0, DPN was not the default.]"}},
    {"D1C",
     "In display files, show 1-dimensional array as a column",
     &DisplayScreenStates::d1c,
     Value::kNone,
     "Any one dimensional array will be displayed as a column",
     "Any one dimensional array will be displayed as a row",
     "In display files, show 1-dimensional array as a column",
     {"By default, a 1-dimensional array is shown as a row",
      "(that is, across the page) on display files.", "",
      "If option D1C is selected, these are shown as columns", "(that is, down the page).", ""}},
    {"DOI",
     "In display files, omit \"identical\" row messages",
     &DisplayScreenStates::doi,
     Value::kNone,
     "\"Identical\" messages will be not be given in displays",
     "\"Identical\" messages will be given in displays",
     "In display files, omit \"identical\" row messages",
     {"By default, if two or more rows in a displayed matrix are",
      "equal, the entries in the second and subsequent rows are",
      "not shown but a message indicating how many \"identical\" rows", "is given.",
      "If option DOI is selected, all values are shown and these",
      " \"identical\" rows messages are suppressed."}},
    {"NEL",
     "No element labels on ROW_ORDER or COL_ORDER text files",
     &DisplayScreenStates::nel,
     Value::kNone,
     "Element labels will be not written onROW_ORDER or COL_ORDER text files.",
     "Element labels will be written onROW_ORDER or COL_ORDER text files.",
     "No element labels on ROW_ORDER or COL_ORDER text files",
     {"Normally writes to ROW_ORDER and COL_ORDER text files",
      " show element names or numbers to indicate the position in", " the array of each number.",
      "(Element names are used if available, otherwise numbers are given.)", "",
      "If you select option NEL, the element names or numbers are", "omitted.",
      "This option only affects ROW_ORDER and COL_ORDER output."}},
}};

// The order of the help pages when all are asked for.
constexpr std::array<std::string_view, 9> kHelpOrder = {"DPW", "DPL", "DDC", "DWS", "TWC",
                                                        "DPN", "D1C", "DOI", "NEL"};

// Returns a pointer into the constant table, or null when no code matches. Trailing blanks are
// dropped first, so a lone "-" leaves an empty code, which fits no row.
const ScreenOption* find_option(std::string_view code) {
  for (const ScreenOption& option : kOptions) {
    if (same_text(trim_right(code), option.code)) return &option;
  }
  return nullptr;
}

// Adds the MQCXO1 trace line when errmes holds an error. read_value reports under this name too,
// so a caller that sees it fail must not call this again, or the line would appear twice.
bool failed(std::string& errmes) { return error_passed_on(kMqcxo1, errmes); }

// Reads the new value of a number item; false after a failure.
bool read_value(Value value, int& dsplpg, int& dspwid, int& dpdec, int& read, std::string& errmes) {
  // The three numbers are plain ints passed by reference, length before width, so exchanged
  // arguments would still compile. The caller must rule out kNone: the last branch takes whatever
  // is neither width nor length as decimals.
  if (value == Value::kWidth) {
    VXTO("\\n Please enter new page width (between 70 and 200).", errmes);
    // Each step runs only while errmes is clear, so a failed print is not followed by a question
    // and the first error is the one kept.
    if (!is_error(errmes)) VXTO1("\\n  (Current value is %i.)", " ", dspwid, errmes);
    if (!is_error(errmes)) VXBET(70, 200, dspwid, errmes);
    // The answer is already in the caller's item; this copy serves the confirmation line.
    read = dspwid;
  } else if (value == Value::kLength) {
    VXTO("\\n Please enter new page length (at least 20).", errmes);
    if (!is_error(errmes)) VXTO1("\\n  (Current value is %i.)", " ", dsplpg, errmes);
    // The length has a lower bound only, so it is read by another routine, which takes the item
    // first and the bound second.
    if (!is_error(errmes)) VXINIM(dsplpg, 20, errmes);
    read = dsplpg;
  } else {
    VXTO1("\\n Please enter number of figures after the %s", "decimal place (between 0 and 10).", 0,
          errmes);
    if (!is_error(errmes)) VXTO1("\\n  (Current value is %i.)", " ", dpdec, errmes);
    if (!is_error(errmes)) VXBET(0, 10, dpdec, errmes);
    read = dpdec;
  }
  return !failed(errmes);
}

// Selects (SELECT) or deselects OPTION; CONFIRMATION gets the line to print.
bool apply(const ScreenOption& option, bool select, DisplayScreenStates& states, int& dsplpg,
           int& dspwid, int& dpdec, std::string& confirmation, std::string& errmes) {
  confirmation = std::string(select ? option.selected : option.deselected);
  // The flag records the choice, not the number: typing the default width again under DPW still
  // leaves DPW marked as in effect.
  states.*option.state = select ? 1 : 0;
  if (option.value == Value::kNone) return true;
  if (select) {
    int value = 0;
    if (!read_value(option.value, dsplpg, dspwid, dpdec, value, errmes)) return false;
    confirmation += int_text(value);
    return true;
  }
  // Deselecting asks nothing and puts the item back to the default kept in states. With a
  // default_width of 80, "-dpw" sets dspwid to 80 and the confirmation ends in "default value of
  // 80".
  int& item = option.value == Value::kWidth    ? dspwid
              : option.value == Value::kLength ? dsplpg
                                               : dpdec;
  // The cases must pair with those above, or one item would receive the default of another.
  item = option.value == Value::kWidth    ? states.default_width
         : option.value == Value::kLength ? states.default_length
                                          : states.default_decimals;
  confirmation += int_text(item);
  return true;
}

// Prints the help page of OPTION.
void show_help(const ScreenOption& option, std::string& errmes) {
  std::vector<std::string> page(kHelpPageLines, std::string(kHelpPageWidth, ' '));
  VXBHM(std::string(option.code), std::string(option.help_title), kHelpPageWidth, page, errmes);
  const int count = 3 + static_cast<int>(option.help.size());
  for (int k = 4; k <= count; ++k) {
    const std::string_view text = option.help[static_cast<std::size_t>(k - 4)];
    page[static_cast<std::size_t>(k - 1)] =
        text.empty() ? std::string(kHelpPageWidth, ' ')
                     : pad_text(std::string(11, ' ') + std::string(text), kHelpPageWidth);
  }
  // Printing stops at count, so the unused lines of the page are not shown. An error stays in
  // errmes for the caller to trace.
  if (!is_error(errmes)) VXTOAC('t', 0, kHelpPageLines, page, 1, count, errmes);
}

}  // namespace

// Runs the dialogue until a blank answer or a failure. Each choice goes into the caller's
// variables at once, so leaving the screen keeps everything chosen so far and a choice is taken
// back only by deselecting it.
void MQCXO1(int bat, char sti_state, DisplayScreenStates& states, int& dsplpg, int& dspwid,
            int& dpdec, std::string& errmes) {
  bool draw = true;
  for (;;) {
    // The table is drawn on entry and after "/". Confirmations, help pages and refused codes go
    // straight back to the prompt.
    if (draw) MQDXO1(states, errmes);
    draw = false;
    std::string answer(70, ' ');
    read_selection("\\nYour selection >", answer, errmes);
    if (failed(errmes)) return;
    // This test must come before the lookup, where a blank answer would be refused as an invalid
    // code instead of ending the screen.
    if (is_blank(answer)) return;
    if (answer[0] == '/') {
      draw = true;
      continue;
    }
    if (answer[0] == '?') {
      std::string code(3, ' ');
      MQHXO1(answer.substr(1), 3, code, errmes);
      if (failed(errmes)) return;
      continue;
    }
    // Three characters count after an optional "-": "-dpw" gives select false and the code "dpw",
    // while "dpwidth" is read as "dpw" and selects it.
    const bool select = answer[0] != '-';
    const ScreenOption* option = find_option(answer.substr(select ? 0 : 1, 3));
    if (option == nullptr) {
      VXTO("\\n Invalid option code", errmes);
      if (failed(errmes)) return;
      // A wrong code is forgiven only when sti_state is 'n' and bat is 0, and the prompt then
      // comes again. In any other case it ends the dialogue with an error.
      if (sti_state != 'n' || bat != 0) {
        fail_traced(kMqcxo1, kNonRecoveryRefusal, errmes);
        return;
      }
      continue;
    }
    std::string confirmation;
    // A false result has already had its trace line from read_value, so this return adds none.
    if (!apply(*option, select, states, dsplpg, dspwid, dpdec, confirmation, errmes)) return;
    VXTO1("%t", confirmation, 0, errmes);
    if (failed(errmes)) return;
  }
}

// Draws the whole screen from the table and the flags, changing neither. Each print after the
// first depends on a clear errmes, so the first failure silences the rest.
void MQDXO1(const DisplayScreenStates& states, std::string& errmes) {
  VXTO2("\\n\\n %s%s", "\\x", std::string(49, '+'), std::string(11, '+'), 0, 0, errmes);
  if (!is_error(errmes)) {
    VXTO2("\\n\\n%s%s OPTIONS", "\\x", std::string(14, ' '), "DISPLAY/TERMINAL/TEXT FILE", 0, 0,
          errmes);
  }
  if (!is_error(errmes)) {
    VXTO1("%s ( --> indicates those in effect )\\n\\n", std::string(13, ' '), 0, errmes);
  }
  for (const ScreenOption& option : kOptions) {
    if (is_error(errmes)) break;
    // Both marks are three characters wide, which keeps the codes in one column, as in "--> DPW
    // Change page width of display file". Only a flag of exactly 1 gets the arrow.
    const std::string mark = states.*option.state == 1 ? "-->" : "   ";
    VXTO1("%t", mark + " " + std::string(option.code) + " " + std::string(option.description), 0,
          errmes);
  }
  if (!is_error(errmes)) {
    VXTO1("\\n  Select an option   :  <opt>%s", "      Deselect an option      : -<opt>", 0,
          errmes);
  }
  if (!is_error(errmes)) {
    VXTO1("  Help for an option : ?<opt>%s", "      Help on all options     : ??", 0, errmes);
  }
  if (!is_error(errmes)) {
    VXTO1("  Redisplay options  : /     %s", "      Return to other Options : Carriage return", 0,
          errmes);
  }
  // One check is enough for the whole screen, because no later print can run after an error. The
  // caller learns of the failure from errmes alone.
  error_passed_on("MQDXO1", errmes);
}

// Shows the help page of one option, or the pages of all of them in turn. The request comes
// without the "?" that introduced it, and n is the length of code, 3 from the option screen.
void MQHXO1(const std::string& request, int n, std::string& code, std::string& errmes) {
  std::string asked = request;
  int basic = 0;
  int all = 0;
  // This call sorts the request: all stays 0 when a single option is meant, and code then names
  // it.
  VXIBOP(asked, n, code, basic, all, errmes);
  if (error_passed_on(kMqhxo1, errmes)) return;
  if (all == 0) {
    // The screen lowers its answers; a code typed at the help prompt is
    // taken as typed, so only the lower-case code is one.
    const ScreenOption* option = find_option(code);
    if (option == nullptr || !is_word(code, lower_case(option->code))) {
      // An unknown code is only reported, not treated as an error, so the caller can go on with
      // its dialogue.
      VXTO1(" Either '%t' is not an option or help is not available yet.", code, 0, errmes);
    } else {
      show_help(*option, errmes);
    }
    // Covers both branches above, since neither the message nor the page traces its own failure.
    error_passed_on(kMqhxo1, errmes);
    return;
  }
  for (std::string_view name : kHelpOrder) {
    // The lookup result is used without a null test, so each name in kHelpOrder must have a row in
    // kOptions, as all nine do.
    show_help(*find_option(name), errmes);
    int stop = 0;
    // Called after each page, the last one included, but not after a page that failed.
    if (!is_error(errmes)) VXBBM(stop, errmes);
    // The error test comes first so that a failure of the page or of VXBBM gets its trace line. A
    // stop of 1 ends the series early without an error.
    if (error_passed_on(kMqhxo1, errmes) || stop == 1) return;
  }
}
