// The tokenizer over the statement texts a modeller may type: every token's
// type, text, length and position, and the exact lines of each lexical report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/text/utf8_letters.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "scanner/tokenizer.h"
#include "support/command_text.h"
#include "support/test_terminal.h"

namespace {

// A lexical report: the character number marked and the message line.
struct Report {
  int at;
  std::string message;
  int window_from = 1;  // first character shown (long statements are windowed)
};

// The lines of one report on statement 1, worked out from the report's rules.
std::vector<std::string> report_lines(const std::string& statement, const Report& r) {
  // A byte of no letter is shown as its code, and the '?' moves on with it.
  std::string window = statement.substr(static_cast<std::size_t>(r.window_from - 1), 76);
  // The cut has to come before the bytes are replaced, because r.at counts stored bytes while the
  // padding counts shown characters. With at 88 and window_from 17, 71 characters lie before the
  // mark, so the '?' follows the two leading blanks and 71 more.
  std::string before = window.substr(0, static_cast<std::size_t>(r.at - r.window_from));
  show_bytes_of_no_letter(window);
  show_bytes_of_no_letter(before);
  return {"  ",
          "  " + window,
          "  " + std::string(before.size(), ' ') + "?",
          "  %% Syntax error in Command file statement number 1 near",
          "       character number " + std::to_string(r.at) + ".",
          " " + r.message};
}

}  // namespace

