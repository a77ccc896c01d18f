// The front of the model's statement sequence (M00001): the 20 set
// statements, the allocation of the 62 coefficient arrays, the 8 subset
// statements and I/O statements 1 to 22, in model order. The run driver
// calls it in every pass; the adapters and the generic routines decide from
// the records, the control codes and the pass words what each statement
// does in the pass.
#pragma once

#include <string>

#include "execution/statement_executor.h"

/// What the run driver hands to the statement sequence routines.
struct SequenceArguments {
  ExecutorPass pass;   ///< the pass words of the I/O statements
  ExecutorUnits units;  ///< units.statement is AXSUN
  DataFileWords& files;
  ExecutorTables& tables;
  ExecutorResults results;
  int FSTPAS = 1;
  float zero_by_zero = 0.0f;     ///< the result of 0/0 in the formulas with zero-divide handling
  float nonzero_by_zero = 0.0f;  ///< the result of a nonzero divided by zero there
};

/// In the preliminary pass, gives subset SSNO (small set of SMALL_SIZE elements) its room in the subset map.
void give_subset_room(int SSNO, int small_size, ModelTables& tables, std::string& ERRMES);

/// Sets, coefficient allocation, subsets and the first 22 I/O statements.
void M00001(SequenceArguments& a, std::string& ERRMES);
