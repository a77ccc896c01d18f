// The argument list parser: a state machine over the tokens of the list,
// one token per cycle. States 1 to 3 read plain lists (indices and element
// names); 4 and 5 set mappings, 6 and 7 index offsets, 10 and 11 the second
// argument of $POS. A refused token is a syntax error that ends the call
// with the abandon flag; every other fault is reported and the parse goes
// on, coding nothing more once a statement has been found bad.
#include "scanner/argument_list_parser.h"

#include <algorithm>
#include <array>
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

// False from a helper means an error already passed on through errmes_, so run() just stops. A
// refused token comes back as true with l_.abandon set. The result fields are reset only after
// both entry checks pass, so a call that fails there leaves the caller's list as it was.
void ArgumentParse::run() {
  if (!classify() || !entry_checks()) return;
  l_.offsets.fill(0);
  l_.abandon = 0;
  l_.end_of_statement = 0;
  l_.count = 0;
  // The list counts as whole until an argument disproves it: element_argument() or subset_test()
  // clears the flag, and final_checks() turns what is left into 'a' or 's'. The provisional 's' is
  // what a call that ends early leaves behind.
  if (semchk() && o_.whole_check != 0) {
    l_.whole = 's';
    whole_so_far_ = true;
  }
  // In an entry mode start() has already put one token through cycle(), so a refusal must be
  // caught here. Without a list start() leaves state_ at 0, the loop is skipped and the final
  // checks run with a count of 0.
  if (!start() || (entry_mode_ && l_.abandon != 0)) return;
  Token token;
  while (state_ != 0) {
    // Only state 3 gets the made-up ')'. If the handed-over name was taken as a mapping, the state
    // is 4 instead and its '(' is read from the scanner as usual.
    if (entry_mode_ && state_ == 3) {
      // The one argument handed over ends as if its list closed here.
      token = {kTokOperator, entry_.position, ")"};
      last_pos_ = token.pos;
    } else if (!next_token(token)) {
      return;
    }
    // Both token types are dealt with before the state sees them. refuse() still uses state_ to
    // say what was due, so the state must not change first.
    if (token.type == kTokEnd || token.type == kTokError) {
      if (token.type == kTokEnd) l_.end_of_statement = 1;
      refuse(token);
      return;
    }
    // Both tests are needed, because cycle() returns true for a refused token that was reported
    // properly.
    if (!cycle(token) || l_.abandon != 0) return;
  }
  if (!pos_closed_) final_checks();
}

// IGTYPE decides which forms are accepted and which checks apply, WHICH decides how many arguments
// there may be. An unknown value of either is an internal error.
bool ArgumentParse::classify() {
  if (o_.IGTYPE == "cs" || o_.IGTYPE == "vr") {
    group_ = Group::kDeclaration;
  } else if (o_.IGTYPE == "eq" || o_.IGTYPE == "fm" || o_.IGTYPE == "ud") {
    group_ = Group::kFormula;
  } else if (o_.IGTYPE == "rd" || o_.IGTYPE == "wr" || o_.IGTYPE == "ds") {
    group_ = Group::kReadWrite;
  } else {
    return internal("E-Unexpected IGTYPE");
  }
  switch (o_.WHICH) {
    case 'c':
    case 'v':
    case ' ':  // no limit of its own: the room of the result arrays
      max_ = kMaxListArguments;
      return true;
    case 'p':
      max_ = 2;
      if (o_.CVNO != 0 || o_.whole_check != 0 || o_.all_check != 0) {
        return internal("E-Unexpected conditions for WHICH=p");
      }
      return true;
    case 'i':
      max_ = 1;
      if (entry_.indrec_flag == 0 && entry_.iselt2_flag == 0) {
        return internal("E-Expect INDREC or ISELT2 true");
      }
      return true;
    case 'I':
      max_ = 1;
      return true;
    default:
      return internal("E-Unexpected WHICH");
  }
}

