// Whole runs in a folder that other programs and people share: a name the
// run made swapped for a link to its input, removed and remade by another
// run, removed or added to by another program once written; output names
// that are links, FIFOs or devices; an output that another program holds;
// an old output's name wanted by another run or user while the run replaces
// it, or one that the run may not replace; a file system without locks. The
// moment another program acts comes from inside the run
// (outside_acts_preload), so that each race is certain. A run writes only
// the files it made, never replaces what a name leads to, and reports
// success only when its outputs are where it wrote them.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/deadline.h"
#include "support/process_counts.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_files.h"

namespace {

namespace fs = std::filesystem;

// The line printed after the sample run has made its outputs and before it
// writes them: another program acts then.
constexpr char kPassBegins[] = "--->  Beginning the preliminary pass";
// The first line printed after the sample run has written the text file for
// the last time.
constexpr char kLastWritten[] = "Formula for 'rTO'";

// The program run in DIR with ARGS and the outside acts loaded, ENV set for it; a run that
// has not ended within a minute is stopped (a wait for ever is a failure too).
Outcome run_with(const ScratchDir& dir, const std::string& args,
                 const std::vector<std::pair<std::string, std::string>>& env) {
  return run_program_with(dir, args, "", [&] {
    setenv("LD_PRELOAD", OUTSIDE_ACTS_PRELOAD, 1);
    // A program built with the address sanitizer wants its own library first.
    setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    alarm(60);
  });
}

fs::file_type type_of(const ScratchDir& dir, const std::string& name) {
  std::error_code ec;
  return fs::symlink_status(dir.path() / name, ec).type();
}

// A lock on the file NAME in DIR, taken here as another program would take it.
struct LockHeld {
  int fd;
  LockHeld(const ScratchDir& dir, const std::string& name, int how)
      : fd(open((dir.path() / name).c_str(), O_RDONLY)) {
    EXPECT_EQ(flock(fd, how | LOCK_NB), 0);
  }
  ~LockHeld() { close(fd); }
};

const std::vector<std::string> kOutputs = {"sample.dis", "summary.har", "zonetext.txt"};

TEST(SharedFolderRuns, ARunWritesOnlyWhatItMadeAndReportsSuccessOnlyForOutputsInPlace) {
  struct Case {
    const char* name;
    // Before the run: the folder holds the sample and the outputs of a first run.
    std::function<void(const ScratchDir&)> before;
    std::string args;
    std::vector<std::pair<std::string, std::string>> env;
    int code;
    std::vector<std::string> said;  // in this order
    // What must be as it was (the file's bytes before the run) or as the case made it.
    std::vector<std::string> unchanged;
    std::vector<std::pair<std::string, fs::file_type>> types;
  };
  // The name NAME takes the place of the first run's file of that name.
  const auto link = [](const char* target, const char* name) {
    return [=](const ScratchDir& dir) {
      fs::remove(dir.path() / name);
      fs::create_symlink(target, dir.path() / name);
    };
  };
  const auto fifo = [](const char* name) {
    return [=](const ScratchDir& dir) {
      fs::remove(dir.path() / name);
      ASSERT_EQ(mkfifo((dir.path() / name).c_str(), 0600), 0);
    };
  };
  const Case cases[] = {
      {"a made name swapped for a link to the input",
       nullptr,
       "-cmf sample.cmf",
       {{"RUD_ACT_AT", kPassBegins}, {"RUD_ACT", "symlink basedata.har summary.har"}},
       1,
       {"**FILE 'summary.har', WRITTEN BY THIS RUN:", "its name now leads elsewhere.",
        "(E-Output moved, removed or replaced during the run)", kFailed},
       {"basedata.har"},
       {{"summary.har", fs::file_type::symlink}}},
      {"a made name swapped for a hard link to the input",
       nullptr,
       "-cmf sample.cmf",
       {{"RUD_ACT_AT", kPassBegins}, {"RUD_ACT", "hardlink basedata.har zonetext.txt"}},
       1,
       {"**FILE 'zonetext.txt', WRITTEN BY THIS RUN:", "its name now leads elsewhere.", kFailed},
       {"basedata.har"},
       {}},
      {"a made name removed and made again by another run",
       nullptr,
       "-cmf sample.cmf",
       {{"RUD_ACT_AT", kPassBegins}, {"RUD_ACT", "remake summary.har theirs.har"}},
       1,
       {"**FILE 'summary.har', WRITTEN BY THIS RUN:", "its name now leads elsewhere.", kFailed},
       {"theirs.har"},
       {}},
      {"a made file removed once written",
       nullptr,
       "-cmf sample.cmf",
       {{"RUD_ACT_AT", kLastWritten}, {"RUD_ACT", "remove zonetext.txt"}},
       1,
       {"**FILE 'zonetext.txt', WRITTEN BY THIS RUN:", "its name now leads nowhere.",
        "(E-Output moved, removed or replaced during the run)", kFailed},
       {},
       {}},
      {"a made file added to once written",
       nullptr,
       "-cmf sample.cmf",
       {{"RUD_ACT_AT", kLastWritten}, {"RUD_ACT", "append zonetext.txt"}},
       1,
       {"**FILE 'zonetext.txt', WRITTEN BY THIS RUN:", "another program has changed it.", kFailed},
       {},
       {}},
      {"the Display file's name a link to another file",
       link("other.txt", "sample.dis"),
       "-cmf sample.cmf",
       {},
       1,
       {"**UNABLE TO OPEN NEW FILE 'sample.dis':", "the name is a symbolic link, not a plain file.",
        "(E-Output name is not a plain file)", kFailed},
       {"other.txt", "summary.har", "zonetext.txt"},
       {{"sample.dis", fs::file_type::symlink}}},
      {"an output's name a FIFO",
       fifo("zonetext.txt"),
       "-cmf sample.cmf",
       {},
       1,
       {"**UNABLE TO OPEN NEW FILE 'zonetext.txt':", "the name is a FIFO, not a plain file.", kFailed},
       {"sample.dis", "summary.har"},
       {{"zonetext.txt", fs::file_type::fifo}}},
      {"the LOG's name a FIFO",
       fifo("run.log"),
       "-cmf sample.cmf -lon run.log",
       {},
       1,
       {"**UNABLE TO OPEN NEW FILE 'run.log':", "the name is a FIFO, not a plain file.", kFailed},
       {"sample.dis", "summary.har", "zonetext.txt"},
       {{"run.log", fs::file_type::fifo}}},
      // Found free, then made by another run before this one makes it: the other run's file.
      {"the LOG's free name taken by another run just before the run makes it",
       nullptr,
       "-cmf sample.cmf -lon run.log",
       {{"RUD_ACT_AT", "making:run.log"}, {"RUD_ACT", "take run.log"}},
       1,
       {"**UNABLE TO OPEN FILE 'run.log': another run or program holds it.", "(E-File in use by another run)",
        kFailed},
       {"sample.dis", "summary.har", "zonetext.txt"},
       {{"run.log", fs::file_type::regular}}},
      {"a file system that offers no locks",
       nullptr,
       "-cmf sample.cmf -log run.log",
       {{"RUD_FLOCK_ENOLCK", "1"}},
       0,
       {"(File 'vxxx1.log' cannot be locked: the file system there offers no locks,",
        "so the files of this run there are not locked against other runs.)", kGood},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    ASSERT_EQ(run_program(dir, "-cmf sample.cmf", "").code, 0);
    dir.write("other.txt", "keep\n");
    dir.write("theirs.har", dir.read("summary.har"));
    if (c.before) c.before(dir);
    std::vector<std::string> was;
    for (const std::string& name : c.unchanged) was.push_back(dir.read(name));
    const Outcome run = run_with(dir, c.args, c.env);
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.said);
    for (std::size_t k = 0; k < c.unchanged.size(); ++k) {
      EXPECT_EQ(dir.read(c.unchanged[k]), was[k]) << c.unchanged[k];
    }
    for (const auto& [name, type] : c.types) EXPECT_EQ(type_of(dir, name), type) << name;
    // Each case acts on one output, named once with what became of it.
    EXPECT_LE(count_of(run.out, "WRITTEN BY THIS RUN:"), 1U) << run.out;
    // The other run's file, made from a first run's summary, is left whole.
    if (std::string(c.name).find("another run") != std::string::npos) {
      EXPECT_EQ(dir.read("summary.har"), dir.read("theirs.har"));
    }
    if (c.code == 0) {
      EXPECT_EQ(count_of(run.out, "cannot be locked"), 1U) << run.out;
      EXPECT_EQ(count_of(dir.read("run.log"), "cannot be locked"), 1U);
    }
  }
}

// A LOG, Report or Display file whose name is a symbolic link to a file of the user's is refused
// as a link, as any name of a new file is, and the link and its file are left as they were: at a
// prompt in recovery mode the name is asked for again and the run goes on under the next one.
TEST(SharedFolderRuns, ALogReportOrDisplayFileNamedByALinkIsRefusedAndTheLinkLeftAsItWas) {
  struct Case {
    const char* name;
    std::string args;
    std::string answers;
    std::vector<std::string> links;
    int code;
    std::vector<std::string> said;  // in this order
  };
  const auto refused = [](const std::string& name) {
    return std::vector<std::string>{"**UNABLE TO OPEN NEW FILE '" + name + "':",
                                    "the name is a symbolic link, not a plain file."};
  };
  const std::string again = "Do you wish to enter a different file name?";
  std::vector<std::string> asked_again;
  for (const char* name : {"run.log", "run.rpt", "out.dis"}) {
    const std::vector<std::string> lines = refused(name);
    asked_again.insert(asked_again.end(), lines.begin(), lines.end());
    asked_again.push_back(again);
  }
  asked_again.push_back(kGood);
  std::vector<std::string> log_refused = refused("run.log");
  log_refused.push_back(kFailed);
  const Case cases[] = {
      {"each at its prompt, recovery mode", "",
       "log\nrun.log\ny\nnew.log\nrpt\nrun.rpt\ny\nnew.rpt\n\nout.dis\ny\nnew.dis\nbasedata.har\nout.har\n\n",
       {"run.log", "run.rpt", "out.dis"}, 0, asked_again},
      {"the LOG named on the command line", "-cmf sample.cmf -log run.log", "", {"run.log"}, 1, log_refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("other.txt", "keep\n");
    for (const std::string& name : c.links) fs::create_symlink("other.txt", dir.path() / name);
    const Outcome run = run_program(dir, c.args, c.answers);
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.said);
    for (const std::string& name : c.links) {
      EXPECT_EQ(type_of(dir, name), fs::file_type::symlink) << name;
      EXPECT_EQ(fs::read_symlink(dir.path() / name), "other.txt") << name;
    }
    EXPECT_EQ(dir.read("other.txt"), "keep\n");
  }
}

// Another program puts a link under each name the run makes for itself,
// right after it is made, or removes one; puts other data under a converted
// copy and the copy back after the run has read it; makes an output name a
// folder, keeps the run from opening an old output, or takes a free output
// name as another run would, right before the run replaces its first old
// output; tries to take an old output's name while the run replaces it, or
// renames a file of its own over the old version right before.
// The run reaches the files it made only through its own descriptors, and
// settles every output before it changes any: the file under a swapped name
// keeps its bytes, the results come from the run's own data, and a refused
// run leaves every old output as it was.
TEST(SharedFolderRuns, ARunUsesItsOwnFilesThroughItsDescriptorsAndSettlesEveryOutputFirst) {
  struct Case {
    std::string name;
    std::function<void(const ScratchDir&)> before;
    std::vector<std::pair<std::string, std::string>> env;
    int code;
    std::vector<std::string> said;  // in this order
    std::vector<std::string> unchanged;
    std::vector<std::pair<std::string, fs::file_type>> types;
    // The run's results are those of the first run, on the same data.
    bool results = false;
    // Lines the run must not print.
    std::vector<std::string> unsaid = {};
    // Files that must hold what another file holds: (name, the other's name).
    std::vector<std::pair<std::string, std::string>> same = {};
  };
  std::vector<Case> cases;
  for (const char* work : {"vxxx1.log", "vxxx1.el2", "vxxx1.exs", "vxxx1.inx", "vxxx1.rdt"}) {
    for (const char* how : {"hardlink", "symlink"}) {
      const std::string file(work);
      cases.push_back({file + " swapped for a " + how + " to another file right after its making",
                       nullptr,
                       {{"RUD_ACT_AT", "made:" + file}, {"RUD_ACT", std::string(how) + " precious.har " + file}},
                       1,
                       {"**FILE '" + file + "', WRITTEN BY THIS RUN:", "its name now leads elsewhere.",
                        "(What it leads to now was not written by this run.)", kFailed},
                       {"precious.har", "basedata.har"},
                       {{file, how == std::string("symlink") ? fs::file_type::symlink : fs::file_type::regular}}});
    }
  }
  // A work file that the run reaches through its own descriptor only: its name gone is no
  // fault, and its deletion at the end finds nothing left to delete.
  cases.push_back({"vxxx1.el2 removed right after its making",
                   nullptr,
                   {{"RUD_ACT_AT", "made:vxxx1.el2"}, {"RUD_ACT", "remove @"}},
                   0,
                   {kGood},
                   {"basedata.har"},
                   {},
                   true});
  cases.push_back({"a converted copy swapped for other data and put back after the run read it",
                   [](const ScratchDir& dir) {
                     dir.write("basedata.har", kavenor_framed(dir, "basedata.har"));
                     fs::create_directory(dir.path() / "tmp");
                     fs::create_directory(dir.path() / "theirs");
                     axfiles::DataOptions other;
                     other.seed = 2;
                     axfiles::write_base_data(dir.path() / "theirs", other);
                   },
                   {{"TEMP", "tmp"},
                    {"RUD_ACT_AT", "made:0003.tmv"},
                    {"RUD_ACT", "hardlink @ tmp/kept.tmv"},
                    {"RUD_ACT2_AT", "[Converted Kavenor file"},
                    {"RUD_ACT2", "remake @ theirs/basedata.har"},
                    {"RUD_ACT3_AT", "Writing 'rTMS'"},
                    {"RUD_ACT3", "hardlink tmp/kept.tmv @"}},
                   0,
                   {"[Converted Kavenor file \"basedata.har\" to Ostry file", kGood},
                   {"basedata.har", "theirs/basedata.har"},
                   {},
                   true});
  // A converted copy's name whose empty file another program removes as it is made is passed
  // over for the next.
  cases.push_back({"a converted copy's name removed by another program as it is made",
                   [](const ScratchDir& dir) {
                     dir.write("basedata.har", kavenor_framed(dir, "basedata.har"));
                     fs::create_directory(dir.path() / "tmp");
                   },
                   {{"TEMP", "tmp"}, {"RUD_ACT_AT", "new:.tmv"}, {"RUD_ACT", "remove @"}},
                   0,
                   {"[Converted Kavenor file \"basedata.har\" to Ostry file", kGood},
                   {"basedata.har"},
                   {},
                   true});
  // A data file and the Display file, which the refused run never opened and does not name
  // as unfinished.
  for (const std::string folder : {"summary.har", "sample.dis"}) {
    std::vector<std::string> others;
    for (const std::string& name : kOutputs) {
      if (name != folder) others.push_back(name);
    }
    cases.push_back({"an output name that is a folder: " + folder,
                     [folder](const ScratchDir& dir) {
                       fs::remove(dir.path() / folder);
                       fs::create_directory(dir.path() / folder);
                     },
                     {},
                     1,
                     {"**UNABLE TO OPEN NEW FILE '" + folder + "':", "the name is a folder, not a plain file.",
                      "(E-Output name is not a plain file)", kFailed},
                     others,
                     {{folder, fs::file_type::directory}}});
  }
  cases.push_back({"an old output the run cannot open to hold",
                   nullptr,
                   {{"RUD_REFUSE_OPEN", "summary.har"}},
                   1,
                   {"**UNABLE TO OPEN NEW FILE 'summary.har':", "its old version cannot be opened to hold it.",
                    "(IOSTAT value is " + std::to_string(EACCES) + ".)", "(E-Output cannot be held)", kFailed},
                   {"sample.dis", "summary.har", "zonetext.txt"},
                   {}});
  cases.push_back({"a free output name that another run wants once the run has held its outputs",
                   [](const ScratchDir& dir) { fs::remove(dir.path() / "zonetext.txt"); },
                   {{"RUD_ACT_AT", "unlink:sample.dis"}, {"RUD_ACT", "take zonetext.txt"}},
                   0,
                   {"(Existing file 'sample.dis' has been deleted.)", kGood},
                   {"basedata.har"},
                   {},
                   true});
  // The old version of an output is replaced in one step: its name never
  // leads nowhere, so another run, or another user who keeps trying to take
  // it, never gets it; and the file that another program renames over the
  // old version right before the run replaces it stays.
  const std::string deleted = "(Existing file 'sample.dis' has been deleted.)";
  cases.push_back({"an old output's name taken by another run as soon as it is free",
                   nullptr,
                   {{"RUD_ACT_AT", "left:sample.dis"}, {"RUD_ACT", "take sample.dis"}},
                   0,
                   {deleted, kGood},
                   {"basedata.har"},
                   {{"sample.dis", fs::file_type::regular}},
                   true});
  cases.push_back({"an old output's name taken by another user's symbolic link as soon as it is free",
                   nullptr,
                   {{"RUD_ACT_AT", "left:sample.dis"}, {"RUD_ACT", "trysymlink precious.har sample.dis"}},
                   0,
                   {deleted, kGood},
                   {"basedata.har", "precious.har"},
                   {{"sample.dis", fs::file_type::regular}},
                   true});
  cases.push_back({"an old output's name taken by another run between the test record and the new file",
                   nullptr,
                   {{"RUD_ACT_AT", "left:sample.dis"},
                    {"RUD_ACT", "remove none"},
                    {"RUD_ACT2_AT", "left:sample.dis"},
                    {"RUD_ACT2", "take sample.dis"}},
                   0,
                   {deleted, kGood},
                   {"basedata.har"},
                   {{"sample.dis", fs::file_type::regular}},
                   true});
  // Where two names cannot be swapped (a file system that answers EINVAL), the old version is
  // replaced by a plain rename of the run's file over its name.
  cases.push_back({"an old output on a file system that cannot swap two names",
                   nullptr,
                   {{"RUD_EXCHANGE_FAILS", std::to_string(EINVAL)}},
                   0,
                   {deleted, kGood},
                   {"basedata.har"},
                   {{"sample.dis", fs::file_type::regular}},
                   true});
  cases.push_back({"a file renamed over the old output the run holds right before the run replaces it",
                   nullptr,
                   {{"RUD_ACT_AT", "unlink:sample.dis"}, {"RUD_ACT", "hardlink precious.har sample.dis"}},
                   1,
                   {"**UNABLE TO OPEN NEW FILE 'sample.dis':",
                    "its old version was replaced by another program's file, which is left there.",
                    "(E-Output moved, removed or replaced during the run)", kFailed},
                   {"basedata.har", "precious.har", "summary.har", "zonetext.txt"},
                   {{"sample.dis", fs::file_type::regular}},
                   false,
                   {"has been deleted."},
                   {{"sample.dis", "precious.har"}}});
  // The name of the run's own new file cannot be used up or planted in
  // advance; a file put under it once made never takes an output's place,
  // and the run names what happened. The empty file of a free output name,
  // or of a temporary name, that another program locks before the run can is
  // not left behind.
  cases.push_back({"every numbered name vxxx1.new to vxx99.new taken by a file left there",
                   [](const ScratchDir& dir) {
                     for (int n = 1; n <= 99; ++n) {
                       dir.write((n < 10 ? "vxxx" : "vxx") + std::to_string(n) + ".new", "left\n");
                     }
                   },
                   {},
                   0,
                   {deleted, kGood},
                   {"basedata.har", "vxxx1.new", "vxx99.new"},
                   {},
                   true});
  const std::vector<std::string> outputs_and_precious = {"precious.har", "sample.dis", "summary.har",
                                                         "zonetext.txt"};
  const std::vector<std::string> lost = {"**UNABLE TO OPEN NEW FILE 'sample.dis':",
                                         "the new file that this run made to take its place,"};
  const std::string lost_error = "(E-New file removed or replaced by another program)";
  cases.push_back({"the run's own new file swapped for a link to another file right after its making",
                   nullptr,
                   {{"RUD_ACT_AT", "made:.new"}, {"RUD_ACT", "hardlink precious.har @"}},
                   1,
                   {lost[0], lost[1], "was replaced by another program's file, which is left there.", lost_error,
                    kFailed},
                   outputs_and_precious,
                   {},
                   false,
                   {"has been deleted."}});
  cases.push_back({"the run's own new file swapped for a link to another file right before the swap",
                   nullptr,
                   {{"RUD_ACT_AT", "made:.new"},
                    {"RUD_ACT", "remove none"},
                    {"RUD_ACT2_AT", "unlink:sample.dis"},
                    {"RUD_ACT2", "hardlink precious.har @"}},
                   1,
                   {lost[0], lost[1], "was replaced by another program's file, which is left there.", lost_error,
                    kFailed},
                   outputs_and_precious,
                   {},
                   false,
                   {"has been deleted."}});
  // Also where two names cannot be swapped: the run's own file that another program removes
  // right before the plain rename is named as removed, not taken for a name found free.
  const std::vector<std::pair<std::string, std::string>> no_swap_removes = {
      {"RUD_EXCHANGE_FAILS", std::to_string(EINVAL)},
      {"RUD_ACT_AT", "made:.new"},
      {"RUD_ACT", "remove none"},
      {"RUD_ACT2_AT", "unlink:sample.dis"},
      {"RUD_ACT2", "remove @"}};
  for (const bool swaps : {true, false}) {
    cases.push_back({swaps ? "the run's own new file removed before the swap"
                           : "the run's own new file removed right before the rename, names not swappable",
                     nullptr,
                     swaps ? std::vector<std::pair<std::string, std::string>>{{"RUD_ACT_AT", "made:.new"},
                                                                              {"RUD_ACT", "remove @"}}
                           : no_swap_removes,
                     1,
                     {lost[0], lost[1], "was removed by another program.", lost_error, kFailed},
                     outputs_and_precious,
                     {},
                     false,
                     {"has been deleted.", "another run or program holds it"}});
  }
  cases.push_back({"the old output removed from the run's own name right after the swap",
                   nullptr,
                   {{"RUD_ACT_AT", "made:.new"},
                    {"RUD_ACT", "remove none"},
                    {"RUD_ACT2_AT", "left:sample.dis"},
                    {"RUD_ACT2", "remove @"}},
                   0,
                   {deleted, kGood},
                   {"basedata.har"},
                   {},
                   true});
  // The run's own name, or a temporary name, whose file another program locks or removes as it
  // is made is given up for a fresh one.
  struct Taking {
    const char* how;
    const char* act;
  };
  const Taking takings[] = {{"locked", "lock @"}, {"removed", "remove @"}};
  for (const Taking& t : takings) {
    cases.push_back({std::string("the run's own new file ") + t.how + " by another program as it is made",
                     nullptr,
                     {{"RUD_ACT_AT", "new:.new"}, {"RUD_ACT", t.act}},
                     0,
                     {deleted, kGood},
                     {"basedata.har"},
                     {},
                     true});
    cases.push_back({std::string("a temporary name's empty file ") + t.how + " by another program as it is made",
                     nullptr,
                     {{"RUD_ACT_AT", "new:vxxx1.el2"}, {"RUD_ACT", t.act}},
                     0,
                     {deleted, kGood},
                     {"basedata.har"},
                     {{"vxxx1.el2", fs::file_type::not_found}},
                     true});
  }
  // An old version found and gone before the run's own file takes its place: nothing was
  // deleted, and the new file is made under the free name. The sequential opener's old output,
  // and the direct-access opener's: the element store's plain temporary name, the one left
  // when every numbered one is taken.
  cases.push_back({"an old output removed once the run's own file for its place is made",
                   nullptr,
                   {{"RUD_ACT_AT", "made:.new"}, {"RUD_ACT", "remove sample.dis"}},
                   0,
                   {kGood},
                   {"basedata.har"},
                   {},
                   true,
                   {deleted}});
  cases.push_back({"an old direct-access file removed once the run's own file for its place is made",
                   [](const ScratchDir& dir) {
                     for (int n = 1; n <= 99; ++n) {
                       dir.write((n < 10 ? "vxxx" : "vxx") + std::to_string(n) + ".el2", "left\n");
                     }
                     dir.write("vxxxx.el2", "left\n");
                   },
                   {{"RUD_ACT_AT", "made:.new"}, {"RUD_ACT", "remove vxxxx.el2"}},
                   0,
                   {kGood},
                   {"basedata.har", "vxxx1.el2", "vxx99.el2"},
                   {},
                   true,
                   {"(Existing file 'vxxxx.el2' has been deleted.)"}});
  // The direct-access opener's plain temporary name, found free, then made by another run
  // before this one makes it: the other run's file, left as it was.
  cases.push_back({"a free direct-access file's name taken by another run just before the run makes it",
                   [](const ScratchDir& dir) {
                     for (int n = 1; n <= 99; ++n) {
                       dir.write((n < 10 ? "vxxx" : "vxx") + std::to_string(n) + ".el2", "left\n");
                     }
                   },
                   {{"RUD_ACT_AT", "making:vxxxx.el2"}, {"RUD_ACT", "take @"}},
                   1,
                   {"**UNABLE TO OPEN FILE 'vxxxx.el2': another run or program holds it.",
                    "(E-File in use by another run)", kFailed},
                   {"basedata.har", "vxxx1.el2", "vxx99.el2"},
                   {{"vxxxx.el2", fs::file_type::regular}}});
  cases.push_back({"a free output name's empty file locked by another program as it is made",
                   [](const ScratchDir& dir) { fs::remove(dir.path() / "sample.dis"); },
                   {{"RUD_ACT_AT", "new:sample.dis"}, {"RUD_ACT", "lock @"}},
                   1,
                   {"**UNABLE TO OPEN FILE 'sample.dis': another run or program holds it.",
                    "(E-File in use by another run)", kFailed},
                   {"basedata.har", "summary.har", "zonetext.txt"},
                   {{"sample.dis", fs::file_type::not_found}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    ASSERT_EQ(run_program(dir, "-cmf sample.cmf", "").code, 0);
    const std::string summary = content_without_stamps(dir, "summary.har");
    const std::string zonetext = content_without_stamps(dir, "zonetext.txt");
    const std::string display = dir.read("sample.dis");
    dir.write("precious.har", dir.read("basedata.har"));
    if (c.before) c.before(dir);
    std::vector<std::string> was;
    for (const std::string& name : c.unchanged) was.push_back(dir.read(name));
    const std::vector<std::string> there = files_left(dir);
    const Outcome run = run_with(dir, "-cmf sample.cmf", c.env);
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.said);
    for (const std::string& line : c.unsaid) EXPECT_FALSE(has(run.out, line)) << line << "\n" << run.out;
    for (std::size_t k = 0; k < c.unchanged.size(); ++k) {
      EXPECT_EQ(dir.read(c.unchanged[k]), was[k]) << c.unchanged[k];
    }
    for (const auto& [name, type] : c.types) EXPECT_EQ(type_of(dir, name), type) << name;
    // A file the run never opened is never asked after.
    EXPECT_FALSE(has(run.out, "INQUIRE ERROR")) << run.out;
    for (const auto& [name, other] : c.same) EXPECT_TRUE(dir.read(name) == dir.read(other)) << name;
    if (c.results) {
      EXPECT_EQ(content_without_stamps(dir, "summary.har"), summary);
      EXPECT_EQ(content_without_stamps(dir, "zonetext.txt"), zonetext);
      EXPECT_EQ(dir.read("sample.dis").size(), display.size());
    }
    // A name the run made for itself is gone, or named by the run.
    for (const std::string& name : files_left(dir)) {
      if (name.starts_with("vxx") && std::ranges::count(there, name) == 0) {
        EXPECT_TRUE(has(run.out, "'" + name + "'")) << name;
      }
    }
  }
}

// The user who runs the program in the rows that play two users, and the
// other user is root (the test's own); a third user owns a file of a row
// that root runs.
constexpr uid_t kRunner = 65534;
constexpr uid_t kThirdUser = 65533;

void become_runner() {
  if (setgroups(0, nullptr) != 0 || setgid(kRunner) != 0 || setuid(kRunner) != 0) _exit(126);
}

// True when the runner reaches the program and may write the folder DIR.
bool runner_reaches(const ScratchDir& dir) {
  const pid_t probe = fork();
  if (probe == 0) {
    become_runner();
    _exit(access(RUDMOKA_EXE, X_OK) == 0 && access(dir.path().c_str(), W_OK | X_OK) == 0 ? 0 : 1);
  }
  return wait_child(probe, Deadline()).code() == 0;
}

// Another user's old output in a sticky folder that both share (as /tmp),
// and an old output in a folder the run may not write: the run may not
// replace them, and is refused at its hold with the reason, before any old
// output changes; so is a new output there, whose file it may not make. An
// old output that the run may write and replace but not read (mode 0200)
// is replaced without being read. Root may replace any
// file, so the run is made as another user; root plays the other user. A
// run as root replaces a third user's old output in another user's sticky
// folder.
TEST(SharedFolderRuns, AnOldOutputTheRunMayNotReplaceRefusesItAtTheHoldAndOneItMayNotReadIsReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "plays two users, which needs root (to give files to each)";
  struct Case {
    const char* name;
    std::string zonetext;  // the text file's name in the Command file
    // After the first run, with every file the runner's and the folder open to all.
    std::function<void(const ScratchDir&)> before;
    int code;
    std::vector<std::string> said;  // in this order
    std::vector<std::string> unchanged;
    bool as_root = false;  // the run is root's, not the runner's
  };
  const Case cases[] = {
      {"another user's old output in a sticky folder",
       "zonetext.txt",
       [](const ScratchDir& dir) {
         chmod(dir.path().c_str(), 01777);
         ASSERT_EQ(chown((dir.path() / "zonetext.txt").c_str(), 0, 0), 0);
         chmod((dir.path() / "zonetext.txt").c_str(), 0666);
       },
       1,
       {"**UNABLE TO OPEN NEW FILE 'zonetext.txt':",
        "its old version cannot be replaced:", "it is another user's, in a sticky folder.",
        "(E-Output cannot be held)", kFailed},
       {"sample.dis", "summary.har", "zonetext.txt"}},
      {"an old output in a folder the run may not write",
       "out/zonetext.txt",
       [](const ScratchDir& dir) {
         ASSERT_EQ(chown((dir.path() / "out").c_str(), 0, 0), 0);
         chmod((dir.path() / "out").c_str(), 0755);
       },
       1,
       {"**UNABLE TO OPEN NEW FILE 'out/zonetext.txt':",
        "its old version cannot be replaced:", "this run may not write its folder.",
        "(E-Output cannot be held)", kFailed},
       {"sample.dis", "summary.har", "out/zonetext.txt"}},
      {"a new output in a folder the run may not write",
       "out/zonetext.txt",
       [](const ScratchDir& dir) {
         fs::remove(dir.path() / "out/zonetext.txt");
         ASSERT_EQ(chown((dir.path() / "out").c_str(), 0, 0), 0);
         chmod((dir.path() / "out").c_str(), 0755);
       },
       1,
       {"**UNABLE TO OPEN NEW FILE 'out/zonetext.txt':", "its file cannot be made:",
        "this run may not write its folder.", "(E-Output cannot be held)", kFailed},
       {"sample.dis", "summary.har"}},
      {"an old output that the run may write but not read",
       "zonetext.txt",
       [](const ScratchDir& dir) { chmod((dir.path() / "zonetext.txt").c_str(), 0200); },
       0,
       {"(Existing file 'zonetext.txt' has been deleted.)", kGood},
       {"basedata.har"}},
      {"a third user's old output in another user's sticky folder, replaced by root",
       "zonetext.txt",
       [](const ScratchDir& dir) {
         ASSERT_EQ(chown(dir.path().c_str(), kRunner, kRunner), 0);
         chmod(dir.path().c_str(), 01777);
         ASSERT_EQ(chown((dir.path() / "zonetext.txt").c_str(), kThirdUser, kThirdUser), 0);
       },
       0,
       {"(Existing file 'zonetext.txt' has been deleted.)", kGood},
       {"basedata.har"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    fs::create_directory(dir.path() / "out");
    std::string cmf = dir.read("sample.cmf");
    cmf.replace(cmf.find("zonetext.txt"), 12, c.zonetext);
    dir.write("sample.cmf", cmf);
    ASSERT_EQ(run_program(dir, "-cmf sample.cmf", "").code, 0);
    const std::string zonetext = content_without_stamps(dir, c.zonetext);
    chmod(dir.path().c_str(), 0777);
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      if (chown(entry.path().c_str(), kRunner, kRunner) != 0) {
        GTEST_SKIP() << "files cannot be given to user " << kRunner << " here";
      }
    }
    if (!runner_reaches(dir)) GTEST_SKIP() << "user " << kRunner << " cannot reach the program or a scratch folder";
    c.before(dir);
    std::vector<std::string> was;
    for (const std::string& name : c.unchanged) was.push_back(dir.read(name));
    const Outcome run = run_program_with(dir, "-cmf sample.cmf", "", [&] {
      if (!c.as_root) become_runner();
      alarm(60);
    });
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.said);
    for (std::size_t k = 0; k < c.unchanged.size(); ++k) {
      EXPECT_TRUE(dir.read(c.unchanged[k]) == was[k]) << c.unchanged[k] << " was changed";
    }
    if (c.code == 0) {
      EXPECT_EQ(content_without_stamps(dir, c.zonetext), zonetext);
    }
  }
}

// The run's folder made read-only by its owner during the run: after the outputs' names are
// taken, before or while a held LOG, Report or store-inputs file is put in place, while the
// Display file replaces an old version.
// Whatever the run can no longer delete or put in place (an output's empty file, a work file,
// the copy of a held LOG) stays, and its closing lines name each file left; the folder's refusal
// is said as such. As root no mode stops a write, so the run is the runner's, in a folder of the
// runner's own; without root the runner is the user running the test.
TEST(SharedFolderRuns, AFolderThatTurnsReadOnlyLeavesNoFileItsLinesDoNotName) {
  const bool root = geteuid() == 0;
  struct Case {
    const char* name;
    const char* args;
    const char* old;  // a file of this name holds an old version before the run (none when empty)
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> said;  // in this order
  };
  const std::string refused = "' is left: its folder refused its deletion (";
  const Case cases[] = {
      {"after the outputs' names are taken", "-cmf sample.cmf -log run.log", "",
       {{"RUD_ACT_AT", "(Display file is 'sample.dis'.)"}, {"RUD_ACT", "readonly ."}},
       {"**UNABLE TO OPEN NEW FILE 'vxxx1.rdt'.", "Its folder refused: this run may not make, replace or delete",
        "(File 'summary.har" + refused, "(File 'zonetext.txt" + refused, kFailed,
        "(Output has also been written to log file 'run.log'.)"}},
      {"as a held LOG's first file is deleted", "-cmf sample.cmf -log run.log", "run.log",
       {{"RUD_ACT_AT", "unlink:vxxx1.log"}, {"RUD_ACT", "readonly ."}},
       {"its old version cannot be replaced:", "this run may not write its folder.",
        "(File 'run.log' is left as it was: this run's LOG was not put there.)",
        "(The LOG of this run is in file 'vxxx-", "(File 'vxxx1.log" + refused, kFailed}},
      {"as a held LOG's copy is made", "-cmf sample.cmf -log run.log", "run.log",
       {{"RUD_ACT_AT", "made:.new"}, {"RUD_ACT", "readonly ."}},
       {"(File 'run.log' is left as it was: this run's LOG was not put there.)",
        "(The LOG of this run is in file 'vxxx-", kFailed}},
      {"as the Display file's copy is made", "-cmf sample.cmf", "sample.dis",
       {{"RUD_ACT_AT", "made:.new"}, {"RUD_ACT", "readonly ."}},
       {"**UNABLE TO OPEN NEW FILE 'sample.dis'.", "Its folder refused: this run may not make, replace or delete",
        "(File 'vxxx-", refused, kFailed}},
      {"as a held LOG takes its old version's place", "-cmf sample.cmf -log run.log", "run.log",
       {{"RUD_ACT_AT", "unlink:.new"}, {"RUD_ACT", "readonly ."}},
       {"(Existing file 'run.log' has been replaced:", "its old version is left in file 'vxxx-",
        "(Opened new file 'run.log'.)", "**UNABLE TO OPEN FILE 'vxxx1.el2'.",
        "Its folder refused: this run may not make, replace or delete", "(File 'vxxx-", refused, kFailed}},
      {"as a silent run's held LOG takes its old version's place", "-cmf sample.cmf -los run.log", "run.log",
       {{"RUD_ACT_AT", "unlink:.new"}, {"RUD_ACT", "readonly ."}},
       {"(File 'vxxx-", refused, kFailed, "(Output has also been written to log file 'run.log'.)"}},
      {"as a LOG statement's held LOG takes its old version's place", "-cmf logged.cmf", "run.log",
       {{"RUD_ACT_AT", "unlink:.new"}, {"RUD_ACT", "readonly ."}},
       {"(Existing file 'run.log' has been replaced:", "its old version is left in file 'vxxx-", "(File 'vxxx-",
        refused, kFailed}},
      {"as a held Report takes its old version's place", "-sti a.sti", "run.rpt",
       {{"RUD_ACT_AT", "unlink:.new"}, {"RUD_ACT", "readonly ."}},
       {"(Existing file 'run.rpt' has been replaced:", "its old version is left in file 'vxxx-", "(File 'vxxx-",
        refused, kFailed}},
      {"once every output is written", "-cmf sample.cmf", "",
       {{"RUD_ACT_AT", "header 'TIMP'"}, {"RUD_ACT", "readonly ."}},
       {"** ERROR closing file attached to unit number", "(E-Error closing unit)", "(File 'vxxx1.", refused,
        kFailed}},
      // Before the copy of a held file's lines can be made beside its old version.
      {"before a held LOG's copy is made", "-cmf sample.cmf -log run.log", "run.log",
       {{"RUD_ACT_AT", "--> Reading the Command file."}, {"RUD_ACT", "readonly ."}},
       {"**UNABLE TO OPEN NEW FILE 'run.log':", "its old version cannot be replaced:",
        "this run may not write its folder.", "(E-Unable to open log file)",
        "(File 'run.log' is left as it was: this run's LOG was not put there.)",
        "(The LOG of this run is in file 'vxxx1.log'.)", kFailed}},
      {"before a held Report's copy is made", "-sti a.sti", "run.rpt",
       {{"RUD_ACT_AT", "--> Reading the Command file."}, {"RUD_ACT", "readonly ."}},
       {"**UNABLE TO OPEN NEW FILE 'run.rpt':", "its old version cannot be replaced:",
        "this run may not write its folder.", "(File 'run.rpt' is left as it was: this run's Report was not put there.)",
        kFailed}},
      {"before a held store-inputs file's copy is made", "-sti s.sti", "x.sti",
       {{"RUD_ACT_AT", "--> Reading the Command file."}, {"RUD_ACT", "readonly ."}},
       {"**UNABLE TO OPEN NEW FILE 'x.sti':", "its old version cannot be replaced:",
        "this run may not write its folder.", "(File 'x.sti' is left as it was: no inputs were stored there.)",
        "(Inputs are stored on file 'vxxx1.sti'.)", kFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("logged.cmf", dir.read("sample.cmf") + "log file = run.log ;\n");
    dir.write("a.sti", "rpt\nrun.rpt\ncmf\nsample.cmf\n");
    dir.write("s.sti", "sif\nx.sti\ncmf\nsample.cmf\n");
    if (*c.old != '\0') dir.write(c.old, "the old version\n");
    if (root) {
      for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        if (chown(entry.path().c_str(), kRunner, kRunner) != 0) {
          GTEST_SKIP() << "runs as root, and files cannot be given to user " << kRunner << " here";
        }
      }
      if (chown(dir.path().c_str(), kRunner, kRunner) != 0 || !runner_reaches(dir)) {
        GTEST_SKIP() << "runs as root, and user " << kRunner << " cannot reach the program or a folder of its own";
      }
    }
    const std::vector<std::string> before = files_left(dir);
    const Outcome run = run_program_with(dir, c.args, "", [&] {
      setenv("LD_PRELOAD", OUTSIDE_ACTS_PRELOAD, 1);
      setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
      for (const auto& [name, value] : c.env) setenv(name.c_str(), value.c_str(), 1);
      if (root) become_runner();
      alarm(60);
    });
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, c.said);
    EXPECT_FALSE(has(run.out, "in another application")) << run.out;
    EXPECT_FALSE(has(run.out, "has been deleted.)")) << run.out;
    // One failed close is reported once.
    EXPECT_LE(count_of(run.out, "ERROR closing file"), 1u) << run.out;
    // Every file the run left is named by a line of its terminal, and the old version is kept.
    bool old_kept = *c.old == '\0';
    for (const std::string& name : files_left(dir)) {
      if (*c.old != '\0' && dir.read(name) == "the old version\n") old_kept = true;
      if (std::find(before.begin(), before.end(), name) != before.end()) continue;
      EXPECT_TRUE(has(run.out, "'" + name + "'")) << name << " is left unnamed\n" << run.out;
    }
    EXPECT_TRUE(old_kept) << run.out;
  }
}

// An old output in a folder on another file system than the run's folder (a
// file system in memory mounted there, in a mount namespace of the run's
// own): the run's file that takes its place is made beside it, and the old
// version is replaced as anywhere.
TEST(SharedFolderRuns, AnOldOutputOnAnotherFileSystemIsReplaced) {
  constexpr int kNoMount = 126;
  ScratchDir dir;
  write_sample(dir);
  fs::create_directory(dir.path() / "mnt");
  std::string cmf = dir.read("sample.cmf");
  cmf.replace(cmf.find("file summary = summary.har ;"), 28, "file summary = mnt/summary.har ;");
  dir.write("sample.cmf", cmf);
  const Outcome run = run_program_with(dir, "-cmf sample.cmf", "", [] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", "mnt", "tmpfs", 0, nullptr) != 0) {
      _exit(kNoMount);
    }
    const int old = open("mnt/summary.har", O_WRONLY | O_CREAT | O_EXCL, 0644);
    static constexpr char kOld[] = "an old version\n";
    if (old < 0 || write(old, kOld, sizeof kOld - 1) != sizeof kOld - 1) _exit(kNoMount);
    close(old);
    alarm(60);
  });
  if (run.code == kNoMount) {
    GTEST_SKIP() << "needs another file system mounted in a private mount namespace (unshare -m, tmpfs)";
  }
  EXPECT_EQ(run.code, 0) << run.out;
  expect_in_order(run.out, {"(Existing file 'mnt/summary.har' has been deleted.)", kGood});
}

