// Whole runs whose memory fails, once or for good, at the moments that once
// left a file that no line named, a LOG said opened and then gone, an old
// version deleted unsaid or a Report without its Status: each output's
// opening, the LOG's and the Report's, a held LOG's swap, and the run long
// after its Report was made. A run that fails so says "(E-Insufficient
// memory)", names every file it leaves for what it is, and ends its Report
// with "Status = error" and "Error = E-...". (tools/memory_sweep.sh tries
// every allocation of a run so; the rows here are the few near each moment.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

constexpr long long kOnce = 1000000000;  // spared after the one that fails: memory had again
constexpr long long kForGood = 0;
// What a test puts under an output's name before a run: an old version, no file of the run's.
constexpr char kOldVersion[] = "the old version\n";
// The outputs of the sample run.
constexpr const char* kOutputs[] = {"sample.dis", "summary.har", "zonetext.txt"};

// The sample in a fresh folder, with the Stored-input files that ask for a Report (b.sti: and
// store the inputs) and a Command file that names its LOG; the files there before the run.
struct Sample {
  ScratchDir dir;
  std::vector<std::string> before;
  Sample() {
    write_sample(dir);
    dir.write("a.sti", "rpt\nrun.rpt\ncmf\nsample.cmf\n");
    dir.write("b.sti", "sif\nstored.sti\nrpt\nrun.rpt\ncmf\nsample.cmf\n");
    dir.write("run.cmf", dir.read("sample.cmf") + "log file = run.log ;\n");
    before = files_left(dir);
  }
};

// The run of ARGS in S with allocation LEFT failing, counted from the moment FROM (the start when
// empty; its NTH time), and the SPARED after it had; the count of every allocation in
// allocations.txt.
Outcome run_failing(const Sample& s, const std::string& args, const std::string& from, long long left,
                    long long spared, int nth = 1) {
  return run_program_with(s.dir, args, "", [&] {
    setenv("RUD_ALLOCATIONS_FROM_NTH", std::to_string(nth).c_str(), 1);
    setenv("LD_PRELOAD", ALLOC_FAIL_PRELOAD, 1);
    setenv("RUD_ALLOCATIONS_COUNT", "allocations.txt", 1);
    if (left >= 0) setenv("RUD_ALLOCATIONS_LEFT", std::to_string(left).c_str(), 1);
    setenv("RUD_ALLOCATIONS_SPARED", std::to_string(spared).c_str(), 1);
    if (!from.empty()) setenv("RUD_ALLOCATIONS_FROM", from.c_str(), 1);
  });
}

// True when a line of OUT names the file NAME as what a failed run leaves: an output retained, a
// file left or incomplete, the LOG that holds the run's lines, a store-inputs file.
bool named_as_left(const std::string& out, const std::string& name) {
  const std::string quoted = "'" + name + "'";
  static const char* const kLeft[] = {"Retained (possibly incomplete) file", "is left",
                                      "the file is incomplete", "the LOG is incomplete",
                                      "Output has also been written to log file",
                                      "The LOG of this run is in file", "The Report of this run is in file",
                                      "Inputs are stored on file"};
  const std::vector<std::string> lines = lines_of(out);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // A long name stands on the line after its label.
    const std::string said = (k > 0 ? lines[k - 1] : std::string()) + lines[k];
    if (!has(lines[k], quoted)) continue;
    for (const char* left : kLeft) {
      if (has(said, left)) return true;
    }
  }
  return false;
}

