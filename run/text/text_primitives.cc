// Text primitives and the shared text and ERRMES helpers.
#include "run/text/text_primitives.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "run/text/error_trace.h"
#include "run/text/utf8_letters.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMrtrcs = "MRTRCS";
constexpr const char* kVxchti = "VXCHTI";
constexpr const char* kVxctai = "VXCTAI";

constexpr std::string_view kSmall = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool is_small(char c) { return c >= 'a' && c <= 'z'; }
bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// Only the ASCII letters change, by their offset in the alphabet: 'c' has offset 2 and becomes
// 'C'. Any other byte comes back as it is, so the bytes of a longer UTF-8 letter pass through the
// case routines unharmed.
char swap_case(char c) {
  if (is_small(c)) return kCapitals[c - 'a'];
  if (is_capital(c)) return kSmall[c - 'A'];
  return c;
}

}  // namespace

// Only the first character decides, so an empty text and one that begins with a blank both count
// as no error.
bool is_error(std::string_view errmes) { return !errmes.empty() && errmes[0] == 'E'; }

bool is_warning(std::string_view errmes) { return !errmes.empty() && errmes[0] == 'W'; }

// The searches for a blank or a non-blank go character by character: the
// library's find_first_not_of with one character calls a search of the
// one-character set for every character of the text.
bool is_blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// A text longer than ERRMES is cut between whole letters.
void set_error(std::string& errmes, std::string_view text) {
  // An ERRMES that arrives with a length keeps it: the text is cut or padded to fit. Only an empty
  // one grows to the text's own size.
  if (errmes.empty()) {
    errmes.assign(text);
  } else {
    store_text(errmes, cut(std::string(text), errmes.size()));
  }
}

// The cut here counts bytes and may split a UTF-8 letter; pad_letters is the form for text that
// can hold such letters.
std::string pad_text(std::string_view text, std::size_t length) {
  std::string out(text.substr(0, length));
  out.resize(length, ' ');
  return out;
}

// Between whole letters: a UTF-8 letter that would be split is left out.
std::string cut(std::string text, std::size_t length) {
  // The result can be up to three bytes shorter than LENGTH: two ASCII letters and a two-byte
  // letter, cut at 3, leave just the two ASCII letters.
  if (text.size() > length) text.resize(letter_cut(text, length));
  return text;
}

std::string pad_letters(std::string_view text, std::size_t length) {
  // The cut comes first, so that the bytes of a letter left out are made up with blanks and the
  // field still has its full width.
  return pad_text(cut(std::string(text), length), length);
}

// In place: TEXT may be part of OUT itself, which a moving copy allows.
void store_text(std::string& out, std::string_view text) {
  const std::size_t n = std::min(text.size(), out.size());
  if (n > 0) std::memmove(out.data(), text.data(), n);
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), ' ');
}

std::string_view trim_right(std::string_view text) {
  std::size_t length = text.size();
  while (length > 0 && text[length - 1] == ' ') --length;
  return text.substr(0, length);
}

std::string_view trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // For an all-blank text the search gives npos, and substr from there would throw.
  if (first == std::string_view::npos) return text.substr(0, 0);
  return trim_right(text.substr(first));
}

// Three ways out, cheapest first. "AB  " has its first blank at offset 2 and nothing but blanks
// after it, so 2; "A B " has a letter after its first blank and goes on to the scan from the end,
// which gives 3; an all-blank text gives 1.
int trimmed_length(std::string_view text) {
  if (text.empty()) return 0;
  if (text.back() != ' ') return static_cast<int>(text.size());
  // The common case: one word followed by blanks.
  std::size_t first_blank = text.find(' ');
  if (first_blank == std::string_view::npos) return static_cast<int>(text.size());
  if (is_blank(text.substr(first_blank))) {
    return first_blank == 0 ? 1 : static_cast<int>(first_blank);
  }
  return static_cast<int>(trim_right(text).size());
}

