// The front of the statement sequence on the sample model: the preliminary
// pass builds the sets, allocates every coefficient and maps the subsets;
// pass 1 reads the data without allocating again.
#include "rudmoka/statement_sequence.h"

#include <gtest/gtest.h>

#include "files/header_search.h"
#include "model_tables/aux_files_open.h"
#include "model_tables/coefficient_memory_plan.h"
#include "modules/coefficient_pools.h"
#include "modules/pass_control.h"
#include "modules/subset_map.h"
#include "rudmoka/coefficient_store.h"
#include "rudmoka/pass_words.h"
#include "rudmoka/run_passes.h"
#include "rudmoka/statement_adapters.h"
#include "files/real_array_get.h"
#include "files/ha_test_encoder.h"
#include "model_tables/coefficient_values_file.h"
#include "modules/element_table.h"
#include "logical_files/run_file_state.h"
#include "support/test_units.h"
#include "run/text/text_primitives.h"
#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "model_tables/set_test_world.h"
#include "run/state/run_state.h"
#include "support/aux_model_load.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "tools/axfiles/sample_data.h"
#include "tools/axfiles/sample_files.h"
#include "tools/axfiles/sample_model.h"

namespace {

struct SampleWorld {
  RunEnvForTest env;
  ScratchDir dir;
  AuxModelLoad load;
  ExecutorTables tables{model_tables(), element_table(), subset_map(), load.coefficients,
                        load.reads, 0};
  DataFileWords files;
  SequenceArguments a{{}, {}, files, tables, {}, 1};
  std::string errmes = std::string(70, ' ');

  explicit SampleWorld(const axfiles::DataOptions& data = {}) {
    set_default_run_settings();
    fresh_model_storage();
    axfiles::write_aux_files(dir.path());
    axfiles::write_base_data(dir.path(), data);
    load.check_stamps = false;
    load_aux_files(load);
    EXPECT_FALSE(is_error(load.errmes)) << load.errmes;
    tables.NUMFL = load.heads.NUMFL();
    model_tables().AFN[0] = pad_text("basedata.har", 128);
    VXUNIT("new", files.RDUN, errmes);
    a.units.statement = load.axs_unit;
    ALLSSM("p", 1, errmes);
    ALLCOW("p", 1, errmes);
  }

  // Positions the statement file as the run driver does and sets the pass words.
  void begin_pass(int prelim) {
    PassControlWords& words = pass_control();
    ModelTables& t = model_tables();
    words.PRELIM = prelim;
    a.pass.pass = prelim != 0 ? 0 : 1;
    if (prelim != 0) {
      words.NSSMP = 0;
      std::fill(t.SSMPST.begin(), t.SSMPST.end(), 0);
    }
    // Reads only in pass 1.
    for (int g = 0; g < t.NUMIG; ++g) {
      t.DOIG[static_cast<std::size_t>(g)] = prelim != 0 && t.IGTP[static_cast<std::size_t>(g)] == "rd" ? "n" : "y";
    }
    std::string buffer(4, ' ');
    POSFIL(a.units.statement, "BCBC", buffer, errmes);
  }

  // The memory step after the preliminary pass, as the run driver takes it.
  void plan_memory() {
    CoefficientTable& c = load.coefficients;
    ModelTables& t = model_tables();
    PassControlWords& words = pass_control();
    std::vector<int> sizes(static_cast<std::size_t>(c.MMNCS) * 7, 0);
    int reals = 0;
    int integers = 0;
    MQAPR1("mq", 1, words.memory_assigned, words.coefficient_planning, reals, integers,
           words.subset_planning, words.NSSMP, t.MMNSS, t.NUMSS, t.SSMPST, c.MMNCS, c.NUMCS,
           c.CSPOS, c.argument_counts, c.argument_starts, c.CSTP, sizes, c.argument_capacity,
           c.argument_sets, t.MMNST, t.NUMST, t.SSZ, t.SZUB, errmes);
    EXPECT_FALSE(is_error(errmes)) << errmes;
  }

