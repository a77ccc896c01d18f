// Whole runs whose files another program takes away, or whose names lead
// nowhere to begin with: a LOG removed or replaced by another program in
// each LOG form, an output removed before the run opens it again, a file
// removed or replaced just as the run makes, holds or swaps it, a name
// whose folder does not exist or is a plain file, and a new file that does
// not take the first or the last byte of the record that proves it. The run
// says the true cause of each and claims nothing that is not so: no line
// says that its lines are in a LOG whose name leads elsewhere, and no guess
// at another application stands in for a cause the run knows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_files.h"

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// The program run in DIR with ARGS and the preload LIBRARY loaded, ENV set for it.
Outcome run_loaded(const ScratchDir& dir, const std::string& args, const char* library, const Environment& env) {
  return run_program_with(dir, args, "", [&] {
    setenv("LD_PRELOAD", library, 1);
    // A program built with the address sanitizer wants its own library first.
    setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  });
}

// The sample's Command file with LINE added at its end.
std::string sample_and(const ScratchDir& dir, const std::string& line) { return dir.read("sample.cmf") + line + "\n"; }

// What the explanation of a new file's failed opening guesses when it knows no cause.
constexpr char kGuess[] = "in another application";

}  // namespace

// Another program removes the LOG, or puts a file of its own under its name, while the run
// writes it, in each form of LOG: the terminal says so, ends with the failure, shows a LOG-only
// run's lines (the outputs named among them) read back from the run's own LOG, and no line says
// that the lines are under the LOG's name. The other program's file is left as it is.
TEST(TrueCauseRuns, ALogRemovedOrReplacedByAnotherProgramIsSaidSoInEveryLogForm) {
  struct Form {
    const char* name;
    std::string args;
    std::string statement;  // added to the Command file
    bool old_log = false;   // run.log holds an old version before the run
  };
  const Form forms[] = {
      {"-log", "-log run.log", ""},
      {"-lon", "-lon run.log", ""},
      {"-los", "-los run.log", ""},
      {"-log over an old version", "-log run.log", "", true},
      {"-los over an old version", "-los run.log", "", true},
      {"log file statement", "", "log file = run.log ;"},
      {"log only statement", "", "log only = run.log ;"},
      {"log only statement over an old version", "", "log only = run.log ;", true},
  };
  struct Act {
    const char* name;
    const char* act;
    const char* how;
    bool theirs_left;  // the other program's file stands under the LOG's name
  };
  const Act acts[] = {{"removed", "remove run.log", "its name now leads nowhere.", false},
                      {"replaced", "remake run.log theirs.txt", "its name now leads elsewhere.", true}};
  for (const Form& form : forms) {
    for (const Act& act : acts) {
      SCOPED_TRACE(std::string(form.name) + ", " + act.name);
      ScratchDir dir;
      write_sample(dir);
      dir.write("run.cmf", sample_and(dir, form.statement));
      dir.write("theirs.txt", "another program's file\n");
      if (form.old_log) dir.write("run.log", "the old version\n");
      const Outcome run = run_loaded(dir, "-cmf run.cmf " + form.args, OUTSIDE_ACTS_PRELOAD,
                                     {{"RUD_ACT_AT", "Set 'PRICEPART'"}, {"RUD_ACT", act.act}});
      EXPECT_EQ(run.code, 1) << run.out;
      // The lines of the run, the outputs named among them, then the cause and the result.
      expect_in_order(run.out, {"Set 'PRICEPART'", "(Opened, for writing, file 'summary.har'.)",
                                "**FILE 'run.log', WRITTEN BY THIS RUN:", act.how,
                                "(E-Output moved, removed or replaced during the run)", kFailed});
      for (const char* output : {"'sample.dis'", "'summary.har'", "'zonetext.txt'"}) {
        EXPECT_TRUE(has(run.out, output)) << output << "\n" << run.out;
      }
      EXPECT_EQ(last_result_good(run.out), false) << run.out;
      EXPECT_EQ(count_of(run.out, "**FILE 'run.log'"), 1u) << run.out;
      EXPECT_TRUE(logs_named(run.out).empty()) << run.out;
      EXPECT_EQ(dir.exists("run.log"), act.theirs_left);
      if (act.theirs_left) {
        EXPECT_EQ(dir.read("run.log"), "another program's file\n");
      }
    }
  }
}