std::string_view trimmed(std::string_view text) {
  return text.substr(0, static_cast<std::size_t>(trimmed_length(text)));
}

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // The test is needed because swap_case works both ways: without it, capitals would turn small.
    if (is_small(c)) c = swap_case(c);
  }
  return out;
}

std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (is_capital(c)) c = swap_case(c);
  }
  return out;
}

// Blank texts of different lengths are equal, as each is trimmed to one blank, but an empty text
// keeps length 0 and differs from a blank one.
bool same_text(std::string_view a, std::string_view b) {
  a = trimmed(a);
  b = trimmed(b);
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    // Swapping one side is enough, since two characters that differ only in case are each other's
    // swap.
    if (a[k] != b[k] && swap_case(a[k]) != b[k]) return false;
  }
  return true;
}

bool is_word(std::string_view text, std::string_view word) { return trim_right(text) == word; }

char first_char(std::string_view text) { return text.empty() ? ' ' : text[0]; }

std::string int_text(int value) { return std::to_string(value); }

int clamp_to_int(std::int64_t v) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  return static_cast<int>(v > kMax ? kMax : v < kMin ? kMin : v);
}

std::string right_aligned(int value, int width) {
  // The buffer holds 31 characters and the closing zero, so a WIDTH of up to 31 comes out whole.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*d", width, value);
  return buf;
}

std::string zero_padded(int value, int width) {
  char buf[32];
  // A minus sign takes one of the WIDTH columns: -5 in width 4 gives "-005".
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

void MRSLL(const std::string& text, int& length, std::string& /*errmes*/) {
  length = trimmed_length(text);
}

void MRTRCS(std::string& text, const std::string& type, std::string& errmes) {
  // An empty text returns before TYPE is looked at, so a bad TYPE goes unreported for it.
  if (text.empty()) return;
  if (type.empty()) {
    fail_traced(kMrtrcs, "E - Empty TYPE", errmes);
    return;
  }
  if (is_word(type, "UPPER")) {
    text = upper_case(text);
  } else if (is_word(type, "LOWER")) {
    text = lower_case(text);
  } else {
    fail_traced(kMrtrcs, "E - Invalid TYPE of case translation", errmes);
  }
}

void CHCS1(char in, char& out, std::string& /*errmes*/) { out = swap_case(in); }

void CHCS(const std::string& in, std::string& out, std::string& errmes) {
  // OUT only ever grows; where it is longer than IN, its characters past IN's length stay as they
  // were.
  if (out.size() < in.size()) out.resize(in.size(), ' ');
  for (std::size_t k = 0; k < in.size(); ++k) CHCS1(in[k], out[k], errmes);
}

void ICCHEQ(const std::string& a, const std::string& b, int& equal, std::string& /*errmes*/) {
  equal = 0;
  // Trailing blanks count here, unlike in ICCEQ2: "AB" and "ab " differ.
  if (a.size() != b.size()) return;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k] && swap_case(a[k]) != b[k]) return;
  }
  equal = 1;
}

void ICCEQ2(const std::string& a, const std::string& b, int& equal, std::string& /*errmes*/) {
  equal = same_text(a, b) ? 1 : 0;
}

void INITCH(std::string& text, const std::string& ch, std::string& errmes) {
  if (ch.size() != 1) {
    fail_traced("INITCH", "E-LEN(CH) not 1", errmes);
    return;
  }
  text.assign(text.size(), ch[0]);
}

void VXISDG(char c, int& flag) { flag = is_digit(c) ? 1 : 0; }

void VXISLT(char c, int& flag) { flag = is_small(c) || is_capital(c) ? 1 : 0; }