// What a run that failed for want of memory says and leaves, in S's folder: the failure on its
// terminal and in the LOG it names last; each file it made that is left, named for what it is;
// a LOG or Report said opened and not left, said so; a Report that ends with its Status and
// Error lines. A run that survived the failure has nothing to tell. An old version left as it
// was is no file of the run's.
void expect_failure_told(const Sample& s, const Outcome& run) {
  ASSERT_TRUE(run.code == 0 || run.code == 1) << run.out;
  if (run.code == 0) return;
  EXPECT_TRUE(has(run.out, "(E-Insufficient memory)")) << run.out;
  // Memory is the cause, and no other is given: nothing else holds the units the run uses.
  EXPECT_FALSE(has(run.out, "already connected to this unit")) << run.out;
  EXPECT_EQ(last_result_good(run.out), std::optional<bool>(false)) << run.out;
  const std::vector<std::string> logs = logs_named(run.out);
  if (!logs.empty() && s.dir.exists(logs.back())) {
    const std::string log = s.dir.read(logs.back());
    EXPECT_TRUE(has(log, "(E-Insufficient memory)")) << logs.back();
    // The lines that say what became of the run's files are the LOG's as much as the terminal's.
    for (const std::string& line : lines_of(run.out)) {
      if (has(line, "Retained (possibly incomplete) file") || has(line, "' is left") ||
          has(line, "' has been deleted.)")) {
        EXPECT_TRUE(has(log, line)) << line << " is missing from " << logs.back() << "\n" << log;
      }
    }
  }
  for (const std::string& name : files_left(s.dir)) {
    if (std::ranges::count(s.before, name) == 1 || name == "allocations.txt") continue;
    if (s.dir.read(name) == kOldVersion) continue;
    if (name == "run.rpt") {
      const std::vector<std::string> report = lines_of(s.dir.read(name));
      ASSERT_GE(report.size(), 2u) << name;
      EXPECT_EQ(report[report.size() - 2], "Status = error") << s.dir.read(name);
      EXPECT_TRUE(report.back().starts_with("Error = E-")) << s.dir.read(name);
      continue;
    }
    EXPECT_TRUE(named_as_left(run.out, name)) << name << " is left unnamed\n" << run.out;
  }
  for (const std::string name : {"run.log", "run.rpt"}) {
    if (has(run.out, "(Opened new file '" + name + "'.)") && !s.dir.exists(name)) {
      EXPECT_TRUE(has(run.out, "(No file '" + name + "' is left: this run's")) << run.out;
    }
  }
  // Each is said once.
  for (const std::string name : {"run.log", "run.rpt", "sample.dis", "summary.har", "zonetext.txt"}) {
    for (const std::string& said : {"Retained (possibly incomplete) file '" + name + "'", "(File '" + name + "' is left",
                                   "(No file '" + name + "' is left", "(Existing file '" + name + "' has been deleted.)"}) {
      EXPECT_LE(count_of(run.out, said), 1u) << said << "\n" << run.out;
    }
  }
}

// Every file a run left that was not there before goes, so that the next run finds them free.
void clear_left(const Sample& s) {
  for (const std::string& name : files_left(s.dir)) {
    if (std::ranges::count(s.before, name) == 0) std::filesystem::remove(s.dir.path() / name);
  }
}

}  // namespace

// Memory that runs out for good long after the Report was made, at a quarter, a half and three
// quarters of a run that stores its inputs and replaces the old versions of its outputs: the
// Report still ends with its Status and Error lines, as when the memory kept back lets the
// error exit run, and every output left is named, the stored inputs too.
TEST(MemoryAtAnyMoment, AReportWhoseMemoryRunsOutForGoodEndsWithItsStatusAndError) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  Sample s;
  const std::string args = "-sti b.sti -log run.log";
  const auto old_outputs = [&] {
    for (const char* name : {"sample.dis", "summary.har", "zonetext.txt"}) s.dir.write(name, kOldVersion);
  };
  old_outputs();
  ASSERT_EQ(run_failing(s, args, "", -1, kForGood).code, 0);
  const long long total = std::stoll(s.dir.read("allocations.txt"));
  for (int quarter = 1; quarter <= 3; ++quarter) {
    const long long left = total * quarter / 4;
    SCOPED_TRACE("allocation " + std::to_string(left) + " of " + std::to_string(total) + ", for good");
    clear_left(s);
    old_outputs();
    const Outcome run = run_failing(s, args, "", left, kForGood);
    EXPECT_EQ(run.code, 1) << run.out;
    ASSERT_TRUE(s.dir.exists("run.rpt")) << run.out;
    const std::string report = s.dir.read("run.rpt");
    EXPECT_TRUE(report.starts_with("[Result]\n")) << report;
    EXPECT_TRUE(report.ends_with("\nStatus = error\nError = E-Insufficient memory\n")) << report;
    expect_failure_told(s, run);
  }
}

