// Whole runs of the sample, whose model cannot simulate, with every
// statement of a simulating run added to its Command file: the run goes as
// it goes without them and leaves no file of a simulation behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

// The statements a Command file of a simulating run holds.
constexpr char kSimulationStatements[] =
    "method = euler ;\n"
    "steps = 2 4 6 ;\n"
    "subintervals = 3 ;\n"
    "automatic accuracy = yes ;\n"
    "equations file = sim ;\n"
    "use equations file sim ;\n"
    "BCV file = sim ;\n"
    "solution file = sim ;\n"
    "slc file = yes ;\n"
    "extrapolation accuracy file = yes ;\n"
    "updated file basedata = updated.har ;\n"
    "intermediate file basedata = between ;\n"
    "model = sample ;\n"
    "version = 2 ;\n"
    "identifier = the sample with simulation statements ;\n";

// The console lines after the echo of the Command file, with the run's
// folder FOLDER written as "<dir>".
std::vector<std::string> lines_after_echo(const std::string& out, const std::string& folder) {
  const std::vector<std::string> lines = lines_of(out);
  std::vector<std::string> after;
  bool echoed = false;
  for (std::string line : lines) {
    for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder)) {
      line.replace(at, folder.size(), "<dir>");
    }
    if (echoed) after.push_back(line);
    if (trimmed(line) == "  (Finished reading the command file.)") echoed = true;
  }
  return after;
}

}  // namespace

// Both runs go in one folder, one after the other, so that a line that names a file by its
// full name breaks where it breaks in the other run, however long the folder's path.
TEST(SimulationStatements, SampleRunsAsWithoutThem) {
  ScratchDir dir;
  write_sample(dir);
  const Outcome without = run_program(dir, "-cmf sample.cmf", "");
  ASSERT_EQ(without.code, 0) << without.out;
  const std::vector<std::string> plain_files = files_left(dir);
  for (const std::string& name : plain_files) std::filesystem::remove(dir.path() / name);

  write_sample(dir);
  dir.write("sample.cmf", dir.read("sample.cmf") + kSimulationStatements);
  const Outcome with = run_program(dir, "-cmf sample.cmf", "");
  EXPECT_EQ(with.code, 0) << with.out;
  const std::vector<std::string> after = lines_after_echo(with.out, dir.path().string());
  EXPECT_FALSE(after.empty());
  EXPECT_EQ(after, lines_after_echo(without.out, dir.path().string()));
  EXPECT_EQ(files_left(dir), plain_files);
  for (const std::string& name : files_left(dir)) {
    for (const char* suffix : {".eq4", ".bcv", ".sl4", ".slc", ".xac"}) {
      EXPECT_FALSE(name.ends_with(suffix)) << name;
    }
  }
}
