// Comment removal and word splitting for the lines the program reads.
#include "run/dialogue/answer_words.h"

#include <algorithm>
#include <array>

#include "run/text/installation_constants.h"
#include "run/text/error_trace.h"
#include "run/text/line_keeping.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxgnw3 = "VXGNW3";

}  // namespace

void VXISEX(std::string& text, int& newlen, std::string& /*errmes*/) {
  const int n = static_cast<int>(text.size());
  newlen = n;
  int search = 1;
  for (;;) {
    std::size_t at = search <= n ? text.find('!', static_cast<std::size_t>(search - 1))
                                 : std::string::npos;
    if (at == std::string::npos) return;
    const int pos = static_cast<int>(at) + 1;
    if (pos == n || text[at + 1] != '!') {
      // A comment ends the text as a line end does.
      std::fill(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), ' ');
      blank_trailing_tabs(text, at);
      newlen = pos - 1;
      return;
    }
    // "!!": keep one '!' and close the gap, unless the pair ends the text.
    if (pos + 1 == n) {
      text[at + 1] = ' ';
      newlen = n - 1;
      return;
    }
    text.erase(at + 1, 1);
    text.push_back(' ');
    newlen -= 1;
    search = pos + 1;
  }
}

void VXGNW3(const std::string& line, int start, int sepon, const std::string& seps, int quotes,
            int& found, int& first, int& last, std::string& errmes) {
  const int n = static_cast<int>(line.size());
  const int p = std::max(start, 1);
  found = 0;
  if (p <= n && is_blank(std::string_view(line).substr(static_cast<std::size_t>(p - 1)))) return;
  // The tab character: the code VXBNF1 gives for "tab".
  constexpr char tab = '\t';
  // The separators as a table of characters, so that each test is one look-up.
  std::array<bool, 256> separators{};
  if (sepon != 0) {
    for (char c : seps) separators[static_cast<unsigned char>(c)] = true;
  }
  auto is_separator = [&](char c) { return separators[static_cast<unsigned char>(c)]; };
  for (int k = p; k <= n; ++k) {
    const char c = line[static_cast<std::size_t>(k - 1)];
    if (is_separator(c)) {
      found = 1;
      first = last = k;
      return;
    }
    if (quotes != 0 && c == '"') {
      std::size_t close = k < n ? line.find('"', static_cast<std::size_t>(k)) : std::string::npos;
      if (close != std::string::npos) {
        found = 1;
        first = k;
        last = static_cast<int>(close) + 1;
        return;
      }
      // An unmatched quote ends the words of the line; the caller sees no more.
      // The marker's '?' stands under the character to the right of the quote.
      show_marked_line(true, line, static_cast<std::size_t>(k), errmes);
      if (!is_error(errmes)) {
        VXTO1("\\n \\%\\% No matching quote for quote in position %i.", " ", k, errmes);
      }
      if (is_error(errmes)) PERET(kVxgnw3);
      return;
    }
    if (c != ' ' && c != tab) {
      int e = k;
      while (e < n) {
        const char next = line[static_cast<std::size_t>(e)];
        if (next == ' ' || next == tab || is_separator(next)) break;
        ++e;
      }
      found = 1;
      first = k;
      last = e;
      return;
    }
  }
}

void VXGNW2(const std::string& line, int start, int sepon, const std::string& seps, int& found,
            int& first, int& last, std::string& errmes) {
  VXGNW3(line, start, sepon, seps, 0, found, first, last, errmes);
  if (is_error(errmes)) PERET("VXGNW2");
}

void VXGNWL(const std::string& line, int start, int& found, int& first, int& last,
            std::string& errmes) {
  VXGNW2(line, start, 0, " ", found, first, last, errmes);
  if (is_error(errmes)) PERET("VXGNWL");
}