// Memory that runs out for good as a run whose statements are all done closes its files (from
// the line that names its Display file there, the second time): the data files, written and closed before, are
// finished, and named retained by no line (the Display file, still open, may be).
TEST(MemoryAtAnyMoment, MemoryGoneForGoodAtTheEndNamesNoFinishedOutput) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  Sample s;
  for (int k = 0; k <= 24; k += 2) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " after the Display file is named at the end, for good");
    clear_left(s);
    const Outcome run = run_failing(s, "-cmf sample.cmf", "line:(Display file is 'sample.dis'.)", k, kForGood, 2);
    ASSERT_TRUE(run.code == 0 || run.code == 1) << run.out;
    EXPECT_EQ(last_result_good(run.out), std::optional<bool>(run.code == 0)) << run.out;
    EXPECT_EQ(has(run.out, "(E-Insufficient memory)"), run.code == 1) << run.out;
    for (const char* name : {"summary.har", "zonetext.txt"}) {
      EXPECT_FALSE(has(run.out, "Retained (possibly incomplete) file '" + std::string(name))) << run.out;
    }
  }
}

// One allocation that fails, memory had again after it, as the run gives its result (counted from
// the line that names its Command file, the last before the closing lines): the terminal still
// names the LOG after the result, whichever line memory failed at, and the LOG says the failure
// too. (The outputs, written and closed before, are finished: no line names them.)
TEST(MemoryAtAnyMoment, AnAllocationFailingAtTheResultLinesLeavesTheLogNamed) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  const char* const forms[] = {"-cmf sample.cmf -log run.log", "-cmf run.cmf", "-sti a.sti -log run.log"};
  for (const char* args : forms) {
    Sample s;
    // Up to the first allocation after the last line: the run survives that.
    bool survived = false;
    for (int k = 0; !survived && k <= 200; ++k) {
      SCOPED_TRACE(std::string(args) + ": allocation " + std::to_string(k) + " once");
      clear_left(s);
      const Outcome run = run_failing(s, args, "line:(Inputs have been taken from the Command file", k, kOnce);
      ASSERT_TRUE(run.code == 0 || run.code == 1) << run.out;
      survived = run.code == 0;
      EXPECT_EQ(last_result_good(run.out), std::optional<bool>(run.code == 0)) << run.out;
      EXPECT_EQ(has(run.out, "(E-Insufficient memory)"), run.code == 1) << run.out;
      EXPECT_EQ(count_of(run.out, "(Output has also been written to log file 'run.log'.)"), 1u) << run.out;
      ASSERT_TRUE(s.dir.exists("run.log")) << run.out;
      EXPECT_EQ(has(s.dir.read("run.log"), "(E-Insufficient memory)"), run.code == 1) << s.dir.read("run.log");
    }
  }
}

// An allocation that fails halfway through the run, memory had again for the error exit and
// then gone for good at one moment after another of the end: each output left is named, once,
// whether the error exit or the last words name it.
TEST(MemoryAtAnyMoment, MemoryGoneForGoodWhileTheRunEndsNamesEachOutputOnce) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  Sample s;
  const std::string args = "-sti a.sti -log run.log";
  ASSERT_EQ(run_failing(s, args, "", -1, kForGood).code, 0);
  const long long half = std::stoll(s.dir.read("allocations.txt")) / 2;
  for (long long spared = 0; spared <= 300; spared += 20) {
    SCOPED_TRACE("allocation " + std::to_string(half) + ", then " + std::to_string(spared) + " had");
    clear_left(s);
    const Outcome run = run_failing(s, args, "", half, spared);
    EXPECT_EQ(run.code, 1) << run.out;
    expect_failure_told(s, run);
  }
}

// One allocation that fails, memory had again after it, at each moment near an output's opening
// (counted from the terminal line before it): a run that ends for want of memory names every
// output it opened, however far it got with it (made, its file mark written, said opened).
TEST(MemoryAtAnyMoment, AnAllocationFailingAtAnOutputsOpeningLeavesItNamed) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  struct Case {
    const char* name;
    const char* from;
    int last;
  };
  const Case cases[] = {
      {"the Display file, said opened", "line:(Opened new file 'sample.dis'.)", 12},
      {"the summary file", "line:(Data file with logical name 'summary')", 24},
      {"the text file", "line:(Data file with logical name 'zonetext')", 20},
  };
  for (const Case& c : cases) {
    Sample s;
    for (int k = 0; k <= c.last; ++k) {
      SCOPED_TRACE(std::string(c.name) + ": allocation " + std::to_string(k) + " once");
      clear_left(s);
      const Outcome run = run_failing(s, "-sti a.sti -log run.log", c.from, k, kOnce);
      expect_failure_told(s, run);
    }
  }
}

