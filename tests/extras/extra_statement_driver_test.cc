/*
 * Runs the whole extra-statement driver, MQPEAC, on short Command files and checks the group
 * tables, the terminal text and the files left behind. A DriverRun does all the work in its
 * constructor: it builds the statement store, resets the global tables to a chosen room and calls
 * MQPEAC, so a test only inspects the result. The tables are global and are rebuilt by the next
 * DriverRun, so they must be read before another one is made. In the tests that look, one file
 * stays in the scratch folder, whether the run succeeds or fails.
 */
#include "extras/extra_statement_driver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "scanner/scanner_state.h"
#include "support/command_text.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

// The files left in the scratch folder.
std::vector<std::string> files_in(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted to make the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// A run's tables with room for N statement groups, files, sets and subsets.
ModelTables& tables_with_room(int n) {
  std::string errmes(70, ' ');
  set_default_run_settings();
  // Starts from empty tables so that nothing from an earlier test remains; the room must be
  // allocated after this reset, which would otherwise discard it.
  model_tables() = ModelTables{};
  ALLIG(n, errmes);
  ALLST("p", n, errmes);
  ALLSS("p", n, errmes);
  ALLFL(n, errmes);
  ALLWR(n, errmes);
  ALLRIG(n, errmes);
  return model_tables();
}

// MQPEAC run on the Command file TEXT with tables of ROOM entries.
struct DriverRun {
  // Members are built in this order, so the terminal and the scratch folder exist before the
  // constructor body parses the text and lets the driver open its files.
  RunEnvForTest env;
  ScratchDir dir;
  ExtraStatementFile exs;
  std::string errmes = std::string(70, ' ');
  int displays = 0;
  // With allowed 0 the driver refuses extra statements altogether. A room below the number of
  // groups needed ends in a parameter problem; implied subsets need room too.
  DriverRun(const std::string& text, int allowed, int room,
            const CoefficientTable& coefficients = make_coefficient_table(1, 1)) {
    const StatementStore& store = store_of(text, env.terminal);
    ModelTables& t = tables_with_room(room);
    int numfl = 0;
    MQPEAC(exs, allowed, t, numfl, coefficients, make_read_lists(1), displays, store, 0,
           errmes);
  }
};

}  // namespace

TEST(ExtraStatementDriver, CommandFileWithoutExtraStatementsLeavesAnEmptyFile) {
  DriverRun run("auxiliary files = sample ;\nlog file = x.log ;\n", 1, 1);
  const ExtraStatementFile& exs = run.exs;
  const ModelTables& t = model_tables();
  const std::string& errmes = run.errmes;
  const ScratchDir& dir = run.dir;
  EXPECT_EQ(errmes, std::string(70, ' '));
  EXPECT_EQ(exs.opened, 1);
  EXPECT_EQ(exs.records_written, 0);
  EXPECT_EQ(t.NUMIG, 0);
  // The INF file is gone; the extra statement file is there and empty.
  const std::vector<std::string> left = files_in(dir);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(dir.read(left[0]), "");
  std::string record;
  // Reading gives -1, end of file, at once: the unit is open but holds not even an end record.
  EXPECT_EQ(unit_read_record(exs.unit, record), -1);
  EXPECT_EQ(extra_statement_words().all_ok, 1);
  EXPECT_EQ(extra_statement_words().SEMCHK, 1);
}

TEST(ExtraStatementDriver, EveryExtraStatementIsNamedBeforeTheRunStops) {
  // The three faulty statements need 1 + 3 + 1 = 5 groups, the union taking one for its set and
  // two for its subsets, so a room of 6 is enough. Statement numbers count the ordinary statements
  // as well, which makes the xset number 3.
  DriverRun run(
      "xwrite C001 to file out ;\nauxiliary files = sample ;\nxset S = A union B ;\n"
      "xdisplay C002 ;\n",
      1, 6);
  const ModelTables& t = model_tables();
  const std::string& errmes = run.errmes;
  const RunEnvForTest& env = run.env;
  const ScratchDir& dir = run.dir;
  EXPECT_EQ(errmes.substr(0, 52), "E-Errors found in \"extra\" statements on Command file");
  // The union's two implied subsets keep the groups they took.
  EXPECT_EQ(t.NUMIG, 5);
  EXPECT_EQ(t.IGTP[0], "wr");
  EXPECT_EQ(t.IGTP[1], "st");
  // The xset and its two subsets fill entries 1 to 3, so the display comes at 4.
  EXPECT_EQ(t.IGTP[4], "ds");
  const std::string text = env.terminal.text();
  const char* in_order[] = {
      " %% Semantic error in Command file statement number 1 near",
      "  Unknown coefficient.",
      "  xset S = A union B ;\n           ?\n"
      "  %% Semantic error in Command file statement number 3 near\n"
      "       character number 10.\n  Unknown set.",
      " %% Semantic error in Command file statement number 4 near",
      "  Unknown coefficient.",
      " %% Stopping because errors have been found in\n"
      "   the \"extra\" MERIX-like statements on the Command file.",
      "(ERROR RETURN FROM ROUTINE: MQPEND)",
      "(E-Errors found in \"extra\" statements on Command file)",
      "(ERROR RETURN FROM ROUTINE: MQPEAC)"};
  std::size_t at = 0;
  for (const char* line : in_order) {
    SCOPED_TRACE(line);
    // Each search starts where the last match began, which checks the order as well as the
    // presence. It also makes the second "Unknown coefficient." match the one after statement 4,
    // not the earlier one.
    at = text.find(line, at);
    // Stops at the first missing line, since the position could not serve as the start of the next
    // search.
    ASSERT_NE(at, std::string::npos) << text;
  }
  EXPECT_EQ(files_in(dir).size(), 1u);  // the INF file is deleted, the EXS file stays
}

