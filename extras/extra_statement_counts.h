// How many files, sets, subsets, writes, displays and transfers the extra
// statements of the Command file will add, counted by their first words
// before the model tables are allocated, so that each table is allocated
// once with room for them. Nothing in the statement store changes.
#pragma once

#include <span>
#include <string>

#include "modules/statement_store.h"

/// The counts of the extra statements.
struct ExtraStatementCounts {
  int NEXFL = 0;  ///< xfile statements
  int NEXST = 0;  ///< xset statements
  int NEXSS = 0;  ///< xsubset statements plus the subsets that xset statements imply
  int NEXWR = 0;  ///< xwrite statements
  int NEXDS = 0;  ///< xdisplay statements
  int NEXIG = 0;  ///< statement groups: the sum of the other six
  int NEXTR = 0;  ///< xtransfer statements
};

/// Counts the extra statements of STORE (all 0 when CMF_IN_USE is 0); debug option 81 prints them.
void MQCEXS(int cmf_in_use, const StatementStore& store, ExtraStatementCounts& counts,
            int ndbopt, std::span<const int> dbopt, std::string& ERRMES);
