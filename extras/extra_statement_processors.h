// The processors of the xset, xsubset, xwrite and xdisplay statements (xfile
// and xtransfer have theirs in file_statement.h and transfer_statement.h).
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
/// Processes the xwrite ('wr') or xdisplay ('ds') statement numbered STATEMENT.
void MQPE3T(const std::string& group_code, int statement, const StatementStore& store,
            std::string& ERRMES);
/// Processes the xset statement numbered STATEMENT.
void MQPEST(int statement, const StatementStore& store, std::string& ERRMES);
