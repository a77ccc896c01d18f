/*
 * Builds small record files and has RD7RM and RD7RB1 read the array blocks in them into a float
 * vector. A test opens its records on a unit of a HaEnv, calls a reader, then checks the error
 * text and, where it matters, the sizes returned in n and the target. Targets start with a value
 * the file does not hold, so an element stored by mistake can be seen. The sequential form keeps a
 * block's range and its values in separate records; the direct form, tested last, keeps them in
 * one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "files/ha_test_files.h"
#include "run/text/io_status.h"
#include "files/real_array_blocks.h"
#include "files/real_array_encoder.h"
#include "run/units/unit_io.h"

namespace {

using hatest::Records;
using retest::S7;

const S7 kOnes{1, 1, 1, 1, 1, 1, 1};
const S7 k3x4{3, 4, 1, 1, 1, 1, 1};

// Gives 1, 2, ..., n, so a value tells its place in file order: in a 3 x 4 block, 0-based row r of
// column c holds 3 * c + r + 1.
std::vector<float> counting(int n) {
  std::vector<float> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<float>(i + 1);
  return v;
}

// A 3 x 4 array as one block.
Records one_block_3x4() {
  // The first argument of each helper is a count that falls by one per record and is 1 in the
  // last. The readers check these steps, so a record added here needs the counts before it raised.
  return {retest::dims(3, k3x4), retest::range(2, kOnes, k3x4), retest::values(1, counting(12))};
}

TEST(RealBlockReader, FillsASubBlockAndNothingElse) {
  hatest::HaEnv env;
  const int unit = env.open_records("a.har", one_block_3x4());
  std::vector<float> target(16, -1.0F);
  Sizes7 n{};
  std::string errmes = hatest::errmes70();
  // The block goes in from row 2 of a 4 x 4 target, so row 1 of each column must keep its -1. File
  // columns have 3 elements and target columns 4: col 1, row 1 below is target[5] and must be 3 *
  // 1 + 1 = 4.
  RD7RM(unit, "seq", "    ", 0, {4, 4, 1, 1, 1, 1, 1}, target, {2, 1, 1, 1, 1, 1, 1}, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "");
  EXPECT_EQ(n, k3x4);
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(target[4 * col], -1.0F);
    for (int row = 1; row < 4; ++row) EXPECT_EQ(target[4 * col + row], 3 * col + row);
  }
}

TEST(RealBlockReader, ValueRecordLongerThanItsBlockGivesItsValues) {
  // Other programs may write more bytes after a block's values; both readers pass them over.
  const Records records = {retest::dims(3, k3x4), retest::range(2, kOnes, k3x4),
                           retest::values(1, counting(13)) + "tail"};
  std::vector<float> want = counting(12);
  // The target has room for the record's surplus value, so only the block's range can tell the
  // reader to stop at twelve.
  want.push_back(-1.0F);
  for (bool into_vector : {false, true}) {
    SCOPED_TRACE(into_vector);
    hatest::HaEnv env;
    const int unit = env.open_records("a.har", records);
    std::vector<float> target(13, -1.0F);
    Sizes7 n{};
    std::string errmes = hatest::errmes70();
    if (into_vector) {
      RD7RB1(unit, "    ", 13, target, 1, n, errmes);
    } else {
      RD7RM(unit, "seq", "    ", 0, k3x4, target, kOnes, n, errmes);
    }
    EXPECT_EQ(hatest::trimmed_text(errmes), "");
    EXPECT_EQ(target, want);
  }
}

TEST(RealBlockReader, RoomFailureNamesStartsSizesAndArray) {
  hatest::HaEnv env;
  const int unit = env.open_records("a.har", one_block_3x4());
  std::vector<float> target(12, -1.0F);
  Sizes7 n{};
  std::string errmes = hatest::errmes70();
  // Three rows starting at row 2 would end at row 2 + 3 - 1 = 4, one beyond the declared 3. The
  // refusal has to come before any value is stored.
  RD7RM(unit, "seq", "    ", 0, {3, 4, 1, 1, 1, 1, 1}, target, {2, 1, 1, 1, 1, 1, 1}, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-Not enough room in array");
  const std::vector<std::string> want = {
      "  ",
      "  Not enough room in array to read data.",
      "  Start at positions:       2      1      1      1      1      1      1.",
      "  Data size is:       3      4      1      1      1      1      1.",
      "  Array size is:       3      4      1      1      1      1      1."};
  const auto& lines = env.env.terminal.lines;
  // Ends the test when too few lines were printed, since lines.begin() + want.size() would then
  // lie past the end. Lines after these five are not compared.
  ASSERT_GE(lines.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + want.size()), want);
  EXPECT_EQ(target, std::vector<float>(12, -1.0F));
}

// The last element needed is start + 12 - 1: 12 from start 1, which fits a capacity of 12, and 13
// from start 2, which does not.
TEST(RealBlockReader, IntoAVectorWithinItsCapacity) {
  struct Case {
    std::string name;
    Records records;
    int capacity, start;
    std::string want;
  };
  // An empty array whose other sizes are as large as a size can be.
  const int most = std::numeric_limits<int>::max();
  // Six sizes near 2^31 multiply to about 2^186, far beyond 64 bits, if the product is formed
  // before the 0 is seen. The reader has to take the array as empty.
  const S7 huge{most, most, most, most, most, most, 0};
  const Records empty_huge = {retest::dims(3, huge), retest::range(2, kOnes, huge),
                              retest::values(1, {})};
  const std::vector<Case> cases = {
      {"fits exactly", one_block_3x4(), 12, 1, ""},
      {"one short", one_block_3x4(), 11, 1, "E-Not enough room in array"},
      {"start moves it out", one_block_3x4(), 12, 2, "E-Not enough room in array"},
      {"no values however large the other sizes", empty_huge, 12, 1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    const int unit = env.open_records("a.har", c.records);
    std::vector<float> vector(c.capacity, 0.0F);
    Sizes7 n{};
    std::string errmes = hatest::errmes70();
    RD7RB1(unit, "    ", c.capacity, vector, c.start, n, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    // The empty case is picked out by its records, because its want is blank too and the next
    // branch would expect twelve values. Its sizes must still come back in full.
    if (c.records == empty_huge) {
      EXPECT_EQ(n, huge);
      EXPECT_EQ(vector, std::vector<float>(12, 0.0F));
    } else if (c.want.empty()) {
      EXPECT_EQ(vector, counting(12));
    } else {
      const std::string printed = env.printed();
      EXPECT_NE(printed.find(" Start at position " + std::to_string(c.start) + "."), std::string::npos);
      EXPECT_NE(printed.find(" Array size is " + std::to_string(c.capacity) + "."), std::string::npos);
    }
  }
}

TEST(RealBlockReader, DamagedFilesAreRefusedBeforeAnyValueIsStored) {
  struct Case {
    std::string name;
    Records records;
    std::string want;
  };
  // Works on its own copy of the record and spoils the first of the four leading blanks. Length
  // and contents stay as they were, so only the check for blanks can object.
  auto bad_lead = [](std::string r) {
    r[0] = 'X';
    return r;
  };
  // One column more than the declared 3 x 4. The case that uses it supplies all 15 values, so the
  // refusal is due to the range and not to a short record.
  const S7 big{3, 5, 1, 1, 1, 1, 1};
  // After a count of 5 comes 4, so a 3 is out of step. A DIM of 8 with seven sizes behind it must
  // be refused for its range, not as a failed read of an eighth size. Where blocks miss part of
  // the array, the count reaches 1 with 6 of the 12 values supplied.
  const std::vector<Case> cases = {
      {"dimension count above seven",
       {hatest::kBlank4 + hatest::i4(3) + hatest::i4(8) + retest::sizes(k3x4)},
       "E-DIM out of range"},
      {"dimension count five",
       {hatest::kBlank4 + hatest::i4(3) + hatest::i4(5) + hatest::ints({3, 4, 1, 1, 1})},
       "E-Unexpected value of DIM"},
      {"negative size", {retest::dims(3, {3, -4, 1, 1, 1, 1, 1})},
       "E-Negative size in dimension record"},
      {"dimension record without blanks", {bad_lead(retest::dims(3, k3x4))},
       "E-Expected blanks not found"},
      {"range record without blanks",
       {retest::dims(3, k3x4), bad_lead(retest::range(2, kOnes, k3x4))},
       "E-Expected blanks not found"},
      {"count out of step", {retest::dims(5, k3x4), retest::range(3, kOnes, k3x4)},
       "E-NREC not as expected"},
      {"range below one",
       {retest::dims(3, k3x4), retest::range(2, {0, 1, 1, 1, 1, 1, 1}, k3x4),
        retest::values(1, counting(15))},
       "E-Block range not as expected"},
      {"range beyond the size",
       {retest::dims(3, k3x4), retest::range(2, kOnes, big), retest::values(1, counting(15))},
       "E-Block range not as expected"},
      {"a block in a dimension of size 0",
       {retest::dims(3, {3, 0, 1, 1, 1, 1, 1}), retest::range(2, kOnes, {3, 2, 1, 1, 1, 1, 1}),
        retest::values(1, counting(6))},
       "E-Block range not as expected"},
      {"value record one value short",
       {retest::dims(3, k3x4), retest::range(2, kOnes, k3x4), retest::values(1, counting(11))},
       "E--READ ERROR"},
      {"blocks miss part of the array",
       {retest::dims(3, k3x4), retest::range(2, kOnes, {3, 2, 1, 1, 1, 1, 1}),
        retest::values(1, counting(6))},
       "E-Blocks not as expected"},
      {"file ends after the dimension record", {retest::dims(3, k3x4)},
       "E--END OF FILE DURING READ"},
      {"range record cut short", {retest::dims(3, k3x4), hatest::kBlank4 + hatest::i4(2)},
       "E--READ ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    const int unit = env.open_records("a.har", c.records);
    // Declared as 10 x 10, the target has room for the arrays of these cases, so a refusal comes
    // from the file and not from the target's size.
    std::vector<float> target(100, -1.0F);
    Sizes7 n{};
    std::string errmes = hatest::errmes70();
    RD7RM(unit, "seq", "    ", 0, {10, 10, 1, 1, 1, 1, 1}, target, kOnes, n, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    // Counts that no writer of the format produces are damage of the file, not a fault of the
    // program: none shows the internal-error box.
    EXPECT_EQ(env.printed().find("internal program error"), std::string::npos);
    // That case has a sound block, and the gap shows only when no other block follows, so its six
    // values may already be stored.
    if (c.name != "blocks miss part of the array") {
      EXPECT_EQ(target, std::vector<float>(100, -1.0F));
    }
  }
}

TEST(RealBlockReader, ArgumentRefusals) {
  hatest::HaEnv env;
  const int unit = env.open_records("a.har", one_block_3x4());
  std::vector<float> target(12, 0.0F);
  Sizes7 n{};
  std::string errmes = hatest::errmes70();
  RD7RM(unit, "xyz", "    ", 0, k3x4, target, kOnes, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-Unexpected access type");
  // Blank again before each call, so that a message left by the call before cannot satisfy the
  // next check.
  errmes = hatest::errmes70();
  RD7RM(unit, "seq", std::string(201, ' '), 0, k3x4, target, kOnes, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-Blanks too long");
  errmes = hatest::errmes70();
  RD7RB1(unit, std::string(201, ' '), 12, target, 1, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-Blanks too long");
}

TEST(RealBlockReader, VectorReaderRefusesShortDimensionCounts) {
  hatest::HaEnv env;
  // The record agrees with itself, two sizes for a DIM of 2, yet the reader has to refuse it, and
  // as damage of the file.
  const int unit = env.open_records(
      "a.har", {hatest::kBlank4 + hatest::i4(3) + hatest::i4(2) + hatest::ints({3, 4})});
  std::vector<float> vector(12, 0.0F);
  Sizes7 n{};
  std::string errmes = hatest::errmes70();
  RD7RB1(unit, "    ", 12, vector, 1, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-Unexpected value of DIM");
  EXPECT_EQ(env.printed().find("internal program error"), std::string::npos);
}

TEST(RealBlockReader, DirectFormChecksItsCounts) {
  hatest::HaEnv env;
  const int unit = retest::open_new(env, "w.dir", UnitForm::kDirectUnformatted, 120);
  std::string errmes = hatest::errmes70();
  // After 5 the next count has to be 4, but record 2 says 3.
  ASSERT_EQ(unit_write_direct(unit, 1, retest::dims_direct(5, k3x4)), kIoOk);
  ASSERT_EQ(unit_write_direct(unit, 2, retest::block_direct(3, kOnes, k3x4, counting(12))), kIoOk);
  std::vector<float> target(12, 0.0F);
  Sizes7 n{};
  RD7RM(unit, "dir", " ", 1, k3x4, target, kOnes, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-NREC not as expected");

  // A record beyond the end of the file is a read error naming the record.
  errmes = hatest::errmes70();
  // Record 2 still holds the block with count 3, so a 4 here puts the counts in step. Two more
  // records are then due after it, and the read of record 3 fails.
  ASSERT_EQ(unit_write_direct(unit, 1, retest::dims_direct(4, k3x4)), kIoOk);
  RD7RM(unit, "dir", " ", 1, k3x4, target, kOnes, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E--READ ERROR");
  EXPECT_NE(env.printed().find(" Reading record number 3."), std::string::npos);

  // Blocks outside the sizes: the direct form, which has no header, is named by its record.
  errmes = hatest::errmes70();
  // Counts 2 and 1 are in step, which leaves the fifth column of the range, beyond the declared 4,
  // as the thing to refuse.
  ASSERT_EQ(unit_write_direct(unit, 1, retest::dims_direct(2, k3x4)), kIoOk);
  ASSERT_EQ(unit_write_direct(unit, 2, retest::block_direct(1, kOnes, {3, 5, 1, 1, 1, 1, 1}, counting(15))), kIoOk);
  RD7RM(unit, "dir", " ", 1, k3x4, target, kOnes, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-Block range not as expected");
  EXPECT_NE(env.printed().find("  Data blocks at record 1 of file"), std::string::npos) << env.printed();

  // The work file is the program's own: a target shorter than its sound blocks is the
  // caller's fault, no damage of the file.
  errmes = hatest::errmes70();
  ASSERT_EQ(unit_write_direct(unit, 1, retest::dims_direct(2, k3x4)), kIoOk);
  ASSERT_EQ(unit_write_direct(unit, 2, retest::block_direct(1, kOnes, k3x4, counting(12))), kIoOk);
  // One element fewer than the 3 x 4 the call declares, so the block's twelfth value has no place.
  std::vector<float> short_target(11, 0.0F);
  RD7RM(unit, "dir", " ", 1, k3x4, short_target, kOnes, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-ARRAY SMALLER THAN DECLARED");
}

}  // namespace
