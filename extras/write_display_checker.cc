// The xwrite and xdisplay checker: a few states over the statement's tokens,
// with the quantifiers, the argument list and the location clause read by
// their own parsers. Tokens are coded only while every extra statement so
// far is sound, so after the first fault nothing more is coded. This half
// reads the item; write_display_target.cc the target.
#include "extras/write_display_checker.h"

#include <array>

#include "scanner/argument_list_parser.h"
#include "scanner/character_source.h"
#include "extras/checker_reports.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "scanner/name_lookups.h"
#include "run/state/run_control_store.h"
#include "run/text/text_primitives.h"
#include "scanner/token_stream_writer.h"
#include "scanner/tokenizer.h"
#include "extras/write_display_check.h"

namespace {

const std::string kName = "MRSRWD";

}  // namespace

bool WriteDisplayCheck::read_quantifiers() {
  for (;;) {
    int errflg = 0;
    int isquan = 0;
    MRSSRP();
    MRSIQ(3, errflg, isquan, st_.at.icm, *st_.at.store, st_.cmend, true, errmes_);
    if (!failed()) MRSRRP(errmes_);
    if (failed()) return false;
    if (errflg != 0) {
      // The tokenizer has shown the statement with its own message.
      c_.say(kLookingForItem);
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
bool WriteDisplayCheck::start_token() {
  if (write_ && !qualifier_seen_ && c_.is_operator("(")) {
    state_ = State::kQualifier;
    return true;
  }
  if (c_.type != kTokName) {
    report_misfit(c_, kLookingForItem);
    return false;
  }
  if (!item()) return false;
  state_ = write_ ? State::kLocation : State::kEnd;
  return true;
}

// Steps 5 and 6: the set or coefficient named, its refusals and its coded number.
bool WriteDisplayCheck::find_item(int& coefficient) {
  const ModelTables& t = x_.tables;
  const CoefficientTable& cs = x_.coefficients;
  coefficient = 0;
  out_.item = 0;
  if (wrtype_ == 's') {
    int found = 0;
    int place = 0;
    t.set_names.find(c_.text, t.MMNST, t.STNM, t.NUMST, found, place, errmes_);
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
    if (extra_statement_words().statement_ok != 0) coded = -by_elements_base(t.MMNST) - number;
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
void WriteDisplayCheck::check_values(int coefficient) {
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
bool WriteDisplayCheck::item() {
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
bool WriteDisplayCheck::arguments(int coefficient) {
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
  // A mapping is written by element names whole: its group has no room for a part.
  if (by_elements_ && list.count > 0) {
    if (c_.semantic_at(scanner_state().current.RDCPOS)) {
      c_.say(" No arguments are allowed when writing", "\\n  values of a set mapping BY_ELEMENTS.");
    }
    if (failed()) return false;
  }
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
bool WriteDisplayCheck::qualifier_token() {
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
bool WriteDisplayCheck::qualifier_end() {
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
void WriteDisplayCheck::run() {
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

void MRSRWD(const std::string& igtype, WriteDisplayTables& x, TokenCells& stream,
            IndexNameTable& names, int& display_count, const StatementAt& at,
            WriteDisplayResult& out, std::string& errmes) {
  out = WriteDisplayResult{};
  WriteDisplayCheck checker(igtype, x, stream, names, display_count, at, out, errmes);
  checker.run();
  if (is_error(errmes) && !checker.failed_itself()) PERET(kName);
}
