// Number editing of the display tables, worked on the exact decimal
// expansion of the 4-byte value, rounded to nearest with ties away from zero.
#include "textfiles/display_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "textfiles/display_layout.h"
#include "textfiles/display_lines.h"
#include "textfiles/value_fields.h"

namespace {

// A value field and its marker position may take at most this many characters.
constexpr int kMaxFieldWithMarker = 40;
// Places of integer editing.
constexpr int kIntegerPlaces = 11;
// Blanks that follow the fixed form of general editing (room of an exponent).
constexpr int kExponentRoom = 4;

// The exact decimal digits of |V| and how many of them stand before the point.
struct ExactDecimal {
  std::string digits;
  int before_point = 0;
};

ExactDecimal exact_decimal(float v) {
  // Every 4-byte real has a finite expansion of at most 149 decimal places.
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%.160f", std::fabs(static_cast<double>(v)));
  const std::string text = buffer;
  const std::size_t point = text.find('.');
  return {text.substr(0, point) + text.substr(point + 1), static_cast<int>(point)};
}

// TEXT right-justified in WIDTH; a leading zero before the point is dropped
// when the text is one too long, and a text that still does not fit is '*'.
std::string justified(std::string text, int width) {
  if (static_cast<int>(text.size()) > width) {
    const std::size_t zero = text[0] == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
  }
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

// Fixed-point form of |V| with D decimals.
std::string fixed_form(float v, int d) {
  const ExactDecimal exact = exact_decimal(v);
  int before = exact.before_point;
  std::string kept;
  if (round_digits(exact.digits, before + d, kept)) ++before;
  return kept.substr(0, before) + "." + kept.substr(before);
}

std::string general_form(float v, int width, int d) {
  const ExactDecimal exact = exact_decimal(v);
  const std::size_t first = exact.digits.find_first_not_of('0');
  const int shown = std::max(d, 1);
  std::string kept;
  // |V| = 0.KEPT times ten to the power EXPONENT.
  int exponent = exact.before_point - static_cast<int>(first);
  if (round_digits(exact.digits.substr(first), shown, kept)) {
    ++exponent;
    kept.pop_back();
  }
  const std::string sign = v < 0 ? "-" : "";
  if (d >= 1 && exponent >= 0 && exponent <= d) {
    const std::string body = exponent == 0 ? "0." + kept
                                           : kept.substr(0, exponent) + "." + kept.substr(exponent);
    return justified(sign + body, width - kExponentRoom) + std::string(kExponentRoom, ' ');
  }
  const std::string power = (exponent < 0 ? "E-" : "E+") + zero_padded(std::abs(exponent), 2);
  return justified(sign + "0." + kept + power, width);
}

// V in a field of WIDTH: Fw.d with D decimals, or Gw.d at and beyond the bounds of the field.
std::string display_real(float v, int width, int d) {
  if (!std::isfinite(v)) return std::string(width, '*');
  if (v == 0.0f) return justified(fixed_form(0.0f, d), width);
  const float upper = static_cast<float>(std::pow(10.0, width - d - 1) - 1.0);
  const float lower = static_cast<float>(-(static_cast<double>(upper) * 0.1));
  if (v >= upper || v <= lower) return general_form(v, width, d);
  return justified((v < 0 ? "-" : "") + fixed_form(v, d), width);
}

}  // namespace

void WR2D1R(char dtype, int iunit, int decimals, int width, const std::string& stub,
            std::span<const float> reals, std::span<const std::int64_t> ints, int n,
            std::string& errmes) {
  if (width + 1 > kMaxFieldWithMarker) {
    fail_internal("WR2D1R", "E-VALWID problem", errmes);
    return;
  }
  if (dtype != 'r' && dtype != 'i') {
    fail_internal("WR2D1R", "E-Unexpected DTYPE", errmes);
    return;
  }
  if (kRowStubWidth + std::int64_t{n} * (width + 1) > kDisplayLineLength) {
    fail_internal("WR2D1R", "E-TMPLIN too short", errmes);
    return;
  }
  std::string line = pad_text(stub, kRowStubWidth);
  for (int i = 0; i < n; ++i) {
    std::string field;
    if (dtype == 'i') {
      // A total beyond the 4-byte range is shown as 11 '*', never wrapped.
      const std::int64_t value = ints[i];
      const bool fits = value >= std::numeric_limits<int>::min() &&
                        value <= std::numeric_limits<int>::max();
      field = fits ? integer_field(static_cast<int>(value), width)
                   : justified(std::string(kIntegerPlaces, '*'), width);
      field += ' ';
    } else {
      field = display_real(reals[i], width, decimals) + " ";
      if (reals[i] == 0.0f) {
        const std::size_t p = trim_right(field).size() - 1;
        const std::size_t mark = decimals >= 1 ? p : p + 1;
        if (field[mark] != (decimals >= 1 ? '0' : ' ')) {
          fail_internal("WR2D1R", decimals >= 1 ? "E-Expect 0" : "E-Expect blank", errmes);
          return;
        }
        field[mark] = '*';
      }
    }
    line += field;
  }
  if (!write_display_line(iunit, line, errmes)) PERET("WR2D1R");
}
