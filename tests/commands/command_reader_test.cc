/*
 * Runs short command texts through read_command_text and checks the statement store, the terminal
 * lines and the returned error text. The reader goes over its input twice: a counting pass
 * measures the statements so that the store can be sized, then a storing pass fills it with their
 * canonical form. Many checks therefore concern the agreement of the two passes. A few tests call
 * MQRCMF, CMMAT or CMSUBW directly, to choose the store's size, the source of lines or the room
 * for a result. Loops over case tables build a new RunEnvForTest inside the loop, so one case's
 * messages are not counted in the next.
 */
#include "commands/command_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "commands/command_source.h"
#include "commands/statement_forms.h"
#include "run/text/text_primitives.h"
#include "support/command_text.h"
#include "support/test_terminal.h"

namespace {

const std::string kSeparator(1, '\x01');
// A successful read must leave the error text equal to this whole value. Where an error is
// expected, the tests trim the padding on the right and compare only the message.
const std::string kBlankError = errmes70();

// Compares whole lines, leading blanks included, so a message with different indentation does not
// count as found.
bool has_line(const TestTerminal& t, const std::string& line) {
  for (const std::string& l : t.lines) {
    if (l == line) return true;
  }
  return false;
}

// Used where the number of reports matters: a fault reported in both passes gives 2, one reported
// in a single pass gives 1.
int count_lines(const TestTerminal& t, const std::string& line) {
  int n = 0;
  for (const std::string& l : t.lines) n += l == line ? 1 : 0;
  return n;
}

}  // namespace

