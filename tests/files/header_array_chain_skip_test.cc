#include "files/header_array_chain_skip.h"

#include <gtest/gtest.h>

#include "ha_test_encoder.h"
#include "ha_test_files.h"

namespace hatest {
namespace {

const std::string kMark = "MARK";  // a record that follows the chains

// A chain of records without leading text: the count, then a value.
std::string bare(int count) { return i4(count) + i4(99); }

TEST(Skarb, SkipsWholeChainsReadingTheirHeadsOnly) {
  HaEnv env;
  const int unit = env.open_records(
      "s.har", {strings(1, 0, {}), kMark, strings(3, 5, {"a"}), strings(2, 5, {"b"}),
                strings(1, 5, {"c"}), matrix(2, 1, 2, 1, 1, 1, 1, ints({1})),
                matrix(1, 1, 2, 1, 1, 2, 2, ints({2})), kMark, bare(2), bare(1), kMark});
  std::string buffer(4, ' ');
  std::string errmes = errmes70();
  SKARB(unit, 1, "    ", buffer, errmes);
  EXPECT_EQ(next_record(unit), kMark);
  SKARB(unit, 2, "    ", buffer, errmes);
  EXPECT_EQ(next_record(unit), kMark);
  SKAR(unit, 1, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(next_record(unit), kMark);
}

TEST(Skarb, DamagedChainsFailWithTheirTags) {
  std::string bad_first = strings(3, 1, {});
  bad_first[0] = 'x';
  std::string bad_middle = strings(2, 1, {});
  bad_middle[0] = 'x';
  std::string bad_last = strings(1, 1, {});
  bad_last[0] = 'x';
  struct Case {
    const char* name;
    Records records;
    int nchain;
    std::string want;
  };
  const Case cases[] = {
      {"no chains asked for", {strings(1, 0, {})}, 0, "E--TYPE: 1  POSITION: 110"},
      {"first leading text", {bad_first}, 1, "E--TYPE: 2  POSITION: 115"},
      {"first count 0", {strings(0, 1, {})}, 1, "E--TYPE: 2  POSITION: 120"},
      {"middle leading text", {strings(3, 1, {}), bad_middle}, 1, "E--TYPE: 2  POSITION: 125"},
      {"middle count", {strings(3, 1, {}), strings(3, 1, {})}, 1, "E--TYPE: 2  POSITION: 130"},
      {"last leading text", {strings(2, 1, {}), bad_last}, 1, "E--TYPE: 2  POSITION: 135"},
      {"last count", {strings(2, 1, {}), strings(2, 1, {})}, 1, "E--TYPE: 2  POSITION: 140"},
      {"chain cut by the end of the file", {strings(2, 1, {})}, 1, "E--END OF FILE DURING READ"},
      {"record shorter than its head", {"    "}, 1, "E--READ ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.open_records("s.har", c.records);
    std::string buffer(4, ' ');
    std::string errmes = errmes70();
    SKARB(unit, c.nchain, "    ", buffer, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want);
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: SKARB )"), std::string::npos);
  }
}

TEST(Skar, ChainsWithoutLeadingTextFailWithTheirTags) {
  struct Case {
    const char* name;
    Records records;
    std::string want;
  };
  const Case cases[] = {
      {"first count 0", {bare(0)}, "E--TYPE: 2  POSITION: 120"},
      {"middle count", {bare(3), bare(1)}, "E--TYPE: 2  POSITION: 130"},
      {"last count", {bare(2), bare(2)}, "E--TYPE: 2  POSITION: 140"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.open_records("s.har", c.records);
    std::string errmes = errmes70();
    SKAR(unit, 1, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want);
  }
}

TEST(Rhmd1, ReturnsTheFirstValueAndSkipsTheChain) {
  HaEnv env;
  // 5000 strings of 12 are three records of 2499, 2499 and 2 strings.
  const std::vector<std::string> names(2499, "NAME........");
  const int unit = env.open_records(
      "r.har", {strings(3, 5000, names), strings(2, 5000, names),
                strings(1, 5000, {"NAME........", "NAME........"}), kMark, bare(2), bare(1),
                kMark, bare(1), kMark});
  int value = 0;
  std::string errmes = errmes70();
  RHMD1(unit, 1, value, errmes);
  EXPECT_EQ(value, 5000);
  EXPECT_EQ(next_record(unit), kMark);
  RHMD1(unit, 0, value, errmes);
  EXPECT_EQ(value, 99);
  EXPECT_EQ(next_record(unit), kMark);
  RHMD1(unit, 0, value, errmes);
  EXPECT_EQ(next_record(unit), kMark);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  RHMD1(unit, 1, value, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E--END OF FILE DURING READ");
}

TEST(Vxclog, OnlyTheFirstByteCounts) {
  struct Case {
    const char* name;
    std::string bytes;
    int want;
  };
  const Case cases[] = {
      {"FF 00 00 00", std::string("\xFF\0\0\0", 4), 1},
      {"00 01 00 00", std::string("\0\x01\0\0", 4), 0},
      {"01 00 00 00", i4(1), 1},
      {"all zero", i4(0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The word as a little-endian read of the four bytes gives it.
    int word = static_cast<int>(static_cast<unsigned char>(c.bytes[0]) |
                            static_cast<unsigned char>(c.bytes[1]) << 8 |
                            static_cast<unsigned char>(c.bytes[2]) << 16 |
                            static_cast<unsigned>(static_cast<unsigned char>(c.bytes[3])) << 24);
    VXCLOG(word);
    EXPECT_EQ(word, c.want);
  }
}

}  // namespace
}  // namespace hatest
