// Whole runs with xfile and xtransfer statements on the Command file: a run
// whose extra statements are faulty shows each fault against its statement
// and stops before any data file is bound; a sound one copies the headers
// to the extra file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_files.h"

TEST(ExtraFilesRun, FaultyStatementsStopTheRunBeforeFilesAreBound) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("summary.har", "left by an earlier run");
  dir.write("extras-files-bad.cmf",
            axfiles::sample_command_file() +
                "xtransfer \"HCNT\" from file basedata to file copyx ;\n"
                "xtransfer \"\" from file basedata to file summary ;\n"
                "xtransfer \"HCNT\" from file basedata% to file summary ;\n"
                "xtransfer \"HCNT\" from file zonetext to file summary ;\n"
                "xtransfer unread from file basedata to updated file ;\n"
                "xfile (for_updates) upd1 ;\n"
                "xfile Summary ;\n");
  const Outcome run = run_program(dir, "-cmf extras-files-bad.cmf", "");
  EXPECT_EQ(run.code, 1);
  EXPECT_FALSE(has(run.out, "A fatal error has occurred"));
  // The first statement's report and nothing more before the next window.
  EXPECT_TRUE(has(run.out,
                  "\n  \n  xtransfer \"HCNT\" from file basedata to file copyx ;\n"
                  "                                              ?\n"
                  "  %% Semantic error in Command file statement number 5 near\n"
                  "       character number 45.\n"
                  "  Unknown logical file.\n  \n  xtransfer \"\" from"));
  const std::vector<std::string> in_order = {
      "  Headers must contain an nonblank character.\n",
      "  Unexpected character '%'.\n  Expecting 'TO'.\n  \n",
      "  Transfer statements only apply to Header Array files.\n"
      "   Logical file \"zonetext\" is not a Header Array file.\n",
      "  Old file required here.\n",
      "\n %% Semantic problem. Nothing on file 'basedata' is being\n"
      "    updated, so updated version of this file is  .\n"
      "   Hence transferring to updated version is not allowed.\n",
      "  File qualifier FOR_UPDATES is not allowed in \"extra\" statements.\n",
      "  This has already been used as a logical file name.\n",
      "  %% Stopping because errors have been found in\n"
      "   the \"extra\" MERIX-like statements on the Command file.\n",
      kFailed};
  ASSERT_NO_FATAL_FAILURE(expect_in_order(run.out, in_order));
  EXPECT_EQ(count_of(run.out, "%% Stopping because errors have been found in"), 1u);
  EXPECT_FALSE(has(run.out, "(Data file with logical name"));
  // No data file touched; the INF and extra statement files are gone.
  EXPECT_EQ(dir.read("summary.har"), "left by an earlier run");
  for (const std::string& name : files_left(dir)) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name.find(".inf"), std::string::npos);
    EXPECT_EQ(name.find(".exs"), std::string::npos);
  }
}

TEST(ExtraFilesRun, TransfersCopyHeadersToTheExtraFile) {
  ScratchDir dir;
  write_sample(dir);
  axfiles::write_extras_command_file(dir.path());
  const Outcome run = run_program(dir, "-cmf extras-files.cmf", "");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(has(run.out, "(Data file with logical name 'copy1')"));
  const auto base = arrays_of(dir, "basedata.har");
  const auto copy = arrays_of(dir, "copy1.har");
  std::size_t hcnt = 0;
  for (const auto& [header, records] : copy) hcnt += header == "HCNT" ? 1 : 0;
  EXPECT_EQ(hcnt, 1u);
  for (const auto& [header, records] : base) {
    if (header.rfind("XX", 0) == 0) continue;
    SCOPED_TRACE(header);
    std::size_t found = 0;
    for (const auto& [h, r] : copy) {
      if (h != header) continue;
      ++found;
      EXPECT_EQ(r, records);
    }
    EXPECT_EQ(found, 1u);
  }
  const std::string gams_top =
      "*\n* In what follows, any part of a line beginning with !\n* is treated as a comment.\n"
      "* [This is the VANTREX comment style.]\n*\n \n$offeolcom\n$eolcom !\n \n";
  EXPECT_EQ(dir.read("gamsout.gms").substr(0, gams_top.size()), gams_top);
}
