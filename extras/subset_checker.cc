/*
 * Checks one xsubset statement with a state machine that is fed one token at a time. The two set
 * numbers go into the subset-map entry just past NUMSS, which stays provisional until the closing
 * semicolon raises the count. Names are looked up first, then the pair is compared by type,
 * element source, element names or bounds, and at the end the relation is held against those
 * already recorded. Faults in meaning are reported and reading goes on, while a token out of place
 * ends the check. Most methods return false only when the check has to stop, so soundness must be
 * read from the statement-OK flag.
 */
#include "extras/subset_checker.h"

#include <unordered_map>
#include <vector>

#include "files/direct_records.h"
#include "model_tables/subset_chain.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "scanner/error_reports.h"
#include "scanner/name_lookups.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

namespace {

const std::string kName = "MRSSS";


class SubsetCheck {
 public:
  SubsetCheck(int& eot, ExtraStatementTables& x, const StatementAt& at,
              SubsetStatementValues& out, std::string& errmes)
      : eot_(eot), x_(x), t_(x.tables), out_(out), tok_(at, errmes), errmes_(errmes) {}

  void run();

 private:
  bool ok() const { return extra_statement_words().statement_ok == 1; }
  // Index of the provisional entry. It moves once NUMSS is raised, so it must not be used after
  // that.
  std::size_t n() const { return at(t_.NUMSS + 1); }
  bool misfit();
  bool step();  // false: the check ends
  bool set_name(bool small);
  bool relation_faults();
  bool elements_within();
  bool names_of(int set, std::vector<std::string>& names);
  void close();

