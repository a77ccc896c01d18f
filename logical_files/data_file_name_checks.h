// The checks that no file a run creates takes the name of a file it reads or
// writes: an old data file against a new one, the Display file and every
// other new run file against a data file, and any new file against the
// run's inputs and the files open on its units. Names are whole names
// compared without regard to letter case; two names that reach one file
// (through "./", "..", an absolute path or a link) are one name. Each check
// runs before the file it concerns is created, so a refused name deletes
// nothing.
#pragma once

#include <string>
#include <vector>

#include "commands/option_files.h"
#include "modules/model_tables.h"
#include "modules/statement_store.h"

/// One data file's name as the binding uses it.
struct DataFileName {
  int row = 0;          ///< the logical file
  std::string name;     ///< the actual name (128 characters)
  bool is_new = false;  ///< written by the run (else read)
};

/// The names the data files will take: fixed names and "file" statements ("<cmf>" replaced, not
/// consumed).
std::vector<DataFileName> stated_data_file_names(const ModelTables& t, int numfl, int dowr,
                                                 const std::string& stem, int stem_flag,
                                                 StatementStore& store, std::string& errmes);
/// Refuses an old name given to a new file, a data file named as DISPLAY (when not blank), and
/// any new file (the Display file when DISPLAY_NEW) named as an input or a file in use.
void refuse_clashing_names(const ModelTables& t, const std::vector<DataFileName>& names,
                           const std::string& display, bool display_new, const std::string& routine,
                           std::string& errmes);
/// Refuses a new run file NAME (LABEL, such as "Solution file") named as a data file of NAMES,
/// an input of the run or a file in use.
void refuse_run_file_name(const ModelTables& t, const std::vector<DataFileName>& names,
                          const std::string& name, const std::string& label,
                          const std::string& routine, std::string& errmes);
/// The data files bound so far (the first version of each of the NUMFL logical files) and the
/// Display file DISPLAY (when not blank), as the files a file named before them must not replace.
std::vector<NamedRunFile> bound_run_file_names(const ModelTables& t, int numfl, const std::string& display);
/// Refuses a data file whose name (any row, any version slot) is the Display file's.
void MQNTDS(const ModelTables& t, int numfl, int display_open, const std::string& display_name,
            int display_length, std::string& ERRMES);
