// The adapters between the coefficient store, where this program keeps every
// coefficient in an array of its own, and the generic routines that work on
// the coefficient pools: SSSCRS around the executor of READ, WRITE and
// DISPLAY statements. Each peeks at the statement's records, makes the pool
// large enough, stages the coefficient at position 1 before the call and
// copies the values that came in back afterwards.
#pragma once

#include <string>

#include "execution/statement_executor.h"

/// Carries out COUNT I/O statements from UNITS.statement, one executor call each.
void SSSCRS(const std::string& caller, int count, const ExecutorPass& pass,
            const ExecutorUnits& units, OpenFileState& files, ExecutorTables& tables,
            ExecutorResults& results, std::string& ERRMES);
