// The Auxiliary Table file reader: every header must have exactly the size
// and type that the head records predict, and the counts that size later
// loops must add up.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "modules/model_tables.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/aux_file_edits.h"
#include "support/aux_model_load.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

using axedit::Records;

// Each test replaces arrays in a copy of the sample's table records, writes both Auxiliary files
// through LoadFixture and loads them as far as MQRXT1. The outcome is the trimmed errmes, backed
// by the terminal text or the filled model tables. The helpers at the top read sizes and types
// from the sample's own descriptors, so a variant can be wrong in exactly one respect. The model
// tables are shared, so a new fixture resets them for every load.
std::int32_t int_at(const std::string& record, std::size_t offset) {
  std::uint32_t u = 0;
  // The highest byte goes in first and is shifted up by the later ones. Without the unsigned char
  // cast a byte above 7F could be sign-extended and spoil the bits already collected.
  for (int k = 3; k >= 0; --k) u = (u << 8) | static_cast<unsigned char>(record[offset + k]);
  std::int32_t v;
  // Copies the bit pattern, so FF FF FF FF comes back as -1 without a signed conversion.
  std::memcpy(&v, &u, 4);
  return v;
}

// The headers read for this program, in reading order.
const char* const kHeaders[] = {
    "DTXT", "IGTP", "NCSR", "CSRI", "CSNM", "CNIN", "CSTN", "CSOW", "CSTP", "CSPS", "CSAS",
    "CSNU", "CSMD", "CSMC", "CSDI", "CSLB", "STNM", "SZUB", "ELAD", "STLB", "STEH", "STEF",
    "ELST", "STTP", "STIS", "STIE", "STSI", "STEI", "STTM", "SSLS", "SSBS", "SSEF", "SSEH",
    "SSMS", "FLSM", "FLTP", "FLST", "FLFM", "FLLN", "FLAN", "FLTO", "FLSP", "FLDR", "FLUS",
    "DWKP", "RDDR", "RDFN", "RDAG", "RDIN", "RDHD", "TRF1", "TRF2", "TRHD", "WRFN", "WRHD"};

// The meaning of size2 depends on strings: it is the string length for character arrays and the
// number of columns for integer arrays.
struct Shape {
  bool strings;
  int size1;
  int size2;
};

Shape shape_of(const Records& records, const std::string& header) {
  const std::string& descriptor = records[static_cast<std::size_t>(axedit::find_record(records, header) + 1)];
  // The descriptor follows the header record directly. Its type code is in bytes 4 and 5, where
  // anything but "1C" counts as integers here, and its two sizes start at bytes 84 and 88.
  return {descriptor.substr(4, 2) == "1C", int_at(descriptor, 84), int_at(descriptor, 88)};
}

