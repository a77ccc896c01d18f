// The extra statement file executed on a pass: the main program reads each
// group head itself and hands the group to whoever executes it, from the
// file's start up to its end record. Subset and transfer groups go to
// MQDEAC, write and display groups to the statement adapter, set groups to
// the set adapter; the two adapters belong to the model program above this
// layer, so the main program passes all three in. In the preliminary pass a
// subset of an ordinary small set or a complement first gets its room in
// the subset map.
#pragma once

#include <functional>
#include <string>

#include "extras/extra_statement_file.h"
#include "modules/model_tables.h"

/// Who executes each kind of group (each leaves an error in ERRMES).
struct ExtraGroupRunners {
  std::function<void(const std::string& actp, std::string& ERRMES)> subset_or_transfer;
  std::function<void(std::string& ERRMES)> write_or_display;
  std::function<void(std::string& ERRMES)> set;
};

/// Executes the groups of EXS in file order (nothing when none was written).
/// RAISED tells that the error is the loop's own (a bad file), not a runner's.
void run_extra_groups(const ExtraStatementFile& exs, int PRELIM, ModelTables& tables,
                      const ExtraGroupRunners& run, bool& raised, std::string& ERRMES);

/// Gives subset SUBSET, whose small set is SMALL_SET, its room at the end of the used subset map.
void give_subset_map_room(int subset, int small_set, ModelTables& tables, std::string& ERRMES);
