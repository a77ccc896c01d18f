// Whole runs on the sample and on its Auxiliary files with one change each:
// the files are opened, proved to belong to the program and loaded, and the
// start banner says what the run can do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_files.h"

namespace {

// The sample run with its Auxiliary files as VARIANT says ("" for the sample)
// and the Command file run.cmf: the sample's with EXTRA added.
void write_run(const ScratchDir& dir, const std::string& variant, const std::string& extra) {
  write_sample(dir);
  if (!variant.empty()) axfiles::write_aux_files(dir.path(), *axfiles::aux_variant(variant));
  dir.write("run.cmf", dir.read("sample.cmf") + extra);
}

bool element_store_left(const ScratchDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().extension() == ".el2") return true;
  }
  return false;
}

const char kBanner[] =
    " ++++++++++++++++++++++++++++++++++++++++++++++++++\n"
    "  This program was written by the VANTREX program MERIX\n"
    "  as described in the Information file\n"
    "  'rudmoka.inf'\n"
    "  \n"
    "  This run of the MERIX-generated program\n";

}  // namespace

TEST(AuxFilesRun, TheSampleSaysWhatItCanDo) {
  ScratchDir dir;
  write_sample(dir);
  const Outcome run = run_program(dir, "-cmf sample.cmf", "");
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(has(run.out, std::string(kBanner) +
                               "      o can produce 2 DISPLAYs\n"
                               "      o can carry out 25 WRITEs\n"
                               "  \n"
                               " ++++++++++++++++++++++++++++++++++++++++++++++++++\n"))
      << run.out;
  EXPECT_TRUE(has(run.out, std::string(kGood) + "\n"));
  EXPECT_FALSE(element_store_left(dir));
}

TEST(AuxFilesRun, FilesThatDoNotBelongToTheProgram) {
  struct Case {
    const char* variant;
    const char* lines;
    const char* error;
    bool accepted_with_option_26;
  };
  const Case cases[] = {
      {"axt-stamp",
       "  %% Auxiliary files were created at different times.\n"
       "  AXS file was created at 14:19:07 on 30-JUL-2001 while\n"
       "  AXT was created at 14:19:08 on 30-JUL-2001.\n",
       "E-AX date problem", true},
      {"program-stamp",
       "  %% Program and Auxiliary files were created at different times.\n"
       "  Program was created at 14:19:07 on 30-JUL-2001 while\n"
       "  AXS,AXT files were created at 09:30:00 on 02-AUG-2001.\n",
       "E-PG date problem", true},
      {"kind-n",
       "  %% The Auxiliary files were translated for the other generation kind\n"
       "   than the VANTREX run-time routines of this program.\n",
       "E-Generation kind mix-up", true},
      {"kind-x", "  A fatal error has occurred while running this program.\n",
       "E-Unexpected CH90CD", true},
      {"version-29",
       "  %% This AXS/FXS file must have been written by an old version of MERIX.\n"
       "    It is not compatible with the program you are running.\n"
       "  \n  You need to rerun the current version of MERIX first.\n",
       "E-Incompatible Auxiliary files", false},
      {"no-version",
       "  %% This AXS/FXS file must have been written by an old version of MERIX.\n",
       "E-Incompatible Auxiliary files", false},
      {"csnm-extra", "  ** Unexpected number of strings.\n", "E-UNEXPECTED NUMBER OF STRINGS",
       false},
  };
  for (const Case& c : cases) {
    for (bool option_26 : {false, true}) {
      SCOPED_TRACE(std::string(c.variant) + (option_26 ? " with debug option 26" : ""));
      ScratchDir dir;
      write_run(dir, c.variant, option_26 ? "debug options = 26 ;\n" : "");
      const Outcome run = run_program(dir, "-cmf run.cmf", "");
      EXPECT_FALSE(element_store_left(dir));
      if (option_26 && c.accepted_with_option_26) {
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_TRUE(has(run.out, "      o can carry out 25 WRITEs\n"));
        continue;
      }
      EXPECT_EQ(run.code, 1);
      EXPECT_TRUE(has(run.out, c.lines)) << run.out;
      EXPECT_TRUE(has(run.out, "   (" + std::string(c.error) + ")\n"));
      EXPECT_TRUE(has(run.out, "   (ERROR RETURN FROM ROUTINE: Main Program)\n"));
      EXPECT_TRUE(has(run.out, std::string(kFailed) + "\n"));
      EXPECT_FALSE(has(run.out, "This run of the MERIX-generated program"));
    }
  }
}

