/*
 * Checks that array writers lay out value lines, label lines and trailers column by column, and
 * that the free-form reader stores values at the right places. A writer test sets up a run
 * environment and a small table of sets with their element names, calls the writer on a scratch
 * text file, and compares either the whole text or the error. Errors come back in a 70-character
 * blank-padded string, so tests look for blanks or trim it first. The reader tests go the other
 * way, from file text to an array, and one leaves signal state that it must clear itself.
 */
#include "textfiles/value_line_writers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "textfiles/free_form_values.h"
#include "support/run_settings.h"
#include "run/state/run_state.h"
#include "run/stop_signals.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"
#include "text_test_support.h"

namespace texttest {
namespace {

// The 12 characters of "abcdefghijkl" do not fit the trailer, which keeps the first nine and marks
// the cut with two dots: "abcdefghi..".
TEST(ValueLineWriters, TrailerNamesAreCutToTheirRoom) {
  RunEnvForTest env;
  TestSets sets({{"LONGNAMES", true, {"abcdefghijkl"}}, {"V", true, {"v1", "v2", "v3", "v4"}}});
  TextFileForTest file;
  std::string errmes(70, ' ');
  const std::vector<float> values = {1, 2, 3, 4};
  VXOARE('u', file.unit(), 4, values, 1, 4, 1, 1, 1, 0, '1', '2', 1, 1, 2, sets.labels(), errmes);
  EXPECT_TRUE(is_blank(errmes));
  // Not the first group and no more than 4 values: no label line.
  EXPECT_EQ(file.text(), "   1.0000000       2.0000000       3.0000000       4.0000000     !%1=abcdefghi..\n");
}

// Real label fields are 12 wide at columns 6, 21, 37 and 53 of the work
// line (the file line starts with one more blank): the gaps between them
// are 3, 4 and 4 columns, not one even step.
TEST(ValueLineWriters, RealLabelFieldsStandAtTheirColumns) {
  // The names in the second case fill their 12-column fields, so the only blanks between them are
  // the gaps: a field at 6 ends at 17 and the next starts at 21, leaving 3, while 21 to 32 and
  // then 37 leaves 4.
  const std::string sp3(3, ' ');
  const std::string sp4(4, ' ');
  struct Case {
    const char* name;
    int count;
    int labels;  // element names used
    char trailer_letter;
    char placeholder;
    int trailer_set;
    std::string want;
  };
  // Groups break after four reals, and the group of seven repeats its label line above the second
  // part, numbered on from 5. A trailer set of 0 gives lines without a trailer.
  const Case cases[] = {
      {"a row of 3 values by name", 3, 1, '1', '2', 1,
       " \n"
       " !%2= north          south           east\n"
       "   1.0000000       2.0000000       3.0000000     !%1=r1\n"},
      {"a column of 4 names of 12 characters", 4, 1, '2', '1', 1,
       " \n"
       " !%1= abcdefghijkl" + sp3 + "mnopqrstuvwx" + sp4 + "yz0123456789" + sp4 + "ABCDEFGHIJKL\n"
       "   1.0000000       2.0000000       3.0000000       4.0000000     !%2=r1\n"},
      {"numbers, 4 values and then 3", 7, 0, '1', '2', 0,
       " \n"
       " !%2=      1              2               3               4\n"
       "   1.0000000       2.0000000       3.0000000       4.0000000\n"
       " !%2=      5              6               7\n"
       "   5.0000000       6.0000000       7.0000000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    // Only the case of four values needs four column names. The case of seven has just three names
    // to hand, which does no harm because it labels by number.
    const bool twelve = c.count == 4;
    TestSets sets({{"ROWS", true, {"r1"}},
                   {"COLS", true,
                    twelve ? std::vector<std::string>{"abcdefghijkl", "mnopqrstuvwx",
                                                      "yz0123456789", "ABCDEFGHIJKL"}
                           : std::vector<std::string>{"north", "south", "east"}}});
    TextFileForTest file;
    std::string errmes(70, ' ');
    const std::vector<float> values = {1, 2, 3, 4, 5, 6, 7};
    VXOARE('u', file.unit(), 7, values, 1, c.count, 1, 1, c.labels, 1, c.trailer_letter,
           c.placeholder, c.trailer_set, 1, 2, sets.labels(), errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(file.text(), c.want);
  }
}

// Five integers fit on a line, so the sixth moves to a second line under its own label. The
// first-group flag is 0 here, yet labels still appear because of the count.
TEST(ValueLineWriters, IntegerGroupsOfSixOrMoreAlwaysGetLabels) {
  RunEnvForTest env;
  TestSets sets({{"A"}});
  TextFileForTest file;
  std::string errmes(70, ' ');
  const std::vector<int> values = {1, 2, 3, 4, 5, 6};
  VXOAIE('u', file.unit(), 6, values, 1, 6, 1, 1, 0, 0, '2', '1', 0, 0, 1, sets.labels(), errmes);
  const std::string numbers = "         #1          #2          #3          #4          #5";
  EXPECT_EQ(file.text(), " \n !%1=" + numbers + "\n" +
                             "               1           2           3           4           5\n" +
                             " !%1=         #6\n               6\n");
}

TEST(ValueLineWriters, SetNumbersAndElementIndexesAreChecked) {
  struct Case {
    const char* name;
    int trailer_set;
    int trailer_position;
    int value_set;
    const char* want;
  };
  // The tables hold two sets and three elements in all, so set 3 and element 5 are both out of
  // reach. Set 2 has two names for three values. The first three cases use trailer set 0, which
  // leaves the value set as the cause of the error.
  const Case cases[] = {
      {"negative value set", 0, 0, -1, "E-Bad SETNO"},
      {"value set beyond the tables", 0, 0, 3, "E-Bad SETNO"},
      {"more values than names", 0, 0, 2, "E-Bad element index"},
      {"trailer beyond the element table", 1, 5, 0, "E-Bad element index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    TestSets sets({{"ONE", true, {"e1"}}, {"TWO", true, {"t1", "t2"}}});
    TextFileForTest file;
    std::string errmes(70, ' ');
    const std::vector<float> values = {1, 2, 3};
    VXOARE('u', file.unit(), 3, values, 1, 3, 1, 1, 1, 1, '1', '2', c.trailer_set,
           c.trailer_position, c.value_set, sets.labels(), errmes);
    EXPECT_EQ(std::string(trim_right(errmes)), c.want);
    EXPECT_NE(env.terminal.text().find("(ERROR RETURN FROM ROUTINE: VXOARE)"), std::string::npos);
  }
}

// A run's settings, a text file and what VXINRA gives back.
struct ValuesFromFile {
  // Members are built before this body runs, so the defaults are set with the run environment
  // already in place.
  ValuesFromFile() { set_default_run_settings(); }
  RunEnvForTest env;
  TextFileForTest file;
  std::string errmes = std::string(70, ' ');
  int ok = 0;
};

TEST(FreeFormValues, StepsAndTheirRoom) {
  ValuesFromFile f;
  std::vector<float> x(8, 0.0f);
  // Starting at position 2 with step 3, the three values go to positions 2, 5 and 8, across the
  // line break in the input; the zeros between them must stay untouched.
  VXINRA(f.file.open_for_reading("1 2\n3\n"), "vx", 8, x, 2, 3, 3, f.ok, f.errmes);
  EXPECT_EQ(f.ok, 1);
  EXPECT_EQ(x, (std::vector<float>{0, 1, 0, 0, 2, 0, 0, 3}));
  // With room for 7, the last position, 2 + 2 * 3 = 8, no longer fits, so the read fails.
  VXINRA(f.file.open_for_reading("1 2 3\n"), "vx", 7, x, 2, 3, 3, f.ok, f.errmes);
  EXPECT_EQ(f.ok, 0);
  EXPECT_EQ(std::string(trim_right(f.errmes)), "E--TYPE: 1  POSITION: 130");
}

// A text data file is read line by line, and each line is a safe point: a
// stop signal that has come ends the reading with the run's stop error.
TEST(FreeFormValues, EachLineOfAFileIsASafePointForAStopSignal) {
  ValuesFromFile f;
  std::vector<float> x(3, 0.0f);
  const int unit = f.file.open_for_reading("1\n2\n3\n");
  // The handlers must be in place before the raise, since the default action of SIGTERM would end
  // the test program. The file is already open, so the signal is met while reading.
  catch_stop_signals();
  std::raise(SIGTERM);
  VXINRA(unit, "vx", 3, x, 1, 3, 1, f.ok, f.errmes);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) std::signal(number, SIG_DFL);
  EXPECT_EQ(f.ok, 0);
  EXPECT_EQ(std::string(trim_right(f.errmes)), "E-Run stopped by a signal");
  const std::string text = f.env.terminal.text();
  EXPECT_NE(text.find("(ERROR RETURN FROM ROUTINE: VXINC2)\n   (E-Run stopped by a signal)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(x, (std::vector<float>{0, 0, 0}));
  // A signal that no line took is taken here, so that no later test meets it.
  std::string own(70, ' ');
  run_state().stop_signal = 0;
  stopped_by_signal("TEST", own);
}

}  // namespace
}  // namespace texttest
