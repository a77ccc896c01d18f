// The quantifier parser: one token per state, from '(' to ')' or ':'.
// A refused token is a syntax error and the caller abandons the statement;
// an unknown set, an index already active, a condition where none may
// stand, and a list that is full are semantic errors and the parse goes on.
#include "scanner/quantifier_parser.h"

#include <algorithm>
#include <string_view>

#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "scanner/error_reports.h"
#include "scanner/name_lookups.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

namespace {

const std::string kGq = "MRSGQ ";
const std::string kMix = "MRSMIX";

bool context_in(const std::string& igtype, std::initializer_list<std::string_view> codes) {
  for (std::string_view code : codes) {
    if (igtype == code) return true;
  }
  return false;
}

// A report at POS (syntax or semantic) followed by its message line.
bool report(bool syntax, const ReportedStatement& at, int pos, const std::string& format,
            const std::string& text, int value, std::string& errmes) {
  if (syntax) {
    MRSSE2(at.lineno, pos, at.icm, *at.store, at.extras, errmes);
  } else {
    MRSME2(at.lineno, pos, at.icm, *at.store, at.extras, errmes);
  }
  if (is_error(errmes)) return false;
  scanner_message(at.iunit, format, text, value, errmes);
  return !is_error(errmes);
}

// The place of NAME among the first COUNT of NAMES (0 when not there).
int place_of(const std::string& name, std::span<const std::string> names, int count,
             std::string& errmes) {
  int found = 0;
  int place = 0;
  GICFD(name, static_cast<int>(names.size()), names, 1, std::min(count, static_cast<int>(names.size())),
        found, place, errmes);
  return found == 1 ? place : 0;
}

// What state STATE expects, for its syntax message.
const char* expected_in(int state) {
  switch (state) {
    case 1:
      return "(";
    case 2:
      return "ALL";
    case 3:
    case 5:
      return ",";
    case 4:
      return "index name";
    case 6:
      return "set name";
    default:
      return ")";
  }
}

}  // namespace

void MRSMIX(const std::string& name, int length, int tokpos, int& index_number,
            IndexNameTable& names, ActiveIndices& active, const ReportedStatement& at,
            std::string& errmes) {
  if (extra_statement_words().SEMCHK == 0) {
    if (active.count >= 1 && active.count <= static_cast<int>(active.numbers.size())) {
      active.numbers[static_cast<std::size_t>(active.count - 1)] = index_number;
    }
    return;
  }
  index_number = 0;
  const std::string given = name.substr(0, static_cast<std::size_t>(std::max(length, 0)));
  int letter = 0;
  VXISLT(given.empty() ? ' ' : given[0], letter);
  // A name that does not begin with a letter, or is too long, is reported and
  // still made active, so that its uses later in the statement are not
  // reported again; a name too long is active by the whole name written, as
  // its arguments give it, and is no other index whose first 12 characters
  // it shares.
  if (letter == 0) {
    report(true, at, tokpos, " Index names must begin with a letter.", " ", 0, errmes);
    if (error_passed_on(kMix, errmes)) return;
  }
  if (length > kIndexNameLength) {
    report(true, at, tokpos, " Indices are limited to %i characters.", " ", kIndexNameLength,
           errmes);
    if (error_passed_on(kMix, errmes)) return;
  }
  const std::string key = pad_text(given, kIndexNameRoom);
  const int already = place_of(key, active.names, active.count, errmes);
  if (error_passed_on(kMix, errmes)) return;
  if (already != 0) {
    report(false, at, tokpos, " Index is already active.", " ", 0, errmes);
    if (error_passed_on(kMix, errmes)) return;
  }
  // A full list refuses the index: the statement is reported, not the run ended.
  if (active.count >= active.MMINSK) {
    report(false, at, tokpos, " Number of quantifiers must not exceed %i.", " ", active.MMINSK,
           errmes);
    error_passed_on(kMix, errmes);
    return;
  }
  int number = place_of(key, names.names, names.count, errmes);
  if (error_passed_on(kMix, errmes)) return;
  if (number == 0) {
    if (names.count >= names.MMNIN) {
      report(false, at, tokpos, " Number of different index names must not exceed %i.", " ",
             names.MMNIN, errmes);
      error_passed_on(kMix, errmes);
      return;
    }
    names.names.resize(static_cast<std::size_t>(names.count));
    names.names.push_back(key);
    number = ++names.count;
  }
  active.numbers.resize(static_cast<std::size_t>(active.count));
  active.sets.resize(static_cast<std::size_t>(active.count));
  active.names.resize(static_cast<std::size_t>(active.count));
  active.numbers.push_back(number);
  active.sets.push_back(0);
  active.names.push_back(key);
  ++active.count;
  index_number = number;
}

