// The xwrite and xdisplay statements on a small model, each statement run
// through its step as the extra-statement driver runs it: the record group of
// every form of the statement worked out by hand, the refusals with their
// messages, and what a faulty statement leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "extras/set_statement_fixture.h"
#include "extras/write_display_bytes.h"
#include "extras/write_display_checker.h"
#include "extras/write_display_step.h"
#include "files/direct_records.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/command_text.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "support/test_units.h"

namespace {

// Sets: 1 A (a1 a2 a3), 2 B (a1 a2) in A, 3 C (a1) in B, 4 T and 5 T2 intertemporal (t1 t2 t3,
// t1 t2) with T2 in T, 6 U (names unknown), 7 ONE (o1), 8 K (k1..k10), 9 D (d1..d5).
// Coefficients (memory position 10 times the number): 1 R2(A,B), 2 RI(A,B,K) integer, 3 MAP
// integer mapping A to B, 4 NONE(A) without values, 5 SOME(A) with some, 6 AWAY(A) not in
// memory, 7 WIDE(ONE,K,D), 8 TT(T), 9 RU(U), 10 MAPU integer mapping A to U.
// Files: 1 hin (old), 2 hout, 3 tout (text), 4 sso (spreadsheet), 5 gms (GAMS), 6 hout2.
struct WriteDisplayFixture {
  // Members are built in the order they are declared, so the tables, lists and counters stand
  // above x and words, which are made from them.
  RunEnvForTest env;
  ScratchDir dir;
  ModelTables tables;
  CoefficientTable coefficients = make_coefficient_table(10, 20);
  ReadLists reads = make_read_lists(1);
  // MQPE3T and MRCD3T get the model through x, yet the tests read their results from tables. Both
  // must therefore be the same tables, and a copy in x would leave the checks looking at untouched
  // counters.
  WriteDisplayTables x{tables, coefficients, reads, 6};
  int csrig_used = 0;
  int display_count = 0;
  IndexNameTable names;
  int records_written = 0;
  // The counters above are reached by the statement step through words, in the same way, and are
  // read back directly by the tests.
  WriteDisplayWords words{csrig_used, display_count, names, records_written};
  // private_errmes() is the resting value of errmes. The tests compare with it again after a run
  // to show that nothing was returned there.
  std::string errmes = private_errmes();
  std::vector<std::string> records;

