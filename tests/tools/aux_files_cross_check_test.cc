// The program's own unit layer and Header Array readers read the files that
// the Auxiliary-file writer wrote: every record of the Auxiliary Statement
// file, and every array of the Auxiliary Table file, first in file order with
// the descriptor and chain readers, then by header with the get routines and
// the shape that the table loader demands from the head-record counts; and
// the program's Command-file reader accepts the sample Command file.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/header_array_chain_readers.h"
#include "files/character_matrix_get.h"
#include "files/header_array_format.h"
#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/command_text.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "tools/axfiles/sample_files.h"
#include "tools/record_reading.h"

namespace {

constexpr int kUnit = 20;

std::vector<std::string> read_records(const std::string& name) {
  UnitOpenSpec spec;
  spec.form = UnitForm::kUnformatted;
  spec.access = UnitAccess::kRead;
  std::vector<std::string> records;
  EXPECT_EQ(unit_open(kUnit, name, spec), kIoOk);
  std::string record;
  int status = kIoOk;
  while ((status = unit_read_record(kUnit, record)) == kIoOk) records.push_back(record);
  EXPECT_EQ(status, kIoEnd) << name;
  unit_close(kUnit, true);
  return records;
}

// Integer `field` (from 1) of the data record `record` after marker `tag`.
std::int32_t head_field(const std::vector<std::string>& records, const std::string& tag, int record,
                        int field) {
  for (std::size_t k = 0; k + record < records.size(); ++k) {
    if (records[k] == tag) {
      const std::string& data = records[k + record];
      return axtest::int_at(axfiles::Bytes(data.begin(), data.end()), 4 * field);
    }
  }
  ADD_FAILURE() << "no marker " << tag;
  return -1;
}

struct Shape {
  std::string type;
  int first, second;  // 1C: strings and length; 2I: rows and columns
};

// Reads the next array of the unit with the program's readers.
std::pair<std::string, Shape> read_array(int unit, const std::string& header) {
  std::string type(2, ' '), storage(4, ' '), long_name(70, ' '), errmes;
  int ndim = 0;
  std::vector<int> dims(7, 0);
  RDR2HA(unit, type, storage, 7, ndim, dims, long_name, errmes);
  EXPECT_FALSE(is_error(errmes)) << header << ": " << errmes;
  std::string buffer(4, ' ');
  if (type == "1C") {
    std::vector<std::string> strings(std::max(1, dims[0]), std::string(dims[1], ' '));
    int count = 0;
    R1C1BD(unit, dims[0], "strings", strings, 1, count, "    ", buffer, errmes);
    EXPECT_EQ(count, dims[0]) << header;
  } else {
    std::vector<int> values(std::max(1, dims[0] * dims[1]));
    int rows = 0, columns = 0;
    XR2I1B(unit, static_cast<int>(values.size()), values, 1, rows, columns, "    ", buffer, errmes);
    EXPECT_EQ(rows, dims[0]) << header;
    EXPECT_EQ(columns, dims[1]) << header;
  }
  EXPECT_FALSE(is_error(errmes)) << header << ": " << errmes;
  return {header, {type, dims[0], dims[1]}};
}

TEST(AuxFilesCrossCheck, ProgramReadersReadEveryRecordAndEveryArrayInShape) {
  RunEnvForTest env;
  ScratchDir dir;
  axfiles::write_aux_files(dir.path());

  const auto axs = read_records(axfiles::kStatementFileName);
  ASSERT_FALSE(axs.empty());
  EXPECT_EQ(head_field(axs, "XSVN", 1, 1), 30);
  const int numig = head_field(axs, "BENF", 3, 1), entries = head_field(axs, "BENF", 3, 2);
  const int numcs = head_field(axs, "BPNF", 2, 1), numfl = head_field(axs, "BPNF", 2, 4);
  const int numst = head_field(axs, "BPNF", 2, 5), numss = head_field(axs, "BPNF", 2, 6);
  const int numrd = head_field(axs, "BPNF", 2, 7), numwr = head_field(axs, "BPNF", 2, 8);
  const int arguments = head_field(axs, "BPNF", 2, 12), numtr = head_field(axs, "BPNF", 2, 14);
  // The program's built-in capacities are exactly this model's counts.
  EXPECT_EQ(numcs, 62);
  EXPECT_EQ(arguments, 147);
  EXPECT_EQ(numrd, 23);

  const std::map<std::string, Shape> want = {
      {"DTXT", {"1C", 1, 40}},        {"IGTP", {"1C", numig, 2}},
      {"NCSR", {"2I", numig, 1}},     {"CSRI", {"2I", entries, 1}},
      {"CSNM", {"1C", numcs, 12}},    {"CNIN", {"2I", numcs, 1}},
      {"CSTN", {"2I", arguments, 1}}, {"CSOW", {"1C", numcs, 1}},
      {"CSTP", {"1C", numcs, 1}},     {"CSPS", {"2I", numcs, 1}},
      {"CSAS", {"1C", numcs, 1}},     {"CSNU", {"1C", numcs, 1}},
      {"CSMD", {"2I", numcs, 1}},     {"CSMC", {"2I", numcs, 1}},
      {"CSDI", {"2I", numcs, 1}},     {"CSLB", {"1C", numcs, 80}},
      {"STNM", {"1C", numst, 12}},    {"SZUB", {"2I", numst, 1}},
      {"ELAD", {"2I", numst, 1}},     {"STLB", {"1C", numst, 80}},
      {"STEH", {"1C", numst, 4}},     {"STEF", {"2I", numst, 1}},
      {"ELST", {"1C", numst, 1}},     {"STTP", {"1C", numst, 1}},
      {"STIS", {"2I", numst, 1}},     {"STIE", {"2I", numst, 1}},
      {"STSI", {"2I", numst, 1}},     {"STEI", {"2I", numst, 1}},
      {"STTM", {"1C", numst, 6}},     {"SSLS", {"2I", numss, 1}},
      {"SSBS", {"2I", numss, 1}},     {"SSEF", {"2I", numss, 1}},
      {"SSEH", {"1C", numss, 4}},     {"SSMS", {"2I", numss + 1, 1}},
      {"FLSM", {"1C", numfl, 1}},     {"FLTP", {"1C", numfl, 3}},
      {"FLST", {"1C", numfl, 1}},     {"FLFM", {"1C", numfl, 1}},
      {"FLLN", {"1C", numfl, 20}},    {"FLAN", {"1C", numfl, 40}},
      {"FLTO", {"1C", numfl, 3}},     {"FLSP", {"1C", numfl, 1}},
      {"FLDR", {"2I", numfl, 1}},     {"FLUS", {"1C", numfl + 1, 1}},
      {"DWKP", {"2I", numcs, 1}},     {"RDDR", {"2I", numrd, 1}},
      {"RDFN", {"2I", numrd, 1}},     {"RDAG", {"2I", numrd, 7}},
      {"RDIN", {"1C", numrd, 1}},     {"RDHD", {"1C", numrd, 4}},
      {"TRF1", {"2I", numtr, 1}},     {"TRF2", {"2I", numtr, 1}},
      {"TRHD", {"1C", numtr, 4}},     {"WRFN", {"2I", numwr, 1}},
      {"WRHD", {"1C", numwr, 4}},     {"CSDM", {"2I", numcs, 7}},
      {"UCWS", {"2I", numcs + 1, 1}}, {"90CD", {"1C", 1, 1}},
      {"CSRC", {"1C", numcs, 1}},     {"NUCS", {"2I", 1, 1}},
  };

  UnitOpenSpec spec;
  spec.form = UnitForm::kUnformatted;
  spec.access = UnitAccess::kRead;
  ASSERT_EQ(unit_open(kUnit, axfiles::kTableFileName, spec), kIoOk);
  std::map<std::string, Shape> found;
  std::string header;
  while (unit_read_record(kUnit, header) == kIoOk) {
    ASSERT_EQ(header.size(), 4u);
    ASSERT_EQ(found.count(header), 0u) << "duplicate " << header;
    found.insert(read_array(kUnit, header));
  }
  EXPECT_EQ(found.size(), want.size());
  // As the table loader reads them, with the echo of reads off: each header
  // found and read with exactly the shape that the counts demand.
  std::string echo_errmes;
  VXSEHA("off", echo_errmes);
  ASSERT_FALSE(is_error(echo_errmes));
  for (const auto& [h, shape] : want) {
    SCOPED_TRACE(h);
    std::string long_name(70, ' '), errmes;
    if (shape.type == "1C") {
      std::vector<std::string> strings(std::max(1, shape.first), std::string(shape.second, ' '));
      GETCVC(kUnit, h, strings, static_cast<int>(strings.size()), 1, shape.first, shape.second,
             long_name, errmes);
    } else {
      std::vector<int> values(std::max(1, shape.first) * shape.second);
      GETIMC(kUnit, h, values, std::max(1, shape.first), shape.second, shape.first, shape.second,
             long_name, errmes);
    }
    EXPECT_FALSE(is_error(errmes)) << errmes;
  }
  unit_close(kUnit, true);
  for (const auto& [h, shape] : want) {
    SCOPED_TRACE(h);
    ASSERT_EQ(found.count(h), 1u);
    EXPECT_EQ(found.at(h).type, shape.type);
    EXPECT_EQ(found.at(h).first, shape.first);
    EXPECT_EQ(found.at(h).second, shape.second);
  }
}

TEST(AuxFilesCrossCheck, ProgramReaderAcceptsTheSampleCommandFileThatNamesEveryLogicalFile) {
  RunEnvForTest env;
  const StatementStore& store = store_of(axfiles::sample_command_file(), env.terminal);
  // The old file is the base data file that the tool writes; each new file
  // is named after its logical file.
  std::vector<std::string> want;
  for (const auto& file : axfiles::sample_model().files) {
    const std::string name = file.type == "old" ? axfiles::kBaseDataName
                             : file.form == 'h' ? file.name + ".har"
                                                : file.name + ".txt";
    want.push_back("file " + file.name + " = " + name + " ;");
  }
  want.push_back("display file = sample.dis ;");
  EXPECT_EQ(stored_statements(store), want);
}

}  // namespace
