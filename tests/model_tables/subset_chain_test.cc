#include <gtest/gtest.h>

#include <functional>
#include <random>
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
      {"a set in itself on the way", {1, 2, 2}, {2, 2, 4}, 1, 4, 1, 3, {1, 2, 3}},
      {"a dead end met twice", {1, 1, 2, 3, 3}, {2, 3, 5, 5, 4}, 1, 4, 1, 2, {2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::vector<int> path(2, 0);
    int issub = -1;
    int level = -1;
    std::string errmes(70, ' ');
    const int n = static_cast<int>(c.small.size());
    VXISS(c.a, c.b, 10, n, c.small, c.big, issub, level, 2, path, errmes);
    EXPECT_EQ(errmes, std::string(70, ' '));
    EXPECT_EQ(issub, c.issub);
    EXPECT_EQ(level, c.level);
    if (c.issub == 1) {
      EXPECT_EQ(std::vector<int>(path.begin() + 2, path.begin() + 2 + level), c.path);
    }
  }
}

// A ladder of 50 rungs, each set in both sets of the rung above: 2^50 paths
// lead up it. The search ends at once whether the chain is found or not.
TEST(SubsetChain, SetsMetAlongManyPathsAreSearchedOnce) {
  RunEnvForTest env;
  const int rungs = 50;
  std::vector<int> small, big;  // sets 2k+1 and 2k+2 make rung k; set 1 is off the ladder
  for (int k = 0; k + 1 < rungs; ++k) {
    for (int from : {2 * k + 2, 2 * k + 3}) {
      for (int to : {2 * k + 4, 2 * k + 5}) {
        small.push_back(from);
        big.push_back(to);
      }
    }
  }
  const int n = static_cast<int>(small.size());
  for (const int b : {1, 2 * rungs + 1}) {
    std::vector<int> path;
    int issub = -1;
    int level = -1;
    std::string errmes(70, ' ');
    VXISS(2, b, n, n, small, big, issub, level, 0, path, errmes);
    EXPECT_EQ(errmes, std::string(70, ' '));
    EXPECT_EQ(issub, b == 1 ? 0 : 1);
    if (b != 1) {
      EXPECT_EQ(level, rungs - 1);
    }
  }
}

// The chain found is the first of a plain depth-first walk over every path
// (each set's relations in increasing number, a relation refused when its big
// set is A or the small set of a relation on the path), on random tables with
// cycles, sets in themselves and sets met along many paths.
TEST(SubsetChain, FindsTheChainOfAWalkOverEveryPath) {
  RunEnvForTest env;
  std::mt19937 random(107);
  for (int table = 0; table < 3000; ++table) {
    const int sets = 2 + static_cast<int>(random() % 7);
    const int n = static_cast<int>(random() % 14);
    std::vector<int> small(static_cast<std::size_t>(n)), big(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
      small[static_cast<std::size_t>(r)] = 1 + static_cast<int>(random() % sets);
      big[static_cast<std::size_t>(r)] = 1 + static_cast<int>(random() % sets);
    }
    // Relations kept from one search to the next, taken in for half the table first: each
    // search through them finds what a search of its own finds.
    SubsetRelations kept;
    {
      std::vector<int> path;
      int issub = 0;
      int level = 0;
      std::string errmes(70, ' ');
      VXISS(1, 2, n, n / 2, small, big, kept, issub, level, 0, path, errmes);
    }
    for (int a = 1; a <= sets; ++a) {
      for (int b = 1; b <= sets; ++b) {
        if (a == b) continue;
        std::vector<int> want;
        const std::function<bool(int)> walk = [&](int top) {
          for (int r = 1; r <= n; ++r) {
            if (small[static_cast<std::size_t>(r - 1)] != top) continue;
            const int next = big[static_cast<std::size_t>(r - 1)];
            bool on_path = next == a;
            for (int p : want) on_path = on_path || small[static_cast<std::size_t>(p - 1)] == next;
            if (on_path) continue;
            want.push_back(r);
            if (next == b || walk(next)) return true;
            want.pop_back();
          }
          return false;
        };
        const bool found = walk(a);
        for (const bool keeping : {false, true}) {
          std::vector<int> path;
          int issub = -1;
          int level = -1;
          std::string errmes(70, ' ');
          if (keeping) {
            VXISS(a, b, n, n, small, big, kept, issub, level, 0, path, errmes);
          } else {
            VXISS(a, b, n, n, small, big, issub, level, 0, path, errmes);
          }
          SCOPED_TRACE(testing::Message() << "table " << table << " from " << a << " to " << b
                                          << (keeping ? ", relations kept" : ""));
          ASSERT_EQ(errmes, std::string(70, ' '));
          ASSERT_EQ(issub, found ? 1 : 0);
          if (found) {
            ASSERT_EQ(level, static_cast<int>(want.size()));
            ASSERT_EQ(path, want);
          }
        }
      }
    }
  }
}

}  // namespace
