// The xwrite and xdisplay step of the extra-statement driver: the statement
// is checked and coded as a token stream; while every extra statement so far
// is sound, the write joins the write list, the statement group gets its one
// member (the coefficient, minus a set, or 0 for ALLSETS) and the record
// group is written to the extra statement file.
#pragma once

#include <string>

#include "extras/checker_tokens.h"
#include "extras/write_display_records.h"
#include "scanner/quantifier_parser.h"

/// The driver's words that outlast one xwrite or xdisplay statement.
struct WriteDisplayWords {
  int& csrig_used;       ///< entries of CSRIG in use
  int& display_count;    ///< displays of the model and the extra statements
  IndexNameTable& names; ///< index names of all the statements so far
  int& records_written;  ///< set to 1 once a group is written
};

/// Processes the xwrite ('wr') or xdisplay ('ds') statement AT for the caller CALLER ('fx' or
/// 'mq'); the group goes to the file on UNIT. EXTRAS must be true.
void MQPE3T(const std::string& caller, const std::string& igtype, int unit, WriteDisplayTables& x,
            WriteDisplayWords& words, const StatementAt& at, bool extras, std::string& errmes);
