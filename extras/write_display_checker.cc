// The xwrite and xdisplay checker: a few states over the statement's tokens,
// with the quantifiers, the argument list and the location clause read by
// their own parsers. Tokens are coded only while every extra statement so
// far is sound, so after the first fault nothing more is coded.
#include "extras/write_display_checker.h"

#include <array>

#include "extras/checker_reports.h"
#include "modules/element_table.h"
#include "run/conversions.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"
#include "scanner/argument_list_parser.h"
#include "scanner/character_source.h"
#include "scanner/error_reports.h"
#include "scanner/location_clause.h"
#include "scanner/name_lookups.h"
#include "scanner/scanner_state.h"
#include "scanner/token_stream_writer.h"
#include "scanner/tokenizer.h"
#include "scanner/write_target_checks.h"

namespace {

const std::string kName = "MRSRWD";
constexpr const char* kAllSetsHeader = "xXaS";
constexpr const char* kLooking = " Looking for a quantifier or a coefficient name.";

std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

class Checker {
 public:
  Checker(const std::string& igtype, WriteDisplayTables& x, TokenCells& stream,
          IndexNameTable& names, int& display_count, const StatementAt& at,
          WriteDisplayResult& out, std::string& errmes)
      : write_(igtype == "wr"),
        igtype_(igtype),
        x_(x),
        stream_(stream),
        names_(names),
        display_count_(display_count),
        out_(out),
        errmes_(errmes),
        c_(at, errmes),
        st_{ReportedStatement{0, extra_statement_words().inf_unit, at.icm, at.store, true},
            at.cmend, 0} {
    elements_.STEL.assign(1, std::string(kElementNameLength, ' '));
    elements_.MMEL = 1;
    elements_.allocated = true;
  }

  void run();
  /// True when the checker itself failed (its trace line is printed).
  bool failed_itself() const { return own_failure_; }

 private:
  enum class State { kStart, kQualifier, kQualifierEnd, kLocation, kEnd };

  bool coding() const { return extra_statement_words().all_ok != 0; }
  bool failed() const { return is_error(errmes_); }
  void append(const std::string& tktp, int tkint, const std::string& text) {
    if (coding() && !failed()) append_token(stream_, tktp, tkint, text, errmes_);
  }
  bool read_quantifiers();
  bool start_token();
  bool item();
  bool find_item(int& coefficient);
  void check_values(int coefficient);
  bool arguments(int coefficient);
  bool qualifier_token();
  bool qualifier_end();
  bool location_token(bool& again);
  void finish_location();
  bool end_token();
  void semantic2(const std::string& format, const std::string& c1, const std::string& c2) {
    if (extra_statement_words().SEMCHK != 0 && c_.semantic_at(0)) {
      c_.say(format, kNoFormat, kNoFormat, c1, c2);
    }
  }
  const char* misfit_message() const;
  // A fault of the checker itself: the box, the text and the trace line.
  bool internal(const char* text) {
    own_failure_ = true;
    return fail_internal_inf(kName, text, errmes_);
  }

  const bool write_;
  const std::string igtype_;
  WriteDisplayTables& x_;
  TokenCells& stream_;
  IndexNameTable& names_;
  int& display_count_;
  WriteDisplayResult& out_;
  std::string& errmes_;
  CheckerTokens c_;
  ScannedStatement st_;
  ElementTable elements_;
  ActiveIndices active_;