// A run that fails for a cause of its own after another program removed its LOG says that too:
// a LOG-only run shows its lines, its error stands, and no line, nor the line to standard error
// of a run whose terminal failed at its result, says that they are in the LOG. A LOG named over
// an old file whose lines are still in the temporary LOG when the run fails is the same.
TEST(TrueCauseRuns, ALogRemovedInARunThatFailsOtherwiseIsSaidSoAndNotNamedAsHoldingItsLines) {
  struct Case {
    const char* name;
    std::string args;
    std::string library;
    Environment env;
    std::vector<std::string> said;  // in this order
    bool own_error;                 // the run failed for a cause of its own first
    const char* lost;               // the LOG removed
  };
  const Case cases[] = {
      {"a LOG-only run with an error of its own",
       "-cmf bad.cmf -los run.log",
       OUTSIDE_ACTS_PRELOAD,
       {{"RUD_ACT_AT", "Semantic error in Command file"}, {"RUD_ACT", "remove run.log"}},
       {"(Opened new file 'run.log'.)", "%% Semantic error in Command file statement",
        "(E-Errors found in \"extra\" statements on Command file)", "**FILE 'run.log', WRITTEN BY THIS RUN:",
        "its name now leads nowhere.", kFailed},
       true,
       "run.log"},
      {"a terminal that fails at the result line",
       "-cmf sample.cmf -log run.log",
       std::string(OUTSIDE_ACTS_PRELOAD) + ":" + SIGNAL_AT_LINE_PRELOAD,
       {{"RUD_ACT_AT", "Set 'PRICEPART'"}, {"RUD_ACT", "remove run.log"}, {"RUD_FULL_FROM", "terminated with an error"}},
       {"**FILE 'run.log', WRITTEN BY THIS RUN:", "(E-Output moved, removed or replaced during the run)",
        "The terminal output of this run failed (", "Its LOG file 'run.log' was moved, removed or replaced.)"},
       false,
       "run.log"},
      {"the temporary LOG of a LOG named over an old file",
       "-cmf nosuch.cmf -los old.log",
       OUTSIDE_ACTS_PRELOAD,
       {{"RUD_ACT_AT", "(Opening log file 'old.log')"}, {"RUD_ACT", "remove vxxx1.log"}},
       {"(Opening log file 'old.log')", "(E-Unable to open Command file)", "**FILE 'vxxx1.log', WRITTEN BY THIS RUN:",
        "its name now leads nowhere.", "(File 'old.log' is left as it was: this run's LOG was not put there.)",
        kFailed},
       true,
       "vxxx1.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("bad.cmf", axfiles::extras_write_bad_command_file());
    dir.write("old.log", "the old version\n");
    const Outcome run = run_loaded(dir, c.args, c.library.c_str(), c.env);
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, c.said);
    EXPECT_EQ(has(run.out, "E-Output moved"), !c.own_error) << run.out;
    EXPECT_TRUE(logs_named(run.out).empty()) << run.out;
    EXPECT_FALSE(has(run.out, "The LOG of this run is in file")) << run.out;
    EXPECT_FALSE(has(run.out, "is kept")) << run.out;
    EXPECT_FALSE(dir.exists(c.lost));
    EXPECT_EQ(dir.read("old.log"), "the old version\n");
  }
}

