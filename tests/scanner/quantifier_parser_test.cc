// Quantifiers read as a write statement opens: what is coded, what is made
// active, and every report, including the full active list and the full
// index-name table.
#include "scanner/quantifier_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scanner/argument_parsers_fixture.h"
#include "scanner/report_lines.h"
#include "scanner/scanner_state.h"

TEST(QuantifierParser, QuantifiersCodedActivatedOrReported) {
  struct Case {
    const char* name;
    std::string text;
    // The quantifiers and arguments coded before the first report. A quantifier is coded whole or
    // not at all: an unknown set leaves no OALL behind. Coding stops at the first report while
    // checking goes on, so later mistakes still appear.
    std::string cells;
    // 0 marks an index whose quantifier broke off before its set was read, -1 one whose set is
    // unknown. Both stay active, so their use in the arguments brings no second report.
    std::vector<int> active_sets;  // the set of each active index, in order
    std::vector<ExpectedReport> reports;
    // Counts different names, not quantifiers: the same index twice gives two active entries but
    // one name.
    int index_names;  // the index-name table's count afterwards
    // The first value is the number of index names already in the table; 100 fills it.
    ParseOptions options = {};
  };
  // One quantifier more than the limit of 7, with only the first index used in the argument.
  const std::string eight = "(all,a,ZONE)(all,b,ZONE)(all,c,ZONE)(all,d,ZONE)(all,e,ZONE)"
                            "(all,f,ZONE)(all,g,ZONE)(all,h,ZONE) SAVE(a)";
  std::vector<ExpectedReport> unused;
  // The indices b to g are active but missing from SAVE(a), so each is reported at the closing
  // bracket. h is not in the list because it was never made active.
  for (const char* index : {"b", "c", "d", "e", "f", "g"}) {
    unused.push_back({"sm", ")", {std::string(" ALL index '") + index +
                                  "' expected in one argument."}, "SAVE(a"});
  }
  std::vector<ExpectedReport> eighth = {
      {"sm", "h,", {" Number of quantifiers must not exceed 7."}}};
  // The refusal of h comes first, since it is found while the quantifiers are read and the others
  // only after the arguments.
  eighth.insert(eighth.end(), unused.begin(), unused.end());
  // In the case with two quantifiers, "(all,z,ZONE)" gives OALL I1 S1, "(ALL,s,SRC)" gives OALL I2
  // S3 as SRC is set 3, and the arguments z and s add I1 I2. A full table refuses only new names:
  // z is turned away and its use in SAVE is reported as well, while n7 is found as number 7 and
  // coded.
  const Case cases[] = {
      {"one quantifier, ALL in any case", "(All,z,ZONE) SAVE(z)", "OALL I1 S1 I1", {1}, {}, 1},
      {"two quantifiers", "(all,z,ZONE)(ALL,s,SRC) GDP(z,s)", "OALL I1 S1 OALL I2 S3 I1 I2",
       {1, 3}, {}, 2},
      {"a word that begins with ALL", "(alls,z,ZONE) SAVE(z)", "", {},
       {{"sy", "alls", {" Expecting 'ALL' as part of a quantifier."}}}, 0, {0, false, false}},
      {"a name where the comma is due", "(all,z ZONE) SAVE(z)", "", {0},
       {{"sy", "ZONE", {" Expecting ',' as part of a quantifier."}}}, 1},
      {"a quoted text for the set", "(all,z,\"ZONE\") SAVE(z)", "", {0},
       {{"sy", "\"ZONE", {" Expecting 'set name' as part of a quantifier."}}}, 1},
      {"index name of 12 characters", "(all,abcdefghijkl,ZONE) SAVE(abcdefghijkl)", "OALL I1 S1 I1", {1},
       {}, 1},
      {"index name of 13 characters is still made active by its whole name",
       "(all,abcdefghijklm,ZONE) SAVE(abcdefghijklm)", "", {1},
       {{"sy", "abcdefghijklm", {" Indices are limited to 12 characters."}}}, 1},
      {"index name of 13 characters: its first 12 are no index",
       "(all,abcdefghijklm,ZONE) SAVE(abcdefghijkl)", "", {1},
       {{"sy", "abcdefghijklm", {" Indices are limited to 12 characters."}},
        {"sm", "abcdefghijkl)", {" Index is not active."}, "SAVE("},
        {"sm", ")", {" ALL index 'abcdefghijklm' expected in one argument."}, "SAVE(abcdefghijkl"}},
       1},
      {"two index names of 13 characters that share their first 12 are two indices",
       "(all,abcdefghijklm,ZONE)(all,abcdefghijklX,ZONE) SAVE(abcdefghijklm)", "", {1, 1},
       {{"sy", "abcdefghijklm", {" Indices are limited to 12 characters."}},
        {"sy", "abcdefghijklX", {" Indices are limited to 12 characters."}},
        {"sm", ")", {" ALL index 'abcdefghijklX' expected in one argument."}, "SAVE(abcdefghijklm"}},
       2},
      {"an argument longer than an index of 12 characters", "(all,abcdefghijkl,ZONE) SAVE(ABCDEFGHIJKLm)",
       "OALL I1 S1", {1},
       {{"sm", "ABCDEFGHIJKLm)", {" Index is not active."}},
        {"sm", ")", {" ALL index 'abcdefghijkl' expected in one argument."}, "SAVE(ABCDEFGHIJKLm"}},
       1},
      {"index name beginning with a digit is still made active", "(all,1z,ZONE) SAVE(1z)", "",
       {1}, {{"sy", "1z", {" Index names must begin with a letter."}}}, 1},
      {"the same index twice", "(all,z,ZONE)(all,z,ZONE) SAVE(z)", "OALL I1 S1", {1, 1},
       {{"sm", "z", {" Index is already active."}, "(all,z,ZONE)(all,"}}, 1},
      {"unknown set", "(all,z,NOSET) SAVE(z)", "", {-1}, {{"sm", "NOSET", {" Unknown set."}}},
       1},
      {"an eighth quantifier is refused, its set not recorded", eight,
       "OALL I1 S1 OALL I2 S1 OALL I3 S1 OALL I4 S1 OALL I5 S1 OALL I6 S1 OALL I7 S1",
       {1, 1, 1, 1, 1, 1, 1}, eighth, 7},
      {"the 101st index name is refused and not activated", "(all,z,ZONE) SAVE(z)", "", {},
       {{"sm", "z", {" Number of different index names must not exceed 100."}},
        {"sm", "z)", {" Index is not active."}, "SAVE("}},
       100, {100}},
      {"a known name when the table is full", "(all,n7,ZONE) SAVE(n7)", "OALL I7 S1 I7", {1},
       {}, 100, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const ParsedStatement p = parse_statement("wr", c.text, env, c.options);
    // Every case here is a mistake of the user or correct input, so no internal error may come
    // back.
    EXPECT_EQ(p.errmes, "");
    EXPECT_EQ(p.cells, c.cells);
    EXPECT_EQ(p.active.sets, c.active_sets);
    // The count is checked apart from the list, as the refused eighth quantifier must raise
    // neither.
    EXPECT_EQ(p.active.count, static_cast<int>(c.active_sets.size()));
    EXPECT_EQ(p.names.count, c.index_names);
    EXPECT_EQ(p.reports, short_form(p.statement, c.reports));
  }
}

TEST(QuantifierParser, ConditionIsRefusedInWritesButFlagged) {
  RunEnvForTest env;
  const ParsedStatement p = parse_statement("wr", "(all,z,ZONE:z) SAVE(z)", env);
  EXPECT_EQ(p.errmes, "");
  // The condition is noted although it is refused, and abandon stays 0, so the parse goes on to
  // the arguments.
  EXPECT_EQ(p.last_quantifier.condition, 1);
  EXPECT_EQ(p.last_quantifier.abandon, 0);
  EXPECT_EQ(p.cells, "");
  // The single report shows that z was made active all the same; otherwise SAVE(z) would add
  // "Index is not active."
  EXPECT_EQ(p.reports,
            short_form(p.statement, {{"sm", ":", {" Conditionals not allowed here."}}}));
}

TEST(QuantifierParser, QuietParseOnlyAbandons) {
  struct Case {
    std::string text;
    int abandon;
    int condition;
  };
  // A wrong word sets abandon, while a condition sets only its own flag. The same two beginnings
  // bring reports in the tests above.
  const Case cases[] = {{"xwrite (alls,z,ZONE) ;", 1, 0}, {"xwrite (all,z,ZONE:z) ;", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RunEnvForTest env;
    const ScannedStatement st = ready_statement(c.text, env);
    SmallModel model;
    // Eight cells of four characters, the width of "OALL".
    std::vector<std::string> cells(8, "    ");
    TokenCells stream{8, 0, cells};
    IndexNameTable names;
    ActiveIndices active;
    Quantifier q;
    std::string errmes = errmes70();
    // Called directly, without the statement parser around it, so the outcome can be read from the
    // quantifier itself.
    MRSGQ("wr", 1, q, model.sets, stream, names, active, st, errmes);
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(q.abandon, c.abandon);
    EXPECT_EQ(q.condition, c.condition);
    EXPECT_TRUE(env.terminal.lines.empty());
    // The flag stays 1 even when the parse was abandoned, so the caller can try another reading of
    // the statement.
    EXPECT_EQ(extra_statement_words().statement_ok, 1);
  }
}
