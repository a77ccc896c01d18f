// READ statements through the adapter and the executor: whole coefficients,
// parts by single elements and over chains of subsets, from a labelled
// Header Array file, text data and the terminal, and what is refused.
#include <gtest/gtest.h>

#include "read_world.h"
#include "rudmoka/statement_adapters.h"
#include "run/state/run_state.h"
#include "run/text/text_primitives.h"

namespace readtest {
namespace {

using iotest::choice_record;
using iotest::element_list_record;
using iotest::main_record;
using iotest::type_record;

// Enters through the adapter, so an error found in the executor leaves the traces of both MQSCRS
// and SSSCRS. A second call on the same world goes on with the units, results and errmes the first
// one left.
void run_adapter(ReadWorld& w) {
  SSSCRS("mq", 1, w.pass, w.units, w.files, w.t, w.results, w.errmes);
}

// The expected values cover the whole coefficient, so a case also fails when a value outside the
// part has moved.
struct PartCase {
  const char* what;
  char actp;
  std::vector<std::string> extra;               // choice or element-list record
  std::vector<ReadWorld::Dim> file_dims;        // the array on the file
  std::vector<float> file_values;
  std::vector<float> want;                      // C00006 afterwards
};

TEST(ReadStatements, WholePartsAndSubsetChainsChangeOnlyTheirBlock) {
  // WARE runs fastest in C00006, so each zone owns two neighbouring values: z2 holds positions 3
  // and 4, z3 positions 5 and 6. In the last case w2 is fixed and SUB is z1 and z3, which picks
  // positions 2 and 6, hence 7 after 101 and 8 at the end.
  const PartCase cases[] = {
      {"whole", 's', {}, {{2, 'k', 0, 2}, {1, 'k', 0, 3}}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
      {"zone z2 chosen", 'c', {choice_record({0, 2})}, {{2, 'k', 0, 2}, {1, 'e', 2, 1}}, {7, 8},
       {101, 102, 7, 8, 105, 106}},
      // ONE in SUB in ZONE: the one element of ONE is z3.
      {"two-step chain", 'S', {element_list_record({0, 0}, {2, 4}, {0, 2}, {2, 1})},
       {{2, 'k', 0, 2}, {4, 'k', 0, 1}}, {7, 8}, {101, 102, 103, 104, 7, 8}},
      {"element and subset", 'S', {element_list_record({2, 0}, {2, 3}, {0, 1}, {1})},
       {{2, 'e', 2, 1}, {3, 'k', 0, 2}}, {7, 8}, {101, 7, 103, 104, 105, 8}},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunState state;
    // Must come before the ReadWorld, whose constructor allocates and fills the coefficient store;
    // each case then starts from 101 to 106 again.
    UseRunState use(state);
    ReadWorld w;
    w.data_array("ABCD", c.file_dims, c.file_values);
    // Writing the array leaves the unit behind it, so the unit goes back to the start before the
    // read looks for the header.
    w.rewind_data();
    iotest::Main m;
    m.actp = c.actp;
    hatest::Records records = {type_record("rd", 1), main_record(m)};
    // The choice or element-list record has to follow the main record directly; the whole read has
    // none.
    records.insert(records.end(), c.extra.begin(), c.extra.end());
    w.statements(records);
    run_adapter(w);
    ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.printed();
    EXPECT_EQ(w.c6(), c.want);
    EXPECT_TRUE(w.shown("Reading 'HHIMPBUY'"));
    EXPECT_EQ(trim_right(w.reads.long_names[0]), "long name on file");
  }
}

// The part is WARE by ONE, that is 2 values, while the file holds a 2x2 array under the same
// header.
TEST(ReadStatements, APartOfTheWrongSizeMovesNothing) {
  ReadWorld w;
  w.data_array("ABCD", {{2, 'k', 0, 2}, {3, 'k', 0, 2}}, {1, 2, 3, 4});
  w.rewind_data();
  iotest::Main m;
  m.actp = 'S';
  w.statements({type_record("rd", 1), main_record(m),
                element_list_record({0, 0}, {2, 4}, {0, 2}, {2, 1})});
  // The file also labels argument 2 as SUB where the part uses ONE. These levels are set so that
  // the size, not the label, is what the test sees refused.
  check_on_read_levels().levels = "nnnn";
  run_adapter(w);
  EXPECT_EQ(trim_right(w.errmes), "E-Size mismatch");
  EXPECT_TRUE(w.shown("Expecting data of size 2 but found data of size 2x2"))
      << w.printed();
  // The error passes up from the executor through the adapter, and each routine adds its own trace
  // line.
  for (const char* trace : {"(ERROR RETURN FROM ROUTINE: MQSCRS)", "(ERROR RETURN FROM ROUTINE: SSSCRS)"}) {
    EXPECT_TRUE(w.shown(trace)) << trace;
  }
  EXPECT_EQ(w.c6(), initial_c6());
}

TEST(ReadStatements, LabelsThatDisagreeWithTheSetsStopTheRead) {
  ReadWorld w;
  // The array is 2x3, just like the coefficient, so the sizes agree and the label is the one thing
  // left to stop the read.
  check_on_read_levels().levels = "fwnn";
  // The file labels the second argument with SUB's names where ZONE is expected.
  w.data_array("ABCD", {{2, 'k', 0, 2}, {3, 'k', 0, 3}}, {1, 2, 3, 4, 5, 6});
  w.rewind_data();
  iotest::Main m;
  w.statements({type_record("rd", 1), main_record(m)});
  run_adapter(w);
  EXPECT_TRUE(is_error(w.errmes));
  EXPECT_TRUE(w.shown("Set at argument 2 on file is 'SUB' but expected 'ZONE'.")) << w.printed();
  EXPECT_TRUE(w.shown("(ERROR RETURN FROM ROUTINE: SSSCRS)"));
}

// Terminal reads of SAVINGS (C00003, over ZONE), read number 1.
iotest::Main terminal_read() {
  // ZONE has three elements, so each such read wants three values. File -1 goes with form 't', and
  // no data file is made for these tests.
  iotest::Main m;
  m.coefficient = 3;
  m.sets = {1};
  m.file = -1;
  m.form = 't';
  m.name = "SAVINGS";
  return m;
}

TEST(ReadStatements, TerminalValuesOfThePreliminaryPassComeBackWithoutAPrompt) {
  ReadWorld w;
  w.units.terminal_store = w.env.create("store.rdt");
  // Two equal pairs of records, one for each run of the adapter below: the statement unit is not
  // rewound in between, so the second run takes the second pair.
  w.statements({type_record("rd", 1), main_record(terminal_read()), type_record("rd", 1),
                main_record(terminal_read())});
  // The preliminary pass is marked by the flag together with pass number 0; the world starts out
  // in pass 1.
  pass_control().PRELIM = 1;
  w.pass.pass = 0;
  w.env.env.terminal.answers = {"1 2 3"};
  run_adapter(w);
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.printed();
  EXPECT_TRUE(w.shown("Please input the (1-3) entries."));
  EXPECT_EQ(coefficient_store().C[2].values, (ZeroedReals{1, 2, 3}));
  EXPECT_EQ(w.reads.letters[0], "r");

  // Wiped so that 1, 2, 3 can be found again below only if the second run brings them back.
  coefficient_store().C[2].values = {0, 0, 0};
  pass_control().PRELIM = 0;
  pass_control().memory_assigned = 1;
  w.pass.pass = 1;
  // Drops the prompt of the first run, which would otherwise still be found by the check that
  // nothing was asked.
  w.env.env.terminal.clear();
  run_adapter(w);
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.printed();
  EXPECT_FALSE(w.shown("Please input")) << w.printed();
  EXPECT_EQ(coefficient_store().C[2].values, (ZeroedReals{1, 2, 3}));
  // A terminal read has no long name from a file, so one is made from the read number, written
  // with four digits.
  EXPECT_EQ(trim_right(w.reads.long_names[0]), "Read number 0001 from terminal");
}

// The store is new and the world begins in pass 1, so there are no kept values to bring back and
// the prompt must appear.
TEST(ReadStatements, ATerminalReadThatDidNotRunInThePreliminaryPassAsks) {
  ReadWorld w;
  w.units.terminal_store = w.env.create("store.rdt");
  w.statements({type_record("rd", 1), main_record(terminal_read())});
  pass_control().memory_assigned = 1;
  w.env.env.terminal.answers = {"4 5 6"};
  run_adapter(w);
  ASSERT_FALSE(is_error(w.errmes)) << w.errmes << w.printed();
  EXPECT_TRUE(w.shown("Please input the (1-3) entries."));
  EXPECT_EQ(coefficient_store().C[2].values, (ZeroedReals{4, 5, 6}));
}

// The bad order still leaves three values in the coefficient, and its letter in the read list
// stays blank.
TEST(ReadStatements, TextOrientationIsRecordedAndABadOneFailsAfterTheData) {
  struct Case {
    const char* order;
    char separator;
    const char* letter;
    const char* error;
  };
  const Case cases[] = {{"sso", ',', "s", ""}, {"xyz", ' ', " ", "E-Unexpected TXOO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    RunState state;
    UseRunState use(state);
    ReadWorld w;
    iotest::Main m = terminal_read();
    m.order = c.order;
    m.separator = c.separator;
    w.statements({type_record("rd", 1), main_record(m)});
    w.env.env.terminal.answers = {"7,8,9"};
    run_adapter(w);
    EXPECT_EQ(trim_right(w.errmes), c.error) << w.printed();
    EXPECT_EQ(coefficient_store().C[2].values.size(), 3u);
    EXPECT_EQ(w.reads.letters[0], c.letter);
  }
}

}  // namespace
}  // namespace readtest
