// The executor of the model's READ, WRITE and DISPLAY statements (MQSCRS):
// one call reads a statement's record group from the statement unit,
// decides whether the statement acts in this pass, sizes it, finds where
// the coefficient's values lie, chooses its file, prints its progress line
// and moves the data. This program runs it in staged mode: the adapter has
// put the statement's coefficient at position 1 of the real or integer
// coefficient pool.
#pragma once

#include <span>
#include <string>

#include "commands/option_settings.h"
#include "logical_files/data_file_words.h"
#include "model_tables/coefficient_table.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/subset_map.h"

/// The pass words and run settings of one executor call.
struct ExecutorPass {
  std::string caller = "mq";  ///< 'mq', or 'fx' on the extra-statement path
  int count = 1;              ///< statements to carry out from the statement unit
  int first_step = 1;         ///< pass 1 of the first multi-step solution
  int do_displays = 1;
  int DOWR = 1;
  int later_step = 0;  ///< every pass except the preliminary pass and pass 1 of subinterval 1
  int ECHO1 = 1;
  int pass = 1;  ///< 0 in the preliminary pass
  int passes = 1;
  int subinterval = 1;
  int step = 1;
  int subintervals = 1;
  int statement_flag = 0;
  int update_control = 0;
  int record_limit = 0;         ///< record limit of the Header Array writers
  int direct_record_limit = 0;  ///< record limit of the coefficient work file
  /// The run options the executor acts on (display settings, terminal order, NEL, the
  /// all-steps switches), taken from the run's options when the pass words are made.
  OptionSettings options = option_settings();
};

/// The units an executor call works with.
struct ExecutorUnits {
  int statement = 0;       ///< the Auxiliary Statement file or the extra statement file
  int display = 0;         ///< the Display file
  int work_file = 0;       ///< the coefficient work file (direct access)
  int terminal_store = 0;  ///< the terminal data store (RDT work file)
};

/// The tables the executor reads and the lists it fills.
struct ExecutorTables {
  ModelTables& tables;
  ElementTable& elements;
  SubsetMap& subsets;
  CoefficientTable& coefficients;
  ReadLists& reads;
  int NUMFL = 0;
};

/// What a call leaves for its caller besides ERRMES.
struct ExecutorResults {
  int write_flag = 0;       ///< 1 when the statement was a WRITE
  int write_statement = 0;  ///< the statement number of that WRITE
};

/// Carries out PASS.count statements from the statement unit (ERRMES: 70 characters).
void MQSCRS(const ExecutorPass& pass, const ExecutorUnits& units, DataFileWords& files,
            ExecutorTables& tables, ExecutorResults& results, std::string& ERRMES);
