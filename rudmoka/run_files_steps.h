// The main program's steps for the run files and the data files: the file
// tables made ready, the run files opened after the start banner, the
// logical files bound to their data files and checked, and at the end of
// the run (after success or after an error) the data files and the run
// files closed, kept or deleted.
#pragma once

#include <string>

#include "commands/run_options.h"
#include "logical_files/data_file_words.h"
#include "rudmoka/model_setup.h"

/// The main program's words of the data files.
struct DataFileSetup {
  DataFileWords words;
  int file_tables_ready = 0;  ///< the error exit closes the data files only once set
  int closed = 0;             ///< the end of the run has handled the files
};

/// Step 22: every status letter of the logical files 'n'; the file tables are ready.
bool ready_file_tables(DataFileSetup& files, std::string& ERRMES);
/// Steps 34 to 41: the run files, extra statements refused beside an existing BCV file
/// (RAISED: the main program's own error), the data files bound and checked, the start
/// sizes, the warning counters and the read lists.
bool open_run_and_data_files(DataFileSetup& files, ModelSetup& model, const RunOptions& options,
                             const std::string& progid, bool& raised, std::string& ERRMES);
/// The end of the run: after an error the data files closed (once the tables are ready),
/// then the run files kept or deleted; ERRMES keeps an incoming error. Runs once: a
/// second call (an error after the normal end has handled the files) does nothing.
void close_run_files(DataFileSetup& files, const ModelSetup& model, int cmf_flag,
                     std::string& ERRMES);
