// The argument list parser: a state machine over the tokens of the list,
// one token per cycle. States 1 to 3 read plain lists (indices and element
// names); 4 and 5 set mappings, 6 and 7 index offsets, 10 and 11 the second
// argument of $POS. A refused token is a syntax error that ends the call
// with the abandon flag; every other fault is reported and the parse goes
// on, coding nothing more once a statement has been found bad.
#include "scanner/argument_list_parser.h"

#include <algorithm>
#include <vector>

#include "model_tables/subset_chain.h"
#include "run/conversions.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/text_primitives.h"
#include "scanner/character_source.h"
#include "scanner/checker_support.h"
#include "scanner/error_reports.h"
#include "scanner/name_lookups.h"
#include "scanner/scanner_state.h"
#include "scanner/token_stream_layout.h"
#include "scanner/token_stream_writer.h"
#include "scanner/tokenizer.h"
#include "scanner/translator_only.h"

namespace {

const std::string kGa = "MRSGA ";
/// Deepest nesting of set mappings in one argument.
constexpr int kMappingDepth = 30;
/// Digits an index offset may have and still be counted.
constexpr int kOffsetDigits = 9;
/// Relations a subset chain may pass through.
constexpr int kChainCapacity = 30;

std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

enum class Group { kDeclaration, kFormula, kReadWrite };

struct Token {
  char type = ' ';
  int pos = 0;
  std::string text;
  bool is(const char* op) const { return type == kTokOperator && text == op; }
};

class ArgumentParse {
 public:
  ArgumentParse(ArgumentOwner& owner, ArgumentList& list, const ArgumentTables& tables,
                const IndexNameTable& names, const ActiveIndices& active, TokenCells& stream,
                ArgumentEntryMode& entry, const ScannedStatement& st, std::string& errmes)
      : o_(owner), l_(list), t_(tables), sets_(tables.sets), names_(names), active_(active),
        stream_(stream), entry_(entry), st_(st), errmes_(errmes),
        words_(extra_statement_words()) {}

  void run();

 private:
  // Entry and the cycle.
  bool classify();
  bool entry_checks();
  bool start();
  bool next_token(Token& token);
  bool peek_sign(bool& sign);
  void start_argument();
  bool cycle(const Token& token);
  bool refuse(const Token& token);
  // The states.
  bool argument(const Token& token);
  bool mapping(const Token& token);
  bool name_argument(const Token& token);
  bool element_argument(const Token& token);
  bool subset_test(int set);
  bool separator(const Token& token);
  bool comparison();
  bool code_argument();
  bool close_mapping(const Token& token);
  bool offset_sign(const Token& token);
  bool offset_value(const Token& token);
  bool pos_set(const Token& token);
  bool pos_without_set();
  bool pos_close();
  void final_checks();
  // Reports.
  bool semantic(int pos, const std::string& f1, const std::string& f2 = "\\x",
                const std::string& c1 = " ", const std::string& c2 = " ", int i1 = 0);
  bool syntax(const Token& token);
  bool stems_differ(int index_set, int expected);
  bool subset(int a, int b, int& issub);
  bool code(const std::string& tktp, int value);
  bool internal(const char* text);

  bool semchk() const { return words_.SEMCHK != 0; }
  bool all_ok() const { return words_.all_ok != 0; }
  bool formula() const { return group_ == Group::kFormula; }
  bool read_write() const { return group_ == Group::kReadWrite; }
  bool in_range() const { return l_.count <= max_; }
  const std::string& set_name(int s) const { return sets_.STNM[at(s)]; }
  char set_type(int s) const { return first_char(sets_.STTP[at(s)]); }
  int expected_count() const;

  ArgumentOwner& o_;
  ArgumentList& l_;
  const ArgumentTables& t_;
  const ModelTables& sets_;
  const IndexNameTable& names_;
  const ActiveIndices& active_;
  TokenCells& stream_;
  ArgumentEntryMode& entry_;
  const ScannedStatement& st_;
  std::string& errmes_;
  const ExtraStatementWords& words_;