TEST(CommandReader, StoresStatementsInCanonicalForm) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> want;
  };
  // Stored text takes the spelling of the statement's form, not of the input: "equ" becomes
  // "equations", "y" becomes "yes" for check-on-read but "n" becomes "NO" for nds. Free words such
  // as file names keep their own case. Gaps, line ends and comments shrink to one blank between
  // words, while a quoted word stays untouched, even with a blank or ';' inside it. The tab cases
  // are placed by arithmetic: "cpu = yes ;" has 11 characters, so 113 blanks put the tab in column
  // 125 and 119 blanks put it in column 131.
  const Case cases[] = {
      {"first word in capitals", "FILE basedata = base.har ;\n", {"file basedata = base.har ;"}},
      {"abbreviated first word", "equ file = x ;", {"equations file = x ;"}},
      {"abbreviated alternative", "check-on-read all = y ;", {"check-on-read all = yes ;"}},
      {"alternative letter", "check-on-read sets = w ;", {"check-on-read sets = warn ;"}},
      {"default in capitals",
       "set elements read style = m ;",
       {"set elements read style = MERIX ;"}},
      {"abbreviations everywhere", "harwell par = 1 ;", {"Harwell parameter = 1 ;"}},
      {"= and ; run into words", "display file=out.dis;", {"display file = out.dis ;"}},
      {"across lines with blank and comment lines",
       "file\n\n  ! a comment\nbasedata =\n   base.har\n;\n",
       {"file basedata = base.har ;"}},
      {"several on one line",
       "cpu = y ; nds = n ;  model=m1;",
       {"CPU = yes ;", "NDS = NO ;", "model = m1 ;"}},
      {"quoted word keeps its marks",
       "file x = \"my data;1.har\" ;",
       {"file x = \"my data;1.har\" ;"}},
      {"comment and doubled mark", "file x = a!!b.har ; ! the base data", {"file x = a!b.har ;"}},
      {"star takes the ;", "model = ;", {"model = ;"}},
      {"dots take many words", "xset  REG  (r1 - r3) ;", {"xset REG (r1 - r3) ;"}},
      {"statements of simulating programs",
       "shock x = 1 ;\nswap a = b ;\nsteps = 2 4 6 ;",
       {"shock x = 1 ;", "swap a = b ;", "steps = 2 4 6 ;"}},
      {"tab separates words", "model\t=\tm2 ;", {"model = m2 ;"}},
      {"carriage returns dropped",
       "model = m3 ;\r\nversion = 2 ;\r\n",
       {"model = m3 ;", "version = 2 ;"}},
      {"byte-order mark at the start read as nothing",
       "\xEF\xBB\xBFmodel = m4 ;\r\n",
       {"model = m4 ;"}},
      // Tabs that end a line are blanks, in its columns as past them.
      {"a tab in columns 121-130", "cpu = yes ;" + std::string(113, ' ') + "\t\n", {"CPU = yes ;"}},
      {"a run of tabs through columns 121-130",
       "cpu = yes ;" + std::string(125, '\t') + "\r\n",
       {"CPU = yes ;"}},
      {"a tab in column 131", "cpu = yes ;" + std::string(119, ' ') + "\t\n", {"CPU = yes ;"}},
      {"a tab in columns 121-130, then a comment past column 130",
       "cpu = yes ;" + std::string(113, ' ') + "\t" + std::string(10, ' ') + "! note\n",
       {"CPU = yes ;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    EXPECT_EQ(read_command_text(c.input), kBlankError);
    const StatementStore& s = statement_store();
    EXPECT_EQ(stored_statements(s), c.want);
    // The store was sized by the counting pass to exactly what was stored.
    EXPECT_EQ(s.MMCM, s.NCM);
    // CMEN holds the last character position of each statement, counted from 1, while the array
    // itself is indexed from 0. The last statement's end must equal the character room MMCMCH, so
    // no room is left over. Every case stores at least one statement, which keeps the index from
    // going below zero.
    EXPECT_EQ(s.CMEN[static_cast<std::size_t>(s.NCM - 1)], s.MMCMCH);
  }
}

TEST(CommandReader, EchoesLinesAndFramesTheStoringPass) {
  RunEnvForTest env;
  EXPECT_EQ(read_command_text("model = a ; ! first\n"), kBlankError);
  // The whole terminal output is compared, so the input line must appear once although it is read
  // twice: only the storing pass echoes. The echo puts one blank in front of the line and keeps
  // its comment.
  const std::vector<std::string> want = {"  ", "  --> Reading the Command file.",
                                         "  ", " model = a ; ! first",
                                         "  ", "  (Finished reading the command file.)"};
  EXPECT_EQ(env.terminal.lines, want);
}

TEST(CommandReader, EmptyOrCommentOnlyFileStoresNothing) {
  // With no statement to store, both the statement count and the character room must come out as
  // 0, and the read must still succeed. No end position is checked here, since an empty store has
  // no last statement.
  for (const std::string& text : {std::string(""), std::string("! only\n   ! indented\n\n")}) {
    SCOPED_TRACE(text);
    RunEnvForTest env;
    EXPECT_EQ(read_command_text(text), kBlankError);
    EXPECT_EQ(statement_store().NCM, 0);
    EXPECT_EQ(statement_store().MMCMCH, 0);
  }
}

TEST(CommandReader, RefusedStatementsAreAllReportedThenOneSummaryError) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> reports;
    std::vector<std::string> stored;
  };
  // After a refusal the reader skips to the next ';' and goes on from there. In "file x ;" the ';'
  // is itself the unexpected word, so the skip runs on to the ';' of "model = a ;" and that
  // statement is lost; reading resumes at "cpu". A statement refused at its first word takes no
  // place in the store, but one refused later does: "file x" stays as statement 1 and "CPU = yes
  // ;" becomes statement 2.
  const Case cases[] = {
      {"ambiguous first word",
       "e = 1 ;\nmodel = a ;",
       {"  %% Ambiguous keyword 'e'"},
       {"model = a ;"}},
      {"ambiguous between xset and xsubset", "xs a ;", {"  %% Ambiguous keyword 'xs'"}, {}},
      {"unknown first word",
       "foo = 1 ;  cpu = y ;",
       {"  %% Unknown keyword 'foo'"},
       {"CPU = yes ;"}},
      {"unexpected input skips the next statement too",
       "file x ;\nmodel = a ;\ncpu = y ;",
       {"  %% Unexpected input ';'"},
       {"file x", "CPU = yes ;"}},
      {"two faults, two reports",
       "foo ;\ncpu = maybe ;\nmodel = b ;",
       {"  %% Unknown keyword 'foo'", "  %% Unexpected input 'maybe'"},
       {}},
      {"last command not complete",
       "model = a ;\nversion = 3",
       {"  %% Last command not complete '3'"},
       {"model = a ;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string errmes = read_command_text(c.input);
    EXPECT_EQ(trim_right(errmes), "E-Error in command file input");
    // Exactly one report per fault is required, although both passes meet the faulty word.
    for (const std::string& report : c.reports) EXPECT_EQ(count_lines(env.terminal, report), 1);
    EXPECT_TRUE(has_line(env.terminal, "  There is at least one error in your Command file."));
    EXPECT_TRUE(has_line(env.terminal, "   (ERROR RETURN FROM ROUTINE: MQRCMF)"));
    // Only fully read statements have an end; compare what stands in the store.
    const StatementStore& s = statement_store();
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      // A partly read statement such as "file x" is listed only to hold its place in the
      // numbering. Its text is not compared; the index i + 1 still counts it.
      if (c.stored[i].back() == ';') {
        EXPECT_EQ(stored_statement(s, static_cast<int>(i) + 1), c.stored[i]);
      }
    }
  }
}

