// The model set-up steps of the main program, in the order of the run.
#include "rudmoka/model_setup.h"

#include "commands/debug_options.h"
#include "commands/start_sizes_and_closure.h"
#include "model_tables/aux_files_open.h"
#include "model_tables/aux_table_reader.h"
#include "model_tables/element_names.h"
#include "model_tables/model_table_sizes.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "modules/statement_store.h"
#include "run/constants_clock.h"
#include "run/messages.h"
#include "run/text_primitives.h"
#include "run/unit_pool.h"

namespace {

/// The program's creation stamp, which its Auxiliary files must carry.
constexpr const char* kProgramStamp = "at 14:19:07 on 30-JUL-2001";
/// The model's Information file, named in the start banner.
constexpr const char* kInformationFile = "rudmoka.inf";
constexpr const char* kPlusLine = "\\n++++++++++++++++++++++++++++++++++++++++++++++++++";

bool debug_option(int k) { return debug_options().DBOPT[static_cast<std::size_t>(k - 1)] == 1; }

}  // namespace

bool open_model_files(ModelSetup& model, std::string& axs_name, std::string& axt_name,
                      int cmf_flag, std::string& ERRMES) {
  // This program allocates its coefficients at run time, so it always makes
  // a preliminary pass.
  PassControlWords& words = pass_control();
  words.prelim_wanted = 1;
  words.PRELIM = 0;
  VXUNIT("new", model.rdt_unit, ERRMES);
  if (is_error(ERRMES)) return false;
  MQOAXF("mq", axs_name, axt_name, model.axs_unit, model.axt_unit, model.axs_open,
         model.axt_open, cmf_flag, 0, statement_store(), ERRMES);
  return !is_error(ERRMES);
}

bool load_model(ModelSetup& model, RunOptions& options, std::string& ERRMES) {
  VXSRND(0, options.RANDOM, ERRMES);
  AuxHeadRecords& heads = model.heads;
  MQRAXS(model.axs_unit, kAuxStatementVersion, heads, ERRMES);
  if (is_error(ERRMES)) return false;
  PassControlWords& words = pass_control();
  words.NSSMP = heads.NSSMP();
  words.NUMEL = heads.NUMEL();
  // A model without variables or equations has no use for an SVI file or closure information.
  if (heads.variables() == 0 || heads.equations() == 0) {
    options.SVIREQ = 0;
    options.CLIREQ = 0;
  }
  allocate_model_tables(heads, ExtraStatementCounts{}, ERRMES);
  if (is_error(ERRMES)) return false;
  set_coefficient_counts(heads, model.coefficients, model.reads);
  std::string axt_stamp(kStampLength, ' ');
  if (!debug_option(26)) {
    MQCAXD("mq", heads.stamp, axt_stamp, model.axt_unit, pad_text(kProgramStamp, kStampLength),
           ERRMES);
    if (is_error(ERRMES)) return false;
  }
  MQRXT1(model.axt_unit, "mq", axt_stamp, heads.csrig_length(), heads.NUMFL(),
         model.coefficients, model.reads, model_tables(), ERRMES);
  if (!is_error(ERRMES)) MQRFE(model.axs_unit, model_tables(), model.el2_unit, ERRMES);
  if (!is_error(ERRMES)) MQTEM(model.el2_unit, ERRMES);
  return !is_error(ERRMES);
}

bool announce_run(ModelSetup& model, RunOptions& options, int cmf_flag, std::string& ERRMES) {
  const AuxHeadRecords& heads = model.heads;
  const ModelTables& tables = model_tables();
  RunActions& a = model.actions;
  a.DOEQ = heads.DOEQ();
  a.DODS = heads.DODS();
  a.DOWR = heads.DOWR();
  a.DOSIM = heads.DOSIM();
  a.HASUPD = heads.HASUPD();
  a.DOAS = heads.DOAS();
  a.NEWEQF = options.NEWEQF;
  ActionCounts& n = model.counts;
  n.display_total = heads.display_total();
  n.display_total_read = heads.display_total_read;
  n.display_count = heads.display_count();
  n.NUMWR = tables.NUMWR;
  n.NUMWR_read = heads.NUMWR_read;
  n.write_count = heads.write_count();
  n.assertion_total = heads.assertion_total();
  n.assertion_total_read = heads.assertion_total_read;
  n.assertion_count = heads.assertion_count;
  n.NUMTR = tables.NUMTR;
  RunActionChoices choices;
  choices.NOEQ = options.NOEQ;
  choices.NODISP = options.NODISP;
  choices.NOWRIT = options.NOWRIT;
  choices.NOSIM = options.NOSIM;
  choices.NOUPD = options.NOUPD;
  choices.NOASRT = options.NOASRT;
  choices.EAACH = options.EAACH;
  MQPOP(a, choices, n, ERRMES);
  options.NEWEQF = a.NEWEQF;

  // The capability report shows only what this run will do.
  Capabilities can;
  can.equation_lines = a.DOEQ != 0 ? heads.equation_lines() : 0;
  can.compared_equations = heads.compared_equations();
  can.equations = heads.equations();
  can.displays = a.DODS != 0 ? n.display_count : 0;
  can.writes = a.DOWR != 0 ? n.write_count : 0;
  can.assertions = a.DOAS != 0 ? n.assertion_count : 0;
  can.transfers = n.NUMTR;
  can.equations_file = heads.equations_file();
  can.DOSIM = a.DOSIM;

  model.closure = 0;
  model.shock = 0;
  if (heads.variables() > 0 && heads.equations() > 0 && cmf_flag == 1) {
    MQCLOS(model.closure, model.shock, statement_store(), ERRMES);
    if (is_error(ERRMES)) return false;
  }

  VXTOG('t', 0, kPlusLine, "\\n This program was written by the VANTREX program MERIX ",
        "\\n as described in the Information file\\n '%t'", kInformationFile, " ", " ", 0, 0,
        0.0f, 0.0f, ERRMES);
  if (!is_error(ERRMES)) VXTO("\\n This run of the MERIX-generated program", ERRMES);
  if (is_error(ERRMES)) return false;
  // A run with nothing to do is an error unless it states a closure or names an SVI file.
  const int stop = model.closure == 0 && options.SVIREQ == 0 ? 1 : 0;
  MRCDPD(0, can, stop, ERRMES);
  if (!is_error(ERRMES)) VXTO(kPlusLine, ERRMES);
  return !is_error(ERRMES);
}