  Group group_ = Group::kReadWrite;
  int max_ = kMaxListArguments;
  int state_ = 1;
  bool entry_mode_ = false;
  int last_pos_ = 0;  // the token the list's own reports point at
  bool whole_so_far_ = false;
  // The argument being read.
  int expected_ = 0;
  int index_set_ = 0;
  int result_set_ = 0;
  int value_ = 0;
  char kind_ = ' ';
  int offset_ = 0;
  bool mapping_taken_ = false;
  bool offset_follows_ = false;
  bool not_active_given_ = false;
  std::vector<int> maps_;           // the mappings still open, outermost first
  std::vector<int> level_offsets_;  // the offset written after each mapping
  int mappings_ = 0;                // mappings applied to the argument
  int closed_level_ = 0;            // the level an offset belongs to (0: the index)
  bool minus_ = false;
  // $POS.
  bool pos_element_first_ = false;
  std::string pos_element_;
  int pos_first_set_ = 0;
  int pos_offset_ = 0;
  bool pos_closed_ = false;  // $POS ends without the final checks
  int common_set_ = 0;       // a comparison's common set
};

void ArgumentParse::run() {
  if (!classify() || !entry_checks()) return;
  l_.offsets.fill(0);
  l_.abandon = 0;
  l_.end_of_statement = 0;
  l_.count = 0;
  if (semchk() && o_.whole_check != 0) {
    l_.whole = 's';
    whole_so_far_ = true;
  }
  if (!start()) return;
  Token token;
  while (state_ != 0) {
    if (!next_token(token)) return;
    if (token.type == kTokEnd || token.type == kTokError) {
      if (token.type == kTokEnd) l_.end_of_statement = 1;
      refuse(token);
      return;
    }
    if (!cycle(token) || l_.abandon != 0) return;
  }
  if (!pos_closed_) final_checks();
}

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
    MRSSRP();
    Token token;
    if (!next_token(token)) return false;
    if (token.is("(")) {
      MRSRRP(errmes_);
      if (error_passed_on(kGa, errmes_)) return false;
      state_ = 1;
      return true;
    }
    if (token.type == kTokError) {
      l_.abandon = 1;
    } else {
      MRSRRP(errmes_);
      if (error_passed_on(kGa, errmes_)) return false;
    }
    state_ = 0;
    return true;
  }
  entry_mode_ = true;
  l_.count = 1;
  start_argument();
  return cycle(made);
}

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
  const int pos = last_pos_;
  Token token;
  if (!next_token(token)) return false;
  last_pos_ = pos;
  MRSRRP(errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  sign = token.is("+") || token.is("-");
  return true;
}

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
    if (n <= c.argument_counts[at(o_.CVNO)]) {
      expected_ = c.argument_sets[at(c.argument_starts[at(o_.CVNO)] + n - 1)];
    }
  } else if (o_.CVNO > 0 && o_.WHICH == 'v') {
    const VariableColumns& v = t_.variables;
    if (n <= v.argument_counts[at(o_.CVNO)]) {
      expected_ = v.VSTN[at(v.argument_starts[at(o_.CVNO)] + n - 1)];
    }
  }
}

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
    case 10:
      message = " Expecting set name as second argument of $POS function.";
      break;
    case 11:
      message = " Expecting ')' to end second argument of $POS function.";
      break;
    default:
      return internal("E-Unexpected state");
  }
  // The tokenizer has already shown the window of an error token.
  if (token.type != kTokError && !syntax(token)) return false;
  scanner_message(st_.at.iunit, message, " ", 0, errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  l_.abandon = 1;
  return true;
}

