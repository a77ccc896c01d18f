/*
 * Checks the routines that find statements of a Command file, take words and values out of them,
 * and report faults in them. The tests load a text into a store through store_of, call a routine
 * and compare its outputs, the error text and often the terminal lines. The store remembers which
 * statements have been consumed, and a consumed one is not found again, so the order of lookups
 * within a test matters. The error text also carries over between calls, so a test that goes on
 * after an error blanks it first. Statement numbers and character positions count from 1.
 */
#include "commands/statement_access.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/statement_error_report.h"
#include "run/text/text_primitives.h"
#include "run/text/utf8_letters.h"
#include "support/command_text.h"
#include "support/program_run.h"
#include "support/test_terminal.h"

namespace {

// Built by the same call that sets up errmes in the tests, so comparing with it checks the padding
// and length too, not just that no message was stored.
const std::string kBlankError = errmes70();

// Reads TEXT and forgets what the reader printed.

bool consumed(const StatementStore& s, int i) {
  // A consumed statement has a negative entry in CMST. Statement numbers start at 1 and the vector
  // at 0, so statement 1 is read from CMST[0].
  return s.CMST[static_cast<std::size_t>(i - 1)] < 0;
}

}  // namespace

// The searches share one store, and each hit takes a statement away from the later ones. Changing
// their order changes the expected numbers: a search for "display" made first would find statement
// 2, not 0.
TEST(StatementLookup, FindsLeadingWordsInFileOrderAndConsumes) {
  RunEnvForTest env;
  StatementStore& s =
      store_of("updated file x = y ;\ndisplay file = x ;\ndisplay width = 100 ;\nfile a = b ;\n",
               env.terminal);
  std::string errmes = errmes70();
  int n = -1;
  CMGNCK("file", n, s, errmes);
  EXPECT_EQ(n, 4);  // never the "updated file" statement
  // Statement 2 also begins with "display", but its second word differs, so it is passed over
  // without being consumed. The next search finds it although it stands before statement 3, and
  // does so in capitals: a lookup starts again from the first statement and ignores letter case.
  CMGNCK("display width", n, s, errmes);
  EXPECT_EQ(n, 3);
  CMGNCK("DISPLAY", n, s, errmes);
  EXPECT_EQ(n, 2);
  // Both display statements are consumed by now. Finding nothing gives the number 0 and is not an
  // error, as the blank error text at the end confirms.
  CMGNCK("display", n, s, errmes);
  EXPECT_EQ(n, 0);
  CMGNCK("", n, s, errmes);  // no words: the first statement not consumed
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(consumed(s, 1) && consumed(s, 2) && consumed(s, 3) && consumed(s, 4));
  EXPECT_EQ(errmes, kBlankError);
}

