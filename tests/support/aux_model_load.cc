/*
 * Runs the loading steps in their fixed order, each feeding on what the earlier ones left in the
 * AuxModelLoad: opening gives the units, the head records give the table sizes, and the table file
 * and element names then fill the tables. An error in ERRMES or reaching LAST ends the load there,
 * leaving the results so far for the test to inspect.
 */
#include "support/aux_model_load.h"

#include "model_tables/aux_files_open.h"
#include "model_tables/aux_table_reader.h"
#include "model_tables/element_names.h"
#include "model_tables/model_table_sizes.h"
#include "modules/model_tables.h"
#include "modules/module_state.h"
#include "modules/pass_control.h"
#include "modules/statement_store.h"
#include "run/text/text_primitives.h"

std::string program_stamp() { return pad_text("at 14:19:07 on 30-JUL-2001", kStampLength); }

void fresh_model_storage() { module_state() = ModuleState{}; }

void load_aux_files(AuxModelLoad& load, const std::string& last, const std::string& name) {
  std::string& e = load.errmes;
  std::string axs_name = pad_text(name, kAuxNameLength);
  std::string axt_name = axs_name;
  int axs_opened = 0;
  int axt_opened = 0;
  MQOAXF("mq", axs_name, axt_name, load.axs_unit, load.axt_unit, axs_opened, axt_opened, 0, 0,
         statement_store(), e);
  if (is_error(e) || last == "MQOAXF") return;
  MQRAXS(load.axs_unit, kAuxStatementVersion, load.heads, e);
  if (is_error(e) || last == "MQRAXS") return;
  pass_control().NSSMP = load.heads.NSSMP();
  pass_control().NUMEL = load.heads.NUMEL();
  allocate_model_tables(load.heads, load.extra, load.axt_unit, e);
  set_coefficient_counts(load.heads, load.coefficients, load.reads);
  if (is_error(e)) return;
  std::string axt_stamp(kStampLength, ' ');
  // Without the check the stamp stays blank and goes to MQRXT1 like that. LAST "MQCAXD" then has
  // no effect, and the load runs on to its end.
  if (load.check_stamps) {
    MQCAXD("mq", load.heads.stamp, axt_stamp, load.axt_unit, program_stamp(), e);
    if (is_error(e) || last == "MQCAXD") return;
  }
  MQRXT1(load.axt_unit, "mq", axt_stamp, load.heads.csrig_length(), load.heads.NUMFL(),
         load.coefficients, load.reads, model_tables(), e);
  if (is_error(e) || last == "MQRXT1") return;
  MQRFE(load.axs_unit, model_tables(), load.el2_unit, e);
  if (is_error(e) || last == "MQRFE") return;
  MQTEM(load.el2_unit, e);
}
