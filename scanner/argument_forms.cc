// The argument forms of formulas: set mappings applied to an argument,
// index offsets (refused in reads, writes and displays), the position
// function $POS, and the comparison operand of the entry modes. What the
// translator alone records about them goes to its routines, which are not
// part of this program.
#include <algorithm>
#include <vector>

#include "model_tables/subset_chain.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "scanner/argument_list_parse.h"
#include "scanner/character_source.h"
#include "scanner/checker_support.h"
#include "scanner/error_reports.h"
#include "scanner/name_lookups.h"
#include "scanner/quantifier_parser.h"
#include "scanner/token_stream_layout.h"
#include "scanner/token_stream_writer.h"
#include "scanner/translator_only.h"

namespace argument_parsing {

// A name in a formula that is no active index may be a set mapping.
bool ArgumentParse::mapping(const Token& token) {
  // The active indices are searched first, so an index hides a set mapping of the same name. An
  // active index returns here with none of the mapping fields touched.
  int found = 0;
  int place = 0;
  GICFD(token.text, active_.count, active_.names, 1, active_.count, found, place,
        errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  if (found == 1) return true;
  const CoefficientTable& co = t_.coefficients;
  char kind = ' ';
  int c = 0;
  MRSMCV(token.text, found, kind, c, co.MMNCS, co.NUMCS, co.names, t_.variables.MMNVAR,
         t_.variables.NUMVAR, t_.variables.names, errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  // The result of semantic is handed back as it is: false stops the parse, true lets it go on
  // after the report. The flag records that this name has already been reported as not active.
  if (found == 0) {
    not_active_given_ = true;
    return semantic(token.pos, " Index is not active (or unknown set mapping).");
  }
  if (kind == 'v') return semantic(token.pos, " Variables cannot be part of an argument.");
  if (kind != 'c') return internal("E-Unexpected CVCH");
  // A coefficient serves as a set mapping only when both sets are given: CSMD, the set its
  // argument must range over, and CSMC, the set its values lie in.
  if (co.CSMD[at(c)] < 1 || co.CSMC[at(c)] < 1) {
    return semantic(token.pos, " This coefficient is not a set mapping.");
  }
  mapping_taken_ = true;
  ++mappings_;
  // The depth is checked with this mapping counted in, before anything is pushed, so an error
  // leaves maps_ and level_offsets_ as they were.
  INCPAR(static_cast<int>(maps_.size()) + 1, kMappingDepth, "MMSTMP declared locally in MRSGA",
         errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  maps_.push_back(c);
  level_offsets_.push_back(0);
  // Only the outermost mapping decides the set of the whole argument. In f(g(i)) the name f is
  // read first, so result_set_ is the CSMC of f and g leaves it alone. mappings_ is not lowered
  // when a mapping closes, unlike the size of maps_.
  if (mappings_ == 1) result_set_ = co.CSMC[at(c)];
  if ((o_.IGTYPE == "fm" || o_.IGTYPE == "ud") && o_.lhs != 0 &&
      !semantic(token.pos, " Set mappings are not allowed on the LHS of %s.", "\\x",
                "a FORMULA or UPDATE")) {
    return false;
  }
  if (o_.IGTYPE == "eq") {
    // The marks of the equations' coefficients are kept by the translator alone.
    return internal("E-Coefficient-element file not open");
  }
  MRSCVI(errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  // The mapping's values are tested before expected_ moves inward. In f(g(i)) expected_ becomes
  // the CSMD of f for what stands inside f, then the CSMD of g for i; setting it earlier would
  // lose the set wanted outside.
  if (!subset_test(co.CSMC[at(c)])) return false;
  expected_ = co.CSMD[at(c)];
  return true;
}

// Two intertemporal sets are compared by their element stems; other sets get the plain message.
bool ArgumentParse::stems_differ(int index_set, int expected) {
  // Both the set type and the first letter of STELST must be 'i' before stems are compared;
  // otherwise the plain subset message is given.
  const auto intertemporal = [&](int s) {
    return set_type(s) == 'i' && first_char(sets_.STELST[at(s)]) == 'i';
  };
  if (!(intertemporal(index_set) && intertemporal(expected))) {
    return semantic(last_pos_, " Expected index to range over (a subset of) '%t'.", "\\x",
                    set_name(expected));
  }
  const std::string& stem = sets_.STISTM[at(index_set)];
  const std::string& expected_stem = sets_.STISTM[at(expected)];
  // The result tells whether the parse may go on, not whether the stems differ. Trailing blanks
  // are trimmed first so that padding does not count as a difference.
  if (!same_text(trim_right(stem), trim_right(expected_stem))) {
    if (!semantic(last_pos_, " Expected index to range over (a subset of) '%t',",
                  " but\\n  index is from a set whose elements have stem '%t'", set_name(expected),
                  stem)) {
      return false;
    }
    scanner_message3(st_.at.iunit, " while the elements of '%t' have stem '%t'.", "\\x", "\\x",
                     set_name(expected), expected_stem, " ", 0, errmes_);
    return !error_passed_on(kGa, errmes_);
  }
  // With equal stems no error is reported here, and MRSAOR is called only for an index that stands
  // in no mapping.
  if (mappings_ == 0) {
    MRSAOR(errmes_);
    return !error_passed_on(kGa, errmes_);
  }
  return true;
}

// The end of the one argument of an entry mode: its set goes back, and in a
// comparison the two operands' common set is found and coded.
bool ArgumentParse::comparison() {
  if (entry_.indrec_flag != 0 || entry_.mapno_flag != 0) entry_.result_set = result_set_;
  if (entry_.compare_flag == 0) return true;
  // A reference to the member, so each branch below stores its choice in common_set_ directly.
  int& common = common_set_;
  const int other = entry_.other_set;
  // The two flags give four cases: neither set compares two index expressions, one set means a
  // named element is looked up in the set of the other operand, and both set is refused.
  if (entry_.element_flag == 0 && entry_.iselt2_flag == 0) {
    if (result_set_ == other) {
      common = other;
    } else {
      // The subset test runs both ways and the larger set becomes the common one: if set 3 lies in
      // set 5, the comparison is made in 5, whichever operand came first. If neither holds the
      // other, both are named in an error.
      int ab = 0;
      int ba = 0;
      if (!subset(result_set_, other, ab) || !subset(other, result_set_, ba)) return false;
      if (ab == 1) {
        common = other;
      } else if (ba == 1) {
        common = result_set_;
      } else {
        // A set number of 0 or less has no name to look up, so the message shows a blank.
        const std::string first = result_set_ > 0 ? set_name(result_set_) : " ";
        const std::string second = other > 0 ? set_name(other) : " ";
        const ReportedStatement& a = st_.at;
        MRSME2(a.lineno, last_pos_, a.icm, *a.store, a.extras, errmes_);
        if (error_passed_on(kGa, errmes_)) return false;
        scanner_message3(a.iunit, " The two index-expressions being compared just before this",
                         "\\n  are in sets '%t' and '%t' respectively. But neither",
                         "\\n  of these is a SUBSET of the other.", first, second, " ", 0,
                         errmes_);
        if (error_passed_on(kGa, errmes_)) return false;
      }
    }
  } else if (entry_.element_flag == 0) {
    MRSCEN(entry_.element_text2, other, value_, entry_.position, sets_,
           words_.element_store_unit, t_.elements, st_.at, errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
    common = other;
  } else if (entry_.iselt2_flag == 0) {
    // Here the element is the operand kept in element_text, and it can be looked up only now that
    // result_set_ is known. Its position is coded before its set, and only if it was found and no
    // error stands.
    int position = 0;
    MRSCEN(entry_.element_text, result_set_, position, entry_.position, sets_,
           words_.element_store_unit, t_.elements, st_.at, errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
    if (position > 0 && all_ok() && (!code("el", position) || !code("st", result_set_))) {
      return false;
    }
    common = result_set_;
  } else {
    return semantic(entry_.position, " Expression \"element-name1 %s element-name2\" is not allowed.",
                    "\\x", entry_.operator_text);
  }
  // After a reported error nothing more is coded, yet the result is true so that the parse can go
  // on.
  if (!all_ok()) return true;
  return code("st", common) && code("op", 0) && code("$p", 0);
}

bool ArgumentParse::close_mapping(const Token& token) {
  if (!token.is(")")) return refuse(token);
  bool sign = false;
  if (!peek_sign(sign)) return false;
  // The depth is taken before the pop, so it names the mapping being closed. In f(g(i)+1) the ")"
  // after i gives level 2, and offset_value files the 1 under that level.
  closed_level_ = static_cast<int>(maps_.size());
  maps_.pop_back();
  if (sign) {
    state_ = 6;
  } else {
    // With no sign following, the state depends on whether a mapping is still open, the same
    // choice that offset_value makes after an offset.
    state_ = maps_.empty() ? 3 : 5;
  }
  return true;
}

bool ArgumentParse::offset_sign(const Token& token) {
  if (!token.is("+") && !token.is("-")) return internal("E-Expect + or -");
  // The sign is kept in minus_ until offset_value reads the number in state 7.
  minus_ = token.is("-");
  state_ = 7;
  if (!read_write() || !semchk()) return true;
  return semantic(token.pos, " Index offsets [that is, index+integer or index-integer] %s",
                  "\\n  in a READ, WRITE, DISPLAY, nor on the %s.", "are not allowed",
                  "LHS of a FORMULA(INITIAL)");
}

bool ArgumentParse::offset_value(const Token& token) {
  // The value stays 0 unless a whole number of at most kOffsetDigits digits is read, so a refused
  // token leaves no offset behind.
  int value = 0;
  if (token.type != kTokWhole) {
    if (semchk() &&
        !semantic(token.pos, " Expecting an integer as part of intertemporal index.")) {
      return false;
    }
  } else if (static_cast<int>(token.text.size()) <= kOffsetDigits) {
    // A longer offset cannot be held and counts 0, as a misspelt one does.
    VXCHTI(token.text, value, errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
  }
  if (minus_) value = -value;
  if (value != 0) {
    // Level 0 means no mapping has closed yet, so the offset belongs to the index itself;
    // otherwise it belongs to the mapping just closed. For i-2 the value -2 goes to offset_, to
    // the argument's slot in the list if it has one, and within $POS to pos_offset_ too.
    if (closed_level_ == 0) {
      offset_ = value;
      if (l_.count <= kOffsetArguments) l_.offsets[at(l_.count)] = value;
      if (o_.WHICH == 'p') pos_offset_ = value;
    } else {
      level_offsets_[at(closed_level_)] = value;
    }
  }
  state_ = maps_.empty() ? 3 : 5;
  // Without a known index set there is no set type to judge the offset by.
  if (!semchk() || value == 0 || index_set_ <= 0) return true;
  if (set_type(index_set_) == 'n') {
    return semantic(token.pos, " Index offsets only allowed for indices ranging over",
                    " an intertemporal set.");
  }
  // The intertemporal offset checks are the translator's; a READ, WRITE or
  // DISPLAY has already refused the offset.
  if (!read_write() && mappings_ == 0 && expected_ > 0 && set_type(index_set_) == 'i' &&
      set_type(expected_) == 'i') {
    MRSAOR(errmes_);
    return !error_passed_on(kGa, errmes_);
  }
  return true;
}

bool ArgumentParse::pos_set(const Token& token) {
  if (token.type != kTokName) return refuse(token);
  int named = 0;
  std::span<int> none;
  const ReportedStatement& a = st_.at;
  MRSMST(token.text, token.pos, sets_.MMNST, sets_.NUMST, sets_.STNM, &sets_.set_names, 0, 0, 0, none, a.lineno,
         a.iunit, named, a.icm, *a.store, a.extras, errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  // The state moves on even when the set name was not found, so the parse can continue;
  // pos_first_set_ then keeps its earlier value.
  state_ = 11;
  pos_first_set_ = named > 0 ? named : pos_first_set_;
  if (named <= 0) return true;
  // An element given first can be looked up only now that its set is named; its position is coded,
  // then the set. For an index, its set must instead be a subset of the named one.
  if (pos_element_first_) {
    int position = 0;
    MRSCEN(pos_element_, named, position, token.pos, sets_, words_.element_store_unit,
           t_.elements, a, errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
    if (all_ok() && (!code("el", position) || !code("st", named))) return false;
  } else if (index_set_ > 0) {
    int issub = 0;
    if (!subset(index_set_, named, issub)) return false;
    if (issub == 0) {
      // In a formula two intertemporal sets get the closer comparison of stems, with the named set
      // as the expected one; other pairs get the plain message.
      if (formula() && set_type(index_set_) == 'i' && set_type(named) == 'i') {
        if (!stems_differ(index_set_, named)) return false;
      } else if (!semantic(token.pos, " Expected a set of which '%s' is a subset.", "\\x",
                           std::string(trim_right(set_name(index_set_))))) {
        return false;
      }
    }
  }
  if (semchk() && !read_write() && pos_offset_ != 0 && mappings_ == 0 && index_set_ > 0 &&
      set_type(index_set_) == 'i' && set_type(named) == 'i') {
    MRSAOR(errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
  }
  return true;
}

bool ArgumentParse::pos_without_set() {
  // An element name alone does not say which set to count in, so it is refused; an index brings
  // its own set.
  if (mappings_ == 0 && pos_element_first_) {
    if (!semantic(last_pos_, " $POS(\"element\") without a second argument saying which set",
                  "\\n  is not allowed (since it would be ambiguous).")) {
      return false;
    }
  } else if (!read_write() && index_set_ > 0 && set_type(index_set_) == 'i' &&
             pos_offset_ != 0) {
    MRSAOR(errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
  }
  // The index's own set stands in for the missing second argument. It must be stored before
  // pos_close, which codes pos_first_set_.
  pos_first_set_ = index_set_;
  return pos_close();
}


// The set $POS counts in closes its list; there are no final checks.
bool ArgumentParse::pos_close() {
  state_ = 0;
  pos_closed_ = true;
  // Once an error stands, the set is not coded and the result is true; otherwise the result is
  // that of coding the set.
  return !all_ok() || code("st", pos_first_set_);
}

}  // namespace argument_parsing
