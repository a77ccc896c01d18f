// The All Coefficient Values file written by MQWACV carries the set and subset
// headers of a BCV file; the BCV readers read such a file back. A small
// simulating model's tables: COM (2 names) a subset of IND (3 names), and the
// intertemporal set TIME (2 elements) placed from the second element of IND.
#include <gtest/gtest.h>

#include <algorithm>

#include "files/character_matrix_put.h"
#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "logical_files/run_file_state.h"
#include "model_tables/bcv_reading.h"
#include "model_tables/coefficient_values_file.h"
#include "run/run_control.h"

namespace {

using hatest::Records;

// SimModel builds the tables of a small model, MQWACV writes them to the unit kept in run_files(),
// and write_bcv appends status letters and element names to complete a BCV file. Reader then takes
// the file back through MQNTB1, MQRTB1, MQSZUB and MQRTB2, in that order and stopping at the first
// error. The tests compare the headers, the tables read back, the echo state and the errors. The
// unit and its open flag are shared state, so each case makes a new SimModel, which sets both
// again.
struct SimModel {
  hatest::HaEnv env;
  ModelTables tables;
  SubsetMap map;
  CoefficientTable coefficients = make_coefficient_table(2, 4);
  ReadLists reads = make_read_lists(3);
  CoefficientPools pools;
  std::vector<std::string> csrtn = std::vector<std::string>(2, "y");
  int axt = 0;

  SimModel() {
    std::string e = errmes70();
    ALLST(tables, "p", 5, e);
    ALLSS(tables, "p", 3, e);
    ALLSSM(map, "p", 4, e);
    tables.NUMST = 3;
    const char* names[] = {"COM", "IND", "TIME"};
    // IND has size 3 but bound 4. The difference shows which of the two the reader ends up with:
    // after reading back, its bound must be 3.
    const int sizes[] = {2, 3, 2}, bounds[] = {2, 4, 2};
    for (std::size_t k = 0; k < 3; ++k) {
      tables.STNM[k] = hatest::chars(names[k], 12);
      tables.SSZ[k] = sizes[k];
      tables.SZUB[k] = bounds[k];
      tables.STTP[k] = k == 2 ? "i" : "n";
      tables.STIST[k] = k == 2 ? 1 : 0;
    }
    tables.NUMSS = 2;
    // Subset k pairs SSLTSN[k] with SSBGSN[k]: set 1 in set 2, then set 3 in set 2. The last entry
    // is beyond NUMSS.
    tables.SSLTSN = {1, 3, 0};
    tables.SSBGSN = {2, 2, 0};
    // TIME is placed by an offset of 1 instead of map entries, so its elements 1 and 2 fall on
    // elements 2 and 3 of IND.
    tables.SSIOS = {0, 1, 0};
    tables.SSMPST = {1, 3, 3, 0};
    // The first subset's entries begin at 1: COM's two names are elements 1 and 3 of IND.
    map.SSMP = {1, 3, 0, 0};
    reads.NUMRD = 2;
    reads.letters = {"r", "w", " "};
    reads.long_names = {hatest::chars("first read", 70), hatest::chars("second read", 70),
                        std::string(70, ' ')};
    axt = env.create("model.axt");
    // This 2 is the coefficient count that MQWACV must hand back in ncoef.
    const int nucs[1] = {2};
    PUTIV(axt, "NUCS", nucs, 1, 1, 1, 1, "coefficients", e);
    // Writing leaves the unit behind the array; the rewind lets a reader find NUCS from the start.
    unit_rewind(axt);
    run_files().slc_unit = env.create("sim.slc");
    run_files().flags.slc_open = 1;
  }

  CoefficientValuesParts parts() {
    return CoefficientValuesParts{tables, map, 2, coefficients, csrtn, reads, pools, false, 0, 1};
  }

