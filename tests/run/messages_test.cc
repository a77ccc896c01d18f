#include <gtest/gtest.h>

#include "run/messages.h"
#include "support/test_terminal.h"

TEST(Vxtog, PlainTextGivesOneTerminalLine) {
  RunEnvForTest env;
  std::string errmes(70, ' ');
  VXTO("abc", errmes);
  EXPECT_EQ(env.terminal.lines, std::vector<std::string>{" abc"});
  EXPECT_TRUE(errmes == std::string(70, ' '));
}
