// The working state of one call of the argument list parser, shared by its
// two source files: argument_list_parser.cc reads plain lists of indices and
// element names, argument_forms.cc the forms of formulas (set mappings,
// index offsets, $POS and the one-argument entry modes).
#pragma once

#include <string>
#include <vector>

#include "run/text/text_primitives.h"
#include "scanner/argument_list_parser.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

namespace argument_parsing {

inline const std::string kGa = "MRSGA ";
/// Deepest nesting of set mappings in one argument.
constexpr int kMappingDepth = 30;
/// Digits an index offset may have and still be counted.
constexpr int kOffsetDigits = 9;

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

}  // namespace argument_parsing
