/*
 * Checks how MQAPR1 gives coefficients their 1-based places in a pool of reals and a pool of
 * integers, and what the routines around it reset or print. The helper plan() works out where each
 * coefficient's arguments start, runs MQAPR1 on fixed set sizes and returns positions, totals and
 * the trimmed message; the size arrays and the assigned flag come back through its references. The
 * later tests call the routines directly, partly several times on the same variables, so the order
 * of those calls matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "model_tables/coefficient_memory_plan.h"
#include "model_tables/memory_reports.h"
#include "modules/run_file_flags.h"
#include "support/test_terminal.h"

namespace {

// Four sets of sizes 3, 0, 2, 5 and the coefficients of each case.
struct Plan {
  // Input and output of MQAPR1: 0 asks for a place, -1 asks for none and comes back as 0 when
  // coefficients are planned.
  std::vector<int> CSPOS;
  std::vector<std::string> CSTP;
  // The counts must add up to the length of argument_list; a count of 0 makes the coefficient a
  // scalar.
  std::vector<int> arguments;
  std::vector<int> argument_list;  // the sets of all arguments, coefficient by coefficient
};

struct Outcome {
  std::vector<int> CSPOS;
  int real_total, integer_total;
  std::string error;
};

Outcome plan(const Plan& p, int coefficient_planning, std::vector<int>& argument_sizes,
             std::vector<int>& SZUB, std::vector<int>& SSMPST, int& assigned) {
  const int n = static_cast<int>(p.CSPOS.size());
  std::vector<int> start(n, 1);
  // Starts are 1-based places in argument_list: counts {2, 1, 0, 1} give {1, 3, 4, 4}, so a scalar
  // has the same start as the coefficient after it.
  for (int c = 1; c < n; ++c) start[c] = start[c - 1] + p.arguments[c - 1];
  const std::vector<int> SSZ = {3, 0, 2, 5};
  // The totals begin at -1, which tells a total that was never set from a computed 0.
  Outcome out{p.CSPOS, -1, -1, ""};
  std::string errmes(70, ' ');
  MQAPR1("mq", 1, assigned, coefficient_planning, out.real_total, out.integer_total, 1, 6, 2, 2,
         SSMPST, n, n, out.CSPOS, p.arguments, start, p.CSTP, argument_sizes,
         static_cast<int>(p.argument_list.size()), p.argument_list, 4, 4, SSZ, SZUB, errmes);
  // For an all-blank message find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
  // is the empty string.
  out.error = errmes.substr(0, errmes.find_last_not_of(' ') + 1);
  return out;
}

TEST(CoefficientMemoryPlan, PositionsFollowOneAnotherInEachPool) {
  struct Case {
    const char* name;
    Plan plan;
    Outcome want;
  };
  // A coefficient takes the product of its set sizes. In the first case sets 1 and 4 give 3 * 5 =
  // 15 reals at 1, the scalar follows at 16 and the last one takes 17 to 21; the integer
  // coefficient has 2 values at 1 of its own pool.
  const Case cases[] = {
      {"reals and integers apart, a scalar takes one place",
       {{0, 0, 0, 0}, {"r", "i", "r", "r"}, {2, 1, 0, 1}, {1, 4, 3, 4}},
       {{1, 1, 16, 17}, 21, 2, ""}},
      {"a coefficient without a place",
       {{0, -1, 0}, {"r", "r", "r"}, {1, 1, 1}, {1, 4, 3}}, {{1, 0, 4}, 5, 0, ""}},
      {"an empty set shares its position with the next",
       {{0, 0, 0}, {"r", "r", "r"}, {1, 2, 1}, {1, 2, 4, 3}}, {{1, 4, 4}, 5, 0, ""}},
      {"an unexpected type stops after the coefficients before it",
       {{0, 0, 0}, {"r", "x", "r"}, {0, 0, 0}, {}}, {{1, 0, 0}, 1, 0, "E-Unexpected CSTP"}},
      {"an argument set outside the set table",
       {{0}, {"r"}, {1}, {7}}, {{0}, 0, 0, "E-Argument set out of range"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    // Seven slots are kept for each coefficient, whatever its number of arguments.
    std::vector<int> sizes(7 * c.plan.CSPOS.size(), -1);
    std::vector<int> SZUB(4, 9);
    std::vector<int> SSMPST(3, 0);
    int assigned = 0;
    const Outcome got = plan(c.plan, 1, sizes, SZUB, SSMPST, assigned);
    EXPECT_EQ(got.error, c.want.error);
    EXPECT_EQ(got.CSPOS, c.want.CSPOS);
    EXPECT_EQ(got.real_total, c.want.real_total);
    EXPECT_EQ(got.integer_total, c.want.integer_total);
    EXPECT_EQ(assigned, 1);
    const bool ok = c.want.error.empty();
    // The set sizes reach SZUB only when the plan succeeds; after an error the 9s are still there.
    EXPECT_EQ(SZUB, ok ? std::vector<int>({3, 0, 2, 5}) : std::vector<int>(4, 9));
    // The end of the map is 7, one more than the 6 that plan() passes, and it too is set only on
    // success, whereas the assigned flag is set even when an error follows.
    EXPECT_EQ(SSMPST[2], ok ? 7 : 0);
    if (ok && c.plan.arguments[0] > 0) {
      EXPECT_EQ(sizes[0], 3);  // coefficient 1, argument 1: set 1
    }
  }
}

TEST(CoefficientMemoryPlan, WithoutCoefficientPlanningOnlyTheFlagAndTheMapEnd) {
  RunEnvForTest env;
  std::vector<int> sizes(7, -1);
  std::vector<int> SZUB(4, 9);
  std::vector<int> SSMPST(3, 0);
  int assigned = 0;
  // With planning 0 the -1 in CSPOS is not turned into 0 either, unlike in the planned case above.
  const Outcome got = plan({{-1}, {"r"}, {1}, {1}}, 0, sizes, SZUB, SSMPST, assigned);
  EXPECT_EQ(got.CSPOS, std::vector<int>{-1});
  EXPECT_EQ(got.real_total, -1);
  EXPECT_EQ(sizes, std::vector<int>(7, -1));
  EXPECT_EQ(SZUB, std::vector<int>(4, 9));
  EXPECT_EQ(SSMPST[2], 7);
  EXPECT_EQ(assigned, 1);
}

TEST(CoefficientMemoryPlan, APoolBeyondFourBytesIsRefused) {
  // Two real coefficients; the second ends the pool at 2^31 - 1 values (the
  // most a 4-byte position names), at 2^31, or far beyond.
  struct Case {
    const char* name;
    std::vector<int> SSZ;
    std::vector<int> arguments;
    std::vector<int> list;
    bool refused;
    std::vector<int> CSPOS;
    int reals;
  };
  // In the first case the second coefficient sits at 2147483647 and ends the pool there; one value
  // more is refused. The product 1000^4 = 10^12 would wrap to a negative number in 32 bits, so it
  // has to be refused from a wider value. A refused coefficient keeps position 0 and the total
  // stays at what was placed before it.
  const Case cases[] = {
      {"2^31 - 1 values fit", {2147483646, 1}, {1, 1}, {1, 2}, false, {1, 2147483647}, 2147483647},
      {"2^31 values do not", {2147483647, 1}, {1, 1}, {1, 2}, true, {1, 0}, 2147483647},
      {"1000^4 values do not", {1000}, {1, 4}, {1, 1, 1, 1, 1}, true, {1, 0}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::vector<int> CSPOS = {0, 0};
    const std::vector<std::string> CSTP = {"r", "r"};
    const std::vector<int> start = {1, 1 + c.arguments[0]};
    const int sets = static_cast<int>(c.SSZ.size());
    std::vector<int> sizes(14, 0);
    std::vector<int> SZUB(c.SSZ.size(), 0);
    std::vector<int> SSMPST(2, 0);
    int assigned = 0, reals = 0, integers = 0;
    std::string errmes(70, ' ');
    MQAPR1("mq", 1, assigned, 1, reals, integers, 1, 0, 1, 1, SSMPST, 2, 2, CSPOS, c.arguments,
           start, CSTP, sizes, static_cast<int>(c.list.size()), c.list, sets, sets, c.SSZ, SZUB,
           errmes);
    // The expected message is exactly 30 characters long, so one comparison serves both the
    // refusal and the blank result.
    EXPECT_EQ(errmes.substr(0, 30),
              c.refused ? "E-Coefficient memory too large" : std::string(30, ' '));
    EXPECT_EQ(CSPOS, c.CSPOS);
    EXPECT_EQ(reals, c.reals);
    EXPECT_EQ(env.terminal.text().find(
                  " %% Coefficient memory would need more than 2147483647 values.") !=
                  std::string::npos,
              c.refused);
  }
}

TEST(CoefficientMemoryPlan, StartOfThePreliminaryPassAndElementStatus) {
  std::vector<int> CSPOS = {0, 5, -1};
  std::vector<int> SSMPST = {4, 7, 9};
  int reals = 8, integers = 9, nssmp = 12;
  std::string errmes(70, ' ');
  MQBPRE(0, 0, 1, reals, integers, 3, 3, CSPOS, 1, nssmp, 2, 2, SSMPST, errmes);
  EXPECT_EQ(CSPOS, (std::vector<int>{0, 5, -1}));
  // Neither this call nor the one before may change anything; the reset needs the first argument 1
  // together with the second 0.
  MQBPRE(1, 1, 1, reals, integers, 3, 3, CSPOS, 1, nssmp, 2, 2, SSMPST, errmes);
  EXPECT_EQ(nssmp, 12);
  MQBPRE(1, 0, 1, reals, integers, 3, 3, CSPOS, 1, nssmp, 2, 2, SSMPST, errmes);
  // An old position of 0 becomes -1, while 5 and -1 both become 0, ready for the next planning.
  EXPECT_EQ(CSPOS, (std::vector<int>{-1, 0, 0}));
  // The count passed is 2, so the third entry keeps its 9.
  EXPECT_EQ(SSMPST, (std::vector<int>{0, 0, 9}));
  EXPECT_EQ(reals + integers + nssmp, 0);

  std::vector<std::string> status = {"f", "k", "u", "x", "f"};
  // Only the first 4 of the 5 entries are treated: "f" and "x" become "k", "k" and "u" stay, and
  // the fifth entry keeps its "f".
  MQMELS(5, 4, status, errmes);
  EXPECT_EQ(status, (std::vector<std::string>{"k", "k", "u", "k", "f"}));

  run_file_flags().flag.fill(1);
  MQIPFL();
  EXPECT_EQ(run_file_flags().flag, RunFileFlags{}.flag);
  EXPECT_EQ(errmes, std::string(70, ' '));
}

TEST(MemoryReports, PrintTheBytesOfThePoolsAndOfTheTables) {
  RunEnvForTest env;
  std::string errmes(70, ' ');
  const std::vector<int> dbopt(100, 0);
  int bytes = 0;
  MQMEM1("mq", 0, 0, "      ", 0, 1, 2000, 52, SimulationCounts{}, 0, 100, dbopt, bytes, errmes);
  // 8208 is 4 * (2000 + 52).
  EXPECT_EQ(bytes, 8208);
  TableCounts d{};
  d[0] = 3;  // d4
  d[1] = 10; // d5
  d[6] = 1;  // d10
  MQMEM2("mq", 0, 0, d, 100, dbopt, bytes, errmes);
  // The 14 is the sum of the three counts set above, 3 + 10 + 1.
  EXPECT_EQ(bytes, 4 * 14 + 30);
  MQMEM2("mq", 1, 0, d, 100, dbopt, bytes, errmes);
  // The text of all three calls is compared in one piece, before the refused caller below can add
  // to it. The second MQMEM2 call differs in its second argument, which adds the closing remark on
  // MMNZ.
  EXPECT_EQ(env.terminal.text(),
            "  \n  Memory required for coefficient and sim-related\n"
            "   arrays (MQMEM1 part) in this program is 8208 bytes.\n"
            "  \n  Memory required for arrays whose size is\n"
            "    determined by the MERIX file and condensation\n  \n"
            "   (the MQMEM2 part) in this program is 86 bytes.\n"
            "  \n  Memory required for arrays whose size is\n"
            "    determined by the MERIX file and condensation\n  \n"
            "   (the MQMEM2 part) in this program is 86 bytes.\n"
            "   [This does NOT include memory related to MMNZ,MMNZ1.]\n");
  MQMEM1("zz", 0, 0, " ", 0, 0, 0, 0, SimulationCounts{}, 0, 100, dbopt, bytes, errmes);
  EXPECT_EQ(errmes.substr(0, 19), "E-Unexpected CALLER");
}

}  // namespace
