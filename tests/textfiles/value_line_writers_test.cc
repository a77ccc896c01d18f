#include "textfiles/value_line_writers.h"

#include <gtest/gtest.h>

#include <vector>

#include "run/text_primitives.h"
#include "support/run_settings.h"
#include "text_test_support.h"
#include "textfiles/free_form_values.h"

namespace texttest {
namespace {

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

TEST(FreeFormValues, StepsAndTheirRoom) {
  RunEnvForTest env;
  set_default_run_settings();
  TextFileForTest file;
  std::string errmes(70, ' ');
  std::vector<float> x(8, 0.0f);
  int ok = 0;
  VXINRA(file.open_for_reading("1 2\n3\n"), "vx", 8, x, 2, 3, 3, ok, errmes);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(x, (std::vector<float>{0, 1, 0, 0, 2, 0, 0, 3}));
  VXINRA(file.open_for_reading("1 2 3\n"), "vx", 7, x, 2, 3, 3, ok, errmes);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(std::string(trim_right(errmes)), "E--TYPE: 1  POSITION: 130");
}

}  // namespace
}  // namespace texttest
