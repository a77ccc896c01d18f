// The passes of a run over the model's statements: the preliminary pass,
// which builds the sets and subsets and allocates the coefficient store, and
// pass 1, which reads the data. Each pass plans its memory, its statement
// groups and its files, positions the Auxiliary Statement file at the
// statements and runs the statement sequence; the preliminary pass ends with
// the coefficient memory plan and the memory reports.
#pragma once

#include <span>
#include <string>

#include "extras/extra_statement_file.h"
#include "logical_files/data_file_words.h"
#include "model_tables/aux_statement_heads.h"
#include "model_tables/coefficient_table.h"
#include "model_tables/run_actions.h"

/// What the passes work with, as model set-up and the run files leave it. The run
/// options come from the run's own record (option_settings()), never through here.
struct PassInputs {
  const AuxHeadRecords& heads;
  CoefficientTable& coefficients;
  ReadLists& reads;
  DataFileWords& files;
  const RunActions& actions;
  std::span<const int> DBOPT;
  int axs_unit = 0;
  int axt_unit = 0;
  int rdt_unit = 0;
  int display_unit = 0;
  int work_unit = 0;
  int prelim_wanted = 1;
  int record_limit = 0;
  int direct_record_limit = 0;
  const ExtraStatementFile* exs = nullptr;  ///< the extra statement file (none: no groups)
  int numfl = -1;                           ///< NUMFL with the extra files (-1: the model's)
};

/// Sets the words of the multi-step calculation and runs the preliminary pass and pass 1,
/// each with its banner, the model's statements, the extra statement file and its CPU line.
/// RAISED tells that a damaged extra statement file stopped the run (the main program's own error).
void run_passes(PassInputs& in, bool& raised, std::string& ERRMES);