  State state_ = State::kStart;
  char wrtype_ = 'c';  // 'c' coefficient, 's' SET, 'S' ALLSETS
  bool by_elements_ = false;
  bool qualifier_seen_ = false;
  bool information_seen_ = false;
  bool warned_ = false;
  int quantifiers_ = 0;
  int item_cell_ = 0;   // where the item token stands when no quantifier precedes it
  int item_cells_ = 0;  // and how many cells it took
  int substate_ = 1;
  LocationResult location_;
  bool done_ = false;
  bool own_failure_ = false;  // the fault is the checker's own and traced already
};

// Step 2: quantifiers as long as the next tokens begin one.
bool Checker::read_quantifiers() {
  for (;;) {
    int errflg = 0;
    int isquan = 0;
    MRSSRP();
    MRSIQ(3, errflg, isquan, st_.at.icm, *st_.at.store, st_.cmend, true, errmes_);
    if (!failed()) MRSRRP(errmes_);
    if (failed()) return false;
    if (errflg != 0) {
      // The tokenizer has shown the statement with its own message.
      c_.say(kLooking);
      return false;
    }
    if (isquan == 0) return true;
    Quantifier q;
    MRSGQ(igtype_, 0, q, x_.tables, stream_, names_, active_, st_, errmes_);
    if (failed()) return false;
    if (q.end_of_statement != 0) out_.eot = 1;
    if (q.abandon != 0) return false;
    ++quantifiers_;
  }
}

// Steps 3 and 4: a write qualifier or the item.
bool Checker::start_token() {
  if (write_ && !qualifier_seen_ && c_.is_operator("(")) {
    state_ = State::kQualifier;
    return true;
  }
  if (c_.type != kTokName) {
    report_misfit(c_, kLooking);
    return false;
  }
  if (!item()) return false;
  state_ = write_ ? State::kLocation : State::kEnd;
  return true;
}

// Steps 5 and 6: the set or coefficient named, its refusals and its coded number.
bool Checker::find_item(int& coefficient) {
  const ModelTables& t = x_.tables;
  const CoefficientTable& cs = x_.coefficients;
  coefficient = 0;
  out_.item = 0;
  if (wrtype_ == 's') {
    int found = 0;
    int place = 0;
    GICFD(c_.text, t.MMNST, t.STNM, 1, t.NUMST, found, place, errmes_);
    if (failed()) return false;
    if (found == 0) {
      report_semantic(c_, " Unknown set.");
    } else {
      out_.item = -place;
      if (first_char(t.STELST[at(place)]) == 'u') {
        report_semantic(c_, " The elements of this set have not been specified.");
      }
    }
    return !failed();
  }
  int found = 0;
  char kind = ' ';
  int number = 0;
  MRSMCV(c_.text, found, kind, number, cs.MMNCS, cs.NUMCS, cs.names, 0, 0, {}, errmes_);
  if (failed()) return false;
  if (found == 0) {
    report_semantic(c_, " Unknown coefficient.");
    return !failed();
  }
  if (kind != 'c') {
    report_semantic(c_, " A variable must not occur here.");
    return !failed();
  }
  coefficient = number;
  int coded = number;
  if (by_elements_) {
    const int codomain = cs.CSMC[at(number)];
    if (cs.CSMD[at(number)] < 1 || codomain < 1) {
      report_semantic(c_, " Only set mappings can be read/written BY_ELEMENTS.");
    } else if (first_char(t.STELST[at(codomain)]) == 'u') {
      report_semantic(c_, " Elements of codomain set \"%t\" are not known.",
                      "\\n  Hence cannot read/write values of mapping BY_ELEMENTS.",
                      t.STNM[at(codomain)]);
    }
    if (!failed() && quantifiers_ > 0) {
      report_semantic(c_, " No ALL quantifiers are allowed when writing",
                      "\\n  values of a set mapping BY_ELEMENTS.");
    }
    if (extra_statement_words().statement_ok != 0) coded = -1000 - number;
  }
  // An integer coefficient of more than two dimensions can be neither written nor displayed.
  const bool integer = first_char(cs.CSTP[at(number)]) == 'i' && cs.argument_counts[at(number)] > 2;
  if (!failed() && integer) {
    report_semantic(c_, write_ ? " Writes only allowed from integer coefficients of at most 2 "
                                 "dimensions."
                               : " Displays only allowed of integer coefficients of at most 2 "
                                 "dimensions.");
  }
  out_.item = coded;
  return !failed();
}

// Step 7: the coefficient must have values, all of them in memory.
void Checker::check_values(int coefficient) {
  const CoefficientTable& cs = x_.coefficients;
  const char assigned = first_char(cs.CSAS[at(coefficient)]);
  const std::string& name = cs.names[at(coefficient)];
  if (assigned == 'n') {
    semantic2(" Coefficient '%t' cannot be written %s in an \"extra\"\\n  statement since no "
              "values have been assigned to it.",
              name, "or displayed");
  } else if (assigned == 's') {
    if (!c_.say("\\n \\%\\%Warning. Only some values have been assigned %s\\n '%t' which is "
                "being written or displayed in %s.\\n",
                kNoFormat, kNoFormat, "to coefficient", name, "an \"extra\" statement")) {
      return;
    }
    count_warning();
    warned_ = true;
  }
  if (!failed() && assigned != 'n' && cs.CSOW[at(coefficient)] == 1) {
    semantic2(" Coefficient '%t' cannot be written %s in an \"extra\"\\n  statement since it is "
              "not in memory.",
              name, "or displayed");
  }
}

// Steps 5 to 9: the item, its token and its argument list.
bool Checker::item() {
  int coefficient = 0;
  if (!find_item(coefficient)) return false;
  if (out_.item > 0) check_values(coefficient);
  if (failed()) return false;
  if (coding()) {
    const int before = stream_.used;
    if (quantifiers_ == 0) {
      item_cell_ = before + 1;
      append("ar", out_.item, " ");
      item_cells_ = stream_.used - before;
    } else {
      append("rv", wrtype_ == 's' ? -out_.item : coefficient, " ");
    }
    if (failed()) return false;
  }
  if (wrtype_ == 's') {
    if (quantifiers_ > 0) report_syntax(c_, " No quantifiers are allowed when writing a set.");
    return !failed();
  }
  return arguments(coefficient);
}

// Step 9: the argument list, the item token rewritten when a part is chosen without
// quantifiers, and the ends of the quantifiers.
bool Checker::arguments(int coefficient) {
  ArgumentOwner owner;
  owner.IGTYPE = igtype_;
  owner.CVNO = coefficient;
  owner.WHICH = 'c';
  owner.all_check = 1;
  ArgumentList list;
  const ArgumentTables tables{x_.coefficients, x_.tables, elements_};
  MRSGA(owner, list, tables, names_, active_, stream_, st_, errmes_);
  if (failed()) return false;
  if (list.end_of_statement != 0) out_.eot = 1;
  if (list.abandon != 0) return false;
  if (quantifiers_ == 0 && list.count > 0 && coding()) {
    // The same place now names the coefficient itself: the arguments choose its part.
    std::array<std::string, 2> scratch{"    ", "    "};
    int ncells = 0;
    MRTTK1(extra_statement_words().token_stream_unit, 2, "MMREC", scratch, 1, "rv", coefficient,
           " ", ncells, errmes_);
    if (failed()) return false;
    if (ncells != item_cells_) return internal("E-NREC mismatch");
    for (int k = 0; k < ncells; ++k) stream_.cells[at(item_cell_ + k)] = scratch[at(k + 1)];
  }
  const CoefficientTable& cs = x_.coefficients;
  if (coefficient > 0 && extra_statement_words().statement_ok != 0 &&
      cs.argument_counts[at(coefficient)] > 7) {
    if (c_.semantic_at(scanner_state().current.RDCPOS)) {
      c_.say(" Cannot %t coefficients with more than 7 arguments.", kNoFormat, kNoFormat,
             write_ ? " write" : " display");
    }
    if (failed()) return false;
  }
  if (coding()) {
    if (active_.count != quantifiers_) return internal("E-Unexpected value of TPINSK");
    for (int k = 0; k < quantifiers_; ++k) append("op", 0, "EALL");
  }
  return !failed();
}

// Step 11: SET, ALLSETS or BY_ELEMENTS.
bool Checker::qualifier_token() {
  const bool set = c_.is("SET");
  const bool all_sets = c_.is("ALLSETS");
  const bool by_elements = c_.is("BY_ELEMENTS");
  if (!set && !all_sets && !by_elements) {
    report_misfit(c_, " Expecting a WRITE qualifier %t.", kNoFormat, "SET/ALLSETS/BY_ELEMENTS");
    return false;
  }
  if (set) wrtype_ = 's';
  if (all_sets) wrtype_ = 'S';
  by_elements_ = by_elements;
  qualifier_seen_ = true;
  state_ = State::kQualifierEnd;
  return true;
}

// Step 12: the qualifier's ')'; ALLSETS names no item and goes straight to the location.
bool Checker::qualifier_end() {
  if (!c_.is_operator(")")) {
    report_misfit(c_, " Expecting ')' to end WRITE qualifier SET.");
    return false;
  }
  if (wrtype_ != 'S') {
    state_ = State::kStart;
    return true;
  }
  // The record writer knows no quantifier of a write of sets.
  if (quantifiers_ > 0) report_syntax(c_, " No quantifiers are allowed when writing a set.");
  append("ar", -x_.tables.NUMST, " ");
  state_ = State::kLocation;
  return !failed();
}

// Step 13: one token of the location clause; AGAIN when the end state must see it too.
bool Checker::location_token(bool& again) {
  const ModelTables& t = x_.tables;
  const LogicalFileColumns files{t.MMNFL, x_.numfl, t.FLLNAM, t.FLTYP, t.FLFM};
  char kind = wrtype_ == 'S' ? 'S' : 'w';
  MRSLOC(kind, substate_, c_.text, c_.type, c_.pos, wrtype_ == 'S' ? 1 : 0, location_, files,
         st_.at, errmes_);
  if (failed() || location_.failed != 0) return false;
  if (location_.complete == 0) return true;
  finish_location();
  state_ = State::kEnd;
  again = location_.used == 0;
  return !failed();
}

// The checks of a complete location clause, and its tokens.
void Checker::finish_location() {
  const ModelTables& t = x_.tables;
  const int file = location_.file;
  if (wrtype_ == 'S') location_.header = kAllSetsHeader;
  out_.file = file;
  out_.header = location_.header;
  const char form = file > 0 ? first_char(t.FLFM[at(file)]) : ' ';
  const bool har = form == 'h';
  if (coding() && har) {
    // One report says it: the file holds earlier writes.
    for (int i = 1; i <= t.NUMWR; ++i) {
      if (t.WRFLN[at(i)] != file) continue;
      if (wrtype_ == 'S') {
        report_semantic(c_, " Cannot WRITE(ALLSETS) to this file since is",
                        "\\n  an earlier write to this same file.");
      } else if (t.WRHD[at(i)] == kAllSetsHeader) {
        report_semantic(c_, " Cannot write again to this file since is an.",
                        "\\n  an earlier WRITE(ALLSETS) to this file.");
      } else {
        continue;
      }
      break;
    }
  }
  if (!failed() && form == 'g') {
    if (quantifiers_ > 0) {
      report_semantic(c_, " No ALL quantifiers are allowed in WRITEs to a GAMS file.");
    }
    const CoefficientTable& cs = x_.coefficients;
    const int c = out_.item;
    for (int k = 1; wrtype_ == 'c' && !by_elements_ && c > 0 && k <= cs.argument_counts[at(c)];
         ++k) {
      const int set = cs.argument_sets[at(cs.argument_starts[at(c)] + k - 1)];
      if (first_char(t.STELST[at(set)]) != 'u' || failed()) continue;
      if (c_.semantic_at(0)) {
        c_.say(" Elements have not been specified for the set '%t' over",
               "\\n  which one of the arguments of the coefficient '%t' %s.", kNoFormat,
               t.STNM[at(set)], cs.names[at(c)], "range");
      }
    }
  }
  if (!failed() && coding() && har) {
    const WriteTarget target{file, location_.header, 'w'};
    int conflict = 0;
    MRSWTR(target, t, x_.reads, t.FLLNAM, c_.pos, st_.at, conflict, errmes_);
    for (int i = 1; i <= t.NUMWR && !failed(); ++i) {
      if (t.WRFLN[at(i)] != file || !same_text(t.WRHD[at(i)], location_.header)) continue;
      if (c_.semantic_at(0)) {
        c_.say(" Header '%s' has already been used on the WRITE file with",
               "\\n  logical name '%s'.", kNoFormat, std::string(trim_right(location_.header)),
               std::string(trim_right(t.FLLNAM[at(file)])));
      }
      break;
    }
  }
  append("ln", file, " ");
  if (har) append("hd", 0, std::string(trimmed(location_.header)));
}

// Step 14: information, then ';'.
bool Checker::end_token() {
  if (c_.type == kTokInformation) {
    if (!information_seen_) {
      out_.information = pad_text(c_.text, 80);
      information_seen_ = true;
    } else {
      report_syntax(c_, " More than one lot of information given.  All but the first are "
                        "ignored.");
    }
    return !failed();
  }
  if (!c_.is_operator(";")) {
    report_misfit(c_, misfit_message(), kNoFormat, ";");
    return false;
  }
  if (write_) {
    const int file = location_.file;
    if (file > 0 && first_char(x_.tables.FLFM[at(file)]) == 'h') {
      append("lg", 0, std::string(trimmed(location_.long_name)));
    }
    ++x_.tables.NUMWR;
  } else {
    ++display_count_;
  }
  append("op", 0, write_ ? "EWRIT" : "EDISP");
  if (coding()) out_.last = stream_.used;
  done_ = true;
  return !failed();
}

// The message of a token that ends the statement in the state reached.
const char* Checker::misfit_message() const {
  switch (state_) {
    case State::kStart:
      return kLooking;
    case State::kQualifier:
      return " Expecting a WRITE qualifier %t.";
    case State::kQualifierEnd:
      return " Expecting ')' to end WRITE qualifier SET.";
    case State::kLocation:
      return " End of file reached while still processing statement.";
    case State::kEnd:
      break;
  }
  if (!write_) return " Expected information or '%s'.";
  if (wrtype_ == 'S') {
    return " Expected labelling information or '%s'.\\n (Neither header nor long name allowed "
           "here.)";
  }
  return " Expected information, '%s' or 'LONGNAME'.";
}

void Checker::run() {
  const int first = stream_.used + 1;
  append("op", 0, write_ ? "BWRIT" : "BDISP");
  if (failed()) return;
  if (coding()) out_.first = first;
  bool again = false;
  while (!done_) {
    if (!again) {
      if (state_ == State::kStart && !read_quantifiers()) return;
      if (!c_.next()) return;
    }
    again = false;
    // The tokenizer has reported an error token already.
    if (c_.type == kTokError) return;
    if (c_.type == kTokEnd) {
      out_.eot = 1;
      report_misfit(c_, misfit_message(), kNoFormat,
                    state_ == State::kQualifier ? "SET/ALLSETS/BY_ELEMENTS" : ";");
      return;
    }
    bool go_on = false;
    switch (state_) {
      case State::kStart:
        go_on = start_token();
        break;
      case State::kQualifier:
        go_on = qualifier_token();
        break;
      case State::kQualifierEnd:
        go_on = qualifier_end();
        break;
      case State::kLocation:
        go_on = location_token(again);
        break;
      case State::kEnd:
        go_on = end_token();
        break;
    }
    if (!go_on) return;
  }
  if (warned_ && !failed()) {
    set_error(errmes_, "W-Only some values assigned to coefficient in \"extra\" write/display");
  }
}

}  // namespace

void MRSRWD(const std::string& igtype, WriteDisplayTables& x, TokenCells& stream,
            IndexNameTable& names, int& display_count, const StatementAt& at,
            WriteDisplayResult& out, std::string& errmes) {
  out = WriteDisplayResult{};
  Checker checker(igtype, x, stream, names, display_count, at, out, errmes);
  checker.run();
  if (is_error(errmes) && !checker.failed_itself()) PERET(kName);
}
