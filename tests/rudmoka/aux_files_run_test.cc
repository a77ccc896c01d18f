// Whole runs on the sample and on its Auxiliary files with one change each:
// the files are opened, proved to belong to the program and loaded, and the
// start banner says what the run can do.
#include <gtest/gtest.h>

#include <filesystem>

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