struct LoadFixture {
  LoadFixture() {
    set_default_run_settings();
    fresh_model_storage();
  }
  // Loads the sample with TABLE and STATEMENTS as its two files, up to MQRXT1.
  std::string load(const Records& table, const Records& statements = axedit::statement_records()) {
    axedit::write_records("rudmoka.axs", statements, RecordFraming::kOstry);
    axedit::write_records("rudmoka.axt", table, RecordFraming::kOstry);
    // With stamps unchecked, an altered file gets as far as the header checks whatever its stamp
    // says.
    loaded.check_stamps = false;
    load_aux_files(loaded, "MQRXT1");
    return std::string(trim_right(loaded.errmes));
  }
  std::string out() const { return env.terminal.text(); }
  RunEnvForTest env;
  ScratchDir dir;
  // Tests may change this before calling load, for example to supply smaller tables.
  AuxModelLoad loaded;
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(AuxTableReader, EveryHeaderOfAnotherSizeOrTypeIsRefused) {
  const Records sample = axedit::table_records();
  for (const char* header : kHeaders) {
    const Shape s = shape_of(sample, header);
    // For strings size2 is a length and must not multiply the number of entries.
    const int cols = s.strings ? 1 : s.size2;
    struct Variant {
      const char* name;
      Records array;
      const char* error;
      std::string line;  // the explanation printed before it
    };
    const std::string expected = s.strings ? "  Expected character data, found "
                                           : "  Expected integer data, found ";
    // The first variant adds one string of the right length or one full row of integers, so just
    // the count is wrong. The second keeps size1 and swaps the type. An empty array takes the
    // header off the file altogether.
    const Variant variants[] = {
        {"one entry more",
         s.strings ? axedit::strings_array(header, std::vector<std::string>(s.size1 + 1, "y"), s.size2)
                   : axedit::integers_array(header, std::vector<int>((s.size1 + 1) * cols, 0),
                                            s.size1 + 1, cols),
         s.strings ? "E-UNEXPECTED NUMBER OF STRINGS" : "E-SIZES DO NOT MATCH",
         s.strings ? "  ** Unexpected number of strings.\n"
                   : "  This does not match the specified size of\n"},
        {"the other type",
         s.strings ? axedit::integers_array(header, std::vector<int>(s.size1, 0), s.size1, 1)
                   : axedit::strings_array(header, std::vector<std::string>(s.size1, "y"), 1),
         "E-Unexpected data type and storage method",
         expected + (s.strings ? "integer data\n" : "character data\n")},
        {"real data", axedit::reals_array(header, {1.0f, 2.0f}),
         "E-Unexpected data type and storage method", expected + "real data\n"},
        {"missing", {}, "E-HEADER NOT FOUND",
         "  There is no header '" + std::string(header) + "' on the file.\n"},
    };
    for (const Variant& v : variants) {
      SCOPED_TRACE(std::string(header) + ": " + v.name);
      // A failed load leaves the echo off and the tables partly filled, so every variant starts
      // from a new fixture.
      LoadFixture fx;
      Records table = sample;
      ASSERT_TRUE(axedit::replace_array(table, header, v.array));
      EXPECT_EQ(fx.load(table), v.error);
      EXPECT_TRUE(has(fx.out(), v.line)) << fx.out();
      EXPECT_TRUE(has(fx.out(), "(ERROR RETURN FROM ROUTINE: MQRXT1)"));
      // The reads print no echo, and after a failure the echo stays off.
      EXPECT_FALSE(has(fx.out(), "Header '"));
      std::string eha(5, ' ');
      std::string errmes(70, ' ');
      VXEHA(eha, errmes);
      EXPECT_EQ(trim_right(eha), "off");
    }
  }
}

TEST(AuxTableReader, StringsOfAnotherLengthAreRefused) {
  LoadFixture fx;
  Records table = axedit::table_records();
  // The count of 20 is right and the length is 11 where 12 is expected, so the length check alone
  // can refuse it.
  ASSERT_TRUE(axedit::replace_array(table, "STNM",
                                    axedit::strings_array("STNM", std::vector<std::string>(20, "s"), 11)));
  EXPECT_EQ(fx.load(table), "E-UNEXPECTED LENGTH OF STRINGS");
}

TEST(AuxTableReader, CountsAboveTheBuiltInCapacities) {
  LoadFixture fx;
  // The sample has 62 coefficients, one more than this table has room for. The argument room keeps
  // its usual capacity, and the table must be in place before the load.
  fx.loaded.coefficients = make_coefficient_table(61, kArgumentCapacity);
  EXPECT_EQ(fx.load(axedit::table_records()), "E-INSUFFICIENT MEMORY TO READ DATA");
}

TEST(AuxTableReader, AModelWithoutLogicalFilesReadsOneUpdateStatus) {
  LoadFixture fx;
  Records statements = axedit::statement_records();
  // A reference, so the edit below changes the list that is later written.
  std::string& bpnf2 = statements[static_cast<std::size_t>(axedit::find_record(statements, "BPNF") + 2)];
  // After the 4-byte tag come three integers of 4 bytes, which puts the fourth one at byte 16.
  bpnf2.replace(4 + 4 * 3, 4, std::string(4, '\0'));  // NUMFL 0
  Records table = axedit::table_records();
  // With no files predicted, these nine headers must be absent. FLUS is the exception: it stays
  // with a single entry, which the reader still expects when the count is 0.
  for (const char* h : {"FLSM", "FLTP", "FLST", "FLFM", "FLLN", "FLAN", "FLTO", "FLSP", "FLDR"}) {
    ASSERT_TRUE(axedit::replace_array(table, h, {}));
  }
  ASSERT_TRUE(axedit::replace_array(table, "FLUS", axedit::strings_array("FLUS", {"n"}, 1)));
  EXPECT_EQ(fx.load(table, statements), "");
  EXPECT_EQ(model_tables().MMNFL, 3);
  EXPECT_EQ(model_tables().FLUDST[0], "n");
}

TEST(AuxTableReader, DamagedCountsStopTheLoad) {
  const Records sample = axedit::table_records();
  const Shape groups = shape_of(sample, "NCSR");
  const Shape coefficients = shape_of(sample, "CNIN");
  auto column = [&](const std::string& header) {
    // The sample's values of a 2I column, read back from its data record.
    const std::string& data = sample[static_cast<std::size_t>(axedit::find_record(sample, header) + 2)];
    std::vector<int> values;
    const int rows = shape_of(sample, header).size1;
    // Values start at byte 32 of the data record and take 4 bytes each, so the third one is at
    // byte 40.
    for (int k = 0; k < rows; ++k) values.push_back(int_at(data, 32 + 4 * k));
    return values;
  };
  struct Case {
    const char* name;
    const char* header;
    std::vector<int> values;
    const char* named;
  };
  std::vector<int> ncsr = column("NCSR");
  std::vector<int> negative_entry = ncsr;
  negative_entry[0] = -1;
  // This balance needs a first entry of 0 in the sample, since -1 then takes away exactly the one
  // added here.
  negative_entry[1] += 1;  // the sum stays right
  std::vector<int> one_more = ncsr;
  // Raises the total by one, so the groups claim one entry more than the list holds.
  one_more.back() += 1;
  std::vector<int> cnin = column("CNIN");
  std::vector<int> eight = cnin;
  eight[0] = 8;
  // The second count gives up what the first gained; with a first count of 2 that is 6. The total
  // still fits the list, leaving the single count of eight as the reason for refusal.
  eight[1] -= 8 - cnin[0];
  std::vector<int> cnin_short = cnin;
  // The opposite fault in the total: one argument of the list is left without an owner.
  cnin_short.back() -= 1;
  std::vector<int> szub = column("SZUB");
  szub[2] = -1;  // CAPGOOD, a set of listed names
  const Case cases[] = {
      {"negative group entry count", "NCSR", negative_entry, "header NCSR"},
      {"group entries beyond CSRIG", "NCSR", one_more, "header NCSR"},
      {"eight arguments", "CNIN", eight, "header CNIN"},
      {"arguments short of the list", "CNIN", cnin_short, "header CNIN"},
      {"negative size of a listed set", "SZUB", szub, "header SZUB"},
  };
  ASSERT_EQ(static_cast<int>(ncsr.size()), groups.size1);
  ASSERT_EQ(static_cast<int>(cnin.size()), coefficients.size1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadFixture fx;
    Records table = sample;
    // The number of rows is that of the sample, so the size check passes and the values themselves
    // must be what stops the load.
    const int rows = static_cast<int>(c.values.size());
    ASSERT_TRUE(axedit::replace_array(table, c.header, axedit::integers_array(c.header, c.values, rows, 1)));
    EXPECT_EQ(fx.load(table), "E-Damaged Auxiliary files");
    EXPECT_TRUE(has(fx.out(), std::string("  %% The Auxiliary files are damaged: ") + c.named + ".\n"))
        << fx.out();
  }
}

TEST(AuxTableReader, OwnLettersOtherThanYesOrNoStopTheRun) {
  LoadFixture fx;
  Records table = axedit::table_records();
  std::vector<std::string> letters(62, "n");
  // One wrong letter among 62 is enough, here the sixth.
  letters[5] = "x";
  ASSERT_TRUE(axedit::replace_array(table, "CSOW", axedit::strings_array("CSOW", letters, 1)));
  EXPECT_EQ(fx.load(table), "E-Unexpected CSOW");
  EXPECT_TRUE(has(fx.out(), "A fatal error has occurred"));
}

TEST(AuxTableReader, FileUseLettersOtherThanYesCountAsNo) {
  LoadFixture fx;
  Records table = axedit::table_records();
  // Unlike the own letters, an unknown letter is accepted here: y, n, ? must load as 1, 0, 0.
  ASSERT_TRUE(axedit::replace_array(table, "FLSM", axedit::strings_array("FLSM", {"y", "n", "?"}, 1)));
  EXPECT_EQ(fx.load(table), "");
  EXPECT_EQ(model_tables().FLSM[0], 1);
  EXPECT_EQ(model_tables().FLSM[1], 0);
  EXPECT_EQ(model_tables().FLSM[2], 0);
}
