// Whole runs on files whose sizes are damaged: a count that the file cannot
// hold, or a total beyond the coefficient memory's limit, is refused before
// storage is taken for it, so the runs end with their refusal under an
// address-space limit far below what the damaged sizes would take; a negative
// size, in an array's descriptor or in the dimension record of its data, is
// refused as damage of the file, without the internal-error box, and so are
// data blocks that do not fit their dimension record, also those of an
// array with a size 0, and a dimension record that gives such an array
// values. Empty blocks of such an array are read in any number,
// and an empty matrix in its place as well. A byte of a damaged file that is
// part of no letter is shown by its code wherever a message echoes it. The
// lines about a damaged file name it as the user did, in either framing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/real_array_encoder.h"
#include "run/units/record_frames.h"
#include "run/text/utf8_letters.h"
#include "support/aux_file_edits.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/sweep_parts.h"

namespace {

// One gigabyte of address space: far below the storage the damaged sizes would take.
constexpr long long kLimitKib = 1000000;

void put_integer(std::string& record, std::size_t at, std::int32_t value) {
  std::string bytes;
  put_le32(bytes, static_cast<std::uint32_t>(value));
  record.replace(at, 4, bytes);
}

// The record after the header record HEADER (its array descriptor).
std::string& descriptor(axedit::Records& records, const std::string& header) {
  const int at = axedit::find_record(records, header);
  EXPECT_GE(at, 0) << header;
  return records.at(static_cast<std::size_t>(at + 1));
}

// The two record framings of a data file. A file in the Kavenor framing is read
// through its converted copy: the lines about the file name it all the same.
constexpr RecordFraming kFramings[] = {RecordFraming::kOstry, RecordFraming::kKavenor};

const char* framing_name(RecordFraming framing) {
  return framing == RecordFraming::kOstry ? "Ostry" : "Kavenor";
}

// The sample run with its base data file made of RECORDS in FRAMING, its
// address space limited to LIMIT_KIB (0: no limit).
Outcome run_on_data(const axedit::Records& records, long long limit_kib = kLimitKib,
                    RecordFraming framing = RecordFraming::kOstry) {
  ScratchDir dir;
  write_sample(dir);
  std::filesystem::remove("basedata.har");
  axedit::write_records("basedata.har", records, framing);
  return run_program(dir, "-cmf sample.cmf", "", limit_kib);
}

// The dimension record of the data blocks under HEADER: the first record
// after it of 40 bytes whose dimension count (at byte 8) is 7.
std::string& dimension_record(axedit::Records& records, const std::string& header) {
  const int at = axedit::find_record(records, header);
  EXPECT_GE(at, 0) << header;
  for (std::size_t k = static_cast<std::size_t>(at) + 1; k < records.size(); ++k) {
    const std::string& r = records[k];
    if (r.size() == 40 && r.compare(8, 4, std::string("\x07\0\0\0", 4)) == 0) return records[k];
  }
  ADD_FAILURE() << "no dimension record under " << header;
  return records.at(static_cast<std::size_t>(at));
}

// The index of the dimension record of the data blocks under HEADER.
std::size_t dimension_at(axedit::Records& records, const std::string& header) {
  const std::string& dims = dimension_record(records, header);
  return static_cast<std::size_t>(&dims - records.data());
}

// The data blocks under HEADER replaced by BLOCKS, each its ranges and the
// number of values its value record holds; the record counts to match.
struct Block {
  retest::S7 lo;
  retest::S7 hi;
  int values;
};
void replace_blocks(axedit::Records& records, const std::string& header,
                    const std::vector<Block>& blocks) {
  const std::size_t at = dimension_at(records, header);
  std::string& dims = records[at];
  const auto old = static_cast<unsigned char>(dims[4]);  // the sample's counts are small
  const int nrec = 1 + 2 * static_cast<int>(blocks.size());
  put_integer(dims, 4, nrec);
  axedit::Records data;
  int to_come = nrec;
  for (const Block& b : blocks) {
    data.push_back(retest::range(--to_come, b.lo, b.hi));
    data.push_back(retest::values(--to_come, std::vector<float>(b.values, 1.5F)));
  }
  const auto first = records.begin() + static_cast<std::ptrdiff_t>(at) + 1;
  records.erase(first, first + (old - 1));
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(at) + 1, data.begin(), data.end());
}

// Where the sizes of a descriptor stand: after the blanks, the type, the
// storage method, the long name and the number of dimensions.
constexpr std::size_t kFirstSize = 4 + 2 + 4 + 70 + 4;

// The sample, and xt.cmf: the sample's Command file, then OPTIONS, the old
// file extra.har, a new file copy1.har and TRANSFER between them.
void write_transfer_run(ScratchDir& dir, const std::string& options, const std::string& transfer) {
  write_sample(dir);
  dir.write("xt.cmf", dir.read("sample.cmf") + options +
                          "xfile (old) extra \"extra.har\" ;\n"
                          "xfile (new) copy1 \"copy1.har\" ;\n" + transfer);
}

}  // namespace

TEST(DamagedSizesRun, NameCountThatTheFileCannotHoldIsRefusedAsItsEnd) {
  SKIP_UNDER_ASAN();
  // One byte changed: ZONE's header counts 268,435,459 names (8.6 GB of element table), or 2000,
  // which the 13 kB file holds at one byte each but not at the 12 of a name.
  for (const RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    for (const int count : {268435459, 2000}) {
      SCOPED_TRACE(count);
      axedit::Records records = axedit::base_data_records();
      put_integer(descriptor(records, "ZONM"), kFirstSize, count);
      const Outcome run = run_on_data(records, kLimitKib, framing);
      EXPECT_EQ(run.code, 1);
      expect_in_order(run.out, {" Set 'ZONE'\n", "  Header 'ZONM' of file 'basedata.har' is damaged:\n",
                                "  it declares " + std::to_string(count) + " strings,\n",
                                "  more than the file holds.\n", "**STOP since end of file reached during\n",
                                "   (ERROR RETURN FROM ROUTINE: HAHMD1)\n", "   (E--END OF FILE DURING READ)\n",
                                "   (ERROR RETURN FROM ROUTINE: MQST  )\n", kFailed});
      EXPECT_FALSE(has(run.out, "Unable to allocate"));
    }
  }
}

TEST(DamagedSizesRun, NegativeSizeInAnArrayDescriptorIsRefusedWithTheHeaderAndTheFile) {
  // One size of an array's descriptor made negative; its data records are
  // sound. The lines name the header and the file, whichever size it is, of
  // whichever type, and whether the array is read as base data or copied by
  // an xtransfer; the check of the descriptor's reader then refuses it.
  // IMAT, a 2 x 1 integer matrix, is added to both files.
  struct Case {
    const char* header;
    std::string file;  // the file whose array is damaged
    std::string statement;  // added to the Command file, to read extra.har
    std::string before;
    std::size_t size;  // from 0
    int value;
    std::string sizes;
    std::vector<std::string> refusal;  // after the lines naming the array
  };
  auto transfer = [](const std::string& header) {
    return "xtransfer \"" + header + "\" from file extra to file copy1 ;\n";
  };
  const std::string copy = "Transferring \"PPAY\" from file 'extra' to file 'copy1'\n";
  auto real = [](const std::string& routine) {
    return std::vector<std::string>{"   (ERROR RETURN FROM ROUTINE: " + routine + ")\n",
                                    "   (E-Negative size in array descriptor)\n"};
  };
  auto tag = [](const std::string& least, const std::string& value, const std::string& position,
                const std::string& caller) {
    return std::vector<std::string>{
        "   (ERROR RETURN FROM ROUTINE: TSTLEI)\n",
        "  One integer with value " + least + "  should not have been greater than " + value +
            ".\n",
        "   (ERROR RETURN FROM ROUTINE: RDR2HA)\n", "   (E--TYPE: 3  POSITION: " + position + ")\n",
        "   (ERROR RETURN FROM ROUTINE: " + caller + ")\n"};
  };
  const std::string set = "xset EXTRA read elements from file extra header \"SAVG\" ;\n";
  const Case cases[] = {
      {"SAVG", "basedata.har", "", " Reading 'SAVINGS'\n", 0, -3, "-3x1x1x1x1x1x1",
       real("FGR7CE")},
      {"PPAY", "basedata.har", "", " Reading 'PRIMPAY'\n", 0, -1, "-1x3x1x1x1x1x1",
       real("FGR7CE")},
      {"PPAY", "basedata.har", "", " Reading 'PRIMPAY'\n", 6, -1, "3x3x1x1x1x1x-1",
       real("FGR7CE")},
      {"PPAY", "extra.har", transfer("PPAY"), copy, 0, -1, "-1x3x1x1x1x1x1", real("VXTRHD")},
      {"SAVG", "extra.har", set, " Set 'EXTRA'\n", 0, -3, "-3x1x1x1x1x1x1", real("HAHMD1")},
      {"ZONM", "basedata.har", "", " Set 'ZONE'\n", 0, -1, "-1x12",
       tag("0", "-1", "240", "HAHMD1")},
      {"ZONM", "extra.har", transfer("ZONM"), "Transferring \"ZONM\"", 1, -12, "3x-12",
       tag("1", "-12", "250", "VXTRHD")},
      {"IMAT", "extra.har", transfer("IMAT"), "Transferring \"IMAT\"", 0, -2, "-2x1",
       tag("0", "-2", "340", "VXTRHD")},
  };
  for (const RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file + " " + c.header + " " + c.sizes);
      ScratchDir dir;
      write_transfer_run(dir, "", c.statement);
      axedit::Records records = axedit::base_data_records();
      const axedit::Records matrix = axedit::integers_array("IMAT", {1, 2}, 2, 1);
      records.insert(records.end(), matrix.begin(), matrix.end());
      axedit::write_records("extra.har", records, framing);
      put_integer(descriptor(records, c.header), kFirstSize + 4 * c.size, c.value);
      std::filesystem::remove(c.file);
      axedit::write_records(c.file, records, framing);
      const Outcome run = run_program(dir, "-cmf xt.cmf", "");
      EXPECT_EQ(run.code, 1);
      std::vector<std::string> want = {c.before,
                                       "  Header '" + std::string(c.header) + "' of file '" + c.file +
                                           "' is damaged:\n",
                                       "  it declares an array of size " + c.sizes + ",\n",
                                       "  and no size can be negative.\n"};
      want.insert(want.end(), c.refusal.begin(), c.refusal.end());
      want.push_back(kFailed);
      expect_in_order(run.out, want);
      for (const char* never : {"A fatal error has occurred", "Negative integer not allowed here",
                                "dimension record"}) {
        EXPECT_FALSE(has(run.out, never)) << run.out;
      }
    }
  }
}

