#include "commands/statement_error_report.h"

#include <cstdlib>
#include <string_view>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/shown_lines.h"
#include "run/text/text_primitives.h"
#include "run/text/utf8_letters.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kCmsep = "CMSEP ";

void internal_error(const char* text, std::string& errmes) { fail_internal(kCmsep, text, errmes); }

}  // namespace

void CMSEP(const std::string& kind, int statement, int cmchps, const StatementStore& store,
           std::string& errmes) {
  const int s = std::abs(store.CMST[static_cast<std::size_t>(statement - 1)]);
  const int e = store.CMEN[static_cast<std::size_t>(statement - 1)];
  const int length = e - s + 1;
  int p = cmchps;
  // A position just past the end (up to three characters) marks the ';'.
  if (p > e && p <= e + 3) p = e;
  if (p < s || p > e) {
    VXTO2("\\n \\%\\% START=%i, END=%i", "\\x", " ", " ", s, e, errmes);
    if (!is_error(errmes)) VXTO1(" but CMCHPS=%i", " ", p, errmes);
    if (error_passed_on(kCmsep, errmes)) return;
    internal_error("E-CMCHPS is out of range", errmes);
    return;
  }
  int from = s;  // first store position shown
  int column = 0;
  if (length <= kStatementWindow) {
    column = p - s + 1;
  } else if (e - p <= kStatementWindow / 2) {
    from = e - kStatementWindow + 1;
    column = kStatementWindow - (e - p);
  } else if (p - s <= kStatementWindow / 2) {
    column = p - s + 1;
  } else {
    from = p - (kStatementWindow / 2 - 1);
    column = kStatementWindow / 2;
  }
  int shown = length < kStatementWindow ? length : kStatementWindow;
  // A letter of several bytes that an edge of the window would split is shown
  // whole or not at all: the window is counted in bytes.
  const std::string_view text(store.CMCH);
  std::size_t begin = static_cast<std::size_t>(from - 1);
  const std::size_t end = letter_cut(text, begin + static_cast<std::size_t>(shown));
  for (std::size_t back = 1; back < kLongestLetter && back <= begin; ++back) {
    const std::size_t letter = utf8_length(text, begin - back);
    if (letter > back) {
      begin += letter - back;
      break;
    }
  }
  column -= static_cast<int>(begin - static_cast<std::size_t>(from - 1));
  if (column < 1) column = 1;
  std::string window = pad_text(text.substr(begin, end > begin ? end - begin : 0), kStatementWindow);
  if (column < 1 || column > kStatementWindow) {
    internal_error("E-Unexpected LNPOS", errmes);
    return;
  }
  // The window is counted in the statement's bytes; the '?' stands under the
  // character as the window is shown, however wide its codes make it.
  VXTO1("\\n %t", window, 0, errmes);
  if (!is_error(errmes)) write_marker_line(" " + marker_under(window, static_cast<std::size_t>(column - 1)), errmes);
  if (error_passed_on(kCmsep, errmes)) return;
  std::string word;
  if (kind == "sy") {
    word = "Syntax";
  } else if (kind == "sm") {
    word = "Semantic";
  } else {
    internal_error("E-Unexpected TYPE", errmes);
    return;
  }
  VXTO2(" \\%\\% %t error in Command file statement number %i near",
        "\\n      character number %i.", word, " ", statement, p - s + 1, errmes);
  if (is_error(errmes)) PERET(kCmsep);
}

int statement_store_position(const StatementStore& store, int statement, int p) {
  return std::abs(store.CMST[static_cast<std::size_t>(statement - 1)]) + p - 1;
}

void refuse_statement(const std::string& name, int statement, int cmchps, const std::string& format,
                      const std::string& text, int value, const std::string& error_text,
                      const StatementStore& store, std::string& errmes) {
  CMSEP("sm", statement, cmchps, store, errmes);
  if (!is_error(errmes)) VXTO1(format, text, value, errmes);
  fail_after_print(name, error_text, errmes);
}