  int& eot_;
  ExtraStatementTables& x_;
  ModelTables& t_;
  SubsetStatementValues& out_;
  CheckerTokens tok_;
  std::string& errmes_;
  // The usual path is 1 (small set), 2 to 4 (IS SUBSET OF), 5 (big set) and 6 (semicolon). A
  // qualifier makes a detour from 1 through 21 and 22 back to 1. Subsets by numbers go from 5
  // through 11 to 14 before they reach 6.
  int state_ = 1;
  // Allows one qualifier at most: once set, another '(' is treated as a bad set name.
  bool qualifier_read_ = false;
  int location_substate_ = 1;  // READ ELEMENT NUMBERS: the location clause
  LocationResult location_;
};

// Shared by the step and the misfit message, so the word that is tested and the word that is asked
// for cannot differ. A null result marks a state that takes something other than a keyword.
const char* keyword_of(int state) {
  switch (state) {
    case 2: return "IS";
    case 3: return "SUBSET";
    case 4: return "OF";
    case 11: return "READ";
    case 12: return "ELEMENT";
    case 13: return "NUMBERS";
    default: return nullptr;
  }
}

// A token its state does not take: the window (unless the tokenizer showed
// it already), then what the state expects. Inside the location clause the
// window says it all.
bool SubsetCheck::misfit() {
  if (tok_.type != kTokError && !tok_.syntax_at(0)) return false;
  if (const char* word = keyword_of(state_)) {
    return tok_.say(" Expecting '%s'.", kNoFormat, kNoFormat, word);
  }
  switch (state_) {
    case 1: return tok_.say(" Expecting name of the small set.");
    case 5: return tok_.say(" Expecting name of the big set.");
    case 6: return tok_.say(" Expecting '%s'.", kNoFormat, kNoFormat, ";");
    case 14: return true;
    case 21: return tok_.say(" Expecting a SUBSET qualifier (BY_ELEMENTS or BY_NUMBERS).");
    case 22: return tok_.say(" Expecting '%s'.", kNoFormat, kNoFormat, ")");
    default: return fail_internal_inf(kName, "E-Unexpected message state", errmes_);
  }
}

void SubsetCheck::run() {
  out_ = SubsetStatementValues{};
  // Zero means no set known yet; the relation checks skip a pair with such a number, so values
  // left from an earlier refused statement cannot be taken for this one's.
  t_.SSLTSN[n()] = 0;
  t_.SSBGSN[n()] = 0;
  while (true) {
    if (!tok_.next()) break;
    // Running out of tokens is also a misfit: the user sees what was expected, and the caller sees
    // EOT.
    if (tok_.type == kTokEnd) eot_ = 1;
    if (tok_.type == kTokEnd || tok_.type == kTokError) {
      misfit();
      break;
    }
    if (!step() || is_error(errmes_)) break;
  }
  error_passed_on(kName, errmes_);
}

bool SubsetCheck::step() {
  if (const char* word = keyword_of(state_)) {
    int mismatch = 0;
    MRSXW(tok_.text, tok_.type, 0, tok_.pos, word, tok_.unit(), mismatch, tok_.at().icm,
          *tok_.at().store, true, errmes_);
    if (mismatch != 0) return false;
    // Keyword states are numbered in reading order, so 4 leads to the big set in 5 and 13 to the
    // location clause in 14.
    state_ = state_ == 13 ? 14 : state_ + 1;
    return true;
  }
  switch (state_) {
    case 1:
      if (!qualifier_read_ && tok_.is_operator("(")) {
        state_ = 21;
        return true;
      }
      return set_name(true);
    case 21:
      if (tok_.is("BY_ELEMENTS") || tok_.is("BY_NUMBERS")) {
        out_.kind = tok_.is("BY_ELEMENTS") ? 'e' : 'n';
        state_ = 22;
        return true;
      }
      misfit();
      return false;
    case 22:
      if (!tok_.is_operator(")")) {
        misfit();
        return false;
      }
      qualifier_read_ = true;
      state_ = 1;
      return true;
    case 5:
      if (!set_name(false)) return false;
      // An unknown or unfit set has already cleared the flag, and comparing the pair would only
      // add follow-on messages.
      if (ok() && !relation_faults()) return false;
      // By elements, the statement must end here; by numbers, it must go on to say where the
      // numbers are read.
      state_ = out_.kind == 'e' ? 6 : 11;
      return true;
    case 6:
      if (!tok_.is_operator(";")) {
        misfit();
        return false;
      }
      close();
      return false;
    case 14:
      // The file and header of the numbers; the token that completed the
      // clause may be the ';'.
      if (!tok_.read_location(location_substate_, x_.files(), location_)) return false;
      // The clause spans several tokens, and its own substate carries the progress between calls.
      if (location_.complete == 0) return true;
      out_.element_file = location_.file;
      out_.element_header = location_.header;
      state_ = 6;
      // A clause may be found complete only on seeing a token that is not part of it. That token,
      // such as the ';', is then handed to state 6 at once, since reading on would lose it.
      return location_.used != 0 || step();
    default:
      fail_internal_inf(kName, "E-Unexpected state", errmes_);
      return false;
  }
}

bool SubsetCheck::set_name(bool small) {
  if (tok_.type != kTokName) {
    misfit();
    return false;
  }
  int number = 0;
  MRSMST(tok_.text, tok_.pos, t_.MMNST, t_.NUMST, t_.STNM, &t_.set_names, 0, 0, 0, {}, 0, tok_.unit(), number,
         tok_.at().icm, *tok_.at().store, true, errmes_);
  if (is_error(errmes_)) return false;
  (small ? t_.SSLTSN : t_.SSBGSN)[n()] = number;
  if (number > 0) {
    // This and the next test report a fault but let the check go on, so the rest of the statement
    // is still examined.
    if (out_.kind == 'e' && t_.STELST[at(number)] == "u" &&
        (!tok_.semantic_at(0) || !tok_.say(" Cannot be a subset (BY_ELEMENTS) as no elements ",
                                           "of it have been specified."))) {
      return false;
    }
    if (out_.kind == 'n' && t_.STTP[at(number)] == "i" &&
        (!tok_.semantic_at(0) ||
         !tok_.say(" Intertemporal sets are not allowed in SUBSET (BY_NUMBERS)."))) {
      return false;
    }
  }
  // Only the small set moves the state here; after the big set the next state depends on the kind,
  // and the caller picks it.
  if (small) state_ = 2;
  return true;
}

bool SubsetCheck::names_of(int set, std::vector<std::string>& names) {
  names.assign(static_cast<std::size_t>(t_.SZUB[at(set)]), std::string(12, ' '));
  const int unit = extra_statement_words().element_store_unit;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Names lie in consecutive records: a set of 3 elements with address 101 is read from 101, 102
    // and 103. An empty set reads nothing.
    MRGTRC(unit, t_.ELAD[at(set)] + static_cast<int>(k), names[k], errmes_);
    if (is_error(errmes_)) return false;
  }
  return true;
}

