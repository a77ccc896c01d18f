// The xfile and xtransfer statements through the extra-statement driver, on
// the sample's logical files: the file table grows, each transfer gets its
// typed group and its records on the extra statement file; a faulty
// statement is shown against its number and stops the run after the last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/extra_statement_driver.h"
#include "extras/extra_statement_tables.h"
#include "files/record_bytes.h"
#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "support/command_text.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "tools/axfiles/sample_files.h"

namespace {

// The run's tables with the sample's three logical files and room for the extra statements.
ModelTables& sample_file_tables() {
  std::string errmes(70, ' ');
  set_default_run_settings();
  model_tables() = ModelTables{};
  ALLIG(6, errmes);
  ALLFL(6, errmes);
  ALLWR(1, errmes);
  ALLTR(2, errmes);
  ModelTables& t = model_tables();
  const char* const files[3][3] = {
      {"basedata", "old", "h"}, {"summary", "new", "h"}, {"zonetext", "new", "t"}};
  for (std::size_t k = 0; k < 3; ++k) {
    store_text(t.FLLNAM[k], files[k][0]);
    store_text(t.FLTYP[k], files[k][1]);
    store_text(t.FLFM[k], files[k][2]);
    store_text(t.FLUDST[k], "n");
  }
  return t;
}

struct DriverRun {
  RunEnvForTest env;
  ScratchDir dir;
  ExtraStatementFile exs;
  int numfl = 3;
  std::string errmes = std::string(70, ' ');
  explicit DriverRun(const std::string& text) {
    const StatementStore& store = store_of(text, env.terminal);
    int displays = 0;
    MQPEAC(exs, 1, sample_file_tables(), numfl, make_coefficient_table(1, 1), make_read_lists(1),
           displays, store, 0, errmes);
  }
};

}  // namespace

TEST(ExtraFileStatements, SampleFilesAndTransfersAreCoded) {
  DriverRun run(axfiles::extras_files_command_file());
  ASSERT_EQ(run.errmes, std::string(70, ' '));
  const ModelTables& t = model_tables();
  EXPECT_EQ(run.numfl, 5);
  EXPECT_EQ(t.FLLNAM[3], pad_text("copy1", 20));
  EXPECT_EQ(t.FLANAM[4], pad_text("gamsout.gms", 40));
  EXPECT_EQ(t.FLFM[4], "g");
  ASSERT_EQ(t.NUMIG, 4);
  EXPECT_EQ(t.IGTP, (std::vector<std::string>{"fl", "fl", "tr", "tr", "  ", "  "}));
  EXPECT_EQ(t.NCSRIG, (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.NUMTR, 2);
  std::vector<std::string> records;
  std::string bytes;
  while (unit_read_record(run.exs.unit, bytes) == 0) records.push_back(bytes);
  EXPECT_EQ(records, (std::vector<std::string>{"    tr", transfer_record("HCNT", 1, 4), "    tr",
                                               transfer_record(" % w", 1, 4), "    dn"}));
}

TEST(ExtraFileStatements, FaultsAreShownAndTheRunStopsOnce) {
  DriverRun run(axfiles::sample_command_file() +
                "xtransfer \"HCNT\" from file basedata to file copyx ;\n"
                "xfile (new) copy1 ;\n"
                "xfile Copy1 ;\n");
  EXPECT_EQ(run.errmes.substr(0, 52), "E-Errors found in \"extra\" statements on Command file");
  const std::vector<std::string> want = {
      "  ",
      "  xtransfer \"HCNT\" from file basedata to file copyx ;",
      "                                              ?",
      "  %% Semantic error in Command file statement number 5 near",
      "       character number 45.",
      "  Unknown logical file.",
      "  ",
      "  xfile Copy1 ;",
      "        ?",
      "  %% Semantic error in Command file statement number 7 near",
      "       character number 7.",
      "  This has already been used as a logical file name.",
      "  ",
      "  %% Stopping because errors have been found in"};
  // After the two temporary files' opening lines.
  const std::vector<std::string>& lines = run.env.terminal.lines;
  ASSERT_GE(lines.size(), want.size() + 4);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 4 + want.size()), want);
  EXPECT_EQ(run.numfl, 4);  // the sound xfile counts; nothing was coded
  EXPECT_EQ(model_tables().NUMTR, 0);
}