// A size coefficient with only some values is a warning: the set is added
// and coded, and the statements after it are checked as usual.
TEST(ExtraStatementDriver, PartlyAssignedSizeCoefficientOnlyWarns) {
  CoefficientTable c = make_coefficient_table(1, 1);
  c.NUMCS = 1;
  c.names[0] = pad_text("N", 12);
  c.CSTP[0] = "i";
  // This state, with only some values assigned, is what brings up the warning in place of an
  // error.
  c.CSAS[0] = "s";
  DriverRun run("xset S SIZE N ;\nxset T SIZE 2 ;\n", 1, 4, c);
  EXPECT_EQ(run.errmes, std::string(70, ' '));
  EXPECT_NE(run.env.terminal.text().find(
                "%%WARNING Only some values have been assigned to this coefficient."),
            std::string::npos)
      << run.env.terminal.text();
  const ModelTables& t = model_tables();
  EXPECT_EQ(t.NUMST, 2);
  // The first group refers to one coefficient, number 1, because its size comes from N; the second
  // has a plain number as size and refers to none.
  EXPECT_EQ(t.NCSRIG[0], 1);
  EXPECT_EQ(t.CSRIG[0], 1);
  EXPECT_EQ(t.NCSRIG[1], 0);
  EXPECT_EQ(run.exs.records_written, 1);
}

TEST(ExtraStatementDriver, RefusedWhereExtraStatementsAreNotAllowed) {
  // Both statements are faulty as well, since no coefficient is known, but the refusal must come
  // first.
  DriverRun run("xwrite C001 to file out ;\nxdisplay C002 ;\n", 0, 2);
  const ModelTables& t = model_tables();
  const std::string& errmes = run.errmes;
  const RunEnvForTest& env = run.env;
  const ScratchDir& dir = run.dir;
  EXPECT_EQ(errmes.substr(0, 30), "E-Extra statements not allowed");
  const std::string text = env.terminal.text();
  EXPECT_NE(text.find("  Cannot have \"extra\" statements here.\n"
                      "  (These can only be allowed if you rerun MERIX\n"
                      "   without selecting option NXS at the Code stage.)"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("cannot be checked yet"), std::string::npos);
  // Searches again from just past the first match: two statements must still give a single
  // refusal.
  EXPECT_EQ(text.find("Cannot have", text.find("Cannot have") + 1), std::string::npos);
  EXPECT_EQ(t.NUMIG, 0);
  EXPECT_EQ(files_in(dir).size(), 1u);
}

TEST(ExtraStatementDriver, TooSmallGroupTableIsAParameterProblem) {
  // Two statements need two groups and there is room for one, so the message has to name MMNIG,
  // the limit that was too small.
  DriverRun run("xwrite C001 to file out ;\nxdisplay C002 ;\n", 1, 1);
  const std::string& errmes = run.errmes;
  const RunEnvForTest& env = run.env;
  const ScratchDir& dir = run.dir;
  EXPECT_EQ(errmes.substr(0, 25), "E-Parameter value problem");
  EXPECT_NE(env.terminal.text().find("MMNIG"), std::string::npos);
  EXPECT_EQ(files_in(dir).size(), 1u);
}

TEST(ExtraStatementDriver, WarningOfOneStatementDoesNotStopTheNext) {
  // A coefficient with only some values assigned is displayed with a warning each time.
  CoefficientTable some = make_coefficient_table(1, 1);
  some.NUMCS = 1;
  some.names[0] = "SOME        ";
  some.CSTP[0] = "r";
  some.CSAS[0] = "s";
  DriverRun run("xdisplay SOME ;\nxdisplay SOME ;\n", 1, 2, some);
  EXPECT_EQ(run.errmes, std::string(70, ' ')) << run.env.terminal.text();
  // This is a flag and not a count: it is 1 although two groups were coded.
  EXPECT_EQ(run.exs.records_written, 1);
  EXPECT_EQ(run.displays, 2);
  // Both groups point to coefficient 1, so the second display was coded in full after the first
  // one's warning.
  EXPECT_EQ(std::vector<int>(model_tables().CSRIG.begin(), model_tables().CSRIG.begin() + 2),
            (std::vector<int>{1, 1}));
  const std::string text = run.env.terminal.text();
  const std::string warning = "%%Warning. Only some values have been assigned to coefficient";
  // Looks for a second copy of the warning beyond the first, one for each display.
  EXPECT_NE(text.find(warning, text.find(warning) + 1), std::string::npos) << text;
}
