// The storage modules' part of the run state: every module of the model's
// tables, statements, coefficients and work arrays, created empty with the
// run, plus the allocation test seam.
#pragma once

#include "modules/coefficient_pools.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "modules/run_file_flags.h"
#include "modules/statement_store.h"
#include "modules/subset_map.h"
#include "modules/work_arrays.h"

struct ModuleState {
  StatementStore statements;
  ModelTables tables;
  ElementTable elements;
  CoefficientPools coefficient_pools;
  UpdatePool update_pool;
  CoefficientWorkStore coefficient_work_store;
  SubsetMap subset_map;
  WorkArrays work_arrays;
  PassControlWords pass_control;
  RunFileFlags run_file_flags;
  /// Storage requests still granted before one is refused; negative: never refused.
  int allocations_left = -1;
};

/// The storage modules of the current run state, created on first use.
ModuleState& module_state();
