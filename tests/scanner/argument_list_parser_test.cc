// Argument lists of write, display and formula statements: the tokens coded,
// the whole-or-part code, the arguments found and every report.
#include "scanner/argument_list_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/text/text_primitives.h"
#include "scanner/argument_parsers_fixture.h"
#include "scanner/report_lines.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "files/direct_records.h"
#include "run/units/unit_io.h"
#include "support/command_text.h"
#include "support/scratch_dir.h"
#include "support/test_units.h"

// Each case is read whole by parse_statement, so its cells begin with those of the quantifiers:
// OALL, the index number and the set number for each. The arguments follow, an index as its number
// (I1) and an element as its position in the set and the set's number. So "PROFITS" in GDP gives
// E2 S3, the second element of set 3.
TEST(ArgumentListParser, ListsOfWritesAndDisplays) {
  struct Case {
    const char* name;
    std::string text;
    std::string cells;
    // 'a' when there is no list or when the indices run over the coefficient's own sets, 's' for a
    // part. An index over a subset gives 's' even though no element is named.
    char whole;
    // Counts the arguments read, refused ones included: GDP(z,z) counts 2 though its second z is
    // reported twice.
    int count;
    std::vector<ExpectedReport> reports;
    std::string igtype = "wr";
  };
  // WIDE takes seven arguments. This list holds z and ten elements, eleven in all, which is one
  // more than the limit of 10 and four more than WIDE has. Arguments 2 to 7 are coded E1 S1,
  // arguments 8 to 10 have no set to be looked up in and give E0 S0, and the eleventh is not
  // coded.
  std::string eleven = "WIDE(z";
  for (int k = 1; k < 11; ++k) eleven += ",\"north\"";
  eleven += ")";
  // After a refused argument the rest are still read and counted but no longer coded:
  // GDP("west","wages") leaves no cells although "wages" is in its set. When the list closes, two
  // more checks can report at the ')': the number of arguments, and a quantified index that no
  // argument used.
  const Case cases[] = {
      {"no list: the whole coefficient", "GDP", "", 'a', 0, {}},
      {"indices over the coefficient's own sets", "(all,z,ZONE)(all,s,SRC) GDP(z,s)",
       "OALL I1 S1 OALL I2 S3 I1 I2", 'a', 2, {}},
      {"an index over a subset: part of the coefficient", "(all,z,SUBZONE) SAVE(z)",
       "OALL I1 S2 I1", 's', 1, {}},
      {"elements looked up without regard to case", "GDP(\"North\",\"PROFITS\")",
       "E1 S1 E2 S3", 's', 2, {}, "ds"},
      {"one index for two arguments", "(all,z,ZONE) GDP(z)", "OALL I1 S1 I1", 's', 1,
       {{"sm", ")", {" Expected 2 argument(s), but found 1."}, "GDP(z"}}},
      {"an index over a set that is no subset", "(all,z,OTHER) SAVE(z)", "OALL I1 S7", 's', 1,
       {{"sm", "z)", {" Expected index to range over (a subset of) 'ZONE'."}}}},
      {"the same index twice", "(all,z,ZONE) GDP(z,z)", "OALL I1 S1 I1", 's', 2,
       {{"sm", "z)", {" Repeated indices not allowed here."}},
        {"sm", "z)", {" Expected index to range over (a subset of) 'SRC'."}}}},
      {"an element not in the set", "GDP(\"west\",\"wages\")", "", 's', 2,
       {{"sm", "\"west", {" Expected an element of the set 'ZONE'."}}}},
      {"an element of a set read at run time", "RX(\"a\")", "", 's', 1,
       {{"sm", "\"a",
         {" Argument is from set 'RUNSET' which has run-time elements. Elements",
          "    from such a set are not allowed as arguments."}}}},
      {"an element of a set without names", "UX(\"a\")", "", 's', 1,
       {{"sm", "\"a", {" No elements of the set 'UNKSET' have been declared."}}}},
      {"a name that is no active index", "(all,z,ZONE) SAVE(y)", "OALL I1 S1", 's', 1,
       {{"sm", "y", {" Index is not active."}},
        {"sm", ")", {" ALL index 'z' expected in one argument."}, "(y"}}},
      {"a set mapping in a write", "(all,z,ZONE) SAVE(ZMAP(z))", "OALL I1 S1", 's', 1,
       {{"sm", "ZMAP(", {" Index is not active."}, "SAVE("},
        {"sy", "(z", {" Expecting ',' or ')' to end an argument."}, "ZMAP"}}},
      {"$POS in a write", "SAVE($POS(z))", "", 's', 1,
       {{"sy", "$POS", {" Expecting a set mapping, index or element name."}}}},
      {"eleven arguments, the index among them", "(all,z,ZONE) " + eleven,
       "OALL I1 S1 I1 E1 S1 E1 S1 E1 S1 E1 S1 E1 S1 E1 S1 E0 S0 E0 S0 E0 S0", 's', 11,
       {{"sm", "\"north\")", {" Number of arguments must not exceed 10."}},
        {"sm", ")", {" Expected 7 argument(s), but found 11."}, "\"north\""}}},
      {"an element's position is no index number", "(all,z,ZONE) SAVE(\"north\")",
       "OALL I1 S1 E1 S1", 's', 1,
       {{"sm", ")", {" ALL index 'z' expected in one argument."}, "north\""}}},
      {"an offset on an ordinary index", "(all,z,ZONE) GDP(z+1,\"wages\")", "OALL I1 S1", 's',
       2,
       {{"sm", "+",
         {" Index offsets [that is, index+integer or index-integer] are not allowed",
          "  in a READ, WRITE, DISPLAY, nor on the LHS of a FORMULA(INITIAL)."}},
        {"sm", "1,", {" Index offsets only allowed for indices ranging over an intertemporal set."}}}},
      {"an offset on an intertemporal index", "(all,t,TIME) CAP(t-1)", "OALL I1 S4", 's', 1,
       {{"sm", "-",
         {" Index offsets [that is, index+integer or index-integer] are not allowed",
          "  in a READ, WRITE, DISPLAY, nor on the LHS of a FORMULA(INITIAL)."}}}},
      {"an offset that is no integer", "(all,t,TIME) CAP(t+x)", "OALL I1 S4", 's', 1,
       {{"sm", "+",
         {" Index offsets [that is, index+integer or index-integer] are not allowed",
          "  in a READ, WRITE, DISPLAY, nor on the LHS of a FORMULA(INITIAL)."}},
        {"sm", "x", {" Expecting an integer as part of intertemporal index."}, "+"}},
       "rd"},
      {"an offset cut short by a character no token begins with", "(all,t,TIME) CAP(t+%)",
       "OALL I1 S4", 's', 1,
       {{"sm", "+",
         {" Index offsets [that is, index+integer or index-integer] are not allowed",
          "  in a READ, WRITE, DISPLAY, nor on the LHS of a FORMULA(INITIAL)."}},
        {"sy", "%",
         {" Unexpected character '%'.", " Expecting an integer as part of intertemporal index."}}}},
      {"an offset of ten digits counts 0", "(all,t,TIME) CAP(t+1234567890)", "OALL I1 S4", 's',
       1,
       {{"sm", "+",
         {" Index offsets [that is, index+integer or index-integer] are not allowed",
          "  in a READ, WRITE, DISPLAY, nor on the LHS of a FORMULA(INITIAL)."}}}},
      {"a quoted text where ',' or ')' is due", "GDP(\"north\" \"wages\")", "", 's', 1,
       {{"sy", "\"wages", {" Expecting ',' or ')' to end an argument."}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const ParsedStatement p = parse_statement(c.igtype, c.text, env);
    // Without this the checks below would compare a list that MRSGA never filled, since
    // parse_statement skips the list when a quantifier or the name fails.
    ASSERT_TRUE(p.reached_list);
    EXPECT_EQ(p.errmes, "");
    EXPECT_EQ(p.cells, c.cells);
    EXPECT_EQ(p.list.whole, c.whole);
    EXPECT_EQ(p.list.count, c.count);
    EXPECT_EQ(p.reports, short_form(p.statement, c.reports));
    // A "sy" report ends the reading of the list and sets abandon, while after a "sm" report the
    // parser goes on. A "sy" report can therefore only come last, and looking at the last expected
    // report is enough.
    const bool refused = !c.reports.empty() && c.reports.back().kind == "sy";
    EXPECT_EQ(p.list.abandon, refused ? 1 : 0);
  }
}

// An offset is stored with its sign under its argument, counted from 0, even where the statement
// type refuses offsets. The refusal is a report on the terminal and not an error, so errmes stays
// empty.
TEST(ArgumentListParser, OffsetsAreKeptByArgument) {
  RunEnvForTest env;
  const ParsedStatement p = parse_statement("wr", "(all,t,TIME) CAP(t-3)", env);
  EXPECT_EQ(p.errmes, "");
  EXPECT_EQ(p.list.offsets[0], -3);
  const ParsedStatement q = parse_statement("wr", "(all,t,TIME) CAP(t+1234567890)", env);
  // Ten digits are too many for an offset, which then counts as 0 and draws no report of its own.
  EXPECT_EQ(q.list.offsets[0], 0);
}

// The options store the text as it is, without a ';', so the statement really ends after the
// comma. The parser must then set end_of_statement as well as abandon, where a syntax error inside
// a complete statement sets abandon.
TEST(ArgumentListParser, StatementEndingInsideTheList) {
  RunEnvForTest env;
  const ParsedStatement p = parse_statement("wr", "GDP(\"north\",", env, {0, true, true});
  EXPECT_EQ(p.errmes, "");
  EXPECT_EQ(p.list.end_of_statement, 1);
  EXPECT_EQ(p.list.abandon, 1);
  // A report takes at least two entries, its kind with its place (such as "sm 8") and then its
  // text. The check also keeps back() from being called on an empty vector.
  ASSERT_GE(p.reports.size(), 2u);
  EXPECT_EQ(p.reports.back(), " Expecting a set mapping, index or element name.");
}

// In formulas and equations a set mapping or an intertemporal offset is not refused with a report,
// as it is in a write. MRSGA goes on to further calls, which fail here, and returns their error in
// errmes. The text depends on the statement type: the same mapping gives one error under "fm" and
// another under "eq".
TEST(ArgumentListParser, FormulaPathsEndInTheTranslatorsHooks) {
  struct Case {
    const char* name;
    std::string igtype;
    std::string text;
    std::string errmes;
  };
  const Case cases[] = {
      {"a set mapping in a formula", "fm", "(all,z,ZONE) SRCX(ZMAP(z))",
       "E-Routine should not be called"},
      {"a set mapping in an equation", "eq", "(all,z,ZONE) SRCX(ZMAP(z))",
       "E-Coefficient-element file not open"},
      {"an intertemporal offset in a formula", "fm", "(all,t,TIME) CAP(t+1)",
       "E-Routine should not be called"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const ParsedStatement p = parse_statement(c.igtype, c.text, env);
    EXPECT_EQ(p.errmes, c.errmes);
    // An error return is also shown on the terminal, as a box and a line naming MRSGA. A report
    // about the user's statement leaves errmes empty instead.
    EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
    EXPECT_TRUE(holds_line(env.terminal.lines, "   (ERROR RETURN FROM ROUTINE: MRSGA )"));
  }
}

// The wording and the checks depend on the statement type. Under "fm" an unknown name may also be
// a mapping, so the report says so, and GDP(z,z) draws only the report about the set 'SRC', while
// a write also reports the repeated index.
TEST(ArgumentListParser, FormulaNamesThatAreNoMappings) {
  struct Case {
    const char* name;
    std::string igtype;
    std::string text;
    std::vector<ExpectedReport> reports;
  };
  const Case cases[] = {
      {"unknown name", "fm", "SAVE(y)",
       {{"sm", "y", {" Index is not active (or unknown set mapping)."}}}},
      {"a coefficient that maps nothing", "ud", "(all,z,ZONE) SAVE(GDP)",
       {{"sm", "GDP", {" This coefficient is not a set mapping."}},
        {"sm", "GDP", {" Index is not active."}},
        {"sm", ")", {" ALL index 'z' expected in one argument."}, "GDP"}}},
      {"the same index twice is accepted", "fm", "(all,z,ZONE) GDP(z,z)",
       {{"sm", "z)", {" Expected index to range over (a subset of) 'SRC'."}, "GDP(z,"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const ParsedStatement p = parse_statement(c.igtype, c.text, env);
    EXPECT_EQ(p.errmes, "");
    EXPECT_EQ(p.reports, short_form(p.statement, c.reports));
  }
}

// In a declaration ("cs") the arguments are not coded: the set of each goes into the coefficient
// table, and even the quantifiers leave no cells. The number of arguments is stored only for a
// list without a refusal, so the second case has a count of 0.
TEST(ArgumentListParser, DeclarationStoresTheSetsOfItsArguments) {
  struct Case {
    const char* name;
    std::string text;
    int stored_count;  // the declared coefficient's number of arguments
    std::vector<ExpectedReport> reports;
  };
  const Case cases[] = {
      {"indices give the sets", "(all,z,ZONE)(all,s,SRC) NEWC(z,s)", 2, {}},
      {"an element is refused", "(all,z,ZONE) NEWC(z,\"north\")", 0,
       {{"sm", "\"north", {" Elements not allowed as arguments here."}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    ParseOptions declare;
    // The model fills coefficients 1 to 7, so 8 is the next number; it sits at index 7 in the
    // arrays below.
    declare.owner = 8;
    const ParsedStatement p = parse_statement("cs", c.text, env, declare);
    EXPECT_EQ(p.errmes, "");
    EXPECT_EQ(p.cells, "");
    EXPECT_EQ(p.reports, short_form(p.statement, c.reports));
    const CoefficientTable& co = p.coefficients;
    EXPECT_EQ(co.argument_counts[7], c.stored_count);
    // The other coefficients use 14 places, so this one starts at 15, which is index 14. Its first
    // set, 1 for ZONE, is there in both cases, even though the second case refuses the next
    // argument.
    EXPECT_EQ(co.argument_sets[static_cast<std::size_t>(co.argument_starts[7] - 1)], 1);
  }
}

// MRSCEN gets an empty ElementTable here, so the names can only come from the file. It returns the
// position within the set and not the record number: "profits" is record 7 but element 2 of set 3,
// which starts at record 6. "north" is on file and still gives 0 for set 3, because only the
// records of that set count.
TEST(ArgumentListParser, ElementsFoundInTheElementStoreFile) {
  struct Case {
    std::string element;
    int set;
    int position;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"SOUTH", 1, 2, {}},
      {"profits", 3, 2, {}},
      {"north", 3, 0, {"sm 8", " Expected an element of the set 'SRC'."}},
      {"a-name-of-13c", 1, 0, {"sm 8", " Expected an element of the set 'ZONE'."}},
      {"OTHERELEMENT", 7, 1, {}},
      {"otherelementX", 7, 0, {"sm 8", " Expected an element of the set 'OTHER'."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    ScratchDir dir;
    RunEnvForTest env;
    const ScannedStatement st = ready_statement("xwrite GDP ;", env);
    SmallModel model;
    // One record holds one element name, padded to 12 characters.
    const int unit = open_test_unit("elements.bin", UnitForm::kDirectFormatted,
                                    UnitAccess::kCreate, 12);
    std::string errmes = errmes70();
    for (std::size_t k = 0; k < model.elements.STEL.size(); ++k) {
      // Records are numbered from 1, in step with the first-element numbers kept in the set table.
      MRPTRC(unit, static_cast<int>(k + 1), model.elements.STEL[k], errmes);
    }
    // Starts from -1, so that an expected 0 proves that MRSCEN wrote the answer.
    int position = -1;
    MRSCEN(c.element, c.set, position, 8, model.sets, unit, ElementTable{}, st.at, errmes);
    unit_close(unit, false);
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(short_reports(env.terminal.lines), c.reports);
  }
}

// These owners break the rules that callers of MRSGA must keep, so the answer is an error in
// errmes and not a report about the statement. The last field of each owner given here says what
// kind of list it is. CVNO 9 lies beyond the seven coefficients, and CVNO 2 will do for a write
// but not for a declaration.
TEST(ArgumentListParser, CallsThatNoCheckerMakesAreInternalErrors) {
  struct Case {
    ArgumentOwner owner;
    std::string errmes;
  };
  const Case cases[] = {
      {{"xx", 1, 'c'}, "E-Unexpected IGTYPE"},
      {{"wr", 1, 'x'}, "E-Unexpected WHICH"},
      {{"fm", 1, 'p'}, "E-Unexpected conditions for WHICH=p"},
      {{"fm", 0, 'i'}, "E-Expect INDREC or ISELT2 true"},
      {{"wr", 9, 'c'}, "E-Unexpected value of CVNO"},
      {{"cs", 2, 'c'}, "E-Unexpected value of CVNO"},
      {{"wr", 1, ' '}, "E-Unexpected value of WHICH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errmes);
    RunEnvForTest env;
    const ScannedStatement st = ready_statement("xwrite GDP ;", env);
    SmallModel model;
    ArgumentOwner owner = c.owner;
    ArgumentList list;
    IndexNameTable names;
    ActiveIndices active;
    std::vector<std::string> cells(4, "    ");
    TokenCells stream{4, 0, cells};
    std::string errmes = errmes70();
    MRSGA(owner, list, {model.coefficients, model.sets, model.elements}, names, active, stream,
          st, errmes);
    EXPECT_EQ(trimmed(errmes), c.errmes);
    EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
  }
}

// $POS codes its argument and then the set in which the position is counted. For z over SUBZONE,
// $POS(z,ZONE) ends in I1 S1, and without a second argument the index's own set is used. An
// element needs the set named: "South" in ZONE gives E2 S1 and then S1 again. It can be looked up
// only once that set is known, so an unknown element is reported at the set's name.
TEST(ArgumentListParser, PositionFunctionInFormulas) {
  struct Case {
    const char* name;
    std::string text;
    std::string cells;
    std::vector<ExpectedReport> reports;
  };
  const Case cases[] = {
      {"an index and a set it belongs to", "(all,z,SUBZONE) $POS(z,ZONE)", "OALL I1 S2 I1 S1",
       {}},
      {"an index alone counts in its own set", "(all,z,ZONE) $POS(z)", "OALL I1 S1 I1 S1", {}},
      {"an element and its set", "$POS(\"South\",ZONE)", "E2 S1 S1", {}},
      {"an element of 12 characters in another case", "$POS(\"OTHERELEMENT\",OTHER)", "E1 S7 S7", {}},
      {"a name longer than an element", "$POS(\"otherelementX\",OTHER)", "",
       {{"sm", "OTHER", {" Expected an element of the set 'OTHER'."}}}},
      {"an index and a set it does not belong to", "(all,z,ZONE) $POS(z,SUBZONE)",
       "OALL I1 S1 I1",
       {{"sm", "SUBZONE", {" Expected a set of which 'ZONE' is a subset."}}}},
      {"an element alone", "$POS(\"north\")", "",
       {{"sm", ")",
         {" $POS(\"element\") without a second argument saying which set",
          "  is not allowed (since it would be ambiguous)."},
         "north\""}}},
      {"an unknown set", "(all,z,ZONE) $POS(z,NOSET)", "OALL I1 S1 I1",
       {{"sm", "NOSET", {" Unknown set."}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    ParseOptions pos;
    pos.position_function = true;
    const ParsedStatement p = parse_statement("fm", c.text, env, pos);
    EXPECT_EQ(p.errmes, "");
    EXPECT_EQ(p.cells, c.cells);
    EXPECT_EQ(p.reports, short_form(p.statement, c.reports));
  }
}

// Covers the second MRSGA form, which takes an ArgumentEntryMode: the index z over SUBZONE (set 2)
// is already read and is compared with another operand. The comparison is made in the larger of
// the two sets when one holds the other, so ZONE and SUBZONE give S1 on both sides. If neither
// holds the other, nothing is coded.
TEST(ArgumentListParser, OneIndexComparedWithAnotherOperand) {
  struct Case {
    const char* name;
    int other_set;
    int element_flag;
    std::string cells;
    std::vector<std::string> reports;
    // The index's own set, 2 in every case, even where the comparison is coded in set 1 or
    // refused.
    int result_set = 2;
  };
  // In the last case the element is looked up in the index's set, not in other_set: "south" is the
  // second element of SUBZONE, hence E2 S2.
  const Case cases[] = {
      {"the other set holds the index's set", 1, 0, "S1 OLT p I1 S1", {}},
      {"the same set", 2, 0, "S2 OLT p I1 S2", {}},
      {"neither set holds the other", 7, 0, "",
       {"sm 8", " The two index-expressions being compared just before this",
        "  are in sets 'SUBZONE' and 'OTHER' respectively. But neither",
        "  of these is a SUBSET of the other."}},
      {"an element of the index's set", 1, 1, "E2 S2 S2 OLT p I1 S2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const ScannedStatement st = ready_statement("xwrite z ;", env);
    SmallModel model;
    IndexNameTable names{100, 1, {"z           "}};
    // Index number 1 is active and ranges over set 2, which must agree with the name table above
    // and with INDNO below.
    ActiveIndices active{7, 1, {1}, {2}, {"z           "}};
    ArgumentOwner owner{"fm", 0, 'i', 0, 0, 0};
    ArgumentEntryMode entry;
    entry.indrec_flag = 1;
    entry.INDNO = 1;
    // The column of z in "xwrite z ;", counted from 1; the report of the refused case carries it
    // as "sm 8".
    entry.position = 8;
    entry.compare_flag = 1;
    entry.other_set = c.other_set;
    entry.operator_text = "LT";
    entry.element_flag = c.element_flag;
    entry.element_text = "south";
    ArgumentList list;
    std::vector<std::string> cells(20, "    ");
    TokenCells stream{20, 0, cells};
    std::string errmes = errmes70();
    MRSGA(owner, list, {model.coefficients, model.sets, model.elements}, names, active, stream,
          entry, st, errmes);
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(coded_cells(stream), c.cells);
    EXPECT_EQ(owner.CVNO, 0);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(entry.result_set, c.result_set);
    EXPECT_EQ(short_reports(env.terminal.lines), c.reports);
  }
}
