// The test program's main: every test runs in a run state of its own, made
// fresh before the test and dropped after it, so tests pass in any order.
#include <gtest/gtest.h>

#include <memory>

#include "run/state/run_state.h"

namespace {

class FreshRunState : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    state_ = std::make_unique<RunState>();
    use_ = std::make_unique<UseRunState>(*state_);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    use_.reset();
    state_.reset();
  }

 private:
  std::unique_ptr<RunState> state_;
  std::unique_ptr<UseRunState> use_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshRunState);
  return RUN_ALL_TESTS();
}
