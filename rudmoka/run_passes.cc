// The pass loop of the run driver for the statement sequence built so far.
#include "rudmoka/run_passes.h"

#include <vector>

#include "extras/extra_group_execution.h"
#include "extras/extra_group_loop.h"
#include "files/header_search.h"
#include "logical_files/pass_banners.h"
#include "rudmoka/pass_words.h"
#include "rudmoka/sequence_formulas_writes.h"
#include "rudmoka/statement_adapters.h"
#include "run/text/error_trace.h"
#include "logical_files/data_file_closing.h"
#include "logical_files/run_file_state.h"
#include "model_tables/bcv_reading.h"
#include "model_tables/coefficient_memory_plan.h"
#include "model_tables/memory_reports.h"
#include "model_tables/pass_planning.h"
#include "modules/coefficient_pools.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "modules/subset_map.h"
#include "rudmoka/statement_sequence.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The words of the multi-step calculation: one solution, one subinterval, one pass.
struct Steps {
  int KMSTSL = 1;
  int subinterval = 1;
  int subintervals = 1;
  int last_pass = 1;
  int passes = 1;
};

// The coefficient memory plan of the preliminary pass and the two reports.
// Once the plan is made every coefficient has its size and place (SZENDN).
bool memory_step(PassInputs& in, int& real_total, int& integer_total, SimulationCompletion& done,
                 std::string& ERRMES) {
  ModelTables& t = model_tables();
  PassControlWords& words = pass_control();
  CoefficientTable& c = in.coefficients;
  std::vector<int> argument_sizes(static_cast<std::size_t>(c.MMNCS) * kMaxCoefficientArguments, 0);
  MQAPR1("mq", words.PRELIM, words.memory_assigned, words.coefficient_planning, real_total,
         integer_total, words.subset_planning, words.NSSMP, t.MMNSS, t.NUMSS, t.SSMPST, c.MMNCS,
         c.NUMCS, c.CSPOS, c.argument_counts, c.argument_starts, c.CSTP, argument_sizes,
         c.argument_capacity, c.argument_sets, t.MMNST, t.NUMST, t.SSZ, t.SZUB, ERRMES);
  if (is_error(ERRMES)) return false;
  done.SZENDN = 1;
  const RunActions& a = in.actions;
  int bytes = 0;
  MQMEM1("mq", a.DOSIM, 0, std::string(6, ' '), a.DOEQ, a.DOEQ, real_total, integer_total,
         SimulationCounts{}, t.NSUBTO, 100, in.DBOPT, bytes, ERRMES);
  if (is_error(ERRMES)) return false;
  const AuxHeadRecords& h = in.heads;
  TableCounts d{};
  d[0] = h.benf3[2];
  d[1] = t.MMNIG;
  d[2] = t.DCSRIG;
  d[3] = t.MMNST;
  d[4] = t.MMNSS;
  d[5] = h.NUMCS();
  d[6] = h.bpnf2[11];
  d[7] = t.MMNWR;
  d[8] = in.reads.NUMRD;
  d[9] = t.MMNFL;
  d[10] = h.variables();
  d[11] = h.bpnf2[9];
  d[12] = h.equations();
  d[13] = h.bpnf2[10];
  d[14] = h.benf1[8];
  d[15] = h.benf1[10];
  MQMEM2("mq", a.DOEQ, a.DOSIM, d, 100, in.DBOPT, bytes, ERRMES);
  return !is_error(ERRMES);
}

int numfl_of(const PassInputs& in) { return in.numfl >= 0 ? in.numfl : in.heads.NUMFL(); }

