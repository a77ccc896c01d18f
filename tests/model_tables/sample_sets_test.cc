// The preliminary pass of the sample model, in-process: the Auxiliary files
// of tools/axfiles loaded by their loaders, logical file 1 bound to the base
// data file, every set and subset statement run in model order, then the
// coefficient memory planned and reported and the first pass planned.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "files/header_search.h"
#include "run/units/unit_io.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_pool.h"
#include "model_tables/coefficient_memory_plan.h"
#include "model_tables/memory_reports.h"
#include "model_tables/pass_planning.h"
#include "model_tables/set_builder.h"
#include "model_tables/subset_statements.h"
#include "model_tables/aux_record_peeks.h"
#include "model_tables/table_growth.h"
#include "modules/coefficient_pools.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "modules/subset_map.h"
#include "support/aux_model_load.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "tools/axfiles/sample_files.h"
#include "tools/axfiles/sample_model.h"

namespace {

// Names in the element table carry blanks up to 12 characters, so an expected name needs the same
// padding before it can compare equal.
std::string pad12(const std::string& s) { return pad_text(s, 12); }

// The test body calls run_statements(), which hands each recorded statement to ssst() or subset(),
// and then reads the results back through names_of(), map_of() and lines_with(). The tables
// themselves are reached through accessors such as model_tables() and are not members of the
// fixture.
class SamplePreliminaryPass : public ::testing::Test {
 protected:
  // The files have to be written before they are loaded, and logical file 1 needs its name before
  // a set statement can read from it. A failed assertion here keeps the test body from running.
  void SetUp() override {
    set_default_run_settings();
    axfiles::write_aux_files(dir.path());
    axfiles::write_base_data(dir.path(), axfiles::DataOptions{});
    load_aux_files(load);
    ASSERT_TRUE(is_blank(load.errmes)) << load.errmes;
    ModelTables& t = model_tables();
    t.AFN[0] = pad_text(axfiles::kBaseDataName, 128);
    // The calls below report into a copy of the blank text, so errmes itself is still blank when
    // the statements start.
    std::string e = errmes;
    VXUNIT("new", rdun, e);
    ALLSSM("p", 1, e);
    ALLICM("?", 3, e);
    ASSERT_TRUE(is_blank(e)) << e;
  }

  // The statement sequence of the preliminary pass, as far as sets and subsets go.
  void run_statements() {
    ModelTables& t = model_tables();
    PassControlWords& pc = pass_control();
    // Has to be set before the first statement: with PRELIM at 0 and the memory assigned, MQST
    // reads its records and builds nothing.
    pc.PRELIM = 1;
    int reals = 0, integers = 0;
    // An alias of the fixture's text. An ASSERT in this helper leaves only the helper, so the test
    // body looks at errmes again before it trusts the tables.
    std::string& e = errmes;
    MQBPRE(1, 0, pc.coefficient_planning, reals, integers, load.coefficients.MMNCS,
           load.coefficients.NUMCS, load.coefficients.CSPOS, pc.subset_planning, pc.NSSMP, t.MMNSS,
           t.NUMSS, t.SSMPST, e);
    std::string buffer(4, ' ');
    // From this position on the statements are read one after the other, so each handler has to
    // consume exactly its own records.
    POSFIL(load.axs_unit, "BCBC", buffer, e);
    ASSERT_TRUE(is_blank(e)) << e;
    // One ReadUnit serves the whole sequence, so what a set statement leaves in AFS and LFNORD
    // about the data file is there for the statements after it.
    ReadUnit read{t.MMNFL, t.AFN, t.AFS, LFNORD, 1, rdun};
    for (const auto& statement : axfiles::sample_model().recorded) {
      if (statement.kind == 's') {
        ssst(read);
      } else if (statement.kind == 'b') {
        subset(read, statement.number);
      } else {
        const auto kind = axfiles::sample_model().io.at(statement.number - 1).kind;
        // Statements of other kinds are not run, but their records still have to be passed: three
        // for a write, two otherwise. A wrong count would leave the next statement reading from
        // the wrong record.
        const int records = kind == axfiles::IoKind::write ? 3 : 2;
        for (int r = 0; r < records; ++r) ASSERT_EQ(unit_skip_record(load.axs_unit), 0);
      }
      ASSERT_TRUE(is_blank(e)) << e;
    }
  }

