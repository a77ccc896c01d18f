/*
 * Checks one xset statement token by token and fills the set entry after the last counted one. Its
 * run loop reads a token, dispatch picks a method by state_, and that method sets the state for
 * the next token or ends the check. Element names go to the element store file as they are found,
 * beyond the names already counted; the set count and element total rise in close, and just for a
 * sound statement, so a faulty one leaves nothing that counts. A list, an intertemporal range, a
 * read clause and a set expression take separate paths that meet again at the closing ';'.
 */
#include "extras/set_checker.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "scanner/character_source.h"
#include "run/text/conversions.h"
#include "files/direct_records.h"
#include "scanner/error_reports.h"
#include "run/text/error_trace.h"
#include "scanner/name_lookups.h"
#include "modules/pass_control.h"
#include "scanner/scanner_state.h"
#include "model_tables/stem_names.h"
#include "run/text/stops_said.h"
#include "modules/storage_allocation.h"
#include "model_tables/subset_chain.h"
#include "run/text/text_primitives.h"
#include "scanner/tokenizer.h"

namespace {

const std::string kName = "MRSST";
constexpr int kNameWidth = 12;
constexpr int kStemWidth = 6;
// Nine digits is the longest number whose largest value, 999999999, is sure to fit an int; ten
// digits could overflow.
constexpr int kMostDigits = 9;
constexpr std::size_t kExpectationWidth = 75;

// Where the number that closes NAME begins (its size when it has none).
std::size_t number_start(const std::string& name) {
  // Walks back over the closing digits: "reg12" gives 3, and "reg" gives 3 as well, which is its
  // size and means no number.
  std::size_t digits = name.size();
  while (digits > 0 && is_digit(name[digits - 1])) --digits;
  return digits;
}

const std::string kIntegerDigits =
    " Integers in \"extra\" statements are restricted to %i digits.";
const std::string kIntertemporalOperand[] = {
    " Intertemporal sets are not allowed in SET statements",
    "\\n  of the form \"set1 = set2 -/UNION/INTERSECT set3\"."};
const std::string kUnknownElements[] = {" Sets in set union/intersect statements must have ",
                                        "element names."};
const std::string kUnknownComplementElements = " Sets in set complement statements must have ";

/// One check of one xset statement.
class SetCheck {
 public:
  SetCheck(int& eot, ExtraStatementTables& x, const StatementAt& at, SetStatementValues& out,
           std::string& errmes)
      : eot_(eot), x_(x), t_(x.tables), out_(out), tok_(at, errmes), errmes_(errmes) {}

  void run();

 private:
  // kNext asks run for another token. kReturn ends the check, after a sound statement as well as a
  // faulty one; which of the two it was shows in statement_ok and out_.set.
  enum class Step { kNext, kReturn };

  // The entry being built. It is right only until close raises NUMST, after which the same call
  // would name the entry behind it.
  std::size_t n() const { return at(t_.NUMST + 1); }
  // The flag is shared with the error reporters, which clear it, so it must be asked afresh after
  // a report and not kept in a local.
  bool ok() const { return extra_statement_words().statement_ok == 1; }
  std::string expectation() const;
  bool misfit();
  Step dispatch();
  Step set_name();
  Step qualifier();
  Step after_name();
  Step size();
  Step size_coefficient();
  Step after_size();
  Step element_source();
  Step element_name();
  Step after_element();
  Step stem();
  Step bound_term();
  Step after_bound_term();
  Step after_bound();
  Step operand(bool first);
  Step set_operator();
  void close();

  bool coefficient_faults(int c);
  bool too_many_elements(std::int64_t more);
  bool write_element(const std::string& name);
  bool store_element(const std::string& name);
  bool in_earlier_range(const std::string& name) const;
  bool report_earlier(const std::string& stem, int n1, int n2,
                      const std::function<std::string(int)>& name_for);
  void clear_elements();
  bool read_element(int set, int k, std::string& name);
  bool expand_range(const std::string& last);
  bool end_of_range();
  bool build_expression();
  bool enter_implied_subsets();

  int& eot_;
  ExtraStatementTables& x_;
  ModelTables& t_;
  SetStatementValues& out_;
  CheckerTokens tok_;
  std::string& errmes_;