namespace {

// True when TEXT is whole UTF-8: every byte of 0x80 or more is part of a well-formed letter.
bool whole_utf8(const std::string& text) {
  for (std::size_t k = 0; k < text.size();) {
    if (static_cast<unsigned char>(text[k]) < 0x80) {
      ++k;
    } else if (const std::size_t length = utf8_length(text, k); length > 0) {
      k += length;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// A byte of a damaged file that is part of no letter, echoed in a message: the terminal, the
// LOG and the Report show its code, and each stays whole UTF-8.
TEST(DamagedSizesRun, ABytePartOfNoLetterIsShownByItsCodeInEveryOutput) {
  struct Case {
    const char* name;
    std::string file;  // the file damaged
    std::string transfer;
    std::function<void(axedit::Records&)> damage;
    std::string shown;
    bool in_report;  // the line is the run's error, which the Report holds too
  };
  const Case cases[] = {
      {"the status letter of SAVINGS's set/element record", "basedata.har", "",
       // Its status letters follow the fixed fields and the set name of its one dimension.
       [](axedit::Records& r) {
         r.at(static_cast<std::size_t>(axedit::find_record(r, "SAVG")) + 2).at(44) = '\xE9';
       },
       "(E-Unexpected RDELST <code 233>)", true},
      {"an element name of PRIMPAY met by the check on reading", "basedata.har", "",
       [](axedit::Records& r) {
         const auto from = static_cast<std::size_t>(axedit::find_record(r, "PPAY"));
         for (std::size_t k = from; k < r.size(); ++k) {
           if (const std::size_t at = r[k].find("zone1       "); at != std::string::npos) {
             r[k][at + 4] = '\xE9';
             return;
           }
         }
         ADD_FAILURE() << "no zone1 under PPAY";
       },
       "is 'zone<code 233>' but expected 'zone1'.", false},
      {"a header echoed by a transfer", "extra.har",
       "xtransfer unread from file extra to file copy1 ;\n",
       [](axedit::Records& r) {
         r.at(static_cast<std::size_t>(axedit::find_record(r, "CWER"))) = "\xC3(ER";
       },
       "(Written real array, size 3, header '<code 195>(ER'.)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_transfer_run(dir, "log file = xt.log ;\n", c.transfer);
    axedit::Records records = axedit::base_data_records();
    axedit::write_records("extra.har", records, RecordFraming::kOstry);
    c.damage(records);
    std::filesystem::remove(c.file);
    axedit::write_records(c.file, records, RecordFraming::kOstry);
    dir.write("a.sti", "rpt\nreport.txt\ncmf\nxt.cmf\n");
    const Outcome run = run_program(dir, "-sti a.sti", "");
    const std::string log = dir.read("xt.log");
    const std::string report = dir.read("report.txt");
    for (const std::string* text : {&run.out, &log, &report}) {
      EXPECT_TRUE(whole_utf8(*text)) << *text;
    }
    EXPECT_TRUE(has(run.out, c.shown)) << run.out;
    EXPECT_TRUE(has(log, c.shown)) << log;
    if (c.in_report) {
      EXPECT_TRUE(has(report, "Error = " + c.shown.substr(1, c.shown.size() - 2))) << report;
    }
  }
}

// A string length in a descriptor that the element names cannot take is named, with the header
// and the file, whether or not the file has room for the strings at that length.
TEST(DamagedSizesRun, ADamagedStringLengthOfElementNamesIsNamedWithTheHeaderAndTheFile) {
  for (const RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    for (const int length : {8000, 20}) {
      SCOPED_TRACE(length);
      axedit::Records records = axedit::base_data_records();
      put_integer(descriptor(records, "ZONM"), kFirstSize + 4, length);
      const Outcome run = run_on_data(records, 0, framing);
      EXPECT_EQ(run.code, 1);
      expect_in_order(run.out, {" Set 'ZONE'\n",
                                "  ** Unable to read character data with header 'ZONM'.\n",
                                "  The length of the strings to be read is specified as " +
                                    std::to_string(length) + " but\n",
                                "    substrings of an array of strings of length 12.\n",
                                "  The header is on file 'basedata.har'.\n",
                                "   (E-LENGTH ERROR IN SUBROUTINE GETCVC)\n", kFailed});
      for (const char* never : {"A fatal error has occurred", "more than the file holds"}) {
        EXPECT_FALSE(has(run.out, never)) << run.out;
      }
    }
  }
}

TEST(DamagedSizesRun, NegativeSizeInADimensionRecordIsRefusedWithTheHeaderAndTheFile) {
  // PRIMPAY's array (PPAY, 3 x 3) as its descriptor has it; only the dimension
  // record of its data blocks says -1: four blanks, the record count, the
  // dimension count 7, then N1 to N7. Read as base data, or copied by an
  // xtransfer from extra.har.
  struct Case {
    int dimension;  // 1 to 7
    std::string file;
    std::vector<std::string> trace;
  };
  const std::vector<std::string> read = {"   (ERROR RETURN FROM ROUTINE: RD7RM )\n",
                                         "   (E-Negative size in dimension record)\n",
                                         "   (ERROR RETURN FROM ROUTINE: FGR7CE)\n",
                                         "   (ERROR RETURN FROM ROUTINE: Main Program)\n"};
  const Case cases[] = {
      {1, "basedata.har", read},
      {2, "basedata.har", read},
      {3, "basedata.har", read},
      {7, "basedata.har", read},
      {1, "extra.har",
       {"   (ERROR RETURN FROM ROUTINE: RD7RB1)\n", "   (E-Negative size in dimension record)\n",
        "   (ERROR RETURN FROM ROUTINE: VXTRHD)\n"}},
  };
  for (const RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file + " N" + std::to_string(c.dimension));
      ScratchDir dir;
      write_transfer_run(dir, "", "xtransfer \"PPAY\" from file extra to file copy1 ;\n");
      axedit::Records records = axedit::base_data_records();
      axedit::write_records("extra.har", records, framing);
      put_integer(dimension_record(records, "PPAY"), 8 + 4 * static_cast<std::size_t>(c.dimension),
                  -1);
      std::filesystem::remove(c.file);
      axedit::write_records(c.file, records, framing);
      const Outcome run = run_program(dir, "-cmf xt.cmf", "");
      EXPECT_EQ(run.code, 1);
      std::vector<std::string> want = {
          c.file == "extra.har" ? "Transferring \"PPAY\"" : " Reading 'PRIMPAY'\n",
          "  Data blocks at header 'PPAY' of file '" + c.file + "'\n",
          "  are damaged: the dimension record gives dimension " + std::to_string(c.dimension) +
              " the negative size -1.\n"};
      want.insert(want.end(), c.trace.begin(), c.trace.end());
      want.push_back(kFailed);
      expect_in_order(run.out, want);
      EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    }
  }
}

TEST(DamagedSizesRun, CoefficientsBeyondTheLimitAreRefusedBeforeTheirStorage) {
  SKIP_UNDER_ASAN();
  struct Case {
    const char* name;
    int zones;
    int wares;
    long long limit_kib;
  };
  // 20000 zones and 4 wares: a file of a few hundred kilobytes whose
  // coefficients over WARE x ZONE x ZONE would need 1.6 thousand million
  // values each. 200 zones and 1000 wares: each such coefficient fits (40
  // million values, 160 MB), all together do not; none of them takes room
  // before the total is known, so the run ends within 200 MB.
  const Case cases[] = {
      {"one coefficient beyond the limit", 20000, 4, kLimitKib},
      {"all together beyond the limit", 200, 1000, 200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> zones;
    for (int k = 1; k <= c.zones; ++k) zones.push_back("zone" + std::to_string(k));
    std::vector<std::string> wares;
    for (int k = 1; k <= c.wares; ++k) wares.push_back("ware" + std::to_string(k));
    axedit::Records records = axedit::base_data_records();
    ASSERT_TRUE(axedit::replace_array(records, "ZONM", axedit::strings_array("ZONM", zones, 12)));
    ASSERT_TRUE(axedit::replace_array(records, "WRNM", axedit::strings_array("WRNM", wares, 12)));
    const Outcome run = run_on_data(records, c.limit_kib);
    EXPECT_EQ(run.code, 1);
    expect_in_order(run.out, {" Set 'WARE'\n",
                              " %% Coefficient memory would need more than 2147483647 values.\n",
                              "   (ERROR RETURN FROM ROUTINE: SSAL1C)\n",
                              "   (E-Coefficient memory too large)\n", kFailed});
    EXPECT_FALSE(has(run.out, "Unable to allocate")) << run.out;
  }
}

TEST(DamagedSizesRun, AuxiliaryCountsThatTheTableFileCannotHoldAreRefusedByItsReader) {
  SKIP_UNDER_ASAN();
  struct Case {
    const char* count;
    std::size_t record;  // after the marker BPNF
    std::size_t field;
    std::vector<std::string> lines;
  };
  // 50 million of each: gigabytes of tables before the Table file is read.
  const Case cases[] = {
      {"NUMST", 2, 4, {"** Unable to read character data with header 'STNM'.\n",
                       "number of strings specified is 50000000.\n"}},
      {"NUMFL", 2, 3, {"** Unable to read character data with header 'FLSM'.\n",
                       "number of strings specified is 50000000.\n"}},
      {"NUMSS", 2, 5, {"** Unable to read matrix with header 'SSLS'.\n", "50000000 rows and 1"}},
      {"NUMWR", 2, 7, {"** Unable to read matrix with header 'WRFN'.\n", "50000000 rows and 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ScratchDir dir;
    write_sample(dir);
    axedit::Records records = axedit::statement_records();
    const int marker = axedit::find_record(records, "BPNF");
    ASSERT_GE(marker, 0);
    put_integer(records.at(static_cast<std::size_t>(marker) + c.record), 4 + 4 * c.field, 50000000);
    std::filesystem::remove("rudmoka.axs");
    axedit::write_records("rudmoka.axs", records, RecordFraming::kOstry);
    const Outcome run = run_program(dir, "-cmf sample.cmf", "", kLimitKib);
    EXPECT_EQ(run.code, 1);
    std::vector<std::string> want = c.lines;
    want.push_back("   (ERROR RETURN FROM ROUTINE: MQRXT1)\n");
    want.push_back(kFailed);
    expect_in_order(run.out, want);
    EXPECT_FALSE(has(run.out, "Unable to allocate")) << run.out;
  }
}

TEST(DamagedSizesRun, DataBlocksThatDoNotFitTheirArrayAreRefusedAsADamagedFile) {
  // PRIMPAY's array (PPAY, 3 x 3) with its one block replaced.
  using S7 = retest::S7;
  const S7 ones{1, 1, 1, 1, 1, 1, 1};
  const S7 whole{3, 3, 1, 1, 1, 1, 1};
  struct Case {
    const char* name;
    std::vector<Block> blocks;
    std::vector<std::string> lines;
  };
  const std::string damaged = "  Data blocks at header 'PPAY' of file 'basedata.har'\n";
  const Case cases[] = {
      {"a value record one value short",
       {{ones, whole, 8}},
       {"**STOP since error during read from unit number", "(IOSTAT value is 5007.)",
        "   (ERROR RETURN FROM ROUTINE: RD7RM )\n", "   (E--READ ERROR)\n"}},
      {"a range past the size",
       {{ones, {3, 4, 1, 1, 1, 1, 1}, 12}},
       {damaged, "  are damaged: a block's range 1 to 4 in dimension 2 is not within 1 to 3.\n",
        "   (E-Block range not as expected)\n"}},
      {"an index 0",
       {{{0, 1, 1, 1, 1, 1, 1}, whole, 12}},
       {damaged, "  are damaged: a block's range 0 to 3 in dimension 1 is not within 1 to 3.\n",
        "   (E-Block range not as expected)\n"}},
      {"a first index above the last",
       {{{1, 3, 1, 1, 1, 1, 1}, {3, 2, 1, 1, 1, 1, 1}, 9}},
       {damaged, "  are damaged: a block's range 3 to 2 in dimension 2 is not within 1 to 3.\n",
        "   (E-Block range not as expected)\n"}},
      {"two blocks that overlap",
       {{ones, {3, 2, 1, 1, 1, 1, 1}, 6}, {{1, 2, 1, 1, 1, 1, 1}, whole, 6}},
       {damaged, "  are damaged: the blocks hold 12 values for the 9 cells of the array.\n",
        "   (E-Blocks not as expected)\n"}},
      {"a cell left uncovered",
       {{ones, {3, 2, 1, 1, 1, 1, 1}, 6}, {{1, 3, 1, 1, 1, 1, 1}, {2, 3, 1, 1, 1, 1, 1}, 2}},
       {damaged, "  are damaged: the blocks hold 8 values for the 9 cells of the array.\n",
        "   (E-Blocks not as expected)\n"}},
      {"two blocks that overlap where a column is left uncovered",
       {{ones, {3, 2, 1, 1, 1, 1, 1}, 6}, {{1, 2, 1, 1, 1, 1, 1}, {3, 2, 1, 1, 1, 1, 1}, 3}},
       {damaged, "  are damaged: the blocks leave 3 of the 9 cells of the array without a value.\n",
        "   (E-Blocks not as expected)\n"}},
  };
  for (const RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      axedit::Records records = axedit::base_data_records();
      replace_blocks(records, "PPAY", c.blocks);
      const Outcome run = run_on_data(records, 0, framing);
      EXPECT_EQ(run.code, 1);
      std::vector<std::string> want = {" Reading 'PRIMPAY'\n"};
      want.insert(want.end(), c.lines.begin(), c.lines.end());
      want.insert(want.end(), {"   (ERROR RETURN FROM ROUTINE: FGR7CE)\n", kFailed});
      expect_in_order(run.out, want);
      EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    }
  }
}

// Damaged blocks met by an xtransfer, which copies the array through the work array, and by a read
// whose array the file holds in another order of sizes of 1 (3 x 1 x 3 for 3 x 3), which also goes
// through the work array: the line names the file and the header, as a read straight into the
// array's place does.
TEST(DamagedSizesRun, DamagedBlocksReadThroughTheWorkArrayNameTheFileAndTheHeader) {
  using S7 = retest::S7;
  const S7 ones{1, 1, 1, 1, 1, 1, 1};
  struct Case {
    const char* name;
    std::string file;   // the file whose PPAY is damaged
    bool other_order;   // PPAY held as 3 x 1 x 3
    std::string added;  // added to the Command file
  };
  const Case cases[] = {
      {"an xtransfer", "src.har", false,
       "xfile (old) src \"src.har\" ;\nxfile (new) copy1 \"copy1.har\" ;\n"
       "xtransfer \"PPAY\" from file src to file copy1 ;\n"},
      {"a read of sizes in another order", "basedata.har", true, ""},
  };
  for (const RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ScratchDir dir;
      write_sample(dir);
      axedit::Records records = axedit::base_data_records();
      S7 whole{3, 3, 1, 1, 1, 1, 1};
      if (c.other_order) {
        whole = {3, 1, 3, 1, 1, 1, 1};
        ASSERT_TRUE(axedit::replace_array(records, "PPAY", axedit::reals_array("PPAY", std::vector<float>(9, 1.5F), {3, 1, 3})));
      }
      S7 past = whole;
      past[0] = 4;
      replace_blocks(records, "PPAY", {{ones, past, 12}});
      std::filesystem::remove(c.file);
      axedit::write_records(c.file, records, framing);
      dir.write("sample.cmf", dir.read("sample.cmf") + c.added);
      const Outcome run = run_program(dir, "-cmf sample.cmf", "");
      EXPECT_EQ(run.code, 1);
      expect_in_order(run.out, {"  Data blocks at header 'PPAY' of file '" + c.file + "'\n",
                                "  are damaged: a block's range 1 to 4 in dimension 1 is not within 1 to 3.\n",
                                "   (ERROR RETURN FROM ROUTINE: RD7RB1)\n",
                                "   (E-Block range not as expected)\n", kFailed});
      EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    }
  }
}

TEST(DamagedSizesRun, AnArrayWithASizeZeroIsReadFromAnyNumberOfEmptyBlocksOrAnEmptyMatrix) {
  // No wares: FIBY (WARE x INDUSTRY x ZONE) has the sizes 0 x 1 x 3. Written
  // as one empty block per zone, it reads as the one empty block the sample
  // writer makes, and the run writes the same files; so it does with HIBY
  // (WARE x ZONE) written as an empty matrix (2R) of 0 x 3 in place of its
  // labelled array.
  using Edit = std::function<void(axedit::Records&)>;
  const auto run_with = [](const Edit& edit) {
    ScratchDir dir;
    write_sample(dir);
    axfiles::DataOptions options;
    options.wares = 0;
    axedit::Records records = axedit::base_data_records(options);
    edit(records);
    return sample_run_on(dir, records);
  };
  struct Case {
    const char* name;
    Edit edit;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"empty blocks, one a zone",
       [](axedit::Records& records) {
         std::vector<Block> blocks;
         for (int z = 1; z <= 3; ++z) {
           blocks.push_back({{1, 1, z, 1, 1, 1, 1}, {0, 1, z, 1, 1, 1, 1}, 0});
         }
         replace_blocks(records, "FIBY", blocks);
       },
       {" Reading 'FIRMIMPBUY'\n", " (Read real array, size 0x1x3, header 'FIBY'.)\n",
        " Reading 'FIRMDOMBUY'\n", kGood}},
      {"an empty matrix",
       [](axedit::Records& records) {
         axedit::Records matrix = axedit::integers_array("HIBY", {}, 0, 3);
         matrix.at(1).replace(4, 2, "2R");
         EXPECT_TRUE(axedit::replace_array(records, "HIBY", matrix));
       },
       {" Reading 'HHIMPBUY'\n", " (Read real array, size 0x3, header 'HIBY'.)\n", kGood}},
  };
  const auto [whole, whole_files] = run_with([](axedit::Records&) {});
  EXPECT_EQ(whole.code, 0) << whole.out;
  EXPECT_FALSE(whole_files.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [run, files] = run_with(c.edit);
    EXPECT_EQ(run.code, 0) << run.out;
    expect_in_order(run.out, c.shown);
    EXPECT_FALSE(has(run.out, "damaged")) << run.out;
    EXPECT_EQ(files, whole_files);
  }
}

// A damaged block of an array with a size 0 is refused as one of an array
// of values is, by the reader that reads the array straight into its place,
// although that place holds no room for the sizes of its other sets.
TEST(DamagedSizesRun, ADamagedBlockOfAnArrayWithASizeZeroIsRefusedByTheDirectReader) {
  ScratchDir dir;
  write_sample(dir);
  axfiles::DataOptions options;
  options.wares = 0;
  axedit::Records records = axedit::base_data_records(options);
  replace_blocks(records, "FIBY", {{{1, 1, 1, 1, 1, 1, 1}, {0, 2, 3, 1, 1, 1, 1}, 0}});
  const Outcome run = sample_run_on(dir, records).first;
  EXPECT_EQ(run.code, 1);
  expect_in_order(run.out,
                  {" Reading 'FIRMIMPBUY'\n", "  Data blocks at header 'FIBY' of file 'basedata.har'\n",
                   "  are damaged: a block's range 1 to 2 in dimension 2 is not within 1 to 1.\n",
                   "   (ERROR RETURN FROM ROUTINE: RD7RM )\n", "   (E-Block range not as expected)\n",
                   "   (ERROR RETURN FROM ROUTINE: FGR7CE)\n", kFailed});
}

// The dimension record of an array with a size 0 that gives that dimension
// the size 1, its block left as it was (the empty range 1 to 0), made to
// hold the values of those sizes or one value only: the file is damaged, and the run says so
// naming the header and the file, with the check-on-read on and off, in
// either framing, although the array's place holds no room for a value; and
// so does an xtransfer that copies it.
TEST(DamagedSizesRun, ADimensionRecordThatGivesAnEmptyArrayValuesIsRefusedAsADamagedFile) {
  struct Case {
    const char* name;
    std::string header;
    std::string reading;
    // The block put in place of the array's own, from 1 to these sizes with as many values;
    // none when the sizes are all 0.
    retest::S7 block;
    std::string why;
  };
  const std::string range = "  are damaged: a block's range 1 to 0 in dimension 1 is not within 1 to 1.\n";
  const std::string gives_3 = "  are damaged: the dimension record gives 3 cells to an empty array.\n";
  const Case cases[] = {
      {"FIRMIMPBUY, its block as it was", "FIBY", "FIRMIMPBUY", {}, range},
      {"EXPATMKT, its block as it was", "EXMK", "EXPATMKT", {}, range},
      {"FIRMIMPBUY, its block holding 3 values", "FIBY", "FIRMIMPBUY", {1, 1, 3, 1, 1, 1, 1}, gives_3},
      {"FIRMIMPBUY, its block holding 1 value", "FIBY", "FIRMIMPBUY", {1, 1, 1, 1, 1, 1, 1}, gives_3},
  };
  // The array's blocks replaced by C's block, if any.
  const auto put_block = [](axedit::Records& records, const Case& c) {
    int values = 1;
    for (const int size : c.block) values *= size;
    if (values > 0) replace_blocks(records, c.header, {{{1, 1, 1, 1, 1, 1, 1}, c.block, values}});
  };
  axfiles::DataOptions options;
  options.wares = 0;
  for (const RecordFraming framing : kFramings) {
    for (const bool check : {true, false}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(framing_name(framing)) + (check ? ", checked, " : ", unchecked, ") +
                     c.name);
        ScratchDir dir;
        write_sample(dir);
        if (!check) dir.write("sample.cmf", dir.read("sample.cmf") + "check-on-read all = no ;\n");
        axedit::Records records = axedit::base_data_records(options);
        put_block(records, c);
        put_integer(dimension_record(records, c.header), 12, 1);
        std::filesystem::remove(dir.path() / "basedata.har");
        axedit::write_records((dir.path() / "basedata.har").string(), records, framing);
        const Outcome run = run_program(dir, "-cmf sample.cmf", "");
        EXPECT_EQ(run.code, 1);
        expect_in_order(run.out,
                        {" Reading '" + c.reading + "'\n",
                         "  Data blocks at header '" + c.header + "' of file 'basedata.har'\n", c.why,
                         "   (ERROR RETURN FROM ROUTINE: RD7RM )\n", "   (ERROR RETURN FROM ROUTINE: FGR7CE)\n",
                         kFailed});
        EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
      }
    }
    // Copied by an xtransfer from a file other than the base data, through
    // the work array that the descriptor's sizes give.
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(framing_name(framing)) + ", transferred, " + c.name);
      ScratchDir dir;
      write_transfer_run(dir, "", "xtransfer \"" + c.header + "\" from file extra to file copy1 ;\n");
      axedit::Records records = axedit::base_data_records(options);
      put_block(records, c);
      put_integer(dimension_record(records, c.header), 12, 1);
      axedit::write_records((dir.path() / "extra.har").string(), records, framing);
      const Outcome run = run_program(dir, "-cmf xt.cmf", "");
      EXPECT_EQ(run.code, 1);
      expect_in_order(run.out, {" Transferring \"" + c.header + "\" from file 'extra' to file 'copy1'\n",
                                "   (E-Not enough room in array)\n",
                                "  Header '" + c.header + "' of file 'extra.har' is damaged.\n", kFailed});
      EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    }
  }
}

