// Statement sequences 2 to 4 on the sample's sets at tiny sizes: the echo
// line of each formula done, the zero-by-zero value of each stretch, and an
// error that ends a routine right where it happens. The I/O statements are
// displays that do not act (displays are off), or damaged records.
#include <gtest/gtest.h>

#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "formula_test_support.h"
#include "model_tables/coefficient_table.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "rudmoka/sequence_formulas_writes.h"
#include "run/text/text_primitives.h"
#include "support/scratch_dir.h"
#include "support/test_units.h"

namespace {

// A display of no coefficient in statement group 1: read, never active here.
hatest::Records quiet_io() {
  const std::string main = "tag s" + hatest::i4(0) + hatest::i4(0) + hatest::i4(-1) +
                           hatest::i4(0) + "h" + "ABCD" + "    " + hatest::i4(0) + "r" +
                           hatest::i4(0) + hatest::i4(1) + hatest::chars("X", 12) +
                           hatest::i4(0) + "y" + "row" + " " + hatest::i4(1) + "n" +
                           hatest::i4(0) + std::string(80, ' ');
  return {"tag ds" + hatest::i4(1), main};
}

class StatementSequence : public FormulaTest {
 protected:
  StatementSequence() {
    model_tables().DOIG.assign(221, "n");
    model_tables().MMNIG = 221;
    pass.do_displays = 0;
    pass.ECHO1 = 1;
    fill_all(0.0f);
  }

  // A statement file of N quiet I/O statements, then the record "next".
  void statements(int n, const hatest::Records& first = {}) {
    hatest::Records all = first;
    for (int k = 0; k < n; ++k) {
      const hatest::Records one = quiet_io();
      all.insert(all.end(), one.begin(), one.end());
    }
    all.push_back("next");
    units.statement = open_test_unit("stmts" + std::to_string(++files_) + ".bin",
                                     UnitForm::kUnformatted, UnitAccess::kCreate);
    for (const auto& r : all) unit_write_record(units.statement, r);
    unit_rewind(units.statement);
  }
  std::string next_record() { return hatest::next_record(units.statement); }

  void run(void (*routine)(SequenceArguments&, std::string&)) {
    SequenceArguments args{pass, units, files, t, results};
    args.zero_by_zero = zero_by_zero;
    args.nonzero_by_zero = nonzero_by_zero;
    errmes = errmes70();
    routine(args, errmes);
    zero_by_zero = args.zero_by_zero;
  }
  int echo_lines() const {
    int n = 0;
    for (const std::string& line : env.terminal.lines) {
      if (line.find("Formula for '") != std::string::npos) ++n;
    }
    return n;
  }

  ScratchDir dir;
  CoefficientTable coefficients = make_coefficient_table(kModelCoefficients, kArgumentCapacity);
  ReadLists reads = make_read_lists(kModelReads);
  ExecutorTables t{model_tables(), element_table(), subset_map(), coefficients, reads, 3};
  ExecutorPass pass;
  ExecutorUnits units;
  DataFileWords files;
  ExecutorResults results;
  float zero_by_zero = 0.5f;
  float nonzero_by_zero = 0.0f;
  int files_ = 0;
};

// True when LATER is shown after EARLIER.
bool in_order(const std::string& text, const std::string& earlier, const std::string& later) {
  const std::size_t first = text.find(earlier);
  return first != std::string::npos && text.find(later, first) != std::string::npos;
}

TEST_F(StatementSequence, EchoOnlyForFormulasDoneWithTheEchoOn) {
  model_tables().DOIG[81] = "y";   // S00001, VFA
  model_tables().DOIG[132] = "y";  // S00035, SUFFICIENCY
  for (const int echo : {1, 0}) {
    SCOPED_TRACE(echo);
    env.terminal.clear();
    pass.ECHO1 = echo;
    statements(1);
    run(M00002);
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(echo_lines(), echo == 1 ? 2 : 0);
    EXPECT_EQ(shows(" Formula for 'VFA'\n"), echo == 1);
    EXPECT_EQ(shows(" Formula for 'SUFFICIENCY'\n"), echo == 1);
    EXPECT_EQ(next_record(), "next");
    unit_close_all();
  }
}

TEST_F(StatementSequence, ZeroByZeroIsZeroForSufficiencyAndOneForTheRates) {
  model_tables().DOIG[132] = "y";  // S00035, SUFFICIENCY
  model_tables().DOIG[201] = "y";  // S00065, rTO
  values(41).assign(values(41).size(), 7.0f);
  values(53).assign(values(53).size(), 7.0f);
  // As a previous pass leaves it.
  zero_by_zero = 1.0f;
  statements(1);
  run(M00002);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(zero_by_zero, 0.0f);
  EXPECT_EQ(at(41, {1, 1}), 0.0f);
  unit_close_all();
  statements(25);
  run(M00003);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(zero_by_zero, 1.0f);
  // 0/0 takes 1.0: the rate is 100 (1 - 1).
  EXPECT_EQ(at(53, {1, 1}), 0.0f);
  EXPECT_EQ(next_record(), "next");
}

TEST_F(StatementSequence, AnErrorEndsTheRoutineWhereItHappens) {
  const hatest::Records damaged = {"tag zz" + hatest::i4(1), "tag "};
  {
    SCOPED_TRACE("I/O statement 23");
    model_tables().DOIG[81] = "y";
    statements(0, damaged);
    zero_by_zero = 1.0f;
    run(M00002);
    EXPECT_TRUE(is_error(errmes));
    EXPECT_EQ(zero_by_zero, 1.0f);
    EXPECT_FALSE(shows("Formula for"));
    EXPECT_TRUE(in_order(env.terminal.text(), "(ERROR RETURN FROM ROUTINE: SSSCRS)",
                         "(ERROR RETURN FROM ROUTINE: M00002)"));
    unit_close_all();
  }
  {
    SCOPED_TRACE("S00064");
    env.terminal.clear();
    model_tables().DOIG[172] = "y";  // S00064, CURRENTACCT
    values(23).assign(values(23).size(), std::numeric_limits<float>::max());
    statements(1);
    run(M00003);
    EXPECT_TRUE(is_error(errmes));
    EXPECT_TRUE(shows("(ERROR RETURN FROM ROUTINE: M00003)"));
    // I/O statement 24 was not read.
    EXPECT_EQ(next_record(), "tag ds" + hatest::i4(1));
    unit_close_all();
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  {
    SCOPED_TRACE("I/O statement 49");
    env.terminal.clear();
    statements(1, damaged);
    run(M00004);
    EXPECT_TRUE(is_error(errmes));
    EXPECT_TRUE(shows("(ERROR RETURN FROM ROUTINE: M00004)"));
    // I/O statement 50 was not read.
    EXPECT_EQ(next_record(), "tag ds" + hatest::i4(1));
  }
}

}  // namespace
