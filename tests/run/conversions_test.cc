/*
 * Checks the conversions between numbers and text, the searches in integer and name lists, and the
 * copies into character arrays and arrays of seven dimensions. The routines answer an ordinary
 * "no" through a flag or found argument and report misuse through errmes, and the tests hold these
 * two apart. NameIndex has no expected values of its own while its list grows: it must give the
 * same answers as GICFD to the same questions. Where several errors are provoked in a row, errmes
 * is mostly cleared in between, so that each text is known to come from the latest call.
 */
#include "run/text/conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "run/text/name_index.h"
#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

TEST(TextToReal, AcceptsNumbersAndRefusesOtherTexts) {
  struct Case {
    const char* text;
    int flag;
    float value;
  };
  // An exponent may start with e, E or D, and trailing blanks are ignored, but a leading blank is
  // refused. A number too small for a float becomes 0 without an error: 1e-60 would fit a double,
  // 1e-400 does not even fit that. The -0.0f row does not test the sign, since -0.0f and 0.0f
  // compare equal.
  const Case cases[] = {
      {"1.5", 1, 1.5f},     {"-2", 1, -2.0f},      {"+.5", 1, 0.5f},     {"3e-2", 1, 0.03f},
      {"1.5D3", 1, 1500.0f}, {"12E+3", 1, 12000.0f}, {"7.  ", 1, 7.0f},    {"1e-60", 1, 0.0f},
      {"1e-400", 1, 0.0f},  {"-0.0000001e-300", 1, -0.0f},
      {" 1.5", 0, 0},       {"1.5.2", 0, 0},       {"1e2e3", 0, 0},      {"1e", 0, 0},
      {"2e1.5", 0, 0},      {"1-2", 0, 0},         {"abc", 0, 0},        {"-", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string errmes = errmes70();
    int flag = -1;
    float value = 0;
    VXCHTR(c.text, flag, value, errmes);
    EXPECT_EQ(flag, c.flag);
    if (c.flag == 1) {
      EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(errmes, errmes70());
  }
  // Too large for a real, even beyond a double: refused, never read as 0.
  for (const char* text : {"1e50", "1e400", "-1D999", "123456789012345678901234567890123456789012", ".", "e5"}) {
    SCOPED_TRACE(text);
    RunEnvForTest env;
    std::string errmes = errmes70();
    int flag = -1;
    float value = 0;
    VXCHTR(text, flag, value, errmes);
    // The flag is 1 here although the conversion fails, even for "." and "e5", which lack the
    // digits a number needs. Only errmes tells, so a caller has to look at it before using the
    // value.
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(errmes, pad_text("E-Conversion error", 70));
  }
}

TEST(RealToText, FixedOrExponentFieldsWithAMarkerPosition) {
  struct Case {
    float value;
    int decimals;
    int length;
    const char* want;
  };
  // The last position is a marker, '*' for the value 0 and blank otherwise, so a length of 7
  // leaves 6 for the number. The fixed form is given up shortly before the field is full: 949 is
  // still written as 949.00, but 950 is not. The exponent form 0.10E+10 needs 8 positions, so a
  // field of 6 gets stars, while 1.0e9 in a length of 12 can use it.
  const Case cases[] = {
      {0.0f, 2, 7, "  0.00*"},          {1.5f, 2, 7, "  1.50 "},
      {949.0f, 2, 7, "949.00 "},        {950.0f, 2, 7, "****** "},
      {-94.0f, 2, 7, "-94.00 "},        {-95.0f, 2, 7, "****** "},
      {0.5f, 2, 7, "  0.50 "},          {1234567.0f, 2, 12, " 1234567.00 "},
      {1.0e9f, 2, 12, "   0.10E+10 "},   {-1.0e9f, 3, 12, " -0.100E+10 "},
      {-0.125f, 3, 12, "     -0.125 "},  {0.0f, 0, 5, "  0.*"},
      {5.0f, 0, 5, "  5. "},            {-5.0f, 0, 6, "  -5. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    std::string errmes = errmes70();
    // The length of the string is the field width that RTOCH works with; dots left in the result
    // would show positions it did not write.
    std::string text(c.length, '.');
    RTOCH(c.value, c.decimals, text, errmes);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(errmes, errmes70());
  }
  // A wide field carries every decimal asked for.
  std::string errmes = errmes70();
  std::string wide(200, '.');
  RTOCH(1.5f, 150, wide, errmes);
  EXPECT_EQ(wide, std::string(47, ' ') + "1.5" + std::string(149, '0') + " ");
  wide.assign(160, '.');
  // The fixed form would need a sign, 9 digits, the point and 150 decimals, 161 positions in all,
  // and only 159 stand before the marker. The exponent form takes 157, which leaves two blanks in
  // front.
  RTOCH(-1.5e8f, 150, wide, errmes);
  EXPECT_EQ(wide, "  -0.15" + std::string(148, '0') + "E+09 ");
  EXPECT_EQ(errmes, errmes70());
  RunEnvForTest env;
  std::string text(7, '.');
  RTOCH(1.0f, 5, text, errmes);
  EXPECT_EQ(errmes, pad_text("E-NDEC too large", 70));
  // A refused number of decimals blanks the field instead of leaving the old contents in it.
  EXPECT_EQ(text, "       ");
  errmes = errmes70();
  RTOCH(1.0f, -1, text, errmes);
  EXPECT_EQ(errmes, pad_text("E-NDEC too small", 70));
}

TEST(IntegerArrays, TotalAndSearch) {
  RunEnvForTest env;
  const std::vector<int> values = {4, 7, 7, 1, 9, 2, 7, 3, 5, 6};
  std::string errmes = errmes70();
  int total = -1;
  INTTOT(10, 0, values, total, errmes);
  EXPECT_EQ(total, 0);
  // The second argument is how many elements are added from the start: 4 + 7 + 7 + 1 = 19.
  INTTOT(10, 4, values, total, errmes);
  EXPECT_EQ(total, 19);
  INTTOT(10, -1, values, total, errmes);
  EXPECT_EQ(errmes, pad_text("E--TYPE: 1  POSITION: 110", 70));

  struct Case {
    const char* name;
    int value, first, count;
    int found, position;
  };
  // The position found counts from the start of the whole list, not of the segment searched:
  // starting at element 4, the next 7 is reported as 7, not as 4. When nothing is found, the
  // position is set to 0.
  const Case cases[] = {
      {"first of several", 7, 1, 10, 1, 2}, {"after the first", 7, 4, 7, 1, 7},
      {"outside the segment", 9, 1, 4, 0, 0}, {"count 0", 4, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errmes = errmes70();
    int found = -1, position = -1;
    IARFD(c.value, 10, values, c.first, c.count, found, position, errmes);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(errmes, errmes70());
  }
  int found = -1, position = -1;
  // Three elements from the 9th would end at 11 in a list of 10. The call is refused before
  // anything is written, so found keeps its -1.
  IARFD(7, 10, values, 9, 3, found, position, errmes);
  EXPECT_EQ(errmes, pad_text("E-END too large", 70));
  EXPECT_EQ(found, -1);
}

// The index answers as the search of the whole list does, at each count as
// the list grows, for the words of the search's own cases; a list whose
// names are taken afresh (another list, or a name changed where it was
// found) is searched afresh.
TEST(NameSearch, IndexAnswersAsTheSearchWhileTheListGrows) {
  std::vector<std::string> list = {"XYZ   ", "ABC   ", "abc   ", "      ", "ab c  ", "é1    "};
  const char* words[] = {"abc", "ABC   ", "xyz", "ab", " abc", "   ", "", "AB C", "abcdefgh",
                         "é1", "É1"};
  NameIndex index;
  // Starting from 0 includes the empty list, and the one index object is kept through all counts,
  // so it has to take in each added name.
  for (int count = 0; count <= static_cast<int>(list.size()); ++count) {
    for (const char* word : words) {
      SCOPED_TRACE(testing::Message() << "'" << word << "' among " << count);
      std::string want_errmes = errmes70();
      std::string errmes = errmes70();
      // Both positions start at -9, so the comparison also shows that the index, like the search,
      // leaves the position alone when nothing is found.
      int want_found = -1, want_position = -9, found = -1, position = -9;
      GICFD(word, 6, list, 1, count, want_found, want_position, want_errmes);
      index.find(word, 6, list, count, found, position, errmes);
      EXPECT_EQ(found, want_found);
      EXPECT_EQ(position, want_position);
      EXPECT_EQ(errmes, want_errmes);
    }
  }
  int found = -1, position = -9;
  std::string errmes = errmes70();
  // This overwrites the very entry at which "abc" was found before. A remembered position 2 would
  // now be wrong, and the right answer is the "abc" at 3.
  list[1] = "OTHER ";
  index.find("abc", 6, list, 6, found, position, errmes);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(position, 3);
  const std::vector<std::string> other = {"ZONE  "};
  index.find("zone", 6, other, 1, found, position, errmes);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(errmes, errmes70());
}

TEST(NameSearch, CaseBlindFirstMatch) {
  const std::vector<std::string> list = {"XYZ   ", "ABC   ", "abc   ", "      ", "ab c  "};
  struct Case {
    const char* word;
    int first, count;
    int found, position;
  };
  // Blanks after a word do not count, but a blank before it does. A word of blanks finds nothing
  // although entry 4 is all blank, while the empty word does find it.
  const Case cases[] = {
      {"abc", 1, 5, 1, 2},    {"abc   ", 3, 3, 1, 3}, {"ab", 1, 5, 0, -9},
      {" abc", 1, 5, 0, -9},  {"   ", 1, 5, 0, -9},   {"", 1, 5, 1, 4},
      {"AB C", 1, 5, 1, 5},   {"abcdefgh", 1, 5, 0, -9}, {"abc", 1, 0, 0, -9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::string errmes = errmes70();
    int found = -1, position = -9;
    GICFD(c.word, 5, list, c.first, c.count, found, position, errmes);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(errmes, errmes70());
  }
  RunEnvForTest env;
  std::string errmes = errmes70();
  int found = -1, position = -9;
  GICFD("abc", 5, list, 0, 2, found, position, errmes);
  EXPECT_EQ(errmes, pad_text("E--TYPE: 1  POSITION: 110", 70));
  errmes = errmes70();
  // Three names from the 4th would end at 6 in a list of 5.
  GICFD("abc", 5, list, 4, 3, found, position, errmes);
  EXPECT_EQ(errmes, pad_text("E--TYPE: 1  POSITION: 120", 70));
  errmes = errmes70();
  // The end of this range is beyond the largest int, so the range check must not compute it in
  // int; the call has to fail just as the one above.
  GICFD("abc", 5, list, INT32_MAX, 2, found, position, errmes);
  EXPECT_EQ(errmes, pad_text("E--TYPE: 1  POSITION: 120", 70));
  errmes = errmes70();
  const std::vector<std::string> wide = {std::string(300, ' ')};
  GICFD(std::string(201, 'w'), 1, wide, 1, 1, found, position, errmes);
  EXPECT_EQ(errmes, pad_text("E-Parameter value problem", 70));
}

TEST(CharacterArray, StoresAfterThePositionWithinItsCapacity) {
  RunEnvForTest env;
  std::vector<char> array(20, '.');
  std::string errmes = errmes70();
  // The second argument is the capacity and the last one the position after which the text goes.
  // Five characters after position 10 need a capacity of 15, so 14 is refused and nothing is
  // stored, even though the vector itself has 20 elements.
  VXCSCA("hello", 14, "MMCMCH", array, 10, errmes);
  EXPECT_EQ(errmes, pad_text("E-Parameter value problem", 70));
  EXPECT_EQ(std::string(array.begin(), array.end()), std::string(20, '.'));
  errmes = errmes70();
  VXCSCA("hello", 15, "MMCMCH", array, 10, errmes);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(std::string(array.begin(), array.end()), "..........hello.....");
  VXCSCA("x", 15, "MMCMCH", array, -1, errmes);
  EXPECT_EQ(errmes, pad_text("E--TYPE: 1  POSITION: 110", 70));
}

TEST(ArrayCopy, BlocksOfSevenDimensions) {
  RunEnvForTest env;
  const std::array<int, 7> d = {3, 4, 2, 1, 1, 1, 1};
  std::vector<float> source(24);
  // The elements are numbered 1 to 24, so each value shows which source element was copied and
  // none can be taken for the 0 of an untouched target.
  std::iota(source.begin(), source.end(), 1.0f);
  std::vector<float> target(24, 0.0f);
  std::string errmes = errmes70();
  // In each dimension, s is the first position, counted from 1, and n the number of elements
  // taken. From position 1, sizes of 3, 4, 1 cover the first 12 elements without a gap, while 2,
  // 4, 2 skip every third one, so a copy in one run would be right for the former and wrong for
  // the latter.
  struct Block {
    const char* name;
    std::array<int, 7> s, n;
  };
  // Only the block's elements change; every other one keeps its 0.
  const Block blocks[] = {
      {"inside", {2, 3, 2, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1}},
      {"from 1, shorter in the first dimension", {1, 1, 1, 1, 1, 1, 1}, {2, 4, 2, 1, 1, 1, 1}},
      {"from 1, shorter in the last dimension", {1, 1, 1, 1, 1, 1, 1}, {3, 4, 1, 1, 1, 1, 1}},
      {"nothing", {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}},
      {"the whole array", {1, 1, 1, 1, 1, 1, 1}, d},
  };
  for (const Block& b : blocks) {
    SCOPED_TRACE(b.name);
    std::fill(target.begin(), target.end(), 0.0f);
    VXEQAR(d, source, target, b.s, b.n, errmes);
    EXPECT_EQ(errmes, errmes70());
    std::vector<float> want(24, 0.0f);
    for (int k = b.s[2]; k < b.s[2] + b.n[2]; ++k)
      for (int j = b.s[1]; j < b.s[1] + b.n[1]; ++j)
        for (int i = b.s[0]; i < b.s[0] + b.n[0]; ++i) {
          // The first dimension varies fastest, so with extents 3, 4, 2 the steps are 1, 3 and 12.
          // Position 2, 3, 2 lies at offset 1 + 6 + 12 = 19. The other four dimensions have extent
          // 1 and add nothing.
          const int at = (i - 1) + 3 * (j - 1) + 12 * (k - 1);
          want[at] = source[at];
        }
    EXPECT_EQ(target, want);
  }

  std::vector<float> whole(24, 0.0f);
  VXEQR7(d, source, whole, errmes);
  EXPECT_EQ(whole, source);

  struct Case {
    const char* name;
    std::array<int, 7> s, n, d;
    const char* want;
  };
  // In the third row, two elements from position 2 would end at 3 in an extent of 2. In the last,
  // the block fits every extent, but the product of the extents is 2 to the power 112, beyond 64
  // bits, so it has to be refused without relying on a wrapped product.
  const Case cases[] = {
      {"first position 0", {0, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, d, "E--TYPE: 1  POSITION: 110"},
      {"negative size", {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, -1}, d, "E--TYPE: 1  POSITION: 270"},
      {"beyond the extent", {1, 1, 2, 1, 1, 1, 1}, {1, 1, 2, 1, 1, 1, 1}, d, "E--TYPE: 1  POSITION: 330"},
      {"extents whose product no array holds",
       {1, 1, 1, 1, 5, 1, 1},
       {1, 1, 1, 1, 1, 1, 1},
       {65536, 65536, 65536, 65536, 65536, 65536, 65536},
       "E-Parameter value problem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errmes = errmes70();
    VXEQAR(c.d, source, target, c.s, c.n, errmes);
    EXPECT_EQ(errmes, pad_text(c.want, 70));
  }
  errmes = errmes70();
  VXEQR7({3, 4, -2, 1, 1, 1, 1}, source, whole, errmes);
  EXPECT_EQ(errmes, pad_text("E--TYPE: 1  POSITION: 230", 70));
}
