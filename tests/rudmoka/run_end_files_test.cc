// The end of a whole run, driven in-process: the end-of-run handling of the
// run files runs once, also when it fails at the normal end and the memory
// report that follows takes the error exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "rudmoka/run_start_end.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

// A terminal that, when the main pass begins, puts a folder holding a file
// in place of the RDT work file, so that the end of the run leaves it and
// fails, naming it.
class BlockingTerminal : public TestTerminal {
 public:
  int write_line(std::string_view line) override {
    if (line.find("Beginning the reads") != std::string_view::npos) {
      std::filesystem::remove("vxxx1.rdt");
      std::filesystem::create_directory("vxxx1.rdt");
      std::filesystem::create_directory("vxxx1.rdt/held");
    }
    return TestTerminal::write_line(line);
  }
};

}  // namespace

TEST(MainProgramEnd, RunFilesAreHandledOnceWhenTheirHandlingFailsAtTheNormalEnd) {
  for (const char* debug : {"", "debug options = 95 ;\n"}) {
    SCOPED_TRACE(debug);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", dir.read("sample.cmf") + debug);
    BlockingTerminal terminal;
    EXPECT_EQ(run_rudmoka({"-cmf", "run.cmf"}), 1);
    EXPECT_EQ(count_of(terminal.text(), "Inputs have been taken from the Command file"), 1u)
        << terminal.text();
    EXPECT_EQ(count_of(terminal.text(), "**FILE 'vxxx1.rdt', WRITTEN BY THIS RUN:"), 1u);
    EXPECT_TRUE(std::filesystem::is_directory("vxxx1.rdt/held"));
  }
}
