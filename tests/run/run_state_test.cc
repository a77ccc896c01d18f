#include "run/state/run_state.h"

#include <gtest/gtest.h>

#include "modules/model_tables.h"
#include "run/state/run_control_store.h"
#include "support/test_terminal.h"
#include "run/units/unit_pool.h"

// A run's storage belongs to its state: another state starts fresh, and the
// first one is back, unchanged, when the other is no longer in use.
TEST(RunState, EachStateHasItsOwnStorage) {
  run_control_store().integer(rcint::kStartDay) = 45;
  std::string errmes = errmes70();
  ALLST("p", 3, errmes);
  int unit = 0;
  VXUNIT("begin", unit, errmes);
  VXUNIT("new", unit, errmes);
  ASSERT_EQ(errmes, errmes70());
  {
    RunState other;
    const UseRunState use(other);
    EXPECT_EQ(run_control_store().integer(rcint::kStartDay), -1);
    EXPECT_TRUE(model_tables().SSZ.empty());
    EXPECT_EQ(unit_pool().in_use, UnitPool{}.in_use);
    run_control_store().integer(rcint::kStartDay) = 7;
  }
  EXPECT_EQ(run_control_store().integer(rcint::kStartDay), 45);
  EXPECT_EQ(model_tables().SSZ.size(), 3u);
  EXPECT_NE(unit_pool().in_use, UnitPool{}.in_use);
}