TEST(DamagedSizesRun, SizesThatAnOldFileCannotHoldAreRefusedByTheTransfer) {
  SKIP_UNDER_ASAN();
  // The sample run, then every array of extra.har copied to a new file: a
  // copy of the base data with one array's sizes damaged. Each would take
  // gigabytes of work arrays before the transfer read a value; the run has a
  // few hundred megabytes of address space.
  struct Case {
    const char* name;
    const char* header;
    std::vector<std::pair<int, std::size_t>> fields;  // record after the header, byte
    int value;
    std::vector<std::string> lines;
  };
  const std::string eof = "**STOP since end of file reached during\n";
  const Case cases[] = {
      {"a character array of a million strings",
       "PRNM",
       {{1, kFirstSize}, {2, 8}},
       1000000,
       {"  Header 'PRNM' of file 'extra.har' is damaged:\n", "  it declares 1000000 strings,\n",
        "  more than the file holds.\n", eof,
        "   (ERROR RETURN FROM ROUTINE: VXTRHD)\n", "   (E--END OF FILE DURING READ)\n"}},
      {"a label of ten million element names",
       "SAVG",
       {{1, kFirstSize}, {3, 8}},
       10000000,
       {"  Header 'SAVG' of file 'extra.har' is damaged:\n",
        "  it declares 10000000 values and 10000000 element names,\n",
        "  more than the file holds.\n", eof, "   (ERROR RETURN FROM ROUTINE: VXTRHD)\n",
        "   (E--END OF FILE DURING READ)\n"}},
      {"a label of element names that the file holds at one byte each, not at their 12",
       "SAVG",
       {{1, kFirstSize}, {3, 8}},
       1000,
       {"  Header 'SAVG' of file 'extra.har' is damaged:\n",
        "  it declares 1000 values and 1000 element names,\n",
        "  more than the file holds.\n", eof, "   (ERROR RETURN FROM ROUTINE: VXTRHD)\n",
        "   (E--END OF FILE DURING READ)\n"}},
      {"sizes beyond what a run holds",
       "SAVG",
       {{1, kFirstSize}, {1, kFirstSize + 4}},
       65536,
       {"  Header 'SAVG' of file 'extra.har'\n", "  declares an array of size 65536x65536,\n",
        "  more than this program can hold.\n",
        "   (ERROR RETURN FROM ROUTINE: VXTRHD)\n", "   (E-Insufficient memory)\n"}},
  };
  for (const RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ScratchDir dir;
      write_transfer_run(dir, "log file = xt.log ;\n", "xtransfer unwritten from file extra to file copy1 ;\n");
      axedit::Records records = axedit::base_data_records();
      const int at = axedit::find_record(records, c.header);
      ASSERT_GE(at, 0);
      for (const auto& [record, byte] : c.fields) {
        put_integer(records.at(static_cast<std::size_t>(at) + record), byte, c.value);
      }
      axedit::write_records("extra.har", records, framing);
      dir.write("a.sti", "rpt\nreport.txt\ncmf\nxt.cmf\n");
      const Outcome run = run_program(dir, "-sti a.sti", "", 300000);
      EXPECT_EQ(run.code, 1);
      std::vector<std::string> want = c.lines;
      want.push_back(kFailed);
      expect_in_order(run.out, want);
      const std::string log = dir.read("xt.log");
      expect_in_order(log, want);
      const std::string error = c.lines.back().substr(4, c.lines.back().size() - 6);
      EXPECT_TRUE(has(dir.read("report.txt"), "Error = " + error)) << dir.read("report.txt");
      for (const char* never : {"IOSTAT", "Unable to allocate", "A fatal error has occurred"}) {
        EXPECT_FALSE(has(run.out, never)) << run.out;
      }
    }
  }
}

