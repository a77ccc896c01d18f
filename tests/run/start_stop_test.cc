#include "run/start_stop.h"

#include <gtest/gtest.h>

#include "run/run_control.h"
#include "support/test_terminal.h"

TEST(RunEnd, ExitCodeFollowsTheFinalErrorText) {
  struct Case {
    std::string errmes;
    int code;
  };
  const Case cases[] = {{"", 0}, {"   ", 0}, {"W-Have been duplicate headers", 0}, {"E-Read error", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errmes);
    RunEnvForTest env;
    try {
      VXSTOP(c.errmes);
      FAIL() << "VXSTOP returned";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.exit_code, c.code);
      EXPECT_EQ(end.errmes, c.errmes);
    }
    int stopping = 0;
    VXISTP(stopping);
    EXPECT_EQ(stopping, 1);
  }
}