// The groups of the extra statement file, after the model's statements:
// subsets through MQDEAC, writes and displays through the statement adapter
// with the extra statement file as statement unit, sets through the set adapter.
bool run_extra_file(PassInputs& in, SequenceArguments& s, bool& raised, std::string& ERRMES) {
  ModelTables& t = model_tables();
  DataFileWords& data = in.files;
  ReadUnit read{t.MMNFL, t.AFN, t.AFS, data.LFNORD, data.RDFSNO, data.RDUN};
  ExtraGroupContext extra{in.exs->unit, 0,        s.FSTPAS, t, element_table(), read,
                          data,         in.reads, {}};
  extra.transfer.DOWR = s.pass.DOWR;
  extra.transfer.DOUD = in.actions.DOUD;
  extra.transfer.FSTPAS = s.FSTPAS;
  extra.transfer.ECHO1 = s.pass.ECHO1;
  ExtraGroupRunners runners;
  runners.subset_or_transfer = [&](const std::string& actp, std::string& e) {
    std::string last_code = "??";
    int item = -4;
    MQDEAC(extra, actp, last_code, item, e);
  };
  runners.write_or_display = [&](std::string& e) {
    ExecutorUnits units = s.units;
    units.statement = in.exs->unit;
    SSSCRS("mq", 1, s.pass, units, data, s.tables, s.results, e);
  };
  runners.set = [&](std::string& e) {
    int set_number = 0;
    SSST("fx", in.exs->unit, set_number, t, read, s.FSTPAS, in.coefficients.MMNCS,
         in.coefficients.CSPOS, s.pass.options.SERSTY, e);
  };
  run_extra_groups(*in.exs, pass_control().PRELIM, t, runners, raised, ERRMES);
  return !is_error(ERRMES);
}

// The planning switches of the pass.
PassPlanSwitches plan_switches(const PassInputs& in, const Steps& steps, int KSTEPA) {
  const RunActions& a = in.actions;
  PassPlanSwitches plan;
  const RunFiles& files = run_files();
  plan.DOALLI = in.DBOPT[13];
  plan.range_test = files.settings.range_test_initial;
  plan.temporary_bcv = files.temporary_bcv;
  plan.existing_bcv = files.settings.bcv_in_use;
  plan.axt_unit = in.axt_unit;
  plan.step = KSTEPA;
  plan.solution = steps.KMSTSL;
  plan.subinterval = steps.subinterval;
  plan.DOWR = a.DOWR;
  plan.DODS = a.DODS;
  plan.DOAS = a.DOAS;
  plan.DOSIM = a.DOSIM;
  plan.DOEQ = a.DOEQ;
  plan.DOSIM_read = in.heads.DOSIM();
  plan.NUMIG_read = in.heads.NUMIG_read;
  plan.DODS_read = in.heads.DODS_read;
  plan.DOWR_read = in.heads.DOWR_read;
  plan.DOAS_read = in.heads.DOAS_read;
  return plan;
}

// Steps of a pass over the model's statements: planning, positioning the
// Auxiliary Statement file, the clock for the CPU line and the statement sequence.
bool pass_statements(PassInputs& in, const PassPlanSwitches& plan, std::vector<std::string>& CSRTN,
                     SequenceArguments& s, PassWords& cpu, std::string& ERRMES) {
  ModelTables& t = model_tables();
  CoefficientTable& c = in.coefficients;
  MQRFTD(plan, VariableSelections{}, c.MMNCS, c.NUMCS, c.CSNU, CSRTN, c.CSMD, c.CSMC, t.MMNIG,
         t.NUMIG, t.IGTP, t.NCSRIG, t.DCSRIG, t.CSRIG, t.DOIG, ERRMES);
  if (is_error(ERRMES)) return false;
  std::string buffer(4, ' ');
  POSFIL(in.axs_unit, "BCBC", buffer, ERRMES);
  if (is_error(ERRMES)) return false;
  // The clock is read only for the CPU line, its one use.
  if (s.pass.options.CPUREP == 1 && !start_statements(cpu, ERRMES)) return false;
  M00001(s, ERRMES);
  if (!is_error(ERRMES)) M00002(s, ERRMES);
  if (!is_error(ERRMES)) M00003(s, ERRMES);
  if (!is_error(ERRMES)) M00004(s, ERRMES);
  return !is_error(ERRMES);
}

