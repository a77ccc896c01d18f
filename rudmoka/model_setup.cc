// The model set-up steps of the main program, in the order of the run.
#include "rudmoka/model_setup.h"

#include "commands/debug_options.h"
#include "commands/start_sizes_and_closure.h"
#include "extras/extra_statement_driver.h"
#include "logical_files/run_file_state.h"
#include "model_tables/aux_files_open.h"
#include "model_tables/aux_table_reader.h"
#include "model_tables/coefficient_memory_plan.h"
#include "model_tables/element_names.h"
#include "model_tables/model_table_sizes.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "modules/run_file_flags.h"
#include "modules/statement_store.h"
#include "run/constants_clock.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_pool.h"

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
  words.coefficient_planning = words.prelim_wanted;
  words.subset_planning = words.prelim_wanted;
  VXUNIT("new", model.rdt_unit, ERRMES);
  if (is_error(ERRMES)) return false;
  RunFileFlags& flags = run_file_flags();
  MQOAXF("mq", axs_name, axt_name, model.axs_unit, model.axt_unit, flags.flag[0], flags.flag[1],
         cmf_flag, 0, statement_store(), ERRMES);
  return !is_error(ERRMES);
}

bool load_model(ModelSetup& model, RunOptions& options, const ExtraStatementCounts& extra,
                std::string& ERRMES) {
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
  allocate_model_tables(heads, extra, model.axt_unit, ERRMES);
  if (is_error(ERRMES)) return false;
  model.numfl = heads.NUMFL();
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
  return !is_error(ERRMES);
}

bool add_extra_statements(ModelSetup& model, int cmf_flag, std::string& ERRMES) {
  model.exs = ExtraStatementFile{};
  ModelTables& t = model_tables();
  if (cmf_flag == 1) {
    // The display total grows with the extra displays.
    MQPEAC(model.exs, model.heads.extras_allowed(), t, model.numfl, model.coefficients,
           model.reads, model.heads.bpnf2[8], statement_store(), model.el2_unit, ERRMES);
    // The end of the run deletes the file, after an error too.
    run_files().extra_unit = model.exs.unit;
    run_file_flag(kExtraOpen) = model.exs.opened;
    if (is_error(ERRMES)) return false;
    // The used length of the subset map after the extra subsets.
    pass_control().NSSMP = t.SSMPST[static_cast<std::size_t>(t.NUMSS)] - 1;
    // The updated-terminal-data row follows the extra files, which have no update.
    const int own = model.heads.NUMFL();
    t.FLUDST[static_cast<std::size_t>(model.numfl)] = t.FLUDST[static_cast<std::size_t>(own)];
    for (int row = own + 1; row <= model.numfl; ++row)
      t.FLUDST[static_cast<std::size_t>(row - 1)].assign(1, 'n');
  }
  MQTEM(model.el2_unit, ERRMES);
  return !is_error(ERRMES);
}

bool announce_run(ModelSetup& model, RunOptions& options, int cmf_flag, std::string& ERRMES) {
  const AuxHeadRecords& heads = model.heads;
  ModelTables& tables = model_tables();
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
  MQMELS(tables.MMNST, tables.NUMST, tables.STELST, ERRMES);
  if (is_error(ERRMES)) return false;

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

