/*
 * Takes one statement through three stages: refusing a wrong call or a full write list, checking
 * the statement into a local token stream, then recording and coding the result. The checker
 * raises NUMWR itself at the closing ';', so room for NUMWR + 1 is tested before it runs and the
 * list entry at NUMWR - 1 is filled after it returns.
 */
#include "extras/write_display_step.h"

#include <vector>

#include "extras/write_display_checker.h"
#include "run/text/error_trace.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"

void MQPE3T(const std::string& caller, const std::string& igtype, int unit, WriteDisplayTables& x,
            WriteDisplayWords& words, const StatementAt& at, bool extras, std::string& errmes) {
  const std::string name = "MQPE3T";
  if (caller != "mq" && caller != "fx") {
    fail_internal_inf(name, "E-unexpected caller", errmes);
    return;
  }
  if (igtype != "wr" && igtype != "ds") {
    fail_internal_inf(name, "E-Unexpected IGTYPE", errmes);
    return;
  }
  if (!extras) {
    fail_internal_inf(name, "E-Expect EXTRAS true", errmes);
    return;
  }
  ModelTables& t = x.tables;
  const bool write = igtype == "wr";
  if (write) {
    INCPAR(t.NUMWR + 1, t.MMNWR, "MMNWR", errmes);
    if (error_passed_on(name, errmes)) return;
  }
  std::vector<std::string> cells(kWriteDisplayCells, "    ");
  TokenCells stream{kWriteDisplayCells, 0, cells};
  WriteDisplayResult found;
  MRSRWD(igtype, x, stream, words.names, words.display_count, at, found, errmes);
  if (error_passed_on(name, errmes)) return;
  if (found.eot != 0) {
    fail_internal_inf(name, "E-EOF encountered", errmes);
    return;
  }
  // An unsound extra statement ends the step here with no error in errmes. Nothing is recorded or
  // coded, although the checker may already have counted this write or display.
  if (extra_statement_words().all_ok == 0) return;
  if (write) {
    t.WRFLN[static_cast<std::size_t>(t.NUMWR - 1)] = found.file;
    t.WRHD[static_cast<std::size_t>(t.NUMWR - 1)] = found.header;
  }
  ++words.csrig_used;
  INCPAR(words.csrig_used, t.DCSRIG, "DCSRIG", errmes);
  if (error_passed_on(name, errmes)) return;
  t.NCSRIG[static_cast<std::size_t>(t.NUMIG - 1)] = 1;
  t.CSRIG[static_cast<std::size_t>(words.csrig_used - 1)] = found.item;
  const StatementCells coded{cells, found.first, found.last};
  MRCD3T(t.NUMIG, unit, igtype, coded, found.information, x, errmes);
  if (error_passed_on(name, errmes)) return;
  words.records_written = 1;
}
