/*
 * Strips comments from an input line and finds its words by position. VXISEX edits the text in
 * place, while the word finders leave the line alone and report 1-based, inclusive positions.
 * VXGNWL calls VXGNW2, which calls VXGNW3, where the scan is done. Passing last + 1 as the next
 * start continues after the word found.
 */
#include "run/line_words.h"

#include "run/constants_clock.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/text_primitives.h"

void VXISEX(std::string& text, int& length, std::string& /*errmes*/) {
  int n = static_cast<int>(text.size());
  length = n;
  std::size_t search = 0;
  for (;;) {
    std::size_t bang = text.find('!', search);
    if (bang == std::string::npos) return;
    int k = static_cast<int>(bang) + 1;  // 1-based position of the '!'
    if (k == n) {
      text[bang] = ' ';
      length = n - 1;
      return;
    }
    if (text[bang + 1] != '!') {
      for (std::size_t i = bang; i < text.size(); ++i) text[i] = ' ';
      length = k - 1;
      return;
    }
    // A pair "!!" keeps one '!'.
    if (k + 1 == n) {
      text[bang + 1] = ' ';
      length = n - 1;
      return;
    }
    // Erasing one mark and adding a blank keeps the size at n, so only length shrinks: "a!!b!c"
    // becomes "a!b!c " with length 5, then "a!b   " with length 3.
    text.erase(bang + 1, 1);
    text.push_back(' ');
    --length;
    // Resuming past the kept '!' stops it from being taken as a comment mark.
    search = bang + 1;
  }
}

void VXGNW3(const std::string& line, int start, int use_separators, const std::string& separators,
            int use_quotes, int& found, int& first, int& last, std::string& errmes) {
  // When no word is found, first and last keep the caller's values.
  found = 0;
  const int n = static_cast<int>(line.size());
  int tab_code = 9;
  VXBNF1("tab", tab_code, errmes);
  if (is_error(errmes)) {
    PERET("VXGNW3");
    return;
  }
  const char tab = static_cast<char>(tab_code);
  auto is_space = [&](char c) { return c == ' ' || c == tab; };
  auto is_separator = [&](char c) {
    return use_separators != 0 && separators.find(c) != std::string::npos;
  };
  for (int k = start < 1 ? 1 : start; k <= n; ++k) {
    char c = line[k - 1];
    // Tested before quotes and blanks, so either one listed as a separator is a word itself.
    if (is_separator(c)) {
      found = 1;
      first = last = k;
      return;
    }
    if (use_quotes != 0 && c == '"') {
      // Index k is the character after the opening quote; in 'a "b c"' k is 3 and last becomes 7,
      // both quotes included.
      std::size_t close = k < n ? line.find('"', static_cast<std::size_t>(k)) : std::string::npos;
      if (close == std::string::npos) {
        std::string marker(static_cast<std::size_t>(k), ' ');
        marker += '?';
        VXTO2("\\n%t\\n%t", "\\x", line, marker, 0, 0, errmes);
        if (!is_error(errmes)) {
          VXTO1("\\n \\%\\% No matching quote for quote in position %i.", " ", k, errmes);
        }
        if (is_error(errmes)) PERET("VXGNW3");
        return;
      }
      found = 1;
      first = k;
      last = static_cast<int>(close) + 1;
      return;
    }
    if (!is_space(c)) {
      int end = k;
      while (end < n && !is_space(line[end]) && !is_separator(line[end])) ++end;
      found = 1;
      first = k;
      last = end;
      return;
    }
  }
}

void VXGNW2(const std::string& line, int start, int use_separators, const std::string& separators,
            int& found, int& first, int& last, std::string& errmes) {
  VXGNW3(line, start, use_separators, separators, 0, found, first, last, errmes);
  if (is_error(errmes)) PERET("VXGNW2");
}

void VXGNWL(const std::string& line, int start, int& found, int& first, int& last,
            std::string& errmes) {
  VXGNW2(line, start, 0, "", found, first, last, errmes);
  if (is_error(errmes)) PERET("VXGNWL");
}
