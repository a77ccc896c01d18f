// The files a run holds against other runs, seen from the unit layer. The
// test plays the other run: a lock it takes on a descriptor of its own
// conflicts with the run's, as the lock belongs to an open file description.
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run/units/file_holds.h"
#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "support/process_counts.h"
#include "support/scratch_dir.h"

namespace {

UnitOpenSpec text_file(UnitAccess access) {
  UnitOpenSpec spec;
  spec.access = access;
  return spec;
}

// True when a lock on the file NAME would have to wait for another holder.
bool held_by_someone(const std::string& name) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

}  // namespace

// Each way of changing or deleting a file, on a file that another run holds:
// refused with the unit layer's own status, and the file keeps its bytes.
TEST(FileHolds, AFileAnotherRunHoldsIsNeitherWrittenNorDeleted) {
  struct Way {
    const char* what;
    std::function<int()> act;
  };
  const std::vector<Way> ways = {
      {"opened to be written", [] { return unit_open(10, "held.txt", text_file(UnitAccess::kReadWrite)); }},
      {"deleted by name", [] { return delete_file("held.txt"); }},
      {"deleted at its close", [] {
         if (int rc = unit_open(10, "held.txt", text_file(UnitAccess::kRead)); rc != kIoOk) return rc;
         return unit_close(10, false);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    ScratchDir dir;
    dir.write("held.txt", "another run's line\n");
    const int other = open("held.txt", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    // In a child under a deadline: a lock asked for with waiting would wait for ever.
    const ChildRun run = run_in_child(
        [&] {
          const int rc = way.act();
          return unit_connected(10) ? -1 : rc;  // a refused file is left on no unit
        },
        kMomentSeconds);
    EXPECT_EQ(run.result, kIoHeldByAnotherRun);
    EXPECT_EQ(dir.read("held.txt"), "another run's line\n");
    close(other);
  }
}

// A file the run made stays held after its unit is closed (a new Header
// Array file is made at the start and written later), also while a unit
// opens it again, until the run deletes it or ends; a file the run only
// wrote is let go with its unit.
TEST(FileHolds, AFileTheRunMadeIsHeldUntilItIsDeletedOrTheRunEnds) {
  ScratchDir dir;
  ASSERT_EQ(unit_open(10, "made.txt", text_file(UnitAccess::kCreate)), kIoOk);
  ASSERT_EQ(unit_close(10, true), kIoOk);
  EXPECT_TRUE(held_by_someone("made.txt"));
  ASSERT_EQ(unit_open(10, "made.txt", text_file(UnitAccess::kReadWrite)), kIoOk);
  ASSERT_EQ(unit_write_line(10, "written later"), kIoOk);
  ASSERT_EQ(unit_close(10, true), kIoOk);
  EXPECT_TRUE(held_by_someone("made.txt"));

  dir.write("old.txt", "an old file\n");
  ASSERT_EQ(unit_open(11, "old.txt", text_file(UnitAccess::kReadWrite)), kIoOk);
  EXPECT_TRUE(held_by_someone("old.txt"));
  ASSERT_EQ(unit_close(11, true), kIoOk);
  EXPECT_FALSE(held_by_someone("old.txt"));

  unit_close_all();
  EXPECT_FALSE(held_by_someone("made.txt"));
  EXPECT_EQ(dir.read("made.txt"), "written later\n");

  bool created = false;
  ASSERT_EQ(create_empty_file("work.tmp", created), kIoOk);
  ASSERT_TRUE(created);
  EXPECT_TRUE(held_by_someone("work.tmp"));
  EXPECT_EQ(delete_own_file("work.tmp"), kIoOk);
  EXPECT_FALSE(dir.exists("work.tmp"));
}

// A name that has come to lead to another file (put there by other means
// than a run), or nowhere, is not the run's: the run neither takes it for its
// own nor deletes what it now leads to, and says what became of its file,
// blaming a lock only where another program holds one.
TEST(FileHolds, ANameThatLeadsToAnotherFileIsLeftAlone) {
  ScratchDir dir;
  HeldFiles held;
  struct Case {
    const char* name;
    bool put_there;  // another file is put under the name, else it leads nowhere
    bool locked;     // that file is locked by another program
    int want;
  };
  const Case cases[] = {
      {"removed", false, false, kIoOwnFileRemoved},
      {"replaced", true, false, kIoOwnFileReplaced},
      {"replaced by a locked file", true, true, kIoHeldByAnotherRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("a.txt", "made by this run\n");
    const int fd = open("a.txt", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(std::remove("a.txt"), 0);
    if (c.put_there) dir.write("a.txt", "put there since\n");
    const int other = c.locked ? open("a.txt", O_RDONLY | O_CLOEXEC) : -1;
    if (c.locked) {
      ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    }
    FileIdentity id;
    EXPECT_EQ(held.take("a.txt", fd, true, id), c.want);
    close(fd);
    if (other >= 0) close(other);
    EXPECT_FALSE(held.held("a.txt"));
    EXPECT_EQ(dir.exists("a.txt"), c.put_there);
    std::remove("a.txt");
  }

  ASSERT_EQ(unit_open(10, "run.txt", text_file(UnitAccess::kCreate)), kIoOk);
  dir.write("b.txt", "put there since\n");
  ASSERT_EQ(std::rename("b.txt", "run.txt"), 0);
  // The run's own file goes with the run; the name stays astray until its end.
  EXPECT_EQ(unit_close(10, false), kIoOk);
  EXPECT_EQ(delete_own_file("run.txt"), kIoOk);
  EXPECT_EQ(dir.read("run.txt"), "put there since\n");
  ASSERT_EQ(unit_files_astray().size(), 1U);
  EXPECT_EQ(unit_files_astray()[0].how, FileAstray::How::kElsewhere);
}

// The run's own file put in place of an old version: only over the old
// version the run holds, in one step, after which the run's file is held
// under the old version's name and nothing is left under its own name. A
// name that leads to a file the run does not hold, or nowhere, changes
// nothing.
TEST(FileHolds, TheRunsFileTakesThePlaceOnlyOfTheOldVersionItHolds) {
  ScratchDir dir;
  HeldFiles held;
  const auto made = [&](const std::string& name, FileIdentity& id) {
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_EQ(held.take(name, fd, true, id), kIoOk);
    close(fd);
  };
  FileIdentity mine;
  made("own.new", mine);
  dir.write("out.txt", "the old version\n");
  FileIdentity old;
  ASSERT_EQ(held.take_by_name("out.txt", false, old), kIoOk);
  dir.write("theirs.txt", "another program's file\n");
  ASSERT_EQ(std::rename("theirs.txt", "out.txt"), 0);
  EXPECT_EQ(held.put_in_place("own.new", "out.txt", "out.txt"), kIoOldVersionReplaced);
  EXPECT_EQ(dir.read("out.txt"), "another program's file\n");
  EXPECT_EQ(made_file_held("own.new"), mine);

  dir.write("new.txt", "an old version\n");
  ASSERT_EQ(held.take_by_name("new.txt", false, old), kIoOk);
  ASSERT_EQ(held.put_in_place("own.new", "new.txt", "new.txt"), kIoOk);
  EXPECT_EQ(dir.read("new.txt"), "");
  EXPECT_FALSE(dir.exists("own.new"));
  EXPECT_EQ(made_file_held("new.txt"), mine);
  EXPECT_EQ(held.held("new.txt"), mine);
  EXPECT_EQ(held.descriptor(old), -1) << "the old version is let go";

  FileIdentity second;
  made("own2.new", second);
  EXPECT_EQ(held.put_in_place("own2.new", "gone.txt", "gone.txt"), ENOENT);
  EXPECT_TRUE(dir.exists("own2.new"));
  EXPECT_FALSE(dir.exists("gone.txt"));
}

// Two file systems number their files alike: on two fresh ones (tmpfs, in a
// private mount namespace of a child process) a file of each has the same
// inode. A name that leads to the other one is not the run's file, whether
// it led there when the run came to it or came to lead there while the run
// had its own file open (the other file system mounted over the run's
// folder): the run deletes only the file it made.
TEST(FileHolds, AFileWithTheSameInodeOnAnotherDeviceIsNotTheRunsOwn) {
  struct Case {
    const char* name;
    const char* other_mount;  // where the other file system is mounted
  };
  const Case cases[] = {
      {"a name on the other file system, deleted as the run's", "other"},
      {"the run's name, led to the other file system while its file is open", "mine"},
  };
  enum Seen { kLeftAlone, kNoNamespace, kInodesDiffer, kNotMade, kDeleted };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::filesystem::create_directory("mine");
    std::filesystem::create_directory("other");
    const std::string other_file = std::string(c.other_mount) + "/made.tmp";
    const ChildRun run = run_in_child([&] {
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("tmpfs", "mine", "tmpfs", 0, nullptr) != 0) {
        return static_cast<int>(kNoNamespace);
      }
      if (unit_open(10, "mine/made.tmp", text_file(UnitAccess::kCreate)) != kIoOk) {
        return static_cast<int>(kNotMade);
      }
      struct stat mine_st {};
      if (stat("mine/made.tmp", &mine_st) != 0 || mount("tmpfs", c.other_mount, "tmpfs", 0, nullptr) != 0) {
        return static_cast<int>(kNoNamespace);
      }
      std::FILE* other = std::fopen(other_file.c_str(), "w");
      if (other == nullptr) return static_cast<int>(kNotMade);
      std::fclose(other);
      struct stat other_st {};
      if (stat(other_file.c_str(), &other_st) != 0 || mine_st.st_ino != other_st.st_ino ||
          mine_st.st_dev == other_st.st_dev) {
        return static_cast<int>(kInodesDiffer);
      }
      delete_own_file(other_file);
      // The run's file deleted at its close, by its name, which may lead to the other file now.
      unit_close(10, false);
      return static_cast<int>(access(other_file.c_str(), F_OK) == 0 ? kLeftAlone : kDeleted);
    }, kMomentSeconds);
    if (run.result == kNoNamespace) GTEST_SKIP() << "no private mount namespace with tmpfs mounts here";
    if (run.result == kInodesDiffer) GTEST_SKIP() << "this system numbers the files of two tmpfs mounts apart";
    EXPECT_EQ(run.result, kLeftAlone);
  }
}
