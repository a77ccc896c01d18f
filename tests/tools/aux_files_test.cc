// The Auxiliary files of the sample model: record bytes pinned against the
// layouts worked out by hand, the formula groups at their numbers, and the
// head-record counts against the Auxiliary Table file and the statement
// groups behind "BCBC".
#include <gtest/gtest.h>

#include <string>

#include "tools/axfiles/aux_statement_file.h"
#include "tools/axfiles/aux_table_file.h"
#include "tools/record_reading.h"

namespace {

using axtest::as_string;
using axtest::int_at;
using axtest::text_at;

std::string bytes(const char* literal, std::size_t size) { return std::string(literal, size); }

TEST(AuxStatementFile, SetRecordOfAUnion) {
  // Set 6 INDUSTRY = set 2 (bound 0) union set 3 (bound 1).
  const std::string want = bytes(
      "    " "\x06\0\0\0" "INDUSTRY    " "\x01\0\0\0" "nUU" "\0\0\0\0" "    "
      "\x02\0\0\0" "\x03\0\0\0" "\0\0\0\0" "\x92\xFF\xFF\xFF" "\x92\xFF\xFF\xFF"
      "      " "u" "\x02\0\0\0" "\x03\0\0\0" "\0\0\0\0", 74);
  EXPECT_EQ(as_string(axfiles::set_record(axfiles::sample_model(), 6)), want);
}

TEST(AuxStatementFile, SubsetRecord) {
  // Subset 6: set 3 CAPGOOD in set 8 ITEM, mapped by element names.
  const std::string want = bytes(
      "    " "\x06\0\0\0" "\x03\0\0\0" "\x08\0\0\0" "e" "\0\0\0\0" "    "
      "CAPGOOD     " "ITEM        ", 49);
  EXPECT_EQ(as_string(axfiles::subset_record(axfiles::sample_model(), 6)), want);
}

TEST(AuxStatementFile, ReadRecordGroup) {
  // I/O statement 1 reads C00001 (PRIMPAY, sets 4 and 1) from logical file 1
  // at header PPAY; it is statement group 33 and read number 1.
  const auto group = axfiles::io_group(axfiles::sample_model(), 1);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(as_string(group[0]), bytes("    rd" "\x21\0\0\0", 10));
  const std::string want = bytes(
      "    " "s" "\x01\0\0\0" "\x02\0\0\0" "\x04\0\0\0" "\x01\0\0\0"
      "\x01\0\0\0" "\x01\0\0\0" "h" "PPAY" "PPAY" "\0\0\0\0" "r" "\0\0\0\0"
      "\x01\0\0\0" "PRIMPAY     " "\0\0\0\0" "y" "row" " " "\x01\0\0\0" "n"
      "\0\0\0\0", 81) + std::string(80, ' ');
  EXPECT_EQ(as_string(group[1]), want);
}

TEST(AuxStatementFile, FormulaGroupsSitAtTheirNumbers) {
  const int group[74] = {
      82,  83,  85,  86,  87,  88,  89,  90,  91,  92,  94,  95,  97,  99,  100,
      101, 103, 105, 106, 107, 108, 110, 112, 114, 115, 116, 117, 119, 121, 123,
      125, 127, 129, 131, 133, 135, 136, 138, 139, 141, 142, 144, 145, 147, 148,
      149, 151, 152, 153, 155, 156, 157, 159, 160, 161, 162, 163, 165, 166, 167,
      169, 170, 172, 173, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211};
  const int assigned[74] = {
      24, 24, 25, 25, 25, 25, 25, 25, 25, 25, 26, 26, 27, 28, 28, 28, 29, 30, 30,
      30, 30, 31, 32, 33, 33, 33, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 42, 43,
      43, 44, 44, 45, 45, 46, 46, 46, 47, 47, 47, 48, 48, 48, 49, 49, 49, 49, 49,
      50, 50, 50, 51, 51, 52, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62};
  const auto& model = axfiles::sample_model();
  ASSERT_EQ(model.formulas.size(), 74u);
  int formula_groups = 0;
  for (const auto& g : model.groups) formula_groups += g.type == "fm";
  EXPECT_EQ(formula_groups, 74);
  for (int k = 0; k < 74; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(model.formulas[k].group, group[k]);
    const auto& g = model.groups.at(group[k] - 1);
    EXPECT_EQ(g.type, "fm");
    ASSERT_FALSE(g.entries.empty());
    EXPECT_EQ(g.entries.front(), assigned[k]);
  }
}

TEST(AuxStatementFile, EveryFormulaAndEveryReadIsNeededInThePassAfterThePreliminaryOne) {
  // Walking the groups from the last, as pass planning does in that pass:
  // writes and displays mark their coefficient, a formula or read of a
  // marked coefficient runs, and a formula that runs marks what it reads.
  const auto& groups = axfiles::sample_model().groups;
  std::vector<bool> needed(63, false);
  for (auto g = static_cast<int>(groups.size()); g >= 1; --g) {
    const auto& group = groups[g - 1];
    if (group.type == "wr" || group.type == "ds") needed.at(group.entries.at(0)) = true;
    if (group.type != "fm" && group.type != "rd") continue;
    EXPECT_TRUE(needed.at(group.entries.at(0))) << "group " << g;
    if (group.type == "fm") {
      for (std::size_t k = 1; k < group.entries.size(); ++k) needed.at(group.entries[k]) = true;
    }
  }
}

TEST(AuxFiles, HeadRecordCountsAgreeWithTheTablesAndTheGroups) {
  const auto& model = axfiles::sample_model();
  axfiles::RecordList axs, axt;
  axfiles::put_aux_statement_file(axs, model);
  axfiles::put_aux_table_file(axt, model);
  const auto& r = axs.records;
  const auto tables = axtest::decode_arrays(axt.records);
  const auto rows = [&](const char* header) {
    return tables.count(header) ? tables.at(header).sizes.at(0) : -1;
  };
  const auto after = [&](const char* tag) {
    for (std::size_t k = 0; k < r.size(); ++k) {
      if (as_string(r[k]) == tag) return k + 1;
    }
    ADD_FAILURE() << "no marker " << tag;
    return r.size();
  };

  EXPECT_EQ(int_at(r.at(after("XSVN")), 4), 30);
  const std::size_t benf = after("BENF"), bpnf = after("BPNF");
  const std::int32_t numel = int_at(r[benf], 8), numig = int_at(r[benf + 2], 4);
  EXPECT_EQ(numig, rows("IGTP"));
  EXPECT_EQ(numig, rows("NCSR"));
  EXPECT_EQ(int_at(r[benf + 2], 8), rows("CSRI"));
  const std::int32_t numcs = int_at(r[bpnf + 1], 4);
  for (const char* h : {"CSNM", "CNIN", "CSOW", "CSTP", "CSPS", "CSAS", "CSNU", "CSMD", "CSMC",
                        "CSDI", "CSLB", "DWKP", "CSRC", "CSDM"}) {
    EXPECT_EQ(rows(h), numcs) << h;
  }
  EXPECT_EQ(int_at(r[bpnf + 1], 4 + 4 * 11), rows("CSTN"));
  const std::int32_t numfl = int_at(r[bpnf + 1], 16), numst = int_at(r[bpnf + 1], 20);
  const std::int32_t numss = int_at(r[bpnf + 1], 24), numrd = int_at(r[bpnf + 1], 28);
  const std::int32_t numwr = int_at(r[bpnf + 1], 32), numds = int_at(r[bpnf + 1], 36);
  EXPECT_EQ(rows("FLLN"), numfl);
  EXPECT_EQ(rows("FLUS"), numfl + 1);
  EXPECT_EQ(rows("STNM"), numst);
  EXPECT_EQ(rows("SSLS"), numss);
  EXPECT_EQ(rows("SSMS"), numss + 1);
  EXPECT_EQ(rows("RDHD"), numrd);
  EXPECT_EQ(rows("WRHD"), numwr);
  EXPECT_EQ(rows("TRHD"), int_at(r[bpnf + 1], 56));
  EXPECT_EQ(int_at(r[bpnf + 2], 8), numds);
  EXPECT_EQ(int_at(r[bpnf + 2], 12), numwr);
  EXPECT_EQ(text_at(r[bpnf + 4], 4, 40), tables.at("DTXT").strings.at(0));
  EXPECT_EQ(tables.at("90CD").strings, std::vector<std::string>{"y"});

  // Listed elements: one record per element of the sets with status 'f'.
  const auto& status = tables.at("ELST").strings;
  const auto& bounds = tables.at("SZUB").integers;
  std::int32_t listed = 0;
  for (int s = 0; s < numst; ++s) listed += status[s] == "f" ? bounds[s] : 0;
  EXPECT_EQ(numel, listed);
  EXPECT_EQ(after("BCBC") - after("BFE ") - 1, static_cast<std::size_t>(numel));

  // Statement groups behind "BCBC": sets, subsets and I/O statements, each
  // I/O group naming a statement group of its own type and coefficient.
  const auto& types = tables.at("IGTP").strings;
  const auto& counts = tables.at("NCSR").integers;
  const auto& entries = tables.at("CSRI").integers;
  std::vector<int> first_entry(numig);
  for (int g = 1; g < numig; ++g) first_entry[g] = first_entry[g - 1] + counts[g - 1];
  int sets = 0, subsets = 0, io = 0;
  for (std::size_t k = after("BCBC"); k < r.size(); ++k) {
    const std::string code = text_at(r[k], 4, 2);
    ASSERT_EQ(text_at(r[k], 0, 4), "    ");
    if (code == "st") {
      EXPECT_EQ(int_at(r[k + 1], 4), ++sets);
      ++k;
    } else if (code == "ss") {
      EXPECT_EQ(int_at(r[k + 1], 4), ++subsets);
      ++k;
    } else {
      ++io;
      const std::int32_t group = int_at(r[k], 6);
      ASSERT_GE(group, 1);
      ASSERT_LE(group, numig);
      EXPECT_EQ(types[group - 1], code) << "statement " << io;
      EXPECT_EQ(counts[group - 1], 1);
      EXPECT_EQ(entries[first_entry[group - 1]], int_at(r[k + 1], 5));
      k += code == "wr" ? 2 : 1;
    }
  }
  EXPECT_EQ(sets, numst);
  EXPECT_EQ(subsets, numss);
  EXPECT_EQ(io, numrd + numwr + numds);
  EXPECT_EQ(io, 50);
}

}  // namespace