  // The adapter of a set statement: peek, stage the integer coefficients, build.
  void ssst(ReadUnit& read) {
    ModelTables& t = model_tables();
    // The set number is taken from the statement record and not from the recorded list: MQRSTI
    // fills setno, and MQST then gets it for the same statement.
    int setno = 0, size_c = 0, start_c = 0, end_c = 0;
    MQRSTI("mq", load.axs_unit, setno, size_c, start_c, end_c, errmes);
    // The sample's sets take no sizes or element numbers from coefficients.
    EXPECT_LE(std::max({size_c, start_c, end_c}), 0);
    CoefficientPools& pools = coefficient_pools();
    // The 0 after read is the first-pass flag. The 1 before errmes is the name style SERSTY, under
    // which a name read from a file must begin with a letter and a hyphen is refused.
    MQST("mq", load.axs_unit, setno, t.MMNST, t.NUMST, t.SSZ, t.SZUB, t.STIST, t.ELAD,
         element_table(), pools.DICMEM, pools.ICMEM, read, 0, load.coefficients.MMNCS,
         load.coefficients.CSPOS, subset_map().DSSMP, subset_map().SSMP, t.MMNSS, t.SSMPST, 1,
         errmes);
  }

  // The room rule of the statement sequence, then the subset statement.
  void subset(ReadUnit& read, int ssno) {
    ModelTables& t = model_tables();
    PassControlWords& pc = pass_control();
    // SSLTSN gives the number of the small set, counted from 1. Its size must already be known
    // here, because it decides how many cells the subset gets.
    const int small_size = t.SSZ[t.SSLTSN[ssno - 1] - 1];
    // A subset that already has a start keeps it. Otherwise it goes behind the cells in use: with
    // NSSMP at 0 a small set of 4 starts at 1 and raises NSSMP to 4, and the next subset starts at
    // 5.
    if (t.SSMPST[ssno - 1] <= 0) {
      t.SSMPST[ssno - 1] = pc.NSSMP + 1;
      pc.NSSMP += small_size;
      // NSSMP already includes small_size, so this asks for the old count plus at least one cell.
      // With 4 cells in use and an empty small set the start is 5 and NSSMP stays 4, but 5 cells
      // are requested, so that the start lies inside the table.
      MQINCP(pc.NSSMP + std::max(1, small_size) - small_size, subset_map().DSSMP, "DSSMP",
             errmes);
    }
    MQNISS("mq", load.axs_unit, ssno, subset_map().DSSMP, subset_map().SSMP, t.MMNST, t.STNM,
           t.SSZ, t.SZUB, t.ELAD, element_table().MMEL, element_table().STEL, read, 0, t.MMNSS,
           t.SSMPST, errmes);
  }

  // ELAD counts from 1, so a set with ELAD 6 and size 2 is read from indices 5 and 6. The set must
  // have a place, since an ELAD of 0 would point before the table.
  std::vector<std::string> names_of(int set) const {
    const ModelTables& t = model_tables();
    const auto& stel = element_table().STEL;
    const int first = t.ELAD[set - 1];
    return std::vector<std::string>(stel.begin() + first - 1,
                                    stel.begin() + first - 1 + t.SSZ[set - 1]);
  }

  // Entry i is the position in the big set of the i-th element of the small set, both counted from
  // 1. The subset needs a positive start in SSMPST.
  std::vector<int> map_of(int ssno) const {
    const ModelTables& t = model_tables();
    const int small = t.SSZ[t.SSLTSN[ssno - 1] - 1];
    const auto& ssmp = subset_map().SSMP;
    return std::vector<int>(ssmp.begin() + t.SSMPST[ssno - 1] - 1,
                            ssmp.begin() + t.SSMPST[ssno - 1] - 1 + small);
  }

