// Whole runs of Command files that reach far: chains of subset relations
// deeper than any fixed room (complements, subsets and writes over them) and
// more than a thousand sets, each written as a set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_files.h"

namespace {

// The statements that make sets NAME1 .. NAMEn+1 (NAME1 of ELEMENT1 alone,
// NAMEk of ELEMENT1 to ELEMENTk, or every one of ELEMENT1 when SAME) and
// declare each a subset of the next: a chain of N relations.
std::string chain(const std::string& name, const std::string& element, int n, bool same = false) {
  std::string text = "xset " + name + "1 (" + element + "1) ;\n";
  for (int k = 2; k <= n + 1; ++k) {
    const std::string last = same ? "" : " - " + element + std::to_string(k);
    text += "xset " + name + std::to_string(k) + " (" + element + "1" + last + ") ;\n";
  }
  for (int k = 1; k <= n; ++k) {
    text += "xsubset " + name + std::to_string(k) + " is subset of " + name +
            std::to_string(k + 1) + " ;\n";
  }
  return text;
}

}  // namespace

// Each chain here is longer than the room the subset searches once had (30
// relations for a complement, 50 for a complement's record, 100 for a subset
// statement): the run ends without error and writes what the chain gives.
TEST(LongChainsRun, ChainsOfAnyLengthAreFollowed) {
  struct Case {
    const char* name;
    std::string statements;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"a complement over a chain of 31 relations",
       chain("C", "e", 31) + "xset D = C32 - C1 ;\nxwrite (set) D to terminal ;\n",
       {"  31 strings length 12 ;\n", "e2", "e32", kGood}},
      {"a direct subset found after a long chain is climbed",
       chain("C", "e", 31) +
           "xset B (e1, zz) ;\nxsubset C1 is subset of B ;\nxset D = B - C1 ;\n"
           "xwrite (set) D to terminal ;\n",
       {"  1 strings length 12 ;\n", "zz", kGood}},
      {"a subset of a set with 101 relations above it, and a complement over them",
       chain("U", "e", 101) +
           "xset V (e1, f1) ;\nxsubset U1 is subset of V ;\nxset W = U102 - U1 ;\n"
           "xwrite (set) V to terminal ;\nxwrite (set) W to terminal ;\n",
       {"  2 strings length 12 ;\n", "f1", "  101 strings length 12 ;\n", "e102", kGood}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", axfiles::sample_command_file() + c.statements);
    const Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_FALSE(has(run.out, "Parameter problem")) << run.out;
    expect_in_order(run.out, c.want);
  }
}

// A write over a set 61 relations below its coefficient's set (more than the
// 30 relations an argument's chain and the 60 maps of one write once had
// room for) writes the value that the write over the whole set gives.
TEST(LongChainsRun, WriteFollowsALongChainToItsCoefficientsSet) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", axfiles::sample_command_file() + chain("Z", "zone", 60, true) +
                           "xsubset Z61 is subset of ZONE ;\n"
                           "xwrite (all,c,Z1) SAVINGS(c) to terminal ;\n"
                           "xwrite (all,c,ZONE) SAVINGS(c) to terminal ;\n");
  const Outcome run = run_program(dir, "-cmf run.cmf", "");
  EXPECT_EQ(run.code, 0) << run.out;
  const std::string part = "Values of SAVINGS(Z1) - an array of size 1";
  const std::string whole = "Values of SAVINGS(ZONE) - an array of size 3";
  ASSERT_TRUE(has(run.out, part) && has(run.out, whole)) << run.out;
  // The value of zone1 is the first word of the first line of numbers after each size line.
  const auto first_value = [&](const std::string& heading) {
    std::size_t line = run.out.find("real ;", run.out.find(heading));
    while (line != std::string::npos) {
      line = run.out.find('\n', line);
      if (line == std::string::npos) break;
      ++line;
      const std::size_t word = run.out.find_first_not_of(' ', line);
      if (word != std::string::npos && word > line &&
          std::string("-0123456789").find(run.out[word]) != std::string::npos) {
        return run.out.substr(word, run.out.find_first_of(" \n", word) - word);
      }
    }
    return std::string();
  };
  EXPECT_EQ(first_value(part), first_value(whole)) << run.out;
  EXPECT_NE(first_value(part), "") << run.out;
  expect_in_order(run.out, {part, whole, kGood});
}

