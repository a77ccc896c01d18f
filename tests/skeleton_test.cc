/*
 * Checks that text written through a ScratchDir is found and read back unchanged.
 */
#include <gtest/gtest.h>

#include "support/scratch_dir.h"

TEST(ScratchDir, WritesAndReadsBackInItsOwnFolder) {
  ScratchDir dir;
  dir.write("a.txt", "x\n");
  EXPECT_TRUE(dir.exists("a.txt"));
  EXPECT_EQ(dir.read("a.txt"), "x\n");
}