// A matrix of reals declared 5000 x 1 at the start of a 13 kB file, which holds one value: the
// file could hold 5000 bytes after it, not 5000 values of 4 bytes, and the transfer refuses it.
TEST(DamagedSizesRun, AMatrixOfMoreValuesThanTheFileHoldsIsRefusedByTheTransfer) {
  for (const RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    ScratchDir dir;
    write_transfer_run(dir, "", "xtransfer \"MATX\" from file extra to file copy1 ;\n");
    axedit::Records records = axedit::base_data_records();
    const axedit::Records matrix = {"MATX", hatest::descriptor("2R", "matrix", {5000, 1}),
                                    hatest::matrix(1, 5000, 1, 1, 1, 1, 1, hatest::reals({1.5F}))};
    records.insert(records.begin(), matrix.begin(), matrix.end());
    axedit::write_records("extra.har", records, framing);
    const Outcome run = run_program(dir, "-cmf xt.cmf", "");
    EXPECT_EQ(run.code, 1);
    expect_in_order(run.out, {"  Header 'MATX' of file 'extra.har' is damaged:\n", "  it declares 5000 values,\n",
                              "  more than the file holds.\n", "   (ERROR RETURN FROM ROUTINE: VXTRHD)\n",
                              "   (E--END OF FILE DURING READ)\n", kFailed});
  }
}

