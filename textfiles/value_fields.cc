// Writing reals in 1PG15.8E2 and integers in fixed widths, by hand: the
// rounding of the C library breaks exact ties to even, the field rounds
// them away from zero.
//
// A real is M x 2^Q with M below 2^24. Its rounding to N significant digits
// is worked out exactly in integers: M x 5^S (S at most 27, so the product
// fits two 64-bit words) shifted by Q + S, or M x 2^Q divided by 5^-S,
// leaves the N digits and a remainder compared exactly with one half.
// Magnitudes outside that reach (below about 1E-20 or from 2^64 up) take the
// exact decimal expansion that the C library prints.
#include "textfiles/value_fields.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "textfiles/text_data_layout.h"

namespace {

// The N significant digits of a nonzero finite |V| rounded to nearest, ties
// away from zero, as the integer DIGITS (10^(N-1) to 10^N - 1), and the
// decimal exponent of the first digit.
struct Rounded {
  std::uint64_t digits = 0;
  int exponent = 0;
};

constexpr int kMostFivePower = 27;  // the largest power of five below 2^63

// BASE^0, BASE^1, ... in N places.
template <typename T, std::size_t N>
constexpr std::array<T, N> powers(T base) {
  std::array<T, N> t{};
  T p = 1;
  for (auto& v : t) {
    v = p;
    p *= base;
  }
  return t;
}

constexpr auto kTens = powers<std::uint64_t, 20>(10);
constexpr auto kFives = powers<std::uint64_t, kMostFivePower + 1>(5);

// 10^0 to 10^22, the powers of ten that a double holds exactly, and the
// doubles nearest to 10^0 to 10^-22.
constexpr auto kExactTens = powers<double, 23>(10);
constexpr std::array<double, 23> kTenths = [] {
  std::array<double, 23> t{};
  for (std::size_t k = 0; k < t.size(); ++k) t[k] = 1 / kExactTens[k];
  return t;
}();

// The bits of a double beyond the 24 of a real, their value when the
// double lies half-way between two reals, and how many units of its last
// place a double must lie away from there for its nearest real to be that
// of every number within two units of it.
constexpr std::uint64_t kBelowReal = (std::uint64_t{1} << 29) - 1;
constexpr std::uint64_t kHalfReal = std::uint64_t{1} << 28;
constexpr std::uint64_t kClearOfHalf = 8;

// How a value compares with the half-way point between two integers.
enum class Part { kBelowHalf, kHalf, kAboveHalf };

// X = M x 5^S x 2^T (S from 0 to kMostFivePower): its integer part, and how
// its fraction compares with one half; false when the integer part would
// not fit in 64 bits.
bool scaled_up(std::uint32_t m, int s, int t, std::uint64_t& whole, Part& part) {
  // M x 5^S as HIGH x 2^64 + LOW, from two 32 x 32-bit products.
  const std::uint64_t five = kFives[static_cast<std::size_t>(s)];
  const std::uint64_t low_product = (five & 0xffffffffu) * m;
  const std::uint64_t high_product = (five >> 32) * m;
  std::uint64_t low = low_product + (high_product << 32);
  std::uint64_t high = (high_product >> 32) + (low < low_product ? 1 : 0);
  part = Part::kBelowHalf;
  if (t >= 0) {
    if (high != 0 || t >= 64 || (low >> (63 - t)) > 1) return false;
    whole = low << t;
    return true;
  }
  const int shift = -t;
  if (shift >= 128) {
    whole = 0;
    return true;
  }
  // The bits shifted out, as REST with HALF its leading bit.
  std::uint64_t rest_high = 0;
  std::uint64_t rest_low = 0;
  std::uint64_t half_high = 0;
  std::uint64_t half_low = 0;
  if (shift < 64) {
    whole = (low >> shift) | (shift == 0 ? 0 : high << (64 - shift));
    if (high >> shift != 0) return false;
    rest_low = low & ((std::uint64_t{1} << shift) - 1);
    half_low = std::uint64_t{1} << (shift - 1);
  } else {
    whole = shift == 64 ? high : high >> (shift - 64);
    rest_low = low;
    rest_high = shift == 64 ? 0 : high & ((std::uint64_t{1} << (shift - 64)) - 1);
    if (shift == 64) {
      half_low = std::uint64_t{1} << 63;
    } else {
      half_high = std::uint64_t{1} << (shift - 65);
    }
  }
  if (rest_high != half_high) {
    part = rest_high < half_high ? Part::kBelowHalf : Part::kAboveHalf;
  } else if (rest_low != half_low) {
    part = rest_low < half_low ? Part::kBelowHalf : Part::kAboveHalf;
  } else {
    part = Part::kHalf;
  }
  return true;
}

// X = M x 2^U / 5^K (U at least 0, K from 1 to kMostFivePower), as scaled_up.
bool scaled_down(std::uint32_t m, int u, int k, std::uint64_t& whole, Part& part) {
  if (u > 40) return false;  // M x 2^U must fit in 64 bits
  const std::uint64_t n = std::uint64_t{m} << u;
  const std::uint64_t five = kFives[static_cast<std::size_t>(k)];
  whole = n / five;
  const std::uint64_t twice = 2 * (n % five);
  part = twice < five ? Part::kBelowHalf : twice == five ? Part::kHalf : Part::kAboveHalf;
  return true;
}

// The exact way, through the decimal expansion the C library prints: every
// float is exact in a double, and 150 digits after the first hold all of it.
Rounded rounded_from_expansion(double magnitude, int n) {
  char text[200];
  std::snprintf(text, sizeof text, "%.150e", magnitude);
  Rounded r;
  const std::string_view expansion = text;
  const std::size_t e_at = expansion.find('e');
  r.exponent = std::atoi(text + e_at + 1);
  std::string all(1, text[0]);
  all.append(expansion.substr(2, e_at - 2));
  std::string kept;
  if (round_digits(all, n, kept)) {
    kept.pop_back();
    ++r.exponent;
  }
  for (char c : kept) r.digits = r.digits * 10 + static_cast<std::uint64_t>(c - '0');
  return r;
}

Rounded rounded(float magnitude, int n) {
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const int biased = static_cast<int>(bits >> 23);
  const std::uint32_t m = biased == 0 ? bits & 0x7fffffu : (bits & 0x7fffffu) | 0x800000u;
  const int q = biased == 0 ? -149 : biased - 150;
  // A first guess of the decimal exponent from the binary one, corrected
  // below until the digits number N.
  const int binary = q + static_cast<int>(std::bit_width(m)) - 1;
  int exponent = (binary * 1233) >> 12;  // floor(binary x log10(2)), within one
  for (int tries = 0; tries < 4; ++tries) {
    const int s = n - 1 - exponent;
    std::uint64_t whole = 0;
    Part part = Part::kBelowHalf;
    bool exact = false;
    if (s >= 0 && s <= kMostFivePower) {
      exact = scaled_up(m, s, q + s, whole, part);
    } else if (s < 0 && -s <= kMostFivePower && q + s >= 0) {
      exact = scaled_down(m, q + s, -s, whole, part);
    }
    if (!exact) break;
    if (whole >= kTens[static_cast<std::size_t>(n)]) {
      ++exponent;
      continue;
    }
    if (whole < kTens[static_cast<std::size_t>(n - 1)]) {
      --exponent;
      continue;
    }
    // Exact ties and more both round up: away from zero; a carry into a
    // new leading digit keeps N digits and moves the exponent.
    if (part != Part::kBelowHalf) ++whole;
    if (whole == kTens[static_cast<std::size_t>(n)]) {
      whole /= 10;
      ++exponent;
    }
    return {whole, exponent};
  }
  return rounded_from_expansion(magnitude, n);
}

// Writes the N digits of DIGITS into OUT.
void put_digits(std::uint64_t digits, int n, char* out) {
  for (int k = n - 1; k >= 0; --k) {
    out[k] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
}

}  // namespace

bool round_digits(const std::string& digits, int keep, std::string& kept) {
  kept = digits.substr(0, static_cast<std::size_t>(keep));
  if (static_cast<std::size_t>(keep) >= digits.size() || digits[static_cast<std::size_t>(keep)] < '5') {
    return false;
  }
  for (int i = keep - 1; i >= 0; --i) {
    if (kept[static_cast<std::size_t>(i)] != '9') {
      ++kept[static_cast<std::size_t>(i)];
      return false;
    }
    kept[static_cast<std::size_t>(i)] = '0';
  }
  kept.insert(kept.begin(), '1');
  return true;
}

void put_real_field(float value, char* field) {
  constexpr int width = kRealFieldWidth;
  for (int k = 0; k < width; ++k) field[k] = ' ';
  if (!std::isfinite(value)) {
    for (int k = 0; k < width; ++k) field[k] = '*';
    return;
  }
  if (value == 0.0f) {
    const char zero[] = "0.0000000";
    for (int k = 0; k < 9; ++k) field[2 + k] = zero[k];
    return;
  }
  const bool negative = value < 0;
  const float magnitude = std::fabs(value);
  // The text is built right-justified, backwards from END.
  char text[24];
  int length = 0;
  int end = 0;
  const Rounded eight = rounded(magnitude, 8);
  if (eight.exponent >= -1 && eight.exponent <= 7) {
    char digits[8];
    put_digits(eight.digits, 8, digits);
    if (eight.exponent == -1) {
      text[length++] = '0';
      text[length++] = '.';
      for (char d : digits) text[length++] = d;
    } else {
      const int before = eight.exponent + 1;
      for (int k = 0; k < 8; ++k) {
        if (k == before) text[length++] = '.';
        text[length++] = digits[k];
      }
      if (before == 8) text[length++] = '.';
    }
    end = 11;
  } else {
    const Rounded nine = rounded(magnitude, 9);
    char digits[9];
    put_digits(nine.digits, 9, digits);
    text[length++] = digits[0];
    text[length++] = '.';
    for (int k = 1; k < 9; ++k) text[length++] = digits[k];
    const int power = std::abs(nine.exponent);
    text[length++] = 'E';
    text[length++] = nine.exponent < 0 ? '-' : '+';
    text[length++] = static_cast<char>('0' + power / 10);
    text[length++] = static_cast<char>('0' + power % 10);
    end = width;
  }
  int at = end - length - (negative ? 1 : 0);
  if (negative) field[at++] = '-';
  for (int k = 0; k < length; ++k) field[at + k] = text[k];
}

std::string real_field(float value) {
  std::string field(kRealFieldWidth, ' ');
  put_real_field(value, field.data());
  return field;
}

const char* plain_number(const char* first, const char* last, float& value) {
  const char* p = first;
  const bool negative = p < last && *p == '-';
  if (p < last && (*p == '+' || *p == '-')) ++p;
  // The digits as one integer while they fit; SCALE counts those after the point.
  std::uint64_t digits = 0;
  int count = 0;
  int scale = 0;
  for (; p < last && *p >= '0' && *p <= '9'; ++p, ++count) {
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p < last && *p == '.') {
    for (++p; p < last && *p >= '0' && *p <= '9'; ++p, ++count, ++scale) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
  }
  if (count == 0) return nullptr;
  int power = 0;
  bool power_fits = true;
  if (p < last && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool down = p < last && *p == '-';
    if (p < last && (*p == '+' || *p == '-')) ++p;
    if (p == last || *p < '0' || *p > '9') return nullptr;
    for (; p < last && *p >= '0' && *p <= '9'; ++p) {
      if (power < 1000) power = power * 10 + (*p - '0');
      else power_fits = false;
    }
    if (down) power = -power;
  }
  power -= scale;
  // Up to 2^53 the digits are a double exactly; times 10^0 to 10^22 or
  // the double nearest to 10^0 to 10^-22 they give a double within two
  // units of its last place of the number. Unless that double lies near
  // the half-way point between two reals, the number's nearest real is
  // the double's; numbers near it or out of this reach take the general
  // conversion.
  if (count <= 19 && power_fits && digits <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
    const auto scale_by = power >= 0 ? kExactTens[static_cast<std::size_t>(power)]
                                     : kTenths[static_cast<std::size_t>(-power)];
    const double near = static_cast<double>(digits) * scale_by;
    const std::uint64_t below = std::bit_cast<std::uint64_t>(near) & kBelowReal;
    if ((below > kHalfReal ? below - kHalfReal : kHalfReal - below) > kClearOfHalf) {
      const auto read = static_cast<float>(near);
      value = negative ? -read : read;
      return p;
    }
  }
  // The general conversion takes no '+'.
  const char* from = first + (*first == '+' ? 1 : 0);
  float read = 0.0f;
  const auto [end, error] = std::from_chars(from, p, read);
  if (error != std::errc() || end != p || !(std::fabs(read) < std::numeric_limits<float>::max())) {
    return nullptr;
  }
  value = read;
  return p;
}

bool plain_real(std::string_view word, float& value) {
  float read = 0.0f;
  const char* last = word.data() + word.size();
  if (plain_number(word.data(), last, read) != last) return false;
  value = read;
  return true;
}

std::string integer_field(int value, int width) {
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return digits.size() >= static_cast<std::size_t>(width)
             ? digits
             : std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}