// Memory that runs out for good, after another program removed the LOG: the run's last words,
// written without memory, say that the LOG's name leads nowhere, and name no LOG as holding the
// lines.
TEST(TrueCauseRuns, MemoryThatRunsOutForGoodAfterTheLogWasRemovedNamesNoLogForItsLines) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  for (const char* form : {"-log run.log", "-los run.log"}) {
    SCOPED_TRACE(form);
    ScratchDir dir;
    write_sample(dir);
    const Outcome run = run_loaded(dir, std::string("-cmf sample.cmf ") + form,
                                   (std::string(OUTSIDE_ACTS_PRELOAD) + ":" + ALLOC_FAIL_PRELOAD).c_str(),
                                   {{"RUD_ACT_AT", "(Finished reading the command file.)"},
                                    {"RUD_ACT", "remove run.log"},
                                    {"RUD_ALLOCATIONS_FROM", "open:summary.har"},
                                    {"RUD_ALLOCATIONS_LEFT", "0"}});
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, {"**FILE 'run.log', WRITTEN BY THIS RUN:", "its name now leads nowhere.",
                              "(E-Insufficient memory)", kFailed});
    EXPECT_TRUE(logs_named(run.out).empty()) << run.out;
    EXPECT_FALSE(dir.exists("run.log"));
  }
}

// Memory that runs out for good after another program took the run's Report or store-inputs file
// from the place of its old version: the last words, written without memory, say what the name
// holds, and name no file as holding the run's Report or stored inputs.
TEST(TrueCauseRuns, MemoryThatRunsOutForGoodAfterAFileWasTakenFromItsPlaceNamesNoFileForIt) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's own allocator serves the program";
  struct Case {
    const char* file;
    const char* answers;  // of run.sti
    const char* act;
    std::vector<std::string> said;  // in this order
    const char* unsaid;
  };
  const Case cases[] = {
      {"run.rpt", "rpt\nrun.rpt\ncmf\nsample.cmf\n", "remove run.rpt",
       {"the new file that this run put in its place was removed by another program.",
        "(File 'run.rpt' is left as it was:", "(E-Insufficient memory)", kFailed},
       "The Report of this run is in file"},
      {"store.sti", "sif\nstore.sti\ncmf\nsample.cmf\n", "remake store.sti theirs.txt",
       {"the new file that this run put in its place was replaced by another", "(File 'store.sti' is another program's:",
        "its old version is left in file 'vxxx-", "(E-Insufficient memory)", kFailed},
       "Inputs are stored on file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.sti", c.answers);
    dir.write(c.file, "[Result]\nStatus = ok\n");
    dir.write("theirs.txt", "another program's file\n");
    const Outcome run = run_loaded(dir, "-sti run.sti",
                                   (std::string(OUTSIDE_ACTS_PRELOAD) + ":" + ALLOC_FAIL_PRELOAD).c_str(),
                                   {{"RUD_ACT_AT", std::string("left:") + c.file},
                                    {"RUD_ACT", c.act},
                                    {"RUD_ALLOCATIONS_FROM", "line:(ERROR RETURN FROM ROUTINE: MQOPCF)"},
                                    {"RUD_ALLOCATIONS_LEFT", "0"}});
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, c.said);
    EXPECT_FALSE(has(run.out, c.unsaid)) << run.out;
  }
}

// An output that another program removes before the run opens it again for more, or before
// the run opens the empty file it made to take the output's name as the new file: the run opens
// its own file, never the name, writes on, and says at its end that the name leads nowhere.
TEST(TrueCauseRuns, AnOutputRemovedBeforeTheRunOpensItAgainIsOpenedThroughTheRunsOwnFile) {
  struct Case {
    const char* output;
    const char* moment;
    const char* opened;  // the opening that follows the removal
  };
  const Case cases[] = {
      {"summary.har", "Set 'PRICEPART'", "(Opened, for writing, file 'summary.har'.)"},
      {"zonetext.txt", "Set 'PRICEPART'", "(Opened, for writing, file 'zonetext.txt'.)"},
      {"summary.har", "(Opened new file 'sample.dis'.)", "(Opened new file 'summary.har'.)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " at " + c.moment);
    ScratchDir dir;
    write_sample(dir);
    const Outcome run = run_loaded(dir, "-cmf sample.cmf", OUTSIDE_ACTS_PRELOAD,
                                   {{"RUD_ACT_AT", c.moment}, {"RUD_ACT", std::string("remove ") + c.output}});
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, {c.opened, std::string("**FILE '") + c.output + "', WRITTEN BY THIS RUN:",
                              "its name now leads nowhere.", "(E-Output moved, removed or replaced during the run)",
                              kFailed});
    EXPECT_FALSE(has(run.out, "UNABLE TO OPEN")) << run.out;
    EXPECT_FALSE(has(run.out, kGuess)) << run.out;
    EXPECT_FALSE(dir.exists(c.output));
  }
}