TEST(DamagedSizesRun, AnEmptyArrayOfHugeDeclaredSizesIsCopiedWithoutTheirStorage) {
  SKIP_UNDER_ASAN();
  // An array with a size 0 holds no value, whatever its other sizes say: the
  // transfer copies it under a few hundred megabytes of address space, where
  // room for its declared block (a billion values) would not be granted.
  using S7 = retest::S7;
  const S7 ones{1, 1, 1, 1, 1, 1, 1};
  struct Case {
    const char* name;
    S7 n;
    std::string echo;
  };
  const Case cases[] = {
      {"0 x 2^30", {0, 1 << 30, 1, 1, 1, 1, 1}, "size 0x1073741824"},
      {"2^15 x 2^15 x 0", {1 << 15, 1 << 15, 0, 1, 1, 1, 1}, "size 32768x32768x0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_transfer_run(dir, "", "xtransfer \"BIGE\" from file extra to file copy1 ;\n");
    axedit::Records records = axedit::base_data_records();
    const axedit::Records empty = {"BIGE", hatest::descriptor("RL", "empty", {c.n.begin(), c.n.end()}),
                                   retest::dims(3, c.n), retest::range(2, ones, c.n),
                                   retest::values(1, {})};
    records.insert(records.end(), empty.begin(), empty.end());
    axedit::write_records("extra.har", records, RecordFraming::kOstry);
    const Outcome run = run_program(dir, "-cmf xt.cmf", "", 300000);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(has(run.out, "(Written real array, " + c.echo + ", header 'BIGE'.)")) << run.out;
    EXPECT_FALSE(has(run.out, "Unable to allocate")) << run.out;
  }
}

// The sweeps below, of many whole runs each, are split into parts: each part runs every fourth
// of their cases.
class DamagedSizesRun : public testing::TestWithParam<int> {};
constexpr int kSweepParts = 4;

