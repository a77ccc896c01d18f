// The location clause fed token by token: the file, header and long name it
// returns, the token where it completes (and whether that token is its own),
// and every report on the way.
#include "scanner/location_clause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/text/text_primitives.h"
#include "scanner/report_lines.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/command_text.h"
#include "support/test_terminal.h"

namespace {

// The three lists run in parallel, and a file's number is its place counted from 1: "basedata" is
// file 1, old, form h; "upd" is file 5, wuv, form h. Changing the order changes the file numbers
// expected in the cases.
const std::vector<std::string> kNames = {"basedata", "summary", "zonetext", "outtext", "upd"};
// An old file is refused for 'w' and a new one for 'r' and 'W'; "wuv" is accepted for 'W'. Each
// refusal is a report only, and the clause is still read to its end.
const std::vector<std::string> kTypes = {"old", "new", "old", "new", "wuv"};
// The files marked h are those treated as Header Array files; those marked t are text files.
const std::vector<std::string> kForms = {"h", "h", "t", "t", "h"};

LogicalFileColumns file_columns() { return {5, 5, kNames, kTypes, kForms}; }

struct ClauseEnd {
  LocationResult result;
  std::string stopped_at;  // the text of the last token handed over
  // Carries the parser's place in the clause from one token to the next.
  int substate = 0;
  char kind = ' ';
};

// Hands the tokens of statement 1 after its keyword to MRSLOC until it completes or fails;
// the caller names the kind afresh at each call, as the statement checkers do.
ClauseEnd run_clause(const StatementStore& store, char kind, int harreq, int substate,
                     std::string& errmes) {
  ClauseEnd end;
  end.substate = substate;
  const ReportedStatement at{0, 0, 1, &store, true};
  for (const ScannedToken& token : scan_all(store, 1, errmes)) {
    end.stopped_at = token.text;
    // MRSLOC may change the kind: the 'S' case ends with 'w'. Setting it afresh keeps the next
    // token from being read under the changed kind.
    end.kind = kind;
    MRSLOC(end.kind, end.substate, token.text, token.type, token.pos, harreq, end.result,
           file_columns(), at, errmes);
    if (is_error(errmes) || end.result.failed != 0 || end.result.complete != 0) break;
  }
  return end;
}

}  // namespace

