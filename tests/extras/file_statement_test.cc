// The xfile statement: the new logical-file entry a sound statement makes,
// and every report of a faulty one (which adds no entry).
#include "extras/file_statement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/extra_statement_tables.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_files.h"
#include "run/units/unit_pool.h"
#include "scanner/report_lines.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/command_text.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

// The new entry's origin, form, order, separator and status, e.g. "new t row , a".
std::string entry_of(const ModelTables& t, int n) {
  // Logical files are numbered from 1 and the table vectors from 0, so file 5 sits at index 4.
  const std::size_t k = static_cast<std::size_t>(n - 1);
  // The parts are joined by single blanks and a blank field keeps its width, so the runs of spaces
  // in the expected strings are exact. "old h", seven spaces and "u" stand for three blanks of
  // order, one of separator and the three joining blanks. Where the status is still blank the
  // string ends in a space.
  return t.FLTYP[k] + " " + t.FLFM[k] + " " + t.FLTOO[k] + " " + t.FLSPSP[k] + " " + t.FLSTAT[k];
}

}  // namespace

// Every case runs one statement against fresh tables that know four files, then looks at slot 5.
// The slot is filled while the statement is read, so a refused statement still leaves there what
// was understood of it. What tells the two apart is the file count, which stays at 4 after a
// fault, together with FLSM, FLUDST and the shared all_ok word.
TEST(FileStatement, EntriesAndReports) {
  struct Case {
    const char* name;
    std::string statement;
    std::string entry;   // entry 5 afterwards (also for a refused statement)
    std::string actual;  // its actual name
    // An empty list also says that the statement is sound: the count, the flags and the letter in
    // FLUDST expected below all follow from it.
    std::vector<ExpectedReport> reports;
  };
  const std::string tab = "\t";
  // Qualifiers are judged from left to right against those already read. In (row_order, text, new)
  // the order comes before the file is known to be new and text, so it is reported, yet the entry
  // still ends as "new t row"; (text, new, col_order) gives those facts first and passes. Limits
  // are tried on both sides: a logical name of 20 characters passes and one of 21 is reported,
  // while an actual name of 41 is reported and cut to its first 40.
  const Case cases[] = {
      {"a logical name alone: an old Header Array file", "xfile copy1 ;", "old h       u", "", {}},
      {"new, actual name and information in either order",
       "xfile (new) copy1 #copies of base data# \"copy1.har\" ;", "new h       a", "copy1.har", {}},
      {"new text file: row order", "xfile (NEW, Text) out1 ;", "new t row   u", "", {}},
      {"spreadsheet: comma", "xfile (new, text, spreadsheet) out1 ;", "new t sso , u", "", {}},
      {"separator TAB in any case", "xfile (new,text,spreadsheet,separator=\"Tab\") out1 ;",
       "new t sso " + tab + " u", "", {}},
      {"separator of one character", "xfile (new,text,spreadsheet,separator=\";\") out1 ;",
       "new t sso ; u", "", {}},
      {"TEXT before NEW, then the order", "xfile (text, new, col_order) t1 ;", "new t col   u",
       "", {}},
      {"GAMS form of a new file", "xfile (new, gams) gamsout \"gamsout.gms\" ;", "new g       a",
       "gamsout.gms", {}},
      {"order before TEXT", "xfile (row_order, text, new) t1 ;", "new t row   u", "",
       {{"sm", "row_order", {" This is only valid for a NEW, TEXT file."}}}},
      {"GAMS without an origin", "xfile (gams) g1 ;", "old g       u", "",
       {{"sm", "gams", {" This is only valid for a NEW file."}}}},
      {"GAMS of an old file", "xfile (old, gams) g1 ;", "old g       u", "",
       {{"sm", "gams", {" This is only valid for a NEW file."}}}},
      {"FOR_UPDATES", "xfile (for_updates) upd1 ;", "wuv h       u", "",
       {{"sm", "for_updates",
         {" File qualifier FOR_UPDATES is not allowed in \"extra\" statements."}}}},
      {"a name in use, in other capitals", "xfile Summary ;", "old h       u", "",
       {{"sm", "Summary", {" This has already been used as a logical file name."}}}},
      {"two origins", "xfile (old, new) f ;", "old h       u", "",
       {{"sm", "new", {" File origin [OLD/NEW] has already been specified."}}}},
      {"two forms", "xfile (header, text) f ;", "old h       u", "",
       {{"sm", "text", {" File form [HEADER/TEXT/GAMS] has already been specified."}}}},
      {"two orders", "xfile (new, text, col_order, row_order) f ;", "new t col   u", "",
       {{"sm", "row_order",
         {"Text file output order [COL_ORDER/ROW_ORDER/SPREADSHEET]",
          " has already been specified."}}}},
      {"separator without spreadsheet order", "xfile (new, text, separator=\";\") f ;",
       "new t row ; u", "",
       {{"sm", "separator", {" This is only valid for a NEW, TEXT file with SPREADSHEET order."}}}},
      {"separator of two characters", "xfile (new,text,spreadsheet,separator=\"ab\") f ;",
       "new t sso , u", "", {{"sm", "\"ab", {" SEPARATOR must be one character or \"TAB\"."}}}},
      {"second actual name: reported, the first kept, the rest checked",
       "xfile f \"a.har\" \"b.har\" #i# #j# ;", "old h       a", "a.har",
       {{"sy", "\"b.har", {" More than one actual file name given. All but the first are ignored."}},
        {"sy", "#j", {" More than one lot of information given.  All but the first are ignored."}}}},
      {"blank actual name", "xfile f \"\" ;", "old h       a", "",
       {{"sm", "\"\"", {" First character cannot be part of a legal file name."}}}},
      {"actual name of 41 characters", "xfile f \"" + std::string(41, 'a') + "\" ;",
       "old h       a", std::string(40, 'a'),
       {{"sy", "\"aaa", {" Actual file names are restricted to 40 characters."}}}},
      {"logical name of 20 characters", "xfile " + std::string(20, 'g') + " ;", "old h       u",
       "", {}},
      {"logical name of 21 characters", "xfile " + std::string(21, 'g') + " ;", "old h       u",
       "", {{"sy", "ggg", {" Logical file names are restricted to 20 characters."}}}},
      {"logical name beginning with a digit", "xfile 1abc ;", "old h       u", "",
       {{"sy", "1abc", {" Logical file names must begin with a letter."}}}},
      {"no logical name", "xfile ;", "und u        ", "",
       {{"sy", ";", {" Expected logical file name or '('."}}}},
      {"no logical name after the list", "xfile (new) ;", "new u        ", "",
       {{"sy", ";", {" Expected logical file name."}}}},
      {"after actual name and information", "xfile f \"a\" #i# = ;", "old h       a", "a",
       {{"sy", "=", {" Expected ';'."}}}},
      {"after the actual name", "xfile f \"a\" = ;", "old h       a", "a",
       {{"sy", "=", {" Expected information or ';'."}}}},
      {"after the information", "xfile f #i# = ;", "old h       u", "",
       {{"sy", "=", {" Expected actual file name or ';'."}}}},
      {"after the logical name", "xfile f = ;", "old h       u", "",
       {{"sy", "=", {" Expected actual file name, information or ';'."}}}},
      {"a character the tokenizer refuses: its report, then the line alone", "xfile f % ;",
       "old h       u", "",
       {{"sy", "%", {" Unexpected character '%'."}},
        {"", "", {" Expected actual file name, information or ';'."}}}},
      {"an unknown qualifier", "xfile (bogus) f ;", "und u        ", "",
       {{"sy", "bogus",
         {" Expected file qualifier [OLD/NEW], [HEADER/TEXT/GAMS],",
          "  [COL_ORDER/ROW_ORDER/SPREADSHEET] or 'SEPARATOR'."}}}},
      {"no ',' or ')'", "xfile (new f ;", "new u        ", "",
       {{"sy", "f ", {" Expected ',' or ')'."}}}},
      {"four qualifiers, then no ')'",
       "xfile (new,text,spreadsheet,separator=\";\" old) f ;", "new t sso ;  ", "",
       {{"sy", "old", {" Expected ')'."}}}},
      {"no '=' after SEPARATOR", "xfile (new,text,spreadsheet,separator ;", "new t sso ,  ", "",
       {{"sy", ";", {" Expected '=' following 'SEPARATOR'."}}}},
      {"a name for the separator", "xfile (new,text,spreadsheet,separator=tab) f ;",
       "new t sso ,  ", "", {{"sy", "tab", {" Expecting \"<ch>\" - SEPARATOR character."}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new terminal for each case, so that the lines compared below come from this statement
    // alone.
    RunEnvForTest env;
    const StatementStore& store = store_of(c.statement, env.terminal);
    const std::string statement = stored_statement(store, 1);
    // The all_ok word lives outside the tables and outlasts a case. The 20-character name comes
    // after a faulty statement and still expects 1, so nothing may carry over from the case
    // before.
    start_extra_statements();
    ModelTables t = extra_statement_tables();
    // MQPEFL raises this count itself when it accepts the statement, which is why the checks below
    // index the slot by kKnownFiles and not by numfl.
    int numfl = kKnownFiles;
    std::string errmes = errmes70();
    const int cmend = start_statement(store, 1);
    MQPEFL(t.MMNFL, numfl, t, StatementAt{1, &store, cmend}, errmes);
    // A fault in the statement is reported on the terminal only. The error text must come back as
    // it went in, because a value there stands for a failure of the program, as in the test
    // without a semicolon.
    EXPECT_EQ(errmes, errmes70());
    // The reports are compared as a whole, so one too many fails the case just as a missing one
    // does. This matters for the second actual name, where checking must go on and also report the
    // second information.
    EXPECT_EQ(short_reports(env.terminal.lines), short_form(statement, c.reports));
    EXPECT_EQ(entry_of(t, kKnownFiles + 1), c.entry);
    // The field is padded to 40 characters. An empty expected name therefore means 40 blanks, both
    // when no name was given and when a blank one was refused.
    EXPECT_EQ(t.FLANAM[kKnownFiles], pad_text(c.actual, 40));
    const bool sound = c.reports.empty();
    EXPECT_EQ(numfl, sound ? kKnownFiles + 1 : kKnownFiles);
    EXPECT_EQ(extra_statement_words().all_ok, sound ? 1 : 0);
    EXPECT_EQ(t.FLSM[kKnownFiles], sound ? 1 : 0);
    EXPECT_EQ(t.FLUDST[kKnownFiles], sound ? "n" : " ");
    EXPECT_EQ(t.FLRLS[kKnownFiles], 0);
  }
}

// Covers what the table of cases leaves out: the logical name itself, and a slot that is not clean
// when the statement arrives.
TEST(FileStatement, NameAndEntryAreKept) {
  RunEnvForTest env;
  const StatementStore& store = store_of("xfile (new) Copy1 \"copy1.har\" ;", env.terminal);
  start_extra_statements();
  ModelTables t = extra_statement_tables();
  t.FLRLS[kKnownFiles] = 80;  // left from an earlier use of the slot
  int numfl = kKnownFiles;
  std::string errmes = errmes70();
  MQPEFL(t.MMNFL, numfl, t, StatementAt{1, &store, start_statement(store, 1)}, errmes);
  // The name is kept with the capitals typed, padded to 20, although the search for a name in use
  // ignores capitals, as "xfile Summary" against the known summary shows.
  EXPECT_EQ(t.FLLNAM[kKnownFiles], pad_text("Copy1", 20));
  // The 80 put there above must be gone; a slot that was merely assumed to be empty would fail
  // here.
  EXPECT_EQ(t.FLRLS[kKnownFiles], 0);
  EXPECT_EQ(t.FLSM[kKnownFiles], 1);
}

TEST(FileStatement, StatementWithoutSemicolonIsAnInternalError) {
  RunEnvForTest env;
  // The text is put into the store as it stands, because the case needs a statement with no
  // closing semicolon.
  const StatementStore& store = store_directly("xfile copy1");
  start_extra_statements();
  ModelTables t = extra_statement_tables();
  int numfl = kKnownFiles;
  std::string errmes = errmes70();
  MQPEFL(t.MMNFL, numfl, t, StatementAt{1, &store, start_statement(store, 1)}, errmes);
  // Running off the end of the statement is returned in errmes, unlike the faults above, so the
  // caller can tell it from a mistake in the Command file.
  EXPECT_EQ(trimmed(errmes), "E-EOF error");
  EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
  // The name copy1 had already been read when the text ran out, but the file must not be counted.
  EXPECT_EQ(numfl, kKnownFiles);
}

TEST(FileStatement, MessageLinesAlsoGoToTheInfFile) {
  // Declared before the environment and the unit, so that run.inf is made in the scratch directory
  // and can be read back from it.
  ScratchDir dir;
  RunEnvForTest env;
  const StatementStore& store = store_of("xfile Summary ;", env.terminal);
  start_extra_statements();
  std::string errmes = errmes70();
  int inf = 0;
  VXUNIT("new", inf, errmes);
  ASSERT_EQ(attach_text_file(inf, "run.inf"), 0);
  // Set after the words are started and before the statement is checked; from here on the message
  // lines have a second destination besides the terminal.
  extra_statement_words().inf_unit = inf;
  ModelTables t = extra_statement_tables();
  int numfl = kKnownFiles;
  MQPEFL(t.MMNFL, numfl, t, StatementAt{1, &store, start_statement(store, 1)}, errmes);
  // The unit is detached before the file is read, so the check does not depend on text still held
  // by an open unit.
  detach_unit_file(inf);
  EXPECT_EQ(errmes, errmes70());
  // The closing line break is part of the search, so the message must end its line in the file and
  // not be joined to other text.
  EXPECT_NE(dir.read("run.inf").find(" This has already been used as a logical file name.\n"),
            std::string::npos);
}
