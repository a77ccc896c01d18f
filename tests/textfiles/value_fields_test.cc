#include "textfiles/value_fields.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ValueFields, RealsIn1PG15) {
  struct Case {
    float value;
    const char* want;
  };
  const Case cases[] = {
      {0.0f, "  0.0000000    "},
      {-0.0f, "  0.0000000    "},
      {1234.5f, "  1234.5000    "},
      {12345678.0f, "  12345678.    "},
      {-2.5e-5f, "-2.49999994E-05"},
      {0.1f, " 0.10000000    "},
      {-0.5f, "-0.50000000    "},
      {0.05f, " 5.00000007E-02"},
      {1e8f, " 1.00000000E+08"},
      {1234567.25f, "  1234567.3    "},    // an exact tie goes away from zero
      {-1234567.25f, " -1234567.3    "},
      {99999.9921875f, "  99999.992    "},
      {0.099999994f, " 9.99999940E-02"},  // rounds to 0.099999994: still below 0.1
      {std::numeric_limits<float>::max(), " 3.40282347E+38"},
      {std::numeric_limits<float>::infinity(), "***************"},
      {std::numeric_limits<float>::quiet_NaN(), "***************"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(real_field(c.value), c.want);
  }
}

TEST(ValueFields, IntegersTooWideFillTheirField) {
  EXPECT_EQ(integer_field(42, 10), "        42");
  EXPECT_EQ(integer_field(-2147483647, 11), "-2147483647");
  EXPECT_EQ(integer_field(-2147483647, 10), "**********");
}

}  // namespace
