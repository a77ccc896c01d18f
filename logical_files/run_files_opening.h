// Opening the run files, once per run, before the data files are bound: the
// simulation settings, the range-test setting of the initial values, the
// Equations and BCV files, the Solution file and its companions, the
// Display file (named by the Command file, after the Command file's stem,
// or at a prompt) and the work files.
#pragma once

#include <string>

#include "modules/model_tables.h"
#include "modules/statement_store.h"

/// What the run asks of the run files.
struct RunFileRequest {
  int DOEQ = 0;              ///< equations are worked out (in/out: cleared when not wanted)
  int DODS = 0;              ///< DISPLAY statements are carried out
  int DOSIM = 0;             ///< the run simulates
  int can_simulate = 0;      ///< the model's simulation switch as read
  int NEWEQF = 0;            ///< a new Equations file is created (in/out)
  int NEWTON = 0;            ///< Newton's method is chosen
  int equations_switch = 0;  ///< the model can create an Equations file
  int cwk_switch = 0;        ///< the model asks for the coefficient work file
  int ewk_switch = 0;        ///< the model asks for the equation work file
  int e2k_flag = 1;          ///< the second equation work file is used
  int SVIREQ = 0;            ///< an SVI file was asked for
  int pn_en_count = 0;       ///< enables the PN and EN work files
  int axt_unit = 0;          ///< the Auxiliary Table file, copied into the Solution file
  int partial_results = 0;   ///< debug option 1: partial results on the XAC file
  int no_accuracy_ewk = 0;   ///< debug option 74: no EWK file for automatic accuracy
  int display_width = 80;
  std::string progid = std::string(70, ' ');  ///< written as creation information
};

/// Opens the run files into run_files(); the data-file names of T (1 to NUMFL) are checked first.
/// The step numbers of the multi-step solutions go into T.MSTSL.
void MQONDF(RunFileRequest& rq, StatementStore& store, const std::string& cmf_name,
            ModelTables& t, int numfl, int dowr, std::string& ERRMES);
/// Puts the Display file whose name was held (RunFiles::display_held) in place of its old
/// version, saying the old version is deleted; once the data files are named and checked.
void put_held_display_in_place(std::string& ERRMES);
/// Puts the new data files whose names were held (RunFiles::outputs_held) in place of their old
/// versions, one by one, saying each old version is deleted; once the data files are checked.
void put_held_outputs_in_place(std::string& ERRMES);