  // MQWACV writes the file of subinterval 1; the status letters and element
  // names of a BCV file follow (names of COM and IND only).
  Records write_bcv(std::string& e) {
    int ncoef = 0;
    CoefficientValuesParts p = parts();
    MQWACV("test", 'w', 1, axt, ncoef, p, e);
    const int unit = run_files().slc_unit;
    // Status k marks a set whose names are on the file, so E001 and E002 follow for COM and IND,
    // while TIME has x and no names. The records go behind those MQWACV wrote on the same unit.
    for (const auto& r :
         {hatest::header("ELST"), hatest::strings(1, 3, {"k", "k", "x"}), hatest::header("E001"),
          hatest::strings(1, 2, {hatest::chars("c1", 12), hatest::chars("c2", 12)}),
          hatest::header("E002"),
          hatest::strings(1, 3, {hatest::chars("i1", 12), hatest::chars("i2", 12),
                                 hatest::chars("i3", 12)})}) {
      unit_write_record(unit, r);
    }
    return hatest::records_of(unit);
  }
};

// The header names of a file, in order.
std::vector<std::string> headers(const Records& records) {
  std::vector<std::string> out;
  for (const auto& r : records) {
    // A record of exactly four bytes is taken as a header; data records are longer because they
    // begin with a tag.
    if (r.size() == 4) out.push_back(r);
  }
  return out;
}

// RECORDS without the array at HEADER.
Records without(const Records& records, const std::string& header) {
  Records out;
  bool skipping = false;
  for (const auto& r : records) {
    // Each header switches skipping on or off, and the records behind it follow that state until
    // the next header. Dropping "E002" thus removes its strings too.
    if (r.size() == 4) skipping = r == header;
    if (!skipping) out.push_back(r);
  }
  return out;
}

// A model of NUMST sets and NUMSS subsets whose tables read the BCV file on UNIT.
struct Reader {
  ModelTables tables;
  SubsetMap map;
  ElementTable elements;
  // Counts found on the file, kept apart from the model's own in tables so that the two can be
  // compared.
  int NUMSTF = 0, NUMSSF = 0, NSSMPF = 0, NUMELF = 0;

  Reader(int numst, int numss) {
    std::string e = errmes70();
    ALLST(tables, "p", 5, e);
    ALLSS(tables, "p", 3, e);
    ALLSSM(map, "p", 4, e);
    ALLEL(elements, "p", 10, e);
    tables.NUMST = numst;
    tables.NUMSS = numss;
  }

