// The axfiles tool as a program: it writes the sample run's files into the
// folder asked for, names each on standard output, and refuses bad options
// and, unless told to replace them, files already in the folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>

#include "support/deadline.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_files.h"

namespace {

// Runs the tool; its output goes to the file "output.txt" and its error
// output to the file ERRORS.
int run(const std::string& arguments, const std::string& errors = "/dev/null") {
  const int status = system_within(std::string(AXFILES_EXE) + " " + arguments +
                                   " >output.txt 2>" + errors);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The line the tool prints for each file it wrote, in FOLDER.
std::string wrote(const std::string& folder, std::initializer_list<const char*> names) {
  std::string lines;
  for (const char* name : names) lines += "Wrote " + folder + name + "\n";
  return lines;
}

TEST(AxfilesTool, WritesTheSampleRunIntoAFolder) {
  ScratchDir dir;
  ASSERT_EQ(run("--out sample --zones 2 --wares 2 --primaries 2 --seed 3"), 0);
  EXPECT_EQ(dir.read("output.txt"),
            wrote("sample/", {"rudmoka.axs", "rudmoka.axt", "basedata.har", "sample.cmf",
                              "extras-files.cmf", "extras-sets.cmf", "extras-sets-bad.cmf",
                              "extras-write.cmf", "extras-write-bad.cmf"}));
  for (const char* name : {"rudmoka.axs", "rudmoka.axt", "basedata.har"}) {
    SCOPED_TRACE(name);
    const std::string file = dir.read(std::string("sample/") + name);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(static_cast<unsigned char>(file[0]), 0xFD);
  }
  EXPECT_EQ(dir.read("sample/sample.cmf"), axfiles::sample_command_file());
  EXPECT_EQ(dir.read("sample/extras-files.cmf"), axfiles::extras_files_command_file());
  EXPECT_EQ(dir.read("sample/extras-write.cmf"), axfiles::extras_write_command_file());
  EXPECT_EQ(dir.read("sample/extras-write-bad.cmf"), axfiles::extras_write_bad_command_file());
  // A variant changes the Auxiliary files only.
  ASSERT_EQ(run("--out variant --only aux --aux-variant kind-n"), 0);
  EXPECT_EQ(dir.read("output.txt"), wrote("variant/", {"rudmoka.axs", "rudmoka.axt"}));
  EXPECT_NE(dir.read("variant/rudmoka.axt"), dir.read("sample/rudmoka.axt"));
  EXPECT_EQ(dir.read("variant/rudmoka.axs"), dir.read("sample/rudmoka.axs"));
  // A part alone, its files named as the folder was given (without a doubled
  // slash), or by their own names in the current folder.
  ASSERT_EQ(run("--only data --zones 5 --out my-data/"), 0);
  EXPECT_EQ(dir.read("output.txt"), wrote("my-data/", {"basedata.har"}));
  ASSERT_EQ(run("--only cmf"), 0);
  EXPECT_EQ(dir.read("output.txt"), wrote("", {"sample.cmf", "extras-files.cmf",
                                               "extras-sets.cmf", "extras-sets-bad.cmf",
                                               "extras-write.cmf", "extras-write-bad.cmf"}));
}

// Every option is checked before anything is written: a refused call leaves
// no folder behind, says why, and names no file written.
TEST(AxfilesTool, RefusesBadOptions) {
  struct Case {
    const char* arguments;
    int exit_code;
    const char* why;
  };
  const Case cases[] = {
      {"--zones", 2, "missing value after --zones"},
      {"--zones x", 2, "bad value 'x' for --zones"},
      {"--colour blue", 2, "unknown option --colour"},
      {"--bogus", 2, "unknown option --bogus"},
      {"--only all", 2, "bad value 'all' for --only"},
      {"--zero-pairs --nonzero-by-zero", 2, "choose one zero-divide variant"},
      {"--aux-variant", 2, "missing value after --aux-variant"},
      {"--aux-variant kind-z", 2, "bad value 'kind-z' for --aux-variant"},
      {"--primaries 1", 2, "need at least 1 zone, 0 wares and 2 primary factors"},
      {"--zones 10000 --only cmf", 2, "at most 9999 elements per set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ScratchDir dir;
    EXPECT_EQ(run(std::string("--out D ") + c.arguments, "errors.txt"), c.exit_code);
    EXPECT_EQ(dir.read("errors.txt").rfind(std::string("axfiles: ") + c.why + "\n", 0), 0u)
        << dir.read("errors.txt");
    EXPECT_FALSE(dir.exists("D"));
    EXPECT_EQ(dir.read("output.txt"), "");
  }
}

// A folder that already holds a file the call would write, one the user may
// have made by hand, or a symbolic link of that name, even one that leads to
// no file: refused, naming every such file, with nothing written
// (exit 1); with --replace, the call writes as into an empty folder. The
// refusal in a folder the part was written into names every file it wrote.
TEST(AxfilesTool, ReplacesFilesAlreadyThereOnlyWhenAsked) {
  const char* const closing = "axfiles: nothing was written; --replace replaces files already there\n";
  for (const std::string part : {"aux", "data", "cmf", ""}) {
    SCOPED_TRACE("part '" + part + "'");
    ScratchDir dir;
    const std::string only = part.empty() ? "" : " --only " + part;
    ASSERT_EQ(run("--out first" + only), 0);
    const std::string wrote_first = dir.read("output.txt");
    std::string refusal, last;
    std::istringstream lines(wrote_first);
    for (std::string line; std::getline(lines, line);) {
      last = line.substr(line.rfind('/') + 1);
      refusal += "axfiles: " + line.substr(6) + " is already there\n";
    }
    EXPECT_EQ(run("--out first" + only, "errors.txt"), 1);
    EXPECT_EQ(dir.read("errors.txt"), refusal + closing);

    std::filesystem::create_directory(dir.path() / "mine");
    dir.write("mine/" + last, "made by hand");
    EXPECT_EQ(run("--out mine" + only, "errors.txt"), 1);
    EXPECT_EQ(dir.read("errors.txt"), "axfiles: mine/" + last + " is already there\n" + closing);
    EXPECT_EQ(dir.read("output.txt"), "");
    EXPECT_EQ(dir.read("mine/" + last), "made by hand");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "mine"),
                            std::filesystem::directory_iterator()),
              1);

    // A name that is a symbolic link to no file yet is there too: nothing is written through it.
    std::filesystem::create_directory(dir.path() / "linked");
    std::filesystem::create_symlink("gone", dir.path() / "linked" / last);
    EXPECT_EQ(run("--out linked" + only, "errors.txt"), 1);
    EXPECT_EQ(dir.read("errors.txt"), "axfiles: linked/" + last + " is already there\n" + closing);
    EXPECT_EQ(dir.read("output.txt"), "");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.path() / "linked" / "gone")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "linked" / last));

    ASSERT_EQ(run("--replace --out mine" + only), 0);
    std::string wrote_mine = wrote_first;
    for (std::size_t at; (at = wrote_mine.find("first/")) != std::string::npos;) {
      wrote_mine.replace(at, 6, "mine/");
    }
    EXPECT_EQ(dir.read("output.txt"), wrote_mine);
    EXPECT_EQ(dir.read("mine/" + last), dir.read("first/" + last));
  }
}

}  // namespace
