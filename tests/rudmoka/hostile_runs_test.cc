// Whole runs started the way batch servers, schedulers and shell scripts
// start programs: under memory limits, with standard streams closed, into a
// pipe that closes early, stopped while they wait, on endless lines, two at
// once on the same files, and under a umask that makes new files read-only.
// Each run must end with exit code 0 or 1, a message that says why, no work
// file left, and its outputs whole or marked as possibly incomplete.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

// The output files of the sample run.
constexpr const char* kOutputs[] = {"summary.har", "zonetext.txt", "sample.dis"};

// The sizes of the sample run's outputs in DIR (-1 for one missing).
std::map<std::string, long long> output_sizes(const ScratchDir& dir) {
  std::map<std::string, long long> sizes;
  for (const char* name : kOutputs) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(dir.path() / name, ec);
    sizes[name] = ec ? -1 : static_cast<long long>(bytes);
  }
  return sizes;
}

// The sample run in a fresh folder, its address space limited to LIMIT_KIB.
struct LimitedRun {
  ScratchDir dir;
  Outcome run{};
  explicit LimitedRun(long long limit_kib) {
    write_sample(dir);
    run = run_program(dir, "-cmf sample.cmf", "", limit_kib);
  }
};

// The name in the trace line just before the line "(E-Insufficient memory)"; empty when
// there is none.
std::string memory_trace(const std::string& out) {
  const std::vector<std::string> lines = lines_of(out);
  const std::string mark = "(ERROR RETURN FROM ROUTINE: ";
  for (std::size_t k = 1; k < lines.size(); ++k) {
    if (trimmed(lines[k]) != "   (E-Insufficient memory)") continue;
    const std::size_t at = lines[k - 1].find(mark);
    if (at == std::string::npos) return "";
    const std::size_t from = at + mark.size();
    return trimmed(lines[k - 1].substr(from, lines[k - 1].find(')', from) - from));
  }
  return "";
}

}  // namespace

// Address-space limits (ulimit -v of a batch system) across the range where
// the start-up, the Command file, the Auxiliary files, the first work files
// and the first statements take their memory. Wherever memory runs out, the
// run ends through its error exit: the storage report with the trace of where
// it ran out, exit code 1, no work file left (but the temporary LOG that the
// error exit names), and never an abort. The range is found by measuring, so
// that it follows the program's footprint: the lowest limit at which the
// sample completes, and the 2,500 KiB below it.
TEST(HostileRuns, AnAddressSpaceLimitEndsTheRunThroughItsErrorExit) {
  SKIP_UNDER_ASAN();
  std::map<std::string, long long> whole;
  {
    const LimitedRun free_run(0);
    ASSERT_EQ(free_run.run.code, 0) << free_run.run.out;
    whole = output_sizes(free_run.dir);
  }
  // Every limit above `ok` lets the sample complete as far as a step of 64 KiB tells.
  long long failing = 1024;
  long long ok = 1 << 20;
  ASSERT_EQ(LimitedRun(ok).run.code, 0);
  while (ok - failing > 64) {
    const long long mid = (failing + ok) / 2;
    (LimitedRun(mid).run.code == 0 ? ok : failing) = mid;
  }
  int started = 0;
  int out_of_memory = 0;
  std::set<std::string> traces;
  for (long long limit = ok - 2500; limit <= ok + 200; limit += 50) {
    SCOPED_TRACE("limit " + std::to_string(limit) + " KiB");
    const LimitedRun row(limit);
    const Outcome& run = row.run;
    // Below some limit the system cannot even load the program (or the shell
    // that starts it): nothing of it ran.
    if (run.code == 127 && !has(run.out, "(E-")) continue;
    ++started;
    ASSERT_TRUE(run.code == 0 || run.code == 1) << run.out;
    if (run.code == 0) {
      EXPECT_TRUE(has(run.out, kGood)) << run.out;
      EXPECT_EQ(output_sizes(row.dir), whole);
    } else {
      ++out_of_memory;
      EXPECT_TRUE(has(run.out, "(E-Insufficient memory)")) << run.out;
      EXPECT_TRUE(has(run.out, kFailed)) << run.out;
      const std::string trace = memory_trace(run.out);
      if (!trace.empty()) {
        traces.insert(trace);
        expect_in_order(run.out, {"%% Unable to allocate sufficient memory.", "(ERROR RETURN FROM ROUTINE: " +
                                      trace, "(E-Insufficient memory)", kFailed});
      }
    }
    for (const std::string& name : files_left(row.dir)) {
      if (name.rfind("vxx", 0) != 0) continue;
      EXPECT_TRUE(has(run.out, "(Output has also been written to log file '" + name + "'.)"))
          << name << "\n" << run.out;
    }
  }
  // The rows reach the program's own start-up and several steps after it.
  EXPECT_GE(started, 24);
  EXPECT_GE(out_of_memory, 16);
  EXPECT_GE(traces.size(), 4u) << ::testing::PrintToString(traces);
}
