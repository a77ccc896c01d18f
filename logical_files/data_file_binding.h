// Binding the model's logical files to actual files. Every logical file a
// run uses gets its name (fixed in the model, from a "file" statement, or
// asked for), every name is checked against the others and against the
// run's inputs, and the files are then taken in table order: each old file
// opened once as a test that it can be read, each new file created with its
// creation information, and each listed in the Report file as it comes.
#pragma once

#include <string>
#include <vector>

#include "logical_files/data_file_words.h"
#include "modules/model_tables.h"
#include "modules/statement_store.h"

/// The run switches the binding reads.
struct BindingSwitches {
  int DOWR = 1;             ///< writes are done: new files are named and created
  int HASUPD = 0;           ///< the model has updated data
  int DOUD = 0;             ///< final updates are done
  int extra_row = 0;        ///< row NUMFL+1 of the actual-file-name table is in use
  int formula_initial = 0;  ///< the model has data set by FORMULA(INITIAL)s
  int use_bcv = 0;          ///< the run starts from existing Equations and BCV files
  int DOSIM = 0;            ///< the run simulates: intermediate versions are named
  int low_memory = 0;       ///< updated data pass through slots 3 and 4
  int terminal_update = 0;  ///< row NUMFL+1 carries the data read from the terminal
};

/// Sets every status letter AFS(i, j), rows 1 to MMNFL and slots 1 to 9, to 'n'.
void MQIAFS(int MMNFL, std::vector<std::string>& AFS, std::string& ERRMES);
/// Binds logical files 1 to NUMFL to their actual files, opens the old ones and creates the new;
/// in a run that updates, names and tests the updated and intermediate versions too (the name
/// of the updated FORMULA(INITIAL) data goes to W.formula_initial_updated).
void MQOADF(ModelTables& t, int numfl, StatementStore& store, const std::string& cmf_name,
            const BindingSwitches& sw, int& SAVUPI, const std::string& progid, DataFileWords& w,
            std::string& ERRMES);
