// Writing reals in 1PG15.8E2 and integers in fixed widths, by hand: the
// rounding of the C library breaks exact ties to even, the field rounds
// them away from zero.
#include "textfiles/value_fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "textfiles/text_data_layout.h"

namespace {

// The significant digits of a nonzero finite |V| rounded to N digits, ties
// away from zero, and the decimal exponent of the first digit.
struct Rounded {
  std::string digits;
  int exponent = 0;
};

// The decimal digits of MAGNITUDE with PRECISION digits after the first, as %e gives them.
std::string e_text(double magnitude, int precision) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
  return buffer;
}

Rounded rounded(double magnitude, int n) {
  // Eighteen digits decide the rounding unless they show a tie, which the
  // library's own rounding of the eighteenth digit may have made: then the
  // exact expansion decides (every float is exact in a double, and the
  // library prints a double's exact decimal expansion when asked for
  // enough digits).
  std::string text = e_text(magnitude, 17);
  const std::string rest = text.substr(static_cast<std::size_t>(n) + 1, 18 - static_cast<std::size_t>(n));
  if (rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string::npos) {
    text = e_text(magnitude, 150);
  }
  const std::size_t e_at = text.find('e');
  const std::string all = text.substr(0, 1) + text.substr(2, e_at - 2);  // the digits, no point
  Rounded r;
  r.exponent = std::atoi(text.c_str() + e_at + 1);
  // Exact ties (a 5 then only zeros) and more both round up: away from zero;
  // a carry into a new leading digit keeps N digits and moves the exponent.
  if (round_digits(all, n, r.digits)) {
    r.digits.pop_back();
    ++r.exponent;
  }
  return r;
}

std::string right_justified(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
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

std::string real_field(float value) {
  const double v = value;
  if (!std::isfinite(v)) return std::string(kRealFieldWidth, '*');
  if (v == 0.0) return "  0.0000000    ";
  const std::string sign = v < 0 ? "-" : "";
  const Rounded eight = rounded(std::fabs(v), 8);
  if (eight.exponent >= -1 && eight.exponent <= 7) {
    std::string fixed;
    if (eight.exponent == -1) {
      fixed = "0." + eight.digits;
    } else {
      const std::size_t before = static_cast<std::size_t>(eight.exponent) + 1;
      fixed = eight.digits.substr(0, before) + "." + eight.digits.substr(before);
    }
    return right_justified(sign + fixed, 11) + "    ";
  }
  const Rounded nine = rounded(std::fabs(v), 9);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", nine.exponent < 0 ? '-' : '+',
                std::abs(nine.exponent));
  return right_justified(sign + nine.digits.substr(0, 1) + "." + nine.digits.substr(1) + exponent,
                         kRealFieldWidth);
}

std::string integer_field(int value, int width) {
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return right_justified(digits, static_cast<std::size_t>(width));
}
