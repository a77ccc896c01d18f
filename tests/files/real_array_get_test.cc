/*
 * Checks the real-array readers against files built record by record in the tests. Helper
 * functions make a well-formed array or its labelling, and a test damages one record or asks for
 * another shape before opening the records on a unit. The readers report through errmes, which
 * comes back blank on success, and through printed lines, so refusals are checked in both places.
 * Each case has its own environment, so the printed text it examines belongs to that case. The
 * tests go from labelling and size comparison to reads into a section of a larger array and reads
 * into a plain vector.
 */
#include "files/real_array_get.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "files/ha_test_files.h"
#include "files/real_array_encoder.h"
#include "files/real_array_labelling.h"

namespace {

using hatest::Records;
using retest::S7;

// Indices are 1-based, so this serves both as the lower corner of a block that covers a whole
// array and as the start of a section at the first cell of its target.
const S7 kOnes{1, 1, 1, 1, 1, 1, 1};

// Gives 1, 2, ..., n in file order. Since no two cells share a value, a comparison shows a
// misplaced value as well as a missing one.
std::vector<float> counting(int n) {
  std::vector<float> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<float>(i + 1);
  return v;
}

// The records of an RL (or, with LABELLING, RE) array of sizes N as one block.
Records real_array(const std::string& type, const S7& n, const Records& labelling = {}) {
  // The numbers 3, 2 and 1 given to the last three records count the records still to come, the
  // record itself included. Without labelling the result is header [0], descriptor [1], dimensions
  // [2], range [3] and values [4]. Tests that damage a record rely on these positions, and
  // labelling moves the last three further back.
  int count = 1;
  for (int v : n) count *= v;
  Records r = {hatest::header("ABCD"), hatest::descriptor(type, "long", {n.begin(), n.end()})};
  r.insert(r.end(), labelling.begin(), labelling.end());
  r.push_back(retest::dims(3, n));
  r.push_back(retest::range(2, kOnes, n));
  r.push_back(retest::values(1, counting(count)));
  return r;
}

// Labelling with dimensions k REG, k reg, e COM over sizes (10, N2, 1, ...).
Records three_dimension_labelling(const std::string& status = "kke") {
  // Only one name block follows the set/element record, because REG and reg count as one set and
  // its ten names are stored once. The single element c2 of COM is held in the set/element record
  // itself. Another status changes only the letters; sets, element numbers and names stay as for
  // kke.
  std::vector<std::string> regions;
  for (int i = 1; i <= 10; ++i) regions.push_back("r" + std::to_string(i));
  return {retest::set_element(1, 1, 3, "VOM", 1, {"REG", "reg", "COM"}, status, {0, 0, 2},
                              {"c2"}),
          retest::name_block(regions)};
}

// The labelling is read in two steps that share lab and the position in the file: RDHSET takes the
// counts from the set/element record, then RDHSEB reads the name block that follows. The caller
// can therefore size its list from element_total between the two.
TEST(LabellingReader, CountsThenPlacesTheElementNames) {
  hatest::HaEnv env;
  const S7 sizes{10, 10, 1, 1, 1, 1, 1};
  const int unit = env.open_records("a.har", three_dimension_labelling());
  HaLabelling lab;
  std::string errmes = hatest::errmes70();
  RDHSET(unit, sizes, 1, lab, errmes);
  ASSERT_EQ(hatest::trimmed_text(errmes), "");
  // Ten names of the one stored set and one single element make 11; the repeated set adds nothing.
  EXPECT_EQ(lab.element_total, 11);
  EXPECT_EQ(lab.ACDIM, 3);
  EXPECT_EQ(lab.coef_name, hatest::chars("VOM", 12));
  EXPECT_EQ(std::vector<int>(lab.dim_map.begin(), lab.dim_map.begin() + 4),
            (std::vector<int>{1, 2, 3, 0}));

  std::vector<std::string> list(lab.element_total, std::string(12, ' '));
  RDHSEB(unit, sizes, 1, lab, lab.element_total, "MMEL", list, errmes);
  ASSERT_EQ(hatest::trimmed_text(errmes), "");
  EXPECT_EQ(list[0], hatest::chars("r1", 12));
  EXPECT_EQ(list[9], hatest::chars("r10", 12));
  EXPECT_EQ(list[10], hatest::chars("c2", 12));
  // Starts are 1-based places in the list. Dimensions 1 and 2 share the names from place 1 to 10,
  // and the single element follows at 11.
  EXPECT_EQ(std::vector<int>(lab.starts.begin(), lab.starts.begin() + 3),
            (std::vector<int>{1, 1, 11}));
  // After the names are placed, dimension 2 maps to dimension 1, whose set it repeats. After
  // RDHSET alone it still mapped to itself.
  EXPECT_EQ(std::vector<int>(lab.dim_map.begin(), lab.dim_map.begin() + 3),
            (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(lab.blocks_read, 1);
  EXPECT_EQ(lab.block_sizes[0], 10);
}

TEST(LabellingReader, Refusals) {
  struct Case {
    std::string name;
    Records records;
    S7 sizes;
    char mode;
    int ddset;
    std::string want;
  };
  // Sizes that fit the standard labelling, so the cases using them can fail only through the mode,
  // the list length or the damaged record.
  const S7 ten{10, 10, 1, 1, 1, 1, 1};
  const int most = std::numeric_limits<int>::max();
  // The sizes isolate one fault each. With 10 and 12 the repeated set disagrees with itself; with
  // -10 twice it agrees, so only the sign is left to refuse. In the kuk case the two k dimensions
  // name different sets, so their sizes add up to twice the largest int, and the total must be
  // refused rather than wrap round.
  const std::vector<Case> cases = {
      {"repeated set of another size", three_dimension_labelling(), {10, 12, 1, 1, 1, 1, 1},
       'T', 7, "E-Size problem"},
      {"stored set of negative size", three_dimension_labelling(), {-10, -10, 1, 1, 1, 1, 1},
       'T', 7, "E-Size problem"},
      {"element total beyond a count", three_dimension_labelling("kuk"),
       {most, 1, most, 1, 1, 1, 1}, 'T', 7, "E-Size problem"},
      {"unknown status", three_dimension_labelling("kxe"), ten, 'T', 7, "E-Unexpected RDELST x"},
      {"unknown mode", three_dimension_labelling(), ten, 'q', 7, "E-Unexpected HMTORD"},
      {"lists too short", three_dimension_labelling(), ten, 'T', 6, "E-DDSET problem"},
      {"eight labelled dimensions",
       {retest::set_element(0, 1, 8, "VOM", 0, std::vector<std::string>(8, "S"), "uuuuuuuu",
                            std::vector<int>(8, 0), {})},
       ten, 'T', 7, "E-ACDIM problem"},
      {"negative labelled-dimension count",
       {retest::set_element(0, 1, -1, "VOM", 0, {}, "", {}, {})}, ten, 'T', 7, "E-ACDIM problem"},
      {"negative single-element count",
       {hatest::kBlank4 + hatest::i4(0) + hatest::i4(1) + hatest::i4(0) + hatest::chars("VOM", 12) +
        hatest::i4(0) + hatest::i4(-1)},
       ten, 'T', 7, "E-NELTRD problem"},
      {"eight single elements",
       {retest::set_element(0, 1, 1, "VOM", 1, {"S"}, "e", {1},
                            std::vector<std::string>(8, "x"))},
       ten, 'T', 7, "E-NELTRD problem"},
      {"record cut short", {hatest::kBlank4 + hatest::i4(0) + hatest::i4(1)}, ten, 'T', 7,
       "E--READ ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    const int unit = env.open_records("a.har", c.records);
    // The constructor argument sets how many dimensions the lists of lab can hold. Seven is enough
    // for every S7, and the one case with 6 must be refused for that reason alone.
    HaLabelling lab(c.ddset);
    std::vector<std::string> list(1, std::string(12, ' '));
    std::string errmes = hatest::errmes70();
    RDHSE(unit, c.sizes, c.mode, lab, 1, "MMEL", list, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    // The routine name is padded to six characters in the printed line, hence the blank after
    // RDHSE. The error text must follow on the next line exactly as errmes returns it.
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: RDHSE )\n   (" + c.want + ")\n"),
              std::string::npos)
        << env.printed();
  }
}

// One dimension has status e, so one single-element name is due, but the record stores two. The
// position in the wanted text tells this check from the one on the number of name blocks in the
// next test.
TEST(LabellingReader, SingleElementCountMustMatchTheRecord) {
  hatest::HaEnv env;
  const int unit = env.open_records(
      "a.har", {retest::set_element(0, 1, 1, "VOM", 1, {"REG"}, "e", {2}, {"b", "c"})});
  HaLabelling lab;
  std::vector<std::string> list(1, std::string(12, ' '));
  std::string errmes = hatest::errmes70();
  RDHASE(unit, {1, 1, 1, 1, 1, 1, 1}, 1, lab, 1, "MMEL", list, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E--TYPE: 1  POSITION: 170");
}

TEST(LabellingReader, BlockCountMustMatchTheRecord) {
  hatest::HaEnv env;
  // The record announces two blocks but only one set is stored.
  const int unit = env.open_records(
      "a.har", {retest::set_element(2, 1, 1, "VOM", 1, {"REG"}, "k", {0}, {}),
                retest::name_block({"a", "b"})});
  HaLabelling lab;
  std::vector<std::string> list(2, std::string(12, ' '));
  std::string errmes = hatest::errmes70();
  RDHASE(unit, {2, 1, 1, 1, 1, 1, 1}, 1, lab, 2, "MMEL", list, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E--TYPE: 1  POSITION: 160");
}

// Agreement ignores sizes of 1 wherever they stand: 5x1x3 agrees with 5x3. An exact match also
// needs each size in its own place, with dimensions the file does not give counted as 1, so
// 5x3x1x1x1x1x1 matches 5x3 exactly. Two shapes without values agree even when their 0 stands in
// different places.
TEST(SizeAgreement, ExactAgreeingAndDisagreeingShapes) {
  struct Case {
    S7 e;
    std::vector<int> f;
    int agree, exact;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{5, 1, 3, 1, 1, 1, 1}, {5, 3}, 1, 0, ""},
      {{5, 3, 1, 1, 1, 1, 1}, {5, 3}, 1, 1, ""},
      {{5, 4, 1, 1, 1, 1, 1}, {5, 3, 1, 1, 1, 1, 1}, 0, 0,
       "  Expecting data of size 5x4 but found data of size 5x3x1x1x1x1x1 on the file."},
      // A size 0 is no size 1: no values never agree with some values.
      {{5, 3, 1, 1, 1, 1, 1}, {5, 0}, 0, 0,
       "  Expecting data of size 5x3 but found data of size 5x0 on the file."},
      {{5, 0, 1, 1, 1, 1, 1}, {5, 3}, 0, 0,
       "  Expecting data of size 5x0 but found data of size 5x3 on the file."},
      {{5, 0, 3, 1, 1, 1, 1}, {5, 3, 0}, 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    hatest::HaEnv env;
    // Neither -1 is a possible answer, so an output the call failed to set would show up.
    int agree = -1;
    int exact = -1;
    VXCHMD(c.e, static_cast<int>(c.f.size()), c.f, agree, exact);
    EXPECT_EQ(agree, c.agree);
    EXPECT_EQ(exact, c.exact);
    if (c.line.empty()) {
      EXPECT_TRUE(env.env.terminal.lines.empty());
    } else {
      // The sizes stand in the second of two lines. Expected sizes are printed without their
      // trailing ones, while the file's are printed for as many dimensions as were passed, which
      // is why one case shows 5x4 against 5x3x1x1x1x1x1.
      ASSERT_EQ(env.env.terminal.lines.size(), 2U);
      EXPECT_EQ(env.env.terminal.lines[1], c.line);
    }
  }
}

TEST(SizeAgreement, HugeSizesNeverAgreeWithNoValues) {
  // The product of the expected sizes passes any array; it must not wrap round to 0.
  hatest::HaEnv env;
  // The expected product is 2 to the power 90, which leaves 0 in 64-bit unsigned arithmetic. A
  // plain product would then equal the file's true count of 0 and the shapes would seem to agree.
  const std::vector<int> f = {1 << 30, 1 << 30, 1 << 30, 0};
  int agree = -1;
  int exact = -1;
  VXCHMD({1 << 30, 1 << 30, 1 << 30, 1, 1, 1, 1}, 4, f, agree, exact);
  EXPECT_EQ(agree, 0);
  EXPECT_EQ(exact, 0);
}

// FGR7CE with a work vector of CAPACITY and no labelling wanted.
void read_7(int unit, std::vector<float>& target, const S7& md, const S7& s, const S7& e,
            int capacity, std::string& errmes) {
  HaLabelling lab;
  std::vector<std::string> list(1, std::string(12, ' '));
  // The vector is exactly as long as the capacity passed to the reader, so the limit it is told
  // and the room it really has are the same.
  std::vector<float> work(capacity, 0.0F);
  std::string longname(70, ' ');
  FGR7CE(unit, "ABCD", target, md, s, e, 1, longname, 0, lab, 1, "MMEL", list, capacity, work, 1,
         errmes);
}

// The file holds 5x3 and the caller expects 5x1x3: the shapes agree but not exactly, so the values
// go through the work vector, which needs all 15 places. They land in a section that starts at
// (2,1,2) of a 6x1x4 target.
TEST(RealArrayRead, ThroughTheWorkVectorIntoTheExpectedShape) {
  hatest::HaEnv env;
  const int unit = env.open_records("a.har", real_array("RL", {5, 3, 1, 1, 1, 1, 1}));
  const S7 md{6, 1, 4, 1, 1, 1, 1};
  std::vector<float> target(24, -1.0F);
  std::string errmes = hatest::errmes70();
  read_7(unit, target, md, {2, 1, 2, 1, 1, 1, 1}, {5, 1, 3, 1, 1, 1, 1}, 15, errmes);
  ASSERT_EQ(hatest::trimmed_text(errmes), "");
  // Cells outside the section must keep their -1. The first value, 1, goes to offset 6*1+1 = 7 and
  // the last, 15, to 6*3+5 = 23, the end of the target. Offsets 0 to 6, 12 and 18 stay as they
  // were.
  std::vector<float> want(24, -1.0F);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 5; ++i) want[6 * (k + 1) + i + 1] = static_cast<float>(5 * k + i + 1);
  EXPECT_EQ(target, want);
  // The echo names the shape stored in the file, not the 5x1x3 that was asked for.
  EXPECT_EQ(env.env.terminal.lines.back(), " (Read real array, size 5x3, header 'ABCD'.)");
}

// An RL array whose descriptor says 5 x 3 but whose data blocks hold 6 x 3.
Records blocks_of_another_shape() {
  // Only the descriptor is replaced. The dimension, range and value records still agree with each
  // other on 6x3, so a reader can notice the difference only once it compares the data records
  // with the descriptor.
  Records r = real_array("RL", {6, 3, 1, 1, 1, 1, 1});
  r[1] = hatest::descriptor("RL", "long", {5, 3, 1, 1, 1, 1, 1});
  return r;
}

TEST(RealArrayRead, Refusals) {
  struct Case {
    std::string name;
    Records records;
    S7 e;
    int capacity;
    std::string want;
    std::string line;
  };
  // A capacity of 14 is one short of the 15 values of 5x3. The file with a three-dimension
  // descriptor ends right there, so that refusal has to come from the descriptor alone. Wanted
  // lines that name the file stop before its path, which depends on the environment's folder.
  const std::vector<Case> cases = {
      {"work vector too small", real_array("RL", {5, 3, 1, 1, 1, 1, 1}), {5, 1, 3, 1, 1, 1, 1},
       14, "E-DWORK too small", "  Must increase dimension of WORK array."},
      {"no values against some values", real_array("RL", {5, 0, 1, 1, 1, 1, 1}),
       {5, 3, 1, 1, 1, 1, 1}, 15, "E-Unexpected amount of data",
       " Amount of data at header 'ABCD' is not as expected."},
      {"character data",
       {hatest::header("ABCD"), hatest::descriptor("1C", "long", {1, 4}),
        hatest::strings(1, 1, {"abcd"})},
       {1, 4, 1, 1, 1, 1, 1}, 15, "E-Unexpected data type and storage method",
       "  Expected real data, found character data"},
      {"no such header", {hatest::header("WXYZ")}, {5, 3, 1, 1, 1, 1, 1}, 15,
       "E-HEADER NOT FOUND", "  There is no header 'ABCD' on the file."},
      {"too little room", real_array("RL", {5, 3, 1, 1, 1, 1, 1}), {5, 3, 1, 1, 1, 1, 1}, 15,
       "E-INSUFFICIENT MEMORY TO READ DATA", "  ** Unable to read array with header 'ABCD'."},
      {"data blocks of another shape than the descriptor", blocks_of_another_shape(),
       {5, 3, 1, 1, 1, 1, 1}, 15, "E-Size mismatch", "  Header 'ABCD' of file '"},
      {"descriptor of three dimensions",
       {hatest::header("ABCD"), hatest::descriptor("RL", "long", {5, 3, 1})},
       {5, 3, 1, 1, 1, 1, 1}, 15, "E-Not implemented", "  Header 'ABCD' of file '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    const int unit = env.open_records("a.har", c.records);
    // The target's shape is chosen by the case name, so renaming that case would silently give it
    // the roomy target. A first dimension of 4 cannot take the 5 expected rows; 6x3x3 has room for
    // the section of every other case.
    const S7 md = c.name == "too little room" ? S7{4, 3, 1, 1, 1, 1, 1} : S7{6, 3, 3, 1, 1, 1, 1};
    std::vector<float> target(54, -1.0F);
    std::string errmes = hatest::errmes70();
    read_7(unit, target, md, kOnes, c.e, c.capacity, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    EXPECT_NE(env.printed().find(c.line), std::string::npos) << env.printed();
    // These faults lie in the file or the request, so the message must not call them an internal
    // program error.
    EXPECT_EQ(env.printed().find("internal program error"), std::string::npos) << env.printed();
    // Here the descriptor does match the expected 5x3 and the disagreement appears only in the
    // data records, so nothing is demanded of the target. In all other cases it must be untouched.
    if (c.want != "E-Size mismatch") {
      EXPECT_EQ(target, std::vector<float>(54, -1.0F));
    }
  }
}

TEST(RealArrayRead, VectorReaderRefusals) {
  struct Case {
    std::string name;
    Records records;
    int capacity;
    std::string want;
    std::vector<std::string> lines = {};  // printed
  };
  // Each damaged file changes a single record of a good 5x3 array. Here only the descriptor has
  // the negative size; the data records stay sound.
  Records negative = real_array("RL", {5, 3, 1, 1, 1, 1, 1});
  negative[1] = hatest::descriptor("RL", "long", {5, -3, 1, 1, 1, 1, 1});
  Records huge = real_array("RL", {5, 3, 1, 1, 1, 1, 1});
  Records past = real_array("RL", {5, 3, 1, 1, 1, 1, 1});
  // Record 3 is the range. It now ends at 6 in dimension 1, while the descriptor and the dimension
  // record still say 5.
  past[3] = retest::range(2, kOnes, {6, 3, 1, 1, 1, 1, 1});
  // The product of these sizes is 2 to the power 90, so a product that wrapped could look small
  // enough for a vector of 20.
  huge[1] = hatest::descriptor("RL", "long", {1 << 30, 1 << 30, 1 << 30, 1, 1, 1, 1});
  // A capacity of 20 holds the 15 values of 5x3 and even the 18 of the 6x3 blocks, so those cases
  // cannot be refused merely for lack of room. Only the case with 14, one short of 15, tests the
  // length of the vector.
  const std::vector<Case> cases = {
      {"sizes whose product passes any vector", huge, 20, "E-Parameter value problem"},
      {"negative size in the descriptor", negative, 20, "E--TYPE: 3  POSITION: 360"},
      {"vector too small", real_array("RL", {5, 3, 1, 1, 1, 1, 1}), 14,
       "E-Parameter value problem"},
      {"data blocks of another shape than the descriptor", blocks_of_another_shape(), 20,
       "E--TYPE: 3  POSITION: 510"},
      {"a block's range past the size", past, 20, "E-Block range not as expected",
       {"  Data blocks at header 'ABCD' of file", "/a.har'\n  are damaged: a block's range 1 to 6 in dimension 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    const int unit = env.open_records("a.har", c.records);
    std::vector<float> vector(c.capacity, 0.0F);
    HaLabelling lab;
    std::vector<std::string> list(1, std::string(12, ' '));
    S7 sizes{};
    std::string longname(70, ' ');
    std::string errmes = hatest::errmes70();
    GRVADE(unit, "ABCD", vector, c.capacity, "DWA", 1, sizes, 7, longname, 0, lab, 1, "MMEL",
           list, 1, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: GRVADE)"), std::string::npos);
    // The message about a bad range contains the path of the file, so it is looked for in two
    // pieces, one on each side of the folder name.
    for (const std::string& line : c.lines) EXPECT_NE(env.printed().find(line), std::string::npos) << env.printed();
  }
}

// The 2x2 section starts at (2,2) of a 3x3 target, so the values go to offsets 4, 5, 7 and 8. The
// work vector has one place for four values: a matrix that matches the expected shape exactly must
// be read without it.
TEST(RealArrayRead, MatrixIntoASubBlock) {
  hatest::HaEnv env;
  const int unit = env.open_records(
      "a.har", {hatest::header("ABCD"), hatest::descriptor("2R", "m", {2, 2}),
                hatest::matrix(1, 2, 2, 1, 2, 1, 2, hatest::reals({1, 2, 3, 4}))});
  std::vector<float> target(9, 0.0F);
  std::string errmes = hatest::errmes70();
  read_7(unit, target, {3, 3, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1}, 1,
         errmes);
  ASSERT_EQ(hatest::trimmed_text(errmes), "");
  EXPECT_EQ(target, (std::vector<float>{0, 0, 0, 0, 1, 2, 0, 3, 4}));
}

TEST(RealArrayRead, LabellingPassedOverOrRead) {
  const S7 n{10, 10, 1, 1, 1, 1, 1};
  const Records records = real_array("RE", n, three_dimension_labelling());
  {
    // This reader returns no labelling and has to pass over the set/element record and the name
    // block to reach the data. It also finds the header ABCD when asked for abcd, and a work
    // vector of one place is enough because the shapes match exactly.
    hatest::HaEnv env;
    const int unit = env.open_records("a.har", records);
    std::vector<float> target(100, 0.0F);
    std::vector<float> work(1, 0.0F);
    std::string longname(70, ' ');
    std::string errmes = hatest::errmes70();
    FGTR7C(unit, "abcd", target, n, kOnes, n, 0, longname, 1, work, 1, errmes);
    ASSERT_EQ(hatest::trimmed_text(errmes), "");
    EXPECT_EQ(target, counting(100));
    EXPECT_EQ(longname, hatest::chars("long", 70));
  }
  {
    // Now the labelling is asked for in the same call as the data. The list needs 11 places: ten
    // names of the stored set and the single element, which comes last at index 10.
    hatest::HaEnv env;
    const int unit = env.open_records("a.har", records);
    std::vector<float> vector(100, 0.0F);
    HaLabelling lab;
    std::vector<std::string> list(11, std::string(12, ' '));
    S7 sizes{};
    std::string longname(70, ' ');
    std::string errmes = hatest::errmes70();
    GRVADE(unit, "ABCD", vector, 100, "DWA", 1, sizes, 7, longname, 1, lab, 11, "MMEL", list, 1,
           errmes);
    ASSERT_EQ(hatest::trimmed_text(errmes), "");
    EXPECT_EQ(sizes, n);
    EXPECT_EQ(vector, counting(100));
    EXPECT_EQ(lab.ACDIM, 3);
    EXPECT_EQ(list[10], hatest::chars("c2", 12));
    EXPECT_EQ(env.env.terminal.lines.back(), " (Read real array, size 10x10, header 'ABCD'.)");
  }
}

TEST(RealArrayRead, VectorReaderRefusesOtherTypesAndSkipsSystemEchoes) {
  {
    // Asking only for the details of the array must already refuse character data, before any
    // vector is offered for the values.
    hatest::HaEnv env;
    const int unit = env.open_records(
        "a.har", {hatest::header("ABCD"), hatest::descriptor("1C", "long", {1, 4}),
                  hatest::strings(1, 1, {"abcd"})});
    S7 sizes{};
    std::string longname(70, ' ');
    std::string type(2, ' ');
    std::string storage(4, ' ');
    HaLabelling lab;
    std::string errmes = hatest::errmes70();
    GRVDET(unit, "ABCD", sizes, 7, longname, 1, lab, type, storage, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "E--UNEXPECTED DATA TYPE");
    EXPECT_NE(env.printed().find("  Expected real data, found character data\n   at header 'ABCD'."),
              std::string::npos);
  }
  {
    hatest::HaEnv env;
    Records records = real_array("RL", {2, 2, 1, 1, 1, 1, 1});
    // Only the header differs from an ordinary array. The call below passes the same 1 before
    // errmes that made the labelled read print its echo line, so the silence expected here comes
    // from the header.
    records[0] = hatest::header("xxab");
    const int unit = env.open_records("a.har", records);
    std::vector<float> vector(4, 0.0F);
    HaLabelling lab;
    std::vector<std::string> list(1, std::string(12, ' '));
    S7 sizes{};
    std::string longname(70, ' ');
    std::string errmes = hatest::errmes70();
    GRVADE(unit, "xxab", vector, 4, "DWA", 1, sizes, 7, longname, 0, lab, 1, "MMEL", list, 1,
           errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "");
    EXPECT_TRUE(env.env.terminal.lines.empty());
  }
}

}  // namespace