// A LOG, a Report, a store-inputs file or a data output named in a folder that does not exist,
// or under a plain file as if it were a folder: the run says so, never that the folder refused
// it, nor a guess. A Report that cannot be opened is not refused: the run goes on without one.
TEST(TrueCauseRuns, ANameWhoseFolderIsMissingOrAPlainFileIsSaidSo) {
  struct Case {
    const char* name;
    std::string args;
    const char* answers;  // the Stored-input file a.sti, when not empty
    const char* summary;  // the summary file's name in the Command file
    int code;
    std::vector<std::string> said;  // in this order
  };
  const std::string missing = "its folder 'nodir' does not exist.";
  const std::string plain = "its folder 'afile' is not a folder.";
  const Case cases[] = {
      {"-log in a missing folder", "-cmf sample.cmf -log nodir/run.log", "", "summary.har", 1,
       {"**UNABLE TO OPEN NEW FILE 'nodir/run.log'.", "Its folder 'nodir' does not exist.", kFailed}},
      {"-los in a missing folder", "-cmf sample.cmf -los nodir/run.log", "", "summary.har", 1,
       {"**UNABLE TO OPEN NEW FILE 'nodir/run.log'.", "Its folder 'nodir' does not exist.", kFailed}},
      {"-log under a plain file", "-cmf sample.cmf -log afile/run.log", "", "summary.har", 1,
       {"**UNABLE TO OPEN NEW FILE 'afile/run.log'.", "Its folder 'afile' is not a folder.", kFailed}},
      {"-log two folders under a plain file", "-cmf sample.cmf -log afile/sub/run.log", "", "summary.har", 1,
       {"**UNABLE TO OPEN NEW FILE 'afile/sub/run.log'.", "Its folder 'afile/sub' is not a folder.", kFailed}},
      {"a Report in a missing folder", "-sti a.sti", "rpt\nnodir/r.rpt\ncmf\nsample.cmf\n", "summary.har", 0,
       {"**UNABLE TO OPEN NEW FILE 'nodir/r.rpt'.", "Its folder 'nodir' does not exist.",
        "(Not writing a report file)", kGood}},
      {"a store-inputs file in a missing folder", "-sti a.sti", "sif\nnodir/s.sti\ncmf\nsample.cmf\n", "summary.har",
       1, {"**UNABLE TO OPEN NEW FILE 'nodir/s.sti'.", "Its folder 'nodir' does not exist.", kFailed}},
      {"a data output in a missing folder", "-cmf sample.cmf", "", "nodir/summary.har", 1,
       {"**UNABLE TO OPEN NEW FILE 'nodir/summary.har':", missing, "(E-Output cannot be held)", kFailed}},
      {"a data output under a plain file", "-cmf sample.cmf", "", "afile/summary.har", 1,
       {"**UNABLE TO OPEN NEW FILE 'afile/summary.har':", plain, "(E-Output cannot be held)", kFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("afile", "a plain file\n");
    if (*c.answers != '\0') dir.write("a.sti", c.answers);
    std::string cmf = dir.read("sample.cmf");
    cmf.replace(cmf.find("summary.har"), 11, c.summary);
    dir.write("sample.cmf", cmf);
    const Outcome run = run_program(dir, c.args, "");
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.said);
    EXPECT_FALSE(has(run.out, "folder refused")) << run.out;
    EXPECT_FALSE(has(run.out, "may not write its folder")) << run.out;
    EXPECT_FALSE(has(run.out, kGuess)) << run.out;
    EXPECT_EQ(dir.read("afile"), "a plain file\n");
  }
}

// A write that fails at the first byte written to a new unformatted file, the file mark before
// the record that proves it writable, or at the file mark of the file made afresh once the proof
// is deleted, fails the opening with the words for a new file that cannot be written, as a
// failure at the record's own bytes does.
TEST(TrueCauseRuns, AFailedWriteAtTheOuterBytesOfTheProofOfANewFileSaysTheFileCannotBeWritten) {
  // The bytes written to a new unformatted file as it is proved and made: the file mark (0), the
  // record's leading marker (1), its text "OPSEQ2" (2 to 7), its trailing marker (8), and the
  // file mark of the file made afresh (9).
  for (const char* file : {"summary.har", "vxxx1.exs", "vxxx1.rdt"}) {
    for (const int byte : {0, 9}) {
      SCOPED_TRACE(std::string(file) + " at byte " + std::to_string(byte));
      ScratchDir dir;
      write_sample(dir);
      const Outcome run = run_loaded(dir, "-cmf sample.cmf", SIGNAL_AT_LINE_PRELOAD,
                                     {{"RUD_FAIL_BYTE_OF", file}, {"RUD_FAIL_BYTE", std::to_string(byte)}});
      EXPECT_EQ(run.code, 1) << run.out;
      expect_in_order(run.out, {std::string("**UNABLE TO OPEN NEW FILE '") + file + "'.", "Unable to write to new file",
                                file, "is writing not permitted in this directory?", kFailed});
      EXPECT_FALSE(has(run.out, "This may be because")) << run.out;
    }
  }
}

namespace {

// The files of DIR made under a name of the run's own beside an output (vxxx-....new).
std::vector<std::string> own_files_beside(const ScratchDir& dir) {
  std::vector<std::string> own;
  for (const std::string& name : files_left(dir)) {
    if (name.starts_with("vxxx-") && name.ends_with(".new")) own.push_back(name);
  }
  return own;
}

}  // namespace

// Another program removes a file of the run's, or puts an unlocked file of its own in its place,
// at each moment the run makes, holds or swaps it: the old version of a LOG or Report held to be
// replaced, the new file made under the name or just put in the old version's place (a
// store-inputs file's too), the name of a data output found free. The run says what the other
// program did and fails, blames no lock that nobody holds and guesses at no other application,
// says that a name is left as it was, or holds no file, only where that is so, names where an
// old version it moved aside is left, and names a file as holding its LOG, Report or stored
// inputs only where it holds this run's.
TEST(TrueCauseRuns, AFileAnotherProgramTakesAsTheRunMakesHoldsOrSwapsItIsSaidSo) {
  constexpr char kOld[] = "the old version\n";
  constexpr char kTheirs[] = "another program's file\n";
  enum class Left { kNothing, kOld, kTheirs };
  struct Case {
    const char* name;
    std::string args;
    const char* file;  // the LOG, the Report or the data output acted on
    bool old;          // it has an old version before the run
    const char* at;
    const char* act;
    std::vector<std::string> said;  // in this order
    Left left;                      // what the name holds after the run
    bool old_beside = false;        // the old version is left in a file of the run's own beside it
  };
  const std::string log = "-cmf sample.cmf -log run.log";
  const std::string lon = "-cmf sample.cmf -lon run.log";
  const std::string report = "-sti run.sti";
  const std::string statement = "-cmf statement.cmf";
  const std::string prompted = "-sti prompted.sti";
  const char* const inputs = "(Taking inputs from a command file.)";
  const std::string old_removed = "its old version was removed by another program.";
  const std::string old_replaced = "its old version was replaced by another program's file, which is left there.";
  const std::string made_removed = "the new file that this run made there was removed by another program.";
  const std::string made_replaced = "the new file that this run made there was replaced by another";
  const std::string placed_removed = "the new file that this run put in its place was removed by another program.";
  const std::string placed_replaced = "the new file that this run put in its place was replaced by another";
  const std::string which_is_left = "program's file, which is left there.";
  const std::string astray = "(E-Output moved, removed or replaced during the run)";
  const std::string lost = "(E-New file removed or replaced by another program)";
  const Case cases[] = {
      {"a held old LOG removed before the swap", log, "run.log", true, inputs, "remove run.log",
       {"**UNABLE TO OPEN NEW FILE 'run.log':", old_removed, astray, "(No file 'run.log' is left:",
        "another program removed its old version.)", "(The LOG of this run is in file 'vxxx-", kFailed},
       Left::kNothing},
      {"a held old Report removed before the swap", report, "run.rpt", true, inputs, "remove run.rpt",
       {"**UNABLE TO OPEN NEW FILE 'run.rpt':", old_removed, astray, "(No file 'run.rpt' is left:",
        "(The Report of this run is in file 'vxxx-", kFailed},
       Left::kNothing},
      {"a held old LOG of a statement replaced right before the swap", statement, "run.log", true, "unlink:run.log",
       "remake run.log theirs.txt",
       {"**UNABLE TO OPEN NEW FILE 'run.log':", old_replaced, astray, "(File 'run.log' is another program's:",
        "it put a file of its own in place of its old version.)", "(The LOG of this run is in file 'vxxx-", kFailed},
       Left::kTheirs},
      {"a held old Report replaced before the swap", report, "run.rpt", true, inputs, "remake run.rpt theirs.txt",
       {"**UNABLE TO OPEN NEW FILE 'run.rpt':", old_replaced, astray, "(File 'run.rpt' is another program's:",
        "(The Report of this run is in file 'vxxx-", kFailed},
       Left::kTheirs},
      {"a new LOG removed as it is made", lon, "run.log", false, "new:run.log", "remove run.log",
       {"**UNABLE TO OPEN NEW FILE 'run.log':", made_removed, lost, "(No file 'run.log' is left:",
        "another program removed the file this run made there.)", kFailed},
       Left::kNothing},
      {"a new Report removed as it is made", report, "run.rpt", false, "new:run.rpt", "remove run.rpt",
       {"**UNABLE TO OPEN NEW FILE 'run.rpt':", made_removed, lost, "(No file 'run.rpt' is left:", kFailed},
       Left::kNothing},
      {"a new LOG replaced as it is made", log, "run.log", false, "made:run.log", "remake run.log theirs.txt",
       {"**UNABLE TO OPEN NEW FILE 'run.log':", made_replaced, which_is_left, lost,
        "(File 'run.log' is another program's:", "it put a file of its own in place of the one this run made.)",
        kFailed},
       Left::kTheirs},
      {"a new Report replaced as it is made", report, "run.rpt", false, "made:run.rpt", "remake run.rpt theirs.txt",
       {"**UNABLE TO OPEN NEW FILE 'run.rpt':", made_replaced, which_is_left, lost,
        "(File 'run.rpt' is another program's:", kFailed},
       Left::kTheirs},
      {"a LOG removed right after it took the old one's place", log, "run.log", true, "left:run.log",
       "remove run.log",
       {"**UNABLE TO OPEN NEW FILE 'run.log':", placed_removed, lost, "**FILE 'run.log', WRITTEN BY THIS RUN:",
        "(File 'run.log' is left as it was:", "another program took this run's file from its place.)", kFailed},
       Left::kOld},
      {"a Report removed right after it took the old one's place", report, "run.rpt", true, "left:run.rpt",
       "remove run.rpt",
       {"**UNABLE TO OPEN NEW FILE 'run.rpt':", placed_removed, lost, "(File 'run.rpt' is left as it was:", kFailed},
       Left::kOld},
      {"a LOG replaced right after it took the old one's place", log, "run.log", true, "left:run.log",
       "remake run.log theirs.txt",
       {"**UNABLE TO OPEN NEW FILE 'run.log':", placed_replaced, which_is_left,
        "Its old version is left in file 'vxxx-", lost, "(File 'run.log' is another program's:", "it put a file of its own in place of this run's;",
        "its old version is left in file 'vxxx-", kFailed},
       Left::kTheirs, true},
      {"a Report replaced right after it took the old one's place", report, "run.rpt", true, "left:run.rpt",
       "remake run.rpt theirs.txt",
       {"**UNABLE TO OPEN NEW FILE 'run.rpt':", placed_replaced, which_is_left, lost,
        "(File 'run.rpt' is another program's:", "its old version is left in file 'vxxx-", kFailed},
       Left::kTheirs, true},
      {"a store-inputs file replaced right after it took the old one's place", "-sti sif.sti", "store.sti", true,
       "left:store.sti", "remake store.sti theirs.txt",
       {"**UNABLE TO OPEN NEW FILE 'store.sti':", placed_replaced, which_is_left, lost,
        "(File 'store.sti' is another program's:", "its old version is left in file 'vxxx-", kFailed},
       Left::kTheirs, true},
      {"a data output removed as the run makes it to hold its name", "-cmf sample.cmf", "summary.har", false,
       "new:summary.har", "remove summary.har",
       {"**UNABLE TO OPEN NEW FILE 'summary.har':", made_removed, lost, kFailed},
       Left::kNothing},
      {"a data output's free name taken just before the run makes it", prompted, "out.har", false,
       "making:out.har", "remake out.har theirs.txt",
       {"**UNABLE TO OPEN NEW FILE 'out.har':", "another program made a file of its own there just before this run",
        "which is left there.", astray, kFailed},
       Left::kTheirs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("statement.cmf", sample_and(dir, "log file = run.log ;"));
    dir.write("run.sti", "rpt\nrun.rpt\ncmf\nsample.cmf\n");
    dir.write("sif.sti", "sif\nstore.sti\ncmf\nsample.cmf\n");
    dir.write("prompted.sti", std::string("\n") + kFileAnswers);
    dir.write("theirs.txt", kTheirs);
    if (c.old) dir.write(c.file, c.file == std::string("run.rpt") ? "[Result]\nStatus = ok\n" : kOld);
    const std::string old = dir.read(c.file);
    const Outcome run = run_loaded(dir, c.args, OUTSIDE_ACTS_PRELOAD, {{"RUD_ACT_AT", c.at}, {"RUD_ACT", c.act}});
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, c.said);
    for (const char* guess : {"another run or program holds", "Another run or program holds", kGuess,
                              "Unable to write to new file", "E-Unexpected input", "E-File in use"}) {
      EXPECT_FALSE(has(run.out, guess)) << guess << "\n" << run.out;
    }
    // What the folder holds under the name, and only that is said of it.
    const std::string name = std::string("'") + c.file + "'";
    EXPECT_EQ(dir.exists(c.file), c.left != Left::kNothing);
    if (c.left != Left::kNothing) {
      EXPECT_EQ(dir.read(c.file), c.left == Left::kOld ? old : std::string(kTheirs));
      EXPECT_FALSE(has(run.out, "(No file " + name + " is left")) << run.out;
    }
    EXPECT_EQ(has(run.out, "(File " + name + " is left as it was"), c.left == Left::kOld) << run.out;
    // The old version moved aside is named where it is, which holds it whole.
    const std::vector<std::string> beside = own_files_beside(dir);
    if (c.old_beside) {
      ASSERT_EQ(beside.size(), 1u);
      EXPECT_EQ(dir.read(beside[0]), old);
      EXPECT_TRUE(has(run.out, "its old version is left in file '" + beside[0] + "'.)")) << run.out;
    }
    // A file named as holding the run's LOG or Report holds this run's, with its failure.
    for (const std::string& held : names_after(run.out, "The LOG of this run is in file")) {
      EXPECT_TRUE(has(dir.read(held), "This VANTREX log file was created")) << held;
      EXPECT_TRUE(has(dir.read(held), "(ERROR RETURN FROM ROUTINE: Main Program)")) << held;
    }
    for (const std::string& held : logs_named(run.out)) {
      EXPECT_TRUE(has(dir.read(held), "(ERROR RETURN FROM ROUTINE: Main Program)")) << held;
    }
    for (const std::string& held : names_after(run.out, "The Report of this run is in file")) {
      EXPECT_TRUE(has(dir.read(held), "Status = error")) << held;
    }
    for (const std::string& held : names_after(run.out, "Inputs are stored on file")) {
      EXPECT_TRUE(has(dir.read(held), "sample.cmf")) << held;
    }
  }
}
