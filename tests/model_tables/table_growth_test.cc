// Growing the element-name table, the coefficient pools and the subset map
// while keeping what they hold.
#include <gtest/gtest.h>

#include <limits>

#include "model_tables/table_growth.h"
#include "modules/coefficient_pools.h"
#include "modules/element_table.h"
#include "modules/storage_allocation.h"
#include "modules/subset_map.h"
#include "run/text/text_primitives.h"
#include "support/aux_model_load.h"
#include "support/test_terminal.h"

// The new capacity is the larger of the request and the current size plus half of it, rounded
// down. From 10, a request for 11 gives 15 and one for 40 gives 40; from 1, half rounds to 0, so
// the request of 2 decides. Growth past the largest int stops there: 1,500,000,000 would become
// 2,250,000,000, which does not fit.
TEST(TableGrowth, GrowsByHalfOrToTheRequest) {
  struct Case {
    int current;
    int required;
    int grown;
  };
  const int most = std::numeric_limits<int>::max();
  for (const Case& c : {Case{10, 11, 15}, Case{10, 40, 40}, Case{1, 2, 2}, Case{3, 4, 4},
                        Case{0, 1, 1}, Case{2'000'000'000, 2'000'000'001, most},
                        Case{1'500'000'000, 1'500'000'001, most}}) {
    SCOPED_TRACE(std::to_string(c.current) + " -> " + std::to_string(c.required));
    EXPECT_EQ(grown_capacity(c.required, c.current), c.grown);
  }
}

// Fills four stores to capacity, grows each through MQINCP and checks that old entries keep their
// places while new ones are blank or zero.
TEST(TableGrowth, EachStoreKeepsItsContents) {
  RunEnvForTest env;
  fresh_model_storage();
  std::string errmes(70, ' ');
  ALLEL("p", 2, errmes);
  ALLRCM("p", 10, errmes);
  ALLICM("p", 3, errmes);
  ALLSSM("p", 1, errmes);
  element_table().STEL = {pad_text("one", 12), pad_text("two", 12)};
  // Multiples of one half are exact in a float, so the comparisons after the growth can ask for
  // equality.
  for (int k = 0; k < 10; ++k) coefficient_pools().RCMEM[k] = 0.5f * k;
  coefficient_pools().ICMEM = {7, 8, 9};
  subset_map().SSMP = {4};

  // The arguments are the size needed, the size held now and the store's name. The size held must
  // agree with the store, so each call repeats what was allocated above.
  MQINCP(3, 2, "MMEL", errmes);
  MQINCP(11, 10, "DRCMEM", errmes);
  MQINCP(4, 3, "DICMEM  ", errmes);  // trailing blanks do not count
  MQINCP(2, 1, "DSSMP", errmes);
  ASSERT_FALSE(is_error(errmes)) << env.terminal.text();

  EXPECT_EQ(element_table().MMEL, 3);
  EXPECT_EQ(element_table().STEL,
            (std::vector<std::string>{pad_text("one", 12), pad_text("two", 12), pad_text("", 12)}));
  // The request was for 11, but half as much again as 10 is 15, and the recorded capacity must
  // match the array's real length.
  EXPECT_EQ(coefficient_pools().DRCMEM, 15);
  ASSERT_EQ(coefficient_pools().RCMEM.size(), 15u);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(coefficient_pools().RCMEM[k], 0.5f * k);
  for (int k = 10; k < 15; ++k) EXPECT_EQ(coefficient_pools().RCMEM[k], 0.0f);
  EXPECT_EQ(coefficient_pools().ICMEM, (std::vector<int>{7, 8, 9, 0}));
  EXPECT_EQ(subset_map().DSSMP, 2);
  EXPECT_EQ(subset_map().SSMP, (std::vector<int>{4, 0}));
}

TEST(TableGrowth, Refusals) {
  struct Case {
    const char* name;
    int required;
    int current;
    const char* store;
    const char* error;
    bool box;
  };
  // The first case shows that the sizes are compared before the name is looked up: 5 is enough for
  // 5, so even an unknown name passes silently. The size cases claim 4 where the store holds 5.
  const Case cases[] = {
      {"enough already, any name", 5, 5, "NOSUCH", "", false},
      {"name not known", 6, 5, "NOSUCH", "E-Unexpected DNAME 'NOSUCH'", true},
      {"letter case counts", 6, 5, "mmel", "E-Unexpected DNAME 'mmel'", true},
      {"size not the store's", 6, 4, "MMEL", "E-curval/MMEL problem", true},
      {"size not the store's", 9, 4, "DSSMP", "E-curval/DSSMP problem", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    fresh_model_storage();
    std::string errmes(70, ' ');
    ALLEL("p", 5, errmes);
    ALLSSM("p", 5, errmes);
    MQINCP(c.required, c.current, c.store, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    // A refused call must leave the store at its old capacity.
    EXPECT_EQ(element_table().MMEL, 5);
    EXPECT_EQ(c.box, env.terminal.text().find("A fatal error has occurred") != std::string::npos);
  }
}

TEST(TableGrowth, NoRoomForTheCopyOrTheLargerStore) {
  // Growing takes two allocations, first a copy of the old contents and then the larger store.
  // Allowing 0 successes fails the copy, and allowing 1 fails the store after it.
  for (int successes : {0, 1}) {
    SCOPED_TRACE(successes == 0 ? "copy" : "larger store");
    RunEnvForTest env;
    fresh_model_storage();
    std::string errmes(70, ' ');
    ALLICM("p", 2, errmes);
    fail_allocation_after(successes);
    MQINCP(3, 2, "DICMEM", errmes);
    fail_allocation_after(-1);
    EXPECT_EQ(trim_right(errmes), "E-Insufficient memory");
    EXPECT_NE(env.terminal.text().find("(ERROR RETURN FROM ROUTINE: MQINCP)"), std::string::npos);
  }
}