void VXCHTI(const std::string& digits, int& value, std::string& errmes) {
  // Digits are added from the last to the first; the sum and the place
  // value are kept in 64 bits so that a string beyond the integer range is
  // refused instead of overflowing.
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  std::int64_t sum = 0;
  std::int64_t place = 1;
  // An empty string leaves this 0 as the answer. On a failure VALUE holds the digits already
  // added: "1x23" fails with 23 in it.
  value = 0;
  for (std::size_t k = digits.size(); k-- > 0;) {
    char c = digits[k];
    if (!is_digit(c)) {
      fail_internal(kVxchti, "E-Character is not a digit", errmes);
      return;
    }
    int digit = c - '0';
    // The place value stops growing at 10000000000, the first power of ten past the limit. From
    // the eleventh digit on only zeros are let through, so leading zeros of any number are
    // harmless and neither the product nor the sum can overflow 64 bits.
    if (digit != 0 && place > kMax) {
      fail_internal(kVxchti, "E-Digit string too large for an integer", errmes);
      return;
    }
    sum += digit * place;
    if (sum > kMax) {
      fail_internal(kVxchti, "E-Digit string too large for an integer", errmes);
      return;
    }
    value = static_cast<int>(sum);
    if (place <= kMax) place *= 10;
  }
}

namespace {

// True when the digit string fits a 4-byte integer (leading zeros allowed).
bool fits_int(std::string_view digits) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return true;
  std::string_view significant = digits.substr(first);
  constexpr std::string_view kMaxDigits = "2147483647";
  if (significant.size() != kMaxDigits.size()) return significant.size() < kMaxDigits.size();
  // Texts of equal length made of digits compare as their numbers do, so "2147483648" is refused
  // here without being converted.
  return significant <= kMaxDigits;
}

}  // namespace

void VXCTIP(const std::string& text, int& flag, int& value, std::string& errmes) {
  // An all-blank text keeps one blank, which fails the digit test below and so is no number.
  std::string_view digits = trimmed(text);
  flag = 0;
  for (char c : digits) {
    if (!is_digit(c)) return;
  }
  // A number too large is answered with FLAG 0, not with an error, and VALUE stays untouched.
  // Testing before the call keeps VXCHTI from refusing the digits.
  if (!fits_int(digits)) return;
  flag = 1;
  VXCHTI(std::string(digits), value, errmes);
  if (is_error(errmes)) PERET("VXCTIP");
}

void VXCTAI(const std::string& text, int& flag, int& value, std::string& errmes) {
  if (text.empty() || text[0] != '-') {
    VXCTIP(text, flag, value, errmes);
    if (is_error(errmes)) PERET(kVxctai);
    return;
  }
  flag = 0;
  // A lone minus must end here: the empty rest would pass the digit test of VXCTIP and come out as
  // 0.
  if (text.size() == 1) return;
  int magnitude = value;
  VXCTIP(text.substr(1), flag, magnitude, errmes);
  if (error_passed_on(kVxctai, errmes)) return;
  // The magnitude is at most 2147483647, so the negation cannot overflow, and -2147483647 is the
  // lowest number accepted. Without FLAG 1 the caller's VALUE is kept.
  if (flag == 1) value = -magnitude;
}

void VXPITC(int value, std::string& text, int& length, std::string& errmes) {
  if (value < 0) {
    fail_internal("VXPITC", "E-Negative integer not allowed here", errmes);
    return;
  }
  std::string digits = std::to_string(value);
  store_text(text, digits);
  // LENGTH counts all the digits even where TEXT was too short for them: 12345 stored in three
  // characters gives "123" and 5, so a caller can tell the cut by comparing LENGTH with the size
  // of TEXT.
  length = static_cast<int>(digits.size());
}

void VXAITC(int value, std::string& text, int& length, std::string& errmes) {
  if (value >= 0) {
    VXPITC(value, text, length, errmes);
    if (is_error(errmes)) PERET("VXAITC");
    return;
  }
  // Written through 64 bits, so the most negative integer has its digits too.
  std::string digits = std::to_string(static_cast<std::int64_t>(value));
  store_text(text, digits);
  // The minus sign is counted too: -45 gives 3.
  length = static_cast<int>(digits.size());
}
