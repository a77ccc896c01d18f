/*
 * Checks the framing of records on disk, first by comparing the marker functions with fixed bytes,
 * then by writing a small file and reading it back whole.
 */
#include "tools/axfiles/framed_file.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace {

using axfiles::Bytes;

TEST(FramedFile, MarkersFollowTheWorkedExamples) {
  struct Case {
    std::size_t length;
    Bytes leading, trailing;
  };
  // Length 10 leads with 4 * 10 = 0x28 and trails with 4 * (10 + 1) = 0x2C, since the trailing
  // marker also counts the leading one's bytes. From 64 the low two bits give the number of extra
  // bytes, and the trailing bytes run in reverse order.
  const Case cases[] = {
      {0, {0x00}, {0x04}},
      {10, {0x28}, {0x2C}},
      {63, {0xFC}, {0x01, 0x01}},
      {64, {0x01, 0x01}, {0x01, 0x09}},
      {100, {0x91, 0x01}, {0x01, 0x99}},
      {16383, {0xFD, 0xFF}, {0x01, 0x00, 0x06}},
      {16384, {0x02, 0x00, 0x01}, {0x01, 0x00, 0x0E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(axfiles::leading_marker(c.length), c.leading);
    EXPECT_EQ(axfiles::trailing_marker(c.length), c.trailing);
  }
}

TEST(FramedFile, StartsWithTheFileMarkAndFramesEachRecord) {
  ScratchDir dir;
  axfiles::FramedFile file(dir.path() / "f.bin");
  file.put(Bytes{'A', 'B', 'C', 'D'});
  file.put(Bytes{});
  file.close();
  // The explicit length 9 keeps the zero byte in the string.
  EXPECT_EQ(dir.read("f.bin"), std::string("\xFD\x10"
                                           "ABCD"
                                           "\x14"
                                           "\x00\x04",
                                           9));
}

}  // namespace