// An output that another program holds, with a lock of its own or a shared
// one as a reader takes it, refuses the run before any old output changes.
TEST(SharedFolderRuns, AHeldOutputRefusesTheRunWithEveryOldOutputUnchanged) {
  for (const int how : {LOCK_EX, LOCK_SH}) {
    SCOPED_TRACE(how == LOCK_EX ? "exclusive" : "shared");
    ScratchDir dir;
    write_sample(dir);
    ASSERT_EQ(run_program(dir, "-cmf sample.cmf", "").code, 0);
    std::vector<std::string> was;
    for (const std::string& name : kOutputs) was.push_back(dir.read(name));
    const LockHeld held(dir, "zonetext.txt", how);
    const Outcome run = run_program(dir, "-cmf sample.cmf", "");
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, {"**UNABLE TO OPEN FILE 'zonetext.txt': another run or program holds it.",
                              "(E-File in use by another run)", kFailed});
    for (std::size_t k = 0; k < kOutputs.size(); ++k) EXPECT_EQ(dir.read(kOutputs[k]), was[k]) << kOutputs[k];
  }
}

// A data file that is a FIFO nobody writes: one SIGTERM while the run waits
// for its writer ends the run within moments, through its error exit.
TEST(SharedFolderRuns, OneStopSignalEndsARunWaitingForTheWriterOfAnInputFifo) {
  ScratchDir dir;
  write_sample(dir);
  // The Command file is an input read once, which may be a FIFO.
  fs::rename(dir.path() / "sample.cmf", dir.path() / "real.cmf");
  ASSERT_EQ(mkfifo((dir.path() / "sample.cmf").c_str(), 0600), 0);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  Started run(dir, {"-cmf", "sample.cmf"}, [&] {
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
  });
  close(out[1]);
  std::string text;
  std::thread reader([&] { text = read_to_end(out[0]); });
  ASSERT_TRUE(waits(run.pid, 60));
  const auto sent = std::chrono::steady_clock::now();
  kill(run.pid, SIGTERM);
  long peak = 0;
  const int code = run.wait(30, peak);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  reader.join();
  close(out[0]);
  EXPECT_EQ(code, 1) << text;
  EXPECT_LT(seconds, kStopEndsSeconds);
  expect_in_order(text, {"(E-Run stopped by a signal)", kFailed});
  EXPECT_EQ(type_of(dir, "sample.cmf"), fs::file_type::fifo);
}