  void read(int unit, std::string& e) {
    MQNTB1(unit, tables.NUMST, tables.NUMSS, NUMSTF, NUMSSF, NSSMPF, e);
    if (is_error(e)) return;
    // From here on the subset count of the file applies, and MQRTB1 must already see it.
    tables.NUMSS = NUMSSF;
    MQRTB1(unit, tables, NUMSTF, map, NSSMPF, 1, NUMELF, e);
    // ELAD is passed as a copy because tables, which owns it, goes into the same call.
    if (!is_error(e)) MQSZUB('e', tables, NUMSTF, std::vector<int>(tables.ELAD), e);
    if (!is_error(e)) MQRTB2(unit, tables, elements, 1, e);
  }
};

TEST(CoefficientValuesFile, WritesTheTablesUnderTheHeadersOfABcvFile) {
  SimModel m;
  std::string e = errmes70();
  const Records written = m.write_bcv(e);
  ASSERT_TRUE(is_blank(e)) << e;
  // Header names are four characters wide, hence the blank in "SSZ ".
  EXPECT_EQ(headers(written),
            (std::vector<std::string>{"VRNO", "SZUB", "SSZ ", "SIST", "STNM", "STTP", "SSMP",
                                      "SSIO", "SSMS", "S001", "S002", "SSLS", "SSBS", "RDTX",
                                      "RDLN", "ELST", "E001", "E002"}));
  // S001: the map entries of COM; S002: TIME's places after the offset 1.
  const auto s001 = std::find(written.begin(), written.end(), "S001");
  EXPECT_NE(s001[1].find(hatest::chars("0     1      1      2 COM subset of IND", 70)),
            std::string::npos);
  EXPECT_NE(s001[2].find(hatest::ints({1, 3})), std::string::npos);
  const auto s002 = std::find(written.begin(), written.end(), "S002");
  EXPECT_NE(s002[2].find(hatest::ints({2, 3})), std::string::npos);
  EXPECT_NE(m.env.printed().find("Writing the All Coefficient Values file"), std::string::npos);

  Reader r(3, 2);
  r.read(run_files().slc_unit, e);
  ASSERT_TRUE(is_blank(e)) << e;
  // Two names of COM and three of IND; TIME adds none.
  EXPECT_EQ(r.NUMELF, 5);
  EXPECT_EQ(std::vector<int>(r.tables.SZUB.begin(), r.tables.SZUB.begin() + 3),
            (std::vector<int>{2, 3, 2}));
  // COM's names start at 1 and IND's behind them at 1 + 2 = 3. TIME has no names on the file and
  // gets 0.
  EXPECT_EQ(std::vector<int>(r.tables.ELAD.begin(), r.tables.ELAD.begin() + 3),
            (std::vector<int>{1, 3, 0}));
  EXPECT_EQ(r.elements.STEL[0], hatest::chars("c1", 12));
  EXPECT_EQ(r.elements.STEL[4], hatest::chars("i3", 12));
  EXPECT_EQ(r.tables.SSMPST[1], 3);
  EXPECT_EQ(r.tables.STNM[2], hatest::chars("TIME", 12));
}

TEST(CoefficientValuesFile, EchoIsBackAfterEverySuccessfulReturnAndOffAfterAnError) {
  struct Case {
    const char* what;
    int open;
    bool drop_nucs;
    const char* echo_after;
    const char* error;
  };
  const Case cases[] = {
      {"the file not open", 0, false, "on", ""},
      {"the coefficients left to the adapter", 1, false, "on", ""},
      {"NUCS missing", 1, true, "off", "E-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimModel m;
    std::string e = errmes70();
    // Replaces the open flag that the SimModel constructor has just set.
    run_files().flags.slc_open = c.open;
    // On a file without records the search for NUCS must fail, after the echo has been turned off.
    if (c.drop_nucs) m.axt = m.env.open_records("empty.axt", {});
    // A value no real count can have, so it shows whether the call set ncoef: it must stay -1 when
    // the file is not open and become 2 when it is.
    int ncoef = -1;
    CoefficientValuesParts p = m.parts();
    MQWACV("test", 'w', 1, m.axt, ncoef, p, e);
    EXPECT_EQ(std::string(e, 0, std::string(c.error).size()), c.error);
    std::string echo(3, ' ');
    std::string private_e = errmes70();
    // The query gets its own error text, which keeps the writer's result in e untouched.
    VXEHA(echo, private_e);
    EXPECT_EQ(hatest::trimmed_text(echo), c.echo_after);
    if (c.open == 0) {
      EXPECT_TRUE(hatest::records_of(run_files().slc_unit).empty());
    }
    if (!c.drop_nucs) {
      EXPECT_EQ(ncoef, c.open == 0 ? -1 : 2);
    }
  }
}

TEST(BcvReading, AcceptsMoreSetsAndRefusesFewerSubsetsOldFilesAndBadValues) {
  struct Case {
    const char* what;
    int numst, numss;
    // Damage is done before writing, so the bad value travels in the file. Dropping an array
    // happens afterwards, on the finished records.
    std::function<void(SimModel&)> damage_tables;
    std::string drop;
    const char* error;
    const char* printed;
  };
  // The model's counts are compared with a file of 3 sets and 2 subsets: 2 sets are accepted, 3
  // subsets are not. A map start of 4 would need entries 4 and 5 for COM's two names, and a bound
  // of 2 is below IND's size of 3.
  const Case cases[] = {
      {"one set more on the file", 2, 2, nullptr, "", "", ""},
      {"one subset fewer", 3, 3, nullptr, "", "E-Incompatible BCV file",
       " The BCV file has 2 subsets but the model has 3."},
      {"no VRNO", 3, 2, nullptr, "VRNO", "E-Not current BCV file", "older release of VANTREX"},
      {"a map start beyond the map", 3, 2, [](SimModel& m) { m.tables.SSMPST[2] = 7; }, "",
       "E-BCV table value problem", "internal program error"},
      {"a subset without a map", 3, 2, [](SimModel& m) { m.tables.SSMPST[1] = 0; }, "", "", ""},
      {"a map that runs past the map's end", 3, 2, [](SimModel& m) { m.tables.SSMPST[0] = 4; },
       "", "E-BCV table value problem", "internal program error"},
      {"a size above its bound", 3, 2, [](SimModel& m) { m.tables.SZUB[1] = 2; }, "",
       "E-SZUBF/SSZ problem", "internal program error"},
      {"names of a set with status k missing", 3, 2, nullptr, "E002",
       "E-RDSTEL:Elements not on BCV file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimModel m;
    if (c.damage_tables) c.damage_tables(m);
    std::string e = errmes70();
    Records file = m.write_bcv(e);
    // The writer does not object to damaged tables, so a refusal further down comes from the
    // readers.
    ASSERT_TRUE(is_blank(e)) << e;
    if (!c.drop.empty()) file = without(file, c.drop);
    const int unit = m.env.open_records("sim.bcv", file);
    Reader r(c.numst, c.numss);
    r.read(unit, e);
    EXPECT_EQ(hatest::trimmed_text(e), c.error);
    EXPECT_NE(m.env.printed().find(c.printed), std::string::npos) << m.env.printed();
    if (is_blank(e)) {
      // Holds even for the reader that began with 2 sets: the file's count has replaced its own,
      // and TIME, the third set, has its size.
      EXPECT_EQ(r.tables.NUMST, 3);
      EXPECT_EQ(r.tables.SZUB[2], 2);
    }
  }
}

}  // namespace