TEST(LocationClause, ClausesAndTheirReports) {
  struct Case {
    const char* name;
    char kind;
    int harreq;
    std::string clause;
    // -1 stands for the terminal, 0 for an unknown name or none read, and 1 to 5 for a place in
    // kNames.
    int file;
    // Four characters, filled with blanks on the right; a longer text is cut, as "abcde" gives
    // "abcd".
    std::string header;
    std::string long_name;  // cut of trailing blanks
    std::string stopped_at;
    // 1 when the last token belongs to the clause, 0 when the caller still has to deal with it. A
    // read ends on its header text, so that token is used. A write with a header but no long name
    // learns this only at the ';', which is handed back.
    int used;
    // 1 goes with the syntax reports, which end the clause at once. Semantic reports leave it 0:
    // the clause is read on and its values are still filled in.
    int failed;
    std::vector<ExpectedReport> reports;
    // 1 starts at FROM or TO; the last case passes 11 to start at UPDATED VALUE.
    int substate = 1;
  };
  // One character over the limit of 70, so the cut and the report are both seen at the nearest
  // length.
  const std::string long71(71, 'L');
  // An empty quoted text arrives as a single blank, hence " " as the last token. The position
  // reported for a quoted text is its opening quote, so the expected texts start with one. The
  // system-use check looks at the first two letters in either case: "xXab" and "Xx1" are reported,
  // "X" and "AXX" are not. A blank long name is replaced by a set text for 'w' but stays blank for
  // 'W'.
  const Case cases[] = {
      {"read with header, words in any case", 'r', 0, "From FILE BaseData Header \"ab1\" ;", 1,
       "ab1 ", "", "ab1", 1, 0, {}},
      {"read from the terminal", 'r', 0, "from Terminal ;", -1, "    ", "", "Terminal", 1, 0,
       {}},
      {"terminal where a Header Array file is required", 'r', 1, "from terminal ;", -1, "    ",
       "", "terminal", 1, 1, {{"sy", "terminal", {" Header Array file required here."}}}},
      {"write to an old file", 'w', 0, "to file basedata header \"ab\" ;", 1, "ab  ", "", ";", 0,
       0, {{"sm", "basedata", {" Wrong file type to write to."}}}},
      {"read from a new file", 'r', 0, "from file summary header \"ab\" ;", 2, "ab  ", "", "ab", 1,
       0, {{"sm", "summary", {" Wrong file type to read from."}}}},
      {"updated values to a new file", 'W', 0, "to file summary header \"ab\" ;", 2, "ab  ", "",
       ";", 0, 0, {{"sm", "summary", {" Wrong file type to write updated values to."}}}},
      {"updated values to a file for updates", 'W', 0, "to file upd header \"ab\" ;", 5, "ab  ",
       "", ";", 0, 0, {}},
      {"updated values to an old text file, no header", 'W', 0, "to file zonetext ;", 3, "    ",
       "", ";", 0, 0, {}},
      {"no header for a Header Array file: the token stays with the caller", 'r', 0,
       "from file basedata ;", 1, "    ", "", ";", 0, 0,
       {{"sm", ";", {" Header not specified but file is Header Array file."}}}},
      {"header for a text file", 'r', 0, "from file zonetext header \"ab\" ;", 3, "ab  ", "", "ab",
       1, 0, {{"sm", "header", {" Header specified but file is not Header Array file."}}}},
      {"Header Array file required, text file named", 'r', 1, "from file zonetext ;", 3, "    ",
       "", ";", 0, 0, {{"sm", "zonetext", {" Header Array file expected."}}}},
      {"unknown file: no header check", 'r', 0, "from file nosuch header \"ab\" ;", 0, "ab  ", "",
       "ab", 1, 0, {{"sm", "nosuch", {" Unknown logical file."}}}},
      {"header of five characters", 'r', 0, "from file basedata header \"abcde\" ;", 1, "abcd", "",
       "abcde", 1, 0, {{"sm", "\"abcde", {" Headers must not have more than 4 characters."}}}},
      {"empty header", 'r', 0, "from file basedata header \"\" ;", 1, "    ", "", " ", 1, 0,
       {{"sm", "\"\"", {" Headers must contain an nonblank character."}}}},
      {"reserved header", 'r', 0, "from file basedata header \"xXab\" ;", 1, "xXab", "", "xXab",
       1, 0, {{"sm", "\"xXab", {" Headers beginning with XX are reserved for system use."}}}},
      {"reserved header XX", 'r', 0, "from file basedata header \"XX\" ;", 1, "XX  ", "", "XX", 1,
       0, {{"sm", "\"XX", {" Headers beginning with XX are reserved for system use."}}}},
      {"reserved header xx", 'r', 0, "from file basedata header \"xx\" ;", 1, "xx  ", "", "xx", 1,
       0, {{"sm", "\"xx", {" Headers beginning with XX are reserved for system use."}}}},
      {"reserved header Xx1", 'r', 0, "from file basedata header \"Xx1\" ;", 1, "Xx1 ", "", "Xx1",
       1, 0, {{"sm", "\"Xx1", {" Headers beginning with XX are reserved for system use."}}}},
      {"header X", 'r', 0, "from file basedata header \"X\" ;", 1, "X   ", "", "X", 1, 0, {}},
      {"header AXX", 'r', 0, "from file basedata header \"AXX\" ;", 1, "AXX ", "", "AXX", 1, 0,
       {}},
      {"write with a header and no long name", 'w', 0, "to file summary header \"abc\" ;", 2,
       "abc ", "", ";", 0, 0, {}},
      {"write with a long name", 'w', 0, "to file summary header \"abc\" LongName \"Totals\" ;", 2,
       "abc ", "Totals", "Totals", 1, 0, {}},
      {"empty long name on a new file", 'w', 0, "to file summary header \"abc\" longname \"\" ;",
       2, "abc ", " % Blank long name %", " ", 1, 0, {}},
      {"empty long name of updated values stays blank", 'W', 0,
       "to file basedata header \"abc\" longname \"\" ;", 1, "abc ", "", " ", 1, 0, {}},
      {"long name of 71 characters is cut", 'w', 0,
       "to file summary header \"abc\" longname \"" + long71 + "\" ;", 2, "abc ",
       std::string(70, 'L'), long71, 1, 0,
       {{"sm", "\"LLL", {" Long names must not have more than 70 characters."}}}},
      {"long name for a text file", 'w', 0, "to file outtext header \"ab\" longname \"x\" ;", 4,
       "ab  ", "x", "x", 1, 0,
       {{"sm", "header", {" Header specified but file is not Header Array file."}},
        {"sm", "longname", {" Longname specified but file is not Header Array file."}}}},
      {"all sets: no header part, no header check", 'S', 0, "to file summary header \"ab\" ;", 2,
       "    ", "", "header", 0, 0, {}},
      {"TO where FROM is expected", 'r', 0, "to file basedata ;", 0, "    ", "", "to", 1, 1,
       {{"sy", "to", {" Expecting 'FROM'."}}}},
      {"neither FILE nor TERMINAL", 'r', 0, "from disk ;", 0, "    ", "", "disk", 1, 1,
       {{"sy", "disk", {" Expecting 'FILE' or 'TERMINAL'."}}}},
      {"quoted text for the logical name", 'r', 0, "from file \"base\" ;", 0, "    ", "", "base",
       1, 1, {{"sy", "\"base", {" Expecting a logical file name."}}}},
      {"name for the header", 'r', 0, "from file basedata header abcd ;", 1, "    ", "", "abcd", 1,
       1, {{"sy", "abcd", {" Expecting a header."}}}},
      {"name for the long name", 'w', 0, "to file summary header \"ab\" longname ab ;", 2,
       "ab  ", "", "ab", 1, 1, {{"sy", "ab", {" Expecting a long name."}, "longname"}}},
      {"UPDATED VALUE before FROM", 'r', 0, "updated value from file basedata header \"h1\" ;", 1,
       "h1  ", "", "h1", 1, 0, {}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    // The keyword goes in front because run_clause hands over only what follows it.
    const StatementStore& store = store_of("xwrite " + c.clause, env.terminal);
    // The reports are matched against the statement as stored, not against the clause as typed in
    // the table.
    const std::string statement = stored_statement(store, 1);
    start_extra_statements();
    std::string errmes = errmes70();
    const ClauseEnd end = run_clause(store, c.kind, c.harreq, c.substate, errmes);
    // Mistakes of the user go to the terminal and leave errmes blank, in failed clauses too.
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(end.result.file, c.file);
    EXPECT_EQ(end.result.header, c.header);
    // The parser returns the long name at its full width of 70, so the short text of the table is
    // padded first.
    EXPECT_EQ(end.result.long_name, pad_text(c.long_name, 70));
    EXPECT_EQ(end.stopped_at, c.stopped_at);
    EXPECT_EQ(end.result.used, c.used);
    EXPECT_EQ(end.result.failed, c.failed);
    // Only a clause that did not fail has to be complete; for a failed one the value is compared
    // with itself and so is left open.
    EXPECT_EQ(end.result.complete, c.failed == 0 ? 1 : end.result.complete);
    EXPECT_EQ(end.kind, c.kind == 'S' ? 'w' : c.kind);
    EXPECT_EQ(short_reports(env.terminal.lines), short_form(statement, c.reports));
    // One report of either sort, syntax or semantic, clears the flag, even where the clause did
    // not fail.
    EXPECT_EQ(extra_statement_words().statement_ok, c.reports.empty() ? 1 : 0);
  }
}

TEST(LocationClause, UnknownKindOrSubstateIsAnInternalError) {
  struct Case {
    char kind;
    int substate;
    const char* text;
  };
  // Each case spoils one value and keeps the other good, so the message shows which check was
  // reached. Of the substates passed in this file, 1 and 11 are accepted and 9 is not.
  const Case cases[] = {{'x', 1, "E-Unexpected type"}, {'r', 9, "E-Unexpected substate"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RunEnvForTest env;
    const StatementStore& store = store_of("xwrite from file basedata ;", env.terminal);
    start_extra_statements();
    std::string errmes = errmes70();
    // Copies, since the parser writes to both and the table is constant.
    char kind = c.kind;
    int substate = c.substate;
    LocationResult result;
    // The token is handed over directly, without a scan. Position 8 is the 'f' of "from", after
    // the 7 characters of "xwrite ".
    MRSLOC(kind, substate, "from", 'n', 8, 0, result, file_columns(),
           ReportedStatement{0, 0, 1, &store, true}, errmes);
    EXPECT_EQ(trimmed(errmes), c.text);
    EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
  }
}
