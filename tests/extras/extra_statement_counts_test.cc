/*
 * Checks how MQCEXS counts the extra statements of a Command file, including the subsets that an
 * xset statement implies. Each text is turned into a statement store, counted, and compared with
 * the wanted figures as one string. In each case NEXIG is the sum of the other six counts, because
 * each statement and each implied subset takes a group.
 */
#include "extras/extra_statement_counts.h"

#include <gtest/gtest.h>

#include "commands/debug_options.h"
#include "support/command_text.h"
#include "support/test_terminal.h"

namespace {

struct Case {
  const char* name;
  const char* text;
  ExtraStatementCounts want;
};

bool operator==(const ExtraStatementCounts& a, const ExtraStatementCounts& b) {
  return a.NEXFL == b.NEXFL && a.NEXST == b.NEXST && a.NEXSS == b.NEXSS && a.NEXWR == b.NEXWR &&
         a.NEXDS == b.NEXDS && a.NEXIG == b.NEXIG && a.NEXTR == b.NEXTR;
}

// Puts the counts in the order of the want lists, so a failed comparison shows all seven figures
// at once instead of an unprintable struct.
std::string shown(const ExtraStatementCounts& c) {
  return std::to_string(c.NEXFL) + " " + std::to_string(c.NEXST) + " " + std::to_string(c.NEXSS) +
         " " + std::to_string(c.NEXWR) + " " + std::to_string(c.NEXDS) + " " +
         std::to_string(c.NEXIG) + " " + std::to_string(c.NEXTR);
}

}  // namespace

TEST(ExtraStatementCounts, CountsByFirstWordAndImpliedSubsets) {
  // want: NEXFL NEXST NEXSS NEXWR NEXDS NEXIG NEXTR
  const Case cases[] = {
      {"no extra statements", "auxiliary files = sample ;\n", {0, 0, 0, 0, 0, 0, 0}},
      {"one of each keyword",
       "xfile (new) out ;\nxsubset A is subset of B ;\nxwrite C to file out ;\n"
       "xdisplay C ;\nxtransfer \"ABCD\" from file a to file b ;\n",
       {1, 0, 1, 1, 1, 5, 1}},
      {"union", "xset S = A union B ;\n", {0, 1, 2, 0, 0, 3, 0}},
      {"difference", "xset S = A - B ;\n", {0, 1, 1, 0, 0, 2, 0}},
      {"union before a difference", "xset S = A union B - C ;\n", {0, 1, 2, 0, 0, 3, 0}},
      {"elements listed", "xset S (c1, c2, c3) ;\n", {0, 1, 0, 0, 0, 1, 0}},
      {"name beginning union in upper case", "xset UNIONS (a, b) ;\n", {0, 1, 2, 0, 0, 3, 0}},
      {"range of elements", "xset S (c1 - c5) ;\n", {0, 1, 1, 0, 0, 2, 0}},
      {"intersect in mixed case", "xset S = A InterSect B ;\n", {0, 1, 2, 0, 0, 3, 0}},
      {"information text between # marks",
       "xset S # Non-traded plus traded # = A union B ;\n", {0, 1, 2, 0, 0, 3, 0}},
      {"information text in one word", "xset S #non-traded# = A union B ;\n",
       {0, 1, 2, 0, 0, 3, 0}},
      // The tokenizer ends the name at the '#', so the text is prose and the
      // union decides.
      {"information text glued to the name", "xset S#non-traded# = A union B ;\n",
       {0, 1, 2, 0, 0, 3, 0}},
      // An information text left open runs to the statement's end (the checker reports it).
      {"information text left open", "xset S #Non-traded = A union B ;\n",
       {0, 1, 0, 0, 0, 1, 0}},
      {"quoted text holding a '#'", "xset S \"#\" = A union B ;\n", {0, 1, 2, 0, 0, 3, 0}},
      {"two xset statements", "xset S = A - B ;\nxset T = C intersect D ;\n",
       {0, 2, 3, 0, 0, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    StatementStore& store = store_of(c.text, env.terminal);
    ExtraStatementCounts got;
    // A leftover value must be cleared by the call, not added to.
    got.NEXIG = 99;
    std::string errmes(70, ' ');
    MQCEXS(1, store, got, kDebugOptionCount, debug_options().DBOPT, errmes);
    EXPECT_EQ(errmes, std::string(70, ' '));
    EXPECT_EQ(shown(got), shown(c.want));
    // With the default debug options the count prints nothing.
    EXPECT_TRUE(env.terminal.lines.empty());
  }
}

TEST(ExtraStatementCounts, NoCommandFileCountsNothingAndOption81PrintsTheCounts) {
  RunEnvForTest env;
  StatementStore& store = store_of("xset S = A union B ;\nxwrite C to file f ;\n", env.terminal);
  // Nonzero counts show that the call without a Command file resets them, although the store does
  // hold extra statements.
  ExtraStatementCounts got{1, 1, 1, 1, 1, 1, 1};
  std::string errmes(70, ' ');
  MQCEXS(0, store, got, kDebugOptionCount, debug_options().DBOPT, errmes);
  EXPECT_TRUE(got == ExtraStatementCounts{});
  std::array<int, kDebugOptionCount> options{};
  // Options are numbered from 1 and the array from 0, so option 81 is element 80.
  options[80] = 1;
  MQCEXS(1, store, got, kDebugOptionCount, options, errmes);
  // The xset gives 1 set and 2 implied subsets and the xwrite 1 group, so NEXIG is 1 + 2 + 1 = 4.
  EXPECT_EQ(env.terminal.lines, (std::vector<std::string>{"  NEXFL=0, NEXIG=4", "  NEXST=1, NEXSS=2",
                                                          "  NEXWR=1, NEXDS=0", "  NEXTR=0"}));
}