TEST(CommandReader, ErrorOnFirstWordAtEndOfFileIsNotAlsoIncomplete) {
  RunEnvForTest env;
  // The skip after 'foo' runs into the end of the file without finding a ';'. That fault has
  // already been reported, so the missing ';' must not add a second message.
  std::string errmes = read_command_text("model = a ;\nfoo = 1");
  EXPECT_EQ(trim_right(errmes), "E-Error in command file input");
  EXPECT_TRUE(has_line(env.terminal, "  %% Unknown keyword 'foo'"));
  EXPECT_EQ(env.terminal.text().find("Last command not complete"), std::string::npos);
}

TEST(CommandReader, UnmatchedQuoteDropsTheRestOfItsLineInBothPasses) {
  RunEnvForTest env;
  // The quote stands in column 10, and everything from it to the end of the line is dropped,
  // including the ';'. The statement is still open after "file x =", so the next line completes it
  // as "file x = y ;". Both passes must drop the same text or the counts would differ, hence two
  // reports.
  EXPECT_EQ(read_command_text("file x = \"abc ; ! lost\ny ;\n"), kBlankError);
  EXPECT_EQ(stored_statements(statement_store()), std::vector<std::string>{"file x = y ;"});
  EXPECT_EQ(count_lines(env.terminal, "  %% No matching quote for quote in position 10."), 2);
}

TEST(CommandReader, LineTooLongIsFatalInTheStoringPassOnly) {
  RunEnvForTest env;
  // The pieces have 21, 89 and 16 characters, 126 in all: past the limit of 120 but still within
  // the 130 columns that the echo shows. The error message quotes the last 41 characters of the
  // line.
  const std::string line = "verbal description = " + std::string(89, 'a') + " xyz0123456789 ;";
  ASSERT_EQ(line.size(), 126u);
  std::string errmes = read_command_text(line + "\n");
  EXPECT_EQ(trim_right(errmes), "E-Line too long");
  EXPECT_TRUE(has_line(env.terminal, "  %% This line of the Command file is too long."));
  EXPECT_TRUE(has_line(env.terminal, "   At most 120 characters are allowed in each line."));
  EXPECT_TRUE(has_line(env.terminal, "   '" + line.substr(line.size() - 41) + "'."));
  EXPECT_TRUE(has_line(env.terminal, "   (ERROR RETURN FROM ROUTINE: MQRCMF)"));
  // No summary: the reader stopped at once.
  EXPECT_FALSE(has_line(env.terminal, "  There is at least one error in your Command file."));
}

