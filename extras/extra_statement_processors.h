// The processors of the xset and xsubset statements (xfile, xtransfer, xwrite
// and xdisplay have theirs in file_statement.h, transfer_statement.h and
// write_display_step.h).
// Each checks its statement, adds what it declares to the model tables and
// writes its record group to the extra statement file. Until their checkers
// exist each one
// reports that its statement cannot be checked yet and marks it (and so the
// whole set of extra statements) as faulty, so the run stops after every
// extra statement has been named and nothing unchecked is executed.
#pragma once

#include <string>

#include "modules/statement_store.h"

/// Processes the xsubset statement numbered STATEMENT.
void MQPESS(int statement, const StatementStore& store, std::string& ERRMES);
/// Processes the xset statement numbered STATEMENT.
void MQPEST(int statement, const StatementStore& store, std::string& ERRMES);
