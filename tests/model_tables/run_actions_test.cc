// The run actions, the capability lines of the start banner and the
// refusals of automatic accuracy.
#include <gtest/gtest.h>

#include "model_tables/run_actions.h"
#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

namespace {

// The sample model's switches: displays and writes, nothing else.
RunActions sample_switches() {
  RunActions a;
  a.DODS = 1;
  a.DOWR = 1;
  return a;
}

// For displays and writes alike, the total, the total as read and the count agree, so a case that
// changes one of them shows which one MQPOP goes by.
ActionCounts sample_counts() {
  ActionCounts n;
  n.display_total = n.display_total_read = n.display_count = 2;
  n.NUMWR = n.NUMWR_read = n.write_count = 25;
  return n;
}

}  // namespace

// MQPOP rewrites the switches and the counts in place from three sources: what the model can do,
// what the user chose and how many statements there are.
TEST(RunActions, DecisionsFromSwitchesChoicesAndCounts) {
  struct Case {
    const char* name;
    RunActions model;
    RunActionChoices choices;
    ActionCounts counts;
    RunActions want;
    int displays, writes, assertions;
  };
  RunActions simulating;  // a model with equations that can simulate and update
  simulating.DOEQ = simulating.DOSIM = simulating.HASUPD = 1;
  ActionCounts extra_display = sample_counts();
  // Only the total rises to 3 while the number read stays 2; the resulting count of 3 shows that
  // the extra display is included.
  extra_display.display_total = 3;
  ActionCounts one_transfer;
  // A transfer alone turns on DOWR, although the number of writes stays 0.
  one_transfer.NUMTR = 1;
  ActionCounts asserting;
  // The model's DOAS is 0 in this case, so the switch in the result comes from the counts.
  asserting.assertion_total = asserting.assertion_total_read = asserting.assertion_count = 4;
  RunActionChoices no_echo;
  no_echo.EAACH = 'n';
  RunActionChoices nothing;
  // These choices clear the switches and bring the counts to 0, but leave the echo on.
  nothing.NODISP = nothing.NOWRIT = nothing.NOASRT = 1;
  RunActionChoices no_simulation;
  // Without the simulation DOSIM, HASUPD and DOUD end at 0, NEWEQF becomes 1 and the echo is on
  // again.
  no_simulation.NOSIM = 1;
  RunActionChoices echo_asked;
  // Left to itself the echo is off for a simulation and on otherwise; an explicit 'y' or 'n'
  // decides instead.
  echo_asked.EAACH = 'y';
  const Case cases[] = {
      {"the sample", sample_switches(), {}, sample_counts(), {0, 1, 1, 0, 0, 0, 0, 1, 0}, 2, 25, 0},
      {"EAA = no", sample_switches(), no_echo, sample_counts(), {0, 1, 1, 0, 0, 0, 0, 0, 0}, 2, 25, 0},
      {"NDS, NWR and NAS", sample_switches(), nothing, sample_counts(), {0, 0, 0, 0, 0, 0, 0, 1, 0},
       0, 0, 0},
      {"an extra display", sample_switches(), {}, extra_display, {0, 1, 1, 0, 0, 0, 0, 1, 0}, 3, 25, 0},
      {"one transfer and no writes", {}, {}, one_transfer, {0, 0, 1, 0, 0, 0, 0, 1, 0}, 0, 0, 0},
      {"assertions", {}, {}, asserting, {0, 0, 0, 0, 0, 1, 0, 1, 0}, 0, 0, 4},
      {"a simulation", simulating, {}, {}, {1, 0, 0, 1, 1, 0, 1, 0, 0}, 0, 0, 0},
      {"a simulation, echo asked", simulating, echo_asked, {}, {1, 0, 0, 1, 1, 0, 1, 1, 0}, 0, 0, 0},
      {"equations without a simulation", simulating, no_simulation, {}, {1, 0, 0, 0, 0, 0, 0, 1, 1},
       0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies are needed because MQPOP changes its arguments and the table is const.
    RunActions a = c.model;
    ActionCounts n = c.counts;
    std::string errmes(70, ' ');
    MQPOP(a, c.choices, n, errmes);
    const RunActions& w = c.want;
    // Comparing the nine switches as one vector shows all of them together when a case fails.
    EXPECT_EQ((std::vector<int>{a.DOEQ, a.DODS, a.DOWR, a.DOSIM, a.HASUPD, a.DOAS, a.DOUD, a.ECHOAL,
                                a.NEWEQF}),
              (std::vector<int>{w.DOEQ, w.DODS, w.DOWR, w.DOSIM, w.HASUPD, w.DOAS, w.DOUD, w.ECHOAL,
                                w.NEWEQF}));
    EXPECT_EQ(n.display_count, c.displays);
    EXPECT_EQ(n.write_count, c.writes);
    EXPECT_EQ(n.assertion_count, c.assertions);
    EXPECT_EQ(errmes, std::string(70, ' '));
  }
}

TEST(RunActions, CapabilityLines) {
  struct Case {
    const char* name;
    Capabilities can;
    int stop;
    const char* lines;
    const char* error;
  };
  Capabilities sample;
  sample.displays = 2;
  sample.writes = 25;
  Capabilities transfer_only;
  transfer_only.transfers = 1;
  // The counts 1 to 4 differ, so a line that took the wrong count would show up in the text.
  Capabilities everything{5, 5, 5, 1, 2, 3, 4, 1, 1};
  // The second number is below the first, 4 against 5, and this brings the remark on the condensed
  // system.
  Capabilities condensed{5, 4, 5, 0, 0, 0, 0, 1, 0};
  // The same equation numbers as in the full case, but with the last two entries 0; this
  // combination is an error and not a model without actions.
  Capabilities no_switch{5, 5, 5, 0, 0, 0, 0, 0, 0};
  const Case cases[] = {
      {"the sample", sample, 1,
       "      o can produce 2 DISPLAYs\n      o can carry out 25 WRITEs\n", ""},
      {"a transfer only", transfer_only, 1, "      o can carry out 1 TRANSFERs\n", ""},
      {"everything", everything, 1,
       "      o can create the Equations file\n      o can produce 1 DISPLAYs\n"
       "      o can carry out 2 WRITEs\n      o can check 3 ASSERTIONs\n"
       "      o can carry out 4 TRANSFERs\n      o can carry out multi-step simulations\n",
       ""},
      {"condensed system", condensed, 1,
       "      o can create the Equations file (for the condensed system)\n", ""},
      {"nothing, not stopping", {}, 0, "      o can carry out no actions (as yet)\n", ""},
      {"nothing, stopping", {}, 1,
       "      o can carry out no actions (as yet)\n  \n"
       "  %% Stopping because are no actions to carry out.\n  \n"
       "   (ERROR RETURN FROM ROUTINE: MRCDPD)\n   (E-No actions to carry out)\n",
       "E-No actions to carry out"},
      {"equation lines without the switch", no_switch, 1, "", "E-SKPSMD problem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string errmes(70, ' ');
    MRCDPD(0, c.can, c.stop, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    // For this error only one phrase of the terminal text is looked for, and the empty lines entry
    // of the case is not used.
    if (std::string(c.error) == "E-SKPSMD problem") {
      EXPECT_NE(env.terminal.text().find("A fatal error has occurred"), std::string::npos);
    } else {
      EXPECT_EQ(env.terminal.text(), c.lines);
    }
  }
}

TEST(RunActions, AutomaticAccuracyRefusalsInOrder) {
  struct Case {
    const char* name;
    int newton;
    std::array<int, 4> low;
    int doud;
    char ssl, sup;
    const char* line;
    const char* error;
  };
  // Several cases break more than one rule, which fixes the order of the checks: Newton comes
  // before SSL, low memory before missing final updates, and missing updates before SUP and SSL.
  // One nonzero entry in low is enough for a refusal.
  const Case cases[] = {
      {"allowed", 0, {0, 0, 0, 0}, 1, 'n', 'n', "", ""},
      {"Newton and SSL", 1, {0, 0, 0, 0}, 1, 'y', 'n',
       "  %% Automatic accuracy cannot be used with Newton's method.\n",
       "E-Aut acc and Newton incompatible"},
      {"low memory", 0, {0, 0, 0, 1}, 0, 'n', 'n',
       "  %% Automatic accuracy cannot be used with\n  low memory options LMC,ECS,SCS,UCS.\n",
       "E-Aut acc and low memory options incompatible"},
      {"no final updates", 0, {0, 0, 0, 0}, 0, 'y', 'y',
       "  %% Automatic accuracy cannot be used when not doing final updates.\n",
       "E-Aut acc and NUD incompatible"},
      {"SUP", 0, {0, 0, 0, 0}, 1, 'n', 'y',
       "  %% Automatic accuracy cannot be used when SUP or SSL are selected.\n",
       "E-Aut acc and SUP,SSL incompatible"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string errmes(70, ' ');
    MQCAA(c.newton, c.low, c.doud, c.ssl, c.sup, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    const std::string out = env.terminal.text();
    // A refusal starts after three characters, the length of a "  \n" line. When nothing is
    // printed, the empty line of the allowed case is found at 0.
    EXPECT_EQ(out.find(c.line), out.empty() ? 0u : 3u) << out;
    // One refusal at most may be printed. With empty output the inner find gives npos, npos + 1
    // wraps to 0, and the outer search finds nothing, as expected.
    EXPECT_EQ(out.find("Automatic accuracy", out.find("Automatic accuracy") + 1), std::string::npos);
  }
}
