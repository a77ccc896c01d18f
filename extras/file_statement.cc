// The xfile checker: a state machine over the statement's tokens. Semantic
// faults and the syntax faults with a message of their own are reported and
// the check goes on; any other token that does not fit ends the check with
// the state's message.
#include "extras/file_statement.h"

#include <cctype>

#include "extras/checker_reports.h"
#include "run/text/installation_constants.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/file_name_text.h"
#include "run/units/file_positioning.h"
#include "run/text/text_primitives.h"
#include "scanner/checker_support.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

namespace {

// Longest names and information text in characters; the same numbers serve as the widths the table
// entries are padded to.
constexpr std::size_t kLogicalNameLength = 20;
constexpr std::size_t kActualNameLength = 40;
constexpr std::size_t kInformationLength = 80;

// The qualifier words, in their groups, and the field value each sets.
struct Qualifier {
  const char* word;
  char group;  // 'o' origin, 'f' form, 't' order
  const char* value;
};
// SEPARATOR is missing here because it takes a value, '=' and a quoted character, and so has
// states of its own.
constexpr Qualifier kQualifiers[] = {
    {"OLD", 'o', "old"},       {"NEW", 'o', "new"},       {"FOR_UPDATES", 'o', "wuv"},
    {"HEADER", 'f', "h"},      {"TEXT", 'f', "t"},        {"GAMS", 'f', "g"},
    {"COL_ORDER", 't', "col"}, {"ROW_ORDER", 't', "row"}, {"SPREADSHEET", 't', "sso"},
};

}  // namespace