TEST(AuxFilesRun, TheCommandFileNamesTheAuxiliaryFiles) {
  {
    ScratchDir dir;
    write_run(dir, "", "Auxiliary files = \"alt\" ;\n");
    std::filesystem::rename(dir.path() / "rudmoka.axs", dir.path() / "alt.axs");
    std::filesystem::rename(dir.path() / "rudmoka.axt", dir.path() / "alt.axt");
    const Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(has(run.out, " (Opened existing file 'alt.axs'.)\n"));
    EXPECT_TRUE(has(run.out, " (Opened existing file 'alt.axt'.)\n"));
  }
  ScratchDir dir;
  write_run(dir, "", "Auxiliary files = nosuch ;\n");
  const Outcome run = run_program(dir, "-cmf run.cmf", "");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(has(run.out, "   (E-Unable to open an essential file)\n"));
  EXPECT_TRUE(has(run.out, "   (ERROR RETURN FROM ROUTINE: MQOAXF)\n"));
}

TEST(AuxFilesRun, ARunWithNothingToDoStops) {
  for (const char* svi : {"", "SVI file = start.svi ;\n"}) {
    SCOPED_TRACE(svi);
    ScratchDir dir;
    write_run(dir, "", std::string("NDS = yes ;\nNWR = yes ;\nNAS = yes ;\n") + svi);
    const Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(has(run.out, std::string(kBanner) +
                                 "      o can carry out no actions (as yet)\n"
                                 "  \n"
                                 "  %% Stopping because are no actions to carry out.\n"))
        << run.out;
    EXPECT_TRUE(has(run.out, "   (E-No actions to carry out)\n"));
    EXPECT_TRUE(has(run.out, std::string(kFailed) + "\n"));
  }
}

// A model translated to keep its coefficients in a work file (low memory): the run makes the
// coefficient work file under a temporary name, and deletes it at its end however it ends:
// well, with an error once its run files are open (the base data missing), or stopped by a
// signal (at a line of its LOG). Each file the run deletes is noted as it goes
// (unlink_watch_preload), so that a run that made no such file fails too.
TEST(AuxFilesRun, ALowMemoryModelLeavesNoCoefficientWorkFile) {
  struct Case {
    const char* name;
    const char* removed;  // a file of the sample taken away before the run
    const char* stop_at;  // a line at which the run gets SIGTERM (signal_at_line_preload)
    int code;
  };
  const Case cases[] = {
      {"a good run", "", "", 0},
      {"the base data missing", "basedata.har", "", 1},
      {"stopped in its preliminary pass", "", "Beginning the preliminary pass", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_run(dir, "low-memory", "");
    if (*c.removed != '\0') std::filesystem::remove(dir.path() / c.removed);
    const Outcome run = run_program_with(dir, "-cmf run.cmf -log run.log", "", [&] {
      std::string preloads = UNLINK_WATCH_PRELOAD;
      if (*c.stop_at != '\0') preloads += std::string(":") + SIGNAL_AT_LINE_PRELOAD;
      preload_into_program(preloads);
      setenv("RUD_UNLINK_NOTES", "unlinks.txt", 1);
      if (*c.stop_at != '\0') setenv("RUD_SIGTERM_AT", c.stop_at, 1);
    });
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_EQ(has(run.out, "it has received the signal SIGTERM"), *c.stop_at != '\0') << run.out;
    const std::vector<std::string> deleted = lines_of(dir.read("unlinks.txt"));
    EXPECT_EQ(std::ranges::count_if(deleted, [](const std::string& note) { return note.ends_with(".cwk"); }), 1)
        << dir.read("unlinks.txt");
    for (const std::string& name : files_left(dir)) {
      EXPECT_FALSE(name.ends_with(".cwk") || name.starts_with("vxx")) << name << " is left\n" << run.out;
    }
  }
}