  int state_ = 1;
  // Makes run dispatch the present token once more, in the state just set, instead of reading a
  // new one. It serves where a token shows which clause has begun but belongs to that clause.
  bool again_ = false;
  bool qualifier_read_ = false, qualifier_valid_ = false, information_ = false, maximum_ = false;
  // READ ELEMENTS FROM: the location clause
  int location_substate_ = 1;
  LocationResult location_;
  // element list: its names live in the element store file only. What the
  // checks of later names need is kept as the statement gave it, so that it
  // grows with the statement's text and not with its ranges: the listed
  // names by key, those that end in a number by their part before the
  // number (upper case) and the number, and each range as its stem, numbers
  // and place in the list.
  struct Range {
    int first;        // the number of its first generated name
    int last;         // the number of its last
    int width;        // digits of every name, 0 when written without leading zeros
    int first_index;  // the place of its first generated name in the list, from 0
  };
  int count_ = 0;
  std::unordered_set<std::string> element_keys_;
  // A multimap because names such as a1 and a01 share a stem and a number yet are different names;
  // the second int is the place in the list.
  std::unordered_map<std::string, std::multimap<int, int>> numbered_;
  std::unordered_map<std::string, std::vector<Range>> ranges_;
  // Set by a '-' in the list: the next name closes a range that starts at previous_.
  bool range_pending_ = false;
  std::string previous_;
  int dash_pos_ = 0;
  // intertemporal range
  bool first_bound_ = true, single_bound_ = true;
  std::string first_stem_;
  // What the bound in hand has had so far; reset at each '[' so that the second bound does not
  // inherit from the first.
  bool coefficient_seen_ = false, integer_seen_ = false, minus_seen_ = false;
  int sign_ = 1;
  // set expression
  int first_ = 0, second_ = 0;
};

// The wording depends on the state and on what has been read, so that it offers just what can
// still follow. An empty result means a state without a text, which misfit treats as an internal
// error.
std::string SetCheck::expectation() const {
  const std::string& type = t_.STTP[n()];
  switch (state_) {
    case 1: return qualifier_read_ ? "Expecting set name." : "Expecting set name or '('.";
    case 2:
      if (maximum_) return "Expecting 'SIZE'.";
      return information_ ? "Expecting 'MAXIMUM', 'SIZE' or '('."
                          : "Looking for information, 'MAXIMUM', 'SIZE' or '('.";
    case 3: return maximum_ ? "Expecting set maximum size." : "Expecting set size.";
    case 4: return "Expecting a set element name [or \")\" if defining empty set].";
    case 5: return "Expecting ',' or '-' or ')' as part of list of fixed set elements.";
    case 7:
      if (type == "n") {
        return maximum_ ? "Expecting 'SIZE <coef>' or 'READ ELEMENTS FROM ...'."
                        : "Expecting ';' or 'READ ELEMENTS FROM ...'.";
      }
      return maximum_ ? "Expecting '(', 'SIZE <coef>' or 'READ ELEMENTS FROM ...'."
                      : "Expecting '(', ';' or 'READ ELEMENTS FROM ...'.";
    case 8: return "Expecting integer coefficient name.";
    case 20: return "Expecting ';'.";
    case 22: return "Expecting a SET qualifier 'INTERTEMPORAL' or 'NON_INTERTEMPORAL'.";
    case 23: return "Expecting ')'.";
    case 31: return "Expecting intertemporal element stem.";
    case 32: return "Expecting '[' as part of intertemporal element specification.";
    case 33:
      return !coefficient_seen_ && !minus_seen_ ? "Expecting coefficient or integer."
                                                : "Expecting integer.";
    case 34:
      return integer_seen_ ? "Expecting ']' as part of intertemporal element specification."
                           : "Expecting '+', '-' or ']' as part of intertemporal element.";
    case 35:
      return first_bound_ ? "Expecting '-' or ')' as part of intertemporal element specification."
                          : "Expecting ')' as part of intertemporal element specification.";
    case 41: return "Expecting first set name as part of set complement statement.";
    case 42: return "Expecting '-' aspart of set complement statement.";
    case 43: return "Expecting second set name as part of set complement statement.";
    default: return "";
  }
}

// A token its state does not take: the window, then the state's expectation.
// Waiting for ELEMENTS the keyword is expected; inside the location clause
// the window says it all.
bool SetCheck::misfit() {
  // An error token gets no window from here, just the line on what was expected.
  if (tok_.type != kTokError && !tok_.syntax_at(0)) return false;
  if (state_ == 12) return tok_.say(" Expecting '%s'.", kNoFormat, kNoFormat, "ELEMENTS");
  if (state_ == 13) return true;
  const std::string line = expectation();
  if (line.empty()) return fail_internal_inf(kName, "E-Unexpected message state", errmes_);
  return tok_.say("%s", kNoFormat, kNoFormat, line.substr(0, kExpectationWidth));
}

void SetCheck::run() {
  // The entry may hold values from an earlier faulty statement, so each field is reset: no name,
  // no elements, size 0, element names unknown ("u") and type non-intertemporal ("n").
  t_.STNM[n()] = std::string(kNameWidth, ' ');
  t_.ELAD[n()] = 0;
  t_.SZUB[n()] = 0;
  t_.STELST[n()] = "u";
  t_.STLB[n()] = std::string(80, ' ');
  t_.STTP[n()] = "n";
  out_ = SetStatementValues{};
  while (true) {
    if (!again_ && !tok_.next()) {
      error_passed_on(kName, errmes_);
      return;
    }
    again_ = false;
    if (tok_.type == kTokEnd) eot_ = 1;
    // The statement ended without ';' or the tokenizer failed. Neither can be handed to a state,
    // so the expectation is reported and the check ends.
    if (tok_.type == kTokEnd || tok_.type == kTokError) {
      misfit();
      error_passed_on(kName, errmes_);
      return;
    }
    const Step step = dispatch();
    // One test after dispatch covers all the state methods, which may simply return when errmes_
    // is set; the trace is added here once.
    if (is_error(errmes_)) {
      error_passed_on(kName, errmes_);
      return;
    }
    if (step == Step::kReturn) return;
  }
}

SetCheck::Step SetCheck::dispatch() {
  switch (state_) {
    case 1: return set_name();
    case 2: return after_name();
    case 3: return size();
    case 4: return element_name();
    case 5: return after_element();
    case 7: return after_size();
    case 8: return size_coefficient();
    case 12: {
      int mismatch = 0;
      MRSXW(tok_.text, tok_.type, 0, tok_.pos, "ELEMENTS", tok_.unit(), mismatch,
            tok_.at().icm, *tok_.at().store, true, errmes_);
      if (mismatch != 0 || is_error(errmes_)) return Step::kReturn;
      state_ = 13;
      // The location clause has a small state machine of its own, started afresh here and moved on
      // by element_source one token at a time.
      location_substate_ = 1;
      return Step::kNext;
    }
    case 13: return element_source();
    // The element forms and the size coefficient all come to this state, where just ';' is left to
    // read.
    case 20:
      if (!tok_.is_operator(";")) {
        misfit();
        return Step::kReturn;
      }
      close();
      return Step::kReturn;
    case 22:
    case 23: return qualifier();
    case 31: return stem();
    case 32:
      if (!tok_.is_operator("[")) {
        misfit();
        return Step::kReturn;
      }
      coefficient_seen_ = integer_seen_ = minus_seen_ = false;
      sign_ = 1;
      state_ = 33;
      return Step::kNext;
    case 33: return bound_term();
    case 34: return after_bound_term();
    case 35: return after_bound();
    case 41: return operand(true);
    case 42: return set_operator();
    case 43: return operand(false);
    default:
      fail_internal_inf(kName, "E-Unexpected state", errmes_);
      return Step::kReturn;
  }
}

SetCheck::Step SetCheck::set_name() {
  // One qualifier is allowed: once qualifier_read_ is set, '(' is no longer taken here and is a
  // misfit.
  if (!qualifier_read_ && tok_.is_operator("(")) {
    state_ = 22;
    return Step::kNext;
  }
  // Whole-number tokens are let through so that a name such as 2reg gets the message about its
  // first letter instead of a general misfit.
  if (tok_.type != kTokName && tok_.type != kTokWhole) {
    misfit();
    return Step::kReturn;
  }
  if (!is_letter(tok_.text[0])) {
    // The pattern used for faults that do not end the check: the two calls give false when the
    // report itself fails, and just then is the check left. A printed report clears the OK flag,
    // and reading goes on to find more faults.
    if (!tok_.syntax_at(0) || !tok_.say(" Set names must begin with a letter.")) {
      return Step::kReturn;
    }
  }
  if (static_cast<int>(tok_.text.size()) > kNameWidth) {
    if (!tok_.syntax_at(0) ||
        !tok_.say(" Set names are restricted to %i characters.", kNoFormat, kNoFormat, " ", " ",
                  " ", kNameWidth)) {
      return Step::kReturn;
    }
  }
  int found = 0;
  int position = 0;
  // By the whole name: one too long is no set whose first characters it shares.
  t_.set_names.find(tok_.text, t_.MMNST, t_.STNM, t_.NUMST, found, position, errmes_);
  if (is_error(errmes_)) return Step::kReturn;
  if (found == 1) {
    if (!tok_.semantic_at(0) || !tok_.say(" This has already been used as a set.")) {
      return Step::kReturn;
    }
  }
  // Stored even when faulty, so that later messages about this set have a name to print.
  t_.STNM[n()] = pad_text(tok_.text, kNameWidth);
  state_ = 2;
  return Step::kNext;
}

SetCheck::Step SetCheck::qualifier() {
  // State 23 comes after the qualifier word and takes its ')'; it then goes back to state 1, where
  // the set name is due.
  if (state_ == 23) {
    if (!tok_.is_operator(")")) {
      misfit();
      return Step::kReturn;
    }
    qualifier_read_ = true;
    state_ = 1;
    return Step::kNext;
  }
  if (tok_.type != kTokName) {
    misfit();
    return Step::kReturn;
  }
  if (tok_.is("INTERTEMPORAL") || tok_.is("NON_INTERTEMPORAL")) {
    t_.STTP[n()] = tok_.is("INTERTEMPORAL") ? "i" : "n";
    qualifier_valid_ = true;
  } else {
    // Type "u" stands for a qualifier not recognised. after_size then takes both an intertemporal
    // range and the ordinary endings, so one wrong word does not bring a second report.
    t_.STTP[n()] = "u";
    if (!tok_.semantic_at(0) ||
        !tok_.say(" Unexpected SET qualifier. Expected 'INTERTEMPORAL' or",
                  " 'NON_INTERTEMPORAL'.")) {
      return Step::kReturn;
    }
  }
  state_ = 23;
  return Step::kNext;
}

SetCheck::Step SetCheck::after_name() {
  // Information has to come before MAXIMUM; after it the same token is a misfit.
  if (tok_.type == kTokInformation && !maximum_) {
    if (!information_) {
      t_.STLB[n()] = pad_text(tok_.text, 80);
      information_ = true;
      return Step::kNext;
    }
    if (!tok_.syntax_at(0) ||
        !tok_.say(" More than one lot of information given.  All but the first are ignored.")) {
      return Step::kReturn;
    }
    return Step::kNext;
  }
  if (tok_.is_operator("(") && !maximum_) {
    // A list of names gives a fixed size, counted as the names arrive and stored at ')'. The
    // stores of earlier names are emptied first because the checks for repeats rely on them.
    out_.size_source = 'f';
    t_.STELST[n()] = "f";
    clear_elements();
    state_ = 4;
    return Step::kNext;
  }
  if (tok_.is_operator("=") && !maximum_) {
    // MRSIQ examines what follows '=' for a condition, but state 41 still needs to read those same
    // tokens; the pair MRSSRP and MRSRRP stands around the call for that reason.
    MRSSRP();
    int errflg = 0;
    int isquan = 0;
    MRSIQ(3, errflg, isquan, tok_.at().icm, *tok_.at().store, tok_.at().cmend, true, errmes_);
    if (is_error(errmes_) || errflg != 0) return Step::kReturn;
    MRSRRP(errmes_);
    if (is_error(errmes_)) return Step::kReturn;
    if (isquan == 1) {
      // The mark tells the caller that the set is defined by a condition; the check ends here
      // without a set being added.
      out_.condition = 1;
      if (tok_.semantic_at(0)) {
        tok_.say(" At present, sets defined by %s",
                 "\\n  allowed in \"extra\" statements (that is, those on %s).", kNoFormat,
                 "a condition are not", "a Command file");
      }
      return Step::kReturn;
    }
    state_ = 41;
    return Step::kNext;
  }
  if (tok_.type == kTokName) {
    if (tok_.is("SIZE")) {
      state_ = 3;
      // After MAXIMUM the source of the size is left open, since the number is just an upper
      // limit; the clause that follows settles it.
      if (!maximum_) out_.size_source = 'f';
    } else if (tok_.is("MAXIMUM")) {
      maximum_ = true;
    } else {
      // Another word, such as READ, starts the next clause, so the same token is dispatched again
      // in state 7.
      state_ = 7;
      again_ = true;
    }
    return Step::kNext;
  }
  misfit();
  return Step::kReturn;
}

SetCheck::Step SetCheck::size() {
  if (tok_.type == kTokWhole) {
    int value = 0;
    // The length is tested before the conversion, since a longer number might not fit an int. The
    // report is made and 0 is stored so that reading can go on.
    if (static_cast<int>(tok_.text.size()) > kMostDigits) {
      if (!tok_.syntax_at(0) ||
          !tok_.say(" Set sizes are restricted to %i characters.", kNoFormat, kNoFormat, " ",
                    " ", " ", kMostDigits)) {
        return Step::kReturn;
      }
    } else {
      VXCHTI(tok_.text, value, errmes_);
      if (is_error(errmes_)) return Step::kReturn;
      if (value == 0 &&
          (!tok_.semantic_at(0) || !tok_.say(" At present, size zero is not allowed."))) {
        return Step::kReturn;
      }
    }
    t_.SZUB[n()] = value;
    state_ = 7;
    return Step::kNext;
  }
  if (tok_.type == kTokReal) {
    if (tok_.syntax_at(0)) tok_.say(" Set sizes cannot contain a decimal point.");
    return Step::kReturn;
  }
  if (tok_.type == kTokName) {
    // A name in place of a number is the coefficient that gives the size; it is dispatched again
    // so that state 8 looks it up.
    out_.size_source = 'c';
    state_ = 8;
    again_ = true;
    return Step::kNext;
  }
  misfit();
  return Step::kReturn;
}

// The faults of a coefficient that gives a set's size or a bound, in order,
// stopping at the first; false when one was reported (or the report failed).
bool SetCheck::coefficient_faults(int c) {
  const CoefficientTable& co = x_.coefficients;
  const char* fault = nullptr;
  if (co.CSTP[at(c)] != "i") {
    fault = " This is not an integer coefficient.";
  } else if (co.argument_counts[at(c)] != 0) {
    fault = " Set size coefficients must have no arguments.";
  } else if (co.CSDI[at(c)] != 0) {
    fault = " Set size coefficients must be parameters.";
  }
  if (fault == nullptr) return true;
  if (tok_.semantic_at(0)) tok_.say(fault);
  return false;
}

SetCheck::Step SetCheck::size_coefficient() {
  if (tok_.type != kTokName) {
    misfit();
    return Step::kReturn;
  }
  // Set before the look-up so that an unknown or unsuitable coefficient still leaves the check
  // waiting for ';'.
  state_ = 20;
  const CoefficientTable& co = x_.coefficients;
  int found = 0;
  int position = 0;
  GICFD(tok_.text, co.MMNCS, co.names, 1, co.NUMCS, found, position, errmes_);
  if (is_error(errmes_)) return Step::kReturn;
  if (found == 0) {
    if (tok_.semantic_at(0)) tok_.say(" Unknown coefficient.");
    return Step::kNext;
  }
  // A coefficient with a fault is not recorded, so close does not go on to judge it.
  if (coefficient_faults(position)) out_.size_coefficient = position;
  return Step::kNext;
}

SetCheck::Step SetCheck::after_size() {
  const std::string& type = t_.STTP[n()];
  // An intertemporal set must give its range here; type "u" may give one or go on with the other
  // endings.
  if (type == "i" || type == "u") {
    if (tok_.is_operator("(")) {
      first_bound_ = true;
      single_bound_ = true;
      state_ = 31;
      return Step::kNext;
    }
    if (type == "i") {
      misfit();
      return Step::kReturn;
    }
  }
  // A size alone is a complete definition: the names stay unknown ("u"). After MAXIMUM more is
  // needed, because a limit does not fix the size.
  if (tok_.is_operator(";") && !maximum_) {
    close();
    return Step::kReturn;
  }
  if (tok_.is("READ")) {
    t_.STELST[n()] = "r";
    // SIZE n before READ keeps the size fixed; with no size, or with just a maximum, the size
    // comes from the elements read.
    if (out_.size_source != 'f') out_.size_source = 'e';
    state_ = 12;
    return Step::kNext;
  }
  // The form MAXIMUM SIZE n SIZE coef: n stays in SZUB as the limit and the coefficient gives the
  // actual size.
  if (maximum_ && tok_.is("SIZE")) {
    out_.size_source = 'c';
    state_ = 8;
    return Step::kNext;
  }
  misfit();
  return Step::kReturn;
}

// The clause after READ ELEMENTS: once complete, the file and header are the
// set's source and ';' is due (the token that completed it may be that ';').
SetCheck::Step SetCheck::element_source() {
  // The call moves location_substate_ on and fills location_; false means that the clause cannot
  // be completed and the check ends.
  if (!tok_.read_location(location_substate_, x_.files(), location_)) return Step::kReturn;
  if (location_.complete == 0) return Step::kNext;
  out_.element_file = location_.file;
  out_.element_header = location_.header;
  state_ = 20;
  again_ = location_.used == 0;
  return Step::kNext;
}

void SetCheck::clear_elements() {
  count_ = 0;
  element_keys_.clear();
  numbered_.clear();
  ranges_.clear();
}

// More names than a 4-byte element index holds cannot be placed: refused
// before any of them is written.
bool SetCheck::too_many_elements(std::int64_t more) {
  // Added in 64 bits, because the sum itself could overflow an int: a total of 2147483000 with 600
  // names made and 100 to come gives 2147483700, which is over the limit of 2147483647.
  if (std::int64_t{x_.element_total} + count_ + more <= INT_MAX) return false;
  print_then_fail(kName, {"\\n \\%\\% The sets would have more than 2147483647 element names."},
                  "E-Too many element names", errmes_);
  return true;
}

// The next name of the set, written to the element store file. A range or
// a set expression may make many millions of names: each is a safe point
// for a stop signal.
bool SetCheck::write_element(const std::string& name) {
  if (stopped_by_signal(kName.c_str(), errmes_) || too_many_elements(1)) return false;
  // Raised before the write because records count from 1: the first name goes to element_total +
  // 1, the very place that close stores in ELAD. If the two differed, the set would be read back
  // shifted.
  ++count_;
  MRPTRC(extra_statement_words().element_store_unit, x_.element_total + count_,
         pad_text(name, kNameWidth), errmes_);
  return !is_error(errmes_);
}

// A name listed in the statement: written, and kept for the checks of the
// names that follow it.
bool SetCheck::store_element(const std::string& name) {
  // Taken before the write raises count_, so that it is the place of this name counted from 0, as
  // in Range.
  const int index = count_;
  if (!write_element(name)) return false;
  const std::string key = name_key(name);
  element_keys_.insert(key);
  const std::size_t digits = number_start(key);
  // Longer numbers are left out: they might not fit an int, and no range can make them, since its
  // ends have at most nine digits. The whole name is still in element_keys_.
  if (digits < key.size() && key.size() - digits <= static_cast<std::size_t>(kMostDigits)) {
    numbered_[key.substr(0, digits)].emplace(std::stoi(key.substr(digits)), index);
  }
  return true;
}

// Whether NAME is one that a range of this statement has made.
bool SetCheck::in_earlier_range(const std::string& name) const {
  const std::string key = name_key(name);
  const std::size_t digits = number_start(key);
  const std::size_t width = key.size() - digits;
  // Names without a number, or with more than nine digits, cannot come from a range; the test also
  // keeps std::stoi within int.
  if (width == 0 || width > static_cast<std::size_t>(kMostDigits)) return false;
  const auto same_stem = ranges_.find(key.substr(0, digits));
  if (same_stem == ranges_.end()) return false;
  const std::string number = key.substr(digits);
  const int v = std::stoi(number);
  for (const Range& r : same_stem->second) {
    if (v < r.first || v > r.last) continue;
    // The number must also be written as the range writes it. The range a08 - a11 has width 2, so
    // a10 matches and a9 does not; a8 - a11 has width 0, so a10 matches and a010 does not.
    if (r.width != 0 ? width == static_cast<std::size_t>(r.width) : number[0] != '0') return true;
  }
  return false;
}

// Reports each earlier name of STEM with a number in N1 + 1 .. N2, listed or
// made by a range, in the order of the list; false when a report failed.
bool SetCheck::report_earlier(const std::string& stem, int n1, int n2,
                              const std::function<std::string(int)>& name_for) {
  const std::string key = upper_case(stem);
  std::vector<std::pair<int, int>> listed;  // place, number
  if (const auto same_stem = numbered_.find(key); same_stem != numbered_.end()) {
    const std::multimap<int, int>& numbers = same_stem->second;
    // upper_bound leaves out n1 itself, the name that opens the new range, which has just been
    // stored and would otherwise be reported as its own repeat.
    for (auto k = numbers.upper_bound(n1); k != numbers.end() && k->first <= n2; ++k) {
      listed.emplace_back(k->second, k->first);
    }
  }
  // The map gives the names by number, but the reports follow the list, so they are sorted by
  // place.
  std::sort(listed.begin(), listed.end());
  auto next_listed = listed.begin();
  const auto report = [&](int v) {
    return tok_.semantic_at(dash_pos_) &&
           tok_.say(" '%s' has been used for an earlier element of this set.", kNoFormat,
                    kNoFormat, name_for(v));
  };
  // Reports the listed names that stand before PLACE and leaves next_listed behind them. Called
  // before each range and once at the end, it merges listed and generated names without reporting
  // one twice.
  const auto report_listed_before = [&](int place) {
    for (; next_listed != listed.end() && next_listed->first < place; ++next_listed) {
      if (!report(next_listed->second)) return false;
    }
    return true;
  };
  if (const auto same_stem = ranges_.find(key); same_stem != ranges_.end()) {
    for (const Range& r : same_stem->second) {
      // Ranges are kept in the order they were made, so first_index rises from one to the next, as
      // the merge needs.
      if (!report_listed_before(r.first_index)) return false;
      // Each report is a message: a safe point for a stop signal.
      for (int v = std::max(r.first, n1 + 1); v <= std::min(r.last, n2); ++v) {
        if (!report(v)) return false;
      }
    }
  }
  // No place reaches INT_MAX, so this reports the listed names left after the last range.
  return report_listed_before(INT_MAX);
}

bool SetCheck::read_element(int set, int k, std::string& name) {
  if (stopped_by_signal(kName.c_str(), errmes_)) return false;
  name.assign(kNameWidth, ' ');
  // Names of a set stand in consecutive records and K counts from 1: with ELAD 41 the third name
  // is record 43.
  MRGTRC(extra_statement_words().element_store_unit, t_.ELAD[at(set)] + k - 1, name, errmes_);
  return !is_error(errmes_);
}

SetCheck::Step SetCheck::element_name() {
  if (tok_.type == kTokName || tok_.type == kTokWhole) {
    if (!is_letter(tok_.text[0]) &&
        (!tok_.syntax_at(0) || !tok_.say(" Set element names must begin with a letter."))) {
      return Step::kReturn;
    }
    if (static_cast<int>(tok_.text.size()) > kNameWidth &&
        (!tok_.semantic_at(0) ||
         !tok_.say(" Set element names are restricted to %i characters.", kNoFormat, kNoFormat,
                   " ", " ", " ", kNameWidth))) {
      return Step::kReturn;
    }
    // The closing name of a range is not tested on its own, because expand_range makes it as the
    // last generated name and checks it there with the others.
    if (range_pending_) {
      if (!expand_range(tok_.text)) return Step::kReturn;
    } else {
      const bool used =
          element_keys_.count(name_key(tok_.text)) != 0 || in_earlier_range(tok_.text);
      if (used && (!tok_.semantic_at(0) ||
                   !tok_.say(" This name has been used for an earlier element of this set."))) {
        return Step::kReturn;
      }
      if (!store_element(tok_.text)) return Step::kReturn;
      // Set for a single name and not for the end of a range, so a '-' straight after a range
      // counts from that range's first name again.
      previous_ = tok_.text;
    }
    state_ = 5;
    return Step::kNext;
  }
  // An empty list is allowed only before the first name; a ')' after a comma is a misfit.
  if (tok_.is_operator(")") && count_ == 0) {
    t_.SZUB[n()] = 0;
    state_ = 20;
    return Step::kNext;
  }
  misfit();
  return Step::kReturn;
}

SetCheck::Step SetCheck::after_element() {
  if (tok_.is_operator(",")) {
    range_pending_ = false;
    state_ = 4;
  } else if (tok_.is_operator(")")) {
    // The size is what was actually written, range names included.
    t_.SZUB[n()] = count_;
    state_ = 20;
  } else if (tok_.is_operator("-")) {
    range_pending_ = true;
    // Kept because faults of a range show up after its second name is read but are reported at the
    // dash.
    dash_pos_ = tok_.pos;
    state_ = 4;
  } else {
    misfit();
    return Step::kReturn;
  }
  return Step::kNext;
}

// The names between the previous element P and LAST: a common stem, then
// increasing numbers of matching widths. Every fault is reported at the '-'
// and generates nothing.
bool SetCheck::expand_range(const std::string& last) {
  // Both ends as written: a name too long, already reported, is not cut to
  // meet the other end.
  const std::string p = previous_;
  const std::string t = last;
  auto fault = [&](const std::string& f1, const std::string& f2 = kNoFormat, int i1 = 0) {
    return tok_.semantic_at(dash_pos_) && tok_.say(f1, f2, kNoFormat, " ", " ", " ", i1);
  };
  std::size_t c = 0;
  while (c < p.size() && c < t.size() && p[c] == t[c]) ++c;
  if (c == 0) return fault(" Element names before and after this have no common stem.");
  // Digits shared by both names belong to the number and not to the stem: reg10 and reg12 agree in
  // "reg1", and stepping back over the 1 gives the stem "reg" with the numbers 10 and 12.
  std::size_t s = c;
  while (s > 0 && is_digit(p[s - 1])) --s;
  // One name ends with the stem, as in reg - reg5, so it has no number to count from or to.
  if (s >= p.size() || s >= t.size()) {
    return fault(" Expected at least one digit after common stem in names",
                 " before and after this.");
  }
  const std::string stem = p.substr(0, s);
  const std::string d1 = p.substr(s);
  const std::string d2 = t.substr(s);
  if (!std::all_of(d1.begin(), d1.end(), is_digit) ||
      !std::all_of(d2.begin(), d2.end(), is_digit)) {
    return fault(" Expected digits only after common stem in names", " before and after this.");
  }
  if (static_cast<int>(d1.size()) > kMostDigits || static_cast<int>(d2.size()) > kMostDigits) {
    return fault(kIntegerDigits, kNoFormat, kMostDigits);
  }
  int n1 = 0;
  int n2 = 0;
  VXCHTI(d1, n1, errmes_);
  if (!is_error(errmes_)) VXCHTI(d2, n2, errmes_);
  if (is_error(errmes_)) return false;
  if (n1 >= n2) {
    return fault(" After the common stem, expected first integer to be less",
                 " than the second.");
  }
  // Equal widths fit, and so do numbers without leading zeros: a8 - a11 and a08 - a11 pass, a08 -
  // a111 does not. A single 0 counts as unpadded, so a0 - a11 passes.
  const bool match = d1.size() == d2.size() ||
                     (d1.size() < d2.size() && !(d1[0] == '0' && d1.size() > 1) && d2[0] != '0');
  if (!match) {
    if (!fault(" Digits before and after the common stem do not match.")) return false;
    // Rebuilds the range from the plain values: a008 - a11 leads to the advice 'a8 - a11' or 'a08
    // - a11'. The second form is offered just when the first number is the shorter.
    const std::string a = std::to_string(n1);
    const std::string b = std::to_string(n2);
    std::string line = "   Expected '" + stem + a + " - " + stem + b + "'";
    if (a.size() < b.size()) {
      line += " or '" + stem + std::string(b.size() - a.size(), '0') + a + " - " + stem + b + "'";
    }
    return tok_.say("%s", kNoFormat, kNoFormat, line.substr(0, kExpectationWidth));
  }
  auto name_for = [&](int v) {
    std::string digits = std::to_string(v);
    // Equal widths mean padded names: in a08 - a11 the value 9 becomes a09. Otherwise the number
    // is written plainly.
    if (d1.size() == d2.size() && digits.size() < d1.size()) {
      digits.insert(0, d1.size() - digits.size(), '0');
    }
    return stem + digits;
  };
  // Both tests come before the first write. The first name is already stored, so n2 - n1 more are
  // needed. A repeated name is reported but does not stop the range; false from report_earlier
  // means that a report failed.
  if (!report_earlier(stem, n1, n2, name_for) || too_many_elements(std::int64_t{n2} - n1)) {
    return false;
  }
  // Recorded before the loop, while count_ is still the place of the first generated name. If a08
  // was the fourth name, a08 - a11 is kept as 9, 11, width 2, place 4.
  ranges_[upper_case(stem)].push_back(
      {n1 + 1, n2, d1.size() == d2.size() ? static_cast<int>(d1.size()) : 0, count_});
  for (int v = n1 + 1; v <= n2; ++v) {
    if (!write_element(name_for(v))) return false;
  }
  return true;
}

SetCheck::Step SetCheck::stem() {
  if (tok_.type != kTokName) {
    misfit();
    return Step::kReturn;
  }
  if (static_cast<int>(tok_.text.size()) > kStemWidth &&
      (!tok_.syntax_at(0) || !tok_.say(" Intertemporal element stem names are ",
                                       "restricted to %i characters.", kNoFormat, " ", " ", " ",
                                       kStemWidth))) {
    return Step::kReturn;
  }
  const std::string stem = pad_text(tok_.text, kStemWidth);
  if (first_bound_) {
    // The stem of the first bound is the one kept; the second is compared with it regardless of
    // case and then dropped.
    first_stem_ = stem;
  } else if (!same_text(stem, first_stem_) &&
             (!tok_.semantic_at(0) || !tok_.say(" Intertemporal elements stems are different."))) {
    return Step::kReturn;
  }
  state_ = 32;
  return Step::kNext;
}

SetCheck::Step SetCheck::bound_term() {
  // The same code reads both bounds; these references choose which pair of values it fills.
  int& coefficient = first_bound_ ? out_.start_coefficient : out_.end_coefficient;
  int& offset = first_bound_ ? out_.start_offset : out_.end_offset;
  // A coefficient may only open the bound: after a minus sign or another coefficient just an
  // integer fits.
  if (tok_.type == kTokName && !coefficient_seen_ && !minus_seen_) {
    const CoefficientTable& co = x_.coefficients;
    int found = 0;
    char kind = ' ';
    int number = 0;
    MRSMCV(tok_.text, found, kind, number, co.MMNCS, co.NUMCS, co.names,
           static_cast<int>(x_.variables.size()), static_cast<int>(x_.variables.size()),
           x_.variables, errmes_);
    if (is_error(errmes_)) return Step::kReturn;
    if (found == 0 || kind != 'c') {
      const char* fault =
          found != 0 && kind == 'v' ? " Variables are not expected here." : " Unknown coefficient.";
      if (!tok_.semantic_at(0) || !tok_.say(fault)) return Step::kReturn;
    } else {
      coefficient = number;
      offset = 0;
      // The result is not used because a fault, once reported, does not end the check; a failed
      // report shows in errmes_.
      coefficient_faults(number);
      if (is_error(errmes_)) return Step::kReturn;
    }
    coefficient_seen_ = true;
    state_ = 34;
    return Step::kNext;
  }
  if (tok_.type == kTokWhole && !integer_seen_) {
    int value = 0;
    if (static_cast<int>(tok_.text.size()) > kMostDigits) {
      if (!tok_.semantic_at(0) ||
          !tok_.say(kIntegerDigits, kNoFormat, kNoFormat, " ", " ", " ", kMostDigits)) {
        return Step::kReturn;
      }
    } else {
      VXCHTI(tok_.text, value, errmes_);
      if (is_error(errmes_)) return Step::kReturn;
    }
    // A bound is a coefficient plus an offset, with coefficient 0 for a plain number: [-3] gives 0
    // and -3, and [c - 2] gives the number of c and -2.
    offset = sign_ * value;
    if (!coefficient_seen_) coefficient = 0;
    integer_seen_ = true;
    state_ = 34;
    return Step::kNext;
  }
  if (tok_.is_operator("-") && !minus_seen_) {
    minus_seen_ = true;
    sign_ = -1;
    return Step::kNext;
  }
  misfit();
  return Step::kReturn;
}

SetCheck::Step SetCheck::after_bound_term() {
  if (tok_.is_operator("]")) {
    state_ = 35;
    return Step::kNext;
  }
  // One signed integer may follow the coefficient; after an integer just ']' is taken.
  if ((tok_.is_operator("+") || tok_.is_operator("-")) && !integer_seen_) {
    sign_ = tok_.is_operator("+") ? 1 : -1;
    state_ = 33;
    return Step::kNext;
  }
  misfit();
  return Step::kReturn;
}

SetCheck::Step SetCheck::after_bound() {
  // The second bound goes through the same states from the stem on; a second '-' is refused
  // because first_bound_ is then false.
  if (tok_.is_operator("-") && first_bound_) {
    first_bound_ = false;
    single_bound_ = false;
    state_ = 31;
    return Step::kNext;
  }
  if (tok_.is_operator(")")) {
    if (!end_of_range()) return Step::kReturn;
    state_ = 20;
    return Step::kNext;
  }
  misfit();
  return Step::kReturn;
}

bool SetCheck::end_of_range() {
  // A single element is a range that starts and ends at the same bound, so later code needs no
  // special case.
  if (ok() && single_bound_) {
    out_.end_coefficient = out_.start_coefficient;
    out_.end_offset = out_.start_offset;
  }
  const int size = t_.SZUB[n()];
  // Meaningful only when both bounds use the same coefficient, which then cancels: [c] to [c + 4]
  // has offsets 0 and 4, thus 5 elements.
  const int count = out_.end_offset - out_.start_offset + 1;
  const bool same = out_.start_coefficient == out_.end_coefficient;
  // The size was given as a plain SIZE, so the range must have a fixed count and that count must
  // equal it.
  if (out_.size_source == 'f') {
    if (ok() && same && count != size) {
      if (!tok_.semantic_at(0) ||
          !tok_.say(" Number of elements %i does not agree with set size %i ", "specified.",
                    kNoFormat, " ", " ", " ", count, size)) {
        return false;
      }
    } else if (ok() && !same) {
      if (!tok_.semantic_at(0) ||
          !tok_.say(" Set size fixed but not a fixed number of elements.",
                    "\\n  [ Use 'MAXIMUM SIZE', not 'SIZE'. ]")) {
        return false;
      }
    }
  } else if (out_.start_coefficient < 0 || !same) {
    // Different coefficients leave the count open until their values are known, so the size
    // follows from the bounds and the stated number stays a maximum.
    out_.size_source = 'i';
  } else {
    // A maximum was given but the count is fixed after all: the set is treated as fixed in size,
    // and the number must match exactly.
    out_.size_source = 'f';
    if (ok() && count != size &&
        (!tok_.semantic_at(0) ||
         !tok_.say(" The fixed number %i of elements does not agree with the",
                   "\\n  MAXIMUM SIZE %i specified. ", "[ Use just 'SIZE', not 'MAXIMUM SIZE'. ]",
                   " ", " ", " ", count, size))) {
      return false;
    }
  }
  // Bounds written as numbers fix the names now; names from coefficients
  // are tested by the set builder.
  const bool numbers = out_.start_coefficient == 0 && out_.end_coefficient == 0;
  if (ok() && numbers && count > 0 &&
      stem_form(trim_right(first_stem_), out_.start_offset, count) == StemForm::kTooLong &&
      (!tok_.semantic_at(0) || !tok_.say(" " + kStemNamesTooLong[0], kStemNamesTooLong[1],
                                         kNoFormat, std::string(trim_right(t_.STNM[n()]))))) {
    return false;
  }
  if (ok()) {
    // Left at "u" for a faulty statement; "i" tells later steps that the names are built from the
    // stem and the bounds.
    t_.STELST[n()] = "i";
    out_.stem = first_stem_;
  }
  return true;
}

SetCheck::Step SetCheck::operand(bool first) {
  if (tok_.type != kTokName) {
    misfit();
    return Step::kReturn;
  }
  int number = 0;
  MRSMST(tok_.text, tok_.pos, t_.MMNST, t_.NUMST, t_.STNM, &t_.set_names, 0, 0, 0, {}, 0, tok_.unit(), number,
         tok_.at().icm, *tok_.at().store, true, errmes_);
  if (is_error(errmes_)) return Step::kReturn;
  (first ? first_ : second_) = number;
  // A number not above 0 means that no set was found; it must be tested before it is used as an
  // index, here and in the tests below.
  if (number > 0 && t_.STTP[at(number)] == "i" &&
      (!tok_.semantic_at(0) || !tok_.say(kIntertemporalOperand[0], kIntertemporalOperand[1]))) {
    return Step::kReturn;
  }
  if (first) {
    if (t_.STTP[n()] == "i" && qualifier_valid_ &&
        (!tok_.semantic_at(0) ||
         !tok_.say(" The set qualifier 'INTERTEMPORAL' is not allowed in SET",
                   "\\n  statements of the form \"set1 = set2 %s set3\".", kNoFormat,
                   "-/UNION/INTERSECT"))) {
      return Step::kReturn;
    }
    state_ = 42;
    return Step::kNext;
  }
  state_ = 20;
  // A complement needs the second set to be declared as a subset of the first, directly or through
  // other sets; VXISS looks for such a chain in the subset relations.
  if (out_.operation == 'c' && first_ > 0 && second_ > 0) {
    std::vector<int> chain;
    int issub = 0;
    int level = 0;
    VXISS(second_, first_, t_.MMNSS, t_.NUMSS, t_.SSLTSN, t_.SSBGSN, t_.subset_relations, issub, level, 0, chain,
          errmes_);
    if (is_error(errmes_)) return Step::kReturn;
    if (issub == 0 && (!tok_.semantic_at(0) ||
                       !tok_.say(" Set '%t' is not a subset of set '%t'.", kNoFormat, kNoFormat,
                                 t_.STNM[at(second_)], t_.STNM[at(first_)]))) {
      return Step::kReturn;
    }
  }
  // A complement's names come from both operands' names, or, when the first
  // set's names are unknown, from none: a second set without names is
  // refused only beside a first set with names.
  const bool complement = out_.operation == 'c';
  if (second_ > 0 && t_.STELST[at(second_)] == "u" &&
      (!complement || (first_ > 0 && t_.STELST[at(first_)] != "u")) &&
      (!tok_.semantic_at(0) ||
       !tok_.say(complement ? kUnknownComplementElements : kUnknownElements[0],
                 kUnknownElements[1], "\\n   But this set '%t' has unknown elements.",
                 t_.STNM[at(second_)]))) {
    return Step::kReturn;
  }
  // A faulty statement may have an operand numbered 0, which build_expression would use as an
  // index, so it is not called then.
  if (ok() && !build_expression()) return Step::kReturn;
  // For a set expression the bound fields carry other things: the coefficients hold a code for the
  // operation and the offsets the two set numbers. The codes are negative so that close, which
  // looks at coefficients above 0, passes them by.
  const int code = out_.operation == 'c' ? -100 : out_.operation == 'u' ? -110 : -120;
  out_.start_coefficient = out_.end_coefficient = code;
  out_.start_offset = first_;
  out_.end_offset = second_;
  return enter_implied_subsets() ? Step::kNext : Step::kReturn;
}

SetCheck::Step SetCheck::set_operator() {
  if (tok_.is_operator("-")) {
    out_.operation = 'c';
  } else if (tok_.is("UNION") || tok_.is("INTERSECT")) {
    out_.operation = tok_.is("UNION") ? 'u' : 'i';
    // Union and intersection need the names of both sets, so the first is tested as soon as the
    // operator is known. A complement with an unknown first set is allowed.
    if (first_ > 0 && t_.STELST[at(first_)] == "u" &&
        (!tok_.semantic_at(0) ||
         !tok_.say(kUnknownElements[0], kUnknownElements[1],
                   "\\n   But the earlier set '%t' has unknown elements.", t_.STNM[at(first_)]))) {
      return Step::kReturn;
    }
  } else {
    misfit();
    return Step::kReturn;
  }
  state_ = 43;
  return Step::kNext;
}

// The new set from its two operands: its names at once when both operands'
// names are known, else what the set builder needs to compute them.
bool SetCheck::build_expression() {
  const int a = first_;
  const int b = second_;
  // "f" means that the names are already in the element store file; if one operand lacks them, the
  // names can't be worked out here.
  const bool known = t_.STELST[at(a)] == "f" && t_.STELST[at(b)] == "f";
  const char op = out_.operation;
  out_.size_source = op == 'c' ? 'C' : op == 'u' ? 'U' : 'I';
  // The new set keeps the type when both operands agree in it; otherwise it is "u".
  t_.STTP[n()] = t_.STTP[at(a)] == t_.STTP[at(b)] ? t_.STTP[at(a)] : "u";
  if (!known) {
    // Without names just an upper limit is known. For operands of up to 10 and 4 names it is 10
    // for a complement, 14 for a union and 4 for an intersection.
    const int sa = t_.SZUB[at(a)];
    const int sb = t_.SZUB[at(b)];
    if (op == 'c') {
      t_.SZUB[n()] = sa;
      t_.STELST[n()] = t_.STELST[at(a)] == "u" ? "u" : "C";
    } else {
      t_.SZUB[n()] = op == 'u' ? sa + sb : std::min(sa, sb);
      t_.STELST[n()] = op == 'u' ? "U" : "I";
    }
    return true;
  }
  // Both operands are read in full before anything is written, and the new names go after
  // element_total, so the records of the operands are not touched.
  std::vector<std::string> names_a(static_cast<std::size_t>(t_.SZUB[at(a)]));
  std::vector<std::string> names_b(static_cast<std::size_t>(t_.SZUB[at(b)]));
  for (std::size_t k = 0; k < names_a.size(); ++k) {
    if (!read_element(a, static_cast<int>(k) + 1, names_a[k])) return false;
  }
  for (std::size_t k = 0; k < names_b.size(); ++k) {
    if (!read_element(b, static_cast<int>(k) + 1, names_b[k])) return false;
  }
  std::unordered_set<std::string> keys_a, keys_b;
  for (const std::string& s : names_a) keys_a.insert(name_key(s));
  for (const std::string& s : names_b) keys_b.insert(name_key(s));
  // write_element numbers its records by count_, so the count has to start from 0 for the new set.
  clear_elements();
  t_.STELST[n()] = "f";
  if (op == 'c') {
    // A declared subset whose names are not all in the first set cannot
    // give a complement of the size the relation promises: refused.
    for (const std::string& s : names_b) {
      if (keys_a.count(name_key(s)) == 0 &&
          (!tok_.semantic_at(0) ||
           !tok_.say(" Element '%t' of set '%t' is not in set '%t'.", kNoFormat, kNoFormat, s,
                     t_.STNM[at(b)], t_.STNM[at(a)]))) {
        return false;
      }
    }
    // The names that remain keep the order of the first set, as they do for an intersection.
    for (const std::string& s : names_a) {
      if (keys_b.count(name_key(s)) == 0 && !write_element(s)) return false;
    }
  } else if (op == 'u') {
    for (const std::string& s : names_a) {
      if (!write_element(s)) return false;
    }
    for (const std::string& s : names_b) {
      // A name is added to the keys once handled, so it is written once: x, y united with y, z
      // gives x, y, z.
      if (keys_a.count(name_key(s)) == 0 && !write_element(s)) return false;
      keys_a.insert(name_key(s));
    }
  } else {
    for (const std::string& s : names_a) {
      if (keys_b.count(name_key(s)) != 0 && !write_element(s)) return false;
    }
    if (count_ == 0 &&
        (!tok_.semantic_at(0) || !tok_.say(" This intersection set has no elements."))) {
      return false;
    }
  }
  // The exact count replaces any limit, since the names are now known.
  t_.SZUB[n()] = count_;
  return true;
}

// The subsets a set expression declares, with a statement group each; they
// are counted even for a faulty statement.
bool SetCheck::enter_implied_subsets() {
  // A complement lies in its first operand, which is one relation. A union contains both operands
  // and an intersection lies in both, which makes two.
  const int more = out_.operation == 'c' ? 1 : 2;
  INCPAR(t_.NUMIG + more, t_.MMNIG, "MMNIG", errmes_);
  if (!is_error(errmes_)) INCPAR(t_.NUMSS + more, t_.MMNSS, "MMNSS", errmes_);
  if (is_error(errmes_)) return false;
  // NUMST has not been raised yet, so the number the new set will get is worked out here.
  const int set = t_.NUMST + 1;
  for (int k = 1; k <= more; ++k) {
    t_.IGTP[at(t_.NUMIG + k)] = "ss";
  }
  t_.NUMIG += more;
  t_.NUMSS += more;
  const std::size_t last = at(t_.NUMSS);
  // With operands 3 and 5 and new set 8, a complement enters 8 in 3, a union 3 in 8 and 5 in 8,
  // and an intersection 8 in 3 and 8 in 5.
  if (out_.operation == 'c') {
    t_.SSLTSN[last] = set;
    t_.SSBGSN[last] = first_;
    out_.subset_kind = first_ > 0 && t_.STELST[at(first_)] == "u" ? 'C' : 'e';
  } else {
    const bool union_of = out_.operation == 'u';
    t_.SSLTSN[last - 1] = union_of ? first_ : set;
    t_.SSBGSN[last - 1] = union_of ? set : first_;
    t_.SSLTSN[last] = union_of ? second_ : set;
    t_.SSBGSN[last] = union_of ? set : second_;
    out_.subset_kind = 'e';
  }
  // The number of the last relation entered; for a union or an intersection the other one stands
  // just before it.
  out_.last_subset = t_.NUMSS;
  return true;
}

void SetCheck::close() {
  const CoefficientTable& co = x_.coefficients;
  if (ok()) {
    // The three fields hold coefficient numbers only when above 0; 0 marks a plain number and
    // negative values the codes of a set expression.
    for (const int c : {out_.size_coefficient, out_.start_coefficient, out_.end_coefficient}) {
      if (c > 0 && co.CSOW[at(c)] != 0 &&
          (!tok_.semantic_at(0) ||
           !tok_.say(" Coefficient '%t' cannot be used %s",
                     "\\n  an \"extra\" set since it is not in memory.", kNoFormat, co.names[at(c)],
                     "in the definition of"))) {
        return;
      }
    }
  }
  // Asked again because the loop above may have reported a fault. Returning here leaves NUMST and
  // the element total as they were, so the entry and any names written are reused by the next set.
  if (!ok()) return;
  t_.NUMST += 1;
  const std::size_t s = at(t_.NUMST);
  const std::string& status = t_.STELST[s];
  const bool no_prelim = pass_control().prelim_wanted == 0;
  // Names of an "f" set are already in the file and are now counted. For a complement or an
  // intertemporal range the places are just reserved, SZUB of them, when no preliminary pass is
  // wanted. Other sets keep ELAD 0.
  if (status == "f" || ((status == "C" || status == "i") && no_prelim)) {
    // Must be taken before the total is raised: with 40 names so far and a set of 5, ELAD is 41
    // and the total becomes 45.
    t_.ELAD[s] = x_.element_total + 1;
    x_.element_total += t_.SZUB[s];
  }
  out_.set = t_.NUMST;
}

}  // namespace

void MRSST(int& EOT, ExtraStatementTables& x, const StatementAt& at, SetStatementValues& out,
           std::string& ERRMES) {
  EOT = 0;
  // A new object for each statement, so no state, names or ranges carry over from the one before.
  SetCheck(EOT, x, at, out, ERRMES).run();
}
