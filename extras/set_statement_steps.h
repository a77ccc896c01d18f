// The xset and xsubset steps of the extra-statement driver: each checks its
// statement, completes what the checker entered in the model tables and, for
// a sound statement, appends its record groups to the extra statement file
// (an 'st' group and the 'ss' groups of the subsets a set expression implies;
// one 'ss' group for a subset). RECORDS_WRITTEN becomes 1 once a group is
// written. Whether the statement was sound is in the statement-OK flag.
#pragma once

#include <string>

#include "extras/set_checker.h"

/// Processes the xset statement AT: check, coefficients with values, tables, records on UNIT.
void MQPEST(int unit, ExtraStatementTables& x, const StatementAt& at, int& csrig_used,
            int& records_written, std::string& ERRMES);
/// Processes the xsubset statement AT: check, room in the subset map, record on UNIT.
void MQPESS(int unit, ExtraStatementTables& x, const StatementAt& at, int& records_written,
            std::string& ERRMES);
