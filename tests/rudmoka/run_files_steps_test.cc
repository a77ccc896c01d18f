// The main program's run-file and data-file steps for a model that
// simulates: the binding of the data files takes the run's simulation
// action and the model's low-memory and terminal-update switches from the
// run actions and the head records.
#include "rudmoka/run_files_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "logical_files/data_file_fixture.h"
#include "logical_files/run_file_state.h"
#include "modules/model_tables.h"
#include "run/state/run_state.h"
#include "run/text/text_primitives.h"

namespace {

// One data file whose values a simulation updates, one it writes; the
// intermediate versions of basedata are stated in a folder that does not
// exist, so that creating any of them fails.
constexpr char kStatements[] =
    "file basedata = basedata.har ;\n"
    "file summary = summary.har ;\n"
    "steps = 2 ;\n"
    "updated file basedata = upd.har ;\n"
    "intermediate file basedata = nofolder/between ;\n";

TEST(RunFilesSteps, BindingTakesTheSimulationSwitchesOfTheRunAndTheModel) {
  struct Case {
    const char* what;
    int DOSIM;            // the run's decision
    int low_memory;       // field 13 of the first BPNF record
    int terminal_update;  // field 10
    const char* error;
    const char* slot3;  // basedata's first intermediate version
  };
  const Case cases[] = {
      {"not simulating: no intermediate versions", 0, 0, 0, "", ""},
      {"simulating: named, none needed", 1, 0, 0, "", "nofolder/between.ud3"},
      {"low memory: slots 3 and 4 are created", 1, 1, 0, "E-File not opened", nullptr},
      {"terminal data updated: their file must be named", 1, 0, 1,
       "E-Updated terminal data file not named", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunState state;
    UseRunState use(state);
    DataFileRun run;
    ModelSetup model;
    model.axt_unit = run.open_aux_table_file();
    model.numfl = 2;
    model.heads.bpnf1[4] = 1;  // the model can simulate
    model.heads.bpnf1[12] = c.low_memory;
    model.heads.bpnf1[9] = c.terminal_update;
    model.actions.DOSIM = c.DOSIM;
    model.actions.HASUPD = 1;
    model.actions.DOUD = 1;
    model.actions.DOWR = 1;
    ModelTables& t = model_tables();
    t = file_table({{"basedata", "old", 'h', "", 0}, {"summary", "new", 'h', "", 0}});
    t.FLUDST[0] = "y";
    t.FLUDST[2] = "y";  // the terminal row: the data read from the terminal are updated
    run.use_command_file(kStatements);
    DataFileSetup files;
    bool raised = false;
    const bool ok = open_run_and_data_files(files, model, RunOptions{},
                                            pad_text("<simulator>", 70), raised, run.errmes);
    EXPECT_EQ(trim_right(run.errmes), c.error) << run.env.terminal.text();
    EXPECT_EQ(ok, *c.error == '\0');
    EXPECT_FALSE(raised);
    if (c.slot3 != nullptr) {
      EXPECT_EQ(trim_right(t.AFN[file_slot(t.MMNFL, 1, 3)]), c.slot3);
    }
    EXPECT_EQ(run.shown("Unable to open one of the intermediate"), c.low_memory != 0);
    EXPECT_EQ(run.shown("READ INITIALLY FROM THE TERMINAL"), c.terminal_update != 0);
  }
}

}  // namespace
