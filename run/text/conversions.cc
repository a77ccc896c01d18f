// Text to real and real to text, integer sums and searches, the case-blind
// name search, text into a character array, and seven-dimensional block
// copies of real arrays.
#include "run/text/conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kGicfd = "GICFD ";
constexpr const char* kRtoch = "RTOCH ";
constexpr const char* kVxcsca = "VXCSCA";
constexpr const char* kVxeqar = "VXEQAR";

bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }


// True when TEXT has the form of a real number (sign, digits, one point,
// one exponent letter with its own sign).
bool looks_real(std::string_view text) {
  int points = 0;
  int exponents = 0;
  std::size_t point_at = 0;
  std::size_t exponent_at = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if ((c == '+' || c == '-') && k == 0) {
      if (text.size() == 1) return false;
    } else if (c == '.') {
      ++points;
      point_at = k;
    } else if (is_exponent_letter(c)) {
      ++exponents;
      exponent_at = k;
    } else if ((c == '+' || c == '-') && k > 0 && is_exponent_letter(text[k - 1])) {
    } else if (!is_digit(c)) {
      return false;
    }
  }
  if (points > 1 || exponents > 1) return false;
  if (points == 1 && exponents == 1 && point_at > exponent_at) return false;
  if (exponents == 1 && exponent_at + 1 == text.size()) return false;
  return true;
}

// For a number that a real cannot hold: true when it is too large, false
// when it is too small. Decided by the decimal exponent of its first
// significant digit, so a value beyond even a double is told apart too.
bool too_large(std::string_view number) {
  const std::size_t e = number.find_first_of("eE");
  std::string_view mantissa = number.substr(0, e);
  if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) mantissa.remove_prefix(1);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view power = number.substr(e + 1);
    const bool negative = !power.empty() && power[0] == '-';
    if (!power.empty() && (power[0] == '-' || power[0] == '+')) power.remove_prefix(1);
    // Capped: any exponent this large already decides the answer.
    for (char c : power) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
    if (negative) exponent = -exponent;
  }
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::size_t first = whole.find_first_not_of('0');
  long long order = 0;
  if (first != std::string_view::npos) {
    order = static_cast<long long>(whole.size() - first) - 1;
  } else if (point != std::string_view::npos) {
    const std::size_t digit = mantissa.substr(point + 1).find_first_not_of('0');
    order = -static_cast<long long>(digit == std::string_view::npos ? 0 : digit + 1);
  }
  return order + exponent > 0;
}

// The nearest 4-byte real to TEXT; false when the text holds no number
// (no digit before the exponent, an exponent without digits, or a value
// beyond the range of a real).
bool read_real(std::string_view text, float& value) {
  std::string plain(text);
  for (char& c : plain) {
    if (c == 'D' || c == 'd') c = 'e';
  }
  std::string_view digits = plain;
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (stop != end) return false;
  if (error == std::errc::result_out_of_range) {
    // Underflow gives zero, as a formatted read does; overflow is refused.
    if (too_large(digits)) return false;
    value = digits[0] == '-' ? -0.0f : 0.0f;
    return true;
  }
  return error == std::errc();
}