// Every element of the small set must be in the big set; the elements of an
// intertemporal small set must sit there one after another.
bool SubsetCheck::elements_within() {
  const int s = t_.SSLTSN[n()];
  const int b = t_.SSBGSN[n()];
  std::vector<std::string> small, big;
  if (!names_of(s, small) || !names_of(b, big)) return false;
  std::unordered_map<std::string, int> place;
  // Positions count from 1. Filling from the back lets the first of two equal names win: for A, B,
  // A the entry for A ends as 1.
  for (std::size_t k = big.size(); k > 0; --k) place[name_key(big[k - 1])] = static_cast<int>(k);
  int previous = 0;
  for (std::size_t k = 0; k < small.size(); ++k) {
    const auto found = place.find(name_key(small[k]));
    if (found == place.end()) {
      if (!tok_.semantic_at(0) ||
          !tok_.say(" Element '%t' of the first set is not in this set.", kNoFormat, kNoFormat,
                    small[k])) {
        return false;
      }
      // A missing element leaves PREVIOUS alone, so the next one found is compared with the last
      // that was present.
      continue;
    }
    // The first element may sit anywhere in the big set, so positions 3, 4, 5 pass and 3, 5 is a
    // gap.
    if (t_.STTP[at(s)] == "i" && k > 0 && found->second != previous + 1 &&
        (!tok_.semantic_at(0) || !tok_.say(" This intertemporal set has a gap in its elements."))) {
      return false;
    }
    previous = found->second;
  }
  return true;
}

