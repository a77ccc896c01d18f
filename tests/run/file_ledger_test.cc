#include "run/story/file_ledger.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "run/state/run_state.h"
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

// The run's file put in an output's place while the output's folder keeps the old version from
// deletion: the old version stays under the run's own name, where the opener and the end find
// it, once; the check of the run's files at the end takes it for none of them, and the output's
// name is the run's file's.
TEST(FileLedger, AnOldVersionThatStaysIsNamedOnceAndIsNoFileOfTheRuns) {
  ScratchDir dir;
  const auto identity = [](const char* name) {
    struct stat st {};
    EXPECT_EQ(::lstat(name, &st), 0) << name;
    return FileIdentity{static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino)};
  };
  dir.write("own.new", "");
  const FileIdentity mine = identity("own.new");
  note_made_file_held("own.new", mine);
  dir.write("out.txt", "the old version\n");
  const FileIdentity old = identity("out.txt");
  prepare_held_file_swap("out.txt");
  // The names swapped, and the old version's deletion refused.
  std::filesystem::rename("out.txt", "aside");
  std::filesystem::rename("own.new", "out.txt");
  std::filesystem::rename("aside", "own.new");
  held_file_swapped("own.new", "out.txt", mine, old, EACCES);

  EXPECT_EQ(made_file_held("out.txt"), mine);
  EXPECT_FALSE(made_file_held("own.new"));
  ASSERT_NE(old_version_left_in("out.txt"), nullptr);
  EXPECT_EQ(*old_version_left_in("out.txt"), "own.new");
  EXPECT_TRUE(made_files_astray([](const FileIdentity&) -> std::int64_t { return -1; }).empty());
  const std::vector<OldVersionLeft> left = take_old_versions_left();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, "own.new");
  EXPECT_EQ(left[0].status, EACCES);
  EXPECT_EQ(left[0].id, old);
  EXPECT_TRUE(take_old_versions_left().empty());
  EXPECT_EQ(old_version_left_in("out.txt"), nullptr);
}
