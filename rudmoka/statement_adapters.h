// The adapters between the coefficient store, where this program keeps every
// coefficient in an array of its own, and the generic routines that work on
// the coefficient pools: SSSCRS around the executor of READ, WRITE and
// DISPLAY statements. Each peeks at the statement's records, makes the pool
// large enough, stages the coefficient at position 1 before the call and
// copies the values that came in back afterwards; SSST around the set
// builder, which takes a set's size and elements given by coefficients from
// the first three integers of the integer pool; SSWACV around the writer of
// the All Coefficient Values file.
#pragma once

#include <span>
#include <string>

#include "execution/statement_executor.h"
#include "model_tables/coefficient_table.h"
#include "model_tables/coefficient_values_file.h"
#include "model_tables/read_unit.h"

/// Carries out COUNT I/O statements from UNITS.statement, one executor call each.
void SSSCRS(const std::string& caller, int count, const ExecutorPass& pass,
            const ExecutorUnits& units, DataFileWords& files, ExecutorTables& tables,
            ExecutorResults& results, std::string& ERRMES);

/// Runs one set statement from UNIT (caller 'mq': the group code record first; 'fx': SETNO out).
void SSST(const std::string& caller, int unit, int& SETNO, ModelTables& tables, ReadUnit& read,
          int FSTPAS, int MMNCS, std::span<const int> CSPOS, int SERTAB, std::string& ERRMES);

/// Writes ('w') or reads back ('r') the All Coefficient Values file (SELECTOR 1) or the Interval
/// Work file: MQWACV the tables, then every retained coefficient (CSRTN not 'n') under its number
/// in four digits; the file is then closed "keep". Nothing happens while the file is not open.
void SSWACV(char action, int selector, int axt_unit, CoefficientValuesParts& parts,
            std::string& ERRMES);
