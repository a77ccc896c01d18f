// The processor of the xwrite and xdisplay statements (the others have
// theirs in file_statement.h, transfer_statement.h and set_statement_steps.h).
// It checks its statement, adds what it declares to the model tables and
// writes its record group to the extra statement file. Until its checker
// exists it
// reports that its statement cannot be checked yet and marks it (and so the
// whole set of extra statements) as faulty, so the run stops after every
// extra statement has been named and nothing unchecked is executed.
#pragma once

#include <string>

#include "modules/statement_store.h"

/// Processes the xwrite ('wr') or xdisplay ('ds') statement numbered STATEMENT.
void MQPE3T(const std::string& group_code, int statement, const StatementStore& store,
            std::string& ERRMES);
