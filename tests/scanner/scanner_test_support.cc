/*
 * Prepares statements for the scanner and collects the tokens it returns. Once a store is filled,
 * start_statement sets the shared read position RDCPOS, and scan_all calls MRSNT2 repeatedly, each
 * call going on from where the last one left that position. The flags that a lexical error clears
 * are set apart from this, so start_extra_statements has to run before a scan whose flags are
 * checked.
 */
#include "scanner/scanner_test_support.h"

#include <cstdlib>

#include "run/text/text_primitives.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

StatementStore& store_directly(const std::string& text) {
  StatementStore& store = statement_store();
  store = StatementStore{};
  store.CMCH = text;
  store.CMST = {1};
  store.CMEN = {static_cast<int>(text.size())};
  store.NCM = 1;
  store.MMCM = 1;
  store.MMCMCH = static_cast<int>(text.size());
  store.allocated = true;
  return store;
}

int start_statement(const StatementStore& store, int i) {
  // The sign of the CMST entry is dropped; only its magnitude is the position, counted from 1.
  const int first = std::abs(store.CMST[static_cast<std::size_t>(i - 1)]);
  const std::string& ch = store.CMCH;
  int keyword = 0;
  while (ch[static_cast<std::size_t>(first - 1 + keyword)] != ' ') ++keyword;
  // For "xwrite a ;" stored from position 1, keyword stops at 6 and RDCPOS becomes 7, the blank.
  scanner_state().current.RDCPOS = first + keyword;
  return store.CMEN[static_cast<std::size_t>(i - 1)];
}

std::vector<ScannedToken> scan_all(const StatementStore& store, int i, std::string& errmes) {
  const int first = std::abs(store.CMST[static_cast<std::size_t>(i - 1)]);
  const int cmend = start_statement(store, i);
  std::vector<ScannedToken> tokens;
  // The limit ends the loop even if the end token never comes.
  for (int guard = 0; guard < 200; ++guard) {
    char type = ' ';
    int pos = 0;
    int length = 0;
    std::string text(80, ' ');
    MRSNT2(0, type, pos, text, length, i, store, cmend, true, errmes);
    if (is_error(errmes)) break;
    tokens.push_back({type, pos - first + 1, text.substr(0, static_cast<std::size_t>(length)),
                      length});
    if (type == kTokEnd) break;
  }
  return tokens;
}

void start_extra_statements() {
  ExtraStatementWords& words = extra_statement_words();
  words.statement_ok = 1;
  words.all_ok = 1;
  words.SEMCHK = 1;
}

std::vector<std::string> raised_in(const std::string& name, const std::string& text) {
  return {"  ", "   (ERROR RETURN FROM ROUTINE: " + name + ")", "   (" + text + ")"};
}

bool holds_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}