// State 1 awaits the name or '(', 2 what follows the name, 3 a qualifier, 4 ',' or ')', 8 the '='
// and 9 the character of SEPARATOR. For (NEW, TEXT) out "out.txt"; the states reached are 3, 4, 3,
// 4, 1, 2, 2, and then ';' ends the check.
void MRSFL(int& eot, int mmnfl, int& numfl, ModelTables& t, int& fileno, std::string& information,
           const StatementAt& at, std::string& errmes) {
  // The entry after the last counted one is filled while the statement is read. It does not count
  // until numfl is raised at ';', so a faulty statement leaves values that the next xfile
  // overwrites.
  const int n = numfl + 1;
  if (n > mmnfl || n > static_cast<int>(t.FLLNAM.size())) {
    fail_internal_inf("MRSFL", "E-Too many logical files", errmes);
    return;
  }
  const std::size_t k = static_cast<std::size_t>(n - 1);
  std::string& origin = t.FLTYP[k];
  std::string& form = t.FLFM[k];
  std::string& order = t.FLTOO[k];
  // These values mean "not given". The qualifiers test them to find a second origin, form or
  // order, and the defaults replace them once the name is read.
  origin = "und";
  form = "u";
  order = "   ";
  t.FLSPSP[k] = " ";
  information = std::string(kInformationLength, ' ');
  fileno = 0;
  CheckerTokens c(at, errmes);
  int state = 1;
  bool listed = false;     // a qualifier list was read
  int qualifiers = 0;      // qualifier words read
  bool separator = false;  // SEPARATOR given
  bool actual = false;     // an actual name given
  bool informed = false;   // information given
  // One token in the state reached; false when the check ends.
  const auto step = [&]() -> bool {
    switch (state) {
      case 1:
        // One list is allowed: after it listed is true, and a second '(' falls through to the
        // misfit report.
        if (c.is_operator("(") && !listed) {
          listed = true;
          state = 3;
        } else if (c.type == kTokName || c.type == kTokWhole) {
          // Defaults wait for the name because the list comes before it: no qualifiers gives an
          // old Header Array file, and (NEW, TEXT) without an order gives row order.
          if (origin == "und") origin = "old";
          if (form == "u") form = "h";
          if (origin == "new" && form == "t" && is_blank(order)) order = "row";
          if (!std::isalpha(static_cast<unsigned char>(c.text[0]))) {
            report_syntax(c, " Logical file names must begin with a letter.");
          }
          if (c.text.size() > kLogicalNameLength) {
            report_syntax(c, " Logical file names are restricted to %i characters.", "\\x", " ",
                          static_cast<int>(kLogicalNameLength));
          }
          // The look-up covers the numfl counted files, so the new entry cannot match itself. It
          // is skipped once errmes holds an error, which it would otherwise overwrite or hide.
          if (!is_error(errmes) &&
              logical_file_number(c.text, mmnfl, t.FLLNAM, &t.file_names, numfl, errmes) > 0) {
            report_semantic(c, " This has already been used as a logical file name.");
          }
          t.FLLNAM[k] = pad_text(c.text, kLogicalNameLength);
          // The status is "u" while no actual file name is known and becomes "a" when state 2
          // reads one.
          t.FLSTAT[k] = "u";
          state = 2;
        } else {
          report_misfit(
              c, listed ? " Expected logical file name." : " Expected logical file name or '('.");
          return false;
        }
        return true;
      case 2:
        if (c.type == kTokQuoted) {
          // The first actual name is kept; the state does not change, so information or ';' may
          // still follow.
          if (actual) {
            report_syntax(c, " More than one actual file name given. All but the",
                          " first are ignored.");
            return true;
          }
          actual = true;
          if (refuse_control_character(c.text, "MRSFL", errmes)) return false;
          if (c.text.size() > kActualNameLength) {
            report_syntax(c, " Actual file names are restricted to %i characters.", "\\x", " ",
                          static_cast<int>(kActualNameLength));
          }
          if (!is_error(errmes) && NLFNAM(c.text, 0, errmes) == 0) {
            report_semantic(c, " First character cannot be part of a legal file name.");
          }
          t.FLANAM[k] = pad_text(c.text, kActualNameLength);
          t.FLSTAT[k] = "a";
        } else if (c.type == kTokInformation) {
          if (informed) {
            report_syntax(c, " More than one lot of information given.",
                          "  All but the first are ignored.");
            return true;
          }
          informed = true;
          information = pad_text(c.text, kInformationLength);
        } else if (c.is_operator(";")) {
          const ExtraStatementWords& words = extra_statement_words();
          // The one place where the entry becomes a logical file. After any reported fault numfl
          // stays as it was and fileno stays 0, which tells MQPEFL to leave the entry alone.
          if (words.SEMCHK == 1 && words.statement_ok == 1) {
            numfl = n;
            fileno = n;
          }
          return false;
        } else {
          // The text names what may still come: with an actual name but no information it asks for
          // information or ';', with both for ';' alone.
          report_misfit(c,
                        actual && informed ? " Expected '%s'."
                        : actual           ? " Expected information or '%s'."
                        : informed         ? " Expected actual file name or '%s'."
                                           : " Expected actual file name, information or '%s'.",
                        "\\x", ";");
          return false;
        }
        return true;
      case 3: {
        const Qualifier* q = nullptr;
        for (const Qualifier& each : kQualifiers) {
          if (c.is(each.word)) q = &each;
        }
        if (q == nullptr && c.is("SEPARATOR")) {
          ++qualifiers;
          // The order must already be spreadsheet, so SPREADSHEET has to stand before SEPARATOR in
          // the list. A fault does not stop the clause: states 8 and 9 still read its '=' and
          // character.
          if (order != "sso") {
            report_semantic(c, " This is only valid for a NEW, TEXT file ",
                            "with SPREADSHEET order.");
          } else if (separator) {
            report_semantic(c, "Spreadsheet output separator character",
                            " has already been specified.");
          }
          separator = true;
          state = 8;
          return true;
        }
        if (q == nullptr) {
          report_misfit(c, " Expected file qualifier [OLD/NEW], [HEADER/TEXT/GAMS],",
                        "\\n  [COL_ORDER/ROW_ORDER/SPREADSHEET] or 'SEPARATOR'.");
          return false;
        }
        ++qualifiers;
        if (q->group == 'o') {
          // The first origin given is kept and a second is reported, even when both are the same
          // word. Form and order below follow the same rule.
          if (origin != "und") {
            report_semantic(c, " File origin [OLD/NEW] has already been specified.");
          } else {
            origin = q->value;
            if (origin == "wuv") {  // refused in every extra statement
              report_semantic(c, " File qualifier FOR_UPDATES is not allowed in %s.", "\\x",
                              "\"extra\" statements");
            }
          }
        } else if (q->group == 'f') {
          if (form != "u") {
            report_semantic(c, " File form [HEADER/TEXT/GAMS] has already been specified.");
          } else {
            form = q->value;
            // Judged by what has been read so far: (NEW, GAMS) passes, while (GAMS, NEW) is
            // reported because origin is still "und" here.
            if (form == "g" && origin != "new")
              report_semantic(c, " This is only valid for a NEW file.");
          }
        } else if (form != "t" || origin != "new") {
          // An order word likewise needs both NEW and TEXT before it in the list.
          report_semantic(c, " This is only valid for a NEW, TEXT file.");
        } else if (!is_blank(order)) {
          report_semantic(c, "Text file output order [COL_ORDER/ROW_ORDER/SPREADSHEET]",
                          " has already been specified.");
        } else {
          order = q->value;
          // A spreadsheet file starts with a comma as its separator; a later SEPARATOR clause
          // replaces it.
          if (order == "sso") t.FLSPSP[k] = ",";
        }
        state = 4;
        return true;
      }
      case 4:
        if (c.is_operator(",")) {
          state = 3;
        } else if (c.is_operator(")")) {
          state = 1;
        } else {
          // Origin, form, order and separator make four qualifiers, so after four the message no
          // longer offers a comma.
          report_misfit(c, qualifiers < 4 ? " Expected ',' or ')'." : " Expected ')'.");
          return false;
        }
        return true;
      case 8:
        if (!c.is_operator("=")) {
          report_misfit(c, " Expected '=' following 'SEPARATOR'.");
          return false;
        }
        state = 9;
        return true;
      case 9:
        if (c.type != kTokQuoted) {
          report_misfit(c, " Expecting \"<ch>\" - SEPARATOR character.");
          return false;
        }
        // One character is taken as it stands; the word TAB, in either case, stands for character
        // code 9. Other texts, an empty one included, are reported and leave the separator
        // unchanged.
        if (c.text.size() == 1) {
          t.FLSPSP[k] = c.text;
        } else if (same_text(c.text, "TAB")) {
          int code = 9;
          VXBNF1("tab", code, errmes);
          if (!is_error(errmes)) t.FLSPSP[k] = std::string(1, static_cast<char>(code));
        } else {
          report_semantic(c, " SEPARATOR must be one character or \"TAB\".");
        }
        state = 4;
        return true;
      default:
        fail_internal_inf("MRSFL", "E-Unexpected state", errmes);
        return false;
    }
  };
  check_tokens(c, "MRSFL", eot, step);
}

void MQPEFL(int mmnfl, int& numfl, ModelTables& t, const StatementAt& at, std::string& errmes) {
  int eot = 0;
  int fileno = 0;
  std::string information;
  MRSFL(eot, mmnfl, numfl, t, fileno, information, at, errmes);
  if (error_passed_on("MQPEFL", errmes)) return;
  if (ended_without_semicolon("MQPEFL", eot, errmes)) return;
  // Both tests matter: the entry is completed only when the statement is sound and MRSFL has
  // counted it, since fileno - 1 is the index used below.
  if (extra_statement_words().statement_ok == 1 && fileno > 0) {
    const std::size_t k = static_cast<std::size_t>(fileno - 1);
    t.FLSM[k] = 1;
    t.FLUDST[k] = "n";
    // Binding reads a positive record length as a record width.
    t.FLRLS[k] = 0;
  }
}