void MRSGQ(const std::string& IGTYPE, int quiet, Quantifier& q, const ModelTables& sets,
           TokenCells& stream, IndexNameTable& names, ActiveIndices& active,
           const ScannedStatement& st, std::string& errmes) {
  const ReportedStatement& at = st.at;
  const ExtraStatementWords& words = extra_statement_words();
  q.abandon = 0;
  q.end_of_statement = 0;
  q.condition = 0;
  bool activated = false;  // this quantifier's index entered the active list
  int state = 1;
  std::string toktxt(kIndexNameRoom, ' ');
  for (;;) {
    char toktyp = ' ';
    int tokpos = 0;
    int toklen = 0;
    MRSNT2(st.mfunit, toktyp, tokpos, toktxt, toklen, at.icm, *at.store, st.cmend, at.extras,
           errmes);
    if (error_passed_on(kGq, errmes)) return;
    const std::string text = toktxt.substr(0, static_cast<std::size_t>(toklen));
    bool fits = false;
    if (toktyp != kTokEnd && toktyp != kTokError) {
      switch (state) {
        case 1:
          fits = toktyp == kTokOperator && text == "(";
          break;
        case 2: {
          int equal = 0;
          if (toktyp == kTokName) ICCHEQ(text, "ALL", equal, errmes);
          if (error_passed_on(kGq, errmes)) return;
          fits = equal == 1;
          break;
        }
        case 3:
        case 5:
          fits = toktyp == kTokOperator && text == ",";
          break;
        case 4:
        case 6:
          fits = toktyp == kTokName;
          break;
        case 7:
          fits = toktyp == kTokOperator && (text == ")" || text == ":");
          break;
        default:
          fail_internal_inf(kGq, "E-Unexpected state", errmes);
          return;
      }
    }
    if (!fits) {
      if (toktyp == kTokEnd) q.end_of_statement = 1;
      if (quiet == 0) {
        // The tokenizer has already shown the window of an error token.
        const bool window = toktyp != kTokError;
        if (window) MRSSE2(at.lineno, tokpos, at.icm, *at.store, at.extras, errmes);
        if (error_passed_on(kGq, errmes)) return;
        scanner_message(at.iunit, " Expecting '%s' as part of a quantifier.", expected_in(state),
                        0, errmes);
        if (error_passed_on(kGq, errmes)) return;
      }
      q.abandon = 1;
      return;
    }
    if (state == 4) {
      q.index_name = pad_text(text, 80);
      q.index_length = toklen;
      q.index_number = 0;
      if (words.SEMCHK != 0) {
        const int before = active.count;
        MRSMIX(text, toklen, tokpos, q.index_number, names, active, at, errmes);
        if (error_passed_on(kGq, errmes)) return;
        activated = active.count > before;
      }
    } else if (state == 6) {
      q.set_name = pad_text(text, 80);
      q.set_length = toklen;
      q.set_number = 0;
      if (words.SEMCHK != 0) {
        std::span<int> none;
        MRSMST(text, tokpos, sets.MMNST, sets.NUMST, sets.STNM, &sets.set_names, 0, 0, 0, none, at.lineno,
               at.iunit, q.set_number, at.icm, *at.store, at.extras, errmes);
        if (error_passed_on(kGq, errmes)) return;
        // An index that was refused has no entry whose set could be recorded.
        if (activated) {
          active.sets[static_cast<std::size_t>(active.count - 1)] =
              q.set_number > 0 ? q.set_number : -1;
        }
      }
    } else if (state == 7) {
      const bool colon = text == ":";
      if (colon && quiet == 0 && context_in(IGTYPE, {"cs", "vr", "rd", "wr", "ds"})) {
        report(false, at, tokpos, " Conditionals not allowed here.", " ", 0, errmes);
        if (error_passed_on(kGq, errmes)) return;
      }
      if (words.SEMCHK != 0 && words.all_ok != 0 &&
          context_in(IGTYPE, {"fm", "eq", "rd", "wr", "ud", "ds"})) {
        append_token(stream, "op", 0, "ALL", errmes);
        if (!is_error(errmes)) append_token(stream, "in", q.index_number, " ", errmes);
        if (!is_error(errmes)) append_token(stream, "st", q.set_number, " ", errmes);
        if (error_passed_on(kGq, errmes)) return;
      }
      if (colon) q.condition = 1;
      return;
    }
    ++state;
  }
}