  // Builds the model by hand. The tables are sized first, then the element names go to a direct
  // file, and sets, subset relations, coefficients and files are entered in turn. The running
  // counters NUMST, NUMSS and NUMCS give the numbers, so the order of the rows below matters.
  WriteDisplayFixture() {
    struct Set {
      const char* name;
      const char* type;
      const char* status;
      // The length of this list becomes the size of the set. The four blank names of U give it a
      // size of 4 although status "u" marks its elements as unknown.
      std::vector<std::string> names;
    };
    // A set's number is its place in this list. The relations, the coefficients' argument lists
    // and the expected records all use these numbers, so a new set belongs at the end, and the
    // case of all sets, which expects -9 and the name D, then has to change too.
    const Set sets[] = {
        {"A", "n", "f", {"a1", "a2", "a3"}},
        {"B", "n", "f", {"a1", "a2"}},
        {"C", "n", "f", {"a1"}},
        {"T", "i", "f", {"t1", "t2", "t3"}},
        {"T2", "i", "f", {"t1", "t2"}},
        {"U", "n", "u", {"", "", "", ""}},
        {"ONE", "n", "f", {"o1"}},
        {"K", "n", "f", {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k10"}},
        {"D", "n", "f", {"d1", "d2", "d3", "d4", "d5"}},
    };
    // The sizes fit the model: nine sets, three subset relations and six files. The 8 given to
    // ALLWR is also the length of WRFLN that a test below compares as a whole vector.
    ALLST(tables, "p", 9, errmes);
    ALLSS(tables, "p", 3, errmes);
    ALLIG(tables, 10, errmes);
    ALLRIG(tables, 10, errmes);
    ALLFL(tables, 6, errmes);
    ALLWR(tables, 8, errmes);
    ALLTR(tables, 1, errmes);
    // The records are 12 long, the width to which each element name is padded before it is
    // written.
    const int store = open_test_unit("elements.bin", UnitForm::kDirectFormatted,
                                     UnitAccess::kCreate, 12);
    // The unit is kept in the shared words, and the destructor finds it there when it closes the
    // store.
    extra_statement_words().element_store_unit = store;
    // Counts element records over all sets together. ELAD is the record of a set's first name,
    // counted from 1: A takes records 1 to 3, so B starts at 4, C at 6, T at 7, and U takes 12 to
    // 15 with its blanks.
    int total = 0;
    for (const Set& s : sets) {
      const std::size_t k = static_cast<std::size_t>(tables.NUMST++);
      tables.STNM[k] = pad_text(s.name, 12);
      tables.STTP[k] = s.type;
      tables.STELST[k] = s.status;
      tables.SZUB[k] = static_cast<int>(s.names.size());
      tables.ELAD[k] = total + 1;
      for (const std::string& name : s.names) MRPTRC(store, ++total, pad_text(name, 12), errmes);
    }
    // Each pair is the smaller set and then the larger. C in A is deliberately absent as a pair:
    // it follows only through C in B (relation 2) and B in A (relation 1), which the case with two
    // subset relations needs.
    const int relations[][2] = {{2, 1}, {3, 2}, {5, 4}};
    for (const auto& r : relations) {
      const std::size_t k = static_cast<std::size_t>(tables.NUMSS++);
      tables.SSLTSN[k] = r[0];
      tables.SSBGSN[k] = r[1];
    }
    struct Coefficient {
      const char* name;
      const char* type;
      const char* assigned;
      std::vector<int> sets;
    };
    // As with the sets, the place in the list is the coefficient's number, which the expected
    // records and the token streams of the last test use directly.
    const Coefficient cs[] = {{"R2", "r", "a", {1, 2}},  {"RI", "i", "a", {1, 2, 8}},
                              {"MAP", "i", "a", {1}},    {"NONE", "r", "n", {1}},
                              {"SOME", "r", "s", {1}},   {"AWAY", "r", "a", {1}},
                              {"WIDE", "r", "a", {7, 8, 9}}, {"TT", "r", "a", {4}},
                              {"RU", "r", "a", {6}},     {"MAPU", "i", "a", {1}}};
    CoefficientTable& c = coefficients;
    // The argument sets of all coefficients lie one after another, counted from 1. R2 takes
    // entries 1 and 2, RI takes 3 to 5 and MAP takes 6; the -1 below turns the entry into a vector
    // index.
    int start = 1;
    for (const Coefficient& d : cs) {
      const std::size_t k = static_cast<std::size_t>(c.NUMCS++);
      c.names[k] = pad_text(d.name, 12);
      c.CSTP[k] = d.type;
      c.CSAS[k] = d.assigned;
      // NUMCS has already been raised here, so R2 gets 10, MAP 30 and TT 80. These are the last
      // arguments of coefficient_part in the expected records.
      c.CSPOS[k] = 10 * (c.NUMCS);
      c.argument_counts[k] = static_cast<int>(d.sets.size());
      c.argument_starts[k] = start;
      for (int s : d.sets) c.argument_sets[static_cast<std::size_t>(start++ - 1)] = s;
    }
    // The indices count from 0 and the set numbers from 1. Index 5 is AWAY, 2 is MAP and 9 is
    // MAPU, while the codomains 2 and 6 are the sets B and U.
    c.CSOW[5] = 1;
    c.CSMD[2] = c.CSMD[9] = 1;
    c.CSMC[2] = 2;
    c.CSMC[9] = 6;
    // The row gives the file number, so hout is 2 and hout2 is 6 in the expected records. The
    // columns are logical name, old or new, format and layout.
    const char* const files[6][4] = {{"hin", "old", "h", "row"}, {"hout", "new", "h", "row"},
                                     {"tout", "new", "t", "row"}, {"sso", "new", "t", "sso"},
                                     {"gms", "new", "g", "row"},  {"hout2", "new", "h", "row"}};
    for (std::size_t k = 0; k < 6; ++k) {
      store_text(tables.FLLNAM[k], files[k][0]);
      store_text(tables.FLTYP[k], files[k][1]);
      store_text(tables.FLFM[k], files[k][2]);
      store_text(tables.FLTOO[k], files[k][3]);
      // Only sso, at index 3, gets a comma here; the other files get a blank.
      store_text(tables.FLSPSP[k], k == 3 ? "," : " ");
    }
  }
  // The unit is looked up in a word that the next fixture overwrites. The tests therefore keep one
  // fixture alive at a time, and loops build theirs inside the body.
  ~WriteDisplayFixture() { unit_close(extra_statement_words().element_store_unit, false); }

  // Every statement of TEXT through MQPE3T, each in its new statement group.
  void run(const std::string& text) {
    const StatementStore& store = store_of(text, env.terminal);
    const int exs = open_test_unit("exs.bin", UnitForm::kUnformatted, UnitAccess::kCreate);
    start_extra_statements();
    // A fault in a statement is reported on the terminal and leaves errmes alone, so the loop goes
    // on to the later statements. It stops only when errmes holds an error.
    for (int i = 1; i <= store.NCM && !is_error(errmes); ++i) {
      const int cmend = start_statement(store, i);
      // The kind comes from the start of the stored text. Whatever does not begin with "xwrite" is
      // run as a display, so the texts here have to be one of the two.
      const bool write = stored_statement(store, i).rfind("xwrite", 0) == 0;
      // The group and its type must be in the tables before MQPE3T runs, since no group is passed
      // to it as an argument of its own.
      tables.IGTP[static_cast<std::size_t>(tables.NUMIG++)] = write ? "wr" : "ds";
      // Set again for each statement, so a fault does not carry over through this word. The loop
      // leaves all_ok alone, and that is the word the tests read for the outcome of the whole run.
      extra_statement_words().statement_ok = 1;
      MQPE3T("fx", write ? "wr" : "ds", exs, x, words, StatementAt{i, &store, cmend}, true,
             errmes);
    }
    // Read once after the loop, so records holds the groups of all statements in the order they
    // were written.
    records = records_on(exs);
  }
  std::string shown() const { return env.terminal.text(); }
};

// The record that opens each coded group. Because there is one per group, counting it gives the
// number of statements coded.
const std::string kHead = "    3t";
// The long name record of a write that gives no long name; the record is still written. Displays
// have no such record.
const std::string kNoLongName = long_name(" ");

}  // namespace

// Each case runs one statement on a fresh model, so its group is the first and the counters below
// start from nothing.
TEST(WriteDisplayStatement, EachFormGetsItsRecordGroup) {
  struct Case {
    const char* name;
    const char* text;
    // The whole group in order: the opening record, the type record, the main record, then for
    // writes the long name. Mappings have one more record ahead of the main one, with "c" for
    // BY_ELEMENTS and "i" for numbers. Statements with indices or elements as arguments end in a
    // record of integers.
    std::vector<std::string> want;
    // The value expected in CSRIG. A coefficient gives its number, as 3 for MAP, but MAP by
    // element names gives -1003. One set gives its number negated, -2 for B, and ALLSETS gives 0.
    int member;
  };
  // The first letter of main_start is 's' for a whole coefficient or set, 'c' when arguments are
  // written out over the coefficient's own sets, and 'S' when an index runs over a subset. Its
  // last number is the length of the long name: 8 for "Two sets" and 1 when there is none. In the
  // closing integers each argument has a place, 0 for an index and the element's position for an
  // element: R2(i,"a1") begins 0, 1 and R2(c,"A2") begins 0, 2, so "A2" is matched to a2 whatever
  // its case.
  const Case cases[] = {
      {"whole coefficient to a Header Array file",
       "xwrite R2 to file hout header \"ABCD\" longname \"Two sets\" ;",
       {kHead, type_record("wr", 1),
        coefficient_part(main_start('s', 1, {1, 2}, 2, 2, 'h', "ABCD", 8), "R2", "row", "", 'r',
                         10),
        long_name("Two sets")},
       1},
      {"indices over the coefficient's own sets",
       "xwrite (all,i,A)(all,j,B) R2(i,j) to file hout header \"R2IJ\" ;",
       {kHead, type_record("wr", 1),
        coefficient_part(main_start('c', 1, {1, 2}, 2, 2, 'h', "R2IJ", 1), "R2", "row", "", 'r',
                         10),
        kNoLongName, Bytes{}.ints({0, 0, 0}).s},
       1},
      {"an index two subset relations below its set",
       "xwrite (all,c,C)(all,j,B) R2(c,j) to file hout header \"R2CJ\" ;",
       {kHead, type_record("wr", 1),
        coefficient_part(main_start('S', 1, {1, 2}, 2, 2, 'h', "R2CJ", 1), "R2", "row", "", 'r',
                         10),
        kNoLongName, Bytes{}.ints({0, 0, 3, 2, 2, 0, 2, 2, 1, 0}).s},
       1},
      {"an element beside such an index",
       "xwrite (all,c,C) R2(c,\"A2\") to file hout header \"R2C2\" ;",
       {kHead, type_record("wr", 1),
        coefficient_part(main_start('S', 1, {1, 2}, 2, 2, 'h', "R2C2", 1), "R2", "row", "", 'r',
                         10),
        kNoLongName, Bytes{}.ints({0, 2, 3, 2, 2, 0, 2, 2, 1, 0}).s},
       1},
      {"an index over an intertemporal subset",
       "xwrite (all,t,T2) TT(t) to file hout header \"TT2\" ;",
       {kHead, type_record("wr", 1),
        coefficient_part(main_start('S', 8, {4}, 2, 2, 'h', "TT2", 1), "TT", "row", "", 'r', 80),
        kNoLongName, Bytes{}.ints({0, 5, -1, 1, 3, 0}).s},
       8},
      {"a set mapping by element names",
       "xwrite (by_elements) MAP to file hout header \"MAPE\" ;",
       {kHead, type_record("wm", 1), Bytes{}.t("c", 1).i(3).t("MAP", 12).ints({1, 2, 1}).s,
        coefficient_part(main_start('s', 3, {1}, 2, 2, 'h', "MAPE", 1), "MAP", "row", "", 'i',
                         30),
        kNoLongName},
       -1003},
      {"a set mapping by element numbers", "xwrite MAP to file hout header \"MAPI\" ;",
       {kHead, type_record("wm", 1), Bytes{}.t("i", 1).i(3).t("MAP", 12).ints({1, 2, 1}).s,
        coefficient_part(main_start('s', 3, {1}, 2, 2, 'h', "MAPI", 1), "MAP", "row", "", 'i',
                         30),
        kNoLongName},
       3},
      {"one set", "xwrite (set) B to file hout header \"SETB\" ;",
       {kHead, type_record("wr", 1), set_part(main_start('s', -2, {}, 2, 2, 'h', "SETB", 1), 's', "B"),
        kNoLongName},
       -2},
      {"all sets", "xwrite (ALLSETS) to file hout2 ;",
       {kHead, type_record("wr", 1), set_part(main_start('s', -9, {}, 6, 6, 'h', "xXaS", 1), 'S', "D"),
        kNoLongName},
       0},
      {"the terminal", "xwrite R2 to terminal ;",
       {kHead, type_record("wr", 1),
        coefficient_part(main_start('s', 1, {1, 2}, -1, -1, 't', "    ", 1), "R2", "???", "",
                         'r', 10),
        kNoLongName},
       1},
      {"a text file", "xwrite R2 to file tout ;",
       {kHead, type_record("wr", 1),
        coefficient_part(main_start('s', 1, {1, 2}, 3, 3, 't', "    ", 1), "R2", "row", "", 'r',
                         10),
        kNoLongName},
       1},
      {"a display without quantifiers", "xdisplay R2 ;",
       {kHead, type_record("ds", 1),
        coefficient_part(main_start('s', 1, {1, 2}, 0, -2456, '?', "    ", 1), "R2", "???", "",
                         'r', 10)},
       1},
      {"a display of a part with its label", "xdisplay (all,i,A) R2(i,\"a1\") #Part# ;",
       {kHead, type_record("ds", 1),
        coefficient_part(main_start('c', 1, {1, 2}, 0, 0, ' ', "    ", 1), "R2", "???", "Part",
                         'r', 10),
        Bytes{}.ints({0, 1, 0}).s},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDisplayFixture f;
    f.run(c.text);
    // Shows the terminal text on failure, since that is where a refused statement explains itself.
    ASSERT_EQ(f.errmes, private_errmes()) << f.shown();
    // Has to stop the case on a mismatch, because the loop below indexes both vectors by the
    // wanted count.
    ASSERT_EQ(f.records.size(), c.want.size()) << f.shown();
    for (std::size_t k = 0; k < c.want.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(f.records[k], c.want[k]);
    }
    // Counts groups and not single records: it is 1 whether the group has three records or five.
    EXPECT_EQ(f.records_written, 1);
    EXPECT_EQ(f.tables.NCSRIG[0], 1);
    EXPECT_EQ(f.csrig_used, 1);
    EXPECT_EQ(f.tables.CSRIG[0], c.member);
  }
}

TEST(WriteDisplayStatement, WritesJoinTheWriteListAndDisplaysAreCounted) {
  WriteDisplayFixture f;
  // Three writes and one display in between. The display adds no entry to the write list, so files
  // 2, 6 and -1 for the terminal stand next to each other and the five unused places stay 0.
  f.run("xwrite R2 to file hout header \"r2\" ;\nxdisplay R2 ;\nxwrite (allsets) to file hout2 ;\n"
        "xwrite R2 to terminal ;\n");
  ASSERT_EQ(f.errmes, private_errmes()) << f.shown();
  EXPECT_EQ(f.tables.NUMWR, 3);
  EXPECT_EQ(f.tables.WRFLN, (std::vector<int>{2, 6, -1, 0, 0, 0, 0, 0}));
  // The header keeps the case it was typed in and is padded to four characters. ALLSETS supplies a
  // header of its own, and the terminal gets blanks.
  EXPECT_EQ(f.tables.WRHD[0], "r2  ");
  EXPECT_EQ(f.tables.WRHD[1], "xXaS");
  EXPECT_EQ(f.tables.WRHD[2], "    ");
  EXPECT_EQ(f.display_count, 1);
  // Writes and displays share this list, one entry for each statement here, so it reaches 4 while
  // NUMWR stays at 3.
  EXPECT_EQ(f.csrig_used, 4);
}

TEST(WriteDisplayStatement, SpreadsheetFileTakesTheSecondLongArgument) {
  // WIDE runs over sets of 1, 10 and 5 elements: lines as long as the second longer than 1.
  WriteDisplayFixture f;
  f.run("xwrite WIDE to file sso ;");
  ASSERT_EQ(f.errmes, private_errmes()) << f.shown();
  // Index 3 is file 4, sso. ONE is passed over for its single element, K with 10 is the first long
  // argument, and D with 5 is the second, which gives the value.
  EXPECT_EQ(f.tables.FLRLS[3], 5);
}

// Each case ends in a faulty statement. Where a fault depends on what came before, such as a
// header used twice or a file closed to further writes, sound statements lead up to it.
TEST(WriteDisplayStatement, FaultsAreReportedAgainstTheStatement) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> shown;  // message lines in order
    // Left at 0 when the fault is in the only statement. The groups coded before a fault stay on
    // the unit, so a case with earlier sound statements gives their number.
    std::size_t coded = 0;           // sound statements coded before the fault
  };
  const Case cases[] = {
      {"display qualifier", "xdisplay (set) R2 ;",
       {"  %% Syntax error in Command file statement number 1 near",
        "  Looking for a quantifier or a coefficient name."}},
      {"unknown set", "xwrite (set) NOSET to terminal ;", {"  Unknown set."}},
      {"set of unknown elements", "xwrite (set) U to file hout header \"SETU\" ;",
       {"  The elements of this set have not been specified."}},
      {"unknown coefficient", "xdisplay NOSUCH ;", {"  Unknown coefficient."}},
      {"not a mapping", "xwrite (by_elements) R2 to file hout header \"X1\" ;",
       {"  Only set mappings can be read/written BY_ELEMENTS."}},
      {"codomain unknown", "xwrite (by_elements) MAPU to file hout header \"X2\" ;",
       {"  Elements of codomain set \"U\" are not known.",
        "   Hence cannot read/write values of mapping BY_ELEMENTS."}},
      {"mapping with a quantifier",
       "xwrite (by_elements) (all,i,A) MAP(i) to file hout header \"X3\" ;",
       {"  No ALL quantifiers are allowed when writing",
        "   values of a set mapping BY_ELEMENTS."}},
      {"part of a mapping by element names",
       "xwrite (by_elements) MAP(\"a1\") to file hout header \"X5\" ;",
       {"  No arguments are allowed when writing", "   values of a set mapping BY_ELEMENTS."}},
      {"integer write of three dimensions", "xwrite RI to file hout header \"RI\" ;",
       {"  Writes only allowed from integer coefficients of at most 2 dimensions."}},
      {"integer display of three dimensions", "xdisplay RI ;",
       {"  Displays only allowed of integer coefficients of at most 2 dimensions."}},
      {"no values", "xdisplay NONE ;",
       {"  Coefficient 'NONE' cannot be written or displayed in an \"extra\"",
        "   statement since no values have been assigned to it."}},
      {"not in memory", "xwrite AWAY to terminal ;",
       {"  Coefficient 'AWAY' cannot be written or displayed in an \"extra\"",
        "   statement since it is not in memory."}},
      {"set with a quantifier", "xwrite (all,i,A) (set) B to file hout header \"X4\" ;",
       {"  No quantifiers are allowed when writing a set."}},
      {"all sets after a quantifier", "xwrite (all,i,A) (allsets) to file hout2 ;",
       {"  No quantifiers are allowed when writing a set."}},
      {"bad qualifier", "xwrite (sets) B to terminal ;",
       {"  Expecting a WRITE qualifier SET/ALLSETS/BY_ELEMENTS."}},
      {"qualifier not closed", "xwrite (set B to terminal ;",
       {"  Expecting ')' to end WRITE qualifier SET."}},
      {"write after all sets",
       "xwrite (allsets) to file hout2 ;\nxwrite R2 to file hout2 header \"R2\" ;",
       {"  Cannot write again to this file since is an.",
        "   an earlier WRITE(ALLSETS) to this file."},
       1},
      {"all sets after a write",
       "xwrite R2 to file hout2 header \"R2\" ;\nxwrite TT to file hout2 header \"TT\" ;\n"
       "xwrite (allsets) to file hout2 ;",
       // one report per earlier write to the file
       {"  Cannot WRITE(ALLSETS) to this file since is", "   an earlier write to this same file.",
        "  Cannot WRITE(ALLSETS) to this file since is", "   an earlier write to this same file."},
       2},
      {"quantifier to a GAMS file", "xwrite (all,i,A) R2(i,\"a1\") to file gms ;",
       {"  No ALL quantifiers are allowed in WRITEs to a GAMS file."}},
      {"GAMS file over unknown elements", "xwrite RU to file gms ;",
       {"  Elements have not been specified for the set 'U' over",
        "   which one of the arguments of the coefficient 'RU' range."}},
      {"header used twice in two cases",
       "xwrite R2 to file hout header \"abcd\" ;\nxwrite TT to file hout header \"ABCD\" ;",
       {"  Header 'ABCD' has already been used on the WRITE file with",
        "   logical name 'hout'."},
       1},
      {"second information", "xdisplay R2 #one# #two# ;",
       {"  More than one lot of information given.  All but the first are ignored."}},
      {"display misfit", "xdisplay R2 to ;", {"  Expected information or ';'."}},
      {"write misfit", "xwrite R2 to terminal header ;",
       {"  Expected information, ';' or 'LONGNAME'."}},
      {"all sets to the terminal", "xwrite (allsets) to terminal ;",
       {"  Header Array file required here."}},
      {"all sets to a text file", "xwrite (allsets) to file tout ;",
       {"  Header Array file expected."}},
      {"all sets misfit", "xwrite (allsets) to file hout2 longname \"x\" ;",
       {"  Expected labelling information or ';'.",
        "  (Neither header nor long name allowed here.)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDisplayFixture f;
    f.run(c.text);
    // A fault of the statement's text is not an error of the program: errmes keeps its resting
    // value, and the fault shows in all_ok and on the terminal.
    EXPECT_EQ(f.errmes, private_errmes()) << f.shown();
    EXPECT_EQ(extra_statement_words().all_ok, 0);
    EXPECT_EQ(std::count(f.records.begin(), f.records.end(), kHead),
              static_cast<std::ptrdiff_t>(c.coded));
    // The box frames internal errors, as the last test here expects it. It must not appear for a
    // mistake in a statement.
    EXPECT_EQ(f.shown().find(kBoxLine), std::string::npos) << f.shown();
    // Each search starts where the line before was found, which checks the order too. For ALLSETS
    // after two writes the third line is sought from the second onwards, so it needs a second
    // report and cannot match the first one again.
    std::size_t at = 0;
    for (const std::string& line : c.shown) {
      SCOPED_TRACE(line);
      // The added line end makes the message finish there, so a longer line with the same
      // beginning does not match.
      at = f.shown().find(line + "\n", at);
      ASSERT_NE(at, std::string::npos) << f.shown();
    }
  }
}

TEST(WriteDisplayStatement, LaterSoundStatementIsCountedButNotCoded) {
  WriteDisplayFixture f;
  // The first statement fails on its coefficient, and the two after it are sound. They are still
  // checked and counted, but the run no longer codes anything.
  f.run("xwrite NOSUCH to terminal ;\nxwrite R2 to file hout header \"R2\" ;\nxdisplay R2 ;");
  EXPECT_EQ(f.errmes, private_errmes());
  // The faulty write is counted as well, which makes 2.
  EXPECT_EQ(f.tables.NUMWR, 2);
  EXPECT_EQ(f.display_count, 1);
  // The second write names hout, file 2, but its place in the list stays 0 because the file is
  // entered only for statements that are coded.
  EXPECT_EQ(f.tables.WRFLN[1], 0);
  EXPECT_EQ(f.csrig_used, 0);
  EXPECT_TRUE(f.records.empty());
  EXPECT_EQ(f.records_written, 0);
}

// A warning differs from a fault in both directions: it comes back in errmes, marked "W-", and it
// leaves all_ok at 1 so that the group is written.
TEST(WriteDisplayStatement, SomeValuesOnlyIsAWarningAndTheStatementIsCoded) {
  WriteDisplayFixture f;
  f.run("xdisplay SOME ;");
  // errmes has a fixed length, so the wanted text is padded before the comparison.
  EXPECT_EQ(f.errmes, pad_text("W-Only some values assigned to coefficient in \"extra\" "
                               "write/display",
                               kErrmesLength));
  EXPECT_NE(f.shown().find("  %%Warning. Only some values have been assigned to coefficient\n"
                           "  'SOME' which is being written or displayed in an \"extra\" "
                           "statement.\n"),
            std::string::npos)
      << f.shown();
  EXPECT_EQ(f.shown().find("Semantic error"), std::string::npos);
  // The same three records as any plain display: opening, type and main record.
  EXPECT_EQ(f.records.size(), 3u);
  EXPECT_EQ(extra_statement_words().all_ok, 1);
}

// Hands token streams straight to MRCD3T, without the checker. A malformed stream is then a fault
// of the program, so it comes back as an "E-" message in errmes and prints the box, unlike the
// faults of statement text above.
TEST(WriteDisplayStatement, StreamsTheCheckerNeverCodesAreInternalErrors) {
  // One token: its type, a number, and a text that only the "op" tokens fill here. Numbers refer
  // to the fixture's model, and -2 in an "ar" token stands for set 2, as in the CSRIG entry of a
  // written set.
  struct Token {
    const char* tktp;
    int value;
    const char* text;
  };
  struct Case {
    const char* name;
    const char* igtype;
    std::vector<Token> tokens;
    const char* error;
  };
  // Each stream breaks one rule. A begin operator must come first, a display takes no set, a write
  // needs an "ln" token before EWRIT, and an index must be opened by ALL. In the last case the
  // index runs over set 6, U, while TT (8) takes T, and no relation leads from U to T.
  const Case cases[] = {
      {"no begin operator", "wr", {{"ar", 1, ""}}, "E-Expected begin operator"},
      {"display of a set", "ds", {{"op", 0, "BDISP"}, {"ar", -2, ""}, {"op", 0, "EDISP"}},
       "E-Unexpected CSNO"},
      {"write without its file", "wr", {{"op", 0, "BWRIT"}, {"ar", 1, ""}, {"op", 0, "EWRIT"}},
       "E-Expecting a logical file name"},
      {"stream ends early", "wr", {{"op", 0, "BWRIT"}, {"ar", 1, ""}, {"ln", -1, ""}},
       "E-Expected end operator"},
      {"index without its quantifier", "wr",
       {{"op", 0, "BWRIT"}, {"rv", 1, ""}, {"in", 1, ""}, {"in", 2, ""}, {"ln", -1, ""},
        {"op", 0, "EWRIT"}},
       "E-Index not active"},
      {"index over a set that is no subset", "wr",
       {{"op", 0, "BWRIT"}, {"op", 0, "ALL"}, {"in", 1, ""}, {"st", 6, ""}, {"rv", 8, ""},
        {"in", 1, ""}, {"op", 0, "EALL"}, {"ln", -1, ""}, {"op", 0, "EWRIT"}},
       "E-Expect subset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDisplayFixture f;
    std::vector<std::string> cells(kWriteDisplayCells, "    ");
    TokenCells stream{kWriteDisplayCells, 0, cells};
    for (const Token& t : c.tokens) append_token(stream, t.tktp, t.value, t.text, f.errmes);
    // Makes sure the stream itself was built, so that the error checked below can only come from
    // MRCD3T.
    ASSERT_EQ(f.errmes, private_errmes());
    const int exs = open_test_unit("exs.bin", UnitForm::kUnformatted, UnitAccess::kCreate);
    // The cells in use are 1 to stream.used; the rest of the vector is blank and not part of the
    // statement.
    MRCD3T(1, exs, c.igtype, StatementCells{cells, 1, stream.used}, std::string(80, ' '), f.x,
           f.errmes);
    EXPECT_EQ(f.errmes, pad_text(c.error, kErrmesLength));
    EXPECT_NE(f.shown().find(kBoxLine), std::string::npos);
    EXPECT_NE(f.shown().find("(ERROR RETURN FROM ROUTINE: MRCD3T)"), std::string::npos);
    // The refusal has to come before anything is written, or a reader of the unit would meet an
    // incomplete group.
    EXPECT_TRUE(records_on(exs).empty());
  }
}