bool ArgumentParse::entry_checks() {
  if (!semchk()) return true;
  // A declaration works on the entry just past the table's count, since the new owner is not
  // counted yet. With 12 coefficients in the table CVNO must be 13, the same place that
  // name_argument() and final_checks() write to.
  if ((o_.IGTYPE == "cs" && o_.CVNO != t_.coefficients.NUMCS + 1) ||
      (o_.IGTYPE == "vr" && o_.CVNO != t_.variables.NUMVAR + 1)) {
    return internal("E-Unexpected value of CVNO");
  }
  if (o_.CVNO > 0 && o_.WHICH != 'c' && o_.WHICH != 'v' && o_.WHICH != 'I') {
    return internal("E-Unexpected value of WHICH");
  }
  // The owner's sets are read by its number: it must be one of the table's.
  if (group_ != Group::kDeclaration &&
      ((o_.WHICH == 'c' && o_.CVNO > t_.coefficients.NUMCS) ||
       (o_.WHICH == 'v' && o_.CVNO > t_.variables.NUMVAR))) {
    return internal("E-Unexpected value of CVNO");
  }
  return true;
}


// Either an entry mode hands over its one argument, or a '(' opens a list
// (read again in state 1), or the token after the name is the caller's.
bool ArgumentParse::start() {
  Token made;
  // o_ refers to the caller's owner, so the CVNO set here is also seen after the call. It must be
  // set before start_argument(), which uses it to look up the expected set. The element mode
  // further down leaves CVNO alone.
  if (entry_.mapno_flag != 0) {
    if (entry_.MAPNO < 1) return internal("E-Expect MAPNO>0");
    o_.CVNO = entry_.MAPNO;
    made = {kTokName, entry_.position,
            std::string(trim_right(t_.coefficients.names[at(entry_.MAPNO)]))};
  } else if (entry_.indrec_flag != 0) {
    if (entry_.INDNO < 1) return internal("E-Expect INDNO>0");
    o_.CVNO = 0;
    made = {kTokName, entry_.position, std::string(trim_right(names_.names[at(entry_.INDNO)]))};
  } else if (entry_.compare_flag != 0 && entry_.iselt2_flag != 0) {
    made = {kTokQuoted, entry_.position, std::string(trim_right(entry_.element_text2))};
  } else {
    // The position is saved before looking, so that a token which opens no list can be given back
    // to the caller. The scanner has a single save slot, so this look-ahead must be closed before
    // peek_sign() opens another.
    MRSSRP();
    Token token;
    if (!next_token(token)) return false;
    // The '(' is put back and read a second time, because state 1 expects to take it itself.
    if (token.is("(")) {
      MRSRRP(errmes_);
      if (error_passed_on(kGa, errmes_)) return false;
      state_ = 1;
      return true;
    }
    // An error token is not put back: the scanner stays behind it and the caller learns of it from
    // the abandon flag.
    if (token.type == kTokError) {
      l_.abandon = 1;
    } else {
      MRSRRP(errmes_);
      if (error_passed_on(kGa, errmes_)) return false;
    }
    // There is no list: the count stays 0, which final_checks() accepts in the read and write
    // contexts.
    state_ = 0;
    return true;
  }
  // start_argument() sets state 2, so the made-up token goes straight to argument() and no '(' is
  // needed. The count must be 1 first, as the expected set is chosen by it.
  entry_mode_ = true;
  last_pos_ = made.pos;
  l_.count = 1;
  start_argument();
  return cycle(made);
}