// Each case scans one statement to its end and compares three results: the tokens, everything
// shown on the terminal, and the flags. An error token does not stop the scan, so the tokens after
// it show where the scanner picks up again.
TEST(Tokenizer, TokensAndLexicalReports) {
  struct Case {
    const char* name;
    std::string input;  // a Command-file text, or the stored statement itself when direct
    bool direct;
    std::vector<ScannedToken> tokens;
    std::vector<Report> reports;
  };
  // One character over the limit of 80. Between quotes the letters fill positions 9 to 89: the
  // report marks 88, the scan goes on with a one-letter name at 89, and the closing quote at 90
  // opens a second text that is never closed. As a plain word they fill 8 to 88, and the mark
  // falls on the 81st letter.
  const std::string a81(81, 'a');
  // This word fills positions 8 to 127. The mark is again at 88, and the rest of the word is
  // skipped, so the next token is the ';' at 129. With this much text after the mark, the window
  // starts at 51 and no longer reaches the statement's end.
  const std::string a120(120, 'a');
  // Two characters and 79 digits make 81, so a real number meets the same limit as a word.
  const std::string real81 = "1." + std::string(79, '5');
  // Positions refer to the stored statement. "xwrite 12.5;" has its ';' at 13 and not 12, as a
  // blank stands before it once stored; the direct case "xwrite <= >;" is kept as typed, with its
  // ';' at 12. An error token has a blank text and length 1, and the end token shares the position
  // of the last character. In "1.2.3" the token starts at 8, the second point is marked at 11, and
  // the scan resumes with the 3 at 12.
  const Case cases[] = {
      {"real then ;", "xwrite 12.5;", false,
       {{'r', 8, "12.5", 4}, {'o', 13, ";", 1}, {'f', 13, " ", 1}}, {}},
      {"two decimal points", "xwrite 1.2.3 ;", false,
       {{'e', 8, " ", 1}, {'d', 12, "3", 1}, {'o', 14, ";", 1}, {'f', 14, " ", 1}},
       {{11, " Two decimal points."}}},
      {"no exponent part", "xwrite x.5 1.5e3 ;", false,
       {{'n', 8, "x", 1},
        {'r', 9, ".5", 2},
        {'r', 12, "1.5", 3},
        {'n', 15, "e3", 2},
        {'o', 18, ";", 1},
        {'f', 18, " ", 1}},
       {}},
      {"digits first make a name; leading zeros kept", "xwrite 12ab 007 ;", false,
       {{'n', 8, "12ab", 4}, {'d', 13, "007", 3}, {'o', 17, ";", 1}, {'f', 17, " ", 1}}, {}},
      {"operator words in any case", "xwrite sum If aNd ands ;", false,
       {{'o', 8, "SUM", 3},
        {'o', 12, "IF", 2},
        {'o', 15, "AND", 3},
        {'n', 19, "ands", 4},
        {'o', 24, ";", 1},
        {'f', 24, " ", 1}},
       {}},
      {"the other operator words", "xwrite lt Le gT ge EQ ne or not ;", false,
       {{'o', 8, "LT", 2},
        {'o', 11, "LE", 2},
        {'o', 14, "GT", 2},
        {'o', 17, "GE", 2},
        {'o', 20, "EQ", 2},
        {'o', 23, "NE", 2},
        {'o', 26, "OR", 2},
        {'o', 29, "NOT", 3},
        {'o', 33, ";", 1},
        {'f', 33, " ", 1}},
       {}},
      {"$POS and other $ words", "xwrite $pos $POSX $P ;", false,
       {{'$', 8, "$POS", 4}, {'e', 13, " ", 1}, {'e', 19, " ", 1}, {'o', 22, ";", 1},
        {'f', 22, " ", 1}},
       {{17, " Unexpected word."}, {20, " Unexpected word."}}},
      {"$ alone after a name", "xwrite a$ ;", false,
       {{'n', 8, "a", 1}, {'e', 9, " ", 1}, {'o', 11, ";", 1}, {'f', 11, " ", 1}},
       {{9, " Unexpected word."}}},
      {"unexpected character", "xwrite % ;", false,
       {{'e', 8, " ", 1}, {'o', 10, ";", 1}, {'f', 10, " ", 1}},
       {{8, " Unexpected character '%'."}}},
      // A letter is named whole, once; a byte of no letter by its code.
      {"unexpected letter of two bytes", "xwrite \xc3\xa9 ;", false,
       {{'e', 8, " ", 1}, {'o', 11, ";", 1}, {'f', 11, " ", 1}},
       {{8, " Unexpected character '\xc3\xa9'."}}},
      {"unexpected letter of four bytes", "xwrite a\xf0\x9d\x84\x9e ;", false,
       {{'n', 8, "a", 1}, {'e', 9, " ", 1}, {'o', 14, ";", 1}, {'f', 14, " ", 1}},
       {{9, " Unexpected character '\xf0\x9d\x84\x9e'."}}},
      // The bytes that may continue a letter run from 0x80 to 0xBF: a letter ending in either is
      // named whole; a byte beyond them ends the one before, named alone, and begins a letter.
      {"unexpected letter ending in 0x80", "xwrite \xc4\x80 ;", false,
       {{'e', 8, " ", 1}, {'o', 11, ";", 1}, {'f', 11, " ", 1}},
       {{8, " Unexpected character '\xc4\x80'."}}},
      {"unexpected letter ending in 0xBF", "xwrite \xc2\xbf ;", false,
       {{'e', 8, " ", 1}, {'o', 11, ";", 1}, {'f', 11, " ", 1}},
       {{8, " Unexpected character '\xc2\xbf'."}}},
      {"a byte of no letter before a letter", "xwrite \xc3\xc3\xa9 ;", true,
       {{'e', 8, " ", 1}, {'e', 9, " ", 1}, {'o', 12, ";", 1}, {'f', 12, " ", 1}},
       {{8, " Unexpected character '<code 195>'."}, {9, " Unexpected character '\xc3\xa9'."}}},
      {"unexpected byte of no letter", "xwrite \xc3" "x ;", true,
       {{'e', 8, " ", 1}, {'n', 9, "x", 1}, {'o', 11, ";", 1}, {'f', 11, " ", 1}},
       {{8, " Unexpected character '<code 195>'."}}},
      {"every operator character", "xwrite ,()+-*/=[]{}^:& ;", true,
       {{'o', 8, ",", 1},  {'o', 9, "(", 1},  {'o', 10, ")", 1}, {'o', 11, "+", 1},
        {'o', 12, "-", 1}, {'o', 13, "*", 1}, {'o', 14, "/", 1}, {'o', 15, "=", 1},
        {'o', 16, "[", 1}, {'o', 17, "]", 1}, {'o', 18, "{", 1}, {'o', 19, "}", 1},
        {'o', 20, "^", 1}, {'o', 21, ":", 1}, {'o', 22, "&", 1}, {'o', 24, ";", 1},
        {'f', 24, " ", 1}},
       {}},
      {"< before = is LT, then =", "xwrite <= >;", true,
       {{'o', 8, "LT", 2}, {'o', 9, "=", 1}, {'o', 11, "GT", 2}, {'o', 12, ";", 1},
        {'f', 12, " ", 1}},
       {}},
      {"empty quotes", "xwrite \"\" ;", false,
       {{'q', 8, " ", 1}, {'o', 11, ";", 1}, {'f', 11, " ", 1}}, {}},
      {"quoted text holds blanks, ; and #", "xwrite \"a;b #c\" ;", false,
       {{'q', 8, "a;b #c", 6}, {'o', 17, ";", 1}, {'f', 17, " ", 1}}, {}},
      {"information text", "xwrite #an info# ;", false,
       {{'i', 8, "an info", 7}, {'o', 18, ";", 1}, {'f', 18, " ", 1}}, {}},
      {"unclosed quote", "xwrite \"ab ;", true, {{'e', 8, " ", 1}, {'f', 12, " ", 1}},
       {{12, " Expected '\"'."}}},
      {"unclosed #", "xwrite #abc ;", false, {{'e', 8, " ", 1}, {'f', 13, " ", 1}},
       {{13, " Expected '#'."}}},
      {"quoted text of 81 characters", "xwrite \"" + a81 + "\" ;", false,
       {{'e', 8, " ", 1}, {'n', 89, "a", 1}, {'e', 90, " ", 1}, {'f', 92, " ", 1}},
       {{88, " Expected '\"'.", 17}, {92, " Expected '\"'.", 17}}},
      {"word of 81 characters", "xwrite " + a81 + " ;", false,
       {{'e', 8, " ", 1}, {'o', 90, ";", 1}, {'f', 90, " ", 1}},
       {{88, " Words are restricted to 80 characters.", 15}}},
      {"word of 120 characters", "xwrite\n" + a120 + "\n;", false,
       {{'e', 8, " ", 1}, {'o', 129, ";", 1}, {'f', 129, " ", 1}},
       {{88, " Words are restricted to 80 characters.", 51}}},
      {"real of 81 characters", "xwrite " + real81 + " ;", false,
       {{'e', 8, " ", 1}, {'o', 90, ";", 1}, {'f', 90, " ", 1}},
       {{88, " Words are restricted to 80 characters.", 15}}},
      {"comment character (stored from !!)", "xwrite a!!b ;", false,
       {{'n', 8, "a", 1}, {'e', 9, " ", 1}, {'n', 10, "b", 1}, {'o', 12, ";", 1},
        {'f', 12, " ", 1}},
       {{9, " MERIX-like comments are not allowed in \"extra\" statements."}}},
      {"keyword and ; alone", "xwrite ;", false, {{'o', 8, ";", 1}, {'f', 8, " ", 1}}, {}},
      {"tab between tokens", "xwrite a\tb ;", true,
       {{'n', 8, "a", 1}, {'n', 10, "b", 1}, {'o', 12, ";", 1}, {'f', 12, " ", 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const StatementStore& store =
        c.direct ? store_directly(c.input) : store_of(c.input, env.terminal);
    // The expected report lines are built from the stored text, since the marked positions count
    // in it and not in the input.
    const std::string statement = stored_statement(store, 1);
    // Has to come before the scan: it sets the flags to 1, and the checks at the end tell from
    // them whether this statement had an error.
    start_extra_statements();
    std::string errmes = errmes70();
    const std::vector<ScannedToken> tokens = scan_all(store, 1, errmes);
    // A lexical error is shown on the terminal and returned as an error token, but errmes stays
    // blank; otherwise scan_all would have stopped early.
    EXPECT_EQ(errmes, errmes70());
    // Ends the test on a different count, so the loop below cannot index past the shorter list.
    ASSERT_EQ(tokens.size(), c.tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      SCOPED_TRACE(token_type_name(c.tokens[k].type));
      EXPECT_EQ(tokens[k], c.tokens[k]) << "token " << k + 1;
    }
    std::vector<std::string> want;
    for (const Report& r : c.reports) {
      for (const std::string& line : report_lines(statement, r)) want.push_back(line);
    }
    // The whole terminal is compared, so a case without reports also requires that nothing at all
    // was shown, even while the text was being stored.
    EXPECT_EQ(env.terminal.lines, want);
    // A lexical error marks the statement bad; nothing else does.
    EXPECT_EQ(extra_statement_words().statement_ok, c.reports.empty() ? 1 : 0);
    EXPECT_EQ(extra_statement_words().all_ok, c.reports.empty() ? 1 : 0);
  }
}

TEST(Tokenizer, ReadsNothingBeyondTheStatement) {
  // Two statements back to back: the first one's tokens end at its ';'.
  RunEnvForTest env;
  const StatementStore& store = store_of("xwrite a ;\nxset b ;", env.terminal);
  std::string errmes = errmes70();
  // The end belongs to statement 1, although the store goes on with the text of statement 2.
  const int cmend = start_statement(store, 1);
  std::vector<char> types;
  // The statement yields three tokens, so the fourth call asks again after the end and must get
  // the end token once more.
  for (int k = 0; k < 4; ++k) {
    char type = ' ';
    int pos = 0;
    int length = 0;
    // Filled with x so that the blanks expected with the end token prove that MRSNT2 cleared the
    // text.
    std::string text(80, 'x');
    MRSNT2(0, type, pos, text, length, 1, store, cmend, true, errmes);
    types.push_back(type);
    if (type == kTokEnd) {
      EXPECT_EQ(text, std::string(80, ' '));
      EXPECT_EQ(length, 1);
    }
  }
  EXPECT_EQ(types, (std::vector<char>{'n', 'o', 'f', 'f'}));
  // The repeated call at the end has not moved the read position into the second statement.
  EXPECT_EQ(scanner_state().current.RDCPOS, cmend);
}
