// Whole runs with xfile and xtransfer statements on the Command file: a run
// whose extra statements are faulty shows each fault against its statement
// and stops before any data file is bound; a sound one copies the headers
// to the extra file, whatever their number and the number of strings.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/ha_test_encoder.h"
#include "support/aux_file_edits.h"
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

namespace {

// The sample and run.cmf: the sample's Command file, the old file extra.har holding RECORDS
// and a new file copy1.har, then TRANSFERS.
void write_transfers(ScratchDir& dir, const axedit::Records& records,
                     const std::string& transfers) {
  write_sample(dir);
  axedit::write_records("extra.har", records, RecordFraming::kOstry);
  dir.write("run.cmf", axfiles::sample_command_file() +
                           "xfile (old) extra \"extra.har\" ;\n"
                           "xfile (new) copy1 \"copy1.har\" ;\n" + transfers);
}

// What the records of a character array say after their fixed fields, joined: its strings.
std::string strings_of(const std::vector<std::string>& data_records) {
  std::string strings;
  for (const std::string& r : data_records) strings += r.substr(16);
  return strings;
}

}  // namespace

TEST(ExtraFilesRun, AMillionStringsOfOneLetterAreTransferredAtTheCostOfTheirBytes) {
  SKIP_UNDER_ASAN();
  // A file of about a megabyte: the copy holds each string at its own length,
  // so the run keeps within 100 MB of address space (each string held at the
  // longest length a transfer takes would need a gigabyte).
  std::string letters;
  for (int k = 0; k < 1000000; ++k) letters.push_back(static_cast<char>('a' + k % 26));
  std::vector<std::string> strings;
  for (const char c : letters) strings.emplace_back(1, c);
  for (const char* how : {"\"TRNS\"", "unread"}) {
    SCOPED_TRACE(how);
    ScratchDir dir;
    write_transfers(dir, axedit::strings_array("TRNS", strings, 1),
                    std::string("xtransfer ") + how + " from file extra to file copy1 ;\n");
    const Outcome run = run_program(dir, "-cmf run.cmf", "", 100000);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(has(run.out, "(1000000 character strings, each of length 1")) << run.out;
    std::size_t found = 0;
    for (const auto& [header, records] : arrays_of(dir, "copy1.har")) {
      if (header != "TRNS") continue;
      ++found;
      ASSERT_FALSE(records.empty());
      EXPECT_EQ(records.front().substr(80, 12), hatest::i4(2) + hatest::i4(1000000) + hatest::i4(1));
      EXPECT_TRUE(strings_of({records.begin() + 1, records.end()}) == letters);
    }
    EXPECT_EQ(found, 1u);
  }
}

TEST(ExtraFilesRun, TwoThousandTransfersIntoOneFileCopyEveryHeader) {
  // Each transfer finishes the new file, which checks its headers for
  // duplicates: the run must not slow with the square of their number.
  axedit::Records records;
  std::vector<std::string> headers;
  for (int k = 0; k < 2000; ++k) {
    char header[8];
    std::snprintf(header, sizeof header, "%c%03d", 'A' + k / 1000, k % 1000);
    headers.emplace_back(header);
  }
  std::string transfers;
  for (std::size_t k = 0; k < headers.size(); ++k) {
    const float value = static_cast<float>(k);
    records.insert(records.end(), {headers[k], hatest::descriptor("2R", "one value", {1, 1}),
                                   hatest::matrix(1, 1, 1, 1, 1, 1, 1, hatest::reals({value}))});
    transfers += "xtransfer \"" + headers[k] + "\" from file extra to file copy1 ;\n";
  }
  ScratchDir dir;
  write_transfers(dir, records, transfers);
  const Outcome run = run_program(dir, "-cmf run.cmf -los run.log", "");
  ASSERT_EQ(run.code, 0) << run.out;
  std::vector<std::string> copied;
  for (const auto& [header, data] : arrays_of(dir, "copy1.har")) {
    if (header.rfind("XX", 0) == 0) continue;
    copied.push_back(header);
    const auto at = static_cast<std::size_t>(axedit::find_record(records, header));
    EXPECT_EQ(data, axedit::Records(records.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                    records.begin() + static_cast<std::ptrdiff_t>(at) + 3))
        << header;
  }
  EXPECT_EQ(copied, headers);
}
