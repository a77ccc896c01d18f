// The axfiles tool as a program: it writes the sample run's four files into
// the folder asked for and refuses bad options.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/scratch_dir.h"
#include "tools/axfiles/sample_files.h"

namespace {

int run(const std::string& arguments) {
  const int status =
      std::system((std::string(AXFILES_EXE) + " " + arguments + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AxfilesTool, WritesTheSampleRunIntoAFolder) {
  ScratchDir dir;
  ASSERT_EQ(run("--out sample --zones 2 --wares 2 --primaries 2 --seed 3"), 0);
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
  EXPECT_NE(dir.read("variant/rudmoka.axt"), dir.read("sample/rudmoka.axt"));
  EXPECT_EQ(dir.read("variant/rudmoka.axs"), dir.read("sample/rudmoka.axs"));
}

TEST(AxfilesTool, RefusesBadOptions) {
  ScratchDir dir;
  for (const char* arguments :
       {"--zones", "--zones x", "--colour blue", "--only all", "--zero-pairs --nonzero-by-zero",
        "--aux-variant", "--aux-variant kind-z"}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(run(arguments), 2);
  }
  EXPECT_EQ(run("--primaries 1"), 1);
}

}  // namespace
