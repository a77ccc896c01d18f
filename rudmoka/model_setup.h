// The main program's steps from the Auxiliary files to the start banner:
// the files opened, the head records read and the model tables sized from
// them, the files proved to belong to the program, the table file and the
// listed element names loaded, the run actions decided and the capability
// lines printed. Each group of steps is one function; a step that fails
// leaves its error text in ERRMES.
#pragma once

#include <string>

#include "commands/run_options.h"
#include "extras/extra_statement_file.h"
#include "model_tables/aux_statement_heads.h"
#include "model_tables/coefficient_table.h"
#include "model_tables/model_table_sizes.h"
#include "model_tables/run_actions.h"

/// The main program's words of the model set-up.
struct ModelSetup {
  int rdt_unit = 0;    ///< the RDT work file's unit
  int axs_unit = 0;    ///< AXSUN, the Auxiliary Statement file's unit
  int axt_unit = 0;    ///< the Auxiliary Table file's unit
  AuxHeadRecords heads;
  CoefficientTable coefficients = make_coefficient_table(kModelCoefficients, kArgumentCapacity);
  ReadLists reads = make_read_lists(kModelReads);
  int el2_unit = 0;    ///< the element store file's unit
  RunActions actions;
  ActionCounts counts;
  int numfl = 0;       ///< NUMFL, the logical files of the model and the extra statements
  ExtraStatementFile exs;
  int closure = 0;     ///< the Command file states a closure
  int shock = 0;       ///< the Command file states shocks
};

/// Steps 14 to 16: the preliminary-pass words, the RDT work-file unit, the Auxiliary files opened.
bool open_model_files(ModelSetup& model, std::string& axs_name, std::string& axt_name,
                      int cmf_flag, std::string& ERRMES);
/// Steps 18 to 25: the head records, the tables (with room for EXTRA), the stamps, the table file.
bool load_model(ModelSetup& model, RunOptions& options, const ExtraStatementCounts& extra,
                std::string& ERRMES);
/// Steps 26 to 28: the extra statements (with a Command file), then the element names loaded.
bool add_extra_statements(ModelSetup& model, int cmf_flag, std::string& ERRMES);
/// Steps 29 to 33: the run actions, the element status, the closure statements and the start banner.
bool announce_run(ModelSetup& model, RunOptions& options, int cmf_flag, std::string& ERRMES);