  bool shown(const std::string& text) const {
    return env.terminal.text().find(text) != std::string::npos;
  }

  // The passes' inputs for a run with ACTIONS on this world's files.
  PassInputs pass_inputs(const RunActions& actions) {
    PassInputs in{load.heads, load.coefficients, load.reads, files, actions, dbopt};
    in.axs_unit = load.axs_unit;
    in.axt_unit = load.axt_unit;
    in.record_limit = 8000;
    return in;
  }

  // Runs the passes with ACTIONS as the run driver does after the set-up.
  void run_all_passes(const RunActions& actions, bool& raised) {
    PassInputs in = pass_inputs(actions);
    // The passes allocate these themselves.
    subset_map() = SubsetMap{};
    coefficient_work_store() = CoefficientWorkStore{};
    // The set-up marks the element status of the sets before the passes.
    ModelTables& t = model_tables();
    MQMELS(t.MMNST, t.NUMST, t.STELST, errmes);
    run_passes(in, raised, errmes);
  }

  std::vector<int> dbopt = std::vector<int>(100, 0);
};

TEST(StatementSequence1, PreliminaryPassBuildsAndAllocatesThenPassOneReads) {
  SampleWorld w;
  w.begin_pass(1);
  M00001(w.a, w.errmes);
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.env.terminal.text();
  for (int n = 1; n <= kCoefficientCount; ++n) {
    EXPECT_TRUE(coefficient_store().C[static_cast<std::size_t>(n - 1)].allocated) << n;
  }
  EXPECT_TRUE(w.shown("'WARE' as a subset of 'INDUSTRY'"));
  EXPECT_TRUE(w.shown("'MOBILE' as a subset of 'PRIMARY'"));
  EXPECT_FALSE(w.shown("Reading"));
  const int nssmp = pass_control().NSSMP;
  EXPECT_GE(subset_map().DSSMP, nssmp);

  w.plan_memory();
  const std::vector<int> starts = model_tables().SSMPST;
  w.begin_pass(0);
  coefficient_store().C[0].values.assign(coefficient_store().C[0].values.size(), -1.0f);
  // PRIVEXP (C00031) is computed by a formula: pass 1 leaves its array alone.
  ZeroedReals& privexp = coefficient_store().C[30].values;
  privexp.assign(privexp.size(), 7.0f);
  const ZeroedReals kept = privexp;
  M00001(w.a, w.errmes);
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.env.terminal.text();
  EXPECT_TRUE(w.shown("Reading 'PRIMPAY'"));
  EXPECT_TRUE(w.shown("Reading 'EXPATFOB'"));
  EXPECT_EQ(pass_control().NSSMP, nssmp);
  EXPECT_EQ(model_tables().SSMPST, starts);
  const axfiles::SampleData data =
      axfiles::make_sample_data(axfiles::sample_model(), axfiles::DataOptions{});
  const ZeroedReals& read = coefficient_store().C[0].values;
  EXPECT_EQ(std::vector<float>(read.begin(), read.end()), data.values[0]);
  EXPECT_EQ(coefficient_store().C[30].values, kept);
}

TEST(StatementSequence1, AnErrorInTheFirstSetStatementAllocatesNothing) {
  SampleWorld w;
  w.begin_pass(1);
  ASSERT_EQ(unit_rewind(w.a.units.statement), kIoOk);  // not at the statements
  M00001(w.a, w.errmes);
  EXPECT_TRUE(is_error(w.errmes));
  EXPECT_TRUE(w.shown("(ERROR RETURN FROM ROUTINE: M00001)"));
  for (const CoefficientArray& c : coefficient_store().C) EXPECT_FALSE(c.allocated);
}

}  // namespace

namespace {

// The All Coefficient Values file of the sample after its preliminary pass:
// PRIVEXP (C00031) and C00001 kept, every other coefficient not.
struct AllValuesWorld : SampleWorld {
  std::vector<std::string> csrtn = std::vector<std::string>(kModelCoefficients, "n");
  int set = 0;  // the first set of PRIVEXP