// The tokenizer fills a blank buffer of 80 characters and gives the length, which cuts off the
// padding. Every token read moves last_pos_, the place that later reports point at.
bool ArgumentParse::next_token(Token& token) {
  std::string text(80, ' ');
  int length = 0;
  const ReportedStatement& a = st_.at;
  MRSNT2(st_.mfunit, token.type, token.pos, text, length, a.icm, *a.store, st_.cmend, a.extras,
         errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  token.text = text.substr(0, static_cast<std::size_t>(length));
  last_pos_ = token.pos;
  return true;
}


// Looks at the next token without taking it: is it '+' or '-'?
bool ArgumentParse::peek_sign(bool& sign) {
  MRSSRP();
  // last_pos_ is not part of the scanner state, so the restore below does not bring it back.
  // Without this copy, a report from subset_test() would point at the token after the index.
  const int pos = last_pos_;
  Token token;
  if (!next_token(token)) return false;
  last_pos_ = pos;
  MRSRRP(errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  sign = token.is("+") || token.is("-");
  return true;
}

// Clears what the previous argument left. l_.count must already be the number of the new argument,
// and the state becomes 2, ready for its first token.
void ArgumentParse::start_argument() {
  maps_.clear();
  level_offsets_.clear();
  mappings_ = 0;
  result_set_ = 0;
  offset_ = 0;
  index_set_ = 0;
  value_ = 0;
  kind_ = ' ';
  state_ = 2;
  if (group_ == Group::kDeclaration || !semchk()) return;
  expected_ = 0;
  const int n = l_.count;
  if (o_.CVNO > 0 && o_.WHICH == 'c') {
    const CoefficientTable& c = t_.coefficients;
    // An argument beyond the declared number keeps expected_ at 0, which switches off the subset
    // and element checks for it. The wrong number itself is reported once, by final_checks().
    if (n <= c.argument_counts[at(o_.CVNO)]) {
      // The argument sets of all coefficients lie in one array. With a start of 8, the second
      // argument's set is at 8 + 2 - 1 = 9.
      expected_ = c.argument_sets[at(c.argument_starts[at(o_.CVNO)] + n - 1)];
    }
  } else if (o_.CVNO > 0 && o_.WHICH == 'v') {
    const VariableColumns& v = t_.variables;
    if (n <= v.argument_counts[at(o_.CVNO)]) {
      expected_ = v.VSTN[at(v.argument_starts[at(o_.CVNO)] + n - 1)];
    }
  }
}

// Takes one token in the current state and leaves state_ ready for the next one. State 0 ends the
// list.
bool ArgumentParse::cycle(const Token& token) {
  switch (state_) {
    case 1:
      if (!token.is("(")) return internal("E-Expected (");
      l_.count = 1;
      start_argument();
      return true;
    case 2:
      return argument(token);
    case 3:
      return separator(token);
    case 4:
      if (!token.is("(")) return refuse(token);
      state_ = 2;
      return true;
    case 5:
      return close_mapping(token);
    case 6:
      return offset_sign(token);
    case 7:
      return offset_value(token);
    case 10:
      return pos_set(token);
    case 11:
      if (!token.is(")")) return refuse(token);
      return pos_close();
    default:
      return internal("E-Unexpected state");
  }
}


// The state's expectation after a refused token; the call ends with the abandon flag.
bool ArgumentParse::refuse(const Token& token) {
  const char* message = nullptr;
  switch (state_) {
    case 2:
      message = group_ == Group::kDeclaration
                    ? " Expecting an index."
                    : " Expecting a set mapping, index or element name.";
      break;
    case 3:
      message = " Expecting ',' or ')' to end an argument.";
      break;
    case 4:
      message = " Expecting '(' after the previous set mapping.";
      break;
    case 5:
      message = " Expecting ')' to complete a set mapping.";
      break;
    case 7:
      // A character no token begins with where the offset's digits are due:
      // the tokenizer has shown it, and the offset is what was expected.
      message = " Expecting an integer as part of intertemporal index.";
      break;
    case 10:
      message = " Expecting set name as second argument of $POS function.";
      break;
    case 11:
      message = " Expecting ')' to end second argument of $POS function.";
      break;
    // States 1 and 6 have no message of their own, so a refusal there counts as an internal error.
    default:
      return internal("E-Unexpected state");
  }
  // The tokenizer has already shown the window of an error token.
  if (token.type != kTokError && !syntax(token)) return false;
  scanner_message(st_.at.iunit, message, " ", 0, errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  l_.abandon = 1;
  // True, because the fault lies in the statement and was reported; the abandon flag is what stops
  // run().
  return true;
}

// Handles the name or quoted element that begins an argument or stands inside a mapping's
// parentheses. The three flags are cleared first because the helpers called below only report back
// through them.
bool ArgumentParse::argument(const Token& token) {
  mapping_taken_ = false;
  offset_follows_ = false;
  not_active_given_ = false;
  const bool name = token.type == kTokName;
  const bool element = token.type == kTokQuoted;
  if (!name && !element) return refuse(token);
  // A mapping has first claim on a name in a formula. Once it is taken, the name is not looked up
  // as an index and fills no place in the result; that is left for the name or element inside.
  if (name && formula() && semchk() && !mapping(token)) return false;
  const int n = l_.count;
  if (!mapping_taken_ && semchk()) {
    // Only the first argument too many is reported: with a limit of 2 the third gets the message
    // and a fourth is passed over silently. Reading goes on, so later writes to l_.values need
    // in_range().
    if (n > max_) {
      if (n == max_ + 1 &&
          !semantic(token.pos, " Number of arguments must not exceed %i.", "\\x", " ", " ", max_)) {
        return false;
      }
    } else {
      l_.kinds[at(n)] = name ? 'i' : 'e';
      // The 0 stays if the name turns out not to be an active index or the element is not found.
      l_.values[at(n)] = 0;
    }
  }
  if (name && !mapping_taken_ && !name_argument(token)) return false;
  if (element && !element_argument(token)) return false;
  // A mapping must be followed by '('. After a complete index or element, an offset comes first,
  // then the ')' of any open mapping, and only then the end of the argument.
  if (mapping_taken_) {
    state_ = 4;
  } else if (offset_follows_) {
    closed_level_ = 0;  // the offset is the index's own
    state_ = 6;
  } else {
    state_ = maps_.empty() ? 3 : 5;
  }
  return true;
}


bool ArgumentParse::name_argument(const Token& token) {
  const int n = l_.count;
  int number = 0;
  if (semchk()) {
    int found = 0;
    int place = 0;
    // Only the whole name is the index: a longer word is none.
    GICFD(token.text, active_.count, active_.names, 1, active_.count, found, place,
          errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
    if (found == 0) {
      index_set_ = 0;
      // An inactive index keeps number 0 and set 0, so the repeat check and subset_test() pass
      // over it and do not add reports about the same name.
      if (!not_active_given_ && !semantic(token.pos, " Index is not active.")) return false;
    } else {
      index_set_ = active_.sets[at(place)];
      number = active_.numbers[at(place)];
      if (in_range()) l_.values[at(n)] = number;
      result_set_ = index_set_;
    }
  }
  value_ = number;
  kind_ = 'i';
  if (group_ != Group::kFormula && semchk() && in_range()) {
    // Number 0 is left out, or two inactive names would count as repeats. The kind is compared as
    // well, because an element at position 3 has the same value as index number 3.
    if (n > 1 && number > 0) {
      for (int k = 1; k < n; ++k) {
        if (l_.kinds[at(k)] == 'i' && l_.values[at(k)] == number) {
          if (!semantic(token.pos, " Repeated indices not allowed here.")) return false;
          break;
        }
      }
    }
    if (group_ == Group::kDeclaration && words_.statement_ok != 0) {
      if (o_.IGTYPE == "cs") {
        CoefficientTable* d = t_.declared;
        if (d == nullptr) return internal("E-No coefficient table to declare into");
        const int c = d->NUMCS + 1;
        const int p = d->argument_starts[at(c)] + n - 1;
        // The place is checked against the capacity before the write. The start of the new entry
        // must have been set before the call; its argument count follows in final_checks().
        INCPAR(p, d->argument_capacity, "MMCSTN", errmes_);
        if (error_passed_on(kGa, errmes_)) return false;
        d->argument_sets[at(p)] = index_set_;
      } else {
        const VariableColumns& v = t_.variables;
        const int p = v.argument_starts[at(v.NUMVAR + 1)] + n - 1;
        INCPAR(p, v.MMVSTN, "MMVSTN", errmes_);
        if (error_passed_on(kGa, errmes_)) return false;
        v.VSTN[at(p)] = index_set_;
      }
    }
  }
  // The look-ahead comes before the subset test because an index with an offset in a formula is
  // not to be tested here by its bare set.
  if (!peek_sign(offset_follows_)) return false;
  if (formula() && offset_follows_) return true;
  return subset_test(index_set_);
}

bool ArgumentParse::element_argument(const Token& token) {
  const int n = l_.count;
  kind_ = 'e';
  if (group_ == Group::kDeclaration) {
    if (!semchk()) return true;
    if (!semantic(token.pos, " Elements not allowed as arguments here.")) return false;
    if (in_range()) l_.values[at(n)] = 0;
    return true;
  }
  // The element cannot be looked up yet, so value_ stays 0 and code_argument() codes nothing for
  // this argument.
  if (o_.WHICH == 'p' && formula()) {
    // Held until the second argument names its set.
    pos_element_first_ = true;
    pos_element_ = token.text;
    return true;
  }
  // A single element covers only part of its set, so the list can no longer stand for the whole
  // coefficient.
  if (semchk() && o_.whole_check != 0) whole_so_far_ = false;
  // Without an expected set there is nothing to search and the position stays 0.
  if (o_.CVNO > 0 && semchk() && expected_ > 0) {
    MRSCEN(token.text, expected_, value_, token.pos, sets_, words_.element_store_unit,
           t_.elements, st_.at, errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
    if (in_range()) l_.values[at(n)] = value_;
  }
  return true;
}


// The set of an index (or a mapping's codomain) against the set expected in its place.
bool ArgumentParse::subset_test(int set) {
  // A set number of 0 means unknown, either from an inactive index or from an argument without a
  // declared place, so no second fault is reported for it.
  if (group_ == Group::kDeclaration || !semchk()) return true;
  if (!(o_.CVNO > 0 || o_.WHICH == 'p') || set <= 0 || expected_ <= 0) return true;
  int issub = 0;
  if (!subset(set, expected_, issub)) return false;
  if (issub == 0) {
    if (formula()) return stems_differ(set, expected_);
    return semantic(last_pos_, " Expected index to range over (a subset of) '%t'.", "\\x",
                    set_name(expected_));
  }
  // The set is known to lie within the expected one; the reverse test shows whether they are
  // equal. An index over 5 of 10 expected elements passes the first test and fails this one, so
  // the list becomes a part.
  if (o_.whole_check != 0 && words_.statement_ok != 0 && whole_so_far_) {
    if (!subset(expected_, set, issub)) return false;
    if (issub == 0) whole_so_far_ = false;
  }
  return true;
}


bool ArgumentParse::separator(const Token& token) {
  const bool comma = token.is(",");
  if (!comma && !token.is(")")) return refuse(token);
  // The comparison is settled before the coding, because code_argument() ends by coding
  // common_set_.
  if (entry_mode_ && !comparison()) return false;
  if (!code_argument()) return false;
  if (entry_mode_) {
    state_ = 0;
    return true;
  }
  // The second argument of $POS is a set name and not an ordinary argument, so the count is not
  // raised and states 10 and 11 take over. The first argument's set is kept for them.
  if (o_.WHICH == 'p') {
    if (!comma) return pos_without_set();
    pos_first_set_ = index_set_;
    state_ = 10;
    return true;
  }
  if (!comma) {
    state_ = 0;
    return true;
  }
  // The count goes up first, since start_argument() picks the expected set by it.
  ++l_.count;
  start_argument();
  return true;
}


bool ArgumentParse::code_argument() {
  // Coding stops once a fault has been found, while reading and checking go on.
  if (!all_ok() || pos_element_first_) return true;
  for (int k = 0; k < mappings_; ++k) {
    MRTMO(errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
  }
  // A compared element belongs to the other operand's set, so that set is coded after it instead
  // of expected_. A position of 0 means it was not found and is not coded.
  if (entry_.compare_flag != 0 && entry_.iselt2_flag != 0 && o_.WHICH == 'i') {
    if (value_ > 0 && (!code("el", value_) || !code("st", entry_.other_set))) return false;
  } else if (kind_ == 'e') {
    if (!code("el", value_) || !code("st", expected_)) return false;
  } else if (kind_ == 'i' && group_ != Group::kDeclaration) {
    int ncells = 0;
    MRTIO(words_.token_stream_unit, stream_.mmrec, std::string(kStreamCapacityName),
          stream_.cells, stream_.used + 1, 0, value_, offset_, ncells, errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
    // The index was coded from the cell after the last used one. The count must move by the cells
    // taken, or the next token would overwrite them: 40 used and 3 taken give 43.
    stream_.used += ncells;
  }
  return entry_.compare_flag == 0 || code("st", common_set_);
}

// CVNO serves as a subscript for 'c' and 'v', so it must be above 0, which final_checks() tests
// before the call. Any other WHICH that gets here stands for one index.
int ArgumentParse::expected_count() const {
  if (o_.WHICH == 'c') return t_.coefficients.argument_counts[at(o_.CVNO)];
  if (o_.WHICH == 'v') return t_.variables.argument_counts[at(o_.CVNO)];
  return 1;
}

void ArgumentParse::final_checks() {
  const int n = l_.count;
  if (o_.CVNO > 0 && semchk()) {
    if (group_ == Group::kDeclaration) {
      if (words_.statement_ok != 0) {
        if (o_.IGTYPE == "cs") {
          if (t_.declared == nullptr) {
            internal("E-No coefficient table to declare into");
            return;
          }
          // The count goes into the entry past the end, and NUMCS itself is not raised here.
          t_.declared->argument_counts[at(t_.declared->NUMCS + 1)] = n;
        } else {
          t_.variables.argument_counts[at(t_.variables.NUMVAR + 1)] = n;
        }
      }
    } else {
      // WHICH is tested again because start() may have set CVNO after entry_checks() looked at it.
      if (o_.WHICH != 'c' && o_.WHICH != 'v' && o_.WHICH != 'I') {
        internal(("E-Unexpected WHICH=" + std::string(1, o_.WHICH) + " here").c_str());
        return;
      }
      const int expected = expected_count();
      // A read or write may name a coefficient without any list. With two arguments declared, a
      // count of 0 passes there but is reported in a formula, and a count of 1 is reported in
      // both.
      if (expected != n && (n != 0 || !read_write())) {
        const ReportedStatement& a = st_.at;
        MRSME2(a.lineno, scanner_state().current.RDCPOS, a.icm, *a.store, a.extras, errmes_);
        if (error_passed_on(kGa, errmes_)) return;
        // VXTOG is called directly because scanner_message3() carries only one integer and this
        // message needs two.
        VXTOG(a.iunit == 0 ? 't' : 'b', a.iunit, " Expected %i argument(s), but found %i.", "\\x",
              "\\x", " ", " ", " ", expected, n, 0.0f, 0.0f, errmes_);
        if (error_passed_on(kGa, errmes_)) return;
      }
    }
  }
  if (semchk() && o_.whole_check != 0) {
    // When no list was given nothing has cleared the flag, so the bare name stands for the whole
    // coefficient. A statement already found bad gives 's'.
    l_.whole = words_.statement_ok != 0 && whole_so_far_ ? 'a' : 's';
  }
  if (!semchk() || o_.all_check == 0) return;
  // Only the arguments that have a place in the result are searched, and
  // only the indices among them: an element's position is no index number.
  std::array<int, kMaxListArguments> indices{};
  // The count keeps rising past the room of the arrays: with 12 arguments only the first 10 were
  // stored and can be searched.
  const int searched = std::min(n, kMaxListArguments);
  for (int k = 1; k <= searched; ++k) {
    if (l_.kinds[at(k)] == 'i') indices[at(k)] = l_.values[at(k)];
  }
  for (int k = 1; k <= active_.count; ++k) {
    int found = 0;
    int place = 0;
    IARFD(active_.numbers[at(k)], kMaxListArguments, indices, 1, searched, found, place,
          errmes_);
    if (error_passed_on(kGa, errmes_)) return;
    // The search goes on after a missing index, so each one gets its own report at the last token
    // read.
    if (found == 1) continue;
    const std::string name(trim_right(names_.names[at(active_.numbers[at(k)])]));
    if (!semantic(last_pos_, " ALL index '%s' expected in one argument.", "\\x", name)) return;
  }
}

// Shows the place in the statement first, then the message. The result is true although a fault
// was reported, so that reading can continue; false means the report itself failed.
bool ArgumentParse::semantic(int pos, const std::string& f1, const std::string& f2,
                             const std::string& c1, const std::string& c2, int i1) {
  const ReportedStatement& a = st_.at;
  MRSME2(a.lineno, pos, a.icm, *a.store, a.extras, errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  scanner_message3(a.iunit, f1, f2, "\\x", c1, c2, " ", i1, errmes_);
  return !error_passed_on(kGa, errmes_);
}

// Shows only the place; refuse() adds the text of what was expected.
bool ArgumentParse::syntax(const Token& token) {
  const ReportedStatement& a = st_.at;
  MRSSE2(a.lineno, token.pos, a.icm, *a.store, a.extras, errmes_);
  return !error_passed_on(kGa, errmes_);
}

// issub comes back nonzero when set a lies within set b. The level and chain that VXISS also gives
// are not needed here.
bool ArgumentParse::subset(int a, int b, int& issub) {
  int level = 0;
  std::vector<int> chain;
  VXISS(a, b, sets_.MMNSS, sets_.NUMSS, sets_.SSLTSN, sets_.SSBGSN, sets_.subset_relations, issub, level, 0, chain,
        errmes_);
  return !error_passed_on(kGa, errmes_);
}

bool ArgumentParse::code(const std::string& tktp, int value) {
  append_token(stream_, tktp, value, tktp == "op" ? entry_.operator_text : " ", errmes_);
  return !error_passed_on(kGa, errmes_);
}

bool ArgumentParse::internal(const char* text) {
  return fail_internal_inf(kGa, text, errmes_);
}

}  // namespace argument_parsing

using argument_parsing::ArgumentParse;

// A new ArgumentParse is made for each call, so nothing but the arguments and the scanner state
// carries over from one list to the next.
void MRSGA(ArgumentOwner& owner, ArgumentList& list, const ArgumentTables& tables,
           const IndexNameTable& names, const ActiveIndices& active, TokenCells& stream,
           ArgumentEntryMode& entry, const ScannedStatement& st, std::string& errmes) {
  ArgumentParse(owner, list, tables, names, active, stream, entry, st, errmes).run();
}

void MRSGA(ArgumentOwner& owner, ArgumentList& list, const ArgumentTables& tables,
           const IndexNameTable& names, const ActiveIndices& active, TokenCells& stream,
           const ScannedStatement& st, std::string& errmes) {
  // All flags are 0, so start() looks to the scanner for a list. WHICH 'i' cannot be used this
  // way, as classify() demands an entry flag for it.
  ArgumentEntryMode none;
  MRSGA(owner, list, tables, names, active, stream, none, st, errmes);
}
