// Ending the use of the data files: at the end of every pass the file open
// on the read unit and the one open on the write unit are closed and kept;
// after a fatal error every data file is closed, the files the run was
// writing are kept as "possibly incomplete" and temporary versions deleted.
#pragma once

#include <string>

#include "logical_files/data_file_words.h"
#include "modules/model_tables.h"

/// The simulation words the closing reads.
struct ClosingSwitches {
  int extra_row = 0;   ///< row NUMFL+1 of the actual-file-name table is in use
  int low_memory = 0;  ///< updated data pass through slots 3 and 4
  int automatic_accuracy = 0;
  int reuse = 0;  ///< phase 'e' works on the slot the subinterval read
  int subinterval = 1;
  int subintervals = 1;
  int extrapolation = 0;  ///< multi-step solutions followed by an extrapolation
  int debug6 = 0;         ///< debug option 6: keep intermediate versions
};

/// The first used logical file (FLSM not 0) that is an old or "wuv" text data file (0: none).
int first_used_text_input(const ModelTables& t, int numfl);
/// End of a pass (PHASE 'c'; 'u' and 'e' in simulating runs): closes both data-file units.
void MQCDF(char phase, ModelTables& t, int numfl, DataFileWords& w, const ClosingSwitches& sw,
           std::string& ERRMES);
/// After the fatal error in ERRMES: closes the data files, keeps what was being written.
void MQCDFE(ModelTables& t, int numfl, DataFileWords& w, const ClosingSwitches& sw,
            std::string& ERRMES);
