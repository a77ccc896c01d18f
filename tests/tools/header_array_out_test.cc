/*
 * Pins the record layout of header arrays by building them in an in-memory record list and reading
 * integers and text back at fixed byte offsets. The cases sit on the limits where one array is
 * split over several records: strings, whole matrix columns, pieces of a column and blocks of a
 * real array. Numeric inputs are often filled with their own index, so the first value of a record
 * shows which part of the array it holds.
 */
#include "tools/axfiles/header_array_out.h"

#include <gtest/gtest.h>

#include <bit>

#include "tools/record_reading.h"

namespace {

using axtest::int_at;
using axtest::text_at;

TEST(HeaderArrayOut, CharacterArraysAreCutByTheCharacterLimit) {
  axfiles::RecordList list;
  axfiles::put_strings(list, "NAME", "names", std::vector<std::string>(2500, "abc"), 12);
  ASSERT_EQ(list.records.size(), 4u);  // header, descriptor, two data records
  EXPECT_EQ(axtest::as_string(list.records[0]), "NAME");
  const auto& descriptor = list.records[1];
  EXPECT_EQ(descriptor.size(), 92u);
  EXPECT_EQ(text_at(descriptor, 0, 10), "    1CFULL");
  EXPECT_EQ(text_at(descriptor, 10, 70), axfiles::padded("names", 70));
  EXPECT_EQ(int_at(descriptor, 80), 2);
  EXPECT_EQ(int_at(descriptor, 84), 2500);
  EXPECT_EQ(int_at(descriptor, 88), 12);
  // (30000 - 4) / 12 = 2499 strings fit one record.
  EXPECT_EQ(int_at(list.records[2], 4), 2);
  // Offset 12 holds the number of strings in this record, while offset 4 counts the records still
  // to come, this one included.
  EXPECT_EQ(int_at(list.records[2], 12), 2499);
  EXPECT_EQ(list.records[2].size(), 16u + 2499 * 12);
  // The countdown reaches 1 in the last record, which carries the one string left over from 2500 -
  // 2499.
  EXPECT_EQ(int_at(list.records[3], 4), 1);
  EXPECT_EQ(int_at(list.records[3], 8), 2500);
  EXPECT_EQ(int_at(list.records[3], 12), 1);
}

// An empty array still needs a data record, because a reader finds the end of the chain by its
// count of 1.
TEST(HeaderArrayOut, EmptyArraysHaveOneDataRecord) {
  axfiles::RecordList list;
  axfiles::put_strings(list, "NONE", "", {}, 4);
  axfiles::put_integers(list, "ZERO", "", {}, 0, 1);
  ASSERT_EQ(list.records.size(), 6u);
  EXPECT_EQ(list.records[2].size(), 16u);
  EXPECT_EQ(int_at(list.records[2], 4), 1);
  EXPECT_EQ(int_at(list.records[2], 8), 0);
  const auto& matrix = list.records[5];
  ASSERT_EQ(matrix.size(), 32u);
  // With no rows the row range is 1 to 0, so the inclusive range length 0 - 1 + 1 gives no values,
  // although there is one column.
  const std::int32_t want[] = {1, 0, 1, 1, 0, 1, 1};  // count, R, C, 1, R, 1, C
  for (int k = 0; k < 7; ++k) EXPECT_EQ(int_at(matrix, 4 + 4 * k), want[k]) << k;
}

TEST(HeaderArrayOut, IntegerMatricesHoldWholeColumnsPerRecord) {
  std::vector<std::int32_t> values(100 * 200);
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<std::int32_t>(k);
  axfiles::RecordList list;
  axfiles::put_integers(list, "MATX", "", values, 100, 200);
  ASSERT_EQ(list.records.size(), 5u);
  // A record takes 79 columns of 100 values, 7900 in all; an 80th would make 8000, above the 7991
  // that fit. The 200 columns therefore split into 79, 79 and 42.
  const int first_columns[] = {1, 80, 159}, last_columns[] = {79, 158, 200};
  for (int r = 0; r < 3; ++r) {
    const auto& record = list.records[2 + r];
    EXPECT_EQ(int_at(record, 4), 3 - r);
    EXPECT_EQ(int_at(record, 24), first_columns[r]);
    EXPECT_EQ(int_at(record, 28), last_columns[r]);
    EXPECT_EQ(int_at(record, 32), (first_columns[r] - 1) * 100);  // column by column
  }
}

TEST(HeaderArrayOut, LongColumnsAreCutIntoRowPieces) {
  struct Case {
    int rows;
    std::size_t records;  // data records
  };
  // 7991 values are the most one record takes. At 7992 rows each of the two columns needs a piece
  // of 7991 rows and a piece of one row, so the last of the four records starts at row 7992 of
  // column 2.
  for (const Case& c : {Case{7991, 2}, Case{7992, 4}}) {
    SCOPED_TRACE(c.rows);
    axfiles::RecordList list;
    axfiles::put_integers(list, "LONG", "", std::vector<std::int32_t>(2 * c.rows, 5), c.rows, 2);
    ASSERT_EQ(list.records.size(), 2 + c.records);
    const auto& last = list.records.back();
    EXPECT_EQ(int_at(last, 4), 1);
    EXPECT_EQ(int_at(last, 16), c.rows == 7991 ? 1 : 7992);  // first row
    EXPECT_EQ(int_at(last, 24), 2);                          // column 2
  }
}

TEST(HeaderArrayOut, RealArraysAreCutIntoBlocksAlongTheFirstLongDimension) {
  // Sizes (100, 100, 3): K = 1, pieces of 79 and 21 of dimension 2 for each
  // of the 3 indices of dimension 3: 6 blocks, NREC = 13.
  axfiles::Labelling labels{"COEF", {"AAA", "aaa", "BBB"}, {}};
  labels.elements = {std::vector<std::string>(100, "e"), std::vector<std::string>(100, "e"),
                     std::vector<std::string>(3, "b")};
  // Each value is its own position with the first dimension running fastest; the largest, 29999,
  // is still exact in a float.
  std::vector<float> values(100 * 100 * 3);
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<float>(k);
  axfiles::RecordList list;
  axfiles::put_labelled_reals(list, "REAL", "", values, labels);
  // The descriptor has room for seven sizes from offset 84, hence 84 + 4 * 7 = 112 bytes, even for
  // an array of three dimensions.
  const auto& descriptor = list.records[1];
  EXPECT_EQ(descriptor.size(), 112u);
  EXPECT_EQ(int_at(descriptor, 80), 7);
  // Labelling: sets "AAA" and "aaa" are one stored set.
  const auto& labelling = list.records[2];
  EXPECT_EQ(labelling.size(), 36u + 17 * 3);
  EXPECT_EQ(int_at(labelling, 4), 2);
  EXPECT_EQ(text_at(labelling, 16, 12), axfiles::padded("COEF", 12));
  EXPECT_EQ(text_at(labelling, 68, 3), "kkk");
  // Two element-name chains of one record each, then the data chain.
  const auto& dimension = list.records[5];
  // The count is this record plus a range record and a value record for each of the 6 blocks: 1 +
  // 2 * 6 = 13.
  EXPECT_EQ(int_at(dimension, 4), 13);
  EXPECT_EQ(int_at(dimension, 8), 7);
  ASSERT_EQ(list.records.size(), 6u + 12);
  const auto& range = list.records[6];
  // After the 12 records to come, there is a first and last index for each of the seven
  // dimensions; the unused ones run from 1 to 1.
  const std::int32_t want[] = {12, 1, 100, 1, 79, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int k = 0; k < 15; ++k) EXPECT_EQ(int_at(range, 4 + 4 * k), want[k]) << k;
  EXPECT_EQ(list.records[7].size(), 8u + 4 * 7900);
  // The last block: indices 80..100 of dimension 2 at index 3 of dimension 3.
  const auto& last_range = list.records[16];
  EXPECT_EQ(int_at(last_range, 16), 80);
  EXPECT_EQ(int_at(last_range, 20), 100);
  EXPECT_EQ(int_at(last_range, 24), 3);
  // The block starts at indices (1, 80, 3), which is position 0 + 79 * 100 + 2 * 10000 = 27900.
  // The value is read as an integer and its bits are then taken as a float.
  const auto& last_values = list.records[17];
  EXPECT_EQ(int_at(last_values, 4), 1);
  EXPECT_EQ(std::bit_cast<float>(static_cast<std::uint32_t>(int_at(last_values, 8))),
            static_cast<float>(2 * 10000 + 79 * 100));
}

}  // namespace