// A fixed-point field of WIDTH with DECIMALS; all '*' when it does not fit.
std::string fixed_field(double value, int width, int decimals) {
  // Room for every digit a real has before the point, the sign, the point
  // and all the decimals asked for.
  std::vector<char> buffer(static_cast<std::size_t>(decimals) + 64);
  // A fixed-point field always shows its point, also with no decimals.
  std::snprintf(buffer.data(), buffer.size(), "%#.*f", decimals, value);
  std::string text = buffer.data();
  if (static_cast<int>(text.size()) > width) {
    // The zero before the point is optional.
    std::size_t zero = text.find("0.");
    if (zero == 0 || (zero == 1 && text[0] == '-')) text.erase(zero, 1);
  }
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

// An exponent field 0.ddddE+xx of WIDTH with DECIMALS digits; all '*' when
// it does not fit.
std::string exponent_field(double value, int width, int decimals) {
  std::string text;
  int exponent = 0;
  std::string digits;
  if (decimals > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(decimals) + 64);
    std::snprintf(buffer.data(), buffer.size(), "%.*e", decimals - 1, std::fabs(value));
    std::string_view b = buffer.data();
    exponent = std::atoi(buffer.data() + b.find('e') + 1) + 1;
    for (char c : b.substr(0, b.find('e'))) {
      if (is_digit(c)) digits += c;
    }
  } else {
    exponent = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
  }
  char exponent_text[16];
  std::snprintf(exponent_text, sizeof exponent_text, "E%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  text = std::string(value < 0 ? "-" : "") + "0." + digits + exponent_text;
  if (static_cast<int>(text.size()) > width) {
    std::size_t zero = text.find("0.");
    text.erase(zero, 1);
  }
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

void VXCHTR(const std::string& text, int& flag, float& value, std::string& errmes) {
  flag = 0;
  std::string_view number = std::string_view(text).substr(0, trimmed_length(text));
  if (number.empty() || !looks_real(number)) return;
  flag = 1;
  if (!read_real(number, value)) {
    fail_internal("VXCHTR", "E-Conversion error", errmes);
  }
}

bool real_from_text(std::string_view text, float& value) {
  const std::string_view number = text.substr(0, trimmed_length(text));
  return !number.empty() && looks_real(number) && read_real(number, value);
}

void RTOCH(float value, int ndec, std::string& text, std::string& errmes) {
  int length = static_cast<int>(text.size());
  text.assign(text.size(), ' ');
  if (length < ndec + 3) {
    fail_traced(kRtoch, "E-NDEC too large", errmes);
    return;
  }
  if (ndec < 0) {
    fail_traced(kRtoch, "E-NDEC too small", errmes);
    return;
  }
  int width = length - 1;
  double v = value;
  if (v == 0.0) {
    text[width - ndec - 2] = '0';
    text[width - ndec - 1] = '.';
    for (int k = 0; k < ndec; ++k) text[width - ndec + k] = '0';
    text[length - 1] = '*';
    return;
  }
  bool fixed = v > 0 ? v < 0.95 * std::pow(10.0, width - ndec - 1)
                     : -v < 0.95 * std::pow(10.0, width - ndec - 2);
  std::string field = std::isfinite(v) ? (fixed ? fixed_field(v, width, ndec)
                                                : exponent_field(v, width, ndec))
                                       : std::string(1, v > 0 ? '+' : '-') +
                                             std::string(width - 1, '*');
  text.replace(0, width, field);
}

void INTTOT(int size, int n, std::span<const int> array, int& total, std::string& errmes) {
  TSTLEI(0, n, "E 1 110", errmes);
  if (error_passed_on("INTTOT", errmes)) return;
  std::size_t count = static_cast<std::size_t>(n);
  if (count > array.size()) count = array.size();
  if (size >= 0 && count > static_cast<std::size_t>(size)) count = static_cast<std::size_t>(size);
  // Summed with wrap-around, never with undefined overflow.
  unsigned sum = 0;
  for (std::size_t k = 0; k < count; ++k) sum += static_cast<unsigned>(array[k]);
  total = static_cast<int>(sum);
}

void IARFD(int value, int size, std::span<const int> array, int first, int count, int& found,
           int& position, std::string& errmes) {
  std::int64_t last = static_cast<std::int64_t>(first) + count - 1;
  if (last > size) {
    fail_internal("IARFD ", "E-END too large", errmes);
    return;
  }
  found = 0;
  position = 0;
  for (std::int64_t p = first < 1 ? 1 : first; p <= last; ++p) {
    if (p > static_cast<std::int64_t>(array.size())) break;
    if (array[p - 1] == value) {
      found = 1;
      position = static_cast<int>(p);
      return;
    }
  }
}

void GICFD(const std::string& word, int size, std::span<const std::string> list, int first,
           int count, int& found, int& position, std::string& errmes) {
  TSTLEI(1, first, "E 1 110", errmes);
  if (!is_error(errmes)) {
    const std::int64_t last = std::int64_t{first} + count - 1;
    TSTLEI(clamp_to_int(last), size, "E 1 120", errmes);
  }
  if (error_passed_on(kGicfd, errmes)) return;
  found = 0;
  if (count < 1) return;
  int lw = trimmed_length(word);
  if (!list.empty() && lw > static_cast<int>(list[0].size())) return;
  std::size_t end = static_cast<std::size_t>(first - 1) + static_cast<std::size_t>(count);
  if (end > list.size()) end = list.size();
  if (lw == 0) {
    for (std::size_t k = first - 1; k < end; ++k) {
      if (is_blank(list[k])) {
        found = 1;
        position = static_cast<int>(k + 1);
        return;
      }
    }
    return;
  }
  constexpr int kMaxWord = 200;
  if (lw > kMaxWord) {
    VXTO2("\\n Must increase parameter MMLEN ", "declared locally in subroutine '%t'.", "GICFD",
          " ", 0, 0, errmes);
    if (!is_error(errmes)) INCPAR(lw, kMaxWord, "MMLEN", errmes);
    PERET(kGicfd);
    return;
  }
  std::string head = word.substr(0, lw);
  std::string swapped(head.size(), ' ');
  CHCS(head, swapped, errmes);
  std::size_t n = static_cast<std::size_t>(lw);
  for (std::size_t k = first - 1; k < end; ++k) {
    const std::string& name = list[k];
    if (name.size() < n || name[n - 1] == ' ' || !is_blank(std::string_view(name).substr(n))) {
      continue;
    }
    bool match = true;
    for (std::size_t c = 0; c < n && match; ++c) {
      match = name[c] == head[c] || name[c] == swapped[c];
    }
    if (match) {
      found = 1;
      position = static_cast<int>(k + 1);
      return;
    }
  }
}

void VXCSCA(const std::string& text, int capacity, const std::string& name,
            std::span<char> array, int position, std::string& errmes) {
  TSTLEI(0, position, "E 1 110", errmes);
  if (is_error(errmes)) {
    VXPGER(0, errmes);
    PERET(kVxcsca);
    return;
  }
  // The capacity can be no larger than the array really is.
  int held = capacity < static_cast<int>(array.size()) ? capacity : static_cast<int>(array.size());
  std::int64_t required = static_cast<std::int64_t>(position) + static_cast<std::int64_t>(text.size());
  if (required > held) {
    INCPAR(clamp_to_int(required), held, name, errmes);
    PERET(kVxcsca);
    return;
  }
  for (std::size_t k = 0; k < text.size(); ++k) array[position + k] = text[k];
}

void VXEQAR(const std::array<int, 7>& d, std::span<const float> source, std::span<float> target,
            const std::array<int, 7>& s, const std::array<int, 7>& n, std::string& errmes) {
  static const char* const kStartTags[7] = {"E 1 110", "E 1 120", "E 1 130", "E 1 140",
                                            "E 1 150", "E 1 160", "E 1 170"};
  static const char* const kSizeTags[7] = {"E 1 210", "E 1 220", "E 1 230", "E 1 240",
                                           "E 1 250", "E 1 260", "E 1 270"};
  static const char* const kEndTags[7] = {"E 1 310", "E 1 320", "E 1 330", "E 1 340",
                                          "E 1 350", "E 1 360", "E 1 370"};
  for (int k = 0; k < 7 && !is_error(errmes); ++k) TSTLEI(1, s[k], kStartTags[k], errmes);
  for (int k = 0; k < 7 && !is_error(errmes); ++k) TSTLEI(0, n[k], kSizeTags[k], errmes);
  for (int k = 0; k < 7 && !is_error(errmes); ++k) {
    std::int64_t end = static_cast<std::int64_t>(s[k]) + n[k] - 1;
    TSTLEI(clamp_to_int(end), d[k], kEndTags[k], errmes);
  }
  if (error_passed_on(kVxeqar, errmes)) return;
  // Offsets of each dimension's unit step, computed once; a negative
  // extent counts as zero. A step is capped far beyond any array in memory,
  // so that large extents cannot overflow; a block that reaches such a step
  // fails the size check below.
  constexpr std::int64_t kStepCap = std::int64_t{1} << 40;
  std::array<std::int64_t, 7> stride{};
  std::int64_t step = 1;
  for (int k = 0; k < 7; ++k) {
    stride[k] = step;
    const std::int64_t extent = d[k] > 0 ? d[k] : 0;
    step = extent > 0 && step > kStepCap / extent ? kStepCap : step * extent;
  }
  for (int k = 0; k < 7; ++k) {
    if (n[k] == 0) return;
  }
  // The block must lie within both arrays (the offset of its last element
  // is summed in floating point, so that it cannot overflow either).
  double last = 0;
  for (int k = 0; k < 7; ++k) {
    last += (static_cast<double>(s[k]) + n[k] - 2) * static_cast<double>(stride[k]);
  }
  const std::size_t held = source.size() < target.size() ? source.size() : target.size();
  if (last >= static_cast<double>(held)) {
    INCPAR(last + 1 > INT32_MAX ? INT32_MAX : static_cast<int>(last + 1),
           held > INT32_MAX ? INT32_MAX : static_cast<int>(held), "array size", errmes);
    PERET(kVxeqar);
    return;
  }
  // The whole array is one run of neighbours.
  if (s == std::array<int, 7>{1, 1, 1, 1, 1, 1, 1} && n == d) {
    std::copy_n(source.begin(), static_cast<std::ptrdiff_t>(last) + 1, target.begin());
    return;
  }
  std::array<int, 7> i{};
  for (i[6] = s[6]; i[6] < s[6] + n[6]; ++i[6])
    for (i[5] = s[5]; i[5] < s[5] + n[5]; ++i[5])
      for (i[4] = s[4]; i[4] < s[4] + n[4]; ++i[4])
        for (i[3] = s[3]; i[3] < s[3] + n[3]; ++i[3])
          for (i[2] = s[2]; i[2] < s[2] + n[2]; ++i[2])
            for (i[1] = s[1]; i[1] < s[1] + n[1]; ++i[1]) {
              std::int64_t base = 0;
              for (int k = 1; k < 7; ++k) base += (i[k] - 1) * stride[k];
              base += s[0] - 1;
              std::copy_n(source.begin() + base, n[0], target.begin() + base);
            }
}

void VXEQR7(const std::array<int, 7>& d, std::span<const float> source, std::span<float> target,
            std::string& errmes) {
  const std::array<int, 7> ones = {1, 1, 1, 1, 1, 1, 1};
  VXEQAR(d, source, target, ones, d, errmes);
  if (is_error(errmes)) PERET("VXEQR7");
}