TEST(StatementLookup, WordsAndTextOfAStatement) {
  RunEnvForTest env;
  // Two quotation marks around 98 letters make a word of exactly 100 characters, which still fits
  // the buffer of 128 below.
  const std::string name = "\"" + std::string(98, 'n') + "\"";
  StatementStore& s =
      store_of("file basedata = \"my base.har\" ;\nfile b = " + name + " ;", env.terminal);
  std::string errmes = errmes70();
  std::string word(128, ' ');
  int next = 0;
  // The count 3 is the number of words to pass over from the start position, so the fourth word
  // comes back. The quoted name is one word despite its blank. It fills characters 17 to 29, which
  // leaves next at 30.
  CMGNWC(word, 1, 1, next, 3, s, errmes);
  EXPECT_EQ(trim_right(word), "\"my base.har\"");
  EXPECT_EQ(next, 30);  // just after the closing mark
  // A count of 0 takes the first word at or after the start position. Character 30 is a blank, so
  // the search moves on to the ";", which counts as a word of its own.
  CMGNWC(word, 1, next, next, 0, s, errmes);
  EXPECT_EQ(trim_right(word), ";");
  CMGNWC(word, 2, 1, next, 3, s, errmes);
  EXPECT_EQ(trim_right(word), name);  // 100 characters, whole
  // The length of this string sets how many characters are wanted, and the '#' filling would show
  // up wherever nothing was copied.
  std::string rest(20, '#');
  // Copies plain characters from position 6 on with no regard for words, so the 20 characters stop
  // in the middle of the quoted name.
  CMRFPC(1, 6, rest, s, errmes);
  EXPECT_EQ(rest, "basedata = \"my base.");
  EXPECT_EQ(errmes, kBlankError);
  // The statement has five words, counting the ";". Passing over five asks for a sixth, which is
  // refused.
  CMGNWC(word, 1, 1, next, 5, s, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Word not found");
}

// Covers both ways an expected word can fail: another word stands there, or there is no word at
// all. The whole report is compared in the first case, so its blank lines and their order count
// too.
TEST(StatementLookup, ExpectedWordMismatchIsReportedAtTheWord) {
  RunEnvForTest env;
  StatementStore& s = store_of("steps = 1 \"2 3\" ;", env.terminal);
  std::string errmes = errmes70();
  int next = 0;
  // A quoted word is found whole and marked at its opening mark.
  CMEXWD(";", 1, next, 3, 1, s, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Error in Command file statement");
  // Even on a mismatch, next ends up just after the word that was found: the quoted word fills
  // characters 11 to 15. The marker line has the two blanks of the margin and ten more before its
  // '?', which puts it under character 11.
  EXPECT_EQ(next, 16);
  const std::vector<std::string> want = {
      "  ",
      "  steps = 1 \"2 3\" ;",
      "            ?",
      "  %% Semantic error in Command file statement number 1 near",
      "       character number 11.",
      "  Expected ';' but found '\"2 3\"'.",
      "  ",
      "   (ERROR RETURN FROM ROUTINE: CMEXWD)",
      "   (E-Error in Command file statement)"};
  EXPECT_EQ(env.terminal.lines, want);
  // No such word: the fetch fails and both routines trace it.
  env.terminal.clear();
  // Without this the text of the first failure would still be in errmes when the second call
  // starts.
  errmes = kBlankError;
  CMEXWD(";", 1, next, 5, 1, s, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Word not found");
  // Only the end of the report is compared here. The trace runs from the inside out: CMGNWC, which
  // failed to fetch the word, comes before CMEXWD, which called it.
  const std::vector<std::string> tail(env.terminal.lines.end() - 3, env.terminal.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"   (ERROR RETURN FROM ROUTINE: CMGNWC)",
                                            "   (E-Word not found)",
                                            "   (ERROR RETURN FROM ROUTINE: CMEXWD)"}));
}

// One call to CMPSC finds the statement and converts its value as exval asks: 'c' for a word, 'i'
// for an integer, 'r' for a real. Unlike the count given to CMGNWC, the position here is the
// number of the word itself, so 3 is the value after "model" and "=".
TEST(SingleValues, TakesWordsIntegersAndReals) {
  struct Case {
    const char* name;
    std::string input;
    char exval;
    std::string keywrd;
    int position;
    // A blank text and -1 in the two numbers stand for "no value of this kind". A case fills in
    // just the one it expects, and the last case none.
    std::string want_text;
    int want_integer;
    float want_real;
  };
  const Case cases[] = {
      {"word", "model = m1 ;", 'c', "model =", 3, "m1", -1, -1.0f},
      {"integer with zeros", "RQF = 007 ;", 'i', "RQF =", 3, "", 7, -1.0f},
      {"real", "RQF = 1.5 ;", 'r', "RQF =", 3, "", -1, 1.5f},
      {"none", "cpu = y ;", 'c', "model =", 3, "", -1, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    StatementStore& s = store_of(c.input, env.terminal);
    std::string errmes = errmes70();
    // The outputs start with values no case expects back unchanged, so the checks also show that
    // CMPSC resets those that do not apply: the text to blanks and the numbers to -1.
    std::string text(40, '#');
    int found = -1, integer = 0;
    float real = 0.0f;
    CMPSC(c.keywrd, c.exval, c.position, found, text, integer, real, s, errmes);
    EXPECT_EQ(errmes, kBlankError);
    EXPECT_EQ(trim_right(text), c.want_text);
    EXPECT_EQ(integer, c.want_integer);
    EXPECT_EQ(real, c.want_real);
    // The expected flag is worked out from the case: 0 only if the text is empty and both numbers
    // are negative. For "RQF = 007 ;" the integer is 7, so found must be 1.
    EXPECT_EQ(found, c.want_text.empty() && c.want_integer < 0 && c.want_real < 0 ? 0 : 1);
  }
}

// A marker is the two blanks of the margin, then one blank for each character before the value. In
// "RQF = 1.5 ;" the value is character 7, giving 2 + 6 = 8 blanks before the '?'. With the word
// missing, the ";" at character 9 is marked.
TEST(SingleValues, RefusesBadValuesWithTheMarkerOnTheValue) {
  struct Case {
    const char* name;
    std::string input;
    char exval;
    std::string keywrd;
    std::string error;
    std::string explanation;
    std::string marker;
  };
  const Case cases[] = {
      {"missing word", "model = ;", 'c', "model =", "E-Expected word in Command file statement",
       " Expected word after \"model =\".", "          ?"},
      {"real for an integer", "RQF = 1.5 ;", 'i',
       "RQF =", "E-Expected integer in Command file statement",
       " Expected integer after \"RQF =\".", "        ?"},
      {"sign is no digit", "RQF = -3 ;", 'i',
       "RQF =", "E-Expected integer in Command file statement",
       " Expected integer after \"RQF =\".", "        ?"},
      {"not a real", "RQF = 1.2.3 ;", 'r',
       "RQF =", "E-Expected real number in Command file statement",
       " Expected real number after \"RQF =\".", "        ?"},
      {"exponent without digits", "RQF = d5 ;", 'r',
       "RQF =", "E-Expected real number in Command file statement",
       " Expected real number after \"RQF =\".", "        ?"},
      {"beyond a 4-byte real", "RQF = 1e50 ;", 'r',
       "RQF =", "E-Expected real number in Command file statement",
       " Expected real number after \"RQF =\".", "        ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    StatementStore& s = store_of(c.input, env.terminal);
    std::string errmes = errmes70();
    std::string text(40, ' ');
    int found = 0, integer = 0;
    float real = 0.0f;
    CMPSC(c.keywrd, c.exval, 3, found, text, integer, real, s, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    ASSERT_GE(env.terminal.lines.size(), 6u);
    EXPECT_EQ(env.terminal.lines[2], c.marker);
    EXPECT_EQ(env.terminal.lines[5], c.explanation);
    // A refused value does not give the statement back: it counts as consumed although nothing
    // usable came from it.
    EXPECT_TRUE(consumed(s, 1));
  }
}

// CMPSC looks for a second statement after taking the value of the first. The caller gets the
// error, yet the text already holds "a" and both statements are consumed.
TEST(SingleValues, SecondStatementWithTheSameWordsIsRefused) {
  RunEnvForTest env;
  StatementStore& s = store_of("model = a ;\nmodel = b ;", env.terminal);
  std::string errmes = errmes70();
  std::string text(40, ' ');
  int found = 0, integer = 0;
  float real = 0.0f;
  CMPSC("model =", 'c', 3, found, text, integer, real, s, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Repeated command not allowed here");
  EXPECT_EQ(trim_right(text), "a");
  EXPECT_TRUE(consumed(s, 1) && consumed(s, 2));
  ASSERT_GE(env.terminal.lines.size(), 7u);
  // The report shows the second statement, not the one whose value was taken, and marks its first
  // character because the repetition is the fault.
  EXPECT_EQ(env.terminal.lines[1], "  model = b ;");
  EXPECT_EQ(env.terminal.lines[2], "  ?");
  EXPECT_EQ(env.terminal.lines[3], "  %% Semantic error in Command file statement number 2 near");
  EXPECT_EQ(env.terminal.lines[5], " %% Found more than one command beginning with");
  EXPECT_EQ(env.terminal.lines[6], "  'model ='");
}

TEST(Choices, YesOrNoStatementsSetTheFlagAndEcho) {
  struct Case {
    const char* name;
    std::string input;
    // When this is empty, the line for "no" is made from the yes text: "Doing displays" becomes
    // "Not doing displays", with its first letter made small.
    std::string no_text;
    int want_flag;
    std::vector<std::string> want_lines;
  };
  const Case cases[] = {
      {"yes", "cpu = y ;", "", 1, {"  ", "  (Doing displays.)"}},
      {"no from the yes text", "CPU = n ;", "", 0, {"  ", "  (Not doing displays.)"}},
      {"no text of its own", "cpu = NO ;", "No displays", 0, {"  ", "  (No displays.)"}},
      {"no statement", "model = m ;", "", 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    StatementStore& s = store_of(c.input, env.terminal);
    std::string errmes = errmes70();
    // Neither 0 nor 1, so the last case can show that the flag is left alone and nothing is
    // printed when there is no such statement.
    int flag = 7;
    CMPYN("CPU", flag, "Doing displays", c.no_text, s, errmes);
    EXPECT_EQ(errmes, kBlankError);
    EXPECT_EQ(flag, c.want_flag);
    EXPECT_EQ(env.terminal.lines, c.want_lines);
  }
}

// The value is matched by its first letter against the allowed ones. "keep" gives 'k', which is in
// "dkwi"; "euler" gives 'e', which is not in "jmg". The position counts words from 1, so the
// two-word keyword needs 4 where "method =" needs 3.
TEST(Choices, OptionLetterOfTheValue) {
  RunEnvForTest env;
  StatementStore& s = store_of("duplicate headers = keep ;\nmethod = euler ;", env.terminal);
  std::string errmes = errmes70();
  int found = 0;
  char choice = '?';
  CMPSOC("duplicate headers =", 4, "dkwi", found, choice, s, errmes);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(choice, 'k');
  CMPSOC("method =", 3, "jmg", found, choice, s, errmes);
  EXPECT_EQ(trim_right(errmes), "E-No match");
}

// The window is 76 characters wide and puts the fault in column 38 unless an end of the statement
// is in the way. Fault 100 starts it after 62 characters, and 100 - 62 = 38. Fault 180 would start
// it after 142, but it stops at 200 - 76 = 124, so the column is 56.
TEST(StatementErrorReport, WindowShowsTheFaultWithAMarker) {
  struct Case {
    const char* name;
    int fault;  // statement position reported
    std::string window;
    int column;
    int character;
  };
  // One statement of 200 characters, read from two lines.
  std::string statement = "steps =";
  // The lengths add up to the 200 asserted below: 7 characters, then 63 groups of 3, then 4. The
  // blanks of the groups fall at offsets 7 + 3k.
  for (int k = 0; k < 63; ++k)
    statement += " " + std::string(1, static_cast<char>('a' + k % 26)) + "b";
  statement += " c ;";
  ASSERT_EQ(statement.size(), 200u);
  const Case cases[] = {
      {"middle", 100, statement.substr(62, 76), 38, 100},
      {"near the start", 20, statement.substr(0, 76), 20, 20},
      {"near the end", 180, statement.substr(124, 76), 56, 180},
      {"just past the end marks the ;", 202, statement.substr(124, 76), 76, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    // The cut drops the character at offset 100, a blank since 7 + 3 * 31 = 100, because joining
    // two lines puts one blank back. The short statement in front makes a position in the store
    // differ from a position in the statement.
    StatementStore& s = store_of(
        "cpu = y ;\n" + statement.substr(0, 100) + "\n" + statement.substr(101), env.terminal);
    ASSERT_EQ(stored_statement(s, 2), statement);
    std::string errmes = errmes70();
    // CMSEP takes a position in the store, so the statement's own number is converted first. The
    // report must still give the number within the statement.
    CMSEP("sy", 2, statement_store_position(s, 2, c.fault), s, errmes);
    EXPECT_EQ(errmes, kBlankError);
    ASSERT_EQ(env.terminal.lines.size(), 5u);
    EXPECT_EQ(env.terminal.lines[1], "  " + c.window);
    EXPECT_EQ(env.terminal.lines[2],
              "  " + std::string(static_cast<std::size_t>(c.column - 1), ' ') + "?");
    EXPECT_EQ(env.terminal.lines[3], "  %% Syntax error in Command file statement number 2 near");
    EXPECT_EQ(env.terminal.lines[4],
              "       character number " + std::to_string(c.character) + ".");
  }
}

// A statement of letters of two, three and four bytes, longer than the window, with 0 to 3 plain
// ones before the character reported, so that each edge of the window falls at each byte of a
// letter: the window shows whole letters only, and the marker stays under the character reported.
TEST(StatementErrorReport, WindowShowsWholeLetters) {
  for (const std::string letter : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9d\x84\x9e"}) {
    for (std::size_t offset = 0; offset < 4; ++offset) {
      SCOPED_TRACE(letter + " after " + std::to_string(offset));
      // Two lines of letters, the statement's own blank between them. The character reported,
      // where the window centres, is a 'q' followed by as many 'z' as a letter has bytes more.
      std::string first = "steps = ";
      while (first.size() + offset < 56) first += letter;
      first += std::string(offset, 'x');
      const std::size_t mark = first.size();
      // The 'q' and its 'z's take as many bytes as one letter, so the letters after them keep the
      // alignment that the offset gave them.
      first += "q" + std::string(letter.size() - 1, 'z');
      while (first.size() < 80) first += letter;
      std::string second;
      while (second.size() < 60) second += letter;
      second += " ;";
      const std::string statement = first + " " + second;
      RunEnvForTest env;
      StatementStore& s = store_of("cpu = y ;\n" + first + "\n" + second + "\n", env.terminal);
      ASSERT_EQ(stored_statement(s, 2), statement);
      std::string errmes = errmes70();
      // The offset mark counts from 0 and positions from 1, hence the + 1.
      CMSEP("sy", 2, statement_store_position(s, 2, static_cast<int>(mark) + 1), s, errmes);
      EXPECT_EQ(errmes, kBlankError);
      ASSERT_EQ(env.terminal.lines.size(), 5u);
      const std::string& window = env.terminal.lines[1];
      EXPECT_TRUE(valid_utf8(window)) << window;
      // The marker line has only blanks before the '?', so its byte index is also its column. The
      // margin is included, as it is in the window line.
      const std::size_t marker = env.terminal.lines[2].find('?');
      ASSERT_NE(marker, std::string::npos);
      // The '?' stands in the column of the 'q' as the window is shown, a letter one column.
      std::size_t at = 0;
      // Walks over one letter per column to turn the marker's column into a byte offset. With the
      // margin and ten letters of two bytes before the 'q', the marker is at 12 and the walk ends
      // at 2 + 20 = 22. The minimum step of 1 keeps it moving if no length is found.
      for (std::size_t column = 0; column < marker && at < window.size(); ++column) {
        at += std::max<std::size_t>(utf8_length(window, at), 1);
      }
      EXPECT_EQ(window.substr(at, 1), "q") << window;
      // The reported number counts bytes, unlike the marker, which goes by letters as displayed.
      EXPECT_EQ(env.terminal.lines[4], "       character number " + std::to_string(mark + 1) + ".");
    }
  }
}

TEST(StatementErrorReport, InternalErrors) {
  RunEnvForTest env;
  StatementStore& s = store_of("model = a ;", env.terminal);
  std::string errmes = errmes70();
  // The statement is the only one in the store, so store positions equal its own, 1 to 11. The
  // window test shows that two past the end is still accepted and marks the last character; four
  // past is refused.
  CMSEP("sm", 1, 15, s, errmes);  // four past the end
  EXPECT_EQ(trim_right(errmes), "E-CMCHPS is out of range");
  EXPECT_EQ(env.terminal.lines[1], "  %% START=1, END=11");
  EXPECT_EQ(env.terminal.lines[2], "  but CMCHPS=15");
  errmes = kBlankError;
  // Position 3 is within the statement, so the unknown type is all that can be refused here.
  CMSEP("xx", 1, 3, s, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Unexpected TYPE");
}