// One allocation that fails, once or for good, as the LOG or the Report named for the run is
// opened and its lines so far copied there: a LOG or Report left is the run's, named or ended as
// one; one the run made and could not use goes, and is said not to be left (also when no line
// said it opened).
TEST(MemoryAtAnyMoment, AnAllocationFailingAtTheLogsOrReportsOpeningLeavesNoFileUnnamed) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  struct Case {
    const char* name;
    const char* args;
    const char* from;
    int last;
    long long spared;
  };
  const Case cases[] = {
      {"a LOG named on the command line", "-cmf sample.cmf -log run.log", "open:run.log", 24, kOnce},
      {"a LOG named in the Command file", "-cmf run.cmf", "open:run.log", 16, kOnce},
      {"a LOG named on the command line, for good", "-cmf sample.cmf -log run.log", "open:run.log", 24,
       kForGood},
      {"a Report named in the Stored-input file", "-sti a.sti", "open:run.rpt", 16, kOnce},
      {"a Report named in the Stored-input file, with a LOG, for good", "-sti a.sti -log run.log",
       "open:run.rpt", 16, kForGood},
  };
  for (const Case& c : cases) {
    Sample s;
    const std::string name = std::string(c.from).substr(std::string_view("open:").size());
    for (int k = 0; k <= c.last; ++k) {
      SCOPED_TRACE(std::string(c.name) + ": allocation " + std::to_string(k));
      clear_left(s);
      const Outcome run = run_failing(s, c.args, c.from, k, c.spared);
      expect_failure_told(s, run);
      // The first allocation counted is the stream's own: from the next one on, the file is made.
      if (k >= 1 && !s.dir.exists(name)) {
        EXPECT_TRUE(has(run.out, "  (No file '" + name + "' is left: this run's")) << run.out;
      }
    }
  }
}

// Memory that runs out for good as a LOG or Report named over an old file takes that file's
// place (its lines copied beside it, the copy swapped in): the old version is either still there,
// and said to be left as it was, with the file that holds the run's lines named, or gone, and
// said deleted.
TEST(MemoryAtAnyMoment, MemoryGoneForGoodAtAHeldFilesSwapSaysWhatBecameOfTheOldVersion) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  struct Case {
    const char* name;
    const char* args;
    const char* held;
    const char* from;
    int last;
    const char* kept;  // the closing line of an old version kept
  };
  const Case cases[] = {
      {"a LOG, after the swap", "-cmf run.cmf", "run.log", "rename:run.log", 8,
       "(File 'run.log' is left as it was: this run's LOG was not put there.)"},
      {"a Report, from its copy's making", "-sti a.sti", "run.rpt", "new:.new", 50,
       "(File 'run.rpt' is left as it was: this run's Report was not put there.)"},
  };
  for (const Case& c : cases) {
    Sample s;
    for (int k = 0; k <= c.last; ++k) {
      SCOPED_TRACE(std::string(c.name) + ": allocation " + std::to_string(k) + ", for good");
      clear_left(s);
      s.dir.write(c.held, kOldVersion);
      const Outcome run = run_failing(s, c.args, c.from, k, kForGood);
      EXPECT_EQ(run.code, 1) << run.out;
      const std::string deleted = "(Existing file '" + std::string(c.held) + "' has been deleted.)";
      if (s.dir.read(c.held) == kOldVersion) {
        EXPECT_TRUE(has(run.out, c.kept)) << run.out;
        EXPECT_FALSE(has(run.out, deleted)) << run.out;
      } else {
        EXPECT_EQ(count_of(run.out, deleted), 1u) << run.out;
      }
      expect_failure_told(s, run);
    }
  }
}

// Memory that runs out for good amid the formulas, every output open: the last words name each
// output retained, once, in the LOG as on the terminal, whichever way the LOG was asked for.
TEST(MemoryAtAnyMoment, MemoryGoneForGoodAmidTheFormulasNamesEachOutputInTheLogToo) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  for (const char* args : {"-cmf sample.cmf -log run.log", "-cmf run.cmf", "-sti a.sti -log run.log"}) {
    Sample s;
    for (const long long k : {0, 30}) {
      SCOPED_TRACE(std::string(args) + ": allocation " + std::to_string(k) + " after a formula's line, for good");
      clear_left(s);
      const Outcome run = run_failing(s, args, "line:Formula for 'rTGI'", k, kForGood);
      EXPECT_EQ(run.code, 1) << run.out;
      ASSERT_TRUE(s.dir.exists("run.log")) << run.out;
      const std::string log = s.dir.read("run.log");
      for (const char* name : kOutputs) {
        const std::string retained = "(%%Information. Retained (possibly incomplete) file '" + std::string(name) + "'.)";
        EXPECT_EQ(count_of(run.out, retained), 1u) << run.out;
        EXPECT_EQ(count_of(log, retained), 1u) << log;
      }
      expect_failure_told(s, run);
    }
  }
}

