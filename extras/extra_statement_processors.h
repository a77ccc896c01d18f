// The processors of the extra statements, one per keyword. Each checks its
// statement, adds what it declares to the model tables and writes its record
// group to the extra statement file. Until their checkers exist each one
// reports that its statement cannot be checked yet and marks it (and so the
// whole set of extra statements) as faulty, so the run stops after every
// extra statement has been named and nothing unchecked is executed.
#pragma once

#include <string>

#include "modules/statement_store.h"

/// Processes the xfile statement numbered STATEMENT.
void MQPEFL(int statement, const StatementStore& store, std::string& ERRMES);
/// Processes the xtransfer statement numbered STATEMENT.
void MQPETR(int statement, const StatementStore& store, std::string& ERRMES);
/// Processes the xsubset statement numbered STATEMENT.
void MQPESS(int statement, const StatementStore& store, std::string& ERRMES);
/// Processes the xwrite ('wr') or xdisplay ('ds') statement numbered STATEMENT.
void MQPE3T(const std::string& group_code, int statement, const StatementStore& store,
            std::string& ERRMES);
/// Processes the xset statement numbered STATEMENT.
void MQPEST(int statement, const StatementStore& store, std::string& ERRMES);
