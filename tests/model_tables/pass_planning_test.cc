/*
 * Checks how MQRFTD decides which groups of a model run in a pass (DOIG) and which coefficients
 * are needed for them (CSRTN). Needs are traced backwards: a wanted write, display or assertion
 * needs a coefficient, its formula needs the operands, and those need their reads. The helper
 * plan() resets the shared pass control words, flattens the groups into the arrays MQRFTD takes
 * and joins the answers into strings with one letter per group or coefficient. The range test
 * calls MQRFTD directly because it needs an open file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "model_tables/pass_planning.h"
#include "modules/pass_control.h"
#include "run/run_control.h"

namespace {

// The first entry of a read or formula is the coefficient it fills; the second is the identifier
// for a read and an operand for a formula.
struct Group {
  std::string type;
  std::vector<int> entries;
};

// Reads of coefficients 1 and 2 sharing the identifier 5, formulas for 3 from 1
// and 4 from 2, a write of 3, a formula of the preliminary pass, an assertion.
const std::vector<Group> kModel = {{"rd", {1, 5}},  {"rd", {2, 5}}, {"fm", {3, 1}}, {"fm", {4, 2}},
                                   {"wr", {3}},     {"fm", {-1}},   {"fm", {-100, 4}}};

// plan() puts prelim into the global pass control words and step into s, so a step set in s itself
// is overwritten.
struct PassRun {
  int prelim = 0;
  int step = 1;
  std::vector<Group> groups = kModel;
  std::vector<int> csmd = {0, 0, 0, 0};
  std::vector<int> csmc = {0, 0, 0, 0};
  PassPlanSwitches s;
};

// Plans one pass; DOIG and CSRTN come back as strings of their letters.
std::string plan(PassRun r, std::string& doig, std::string& csrtn) {
  // The control words are global; without this reset a pass would see what the one before left.
  pass_control() = PassControlWords{};
  pass_control().PRELIM = r.prelim;
  r.s.step = r.step;
  if (r.s.range_test == 'w') r.s.range_test = 'n';
  // Unless a case sets its own number, all groups count as read from the model, so none is an
  // extra one.
  if (r.s.NUMIG_read == 0) r.s.NUMIG_read = static_cast<int>(r.groups.size());
  std::vector<std::string> IGTP, DOIG(r.groups.size(), "?");
  std::vector<int> NCSRIG, CSRIG;
  for (const Group& g : r.groups) {
    IGTP.push_back(g.type);
    NCSRIG.push_back(static_cast<int>(g.entries.size()));
    // CSRIG holds the entries of all groups end to end, and NCSRIG tells how many belong to each.
    CSRIG.insert(CSRIG.end(), g.entries.begin(), g.entries.end());
  }
  const std::vector<std::string> CSNU(4, "n");
  std::vector<std::string> CSRTN(4, "?");
  std::string errmes(70, ' ');
  const int numig = static_cast<int>(r.groups.size());
  MQRFTD(r.s, VariableSelections{}, 4, 4, CSNU, CSRTN, r.csmd, r.csmc, numig, numig, IGTP, NCSRIG,
         static_cast<int>(CSRIG.size()), CSRIG, DOIG, errmes);
  doig.clear();
  csrtn.clear();
  for (const auto& d : DOIG) doig += d;
  for (const auto& c : CSRTN) csrtn += c;
  return errmes.substr(0, errmes.find_last_not_of(' ') + 1);
}

TEST(PassPlanning, FormulasAndReadsRunWhenTheirResultsAreNeeded) {
  struct Case {
    const char* name;
    PassRun run;
    std::string doig, csrtn, error;
  };
  PassRun write3;
  write3.s.DOWR = write3.s.DOWR_read = 1;
  PassRun write4 = write3;
  // Coefficient 4 comes from 2, whose read shares identifier 5 with the read of 1. Both reads
  // therefore run, yet coefficient 1 is not marked as needed.
  write4.groups[4] = {"wr", {4}};
  PassRun later = write3;
  later.step = 2;
  PassRun all_steps = later;
  all_steps.s.options.DWSALL = 1;
  PassRun prelim;
  prelim.prelim = 1;
  // The formula with -1 needs coefficient 2, and the read of 1 runs because it comes earlier under
  // the same identifier. The set statement makes coefficient 4 needed, though its own letter stays
  // "n".
  prelim.groups = {{"rd", {1, -1}}, {"fm", {-1, 2}}, {"rd", {2, -1}}, {"rd", {3}}, {"st", {4}}};
  PassRun assertions;
  assertions.s.DOAS = 1;
  PassRun always;
  always.csmd = always.csmc = {1, 1, 1, 1};
  PassRun always_later = always;
  always_later.step = 2;
  PassRun extra_display;
  extra_display.groups.push_back({"ds", {4}});
  extra_display.s.DODS = 1;
  // The display is group 8 of 7 read, hence an extra one that DODS alone switches on; with 8 read
  // it belongs to the model and DODS is not enough.
  extra_display.s.NUMIG_read = 7;
  PassRun own_display = extra_display;
  own_display.s.NUMIG_read = 8;
  PassRun every;
  every.s.DOALLI = 1;
  PassRun every_prelim = every;
  every_prelim.prelim = 1;
  PassRun zd;
  // The first "zd" makes coefficient 1 needed and so runs its formula; the second has no entries,
  // which is accepted and asks for nothing.
  zd.groups = {{"fm", {1}}, {"zd", {1}}, {"zd", {}}};
  PassRun zd_two = zd;
  zd_two.groups[1] = {"zd", {1, 2}};
  PassRun wr_two;
  wr_two.groups = {{"wr", {1, 2}}};
  PassRun bad_csno;
  bad_csno.groups = {{"fm", {0}}};
  PassRun bad_entry;
  bad_entry.groups = {{"fm", {1, 9}}};
  // With these marks the formula is to be computed, so its operand 9 is looked at and found beyond
  // the 4 coefficients.
  bad_entry.csmd = bad_entry.csmc = {1, 1, 1, 1};
  const Case cases[] = {
      {"a write needs its formula and that formula's read", write3, "ynynnnn", "ynyn", ""},
      {"a read runs the earlier reads of its identifier", write4, "yynynnn", "nyny", ""},
      {"later passes write only at all steps", later, "nnnnnnn", "nnnn", ""},
      {"writes at all steps", all_steps, "ynynnnn", "ynyn", ""},
      {"preliminary pass: its formulas, its reads and set statements", prelim, "yyynn", "nyny", ""},
      {"assertions outside the preliminary pass", assertions, "yynynny", "nyny", ""},
      {"always computed in the first pass", always, "yyyynnn", "yynn", ""},
      {"not in later passes", always_later, "nnnnnnn", "nnnn", ""},
      {"extra displays need only the display switch", extra_display, "yynynnnn", "nyny", ""},
      {"the model's own displays need the switch as read", own_display, "nnnnnnnn", "nnnn", ""},
      {"everything runs with debug option 14", every, "yyyynnn", "yynn", ""},
      {"debug option 14 in the preliminary pass", every_prelim, "", "",
       "E-PRELIM/DOALLI problem"},
      {"a zero-divide group needs its coefficient", zd, "ynn", "ynnn", ""},
      {"a zero-divide group with two entries", zd_two, "", "", "E-NCSIV/zd problem"},
      {"a write with two entries", wr_two, "", "", "E--TYPE: 1  POSITION: 110"},
      {"a formula of coefficient 0", bad_csno, "", "", "E-Unexpected CSNO here"},
      {"an entry outside the coefficient table", bad_entry, "", "", "E-CSRIG out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    std::string doig, csrtn;
    EXPECT_EQ(plan(c.run, doig, csrtn), c.error);
    std::string echo(5, ' ');
    VXEHA(echo, echo);
    // A plan that succeeds leaves the echo on, a failing one leaves it off.
    EXPECT_EQ(echo.substr(0, 3), c.error.empty() ? "on " : "off");
    // After an error the letters are not compared, which is why those cases leave them empty.
    if (!c.error.empty()) continue;
    EXPECT_EQ(doig, c.doig);
    EXPECT_EQ(csrtn, c.csrtn);
  }
}

TEST(PassPlanning, TheRangeTestReadsItsLettersInTheFirstPassOnly) {
  hatest::HaEnv env;
  const int axt = env.open_records("t.axt", {hatest::header("CSRC"),
                                             hatest::descriptor("1C", "range", {4, 1}),
                                             hatest::strings(1, 4, {"n", "y", "n", "n"})});
  PassRun r;
  // No action switch is set here, so coefficient 2 is needed only through the "y" in the file; its
  // read then brings in the earlier read of identifier 5.
  r.s.range_test = 'y';
  r.s.axt_unit = axt;
  pass_control() = PassControlWords{};
  std::vector<std::string> IGTP, DOIG(7, "?"), CSRTN(4, "?");
  std::vector<int> NCSRIG, CSRIG;
  for (const Group& g : r.groups) {
    IGTP.push_back(g.type);
    NCSRIG.push_back(static_cast<int>(g.entries.size()));
    CSRIG.insert(CSRIG.end(), g.entries.begin(), g.entries.end());
  }
  r.s.NUMIG_read = 7;
  const std::vector<std::string> CSNU(4, "n");
  std::string errmes(70, ' ');
  // The 12 is the number of entries in all seven groups of kModel: four pairs, two single entries
  // and one more pair.
  MQRFTD(r.s, VariableSelections{}, 4, 4, CSNU, CSRTN, r.csmd, r.csmc, 7, 7, IGTP, NCSRIG, 12,
         CSRIG, DOIG, errmes);
  EXPECT_EQ(errmes, std::string(70, ' '));
  EXPECT_EQ(CSRTN, (std::vector<std::string>{"n", "y", "n", "n"}));
  EXPECT_EQ(DOIG, (std::vector<std::string>{"y", "y", "n", "n", "n", "n", "n"}));
  EXPECT_EQ(env.printed(), "");
}

}  // namespace
