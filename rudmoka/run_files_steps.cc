// The run-file and data-file steps of the main program, in the order of the
// run. The Auxiliary files belong to the run files that the end of the run
// closes (their open flags are run-file flags); their units are handed
// over just before it.
#include "rudmoka/run_files_steps.h"

#include <algorithm>

#include "commands/debug_options.h"
#include "execution/warning_counters.h"
#include "commands/start_sizes_and_closure.h"
#include "logical_files/data_file_binding.h"
#include "logical_files/data_file_closing.h"
#include "logical_files/data_file_name_checks.h"
#include "logical_files/run_file_state.h"
#include "logical_files/run_files_closing.h"
#include "logical_files/run_files_opening.h"
#include "model_tables/run_actions.h"
#include "modules/model_tables.h"
#include "modules/statement_store.h"
#include "run/story/files_told.h"
#include "run/dialogue/command_line.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The row after the logical files holds the terminal data and the
// FORMULA(INITIAL) data (fields 11 and 12 of the first BPNF record).
int extra_row(const ModelSetup& model) { return model.heads.bpnf1[10]; }

}  // namespace

bool ready_file_tables(DataFileSetup& files, std::string& ERRMES) {
  ModelTables& t = model_tables();
  MQIAFS(t.MMNFL, t.AFS, ERRMES);
  if (is_error(ERRMES)) return false;
  files.file_tables_ready = 1;
  return true;
}

bool open_run_and_data_files(DataFileSetup& files, ModelSetup& model, const RunOptions& options,
                             const std::string& progid, bool& raised, std::string& ERRMES) {
  RunActions& a = model.actions;
  const int numfl = model.numfl;
  StatementStore& store = statement_store();
  const std::string& cmf_name = command_line_settings().cmf_name;
  const DebugOptions& debug = debug_options();
  RunFileRequest rq;
  rq.DOEQ = a.DOEQ;
  rq.DODS = a.DODS;
  rq.DOSIM = a.DOSIM;
  rq.can_simulate = model.heads.DOSIM();
  rq.NEWEQF = a.NEWEQF;
  rq.NEWTON = options.NEWTON;
  rq.equations_switch = model.heads.equations_file();
  rq.cwk_switch = model.heads.low_memory()[0];
  rq.ewk_switch = model.heads.low_memory()[1];
  rq.SVIREQ = options.SVIREQ;
  rq.axt_unit = model.axt_unit;
  rq.partial_results = debug.DBOPT[0];
  rq.no_accuracy_ewk = debug.DBOPT[73];
  rq.display_width = options.DSPWID;
  rq.progid = progid;
  RunFiles& rf = run_files();
  rf.subintervals = options.NSUBIN;
  MQONDF(rq, store, cmf_name, model_tables(), numfl, a.DOWR, ERRMES);
  a.DOEQ = rq.DOEQ;
  a.NEWEQF = rq.NEWEQF;
  if (is_error(ERRMES)) return false;
  if (rf.settings.automatic_accuracy != 0) {
    const std::array<int, 3> low = model.heads.low_memory();
    MQCAA(options.NEWTON, {low[0], low[1], low[2], 0}, a.DOUD, options.SSLCH, options.SUPCH,
          ERRMES);
    if (is_error(ERRMES)) return false;
  }
  if (model_tables().NUMIG > model.heads.NUMIG() && rf.settings.bcv_in_use == 1) {
    VXTO1("\\n Using existing BCV file is not compatible with\\n%s",
          " extra MERIX-like statements on Command file.", 0, ERRMES);
    if (!is_error(ERRMES)) set_error(ERRMES, "E-BCV and extra statements not compatible");
    raised = true;
    return false;
  }
  BindingSwitches sw;
  sw.DOWR = a.DOWR;
  sw.HASUPD = a.HASUPD;
  sw.DOUD = a.DOUD;
  sw.extra_row = extra_row(model);
  sw.formula_initial = model.heads.bpnf1[11];
  sw.use_bcv = rf.settings.bcv_in_use;
  // The decided simulation action; fields 13 and 10 of the first BPNF record.
  sw.DOSIM = a.DOSIM;
  sw.low_memory = model.heads.low_memory()[2];
  sw.terminal_update = model.heads.bpnf1[9];
  int savupi = options.SAVUPI;
  MQOADF(model_tables(), numfl, store, cmf_name, sw, savupi, progid, files.words, ERRMES);
  if (is_error(ERRMES)) return false;
  MQNTDS(model_tables(), numfl, run_file_flag(kDisplayOpen), rf.settings.display_name,
         rf.settings.display_length, ERRMES);
  if (is_error(ERRMES)) return false;
  int mmnz = 1;
  int mmnz1 = 1;
  MQSNZ(1, mmnz, mmnz1, store, ERRMES);
  if (is_error(ERRMES)) return false;
  MQIRWA();
  ReadLists& reads = model.reads;
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(reads.NUMRD, 0)),
                                 std::min(reads.letters.size(), reads.long_names.size()));
  for (std::size_t r = 0; r < n; ++r) {
    reads.letters[r].assign(1, ' ');
    reads.long_names[r].assign(70, ' ');
  }
  return true;
}

void close_run_files(DataFileSetup& files, const ModelSetup& model, int cmf_flag,
                     std::string& ERRMES) {
  if (files.closed != 0) return;
  files.closed = 1;
  if (is_error(ERRMES) && files.file_tables_ready != 0) {
    ClosingSwitches sw;
    sw.extra_row = extra_row(model);
    MQCDFE(model_tables(), model.numfl, files.words, sw, ERRMES);
    // The outputs the closer did not name whose statements were not all carried out.
    tell_unfinished_outputs(closing_line);
  }
  RunFiles& rf = run_files();
  rf.aux_statement_unit = model.axs_unit;
  rf.aux_table_unit = model.axt_unit;
  MQCMF(model.actions.DOSIM, model.actions.HASUPD, cmf_flag, command_line_settings().cmf_name,
        debug_options(), ERRMES);
}