// The set and subset tables and the element names from the existing BCV
// file, in place of the model's statements: the tables are made large
// enough for the file's counts first (the readers check every value that
// indexes them).
bool read_bcv_tables(int ECHO1, std::string& ERRMES) {
  ModelTables& t = model_tables();
  SubsetMap& map = subset_map();
  ElementTable& elements = element_table();
  PassControlWords& words = pass_control();
  const int unit = run_files().units[kBcvUnit];
  int sets = 0;
  int subsets = 0;
  int entries = 0;
  MQNTB1(unit, t.NUMST, t.NUMSS, sets, subsets, entries, ERRMES);
  if (is_error(ERRMES)) return false;
  if (sets > t.NUMST) {
    ALLST("d", sets, ERRMES);
    if (!is_error(ERRMES)) INCPAR(sets, t.MMNST, "MMNST", ERRMES);
    if (is_error(ERRMES)) return false;
  }
  if (subsets > t.NUMSS) {
    ALLSS("d", subsets, ERRMES);
    t.NUMSS = subsets;
    if (!is_error(ERRMES)) INCPAR(subsets, t.MMNSS, "MMNSS", ERRMES);
    if (is_error(ERRMES)) return false;
  }
  words.NSSMP = entries;
  if (words.NSSMP > map.DSSMP) ALLSSM("d", words.NSSMP, ERRMES);
  if (!is_error(ERRMES)) INCPAR(words.NSSMP, map.DSSMP, "DSSMP", ERRMES);
  if (is_error(ERRMES)) return false;
  int names = 0;
  MQRTB1(unit, t, sets, map, words.NSSMP, ECHO1, names, ERRMES);
  // The size bounds read stand in ELAD until the sizes replace them.
  if (!is_error(ERRMES)) MQSZUB('e', t, sets, std::vector<int>(t.ELAD), ERRMES);
  if (!is_error(ERRMES) && elements.MMEL < names) ALLEL("d", names + 1, ERRMES);
  if (!is_error(ERRMES)) MQRTB2(unit, t, elements, ECHO1, ERRMES);
  return !is_error(ERRMES);
}

