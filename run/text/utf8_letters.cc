// Well-formed UTF-8 characters and the cut of a line between them.
#include "run/text/utf8_letters.h"

#include <algorithm>

namespace {

bool is_continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The first byte of TEXT at FROM or after that is part of no well-formed letter; npos when
// every byte from FROM on is ASCII or part of one.
std::size_t next_byte_of_no_letter(std::string_view text, std::size_t from) {
  for (std::size_t k = from; k < text.size();) {
    if (static_cast<unsigned char>(text[k]) < 0x80) {
      ++k;
      continue;
    }
    const std::size_t length = utf8_length(text, k);
    if (length == 0) return k;
    k += length;
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) {
    return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u;
  };
  const unsigned lead = byte(0);
  // The second byte's range rules out overlong forms, surrogates and codes past U+10FFFF.
  std::size_t length = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!is_continuation(static_cast<unsigned char>(byte(k)))) return 0;
  }
  return length;
}

// Only the few bytes before AT are looked at: a cut costs the same however
// long the line.
std::size_t letter_cut(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  // The first byte left out begins a character or stands alone: nothing is split.
  if (at == 0 || !is_continuation(static_cast<unsigned char>(text[at]))) return at;
  for (std::size_t back = 1; back < kLongestLetter && back <= at; ++back) {
    const std::size_t start = at - back;
    const auto c = static_cast<unsigned char>(text[start]);
    if (is_continuation(c)) continue;
    // A character that begins here and runs past AT moves the cut to its start.
    return utf8_length(text, start) > back ? start : at;
  }
  return at;
}

// The letters split at either end are found before the write, while they are whole.
void write_over(std::string& line, std::size_t at, std::string_view text) {
  if (at >= line.size() || text.empty()) return;
  const std::size_t end = at + std::min(text.size(), line.size() - at);
  const std::size_t from = letter_cut(line, at);
  const std::size_t split = letter_cut(line, end);
  const std::size_t to = split < end ? split + utf8_length(line, split) : end;
  line.replace(at, end - at, text.substr(0, end - at));
  std::fill(line.begin() + static_cast<std::ptrdiff_t>(from),
            line.begin() + static_cast<std::ptrdiff_t>(at), ' ');
  std::fill(line.begin() + static_cast<std::ptrdiff_t>(end),
            line.begin() + static_cast<std::ptrdiff_t>(to), ' ');
}

std::string shown_character(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return std::string(1, text[at]);
  const std::size_t length = utf8_length(text, at);
  if (length == 0) return "<code " + std::to_string(c) + ">";
  return std::string(text.substr(at, length));
}

bool show_bytes_of_no_letter(std::string& line) {
  std::size_t at = next_byte_of_no_letter(line, 0);
  if (at == std::string_view::npos) return false;
  std::string shown;
  shown.reserve(line.size() + 16);
  std::size_t done = 0;
  for (; at != std::string_view::npos; at = next_byte_of_no_letter(line, done)) {
    shown.append(line, done, at - done);
    shown += shown_character(line, at);
    done = at + 1;
  }
  shown.append(line, done);
  line.swap(shown);
  return true;
}