TEST_P(DamagedSizesRun, StringsDeclaredBeyondWhatTheRecordsHoldAreRefusedAtTheCostOfTheSoundFile) {
  // A character array whose descriptor declares more strings than its data
  // records hold at its string length, or one of whose records claims more
  // strings than its bytes hold at that length while the chain as a whole
  // holds the count; after it, 250,000 zeros give the file the bytes that the
  // strings would take. A string held in memory takes more than its bytes on
  // the file: room for 300,000 strings of 1024 bytes in the work array would
  // take 300 MB, so the runs have 300 MB (no limit under AddressSanitizer,
  // whose shadow memory needs far more). The elements of a set are names of
  // at most 12 bytes: a longer length is the reader's to name, and the count
  // is held to what the records hold at 12. Sound arrays of these shapes are
  // read. The records of a copied array say how many strings it holds, as
  // its descriptor does, and a record that says otherwise is damage of the
  // file, named with it. Each file in both framings: the lines name it as
  // the Command file does, not its converted copy.
  struct Case {
    const char* name;
    std::string header;  // BIGC: copied by an xtransfer; XSET: a set's elements; else base data
    int declared;
    int length;
    axedit::Records data;  // the data records
    int code;
    std::vector<std::string> lines;
    std::string copied = "\"BIGC\"";  // what the xtransfer copies
  };
  const std::string eof = "**STOP since end of file reached during\n";
  auto refused = [&](const std::string& file, const std::string& header, int declared,
                     const std::string& routine) {
    return std::vector<std::string>{"  Header '" + header + "' of file '" + file +
                                        "' is damaged:\n",
                                    "  it declares " + std::to_string(declared) + " strings,\n",
                                    "  more than the file holds.\n", eof,
                                    "   (ERROR RETURN FROM ROUTINE: " + routine + ")\n",
                                    "   (E--END OF FILE DURING READ)\n", kFailed};
  };
  // One record too short for the CLAIMED strings it says it holds: the read error of that record.
  auto record_refused = [&](const std::string& file, const std::string& header, int claimed,
                            const std::string& routine) {
    return std::vector<std::string>{
        "  Header '" + header + "' of file '" + file + "' is damaged:\n",
        "  one record of its strings claims " + std::to_string(claimed) + " strings,\n",
        "  more than the record holds.\n", "**STOP since error during read from unit number",
        "     (IOSTAT value is 5007.)\n", "   (ERROR RETURN FROM ROUTINE: " + routine + ")\n",
        "   (E--READ ERROR)\n", kFailed};
  };
  // The first record of the strings says the array holds TOTAL of them, not the DECLARED.
  auto not_declared = [&](int total, int declared) {
    return std::vector<std::string>{
        "  Header 'BIGC' of file 'extra.har' is damaged:\n",
        "  its strings' record says the array holds " + std::to_string(total) + " strings,\n",
        "  not the " + std::to_string(declared) + " that its descriptor declares.\n",
        "   (ERROR RETURN FROM ROUTINE: VXTRHD)\n", "   (E-Strings not as declared)\n", kFailed};
  };
  // A later record that the reader's check of TYPE at POSITION refuses: the copy names the array.
  auto damaged_in_reading = [&](const std::string& type, const std::string& position) {
    return std::vector<std::string>{
        "   (ERROR RETURN FROM ROUTINE: XMRCBD)\n",
        "   (E--TYPE: " + type + "  POSITION: " + position + ")\n",
        "   (ERROR RETURN FROM ROUTINE: VXTRHD)\n",
        "  Header 'BIGC' of file 'extra.har' is damaged.\n", kFailed};
  };
  // A data record with TO_COME records to come, of an array of TOTAL strings, saying it holds
  // HERE strings while it has BYTES bytes of them.
  auto says = [](int to_come, int total, int here, int bytes) {
    return "    " + hatest::i4(to_come) + hatest::i4(total) + hatest::i4(here) +
           std::string(static_cast<std::size_t>(bytes), 'a');
  };
  auto says_all = [&](int count, int bytes) { return says(1, count, count, bytes); };
  // A record of TO_COME records to come, of an array of TOTAL element names of 12 bytes,
  // holding the names x<first> on; the last byte cut off when SHORT_BY_ONE.
  auto names = [](int to_come, int total, int first, int count, bool short_by_one) {
    std::vector<std::string> names;
    for (int k = first; k < first + count; ++k) {
      names.push_back(hatest::chars("x" + std::to_string(k), 12));
    }
    std::string record = hatest::strings(to_come, total, names);
    if (short_by_one) record.pop_back();
    return record;
  };
  // Three element names in two records, the first claiming two names; one byte short when
  // SHORT_BY_ONE, while the second then claims two more.
  auto two_records = [&](bool short_by_one) {
    return axedit::Records{names(2, 3, 1, 2, short_by_one),
                           names(1, 3, 3, short_by_one ? 2 : 1, false)};
  };
  const Case cases[] = {
      {"an xtransfer, 900000 declared", "BIGC", 900000, 1, {hatest::strings(1, 900000, {"a"})}, 1,
       refused("extra.har", "BIGC", 900000, "VXTRHD")},
      {"an xtransfer, a record that says it holds them all", "BIGC", 900000, 1,
       {says_all(900000, 1)}, 1, refused("extra.har", "BIGC", 900000, "VXTRHD")},
      {"an xtransfer, a record that says it holds two with the bytes of one", "BIGC", 2, 1,
       {says_all(2, 1)}, 1, refused("extra.har", "BIGC", 2, "VXTRHD")},
      {"an xtransfer, the second string in a record after the last", "BIGC", 2, 1,
       {hatest::strings(1, 2, {"a"}), hatest::strings(1, 2, {"b"})}, 1,
       refused("extra.har", "BIGC", 2, "VXTRHD")},
      {"an xtransfer, one declared", "BIGC", 1, 1, {hatest::strings(1, 1, {"a"})}, 0, {kGood}},
      {"an xtransfer, 300000 strings of 1024 claimed in 300000 bytes", "BIGC", 300000, 1024,
       {says_all(300000, 300000)}, 1, refused("extra.har", "BIGC", 300000, "VXTRHD")},
      {"an xtransfer, 300 strings of 1024", "BIGC", 300, 1024,
       {hatest::strings(1, 300, std::vector<std::string>(300, hatest::chars("s", 1024)))}, 0,
       {kGood}},
      {"an xtransfer, 3 strings of 1024 in two records", "BIGC", 3, 1024,
       {says(2, 3, 2, 2048), says(1, 3, 1, 1024)}, 0, {kGood}},
      {"an xtransfer, 3 strings of 1024, a record claiming 2 of them in 1024 bytes, the next 3",
       "BIGC", 3, 1024, {says(2, 3, 2, 1024), says(1, 3, 3, 2048)}, 1,
       record_refused("extra.har", "BIGC", 2, "VXTRHD")},
      {"an xtransfer, 3 strings of 1024, a record claiming 2 of them in 2047 bytes, the next 2",
       "BIGC", 3, 1024, {says(2, 3, 2, 2047), says(1, 3, 2, 2048)}, 1,
       record_refused("extra.har", "BIGC", 2, "VXTRHD")},
      {"an xtransfer unread, 3 strings of 1024, a record claiming 2 of them in 1024 bytes",
       "BIGC", 3, 1024, {says(2, 3, 2, 1024), says(1, 3, 2, 2048)}, 1,
       record_refused("extra.har", "BIGC", 2, "VXTRHD"), "unread"},
      {"an xtransfer, none declared, a record claiming 2 of 12 in 12 bytes", "BIGC", 0, 12,
       {says(1, 0, 2, 12)}, 1, record_refused("extra.har", "BIGC", 2, "VXTRHD")},
      {"the element names of a set, none declared, a record claiming 2 in 12 bytes", "ZONM", 0,
       12, {says(1, 0, 2, 12)}, 1, record_refused("basedata.har", "ZONM", 2, "HAHMD1")},
      {"a set read from a file, none declared, a record claiming 2 in 12 bytes", "XSET", 0, 12,
       {says(1, 0, 2, 12)}, 1, record_refused("extra.har", "XSET", 2, "HAHMD1")},
      {"an xtransfer unread, none declared, a record claiming 2 of 12 in 12 bytes", "BIGC", 0,
       12, {says(1, 0, 2, 12)}, 1, record_refused("extra.har", "BIGC", 2, "VXTRHD"), "unread"},
      {"an xtransfer, 2 of 12 declared, the record saying the array holds 2^30", "BIGC", 2, 12,
       {says(1, 1 << 30, 2, 24)}, 1, not_declared(1 << 30, 2)},
      {"an xtransfer unread, 2 of 12 declared, the record saying the array holds 3", "BIGC", 2,
       12, {says(1, 3, 2, 24)}, 1, not_declared(3, 2), "unread"},
      {"an xtransfer, 2 of 12 declared, the record saying the array holds none", "BIGC", 2, 12,
       {says(1, 0, 2, 24)}, 1, not_declared(0, 2)},
      {"an xtransfer, 3 of 12 in two records, the second saying the array holds 4", "BIGC", 3,
       12, {says(2, 3, 2, 24), says(1, 4, 1, 12)}, 1, damaged_in_reading("4", "250")},
      {"an xtransfer, 3 of 12 in two records, the first saying 3 records are to come", "BIGC", 3,
       12, {says(3, 3, 2, 24), says(1, 3, 1, 12)}, 1, damaged_in_reading("2", "230")},
      {"the element names of a set, 900000 declared", "ZONM", 900000, 1,
       {hatest::strings(1, 900000, {"a"})}, 1, refused("basedata.har", "ZONM", 900000, "HAHMD1")},
      {"the element names of a set, a record claiming 2 names in 23 bytes, the next 2", "ZONM",
       3, 12, two_records(true), 1, record_refused("basedata.har", "ZONM", 2, "HAHMD1")},
      {"a set read from a file, 2000000 strings of 12 claimed in 2000000 bytes", "XSET", 2000000,
       12, {says_all(2000000, 2000000)}, 1, refused("extra.har", "XSET", 2000000, "HAHMD1")},
      {"a set read from a file, 2000000 strings of 8000 claimed in 2000000 bytes", "XSET",
       2000000, 8000, {says_all(2000000, 2000000)}, 1,
       refused("extra.har", "XSET", 2000000, "HAHMD1")},
      {"a set read from a file, 1000 strings of 12 in 12000 bytes", "XSET", 1000, 12,
       {names(1, 1000, 1, 1000, false)}, 0, {kGood}},
      {"a set read from a file, 1000 strings of 12 in 11999 bytes", "XSET", 1000, 12,
       {names(1, 1000, 1, 1000, true)}, 1, refused("extra.har", "XSET", 1000, "HAHMD1")},
      {"a set read from a file, 3 names of 12 in two records", "XSET", 3, 12, two_records(false),
       0, {kGood}},
      {"a set read from a file, a record claiming 2 names of 12 in 23 bytes, the next 2", "XSET",
       3, 12, two_records(true), 1, record_refused("extra.har", "XSET", 2, "HAHMD1")},
  };
  const long long limit_kib = kAddressSanitizer ? 0 : 300000;
  std::size_t tried = 0;
  for (const RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    for (const Case& c : cases) {
      if (!falls_to(tried++, GetParam(), kSweepParts)) continue;
      SCOPED_TRACE(c.name);
      ScratchDir dir;
      write_transfer_run(dir, "",
                         c.header == "XSET"
                             ? "xset EXTRA read elements from file extra header \"XSET\" ;\n"
                             : "xtransfer " + c.copied + " from file extra to file copy1 ;\n");
      const bool extra = c.header != "ZONM";
      axedit::Records records = axedit::base_data_records();
      axedit::write_records("extra.har", records, framing);
      axedit::Records many = {c.header, hatest::descriptor("1C", "many", {c.declared, c.length})};
      many.insert(many.end(), c.data.begin(), c.data.end());
      if (extra) {
        records.insert(records.end(), many.begin(), many.end());
      } else {
        ASSERT_TRUE(axedit::replace_array(records, c.header, many));
      }
      const axedit::Records zeros = axedit::reals_array("ZERO", std::vector<float>(250000, 0.0F));
      records.insert(records.end(), zeros.begin(), zeros.end());
      const std::string file = extra ? "extra.har" : "basedata.har";
      std::filesystem::remove(file);
      axedit::write_records(file, records, framing);
      const Outcome run = run_program(dir, "-cmf xt.cmf", "", limit_kib);
      EXPECT_EQ(run.code, c.code) << run.out;
      expect_in_order(run.out, c.lines);
      for (const char* never : {"Unable to allocate", "A fatal error has occurred"}) {
        EXPECT_FALSE(has(run.out, never)) << run.out;
      }
      // The unread strings of a record too short for them are its read error, and no other.
      const bool short_record = c.lines.size() > 1 && has(c.lines[1], "one record");
      EXPECT_EQ(has(run.out, "IOSTAT"), short_record) << run.out;
    }
  }
}

