// The location-clause parser: one token per call, the substate kept by the
// caller. Semantic faults are reported and the clause goes on; a refused
// token is a syntax error and the caller abandons the statement.
#include "scanner/location_clause.h"

#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "scanner/checker_support.h"
#include "scanner/error_reports.h"
#include "scanner/name_lookups.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

namespace {

constexpr std::size_t kHeaderLength = 4;
constexpr std::size_t kLongNameLength = 70;

// The token type has to match as well as the text, so a quoted "FILE" is not taken for the keyword
// FILE.
bool is_word(const std::string& toktxt, char toktyp, const char* word) {
  return toktyp == kTokName && same_text(toktxt, word);
}

// A semantic error at POS with its message line.
void semantic(const ReportedStatement& at, int pos, const char* message, std::string& errmes) {
  // MRSME2 raises an internal error while SEMCHK is 0, so the checks that end here run only after
  // SEMCHK has been tested. The message line follows only when the statement display went through.
  MRSME2(at.lineno, pos, at.icm, *at.store, at.extras, errmes);
  if (is_error(errmes)) return;
  scanner_message(at.iunit, message, " ", 0, errmes);
}

// The form letter of file F (1-based).
char form_of(const LogicalFileColumns& files, int f) {
  // F must be at least 1, which is why callers test for a file number above 0 first. An empty form
  // reads as a blank and so never equals 'h'.
  const std::string& form = files.FLFM[static_cast<std::size_t>(f - 1)];
  return form.empty() ? ' ' : form[0];
}

// Looks the logical name up and checks its kind and form against the clause.
void check_file(char kind, const std::string& name, int pos, int harreq, LocationResult& r,
                const LogicalFileColumns& files, const ReportedStatement& at, std::string& errmes) {
  const int place = logical_file_number(name, files.MMNFL, files.FLLNAM, files.names, files.NUMFL, errmes);
  if (is_error(errmes)) return;
  if (place == 0) {
    // File 0 also silences the form checks of substates 4 and 6, which need a number above 0, so
    // an unknown name is reported once and not again at HEADER or LONGNAME.
    r.file = 0;
    semantic(at, pos, " Unknown logical file.", errmes);
    return;
  }
  r.file = place;
  const std::string type = files.FLTYP[static_cast<std::size_t>(place - 1)].substr(0, 3);
  const char* wrong = nullptr;
  // KIND is never 'S' here, because MRSLOC has already turned it into 'w'; such a clause therefore
  // needs a "new" file. 'W' accepts "old" or "wuv".
  if (kind == 'r' && type != "old") wrong = " Wrong file type to read from.";
  if (kind == 'W' && type != "old" && type != "wuv") {
    wrong = " Wrong file type to write updated values to.";
  }
  if (kind == 'w' && type != "new") wrong = " Wrong file type to write to.";
  if (wrong != nullptr) semantic(at, pos, wrong, errmes);
  if (is_error(errmes)) return;
  // This test stands apart from the type test, so one name can draw two reports: an "old" text
  // file given to a 'w' clause that requires a Header Array file gets both.
  if (harreq != 0 && form_of(files, place) != 'h') {
    semantic(at, pos, " Header Array file expected.", errmes);
  }
}

void check_header(const std::string& text, int pos, const ReportedStatement& at,
                  std::string& errmes) {
  // Only the first fault found is reported. "XXABC" is refused for its five characters, "xXA" for
  // its reserved beginning.
  const char* message = nullptr;
  if (text.size() > kHeaderLength) {
    message = " Headers must not have more than 4 characters.";
  } else if (is_blank(text)) {
    message = " Headers must contain an nonblank character.";
  } else if (text.size() >= 2 && (text[0] == 'X' || text[0] == 'x') &&
             (text[1] == 'X' || text[1] == 'x')) {
    message = " Headers beginning with XX are reserved for system use.";
  }
  if (message != nullptr) semantic(at, pos, message, errmes);
}

// What a refused token was expected to be, by substate (nullptr: no report here).
const char* expected_in(int substate) {
  // Substates 1, 11 and 12 give nullptr because MRSXW has already reported the mismatch; 4 and 6
  // do so because they refuse no token.
  switch (substate) {
    case 2:
      return "'FILE' or 'TERMINAL'";
    case 3:
      return "a logical file name";
    case 5:
      return "a header";
    case 7:
      return "a long name";
    default:
      return nullptr;
  }
}

}  // namespace

