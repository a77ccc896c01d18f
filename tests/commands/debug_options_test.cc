/*
 * Checks three routines that look through a store of statements already read: CMDBOP switches on
 * debug options, MQSNZ takes two starting sizes, and MQCLOS tells whether closure and shock
 * statements are present. Each case reads its input with store_of, calls one routine on the result
 * and compares the outputs with the error text. The sign of a statement's start in CMST also
 * matters: the tests require it to stay positive where a statement must not be consumed.
 */
#include "commands/debug_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "commands/start_sizes_and_closure.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/command_text.h"
#include "support/test_terminal.h"

namespace {

const std::string kBlankError = errmes70();

bool printed(const TestTerminal& t, const std::string& line) {
  for (const std::string& l : t.lines) {
    if (l == line) return true;
  }
  return false;
}

}  // namespace

TEST(DebugOptions, ListedOptionsAreSwitchedOn) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<int> on;
    std::string error;
    std::string message;
  };
  // Options are switched on in the order listed, so those before a fault stay on: in "3 3a" option
  // 3 is set before "3a" is refused. The number in the message counts the words listed, not the
  // different options, which is why "95 95" gives 2 with a single option on. With two statements,
  // the first is carried out and the second is the error.
  const Case cases[] = {
      {"two options", "debug options = 26 95 ;", {26, 95}, "", " (2 debug options set.)"},
      {"one listed twice", "debug options = 95 95 ;", {95}, "", " (2 debug options set.)"},
      {"none listed",
       "debug options = ;",
       {},
       "E-No debug options listed",
       "  %% No debug options listed."},
      {"zero",
       "debug options = 0 ;",
       {},
       "E-integer debug options expected",
       "  %% Positive integer debug options expected but not found."},
      {"not a number after a good one",
       "debug options = 3 3a ;",
       {3},
       "E-integer debug options expected",
       "  %% Positive integer debug options expected but not found."},
      {"too large",
       "debug options = 101 ;",
       {},
       "E-debug option too large",
       "  %% Debug options cannot exceed 100."},
      {"no statement", "cpu = y ;", {}, "", ""},
      {"two statements",
       "debug options = 14 ;\ndebug options = 81 ;",
       {14},
       "E-Two 'DEBUG OPTIONS =' statements",
       "  %% Only one \"debug options = ... ;\" statement is allowed in a Command file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    StatementStore& s = store_of(c.input, env.terminal);
    DebugOptions options;
    std::string errmes = errmes70();
    CMDBOP(s, kDebugOptionCount, options.DBOPT, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    // All the options are compared, not just those listed, so an extra one switched on would be
    // noticed. Option k is kept at index k - 1.
    for (int k = 1; k <= kDebugOptionCount; ++k) {
      bool want = std::find(c.on.begin(), c.on.end(), k) != c.on.end();
      EXPECT_EQ(options.DBOPT[static_cast<std::size_t>(k - 1)], want ? 1 : 0) << k;
    }
    if (!c.message.empty()) {
      EXPECT_TRUE(printed(env.terminal, c.message)) << env.terminal.text();
    }
    // A refused list shows the statement with the marker on its second character.
    if (!c.error.empty() && c.error != "E-Two 'DEBUG OPTIONS =' statements") {
      // The fixed index works only if the terminal is empty when CMDBOP starts, so store_of must
      // not leave the echoed command lines behind.
      EXPECT_EQ(env.terminal.lines[2], "   ?");
    }
  }
}

TEST(StartSizes, TakenFromTheStartWithStatements) {
  struct Case {
    const char* name;
    std::string input;
    int mmnz;
    int mmnz1;
    std::string error;
  };
  // MMNZ1 is raised to MMNZ when it is smaller: 5000 with 8000 gives 8000 for both. The reverse
  // does not happen, so MMNZ1 = 9000 alone leaves MMNZ at its default of 1. In the rows with an
  // error the sizes are only placeholders, since they are compared only when the error is empty.
  const Case cases[] = {
      {"MMNZ alone", "start with MMNZ = 8000 ;", 8000, 8000, ""},
      {"MMNZ1 alone", "start with MMNZ1 = 9000 ;", 1, 9000, ""},
      {"both", "start with MMNZ1 = 5000 ;\nstart with MMNZ = 8000 ;", 8000, 8000, ""},
      {"letter case ignored", "start with mmnz = 10 ;", 10, 10, ""},
      {"none", "cpu = y ;", 1, 1, ""},
      {"another name", "start with NZ = 10 ;", 1, 1, "E-Unexpected \"start with\" statement"},
      {"not an integer", "start with MMNZ = 1e4 ;", 1, 1,
       "E-Expected integer in Command file statement"},
      {"repeated", "start with MMNZ = 5 ;\nstart with MMNZ = 6 ;", 1, 1,
       "E-Repeated command not allowed here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    StatementStore& s = store_of(c.input, env.terminal);
    std::string errmes = errmes70();
    VXSCMF(1, errmes);
    // Both start at 0, a value no case expects, so the default of 1 has to come from MQSNZ itself.
    int mmnz = 0, mmnz1 = 0;
    MQSNZ(1, mmnz, mmnz1, s, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    if (c.error.empty()) {
      EXPECT_EQ(mmnz, c.mmnz);
      EXPECT_EQ(mmnz1, c.mmnz1);
    }
  }
}

TEST(StartSizes, EchoAndNoCommandFile) {
  RunEnvForTest env;
  StatementStore& s = store_of("start with MMNZ = 8000 ;", env.terminal);
  std::string errmes = errmes70();
  VXSCMF(1, errmes);
  int mmnz = 0, mmnz1 = 0;
  MQSNZ(1, mmnz, mmnz1, s, errmes);
  EXPECT_TRUE(printed(env.terminal, "  (Starting with MMNZ=8000, MMNZ1=8000.)"));
  // Without a Command file nothing is read.
  statement_store().CMST[0] = std::abs(statement_store().CMST[0]);
  VXSCMF(0, errmes);
  MQSNZ(1, mmnz, mmnz1, s, errmes);
  EXPECT_EQ(mmnz, 1);
  EXPECT_EQ(mmnz1, 1);
  EXPECT_GT(statement_store().CMST[0], 0);
}

TEST(ClosureDetection, FlagsWithoutConsuming) {
  struct Case {
    const char* name;
    std::string input;
    int closure;
    int shock;
  };
  // Statements other than "shock" and "exogenous" count as well: "swap" and "use equations file"
  // set the closure flag, and "ashock" sets the shock flag.
  const Case cases[] = {
      {"shock without closure", "shock x = 1 ;", 0, 0},
      {"swap and ashock", "swap a = b ;\nashock y = 2 ;", 1, 1},
      {"closure only", "exogenous a b ;", 1, 0},
      {"use equations file", "use equations file e1 ;\nshock z = 3 ;", 1, 1},
      {"nothing", "model = m ;", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    StatementStore& s = store_of(c.input, env.terminal);
    std::string errmes = errmes70();
    // The value 5 is neither flag value, so the routine must write both outputs, including the
    // zeros.
    int closure = 5, shock = 5;
    MQCLOS(closure, shock, s, errmes);
    EXPECT_EQ(errmes, kBlankError);
    EXPECT_EQ(closure, c.closure);
    EXPECT_EQ(shock, c.shock);
    // The routine only looks: each start must still be positive, so that later routines can take
    // these statements, and nothing may be printed.
    for (int i = 1; i <= s.NCM; ++i) EXPECT_GT(s.CMST[static_cast<std::size_t>(i - 1)], 0);
    EXPECT_TRUE(env.terminal.lines.empty());
  }
}
