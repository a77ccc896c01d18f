// How many files, sets, subsets, writes, displays and transfers the extra
// statements of the Command file will add, counted by their first words
// before the model tables are allocated, so that each table is allocated
// once with room for them. Nothing in the statement store changes.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model_tables/model_table_sizes.h"
#include "modules/statement_store.h"

/// Counts the extra statements of STORE (all 0 when CMF_IN_USE is 0); debug option 81 prints them.
void MQCEXS(int cmf_in_use, const StatementStore& store, ExtraStatementCounts& counts,
            int ndbopt, std::span<const int> dbopt, std::string& ERRMES);
/// The actual files the xfile statements of STORE name, in their order, each with true when it
/// is read (not NEW); a statement that names none is passed over (its check reports it).
std::vector<std::pair<std::string, bool>> extra_file_names(const StatementStore& store);
/// Makes extra_file_names the run state's hook, through which the checks of the names given
/// before the Command file was read learn these files.
void install_extra_file_names();
