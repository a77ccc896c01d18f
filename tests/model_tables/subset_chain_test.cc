#include <gtest/gtest.h>

#include <vector>

#include "model_tables/subset_chain.h"
#include "support/test_terminal.h"

namespace {

TEST(SubsetChain, FindsTheFirstChainDepthFirstAndAlwaysEnds) {
  struct Case {
    const char* name;
    std::vector<int> small, big;  // relation r: small[r-1] in big[r-1]
    int a, b;
    int issub, level;
    std::vector<int> path;  // the chain found (first cells of the path)
  };
  // Sets: 1 A, 2 X, 3 Y, 4 B, 5 C.
  const Case cases[] = {
      {"a set is a subset of itself", {}, {}, 5, 5, 1, 0, {}},
      {"an empty table", {}, {}, 1, 4, 0, -1, {}},
      {"two steps", {1, 2}, {2, 4}, 1, 4, 1, 2, {1, 2}},
      {"not the other way", {1, 2}, {2, 4}, 4, 1, 0, -1, {}},
      {"back from a dead end", {1, 1, 3}, {2, 3, 4}, 1, 4, 1, 2, {2, 3}},
      {"a cycle", {1, 2}, {2, 1}, 1, 5, 0, -1, {}},
      {"a cycle on the way", {1, 2, 2, 3}, {2, 1, 3, 4}, 1, 4, 1, 3, {1, 3, 4}},
      {"a relation of a set in itself", {1, 1}, {1, 4}, 1, 4, 1, 1, {2}},
      {"a branch that loops back", {1, 2, 3, 2}, {2, 3, 2, 4}, 1, 4, 1, 2, {1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::vector<int> path(10, 0);
    int issub = -1;
    int level = -1;
    std::string errmes(70, ' ');
    const int n = static_cast<int>(c.small.size());
    VXISS(c.a, c.b, 10, n, c.small, c.big, issub, level, 10, "MSSDEC", 2, path, errmes);
    EXPECT_EQ(errmes, std::string(70, ' '));
    EXPECT_EQ(issub, c.issub);
    EXPECT_EQ(level, c.level);
    if (c.issub == 1) {
      EXPECT_EQ(std::vector<int>(path.begin() + 2, path.begin() + 2 + level), c.path);
    }
  }
}

TEST(SubsetChain, APathLongerThanItsCapacityIsAParameterError) {
  RunEnvForTest env;
  const std::vector<int> small = {1, 2, 3};
  const std::vector<int> big = {2, 3, 4};
  std::vector<int> path(10, 0);
  int issub = -1;
  int level = -1;
  std::string errmes(70, ' ');
  VXISS(1, 4, 3, 3, small, big, issub, level, 2, "MSSDEC declared locally in MRSST", 0, path,
        errmes);
  EXPECT_EQ(errmes.substr(0, 25), "E-Parameter value problem");
  const std::string printed = env.terminal.text();
  EXPECT_NE(printed.find("(Parameter problem with 'MSSDEC declared locally in MRSST'.)"),
            std::string::npos);
  EXPECT_NE(printed.find("(ERROR RETURN FROM ROUTINE: VXNSS )\n   (ERROR RETURN FROM ROUTINE: VXISS )"),
            std::string::npos)
      << printed;

  int curlev = -1;
  int newpath = 0;
  errmes.assign(70, ' ');
  VXNSS(1, curlev, 3, 3, small, big, 10, "MSSDEC", 0, path, newpath, errmes);
  EXPECT_EQ(errmes.substr(0, 29), "E-CURLEV must not be negative");
}

}  // namespace