bool ArgumentParse::argument(const Token& token) {
  mapping_taken_ = false;
  offset_follows_ = false;
  not_active_given_ = false;
  const bool name = token.type == kTokName;
  const bool element = token.type == kTokQuoted;
  if (!name && !element) return refuse(token);
  if (name && formula() && semchk() && !mapping(token)) return false;
  const int n = l_.count;
  if (!mapping_taken_ && semchk()) {
    if (n > max_) {
      if (n == max_ + 1 &&
          !semantic(token.pos, " Number of arguments must not exceed %i.", "\\x", " ", " ", max_)) {
        return false;
      }
    } else {
      l_.kinds[at(n)] = name ? 'i' : 'e';
      l_.values[at(n)] = 0;
    }
  }
  if (name && !mapping_taken_ && !name_argument(token)) return false;
  if (element && !element_argument(token)) return false;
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

// A name in a formula that is no active index may be a set mapping.
bool ArgumentParse::mapping(const Token& token) {
  int found = 0;
  int place = 0;
  GICFD(token.text, active_.count, active_.names, 1, active_.count, found, place, errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  if (found == 1) return true;
  const CoefficientTable& co = t_.coefficients;
  char kind = ' ';
  int c = 0;
  MRSMCV(token.text, found, kind, c, co.MMNCS, co.NUMCS, co.names, t_.variables.MMNVAR,
         t_.variables.NUMVAR, t_.variables.names, errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  if (found == 0) {
    not_active_given_ = true;
    return semantic(token.pos, " Index is not active (or unknown set mapping).");
  }
  if (kind == 'v') return semantic(token.pos, " Variables cannot be part of an argument.");
  if (kind != 'c') return internal("E-Unexpected CVCH");
  if (co.CSMD[at(c)] < 1 || co.CSMC[at(c)] < 1) {
    return semantic(token.pos, " This coefficient is not a set mapping.");
  }
  mapping_taken_ = true;
  ++mappings_;
  INCPAR(static_cast<int>(maps_.size()) + 1, kMappingDepth, "MMSTMP declared locally in MRSGA",
         errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  maps_.push_back(c);
  level_offsets_.push_back(0);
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
  if (!subset_test(co.CSMC[at(c)])) return false;
  expected_ = co.CSMD[at(c)];
  return true;
}

bool ArgumentParse::name_argument(const Token& token) {
  const int n = l_.count;
  int number = 0;
  if (semchk()) {
    int found = 0;
    int place = 0;
    GICFD(token.text, active_.count, active_.names, 1, active_.count, found, place, errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
    if (found == 0) {
      index_set_ = 0;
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
  if (o_.WHICH == 'p' && formula()) {
    // Held until the second argument names its set.
    pos_element_first_ = true;
    pos_element_ = pad_text(token.text, kElementNameLength);
    return true;
  }
  if (semchk() && o_.whole_check != 0) whole_so_far_ = false;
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
  if (group_ == Group::kDeclaration || !semchk()) return true;
  if (!(o_.CVNO > 0 || o_.WHICH == 'p') || set <= 0 || expected_ <= 0) return true;
  int issub = 0;
  if (!subset(set, expected_, issub)) return false;
  if (issub == 0) {
    if (formula()) return stems_differ(set, expected_);
    return semantic(last_pos_, " Expected index to range over (a subset of) '%t'.", "\\x",
                    set_name(expected_));
  }
  if (o_.whole_check != 0 && words_.statement_ok != 0 && whole_so_far_) {
    if (!subset(expected_, set, issub)) return false;
    if (issub == 0) whole_so_far_ = false;
  }
  return true;
}

// Two intertemporal sets are compared by their element stems; other sets get the plain message.
bool ArgumentParse::stems_differ(int index_set, int expected) {
  const auto intertemporal = [&](int s) {
    return set_type(s) == 'i' && first_char(sets_.STELST[at(s)]) == 'i';
  };
  if (!(intertemporal(index_set) && intertemporal(expected))) {
    return semantic(last_pos_, " Expected index to range over (a subset of) '%t'.", "\\x",
                    set_name(expected));
  }
  const std::string& stem = sets_.STISTM[at(index_set)];
  const std::string& expected_stem = sets_.STISTM[at(expected)];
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
  if (mappings_ == 0) {
    MRSAOR(errmes_);
    return !error_passed_on(kGa, errmes_);
  }
  return true;
}

bool ArgumentParse::separator(const Token& token) {
  const bool comma = token.is(",");
  if (!comma && !token.is(")")) return refuse(token);
  if (entry_mode_ && !comparison()) return false;
  if (!code_argument()) return false;
  if (entry_mode_) {
    state_ = 0;
    return true;
  }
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
  ++l_.count;
  start_argument();
  return true;
}

// The end of the one argument of an entry mode: its set goes back, and in a
// comparison the two operands' common set is found and coded.
bool ArgumentParse::comparison() {
  if (entry_.indrec_flag != 0 || entry_.mapno_flag != 0) entry_.result_set = result_set_;
  if (entry_.compare_flag == 0) return true;
  int& common = common_set_;
  const int other = entry_.other_set;
  if (entry_.element_flag == 0 && entry_.iselt2_flag == 0) {
    if (result_set_ == other) {
      common = other;
    } else {
      int ab = 0;
      int ba = 0;
      if (!subset(result_set_, other, ab) || !subset(other, result_set_, ba)) return false;
      if (ab == 1) {
        common = other;
      } else if (ba == 1) {
        common = result_set_;
      } else {
        const std::string first = result_set_ > 0 ? set_name(result_set_) : " ";
        const std::string second = other > 0 ? set_name(other) : " ";
        if (!semantic(last_pos_, " The two index-expressions being compared just before this",
                      "\\n  are in sets '%t' and '%t' respectively. But neither", first,
                      second)) {
          return false;
        }
        scanner_message(st_.at.iunit, "\\n  of these is a SUBSET of the other.", " ", 0,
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
  if (!all_ok()) return true;
  return code("st", common) && code("op", 0) && code("$p", 0);
}

bool ArgumentParse::code_argument() {
  if (!all_ok() || pos_element_first_) return true;
  for (int k = 0; k < mappings_; ++k) {
    MRTMO(errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
  }
  if (entry_.compare_flag != 0 && entry_.iselt2_flag != 0 && o_.WHICH == 'i') {
    if (value_ > 0 && (!code("el", value_) || !code("st", entry_.other_set))) return false;
  } else if (kind_ == 'e') {
    if (!code("el", value_) || !code("st", expected_)) return false;
  } else if (kind_ == 'i' && group_ != Group::kDeclaration) {
    int ncells = 0;
    MRTIO(words_.token_stream_unit, stream_.mmrec, std::string(kStreamCapacityName),
          stream_.cells, stream_.used + 1, 0, value_, offset_, ncells, errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
    stream_.used += ncells;
  }
  return entry_.compare_flag == 0 || code("st", common_set_);
}

bool ArgumentParse::close_mapping(const Token& token) {
  if (!token.is(")")) return refuse(token);
  bool sign = false;
  if (!peek_sign(sign)) return false;
  closed_level_ = static_cast<int>(maps_.size());
  maps_.pop_back();
  if (sign) {
    state_ = 6;
  } else {
    state_ = maps_.empty() ? 3 : 5;
  }
  return true;
}

bool ArgumentParse::offset_sign(const Token& token) {
  if (!token.is("+") && !token.is("-")) return internal("E-Expect + or -");
  minus_ = token.is("-");
  state_ = 7;
  if (!read_write() || !semchk()) return true;
  return semantic(token.pos, " Index offsets [that is, index+integer or index-integer] %s",
                  "\\n  in a READ, WRITE, DISPLAY, nor on the %s.", "are not allowed",
                  "LHS of a FORMULA(INITIAL)");
}

bool ArgumentParse::offset_value(const Token& token) {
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
    if (closed_level_ == 0) {
      offset_ = value;
      if (l_.count <= kOffsetArguments) l_.offsets[at(l_.count)] = value;
      if (o_.WHICH == 'p') pos_offset_ = value;
    } else {
      level_offsets_[at(closed_level_)] = value;
    }
  }
  state_ = maps_.empty() ? 3 : 5;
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
  MRSMST(token.text, token.pos, sets_.MMNST, sets_.NUMST, sets_.STNM, 0, 0, 0, none, a.lineno,
         a.iunit, named, a.icm, *a.store, a.extras, errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  state_ = 11;
  pos_first_set_ = named > 0 ? named : pos_first_set_;
  if (named <= 0) return true;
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
      if (formula() && set_type(index_set_) == 'i' && set_type(named) == 'i') {
        if (!stems_differ(index_set_, named)) return false;
      } else if (!semantic(token.pos, " Expected a set of which '%s' is a subset.", "\\x",
                           std::string(trim_right(set_name(index_set_))))) {
        return false;
      }
    }
  }
  if (semchk() && pos_offset_ != 0 && mappings_ == 0 && index_set_ > 0 &&
      set_type(index_set_) == 'i' && set_type(named) == 'i') {
    MRSAOR(errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
  }
  return true;
}

bool ArgumentParse::pos_without_set() {
  if (mappings_ == 0 && pos_element_first_) {
    if (!semantic(last_pos_, " $POS(\"element\") without a second argument saying which set",
                  "\\n  is not allowed (since it would be ambiguous).")) {
      return false;
    }
  } else if (index_set_ > 0 && set_type(index_set_) == 'i' && pos_offset_ != 0) {
    MRSAOR(errmes_);
    if (error_passed_on(kGa, errmes_)) return false;
  }
  pos_first_set_ = index_set_;
  return pos_close();
}

// The set $POS counts in closes its list; there are no final checks.
bool ArgumentParse::pos_close() {
  state_ = 0;
  pos_closed_ = true;
  return !all_ok() || code("st", pos_first_set_);
}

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
          t_.declared->argument_counts[at(t_.declared->NUMCS + 1)] = n;
        } else {
          t_.variables.argument_counts[at(t_.variables.NUMVAR + 1)] = n;
        }
      }
    } else {
      if (o_.WHICH != 'c' && o_.WHICH != 'v' && o_.WHICH != 'I') {
        internal(("E-Unexpected WHICH=" + std::string(1, o_.WHICH) + " here").c_str());
        return;
      }
      const int expected = expected_count();
      if (expected != n && (n != 0 || !read_write())) {
        const ReportedStatement& a = st_.at;
        MRSME2(a.lineno, scanner_state().current.RDCPOS, a.icm, *a.store, a.extras, errmes_);
        if (error_passed_on(kGa, errmes_)) return;
        VXTOG(a.iunit == 0 ? 't' : 'b', a.iunit, " Expected %i argument(s), but found %i.", "\\x",
              "\\x", " ", " ", " ", expected, n, 0.0f, 0.0f, errmes_);
        if (error_passed_on(kGa, errmes_)) return;
      }
    }
  }
  if (semchk() && o_.whole_check != 0) {
    l_.whole = words_.statement_ok != 0 && whole_so_far_ ? 'a' : 's';
  }
  if (!semchk() || o_.all_check == 0) return;
  // Only the arguments that have a place in the result are searched, and
  // only the indices among them: an element's position is no index number.
  std::array<int, kMaxListArguments> indices{};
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
    if (found == 1) continue;
    const std::string name(trim_right(names_.names[at(active_.numbers[at(k)])]));
    if (!semantic(last_pos_, " ALL index '%s' expected in one argument.", "\\x", name)) return;
  }
}

bool ArgumentParse::semantic(int pos, const std::string& f1, const std::string& f2,
                             const std::string& c1, const std::string& c2, int i1) {
  const ReportedStatement& a = st_.at;
  MRSME2(a.lineno, pos, a.icm, *a.store, a.extras, errmes_);
  if (error_passed_on(kGa, errmes_)) return false;
  scanner_message3(a.iunit, f1, f2, "\\x", c1, c2, " ", i1, errmes_);
  return !error_passed_on(kGa, errmes_);
}

bool ArgumentParse::syntax(const Token& token) {
  const ReportedStatement& a = st_.at;
  MRSSE2(a.lineno, token.pos, a.icm, *a.store, a.extras, errmes_);
  return !error_passed_on(kGa, errmes_);
}

bool ArgumentParse::subset(int a, int b, int& issub) {
  int level = 0;
  std::vector<int> chain(kChainCapacity, 0);
  VXISS(a, b, sets_.MMNSS, sets_.NUMSS, sets_.SSLTSN, sets_.SSBGSN, issub, level, kChainCapacity,
        "MMLEV declared locally in MRSGA", 0, chain, errmes_);
  return !error_passed_on(kGa, errmes_);
}

bool ArgumentParse::code(const std::string& tktp, int value) {
  append_token(stream_, tktp, value, tktp == "op" ? entry_.operator_text : " ", errmes_);
  return !error_passed_on(kGa, errmes_);
}

bool ArgumentParse::internal(const char* text) {
  return fail_internal_inf(kGa, text, errmes_);
}

}  // namespace

void MRSGA(ArgumentOwner& owner, ArgumentList& list, const ArgumentTables& tables,
           const IndexNameTable& names, const ActiveIndices& active, TokenCells& stream,
           ArgumentEntryMode& entry, const ScannedStatement& st, std::string& errmes) {
  ArgumentParse(owner, list, tables, names, active, stream, entry, st, errmes).run();
}

void MRSGA(ArgumentOwner& owner, ArgumentList& list, const ArgumentTables& tables,
           const IndexNameTable& names, const ActiveIndices& active, TokenCells& stream,
           const ScannedStatement& st, std::string& errmes) {
  ArgumentEntryMode none;
  MRSGA(owner, list, tables, names, active, stream, none, st, errmes);
}