  // Gives back whole lines in the order printed, so comparing the result with a list also checks
  // the number of lines, their order and the text around PART.
  std::vector<std::string> lines_with(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& line : env.terminal.lines) {
      if (line.find(part) != std::string::npos) out.push_back(line);
    }
    return out;
  }

  RunEnvForTest env;
  ScratchDir dir;
  AuxModelLoad load;
  std::string errmes = std::string(70, ' ');
  int rdun = 0;
  int LFNORD = 0;
};

// The steps build on each other: the sets give the sizes, the subsets give NSSMP, MQAPR1 turns
// both into counts of reals and integers, and MQMEM1 reports the bytes for these counts.
TEST_F(SamplePreliminaryPass, BuildsTheSetsAndSubsetsAndPlansTheMemory) {
  run_statements();
  ASSERT_TRUE(is_blank(errmes)) << errmes;
  const ModelTables& t = model_tables();
  const axfiles::SampleModel& model = axfiles::sample_model();
  std::vector<std::string> want_sets, want_subsets;
  for (const auto& set : model.sets) want_sets.push_back(" Set '" + set.name + "'");
  for (const auto& sub : model.subsets) {
    want_subsets.push_back(" '" + model.set(sub.small).name + "' as a subset of '" +
                           model.set(sub.big).name + "'");
  }
  EXPECT_EQ(lines_with(" Set '"), want_sets);
  EXPECT_EQ(std::vector<int>(t.SSZ.begin(), t.SSZ.begin() + 20),
            (std::vector<int>{3, 4, 1, 3, 2, 5, 7, 8, 2, 2, 2, 2, 2, 2, 3, 3, 5, 3, 2, 2}));
  EXPECT_EQ(names_of(1), (std::vector<std::string>{pad12("zone1"), pad12("zone2"), pad12("zone3")}));
  const std::vector<std::string> wares = {pad12("ware1"), pad12("ware2"), pad12("ware3"),
                                          pad12("ware4")};
  const std::vector<std::string> primary = {pad12("labour"), pad12("capital"), pad12("primary3")};
  EXPECT_EQ(names_of(2), wares);
  EXPECT_EQ(names_of(4), primary);
  std::vector<std::string> industry = wares;
  industry.push_back(pad12("newcapital"));
  EXPECT_EQ(names_of(6), industry);
  // The order matters as well as the content: the three primary names come first and the wares
  // follow, which is what the subset maps below rest on.
  std::vector<std::string> input = primary;
  input.insert(input.end(), wares.begin(), wares.end());
  EXPECT_EQ(names_of(7), input);
  std::vector<std::string> item = input;
  item.push_back(pad12("newcapital"));
  EXPECT_EQ(names_of(8), item);
  for (int set = 1; set <= 20; ++set) {
    std::vector<std::string> listed;
    for (const auto& name : model.set(set).elements) listed.push_back(pad12(name));
    // A set without listed elements in the model is passed over here; sets 6, 7 and 8 are covered
    // by the lists put together above.
    if (!listed.empty()) {
      EXPECT_EQ(names_of(set), listed) << "set " << set;
    }
  }

  EXPECT_EQ(lines_with(" as a subset of "), want_subsets);
  EXPECT_EQ(want_subsets[0], " 'WARE' as a subset of 'INDUSTRY'");
  // Positions in the big set. The wares stand behind three primary names in set 7, hence {4, 5, 6,
  // 7}, and newcapital is the last name of set 8, hence {8}.
  const std::vector<std::vector<int>> maps = {{1, 2, 3, 4}, {5},         {1, 2, 3},       {4, 5, 6, 7},
                                              {1, 2, 3, 4, 5, 6, 7},     {8}, {4, 5, 6, 7, 8}, {1, 2}};
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(map_of(s), maps[s - 1]) << "subset " << s;

  PassControlWords& pc = pass_control();
  std::vector<int> argument_sizes(7 * load.coefficients.MMNCS, 0);
  int reals = 0, integers = 0;
  ModelTables& m = model_tables();
  CoefficientTable& c = load.coefficients;
  MQAPR1("mq", 1, pc.memory_assigned, pc.coefficient_planning, reals, integers, pc.subset_planning,
         pc.NSSMP, m.MMNSS, m.NUMSS, m.SSMPST, c.MMNCS, c.NUMCS, c.CSPOS, c.argument_counts,
         c.argument_starts, c.CSTP, argument_sizes, c.argument_capacity, c.argument_sets, m.MMNST,
         m.NUMST, m.SSZ, m.SZUB, errmes);
  ASSERT_TRUE(is_blank(errmes)) << errmes;
  // After MQAPR1 the size bound of each of the 20 sets equals its actual size.
  EXPECT_EQ(std::vector<int>(m.SZUB.begin(), m.SZUB.begin() + 20),
            std::vector<int>(m.SSZ.begin(), m.SSZ.begin() + 20));
  const std::vector<int> dbopt(100, 0);
  int bytes = 0;
  MQMEM1("mq", 0, 0, "      ", 0, 0, reals, integers, SimulationCounts{}, 0, 100, dbopt, bytes,
         errmes);
  const AuxHeadRecords& h = load.heads;
  // The counts go in by position, so two swapped entries would still compile and could show only
  // in the byte total expected below.
  TableCounts d{};
  d[0] = h.benf3[2];
  d[1] = h.NUMIG();
  d[2] = h.csrig_length();
  d[3] = h.NUMST();
  d[4] = h.NUMSS();
  d[5] = h.NUMCS();
  d[6] = h.argument_length();
  d[7] = h.NUMWR();
  d[8] = h.NUMRD();
  d[9] = h.NUMFL() + 3;
  d[10] = h.bpnf2[1];
  d[11] = h.bpnf2[9];
  d[12] = h.bpnf2[2];
  d[13] = h.bpnf2[10];
  d[14] = h.benf1[8];
  d[15] = h.benf1[10];
  MQMEM2("mq", 0, 0, d, 100, dbopt, bytes, errmes);
  ASSERT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(lines_with("(MQMEM1 part)"),
            std::vector<std::string>{"   arrays (MQMEM1 part) in this program is 8208 bytes."});
  EXPECT_EQ(lines_with("(the MQMEM2 part)"),
            std::vector<std::string>{"   (the MQMEM2 part) in this program is 26109 bytes."});

  // The first pass: every READ and every formula runs.
  pc.PRELIM = 0;
  PassPlanSwitches run;
  run.axt_unit = load.axt_unit;
  run.DOWR = run.DODS = 1;
  run.DOWR_read = h.DOWR();
  run.DODS_read = h.DODS();
  run.NUMIG_read = m.NUMIG;
  std::vector<std::string> CSRTN(c.MMNCS, "n");
  MQRFTD(run, VariableSelections{}, c.MMNCS, c.NUMCS, c.CSNU, CSRTN, c.CSMD, c.CSMC, m.MMNIG,
         m.NUMIG, m.IGTP, m.NCSRIG, m.DCSRIG, m.CSRIG, m.DOIG, errmes);
  ASSERT_TRUE(is_blank(errmes)) << errmes;
  int reads = 0, formulas = 0;
  for (int g = 0; g < m.NUMIG; ++g) {
    // Only groups marked to run are counted, and types other than rd and fm add to neither total.
    if (m.DOIG[g] != "y") continue;
    reads += m.IGTP[g] == "rd" ? 1 : 0;
    formulas += m.IGTP[g] == "fm" ? 1 : 0;
  }
  EXPECT_EQ(reads, 23);
  EXPECT_EQ(formulas, 74);
}

}  // namespace