// The model has 20 sets: S981 is set 1001, and is written as a set, by
// itself and with all the sets, never taken for a set mapping.
TEST(ManySetsRun, SetsPastAThousandAreWrittenAsSets) {
  ScratchDir dir;
  write_sample(dir);
  std::string statements = "xfile (new) h1 \"h1.har\" ;\nxfile (new) h2 \"h2.har\" ;\n";
  for (int k = 1; k <= 981; ++k) statements += "xset S" + std::to_string(k) + " (zone1) ;\n";
  statements += "xwrite (allsets) to file h1 ;\nxwrite (set) S981 to file h2 header \"S981\" ;\n";
  dir.write("run.cmf", axfiles::sample_command_file() + statements);
  const Outcome run = run_program(dir, "-cmf run.cmf", "");
  EXPECT_EQ(run.code, 0) << run.out;
  expect_in_order(run.out, {"  (Set 'S981')\n   (1 character strings, each of length 12 written. "
                            "Header '1001')",
                            kGood});
  for (const auto& [file, header] : {std::pair{"h1.har", "1001"}, std::pair{"h2.har", "S981"}}) {
    SCOPED_TRACE(file);
    bool found = false;
    for (const auto& [name, records] : arrays_of(dir, file)) {
      if (name != header) continue;
      found = true;
      ASSERT_FALSE(records.empty());
      EXPECT_TRUE(has(records.back(), "zone1       ")) << records.back();
    }
    EXPECT_TRUE(found);
  }
}

// A write of all sets names a set without an element header by its number in
// four digits: set 10,000 stops the run before any set is written, with the
// way round; the same set written by itself under a header of its own runs.
TEST(ManySetsRun, AllSetsPastSet9999AreRefusedBeforeAnyIsWritten) {
  std::string sets = "xfile (new) h1 \"h1.har\" ;\n";
  for (int k = 1; k <= 9980; ++k) sets += "xset S" + std::to_string(k) + " (zone1) ;\n";
  struct Case {
    const char* write;
    int code;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"xwrite (allsets) to file h1 ;\n", 1,
       {"  (Writing all sets with known elements.)",
        "  A write of all sets names the array of a set by a number of four\n"
        "   digits unless the set has an element header of its own. Set 'S9980'\n"
        "   would need the header '10000'.\n"
        "   Write the sets past set 9999 with xwrite (set) and headers of\n"
        "   your own.\n",
        "   (E-Set number too large for a header)", "(The program terminated with an error.)"}},
      {"xwrite (set) S9980 to file h1 header \"LAST\" ;\n", 0, {kGood}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", axfiles::sample_command_file() + sets + c.write);
    // Ten thousand sets take seconds, and many times that under the sanitizers on a busy machine.
    const Outcome run = run_program(dir, "-cmf run.cmf", "", 0, 0, kLargeRunSeconds);
    EXPECT_EQ(run.code, c.code) << run.out.substr(run.out.size() - 3000);
    EXPECT_FALSE(has(run.out, "(Set 'S1')")) << run.out.substr(run.out.size() - 3000);
    expect_in_order(run.out, c.want);
  }
}

// Set numbers of six digits and more: S99981 is set 100,001, written to a file
// and shown on the terminal like any other set, and the run ends without error.
TEST(ManySetsRun, SetsPastNumber99999AreWrittenAndShown) {
  ScratchDir dir;
  write_sample(dir);
  std::string statements = "xfile (new) h1 \"h1.har\" ;\n";
  for (int k = 1; k <= 99981; ++k) statements += "xset S" + std::to_string(k) + " (zone1) ;\n";
  statements += "xwrite (set) S99981 to file h1 header \"LAST\" ;\n"
                "xwrite (set) S99981 to terminal ;\n";
  dir.write("run.cmf", axfiles::sample_command_file() + statements);
  // A hundred thousand statements: a minute under the sanitizers, more on a busy machine.
  const Outcome run = run_program(dir, "-cmf run.cmf", "", 0, 0, kLargeRunSeconds);
  const std::string end = run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
  EXPECT_EQ(run.code, 0) << end;
  EXPECT_FALSE(has(run.out, "TKINT")) << end;
  expect_in_order(run.out, {" Writing elements of set 'S99981'\n   (1 character strings, each of "
                            "length 12 written. Header 'LAST')",
                            " ! Elements of the set 'S99981'", "\n zone1\n", kGood});
  bool found = false;
  for (const auto& [name, records] : arrays_of(dir, "h1.har")) {
    if (name != "LAST") continue;
    found = true;
    ASSERT_FALSE(records.empty());
    EXPECT_TRUE(has(records.back(), "zone1       ")) << records.back();
  }
  EXPECT_TRUE(found);
}