// A line that is too long is refused for its length, with the quote reports
// of the lines before it, whatever the counting pass would make of its words
// (one longer than any stored word) or of the lines after it.
TEST(CommandReader, LineTooLongIsRefusedForItsLengthWhateverItHolds) {
  struct Case {
    const char* name;
    std::string input;
    int quote_reports;  // of the first line, in both passes
  };
  const std::string bees(130, 'b');
  // The long lines here have from 125 to 137 characters. Each case also holds something that could
  // fail for another reason, such as a word of more than 130 characters or a description line with
  // no blank to break at. The length error must be the one that comes back.
  const Case cases[] = {
      {"an unmatched quote, then a word past column 130", "file summary = \"a\n" + bees + "\"\n",
       2},
      {"a quoted file name split over two lines, the second long",
       "file summary = \"out/\n" + std::string(126, 'n') + ".har\" ;\n", 2},
      {"a file name alone on a long line", "file summary =\n" + std::string(135, 'n') + " ;\n",
       0},
      {"a verbal description line with no blank", "verbal description =\n" + bees + " ;\n", 0},
      {"a verbal description line with no blank after the long line",
       "model = " + std::string(115, 'm') + " ;\nverbal description =\n" + std::string(85, 'v') +
           "\n;\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    EXPECT_EQ(trim_right(read_command_text(c.input)), "E-Line too long");
    EXPECT_TRUE(has_line(env.terminal, "  %% This line of the Command file is too long."));
    EXPECT_TRUE(has_line(env.terminal, "   (ERROR RETURN FROM ROUTINE: CMRDF )"));
    // This is the heading printed for internal errors. In the last case the 85-character
    // description line would raise one, but it comes after the line that is too long and must not
    // be reported.
    EXPECT_EQ(env.terminal.text().find("A fatal error has occurred"), std::string::npos);
    EXPECT_EQ(count_lines(env.terminal, "  %% No matching quote for quote in position 16."),
              c.quote_reports);
  }
}

TEST(CommandReader, LongLineWithItsCommentBeforeColumn121IsAccepted) {
  RunEnvForTest env;
  // The line has 200 characters, but only the 12 before the '!' count towards the limit of 120.
  // The comment mark is in column 13, so 130 - 13 = 117 of the letters 'q' are left in the echoed
  // columns.
  const std::string line = "model = m ; !" + std::string(187, 'q');
  EXPECT_EQ(read_command_text(line + "\n"), kBlankError);
  EXPECT_EQ(stored_statements(statement_store()), std::vector<std::string>{"model = m ;"});
  // The echo shows the line's 130 columns, not the comment's text beyond them.
  const std::string echoed = env.terminal.text();
  EXPECT_EQ(std::count(echoed.begin(), echoed.end(), 'q'), 130 - 13) << echoed;
  // 121 characters before the comment are too many; so is text after a tab, in the columns or
  // past them.
  const std::string over = "model = " + std::string(111, 'm') + " ;";
  ASSERT_EQ(over.size(), 121u);
  // The second line has its 'x' in column 126, after a tab in column 125; the third has its tab in
  // column 136 with a statement behind it. Blanks and tabs alone would be accepted at those
  // places, so it is the text after them that makes the lines too long.
  for (const std::string& line : {over, "cpu = yes ;" + std::string(113, ' ') + "\tx",
                                  "cpu = no ;" + std::string(125, ' ') + "\t cpu = yes ;"}) {
    EXPECT_EQ(trim_right(read_command_text(line)), "E-Line too long");
  }
}

TEST(CommandReader, VerbalDescriptionKeepsItsLinesWhole) {
  struct Case {
    const char* name;
    std::string input;
    std::string want;
  };
  // The line has 94 characters, and its last blank before column 80 is in column 79, after "tail
  // of". The separator replaces that blank, and the remaining 15 characters, "a long line end",
  // follow as a line of their own.
  const std::string long_line = std::string(70, 'w') + " tail of a long line " + "end";
  // A line that begins with '!' disappears, while a blank line, or one with blanks before its
  // comment, is kept as a single blank. Indentation is kept too. The separator appears between the
  // later lines; the line with the statement's opening words runs straight into the next one,
  // because adjacent string literals in the expected text simply join.
  const Case cases[] = {
      {"lines joined by the separator",
       "verbal description = First words\nmore text\nend of text ;\n",
       "verbal description = First words"
       "more text" +
           kSeparator + "end of text ;"},
      {"comment lines and blank lines",
       "verbal description = A\n! dropped\n\n   ! one blank\n  indented ;\n",
       "verbal description = A"
       " " +
           kSeparator + " " + kSeparator + "  indented ;"},
      {"last blank before column 80 becomes the separator",
       "verbal description =\n" + long_line + "\n;\n",
       "verbal description =" + std::string(70, 'w') + " tail of" + kSeparator + "a long line end" +
           kSeparator + ";"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    // The added statement shows that ordinary word-by-word reading resumes once a line of the
    // description has ended in ';'.
    EXPECT_EQ(read_command_text(c.input + "model = m ;\n"), kBlankError);
    EXPECT_EQ(stored_statements(statement_store()),
              (std::vector<std::string>{c.want, "model = m ;"}));
  }
}

TEST(CommandReader, VerbalLineWithoutBlankInItsFirst79IsAnInternalError) {
  RunEnvForTest env;
  // A description line of 80 characters or more is broken at a blank. This one has 85 letters and
  // no blank at all, so there is nowhere to put the separator and the reader gives up.
  std::string errmes = read_command_text("verbal description =\n" + std::string(85, 'v') + "\n;");
  EXPECT_EQ(trim_right(errmes), "E-VBDSC problem");
  EXPECT_TRUE(has_line(env.terminal, "   A fatal error has occurred while running this program."));
}

TEST(CommandReader, FullStoreIsACapacityError) {
  RunEnvForTest env;
  statement_store() = StatementStore{};
  std::string errmes = errmes70();
  // The store gets room for one statement and 40 characters. The two statements need only 11 + 13
  // = 24 characters, so it is the number of statements that runs out, and the message must name
  // MMCM. Calling MQRCMF directly bypasses the sizing that read_command_text would do.
  VXALCM("p", 1, 40, errmes);
  TextCommandSource source("model = a ;\nversion = 1 ;\n");
  MQRCMF(source, statement_store(), 0, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Parameter value problem");
  EXPECT_NE(env.terminal.text().find("(Parameter problem with 'MMCM'.)"), std::string::npos);
}

TEST(CommandReader, ReadFailureEndsTheReader) {
  // Serves one good line and then fails on each later read with status 5006. Going back to the
  // start resets the counter, so another pass would meet the same line and the same failure. The
  // unit number 7 exists only to be recognised in the message.
  class FailingSource : public CommandSource {
   public:
    int unit() const override { return 7; }
    LineRead read_line(std::string& line, int& status) override {
      if (lines_++ == 0) {
        line = "model = a ;";
        return LineRead::Line;
      }
      status = 5006;
      return LineRead::Failed;
    }
    void rewind(std::string&) override { lines_ = 0; }
    void close(std::string&) override {}

   private:
    int lines_ = 0;
  };
  RunEnvForTest env;
  statement_store() = StatementStore{};
  std::string errmes = errmes70();
  VXALCM("p", 1, 1, errmes);
  FailingSource source;
  MQRCMF(source, statement_store(), 1, errmes);
  EXPECT_EQ(trim_right(errmes), "E--READ ERROR");
  EXPECT_TRUE(has_line(env.terminal, "   **STOP since error during read from unit number 7."));
  EXPECT_TRUE(has_line(env.terminal, "      (IOSTAT value is 5006.)"));
}

// The counting pass must count exactly what the storing pass stores, on
// files that use every way of writing a statement: whole statements with
// random gaps and line breaks (every even-numbered file, which the reader
// must accept), and the same with stray words that it refuses (odd ones).
TEST(CommandReader, CountingPassCountsWhatTheStoringPassStores) {
  const std::vector<std::vector<std::string>> statements = {
      {"FILE", "basedata", "=", "base.har", ";"},
      {"fi", "x", "=", "\"a b;c.har\"", ";"},
      {"file", "y", "=", "a!!b.har", ";"},
      {"updated", "file", "x", "= y ;"},
      {"model", "=m;"},
      {"cpu", "=", "y", ";"},
      {"nds=n;"},
      {"xset", "REG", "(r1 - r2)", ";"},
      {"debug", "options", "= 26 95 ;"},
      {"check-on-read", "all", "=w;"},
      {"steps = 1 2 3 ;"},
      {"shock", "x = 10 ;"},
      {"verbal", "description", "=", "text", "of", "the", "run", ";"},
  };
  const std::vector<std::string> strays = {"foo", "=", ";", "e", "cpu = maybe", "\"q r\"", "model"};
  const std::vector<std::string> gaps = {" ", "  ", "\t", "\n", "\n\n", "\n  ! a comment !! here\n",
                                         "\n! a comment line\n"};
  // The fixed seed gives the same 300 files on each run, and the generator's values are reduced
  // with % rather than by a library distribution, whose results may differ between
  // implementations. The file number in the trace is therefore enough to find a failing file
  // again.
  std::mt19937 random(20240611);
  for (int file = 0; file < 300; ++file) {
    SCOPED_TRACE(file);
    const bool clean = file % 2 == 0;
    std::string text;
    auto add = [&](const std::string& word) {
      if (!text.empty()) {
        // Lines stay below the storing pass's limit of 120 characters.
        const std::size_t line = text.size() - (text.rfind('\n') + 1);
        text += line > 90 ? "\n" : gaps[random() % gaps.size()];
      }
      text += word;
    };
    const int count = static_cast<int>(random() % 12);
    for (int n = 0; n < count; ++n) {
      // Clean files do not draw a number here, because the condition stops at the first test.
      // Adding or removing a draw anywhere in this loop changes all the files generated after it.
      if (!clean && random() % 3 == 0) add(strays[random() % strays.size()]);
      const std::vector<std::string>& statement = statements[random() % statements.size()];
      for (const std::string& word : statement) add(word);
      // A verbal description takes whole lines: its ';' ends its line.
      if (statement.front() == "verbal") text += "\n";
    }
    RunEnvForTest env;
    std::string errmes = read_command_text(text);
    // Refused statements are fine in the odd files; capacity faults never.
    ASSERT_NE(trim_right(errmes), "E-Parameter value problem") << text;
    if (clean) {
      EXPECT_EQ(errmes, kBlankError) << text;
    }
    // The store was sized by the counting pass.
    const StatementStore& s = statement_store();
    // This holds for refused files as well: both passes must make the same decision about which
    // statements take a place in the store.
    EXPECT_EQ(s.NCM, s.MMCM);
    // Positions are compared only after a read without error, since a refused statement may have
    // no end. An odd file that happened to get no stray word is checked here too.
    if (!is_error(errmes) && s.NCM > 0) {
      // The statements lie end to end in the character store, counted from 1. If the first is
      // "model = m ;", it takes positions 1 to 11 and the next must start at 12.
      EXPECT_EQ(s.CMST[0], 1);
      for (int i = 1; i < s.NCM; ++i) EXPECT_EQ(s.CMST[i], s.CMEN[i - 1] + 1);
      EXPECT_EQ(s.CMEN[s.NCM - 1], s.MMCMCH);
    }
  }
}

TEST(CommandMatching, WordFitsOneAlternative) {
  struct Case {
    const char* word;
    const char* form_word;
    int match;
    const char* matched;
  };
  // A word matches if it begins exactly one of the alternatives between the bars, whatever its
  // case, and the result has the form's spelling: "W" gives "warn". "e" begins two alternatives
  // and "yess" is longer than "yes", so neither matches. "*" and "..." take the word as typed.
  const Case cases[] = {
      {"y", "yes|warn|no", 1, "yes"},
      {"W", "yes|warn|no", 1, "warn"},
      {"yess", "yes|NO", 0, " "},
      {"n", "yes|NO", 1, "NO"},
      {"anything", "*", 1, "anything"},
      {";", "...", 1, ";"},
      {"e", "exogenous|endogenous", 0, " "},
      {"GRAGG", "johansen|euler|midpoint|GRAGG", 1, "GRAGG"},
      {"=", "=", 1, "="},
      {";", "=", 0, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word + std::string(" / ") + c.form_word);
    RunEnvForTest env;
    std::string errmes = errmes70();
    std::string matched(kMatchedTextLength, ' ');
    // The starting value -1 is neither of the two valid results, so a call that left match unset
    // would fail. For no match, the length must be 1 and the text one blank.
    int match = -1, length = 0;
    CMMAT(c.word, c.form_word, match, matched, length, errmes);
    EXPECT_EQ(match, c.match);
    EXPECT_EQ(matched.substr(0, static_cast<std::size_t>(length)), c.matched);
    EXPECT_EQ(errmes, kBlankError);
  }
}

TEST(CommandMatching, MatchedTextLongerThanItsRoomIsAnInternalError) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  // The caller's string sets the room for the result. Here it has 4 characters and "basedata"
  // needs 8, so CMMAT must report an error rather than return a shortened word.
  std::string matched(4, ' ');
  int match = 0, length = 0;
  CMMAT("basedata", "*", match, matched, length, errmes);
  EXPECT_EQ(trim_right(errmes), "E-MATCH too short");
}

TEST(CommandMatching, SubwordFindsTheNthWord) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  int found = 0, first = 0, last = 0;
  // Words are numbered from 1, and positions are columns counted from 1. The words begin in
  // columns 1, 6, 8, 10 and 12, so word 3 is the '=' in column 8. Asking for word 6 of 5 just
  // gives found = 0, but word 0 is an error.
  CMSUBW("file * = * ;", 3, found, first, last, errmes);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(first, 8);
  EXPECT_EQ(last, 8);
  CMSUBW("file * = * ;", 6, found, first, last, errmes);
  EXPECT_EQ(found, 0);
  CMSUBW("file * = * ;", 0, found, first, last, errmes);
  EXPECT_EQ(trim_right(errmes), "E--TYPE: 1  POSITION: 110");
}