bool one_pass(PassInputs& in, const Steps& steps, int KSTEPA, std::vector<std::string>& CSRTN,
              int& real_total, int& integer_total, SimulationCompletion& done, bool& raised,
              std::string& ERRMES) {
  ModelTables& t = model_tables();
  PassControlWords& words = pass_control();
  CoefficientTable& c = in.coefficients;
  words.PRELIM = KSTEPA == 0 ? 1 : 0;
  const int use_bcv = run_files().settings.bcv_in_use;
  MQBPRE(words.PRELIM, use_bcv, words.coefficient_planning, real_total, integer_total, c.MMNCS,
         c.NUMCS, c.CSPOS, words.subset_planning, words.NSSMP, t.MMNSS, t.NUMSS, t.SSMPST,
         ERRMES);
  if (is_error(ERRMES)) return false;
  if (words.PRELIM != 0) {
    ALLSSM("p", 1, ERRMES);
    if (!is_error(ERRMES)) ALLCOW("p", 1, ERRMES);
    if (is_error(ERRMES)) return false;
  }
  const RunActions& a = in.actions;
  {
    PassPosition at;
    at.pass = KSTEPA;
    at.solution = steps.KMSTSL;
    at.subinterval = steps.subinterval;
    at.subintervals = steps.subintervals;
    at.PRELIM = words.PRELIM;
    NewtonSwitches sw;
    sw.DOSIM = a.DOSIM;
    sw.DOEQ = a.DOEQ;
    sw.NEWTON = option_settings().NEWTON;
    sw.NEWEQF = a.NEWEQF;
    sw.method = run_files().settings.method;
    NewtonChoice choice;
    int passes = steps.passes;
    MQNEWT(at, sw, choice, passes, {}, {}, ERRMES);
    if (is_error(ERRMES)) return false;
  }
  const int first_step = KSTEPA == 1 && steps.KMSTSL == 1 ? 1 : 0;
  const int FSTPAS = first_step != 0 && steps.subinterval == 1 ? 1 : 0;
  const int echo = words.PRELIM != 0 ? 1 : a.ECHOAL;
  in.files.RDFSNO = 1;
  in.files.WRFSNO = first_step != 0 && use_bcv == 0 ? 1 : 0;
  VXSEHA(echo != 0 ? "on" : "off", ERRMES);
  if (is_error(ERRMES)) return false;

  ExecutorTables tables{t, element_table(), subset_map(), c, in.reads, numfl_of(in)};
  SequenceArguments s{{}, {}, in.files, tables, {}, FSTPAS};
  s.pass.first_step = first_step;
  s.pass.do_displays = a.DODS;
  s.pass.DOWR = a.DOWR;
  s.pass.later_step = steps.subinterval > 1 || KSTEPA > 1 ? 1 : 0;
  s.pass.ECHO1 = echo;
  s.pass.pass = KSTEPA;
  s.pass.passes = steps.passes;
  s.pass.subinterval = steps.subinterval;
  s.pass.subintervals = steps.subintervals;
  s.pass.record_limit = in.record_limit;
  s.pass.direct_record_limit = in.direct_record_limit;
  s.units = ExecutorUnits{in.axs_unit, in.display_unit, in.work_unit, in.rdt_unit};
  PassWords cpu;
  // A run from existing Equations and BCV files takes its sets from the BCV
  // file instead of the statements; its preliminary pass then goes straight
  // on to the memory step. Its CPU line counts from the reading of the file.
  if (use_bcv == 1 && (words.PRELIM != 0 || (KSTEPA == 1 && steps.subinterval == 1))) {
    if (s.pass.options.CPUREP == 1 && !start_statements(cpu, ERRMES)) return false;
    if (!read_bcv_tables(echo, ERRMES)) return false;
    if (words.PRELIM != 0) return memory_step(in, real_total, integer_total, done, ERRMES);
  } else if (!pass_statements(in, plan_switches(in, steps, KSTEPA), CSRTN, s, cpu, ERRMES)) {
    return false;
  }
  if (in.exs != nullptr && !run_extra_file(in, s, raised, ERRMES)) return false;
  if (FSTPAS == 1) done.SHDONE = 1;
  // A simulation cannot go on from a first pass that left either undone.
  if (FSTPAS == 1 && a.DOSIM == 1 && !check_simulation_completion(done, raised, ERRMES)) {
    return false;
  }

  ClosingSwitches closing;
  closing.subinterval = steps.subinterval;
  closing.subintervals = steps.subintervals;
  MQCDF('c', t, numfl_of(in), in.files, closing, ERRMES);
  if (is_error(ERRMES)) return false;
  if (s.pass.options.CPUREP == 1 && !report_pass_cpu(cpu, s.pass.options.CPUREP, ERRMES)) return false;
  if (FSTPAS == 1 && a.DOSIM == 1) {
    CoefficientValuesParts parts{t, subset_map(), words.NSSMP, c, CSRTN, in.reads,
                                 coefficient_pools(), false, in.record_limit, echo};
    SSWACV('w', steps.subinterval, in.axt_unit, parts, ERRMES);
    if (is_error(ERRMES)) return false;
  }
  return words.PRELIM == 0 || memory_step(in, real_total, integer_total, done, ERRMES);
}

}  // namespace

void run_passes(PassInputs& in, bool& raised, std::string& ERRMES) {
  const Steps steps;
  // A pass that is not planned (one that takes its sets from an existing BCV
  // file) retains no coefficient: it computed none.
  std::vector<std::string> CSRTN(static_cast<std::size_t>(in.coefficients.MMNCS), "n");
  int real_total = 0;
  int integer_total = 0;
  SimulationCompletion done;
  const int first = steps.KMSTSL == 1 && steps.subinterval == 1 && in.prelim_wanted == 1 ? 0 : 1;
  for (int KSTEPA = first; KSTEPA <= steps.last_pass; ++KSTEPA) {
    if (!one_pass(in, steps, KSTEPA, CSRTN, real_total, integer_total, done, raised, ERRMES)) {
      return;
    }
  }
}