// The element names of an xset read from cut.har, whose header XSET declares 3 strings: its
// records hold all of them, or fewer, or the file ends right after the descriptor. Fewer than
// declared is damage, named with the header and the file.
TEST(DamagedSizesRun, ElementNamesCutShortOfTheirCountAreRefusedAsTheFilesEnd) {
  struct Case {
    const char* name;
    axedit::Records data;  // the character data records after the descriptor
    int code;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> refused = {
      "  Header 'XSET' of file 'cut.har' is damaged:\n", "  it declares 3 strings,\n",
      "  more than the file holds.\n", "**STOP since end of file reached during\n",
      "   (ERROR RETURN FROM ROUTINE: HAHMD1)\n", "   (E--END OF FILE DURING READ)\n", kFailed};
  const auto names = [](const std::vector<std::string>& here) {
    std::vector<std::string> padded;
    for (const std::string& name : here) padded.push_back(hatest::chars(name, 12));
    return hatest::strings(1, 3, padded);
  };
  const Case cases[] = {
      {"all three held", {names({"x1", "x2", "x3"})}, 0, {" Set 'XS'\n", "x1", "x3", kGood}},
      {"two of three held", {names({"x1", "x2"})}, 1, refused},
      {"the file ends after the descriptor", {}, 1, refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    axedit::Records records = {"XSET", hatest::descriptor("1C", "names", {3, 12})};
    records.insert(records.end(), c.data.begin(), c.data.end());
    axedit::write_records("cut.har", records, RecordFraming::kOstry);
    dir.write("cut.cmf", dir.read("sample.cmf") +
                             "xfile (old) cut \"cut.har\" ;\n"
                             "xset XS read elements from file cut header \"XSET\" ;\n"
                             "xwrite (set) XS to terminal ;\n");
    const Outcome run = run_program(dir, "-cmf cut.cmf", "");
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.lines);
    for (const char* never : {"A fatal error has occurred", "IOSTAT"}) {
      EXPECT_FALSE(has(run.out, never)) << run.out;
    }
  }
}

namespace {

// A file of one array for the damaged-field runs, and what reads it.
struct DamageTarget {
  const char* name;
  std::string file;     // the file the array is on
  std::string header;   // the array
  std::string added;    // added to the sample's Command file to read it
};

// PRIMPAY's array (PPAY, 3 x 3) of the base data without its labels (RL), or as a 2R matrix.
axedit::Records plain_primpay(const axedit::Records& base, bool matrix) {
  const auto at = static_cast<std::size_t>(axedit::find_record(base, "PPAY"));
  std::string desc = base[at + 1];
  if (matrix) {
    const std::string values = base[at + 7].substr(8);
    return {"PPAY", hatest::descriptor("2R", "primpay", {3, 3}),
            hatest::matrix(1, 3, 3, 1, 3, 1, 3, values)};
  }
  desc.replace(4, 2, "RL");
  // After the descriptor, the set/element record and two blocks of names.
  return {"PPAY", desc, base[at + 5], base[at + 6], base[at + 7]};
}

}  // namespace

// Each integer field of each record of the five array types, set to a value no writer gives it,
// in a file that a base data read, an xset or an xsubset (by_numbers) reads: the run ends with
// exit code 1 after lines that name the header and the file, never with the internal-error box.
TEST_P(DamagedSizesRun, EachDamagedIntegerFieldIsRefusedWithTheHeaderAndTheFile) {
  SKIP_UNDER_ASAN();
  const std::string xset = "xfile (old) extra \"extra.har\" ;\n"
                           "xset EXTRA read elements from file extra header \"XSET\" ;\n";
  const std::string xsub = "xfile nf \"nums.har\" ;\nxset QQ size 4 ;\nxset RR size 2 ;\n"
                           "xsubset (by_numbers) RR is subset of QQ read element numbers from "
                           "file nf header \"RRNM\" ;\n";
  const DamageTarget targets[] = {
      {"names", "basedata.har", "ZONM", ""},       {"reals over one set", "basedata.har", "SAVG", ""},
      {"reals over two sets", "basedata.har", "PPAY", ""}, {"RL", "basedata.har", "PPAY", ""},
      {"2R", "basedata.har", "PPAY", ""},           {"xset", "extra.har", "XSET", xset},
      {"xsubset", "nums.har", "RRNM", xsub},
  };
  // A field: the target, the record after the header record, the byte it begins at, and the
  // values tried (none given: -1, 2^30 and 2^31-1). The logical words take any value (only the
  // first byte counts), and the element numbers of whole sets are labels for the check-on-read
  // to compare: neither is here.
  struct Field {
    int target;
    std::size_t record;
    std::size_t at;
    const char* what;
    std::vector<int> values = {};
  };
  const std::vector<int> kFlagOff = {1 << 30};  // a logical whose first byte is 0: false
  // The records to come of the one record of a chain: a count below 2 ends the chain.
  const std::vector<int> kBig = {1 << 30, INT32_MAX};
  const Field fields[] = {
      // Strings (1C): the descriptor, then the data record.
      {0, 1, 80, "dimensions"}, {0, 1, 84, "strings"}, {0, 1, 88, "length"},
      {0, 2, 4, "records to come", kBig}, {0, 2, 8, "strings in the array"}, {0, 2, 12, "strings here"},
      {5, 1, 80, "dimensions"}, {5, 1, 84, "strings"}, {5, 1, 88, "length"},
      {5, 2, 4, "records to come", kBig}, {5, 2, 8, "strings in the array"}, {5, 2, 12, "strings here"},
      // Labelled reals (RE): descriptor, set/element record, names, dimension record, block.
      {1, 1, 80, "dimensions"}, {1, 1, 84, "D1"}, {1, 1, 88, "D2"},
      {1, 2, 4, "element-name blocks"}, {1, 2, 12, "labelled dimensions"},
      {1, 2, 28, "names stored", kFlagOff}, {1, 2, 49, "single elements"},
      {1, 3, 4, "names: records to come", kBig}, {1, 3, 8, "names in the block"},
      {1, 3, 12, "names here"}, {1, 4, 4, "NREC"}, {1, 4, 8, "dimension count"},
      {1, 4, 12, "N1"}, {1, 4, 16, "N2"}, {1, 5, 4, "range: records to come"},
      {1, 5, 8, "first 1"}, {1, 5, 12, "last 1"}, {1, 5, 16, "first 2"}, {1, 5, 20, "last 2"},
      {1, 6, 4, "values: records to come"},
      {2, 1, 88, "D2"}, {2, 2, 4, "element-name blocks"}, {2, 2, 12, "labelled dimensions"},
      {2, 2, 66, "single elements"}, {2, 4, 4, "second names: records to come", kBig},
      {2, 4, 8, "second names in the block"}, {2, 4, 12, "second names here"},
      {2, 5, 4, "NREC"}, {2, 5, 16, "N2"}, {2, 6, 56, "first 7"}, {2, 6, 60, "last 7"},
      // Reals without labels (RL) and a real matrix (2R) read as base data.
      {3, 1, 80, "dimensions"}, {3, 1, 84, "D1"}, {3, 2, 4, "NREC"}, {3, 2, 8, "dimension count"},
      {3, 3, 4, "range: records to come"}, {3, 3, 8, "first 1"}, {3, 4, 4, "values: records to come"},
      {4, 1, 80, "dimensions"}, {4, 1, 84, "rows"}, {4, 1, 88, "columns"},
      {4, 2, 4, "records to come", kBig}, {4, 2, 8, "rows here"}, {4, 2, 12, "columns here"},
      {4, 2, 16, "first row"}, {4, 2, 20, "last row"}, {4, 2, 24, "first column"},
      {4, 2, 28, "last column"},
      // An integer matrix (2I) of element numbers.
      {6, 1, 80, "dimensions"}, {6, 1, 84, "rows"}, {6, 1, 88, "columns"},
      {6, 2, 4, "records to come", kBig}, {6, 2, 8, "rows here"}, {6, 2, 12, "columns here"},
      {6, 2, 16, "first row"}, {6, 2, 20, "last row"}, {6, 2, 24, "first column"},
      {6, 2, 28, "last column"},
  };
  const axedit::Records base = axedit::base_data_records();
  std::size_t tried = 0;
  for (const Field& f : fields) {
    const DamageTarget& t = targets[f.target];
    const std::vector<int> values =
        f.values.empty() ? std::vector<int>{-1, 1 << 30, INT32_MAX} : f.values;
    for (const int value : values) {
      if (!falls_to(tried++, GetParam(), kSweepParts)) continue;
      SCOPED_TRACE(std::string(t.name) + ", " + f.what + " = " + std::to_string(value));
      ScratchDir dir;
      write_sample(dir);
      dir.write("run.cmf", dir.read("sample.cmf") + t.added);
      axedit::Records records = base;
      std::string name(t.name);
      if (t.file == "extra.har") {
        records = {"XSET", hatest::descriptor("1C", "names", {3, 12}),
                   hatest::strings(1, 3, {hatest::chars("x1", 12), hatest::chars("x2", 12),
                                          hatest::chars("x3", 12)})};
      } else if (t.file == "nums.har") {
        records = axedit::integers_array("RRNM", {2, 4}, 2, 1);
      } else if (name == "RL" || name == "2R") {
        ASSERT_TRUE(axedit::replace_array(records, "PPAY", plain_primpay(base, name == "2R")));
      }
      const int at = axedit::find_record(records, t.header);
      ASSERT_GE(at, 0);
      put_integer(records.at(static_cast<std::size_t>(at) + f.record), f.at, value);
      std::filesystem::remove(t.file);
      axedit::write_records(t.file, records, RecordFraming::kOstry);
      const Outcome run = run_program(dir, "-cmf run.cmf", "", kLimitKib);
      EXPECT_EQ(run.code, 1) << run.out;
      EXPECT_TRUE(has(run.out, "'" + t.header + "' of file '" + t.file + "'") ||
                  (has(run.out, "'" + t.header + "'") &&
                   has(run.out, "The header is on file '" + t.file + "'")))
          << run.out;
      EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    }
  }
}

// Each integer field of a character array and of the two matrices that an xtransfer copies, by
// its header or with every unread header, set to a value that no writer gives it: the run ends
// with exit code 1 after a line naming the header and the file, never with the internal-error
// box. (A string length past the longest a transfer takes keeps the box: it is no damage.)
TEST_P(DamagedSizesRun, EachDamagedIntegerFieldOfACopiedArrayIsRefusedWithTheHeaderAndTheFile) {
  SKIP_UNDER_ASAN();
  // Two strings of 5 in two records, and 2 x 1 matrices of integers and of reals.
  const axedit::Records arrays = {
      "STRS", hatest::descriptor("1C", "strings", {2, 5}), hatest::strings(2, 2, {"abcde"}),
      hatest::strings(1, 2, {"fghij"}),
      "IMAT", hatest::descriptor("2I", "integers", {2, 1}),
      hatest::matrix(1, 2, 1, 1, 2, 1, 1, hatest::ints({5, 6})),
      "MATX", hatest::descriptor("2R", "reals", {2, 1}),
      hatest::matrix(1, 2, 1, 1, 2, 1, 1, hatest::reals({1.5F, 2.5F}))};
  struct Field {
    const char* header;
    std::size_t record;  // after the header record
    std::size_t at;
    const char* what;
    std::vector<int> values = {-1, 1 << 30, INT32_MAX};
  };
  const Field fields[] = {
      {"STRS", 1, 80, "dimensions"}, {"STRS", 1, 84, "strings"}, {"STRS", 1, 88, "length", {-1}},
      {"STRS", 2, 4, "records to come"}, {"STRS", 2, 8, "strings in the array"},
      {"STRS", 2, 12, "strings here"}, {"STRS", 3, 4, "last: records to come"},
      {"STRS", 3, 8, "last: strings in the array"}, {"STRS", 3, 12, "last: strings here"},
  };
  std::vector<Field> all(std::begin(fields), std::end(fields));
  for (const char* matrix : {"IMAT", "MATX"}) {
    all.push_back({matrix, 1, 80, "dimensions"});
    all.push_back({matrix, 1, 84, "rows"});
    all.push_back({matrix, 1, 88, "columns"});
    const char* data[] = {"records to come", "rows here", "columns here", "first row",
                          "last row", "first column", "last column"};
    // A matrix of one record that says -1 records are to come is read whole, as the last
    // record, and copied as it stands.
    all.push_back({matrix, 2, 4, data[0], {1 << 30, INT32_MAX}});
    for (std::size_t k = 1; k < 7; ++k) all.push_back({matrix, 2, 4 + 4 * k, data[k]});
  }
  std::size_t tried = 0;
  for (const Field& f : all) {
    for (const int value : f.values) {
      for (const bool unread : {false, true}) {
        if (!falls_to(tried++, GetParam(), kSweepParts)) continue;
        SCOPED_TRACE(std::string(f.header) + " " + f.what + " = " + std::to_string(value) +
                     (unread ? ", unread" : ""));
        ScratchDir dir;
        write_transfer_run(dir, "",
                           std::string("xtransfer ") +
                               (unread ? "unread" : "\"" + std::string(f.header) + "\"") +
                               " from file extra to file copy1 ;\n");
        axedit::Records records = arrays;
        const int at = axedit::find_record(records, f.header);
        ASSERT_GE(at, 0);
        put_integer(records.at(static_cast<std::size_t>(at) + f.record), f.at, value);
        axedit::write_records("extra.har", records, RecordFraming::kOstry);
        const Outcome run = run_program(dir, "-cmf xt.cmf", "", kLimitKib);
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_TRUE(has(run.out, "Header '" + std::string(f.header) + "' of file 'extra.har'"))
            << run.out;
        // Once: a line that a reader gave is not followed by the copy's own.
        EXPECT_LE(count_of(run.out, "' of file 'extra.har' is damaged"), 1u) << run.out;
        EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, DamagedSizesRun, sweep_parts(kSweepParts), SweepPartName{kSweepParts});
