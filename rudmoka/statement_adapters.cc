// SSSCRS: peek, size the pool, stage, execute, copy back.
#include "rudmoka/statement_adapters.h"

#include <algorithm>

#include "execution/execution_state.h"
#include "model_tables/aux_record_peeks.h"
#include "modules/coefficient_pools.h"
#include "modules/pass_control.h"
#include "rudmoka/coefficient_store.h"
#include "run/error_trace.h"
#include "run/text_primitives.h"

namespace {

/// Every coefficient of this model is real: the store copies it into RCMEM.
constexpr char kStoreType = 'r';

// The statement's kind and how it is copied, as the peek found them.
struct Peek {
  std::string igtype = "  ";
  int coefficient = 0;
  char actp = ' ';
  int update_mode = 0;
  char cstp = ' ';
  char kept = ' ';
};

bool one_statement(const ExecutorPass& pass, const ExecutorUnits& units, OpenFileState& files,
                   ExecutorTables& t, ExecutorResults& results, std::string& ERRMES) {
  const std::string name = "SSSCRS";
  Peek p;
  MQR3TI(units.statement, p.igtype, p.coefficient, p.actp, p.update_mode, p.cstp, p.kept, ERRMES);
  if (error_passed_on(name, ERRMES)) return false;
  const bool read = p.igtype == "rd";
  const bool write = p.igtype == "wr";
  if (!read && !write && p.igtype != "ds" && p.igtype != "wm") {
    return fail_internal(name, "E-Unexpected IGTYPE", ERRMES);
  }
  if (p.update_mode != 0 && !write) return fail_internal(name, "E-Expect wr in UPDMOD", ERRMES);
  // The copies work on the coefficient's own type; a record that says
  // otherwise would size one pool and copy into the other.
  const bool of_store = p.coefficient >= 1 && p.coefficient <= kCoefficientCount;
  if (of_store && (p.cstp == 'r' || p.cstp == 'i') && p.cstp != kStoreType) {
    return fail_internal(name, "E-CSTP differs from the coefficient's type", ERRMES);
  }
  const ModelTables& m = t.tables;
  CoefficientPools& pools = coefficient_pools();
  UpdatePool& kept = update_pool();
  const int size = SSCSZ(p.coefficient, ERRMES);
  if (error_passed_on(name, ERRMES)) return false;
  const int room = std::max(size, 1);
  auto size_pool = [&] {
    if (p.cstp == 'r') ALLRCM("?", room, ERRMES);
    if (p.cstp == 'i') ALLICM("?", room, ERRMES);
    return !error_passed_on(name, ERRMES);
  };
  auto copy_out = [&] {
    SSCTRI(m.MMNST, m.SSZ, p.coefficient, pools.DRCMEM, pools.RCMEM, pools.DICMEM, pools.ICMEM,
           ERRMES);
    return !error_passed_on(name, ERRMES);
  };
  auto copy_kept = [&] {
    ALLUCM("?", room, ERRMES);
    if (!error_passed_on(name, ERRMES)) SSCTU(m.MMNST, m.SSZ, p.coefficient, kept.DUCMEM, kept.UCMEM, ERRMES);
    return !error_passed_on(name, ERRMES);
  };
  if (!size_pool()) return false;
  // A read of the whole coefficient replaces every value: nothing to stage.
  if (p.update_mode == 0 && (!read || p.actp != 's') && !copy_out()) return false;
  if (read && p.update_mode == 0 && p.kept == 'y' && pass_control().PRELIM == 0 &&
      pass.first_step == 0 && !copy_kept()) {
    return false;
  }
  if (write && p.update_mode != 0) {
    if (p.kept == 'y' ? !copy_kept() : !(size_pool() && copy_out())) return false;
  }
  if (!kept.allocated) {
    ALLUCM("?", 1, ERRMES);
    if (error_passed_on(name, ERRMES)) return false;
  }
  ExecutorPass one = pass;
  one.count = 1;
  MQSCRS(one, units, files, t, results, ERRMES);
  if (error_passed_on(name, ERRMES)) return false;
  if (!read || execution_state().statement_active == 0 || p.update_mode != 0) return true;
  const bool fits = (p.cstp == 'r' && pools.DRCMEM >= size) || (p.cstp == 'i' && pools.DICMEM >= size);
  if (!fits) return fail_internal(name, "E-DRCMEM/DICMEM problem", ERRMES);
  if (!pools.integer_allocated) ALLICM("?", 1, ERRMES);
  if (!is_error(ERRMES) && !pools.real_allocated) ALLRCM("?", 1, ERRMES);
  if (error_passed_on(name, ERRMES)) return false;
  SSRITC(m.MMNST, m.SSZ, p.coefficient, pools.DRCMEM, pools.RCMEM, pools.DICMEM, pools.ICMEM,
         ERRMES);
  return !error_passed_on(name, ERRMES);
}

}  // namespace

void SSSCRS(const std::string& caller, int count, const ExecutorPass& pass,
            const ExecutorUnits& units, OpenFileState& files, ExecutorTables& tables,
            ExecutorResults& results, std::string& ERRMES) {
  (void)caller;
  execution_state().pool_mode = 0;
  for (int k = 0; k < count; ++k) {
    if (!one_statement(pass, units, files, tables, results, ERRMES)) return;
  }
}
