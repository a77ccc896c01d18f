// Loading a model's Auxiliary files in-process as the run driver does (no
// Command file): open both, read the head records, size the tables, check
// the stamps, load the table file and the listed element names. For the
// tests of the loaders and of the routines that work on loaded tables.
#pragma once

#include <string>

#include "model_tables/aux_statement_heads.h"
#include "model_tables/coefficient_table.h"
#include "model_tables/model_table_sizes.h"

/// The creation stamp of this program and of the sample's Auxiliary files.
std::string program_stamp();

/// Every storage module and the pass-control words as at process start.
void fresh_model_storage();

struct AuxModelLoad {
  AuxHeadRecords heads;
  CoefficientTable coefficients = make_coefficient_table(kModelCoefficients, kArgumentCapacity);
  ReadLists reads = make_read_lists(kModelReads);
  int axs_unit = 0;
  int axt_unit = 0;
  int el2_unit = 0;
  std::string errmes = std::string(70, ' ');
  bool check_stamps = true;  ///< false: as debug option 26, no MQCAXD
  ExtraStatementCounts extra;  ///< room in the tables for a Command file's extra statements
};

/// Loads NAME.axs and NAME.axt from the current folder up to the step LAST
/// ("MQOAXF", "MQRAXS", "MQCAXD", "MQRXT1", "MQRFE", "MQTEM"), stopping at the first error.
void load_aux_files(AuxModelLoad& load, const std::string& last = "MQTEM",
                    const std::string& name = "rudmoka");