// The states run 1 to 7, with 11 and 12 leading into 1 when UPDATED VALUE comes first. FILE,
// HEADER and LONGNAME each open a further state, and TERMINAL ends the clause at state 2. SUBSTATE
// and the file, header and long name in R must survive between calls, while the three flags are
// set afresh for each token.
void MRSLOC(char& kind, int& substate, const std::string& toktxt, char toktyp, int tokpos,
            int harreq, LocationResult& r, const LogicalFileColumns& files,
            const ReportedStatement& at, std::string& errmes) {
  r.complete = 0;
  r.failed = 1;
  r.used = 1;
  // KIND is a reference and goes back to the caller as 'w', so the letter passed in is kept for
  // substate 4. That state sees 'S' only if the caller passes 'S' on that very call.
  const char this_kind = kind;
  if (kind == 'S') kind = 'w';
  if (this_kind != 'r' && this_kind != 'w' && this_kind != 'W' && this_kind != 'S') {
    fail_internal_inf("MRSLOC", "E-Unexpected type", errmes);
    return;
  }
  const int semchk = extra_statement_words().SEMCHK;
  // The cases advance SUBSTATE, but the message at the end must name what was expected when the
  // token came in.
  const int entered = substate;
  bool reported = false;  // the token's report is already out
  switch (substate) {
    case 1: {
      // Clearing here lets the same result object serve one clause after another.
      r.file = 0;
      r.header = std::string(kHeaderLength, ' ');
      r.long_name = std::string(kLongNameLength, ' ');
      MRSXW(toktxt, toktyp, at.lineno, tokpos, kind == 'r' ? "FROM" : "TO", at.iunit, r.failed,
            at.icm, *at.store, at.extras, errmes);
      if (error_passed_on("MRSLOC", errmes)) return;
      if (r.failed == 0) substate = 2;
      break;
    }
    case 2:
      if (is_word(toktxt, toktyp, "FILE")) {
        r.failed = 0;
        substate = 3;
      } else if (is_word(toktxt, toktyp, "TERMINAL")) {
        r.failed = 0;
        r.file = -1;
        r.complete = 1;
        if (harreq != 0) {
          MRSSE2(at.lineno, tokpos, at.icm, *at.store, at.extras, errmes);
          if (!is_error(errmes)) {
            scanner_message(at.iunit, " Header Array file required here.", " ", 0, errmes);
          }
          if (error_passed_on("MRSLOC", errmes)) return;
          r.failed = 1;
          // Without this flag the common report below would add that FILE or TERMINAL was
          // expected, although TERMINAL was given.
          reported = true;
        }
      }
      break;
    case 3:
      if (toktyp == kTokName) {
        // With SEMCHK at 0 the name is not looked up and the file number stays 0, so the later
        // form checks are skipped too.
        if (semchk != 0) {
          check_file(kind, toktxt, tokpos, harreq, r, files, at, errmes);
          if (error_passed_on("MRSLOC", errmes)) return;
        }
        r.failed = 0;
        substate = 4;
      }
      break;
    case 4:
      // HEADER is optional, so no token is refused here. In FROM FILE abc followed by another
      // token, that token leaves USED at 0, the last line of the function completes the clause,
      // and the caller handles the token itself.
      r.failed = 0;
      r.used = 0;
      if (this_kind != 'S') {
        if (is_word(toktxt, toktyp, "HEADER")) {
          r.used = 1;
          substate = 5;
        }
        // WRITE(ALLSETS) names no header whatever the form of the file.
        if (semchk != 0 && r.file > 0) {
          // HEADER must be present exactly when the form is 'h'. Either mismatch is only a
          // semantic error, so the clause still moves on or ends as the token decides.
          const bool har = form_of(files, r.file) == 'h';
          if (har && r.used == 0) {
            semantic(at, tokpos, " Header not specified but file is Header Array file.", errmes);
          } else if (!har && r.used == 1) {
            semantic(at, tokpos, " Header specified but file is not Header Array file.", errmes);
          }
          if (error_passed_on("MRSLOC", errmes)) return;
        }
      }
      break;
    case 5:
      if (toktyp == kTokQuoted) {
        if (semchk != 0) {
          check_header(toktxt, tokpos, at, errmes);
          if (error_passed_on("MRSLOC", errmes)) return;
        }
        r.header = pad_text(toktxt, kHeaderLength);
        r.failed = 0;
        // A read has nothing after its header, whereas a write may still name a LONGNAME.
        if (kind == 'r') {
          r.complete = 1;
        } else {
          substate = 6;
        }
      }
      break;
    case 6:
      // As with HEADER, any other token ends the clause and is left to the caller.
      r.failed = 0;
      r.used = 0;
      if (is_word(toktxt, toktyp, "LONGNAME")) {
        r.used = 1;
        substate = 7;
        if (semchk != 0 && r.file > 0 && form_of(files, r.file) != 'h') {
          semantic(at, tokpos, " Longname specified but file is not Header Array file.", errmes);
          if (error_passed_on("MRSLOC", errmes)) return;
        }
      }
      break;
    case 7:
      if (toktyp == kTokQuoted) {
        if (semchk != 0 && toktxt.size() > kLongNameLength) {
          semantic(at, tokpos, " Long names must not have more than 70 characters.", errmes);
          if (error_passed_on("MRSLOC", errmes)) return;
        }
        r.long_name = pad_letters(toktxt, kLongNameLength);
        r.failed = 0;
        r.complete = 1;
        // A blank long name otherwise means that none was given, so the marker keeps an explicitly
        // empty one apart. For 'W' the blanks stay.
        if (kind == 'w' && is_blank(r.long_name)) {
          r.long_name = pad_text(kBlankLongName, kLongNameLength);
        }
      }
      break;
    case 11:
    case 12: {
      MRSXW(toktxt, toktyp, at.lineno, tokpos, substate == 11 ? "UPDATED" : "VALUE", at.iunit,
            r.failed, at.icm, *at.store, at.extras, errmes);
      if (error_passed_on("MRSLOC", errmes)) return;
      // UPDATED leads to VALUE, and VALUE to substate 1, where FROM or TO is expected.
      if (r.failed == 0) substate = substate == 11 ? 12 : 1;
      break;
    }
    default:
      fail_internal_inf("MRSLOC", "E-Unexpected substate", errmes);
      return;
  }
  const char* expected = expected_in(entered);
  // Only substates 2, 3, 5 and 7 report here; the refusal leaves SUBSTATE unchanged.
  if (r.failed != 0 && !reported && expected != nullptr) {
    MRSSE2(at.lineno, tokpos, at.icm, *at.store, at.extras, errmes);
    if (!is_error(errmes)) scanner_message(at.iunit, " Expecting %t.", expected, 0, errmes);
    if (error_passed_on("MRSLOC", errmes)) return;
  }
  // USED is 0 only after substates 4 and 6, where a foreign token marks the end of the clause.
  if (r.used == 0) r.complete = 1;
}