// True when a child can make a private mount namespace and mount over /dev
// in it (as root in most containers); else the reason in WHY.
bool private_dev_possible(std::string& why) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0) _exit(1);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(2);
    if (mount("tmpfs", "/dev", "tmpfs", 0, nullptr) != 0) _exit(3);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  why = code == 1 ? "no private mount namespace may be made here (unshare -m)"
        : code == 2 ? "mounts cannot be made private here"
        : code == 3 ? "nothing may be mounted over /dev here"
                    : "";
  return code == 0;
}

// /dev names as output and LOG names, in a private /dev (a folder of the
// test's own mounted over /dev for the run only): /dev/stdout a link to a
// plain file, as where standard output is redirected to one, and a device.
// Neither is deleted or replaced; each refuses the run before it changes
// anything.
TEST(SharedFolderRuns, DevNamesAsOutputsAreRefusedAndLeftAsTheyAre) {
  std::string why;
  if (!private_dev_possible(why)) GTEST_SKIP() << "needs a private /dev: " << why;
  struct Case {
    const char* name;
    std::string args;
    std::string cmf_line;
    const char* dev_name;
    fs::file_type type;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"a LOG named /dev/stdout", "-cmf sample.cmf -lon /dev/stdout", "", "stdout",
       fs::file_type::symlink, {"'/dev/stdout':", "the name is a symbolic link, not a plain file.", kFailed}},
      {"a data file named as a device", "-cmf run.cmf", "file summary = /dev/zero ;\n", "zero",
       fs::file_type::character, {"'/dev/zero':", "the name is a device, not a plain file.", kFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("shown.txt", "the run's standard output\n");
    fs::create_directory(dir.path() / "dev");
    fs::create_symlink(dir.path() / "shown.txt", dir.path() / "dev" / "stdout");
    if (mknod((dir.path() / "dev" / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
      GTEST_SKIP() << "no device may be made here (mknod)";
    }
    std::string cmf = dir.read("sample.cmf");
    if (!c.cmf_line.empty()) cmf.replace(cmf.find("file summary = summary.har ;\n"), 29, c.cmf_line);
    dir.write("run.cmf", cmf);
    const std::string dev = (dir.path() / "dev").string();
    const Outcome run = run_program_with(dir, c.args, "", [&] {
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount(dev.c_str(), "/dev", nullptr, MS_BIND, nullptr) != 0) {
        _exit(126);
      }
      alarm(60);
    });
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, c.said);
    EXPECT_EQ(type_of(dir, std::string("dev/") + c.dev_name), c.type);
    EXPECT_EQ(dir.read("shown.txt"), "the run's standard output\n");
  }
}

}  // namespace
