#include "textfiles/value_fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "textfiles/free_form_values.h"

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

// The field of a nonzero finite VALUE worked out the slow way: from the
// exact decimal expansion that the C library prints, rounded by hand.
std::string field_from_expansion(float value) {
  const auto rounded = [&](int n, int& exponent) {
    char text[200];
    std::snprintf(text, sizeof text, "%.150e", std::fabs(static_cast<double>(value)));
    char* e = std::strchr(text, 'e');
    const std::string all = std::string(1, text[0]) + std::string(text + 2, e);
    exponent = std::atoi(e + 1);
    std::string kept;
    if (round_digits(all, n, kept)) {
      kept.pop_back();
      ++exponent;
    }
    return kept;
  };
  const std::string sign = value < 0 ? "-" : "";
  int exponent = 0;
  const std::string eight = rounded(8, exponent);
  if (exponent >= -1 && exponent <= 7) {
    const auto before = static_cast<std::size_t>(exponent + 1);
    const std::string fixed =
        exponent == -1 ? "0." + eight : eight.substr(0, before) + "." + eight.substr(before);
    const std::string text = sign + fixed;
    return std::string(11 - text.size(), ' ') + text + "    ";
  }
  const std::string nine = rounded(9, exponent);
  char power[24];
  std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  const std::string text = sign + nine.substr(0, 1) + "." + nine.substr(1) + power;
  return std::string(15 - text.size(), ' ') + text;
}

TEST(ValueFields, EveryKindOfRealRoundsFromItsExactValue) {
  std::vector<float> values;
  // Across every exponent, subnormals included, both signs.
  for (std::uint64_t bits = 1; bits < 0x7f800000u; bits += 0x3f3f1) {
    const auto v = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    values.push_back(v);
    values.push_back(-v);
  }
  // Around every power of ten a real reaches.
  for (int p = -45; p <= 38; ++p) {
    const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(std::pow(10.0L, p)));
    for (std::uint32_t d = 0; d < 5; ++d) {
      values.push_back(std::bit_cast<float>(bits + d));
      values.push_back(std::bit_cast<float>(bits - d));
    }
  }
  // Exact ties at the ninth and tenth digit: m / 2^j whose expansion ends in the 5.
  struct Ties {
    std::uint32_t first, last, step;
    int scale;
  };
  for (const Ties t : {Ties{4000001, 16777215, 360002, -2}, Ties{800001, 8000000, 72002, -3},
                       Ties{8000001, 16777215, 100002, -3}, Ties{1600001, 16000000, 144002, -4}}) {
    for (std::uint32_t m = t.first; m < t.last; m += t.step) {
      values.push_back(std::ldexp(static_cast<float>(m), t.scale));
      values.push_back(std::ldexp(static_cast<float>(m), t.scale - 40));
    }
  }
  values.push_back(std::numeric_limits<float>::denorm_min());
  values.push_back(std::numeric_limits<float>::min());
  for (float v : values) {
    if (!std::isfinite(v) || v == 0.0f) continue;
    SCOPED_TRACE(std::bit_cast<std::uint32_t>(v));
    const std::string want = field_from_expansion(v);
    EXPECT_EQ(real_field(v), want);
    char field[15];
    put_real_field(v, field);
    EXPECT_EQ(std::string(field, 15), want);
  }
}

TEST(ValueFields, PlainNumbersReadAsTheFreeFormReaderReadsThem) {
  struct Case {
    const char* word;
    bool plain;
  };
  const Case cases[] = {
      {"1.2345678", true},     {"-3.40282347E+38", false}, {"+.5", true},
      {"5.", true},            {"12e-3", true},           {"-0", true},
      {"1.17549435E-38", true}, {"1.0E-45", true},       {"1e-50", false},
      {"3.4028236E+38", false}, {"1D5", false},           {"2*3.5", false},
      {"1e", false},           {"1e+", false},            {".e1", false},
      {"-", false},            {"1.2.3", false},          {"0x1p3", false},
      // Beyond the reach of the product of doubles: too many digits, more
      // than 2^53, a power of ten beyond 22, a zero with a huge exponent.
      {"1.00000000000000000001", true}, {"9007199254740993", true}, {"1e23", true},
      {"1.5e-30", true},       {"0E999", true},           {"-0.0E+00", true},
      // 19 digits still fit the integer of digits, 20 and more need not: 2^64
      // and its multiples would wrap round to 0, 2^64 + 5 to 5.
      {"0.000000000000000001", true}, {"9999999999999999999", true},
      {"00000000000000000001", true}, {"18446744073709551616", true},
      {"18446744073709551621", true}, {"-36893488147419103232", true},
      {"1844674407370955161.6e1", true}, {"184467440737095516160", true},
      // Half-way between two reals (ties go to the even one), and numbers
      // so near it that a product of doubles may land on its other side.
      {"16777217", true},      {"16777217000E-3", true},  {"3.3554434E7", true},
      {"9.0161653125e+05", true}, {"8.22252725000e+06", true},
      {"6.840649795532227e+01", true}, {"1.975216221694609e-07", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    float fast = 0.0f;
    EXPECT_EQ(plain_real(c.word, fast), c.plain);
    if (!c.plain) continue;
    int ok = 0, repeat = 0, errpos = 0;
    float value = 0.0f;
    std::string errmes(70, ' ');
    VXCTMR(c.word, ok, repeat, value, errpos, errmes);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(repeat, 1);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(value));
  }
  // Every field written is a plain number, read as the general reader reads it.
  for (std::uint64_t bits = 1; bits < 0x7f800000u; bits += 0x1f3f1) {
    const std::string field = real_field(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    const std::size_t first = field.find_first_not_of(' ');
    const std::string word = field.substr(first, field.find_last_not_of(' ') + 1 - first);
    SCOPED_TRACE(word);
    int ok = 0, repeat = 0, errpos = 0;
    float value = 0.0f, fast = 0.0f;
    std::string errmes(70, ' ');
    VXCTMR(word, ok, repeat, value, errpos, errmes);
    // The smallest subnormals print as numbers that underflow: the general reader's own case.
    if (plain_real(word, fast)) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(value));
    } else {
      EXPECT_LT(std::fabs(value), 1e-44f);
    }
  }
}

}  // namespace
