#include "run/story/file_ledger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "run/run_state.h"
#include "run/story/files_deleted_at_end.h"
#include "run/story/files_told.h"
#include "run/story/ledger_entries.h"
#include "support/scratch_dir.h"

namespace {

// The entries the ledger looks at while a run of N outputs makes each one's file, holds its
// name, writes it, lets the name go, forgets its work note and names it at the end: what a stop
// among the outputs costs once the signal has come.
std::uint64_t steps_for_outputs(int n) {
  RunState state;
  const UseRunState use(state);
  for (int k = 1; k <= n; ++k) {
    const std::string name = "f" + std::to_string(k) + ".txt";
    const FileIdentity id{1, static_cast<std::uintmax_t>(k)};
    note_statement_output(name);
    make_room_for_work_file();
    plan_made_file(name, true);
    made_file_made(id);
    note_work_file(name, id);
    made_file_done();
    note_name_held(name, false);
    made_file_is_output(name);
  }
  for (int k = 1; k <= n; ++k) {
    const std::string name = "f" + std::to_string(k) + ".txt";
    let_go_of_held_name(name);
    forget_work_file(name);
    if (k % 2 == 0) made_output_written(name);
  }
  // The end of the stopped run: what it deletes and what it names, each walk once.
  delete_held_names();
  tell_unfinished_outputs([](std::string_view) { return true; });
  tell_made_files_left(false, [](const std::string&) { return false; }, [](std::string_view) { return true; });
  return ledger_if_any()->steps;
}

}  // namespace

// Each output costs the ledger the same few steps however many came before it: four times the
// outputs, within four and a half times the steps (a lookup or a walk over every note for each
// file would take sixteen).
TEST(FileLedger, AFileCostsTheSameStepsHoweverManyCameBeforeIt) {
  ScratchDir dir;  // the end looks at each name: none leads anywhere here
  const std::uint64_t small = steps_for_outputs(2000);
  const std::uint64_t large = steps_for_outputs(8000);
  ASSERT_GT(small, 0u);
  EXPECT_LE(large * 2, small * 9) << small << " steps for 2,000 outputs, " << large << " for 8,000";
}