bool SubsetCheck::relation_faults() {
  const int s = t_.SSLTSN[n()];
  const int b = t_.SSBGSN[n()];
  if (s <= 0 || b <= 0) return true;
  const std::string& ts = t_.STTP[at(s)];
  const std::string& tb = t_.STTP[at(b)];
  const std::string& es = t_.STELST[at(s)];
  const std::string& eb = t_.STELST[at(b)];
  // Only a pair of one 'n' and one 'i' is refused; other type letters pass this test.
  if (ts != tb && (ts == "n" || tb == "n") && (ts == "i" || tb == "i")) {
    return tok_.semantic_at(0) &&
           tok_.say(" Sets '%t' and '%t' are of different types; one is",
                    "\\n  intertemporal, the other is not.", kNoFormat, t_.STNM[at(s)],
                    t_.STNM[at(b)]);
  }
  // Numbers are allowed as long as at least one of the sets has no elements specified.
  if (out_.kind == 'n' && es != "u" && eb != "u") {
    return tok_.semantic_at(0) && tok_.say(" Cannot be 'BY_NUMBERS' as both sets have elements ",
                                           "specified.");
  }
  // Intertemporal sets whose names are made differently (one listed, one from
  // a stem) cannot be related by the subset builders.
  if (ts == "i" && tb == "i" && es != eb && es != "u" && eb != "u") {
    return tok_.semantic_at(0) &&
           tok_.say(" Sets '%t' and '%t' have elements of different kinds; one lists",
                    "\\n  its elements, the other makes them from a stem.", kNoFormat,
                    t_.STNM[at(s)], t_.STNM[at(b)]);
  }
  // Names can be compared only when both sets have them in the element store. A pair with an
  // unspecified side falls through to the end with no comparison.
  if (es == "f" && eb == "f") return elements_within();
  if (es == "i" && eb == "i") {
    if (!same_text(t_.STISTM[at(s)], t_.STISTM[at(b)])) {
      return tok_.semantic_at(0) && tok_.say(" The sets have different intertemporal elements stems.");
    }
    // Offsets can be compared only from the same base, either one coefficient or 0 for plain
    // integers. If both starts use coefficient 12 with offsets 1 and 2, the small set begins one
    // step too early. Different coefficients are not judged here, and negative expression codes
    // are excluded.
    const bool same_start = t_.STISCN[at(s)] == t_.STISCN[at(b)] && t_.STISCN[at(s)] >= 0;
    if (same_start && t_.STISIN[at(s)] < t_.STISIN[at(b)]) {
      if (!tok_.semantic_at(0)) return false;
      VXTO2(" The first element of '%t' is not in '%t'.", kNoFormat, t_.STNM[at(s)],
            t_.STNM[at(b)], 0, 0, errmes_);
      if (is_error(errmes_)) return false;
    }
    // The mirror case for the upper bound: offsets 5 and 4 on one coefficient put the small set's
    // last element past the big set's.
    const bool same_end = t_.STIECN[at(s)] == t_.STIECN[at(b)] && t_.STIECN[at(s)] >= 0;
    if (same_end && t_.STIEIN[at(s)] > t_.STIEIN[at(b)]) {
      if (!tok_.semantic_at(0)) return false;
      VXTO2(" The last element of '%t' is not in '%t'.", kNoFormat, t_.STNM[at(s)],
            t_.STNM[at(b)], 0, 0, errmes_);
      if (is_error(errmes_)) return false;
    }
  }
  return true;
}

void SubsetCheck::close() {
  // With semantic checks off or a fault found, the provisional entry is never counted and the next
  // statement overwrites it.
  if (extra_statement_words().SEMCHK != 1 || !ok()) return;
  const int s = t_.SSLTSN[n()];
  const int b = t_.SSBGSN[n()];
  for (const int m : relations_from(s, t_)) {
    if (t_.SSLTSN[at(m)] == s && t_.SSBGSN[at(m)] == b &&
        (!tok_.semantic_at(0) || !tok_.say(" This subset declaration has been made before."))) {
      return;
    }
  }
  // A repeated declaration is refused, and still gets the note that the relation follows from
  // those recorded before it, as any declaration that adds nothing does.
  std::vector<int> chain;
  int issub = 0;
  int level = 0;
  // Must run before NUMSS is raised; otherwise the new relation would be among those searched and
  // would always appear to follow from itself.
  VXISS(s, b, t_.MMNSS, t_.NUMSS, t_.SSLTSN, t_.SSBGSN, t_.subset_relations, issub, level, 0, chain, errmes_);
  if (is_error(errmes_)) return;
  // A relation that already follows is no fault: after the note it is still entered as a subset of
  // its own.
  if (issub == 1 &&
      !tok_.say("Declaration of '%t' as a SUBSET of '%t'.",
                "\\n%s Information only. \\n    This subset relation is a",
                " consequence of earlier subset declarations.", t_.STNM[at(s)], t_.STNM[at(b)],
                "%%")) {
    return;
  }
  // Tested again because the report of a repeated declaration comes after the first test.
  if (!ok()) return;
  // This makes the provisional entry permanent, with the set numbers already in place.
  t_.NUMSS += 1;
  out_.subset = t_.NUMSS;
}

}  // namespace

void MRSSS(int& EOT, ExtraStatementTables& x, const StatementAt& at, SubsetStatementValues& out,
           std::string& ERRMES) {
  // Cleared here because the check itself only ever sets it to 1.
  EOT = 0;
  SubsetCheck(EOT, x, at, out, ERRMES).run();
}
