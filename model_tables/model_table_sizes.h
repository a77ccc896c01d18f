// Sizing the model tables once the head records are known: the counts of
// the model go into the tables, and every table is allocated with room for
// what the extra statements of the Command file add.
#pragma once

#include <string>

#include "model_tables/aux_statement_heads.h"

/// What the extra statements of the Command file add to the model's tables.
struct ExtraStatementCounts {
  int NEXFL = 0;  ///< logical files
  int NEXST = 0;  ///< sets
  int NEXSS = 0;  ///< subset relations
  int NEXWR = 0;  ///< writes
  int NEXDS = 0;  ///< displays
  int NEXIG = 0;  ///< statement groups
  int NEXTR = 0;  ///< transfers
};

/// Sets NUMIG, NUMST, NUMSS, NUMWR, NUMTR from HEADS and allocates the seven tables, each with
/// no more room for the model's entries than the Auxiliary Table file on AXT_UNIT can hold;
/// stops at the first failure.
void allocate_model_tables(const AuxHeadRecords& heads, const ExtraStatementCounts& extra,
                           int axt_unit, std::string& ERRMES);

struct CoefficientTable;
struct ReadLists;
/// Gives the coefficient table and the read lists the model's counts from HEADS.
void set_coefficient_counts(const AuxHeadRecords& heads, CoefficientTable& coefficients,
                            ReadLists& reads);
