// Whole runs of the sample on a Command file or a Stored-input file that an
// editor saved with a UTF-8 byte-order mark at its start: the mark is read
// as nothing there, and only there. The first line, with a mark or without,
// has the columns of any other line.
#include <gtest/gtest.h>

#include <string>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

constexpr char kMark[] = "\xEF\xBB\xBF";

}  // namespace

TEST(ByteOrderMark, ReadAsNothingAtTheStartOfACommandOrStoredInputFile) {
  struct Case {
    const char* name;
    std::string cmf;  // run.cmf
    std::string sti;  // a.sti; the run takes -sti a.sti when it is not empty
    bool good;
    std::string shown;
  };
  const std::string statement = "file basedata = basedata.har ;\r\n";
  const std::string rest =
      "file summary = summary.har ;\r\nfile zonetext = zonetext.txt ;\r\n"
      "display file = sample.dis ;\r\n";
  // A line of 135 characters: too long, its report quotes the last 41 of its 130 columns.
  const std::string too_long = "display file = " + std::string(118, 'a') + " ;\r\n";
  const std::string quoted = "  The line in question ends with\n   '" + std::string(41, 'a') + "'.\n";
  const Case cases[] = {
      {"Command file", kMark + statement + rest, "", true, "\n file basedata = basedata.har ;\n"},
      {"Command file, a line too long first", too_long + statement + rest, "", false, quoted},
      {"Command file, a line too long first after a mark", kMark + too_long + statement + rest, "",
       false, quoted},
      {"Command file, a line too long fourth",
       statement + rest.substr(0, rest.rfind("display")) + too_long, "", false, quoted},
      {"Stored-input file", statement + rest, kMark + std::string("cmf\r\nrun.cmf\r\n"), true,
       "  (Taking inputs from a command file.)\n"},
      {"Command file, a mark on a later line", statement + kMark + rest, "", false,
       " %% Unknown keyword '" + std::string(kMark) + "file'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", c.cmf);
    if (!c.sti.empty()) dir.write("a.sti", c.sti);
    const Outcome run = run_program(dir, c.sti.empty() ? "-cmf run.cmf" : "-sti a.sti", "");
    EXPECT_EQ(run.code, c.good ? 0 : 1);
    EXPECT_TRUE(has(run.out, c.shown)) << run.out;
    EXPECT_TRUE(has(run.out, std::string(c.good ? kGood : kFailed) + "\n"));
  }
}
