/*
 * Checks how array sizes are turned into text and how a read or write of an array is echoed on the
 * terminal. The tests call VXCXSZ for the size text and RPRWHS for the whole echo line, mostly
 * from tables of cases. VXSEHA switches the echo, and that setting decides whether RPRWHS does
 * anything.
 */
#include "files/array_echo.h"

#include <gtest/gtest.h>

#include <array>

#include "ha_test_files.h"

namespace hatest {
namespace {

TEST(Vxcxsz, WritesSizesDroppingTrailingOnes) {
  struct Case {
    const char* name;
    std::array<int, 7> sizes;
    // With -1 the routine finds the count itself by dropping ones from the end, so 3, 1, 4, 1, 1,
    // 1, 1 gives 3. A given count is kept, except that 0 becomes 1.
    int ndim;
    std::string want;
    int want_ndim;
  };
  const Case cases[] = {
      {"ones inside stay", {3, 1, 4, 1, 1, 1, 1}, -1, "3x1x4", 3},
      {"all ones", {1, 1, 1, 1, 1, 1, 1}, -1, "1", 1},
      {"a size 0 counts", {5, 0, 1, 1, 1, 1, 1}, -1, "5x0", 2},
      {"count given", {3, 4, 5, 1, 1, 1, 1}, 2, "3x4", 2},
      {"count given as 0", {3, 4, 5, 1, 1, 1, 1}, 0, "1", 1},
      {"seven sizes", {2, 3, 4, 5, 6, 7, 10}, -1, "2x3x4x5x6x7x10", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ndim = c.ndim;
    // Filled with '?' so that the blank check below proves the rest of the text was cleared.
    std::string text(40, '?');
    int length = 0;
    std::string errmes = errmes70();
    VXCXSZ(ndim, c.sizes, text, length, errmes);
    EXPECT_TRUE(is_blank(errmes));
    EXPECT_EQ(text.substr(0, static_cast<std::size_t>(length)), c.want);
    EXPECT_TRUE(is_blank(text.substr(static_cast<std::size_t>(length))));
    EXPECT_EQ(ndim, c.want_ndim);
  }
}

TEST(Rprwhs, PrintsTheEchoLineOfARealOrIntegerArray) {
  struct Case {
    const char* name;
    char action, type;
    std::vector<int> sizes;
    int hflag;
    std::string header;
    int maxlen;
    std::string want_line;
    std::string want_error;
  };
  // The line for the 3x4 array with its header is 44 characters long: it fits in 78 but is refused
  // at 40.
  const Case cases[] = {
      {"read with header", 'r', 'r', {3, 4}, 1, "ABCD", 78,
       " (Read real array, size 3x4, header 'ABCD'.)", ""},
      {"written vector", 'w', 'i', {10}, 0, "", 78, " (Written integer array, size 10.)", ""},
      {"line too long for the header", 'r', 'r', {3, 4}, 1, "ABCD", 40, "",
       "E--TYPE: 3  POSITION: 120"},
      {"eight dimensions", 'r', 'r', {1, 1, 1, 1, 1, 1, 1, 1}, 0, "", 78, "",
       "E--TYPE: 1  POSITION: 110"},
      {"header of 3", 'r', 'r', {3}, 1, "ABC", 78, "", "E-length error"},
      {"unknown action", 'x', 'r', {3}, 0, "", 78, "", "E-ACT or TYPE incorrect"},
      {"unknown type", 'r', 'c', {3}, 0, "", 78, "", "E-ACT or TYPE incorrect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    std::string errmes = errmes70();
    RPRWHS(c.action, c.type, static_cast<int>(c.sizes.size()), c.sizes, c.hflag, c.header,
           c.maxlen, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want_error);
    // Refused calls have no wanted line, and what they print is not compared.
    if (!c.want_line.empty()) {
      EXPECT_EQ(env.env.terminal.lines, std::vector<std::string>{c.want_line});
    }
  }
}

TEST(Rprwhs, PrintsNothingAndChecksNothingWithTheEchoOff) {
  HaEnv env;
  std::string errmes = errmes70();
  VXSEHA("off", errmes);
  // The action, the type, the nine dimensions over an empty list and the long header are all
  // unfit, so a blank errmes shows that the setting is looked at first.
  RPRWHS('x', 'y', 9, std::vector<int>{}, 1, "TOO LONG", 0, errmes);
  EXPECT_TRUE(is_blank(errmes));
  EXPECT_TRUE(env.env.terminal.lines.empty());
  // The same terminal prints again under "local", so the silence before came from the setting.
  VXSEHA("local", errmes);
  RPRWHS('r', 'i', 1, std::vector<int>{6}, 0, "", 78, errmes);
  EXPECT_EQ(env.env.terminal.lines, std::vector<std::string>{" (Read integer array, size 6.)"});
}

}  // namespace
}  // namespace hatest
