// Whole runs given names that could mislead whoever reads what a run leaves:
// a file name holding a line end, a carriage return, a tab or an escape
// sequence, from each place a name is taken; a silent run whose LOG cannot
// be opened; a FIFO as base data, which a run opens more than once. Each run
// is refused with exit code 1 and says why on the terminal, no line of a
// Report or LOG says "Status = ok", and no escape sequence reaches the
// terminal or a LOG.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/deadline.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The lines that refuse a name with the character of CODE after BEFORE.
std::vector<std::string> refusal(int code, const std::string& before) {
  return {"  %% A file name cannot hold a control character: the character\n",
          "   of code " + std::to_string(code) + " follows '" + before + "'.\n",
          "   (E-Control character in file name)\n", kFailed};
}

// The sample Command file with WHAT replaced by WITH, or with WITH added when WHAT is empty.
std::string sample_with(const ScratchDir& dir, const std::string& what, const std::string& with) {
  std::string text = dir.read("sample.cmf");
  if (what.empty()) return text + with;
  text.replace(text.find(what), what.size(), with);
  return text;
}

// The lines (ended by line ends) of every file in DIR that begin with "Status = ok", and the
// names of files that hold a control character.
std::vector<std::string> forged(const ScratchDir& dir) {
  std::vector<std::string> found;
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    for (char c : name) {
      if (static_cast<unsigned char>(c) < 32 || c == 127) found.push_back("file name: " + name);
    }
    if (!e.is_regular_file()) continue;
    std::istringstream lines(dir.read(name));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("Status = ok", 0) == 0) found.push_back(name + ": " + line);
    }
  }
  return found;
}

TEST(OddNamesRun, RefusedWithTheReasonOnTheTerminal) {
  struct Case {
    const char* name;
    std::string args;
    std::string stored;  // the Stored-input file a.sti (none when empty)
    // Puts the run's own files into the folder beside the sample.
    std::function<void(const ScratchDir&)> setup;
    std::vector<std::string> lines;  // printed, in this order
  };
  // A run that asks for a Report, then takes the sample Command file.
  const std::string report = "rpt\nr.rpt\ncmf\nsample.cmf\n";
  const Case cases[] = {
      {"a LOG name with a line end on the command line",
       "-sti a.sti -lon \"$(printf 'z.log\\nStatus = ok')\"", report, nullptr,
       refusal(10, "z.log")},
      {"a Report name with a carriage return from the Stored-input file", "-sti a.sti",
       "rpt\nr\rStatus = ok\ncmf\nsample.cmf\n", nullptr, refusal(13, "r")},
      {"a LOG name with a tab in the Command file", "-sti a.sti", "rpt\nr.rpt\ncmf\nrun.cmf\n",
       [](const ScratchDir& d) {
         d.write("run.cmf", sample_with(d, "", "log file = \"run\tStatus = ok.log\" ;\n"));
       },
       refusal(9, "run")},
      {"a base data name with a carriage return in the Command file", "-cmf run.cmf", "",
       [](const ScratchDir& d) {
         d.write("run.cmf", sample_with(d, "basedata.har", "\"base\rStatus = ok\""));
       },
       refusal(13, "base")},
      {"an escape sequence in the options menu's new name of the Auxiliary files",
       "-sti a.sti -log n.log", "nax\nrud\x1b[2Jmoka\ncmf\nsample.cmf\n", nullptr, refusal(27, "rud")},
      {"a name with a tab in an extra file statement", "-cmf run.cmf", "",
       [](const ScratchDir& d) {
         d.write("run.cmf", sample_with(d, "", "xfile (new) copy1 \"co\tpy1.har\" ;\n"));
       },
       refusal(9, "co")},
      {"the LOG of a silent run a folder", "-cmf sample.cmf -los fold", "",
       [](const ScratchDir& d) { fs::create_directory(d.path() / "fold"); },
       {"  (Opening log file 'fold')\n", "  **UNABLE TO OPEN NEW FILE 'fold'.\n",
        "   (ERROR RETURN FROM ROUTINE: VXPBOP)\n", kFailed,
        " (Output has also been written to log file 'vxxx1.log'.)\n"}},
      {"a FIFO as base data", "-cmf run.cmf", "",
       [](const ScratchDir& d) {
         d.write("run.cmf", sample_with(d, "basedata.har", "base.fifo"));
         ASSERT_EQ(mkfifo((d.path() / "base.fifo").c_str(), 0600), 0);
       },
       {"  **UNABLE TO OPEN FILE 'base.fifo':\n", "    the name is a FIFO, not a plain file.\n",
        "   (E-Data file is not a plain file)\n", kFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    if (!c.stored.empty()) dir.write("a.sti", c.stored);
    if (c.setup) c.setup(dir);
    // Nobody writes into the FIFO: a run that opened it would wait until the deadline.
    const Outcome run = run_program(dir, c.args, "", 0, 0, kWaitSeconds);
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, c.lines);
    EXPECT_EQ(forged(dir), std::vector<std::string>{});
    // No escape sequence reaches the terminal or the LOG.
    EXPECT_FALSE(has(run.out, "\x1b")) << run.out;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name.ends_with(".log")) {
        EXPECT_FALSE(has(dir.read(name), "\x1b")) << name;
      }
    }
  }
}

}  // namespace