namespace {

// Runs that hold old files under the names of their outputs or their stored inputs, each
// writing its own file beside the old one, to take its place at the end: memory runs out for
// good once the held files are named (from the line FROM on).
struct HeldCase {
  const char* name;
  const char* stored;              // a.sti
  const char* from;
  std::vector<std::string> held;   // old versions under the names the run holds
  std::vector<std::string> lines;  // what the last words say of them
};

const HeldCase kHeldCases[] = {
    {"the Display file and a data file of a run without a Command file", "\no.dis\nbasedata.har\ns.har\nz.txt\n",
     "line:z.txt", {"o.dis", "s.har", "z.txt"},
     {"  (File 'o.dis' is left as it was: this run's Display file was not put there.)",
      "  (File 's.har' is left as it was: this run's new data file was not put there.)"}},
    {"a store-inputs file", "sif\nold.sti\nrpt\nrun.rpt\ncmf\nsample.cmf\n", "line:run.rpt", {"old.sti"},
     {"  (File 'old.sti' is left as it was: no inputs were stored there.)"}},
};

// Each run of the held cases, memory gone for good at a few allocations after its moment, as
// CHECK sees it.
void check_held_runs(const std::function<void(const HeldCase&, const Sample&, const Outcome&)>& check) {
  for (const HeldCase& c : kHeldCases) {
    Sample s;
    for (const long long k : {0, 10, 40}) {
      SCOPED_TRACE(std::string(c.name) + ": allocation " + std::to_string(k) + ", for good");
      clear_left(s);
      s.dir.write("a.sti", c.stored);
      for (const std::string& name : c.held) s.dir.write(name, kOldVersion);
      check(c, s, run_failing(s, "-sti a.sti", c.from, k, kForGood));
    }
  }
}

}  // namespace

// Each old version stays as it was, and the last words say so, each once.
TEST(MemoryAtAnyMoment, MemoryGoneForGoodWhileOldFilesAreHeldSaysEachIsLeftAsItWas) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  check_held_runs([](const HeldCase& c, const Sample& s, const Outcome& run) {
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_TRUE(has(run.out, "(E-Insufficient memory)")) << run.out;
    for (const std::string& line : c.lines) EXPECT_EQ(count_of(run.out, line), 1u) << run.out;
    for (const std::string& name : c.held) EXPECT_EQ(s.dir.read(name), kOldVersion) << name;
  });
}

// The run's own files beside the held ones (vxxx-....new, one still open, one a new Header Array
// file made at once and closed) are deleted, or named: no file is left that no line names.
TEST(MemoryAtAnyMoment, MemoryGoneForGoodWhileOldFilesAreHeldLeavesNoFileUnnamed) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  check_held_runs([](const HeldCase&, const Sample& s, const Outcome& run) { expect_failure_told(s, run); });
}

// One allocation that fails, memory had again after it, at the moments that once left outputs
// unnamed or gave another cause, over old versions of every output and of the LOG: as the base
// data is opened for a set (its fifth opening: the read unit had the file open, and the closer
// found the unit taken), and just after a data file's own copy was made beside its old version
// and put in its place. Memory is the cause, and every output that is not whole is named.
TEST(MemoryAtAnyMoment, AnAllocationFailingOnceNamesEveryOutputNotWholeAndMemoryAsTheCause) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  struct Case {
    const char* name;
    const char* from;
    int nth;
    int first;
    int last;
  };
  const Case cases[] = {
      {"the base data's fifth opening", "open:basedata.har", 5, 0, 41},
      {"the third own copy made", "new:.new", 3, 60, 76},
  };
  for (const Case& c : cases) {
    Sample s;
    for (int k = c.first; k <= c.last; ++k) {
      SCOPED_TRACE(std::string(c.name) + ": allocation " + std::to_string(k) + " once");
      clear_left(s);
      for (const char* name : {"sample.dis", "summary.har", "zonetext.txt", "run.log"}) s.dir.write(name, kOldVersion);
      const Outcome run = run_failing(s, "-cmf run.cmf", c.from, k, kOnce, c.nth);
      expect_failure_told(s, run);
    }
  }
}