  AllValuesWorld() {
    begin_pass(1);
    M00001(a, errmes);
    EXPECT_FALSE(is_error(errmes)) << errmes;
    csrtn[0] = "y";
    csrtn[30] = "y";
    const CoefficientTable& c = load.coefficients;
    set = c.argument_sets[static_cast<std::size_t>(c.argument_starts[30] - 1)];
    ZeroedReals& v = coefficient_store().C[30].values;
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = static_cast<float>(k + 1);
  }

  void open_slc(UnitAccess access) {
    run_files().slc_unit = open_test_unit("sim.slc", UnitForm::kUnformatted, access);
    run_files().flags.slc_open = 1;
    run_files().flags.slc_complete = 0;
  }

  void run(char action) {
    CoefficientValuesParts parts{model_tables(), subset_map(), pass_control().NSSMP,
                                 load.coefficients, csrtn, load.reads, coefficient_pools(),
                                 false, 8000, 0};
    SSWACV(action, 1, load.axt_unit, parts, errmes);
  }

  // The headers of the file, in order.
  std::vector<std::string> headers() const {
    const int unit = open_test_unit("sim.slc", UnitForm::kUnformatted, UnitAccess::kRead);
    std::vector<std::string> out;
    std::string r;
    while (unit_read_record(unit, r) == kIoOk) {
      if (r.size() == 4) out.push_back(r);
    }
    unit_close(unit, true);
    return out;
  }
};

TEST(AllCoefficientValues, KeptCoefficientsGoUnderTheirNumbersAndComeBack) {
  AllValuesWorld w;
  // A size bound above the set's size: the values still go out in their order.
  model_tables().SZUB[static_cast<std::size_t>(w.set - 1)] += 2;
  const ZeroedReals& start = coefficient_store().C[30].values;
  const std::vector<float> written(start.begin(), start.end());
  w.open_slc(UnitAccess::kCreate);
  w.run('w');
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.env.terminal.text();
  EXPECT_EQ(run_files().flags.slc_open, 0);
  EXPECT_EQ(run_files().flags.slc_complete, 1);
  const std::vector<std::string> h = w.headers();
  ASSERT_GE(h.size(), 2u);
  EXPECT_EQ(h.front(), "VRNO");
  EXPECT_EQ(std::vector<std::string>(h.end() - 2, h.end()), (std::vector<std::string>{"0001", "0031"}));

  // Read straight from the file, packed at its extents.
  const int unit = open_test_unit("sim.slc", UnitForm::kUnformatted, UnitAccess::kRead);
  std::vector<float> values(written.size(), 0.0f);
  const CoefficientArray& privexp = coefficient_store().C[30];
  Sizes7 extents{1, 1, 1, 1, 1, 1, 1};
  for (int d = 0; d < privexp.dimensions; ++d) extents[static_cast<std::size_t>(d)] = privexp.extents[static_cast<std::size_t>(d)];
  std::string longname(70, ' ');
  FGTR7C(unit, "0031", values, extents, Sizes7{1, 1, 1, 1, 1, 1, 1}, extents, 0, longname, 1,
         values, 1, w.errmes);
  unit_close(unit, true);
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes;
  EXPECT_EQ(values, written);
  EXPECT_EQ(trim_right(longname), "PRIVEXP");

  // Read back: the values return into the coefficient store.
  coefficient_store().C[30].values.assign(written.size(), 0.0f);
  w.open_slc(UnitAccess::kReadWrite);
  w.run('r');
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.env.terminal.text();
  EXPECT_EQ(std::vector<float>(start.begin(), start.end()), written);
  EXPECT_EQ(run_files().flags.slc_open, 0);
}

TEST(AllCoefficientValues, NoFileOpenWritesAndClosesNothing) {
  AllValuesWorld w;
  w.open_slc(UnitAccess::kCreate);
  run_files().flags.slc_open = 0;
  w.run('w');
  EXPECT_FALSE(is_error(w.errmes)) << w.errmes;
  EXPECT_TRUE(w.headers().empty());
  EXPECT_EQ(run_files().flags.slc_complete, 0);
}

TEST(AllCoefficientValues, AKeptCoefficientNotInMemoryIsRefused) {
  AllValuesWorld w;
  w.load.coefficients.CSOW[30] = 1;
  w.open_slc(UnitAccess::kCreate);
  w.run('w');
  EXPECT_EQ(trim_right(w.errmes), "E-CSCALC,CSOW mismatch");
  EXPECT_TRUE(w.shown("(ERROR RETURN FROM ROUTINE: SSWACV)"));
  EXPECT_EQ(run_files().flags.slc_complete, 0);
}

}  // namespace

