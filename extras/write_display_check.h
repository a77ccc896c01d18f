// The state and the steps of the xwrite and xdisplay checker, shared by its
// two halves: the item (quantifiers, qualifier, item, argument list) in
// write_display_checker.cc and the target (location clause, information,
// ';') in write_display_target.cc.
#pragma once

#include <string>

#include "extras/checker_tokens.h"
#include "extras/write_display_checker.h"
#include "modules/element_table.h"
#include "run/text/text_primitives.h"
#include "scanner/error_reports.h"
#include "scanner/location_clause.h"
#include "scanner/quantifier_parser.h"
#include "scanner/scanner_state.h"
#include "scanner/statement_parsing.h"

/// The message of a statement that neither starts a quantifier nor names its item.
inline constexpr const char* kLookingForItem = " Looking for a quantifier or a coefficient name.";

class WriteDisplayCheck {
 public:
  WriteDisplayCheck(const std::string& igtype, WriteDisplayTables& x, TokenCells& stream,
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
    return fail_internal_inf("MRSRWD", text, errmes_);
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
