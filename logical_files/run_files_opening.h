// Opening the run files, once per run, before the data files are bound: the
// range-test setting of the initial values, the Display file (named by the
// Command file, after the Command file's stem, or at a prompt), the
// coefficient work file and the RDT work file. The files a simulation uses
// belong to programs that simulate and are not built here.
#pragma once

#include <string>

#include "modules/model_tables.h"
#include "modules/statement_store.h"

/// What the run asks of the run files.
struct RunFileRequest {
  int DOEQ = 0;         ///< equations are worked out
  int DODS = 0;         ///< DISPLAY statements are carried out
  int DOSIM = 0;        ///< the run simulates
  int cwk_switch = 0;   ///< the model asks for the coefficient work file
  int SVIREQ = 0;       ///< an SVI file was asked for
  int pn_en_count = 0;  ///< enables the PN and EN work files
  int display_width = 80;
  std::string progid = std::string(70, ' ');  ///< written as creation information
};

/// Opens the run files into run_files(); the data-file names of T (1 to NUMFL) are checked first.
void MQONDF(const RunFileRequest& rq, StatementStore& store, const std::string& cmf_name,
            const ModelTables& t, int numfl, int dowr, std::string& ERRMES);