namespace {

TEST(SetStatementAdapter, ASetSizedOrBoundedByARealCoefficientIsRefused) {
  struct Case {
    const char* what;
    int size, first, last;
  };
  const Case cases[] = {{"size", 3, 0, 0}, {"first element", 0, 10, 0}, {"last element", 0, 0, 62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunState state;
    UseRunState use(state);
    hatest::HaEnv env;
    settest::SetFields f;
    f.szcn = c.size;
    f.iscn = c.first;
    f.iecn = c.last;
    const int unit = env.open_records("sets.axs", {settest::set_record(f)});
    ModelTables tables;
    std::vector<std::string> afn, afs;
    int lfnord = 0;
    ReadUnit read{0, afn, afs, lfnord, 1, 0};
    const std::vector<int> cspos(kModelCoefficients, 0);
    int setno = 0;
    std::string errmes(70, ' ');
    SSST("fx", unit, setno, tables, read, 1, kModelCoefficients, cspos, 1, errmes);
    EXPECT_EQ(trim_right(errmes), "E-Set statement names a real coefficient");
    EXPECT_TRUE(env.printed().find("(ERROR RETURN FROM ROUTINE: SSST  )") != std::string::npos);
    EXPECT_FALSE(coefficient_pools().real_allocated);
  }
}

}  // namespace

namespace {

TEST(Passes, ThePreliminaryPassBuildsTheSetsAndPassOneReadsTheData) {
  SampleWorld w;
  RunActions actions;
  actions.DOWR = 1;
  actions.DODS = 1;
  actions.ECHOAL = 1;
  bool raised = false;
  w.run_all_passes(actions, raised);
  // This world binds no data file to write on: pass 1 stops at its first
  // WRITE, after every read (whole runs write: tests/rudmoka/run_test.cc).
  ASSERT_EQ(trim_right(w.errmes), "E-WRITE ERROR") << w.env.terminal.text();
  const std::string out = w.env.terminal.text();
  const std::size_t subsets = out.find("'WARE' as a subset of 'INDUSTRY'");
  const std::size_t last_subset = out.find("'MOBILE' as a subset of 'PRIMARY'");
  const std::size_t first_read = out.find("Reading 'PRIMPAY'");
  const std::size_t last_read = out.find("Reading 'EXPATFOB'");
  ASSERT_NE(subsets, std::string::npos) << out;
  EXPECT_LT(subsets, last_subset);
  EXPECT_LT(last_subset, first_read);
  EXPECT_LT(first_read, last_read);
  EXPECT_NE(last_read, std::string::npos);
  EXPECT_NE(out.find("(Read"), std::string::npos);
  const axfiles::SampleData data =
      axfiles::make_sample_data(axfiles::sample_model(), axfiles::DataOptions{});
  for (int n = 1; n <= 22; ++n) {
    const ZeroedReals& read = coefficient_store().C[static_cast<std::size_t>(n - 1)].values;
    EXPECT_EQ(std::vector<float>(read.begin(), read.end()),
              data.values[static_cast<std::size_t>(n - 1)])
        << n;
  }
}

// A simulating run of the sample's statements (writes and displays off, so
// that no data file to write is needed): the first pass passes the
// completion checks at its end and goes on to the All Coefficient Values file.
TEST(Passes, ASimulatingFirstPassPassesItsCompletionChecks) {
  SampleWorld w;
  RunActions actions;
  actions.DOSIM = 1;
  actions.ECHOAL = 1;
  bool raised = false;
  w.run_all_passes(actions, raised);
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.env.terminal.text();
  EXPECT_FALSE(raised);
  EXPECT_FALSE(w.shown("A fatal error has occurred")) << w.env.terminal.text();
  EXPECT_TRUE(w.shown("(Writing the All Coefficient Values file.)")) << w.env.terminal.text();
}

TEST(Passes, AnUnsetCompletionWordIsAnErrorOfTheProgram) {
  struct Case {
    const char* what;
    int SZENDN, SHDONE;
    const char* error;  // empty: the checks pass
  };
  const Case cases[] = {
      {"both set", 1, 1, ""},
      {"sizes not given", 0, 1, "E-Expect SZENDN  true"},
      {"statements not run", 1, 0, "E-Expect SHDONE true"},
      {"neither: the sizes are named", 0, 0, "E-Expect SZENDN  true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunEnvForTest env;
    std::string errmes(70, ' ');
    bool raised = false;
    const bool ok = check_simulation_completion({c.SZENDN, c.SHDONE}, raised, errmes);
    const bool fails = *c.error != '\0';
    EXPECT_EQ(ok, !fails);
    EXPECT_EQ(raised, fails);
    EXPECT_EQ(trim_right(errmes), c.error);
    EXPECT_EQ(env.terminal.text().find("A fatal error has occurred") != std::string::npos, fails)
        << env.terminal.text();
  }
}

}  // namespace

namespace {

TEST(StatementSequence1, SubsetRoomFollowsTheMapsThatHaveRoom) {
  struct Case {
    const char* what;
    int prelim;
    int start;  // SSMPST before
    int small_size;
    int start_after, nssmp_after, dssmp_after;
  };
  // NSSMP 4 and DSSMP 4 before each step.
  const Case cases[] = {
      {"three elements", 1, 0, 3, 5, 7, 7},
      {"one over the capacity grows by half", 1, 0, 1, 5, 5, 6},
      {"empty small set: its start is the request", 1, 0, 0, 5, 4, 6},
      {"room already given", 1, 2, 3, 2, 4, 4},
      {"not the preliminary pass", 0, 0, 3, 0, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunState state;
    UseRunState use(state);
    RunEnvForTest env;
    std::string errmes(70, ' ');
    ALLSSM("p", 4, errmes);
    pass_control().PRELIM = c.prelim;
    pass_control().NSSMP = 4;
    ModelTables tables;
    tables.SSMPST = {0, c.start, 0};
    give_subset_room(2, c.small_size, tables, errmes);
    EXPECT_FALSE(is_error(errmes)) << errmes;
    EXPECT_EQ(tables.SSMPST[1], c.start_after);
    EXPECT_EQ(pass_control().NSSMP, c.nssmp_after);
    EXPECT_EQ(subset_map().DSSMP, c.dssmp_after);
  }
}

}  // namespace

namespace {

// A simulating run from an existing BCV file: the sample's sets, subsets and
// the names of its first set are written to a BCV file as a simulating run
// leaves them; the tables are then emptied, one set fewer is counted, and the
// passes take everything back from the file without running a statement.
// The first pass writes the All Coefficient Values file.
TEST(Passes, ARunFromABcvFileTakesItsSetsFromTheFile) {
  SampleWorld w;
  w.begin_pass(1);
  M00001(w.a, w.errmes);
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes;
  w.plan_memory();
  ModelTables& t = model_tables();
  const int numst = t.NUMST;
  const std::vector<int> sizes(t.SSZ.begin(), t.SSZ.begin() + numst);
  const std::vector<std::string> set_names(t.STNM.begin(), t.STNM.begin() + numst);
  const int nssmp = pass_control().NSSMP;
  const std::vector<int> starts(t.SSMPST.begin(), t.SSMPST.begin() + t.NUMSS + 1);
  const std::vector<int> map(subset_map().SSMP.begin(), subset_map().SSMP.begin() + nssmp);
  const std::vector<std::string> first_names(element_table().STEL.begin() + t.ELAD[0] - 1,
                                             element_table().STEL.begin() + t.ELAD[0] - 1 + sizes[0]);
  {
    RunFiles& rf = run_files();
    rf.slc_unit = open_test_unit("sim.bcv", UnitForm::kUnformatted, UnitAccess::kCreate);
    rf.flags.slc_open = 1;
    const std::vector<std::string> none(kModelCoefficients, "n");
    CoefficientValuesParts parts{t, subset_map(), nssmp, w.load.coefficients, none, w.load.reads,
                                 coefficient_pools(), false, 8000, 0};
    int count = 0;
    MQWACV("test", 'w', 1, w.load.axt_unit, count, parts, w.errmes);
    ASSERT_FALSE(is_error(w.errmes)) << w.errmes;
    std::vector<std::string> status(static_cast<std::size_t>(numst), "u");
    status[0] = "k";
    for (const std::string& r : {hatest::header("ELST"), hatest::strings(1, numst, status),
                                 hatest::header("E001"), hatest::strings(1, sizes[0], first_names)}) {
      ASSERT_EQ(unit_write_record(rf.slc_unit, r), kIoOk);
    }
    unit_close(rf.slc_unit, true);
    rf.units[kBcvUnit] = open_test_unit("sim.bcv", UnitForm::kUnformatted, UnitAccess::kRead);
    rf.settings.bcv_in_use = 1;
    rf.slc_unit = open_test_unit("sim.slc", UnitForm::kUnformatted, UnitAccess::kCreate);
    rf.flags.slc_open = 1;
  }
  t.NUMST = numst - 1;
  std::fill(t.SSZ.begin(), t.SSZ.end(), 0);
  std::fill(t.STNM.begin(), t.STNM.end(), std::string(12, ' '));
  std::fill(t.SSMPST.begin(), t.SSMPST.end(), 0);
  std::fill(element_table().STEL.begin(), element_table().STEL.end(), std::string(12, ' '));
  pass_control().NSSMP = 0;
  // No statement runs in such a run, so no coefficient store exists: the
  // All Coefficient Values file must be written without one.
  coefficient_store() = CoefficientStore{};
  coefficient_pools() = CoefficientPools{};
  // The passes allocate these themselves.
  subset_map() = SubsetMap{};
  coefficient_work_store() = CoefficientWorkStore{};
  const std::size_t before = w.env.terminal.text().size();

  RunActions actions;
  actions.DOSIM = 1;
  actions.ECHOAL = 1;
  PassInputs in = w.pass_inputs(actions);
  bool raised = false;
  run_passes(in, raised, w.errmes);
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.env.terminal.text();
  EXPECT_EQ(t.NUMST, numst);
  EXPECT_EQ(std::vector<int>(t.SSZ.begin(), t.SSZ.begin() + numst), sizes);
  EXPECT_EQ(std::vector<int>(t.SZUB.begin(), t.SZUB.begin() + numst), sizes);
  EXPECT_EQ(std::vector<std::string>(t.STNM.begin(), t.STNM.begin() + numst), set_names);
  EXPECT_EQ(pass_control().NSSMP, nssmp);
  EXPECT_EQ(std::vector<int>(t.SSMPST.begin(), t.SSMPST.begin() + t.NUMSS + 1), starts);
  EXPECT_EQ(std::vector<int>(subset_map().SSMP.begin(), subset_map().SSMP.begin() + nssmp), map);
  EXPECT_EQ(element_table().STEL[0], first_names[0]);
  // No statement ran: no subset was built and nothing was read.
  const std::string out = w.env.terminal.text().substr(before);
  EXPECT_NE(out.find("Beginning the preliminary pass"), std::string::npos) << out;
  EXPECT_EQ(out.find("as a subset of"), std::string::npos) << out;
  EXPECT_EQ(out.find("Reading"), std::string::npos) << out;
  EXPECT_EQ(run_files().flags.slc_complete, 1);
  EXPECT_EQ(run_files().flags.slc_open, 0);
}

}  // namespace
