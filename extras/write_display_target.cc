// The target half of the xwrite and xdisplay checker: the location clause
// with the checks of the file it names, the information text and the ';'.
#include <string>

#include "extras/checker_reports.h"
#include "extras/write_display_check.h"
#include "run/text/text_primitives.h"
#include "scanner/tokenizer.h"
#include "scanner/write_target_checks.h"

// Feeds one token to the location clause. True with an incomplete clause means that the next token
// is wanted. Once the clause is complete the state moves to kEnd, and again is set when the clause
// did not use the token, so that the same token, perhaps the closing ';', is looked at in the new
// state.
bool WriteDisplayCheck::location_token(bool& again) {
  const ModelTables& t = x_.tables;
  const LogicalFileColumns files{t.MMNFL, x_.numfl, t.FLLNAM, t.FLTYP, t.FLFM, &t.file_names};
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
void WriteDisplayCheck::finish_location() {
  const ModelTables& t = x_.tables;
  const int file = location_.file;
  // Must come before the header is copied to out_: the write list then carries this mark, and
  // later writes to the file are compared with it.
  if (wrtype_ == 'S') location_.header = kAllSetsHeader;
  out_.file = file;
  out_.header = location_.header;
  const char form = file > 0 ? first_char(t.FLFM[at(file)]) : ' ';
  const bool har = form == 'h';
  // Only a file written before, and for a write after ALLSETS one whose header may be ALLSETS'
  // own, has earlier writes to look at.
  const bool looked_at =
      wrtype_ == 'S' ? t.write_targets.entries_of(file, t.WRFLN, t.WRHD, t.NUMWR) > 0
                     : !t.write_targets.positions(file, kAllSetsHeader, t.WRFLN, t.WRHD, t.NUMWR)
                            .empty();
  if (coding() && har && looked_at) {
    // Each earlier write to the file gets its own report.
    for (int i = 1; i <= t.NUMWR; ++i) {
      if (t.WRFLN[at(i)] != file) continue;
      if (wrtype_ == 'S') {
        report_semantic(c_, " Cannot WRITE(ALLSETS) to this file since is",
                        "\\n  an earlier write to this same file.");
      } else if (t.WRHD[at(i)] == kAllSetsHeader) {
        report_semantic(c_, " Cannot write again to this file since is an.",
                        "\\n  an earlier WRITE(ALLSETS) to this file.");
      }
    }
  }
  if (!failed() && form == 'g') {
    if (quantifiers_ > 0) {
      report_semantic(c_, " No ALL quantifiers are allowed in WRITEs to a GAMS file.");
    }
    const CoefficientTable& cs = x_.coefficients;
    const int c = out_.item;
    // Only a coefficient not written by elements has its argument sets tested. The test c > 0
    // keeps 0 (ALLSETS) and minus a set number out of the coefficient columns. With two arguments
    // starting at entry 5, the loop reads entries 5 and 6.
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
  // NUMWR does not count the present statement yet, so the lookup below sees earlier writes only
  // and a statement cannot clash with itself.
  if (!failed() && coding() && har) {
    const WriteTarget target{file, location_.header, 'w'};
    int conflict = 0;
    MRSWTR(target, t, x_.reads, t.FLLNAM, c_.pos, st_.at, conflict, errmes_);
    for (const int i : t.write_targets.positions(file, location_.header, t.WRFLN, t.WRHD, t.NUMWR)) {
      if (failed()) break;
      // Each position is tested again on file and header before it is reported, and the break
      // below limits the statement to one report however many earlier writes match.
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
bool WriteDisplayCheck::end_token() {
  // The first information is padded to the 80 characters that its record holds; a later one is
  // reported and dropped. The state does not change, so the ';' is still awaited.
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
    // MQPE3T has tested beforehand that this entry fits, and fills its file and header once the
    // checker has returned.
    ++x_.tables.NUMWR;
  } else {
    ++display_count_;
  }
  append("op", 0, write_ ? "EWRIT" : "EDISP");
  // Taken after the closing 'op' token is appended, so that the cells handed to MRCD3T include it.
  if (coding()) out_.last = stream_.used;
  done_ = true;
  return !failed();
}

// The message of a token that ends the statement in the state reached.
const char* WriteDisplayCheck::misfit_message() const {
  // The kEnd case leaves the switch because its message depends on the statement: only a write
  // other than ALLSETS is offered LONGNAME.
  switch (state_) {
    case State::kStart:
      return kLookingForItem;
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
