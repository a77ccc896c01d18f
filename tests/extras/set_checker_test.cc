/*
 * Runs whole xset statements through the set checker and compares what it leaves behind: entry 10
 * of the set table, the values handed on for the set's record, the subsets a set expression
 * implies and the names added to the element store. A fixture made anew for each case supplies
 * nine known sets and three subsets; check_set does the work and the tests then read the fixture's
 * fields. A faulty statement must show its reports and leave nine sets. Passing the largest count
 * of names is different: it also sets errmes and keeps the old total.
 */
#include "extras/set_checker.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "extras/set_statement_fixture.h"
#include "run/text/text_primitives.h"

namespace {

TEST(SetChecker, EntersEachSoundForm) {
  struct Case {
    const char* text;
    int size;
    const char* type;
    const char* status;
    char source;
    // For an intertemporal set a coefficient is paired with an offset: p[N - 1] is coefficient 1
    // with offset -1, and p[10] is coefficient 0 with offset 10. A set expression uses the same
    // fields otherwise: both coefficients hold -100, -110 or -120 for complement, union or
    // intersection, and the offsets hold the numbers of the two operand sets. A set with neither
    // has -1 in both coefficients.
    int coefficient, start, end, start_offset, end_offset;
    const char* stem;
    std::vector<std::string> names;
    // The defaults are what a statement without READ ELEMENTS must leave: no file and a header of
    // four blanks. The other cases can therefore omit both fields.
    int file = 0;  // READ ELEMENTS: the logical file and header
    const char* header = "    ";
  };
  // With fixed ends the size is the end offset less the start offset plus one: p[0] to p[10] gives
  // 11 and p[-2] to P[3] gives 6. When an end depends on a coefficient, as in p[0] to p[N], the
  // MAXIMUM SIZE of 20 is kept and the source letter becomes 'i'. In a range of names the digits
  // given set the width, so a8 - a10 makes a9 while a08 - a10 makes a09. Among the known sets, A
  // holds x, y and z, and D holds z and w, so their union has four names and not five.
  const Case cases[] = {
      {"xset s SIZE 3 ;", 3, "n", "u", 'f', 0, -1, -1, 0, 0, "", {}},
      // The longest size (nine digits) and the longest name (twelve characters).
      {"xset s SIZE 100000000 ;", 100000000, "n", "u", 'f', 0, -1, -1, 0, 0, "", {}},
      {"xset TWELVECHARSX (a1, a2) ;", 2, "n", "f", 'f', 0, -1, -1, 0, 0, "", {"a1", "a2"}},
      {"xset s # info # (x, a1 - a3, y) ;", 5, "n", "f", 'f', 0, -1, -1, 0, 0, "",
       {"x", "a1", "a2", "a3", "y"}},
      {"xset s (a8 - a12) ;", 5, "n", "f", 'f', 0, -1, -1, 0, 0, "",
       {"a8", "a9", "a10", "a11", "a12"}},
      {"xset s (a08 - a10) ;", 3, "n", "f", 'f', 0, -1, -1, 0, 0, "", {"a08", "a09", "a10"}},
      {"xset s (c1 - c3) ;", 3, "n", "f", 'f', 0, -1, -1, 0, 0, "", {"c1", "c2", "c3"}},
      // A range made without leading zeros, or with them, does not make the name listed after it.
      {"xset s (a8 - a10, a09) ;", 4, "n", "f", 'f', 0, -1, -1, 0, 0, "",
       {"a8", "a9", "a10", "a09"}},
      {"xset s (a08 - a10, a9) ;", 4, "n", "f", 'f', 0, -1, -1, 0, 0, "",
       {"a08", "a09", "a10", "a9"}},
      {"xset s () ;", 0, "n", "f", 'f', 0, -1, -1, 0, 0, "", {}},
      {"xset s SIZE n ;", 0, "n", "u", 'c', 1, -1, -1, 0, 0, "", {}},
      {"xset s MAXIMUM SIZE 4 SIZE N ;", 4, "n", "u", 'c', 1, -1, -1, 0, 0, "", {}},
      {"xset (Intertemporal) s SIZE 11 (p[0] - p[10]) ;", 11, "i", "i", 'f', 0, 0, 0, 0, 10,
       "p", {}},
      {"xset (intertemporal) s MAXIMUM SIZE 20 (p[0] - p[N]) ;", 20, "i", "i", 'i', 0, 0, 1, 0,
       0, "p", {}},
      {"xset (intertemporal) s MAXIMUM SIZE 6 (p[-2] - P[3]) ;", 6, "i", "i", 'f', 0, 0, 0, -2,
       3, "p", {}},
      {"xset (intertemporal) s SIZE 1 (p[N - 1]) ;", 1, "i", "i", 'f', 0, 1, 1, -1, -1, "p", {}},
      {"xset c = A - B ;", 2, "n", "f", 'C', 0, -100, -100, 1, 2, "", {"x", "z"}},
      {"xset u = A UNION D ;", 4, "n", "f", 'U', 0, -110, -110, 1, 3, "", {"x", "y", "z", "w"}},
      {"xset i = A INTERSECT D ;", 1, "n", "f", 'I', 0, -120, -120, 1, 3, "", {"z"}},
      {"xset c = UNKN - UNKN ;", 5, "n", "u", 'C', 0, -100, -100, 4, 4, "", {}},
      {"xset s READ ELEMENTS FROM FILE basedata HEADER \"ZONM\" ;", 0, "n", "r", 'e', 0, -1, -1,
       0, 0, "", {}, 1, "ZONM"},
      {"xset s SIZE 5 read elements from file BASEDATA header \"ZONM\" ;", 5, "n", "r", 'f', 0,
       -1, -1, 0, 0, "", {}, 1, "ZONM"},
      {"xset s MAXIMUM SIZE 9 Read Elements From File basedata Header \"ZONM\" ;", 9, "n", "r",
       'e', 0, -1, -1, 0, 0, "", {}, 1, "ZONM"},
      {"xset s21 maximum maximum size 3 read elements from file basedata header \"ZONM\" ;", 3,
       "n", "r", 'e', 0, -1, -1, 0, 0, "", {}, 1, "ZONM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetStatementFixture f;
    f.check_set(c.text);
    EXPECT_FALSE(is_error(f.errmes)) << f.errmes;
    // ASSERT leaves the whole test, not just this case, when it fails. The checks below would
    // otherwise compare an entry 10 that was never made.
    ASSERT_TRUE(f.sound()) << f.env.terminal.text();
    EXPECT_EQ(f.eot, 0);
    // The fixture starts with nine sets, so the new one must be number 10, and out.set has to
    // agree with it.
    ASSERT_EQ(f.tables.NUMST, 10);
    EXPECT_EQ(f.out.set, 10);
    // Set 10 sits at index 9.
    const std::size_t k = 9;
    EXPECT_EQ(f.tables.SZUB[k], c.size);
    EXPECT_EQ(f.tables.STTP[k], c.type);
    EXPECT_EQ(f.tables.STELST[k], c.status);
    EXPECT_EQ(f.out.size_source, c.source);
    EXPECT_EQ(f.out.size_coefficient, c.coefficient);
    EXPECT_EQ(f.out.start_coefficient, c.start);
    EXPECT_EQ(f.out.end_coefficient, c.end);
    EXPECT_EQ(f.out.start_offset, c.start_offset);
    EXPECT_EQ(f.out.end_offset, c.end_offset);
    // An all-blank stem comes back from trimmed as one blank, hence the " " expected when the case
    // gives no stem.
    EXPECT_EQ(trimmed(f.out.stem), std::string(c.stem).empty() ? " " : c.stem);
    EXPECT_EQ(f.out.element_file, c.file);
    EXPECT_EQ(f.out.element_header, c.header);
    // Names are compared only for status "f", where the statement or its operand sets supply them.
    // Sets given by size alone, by intertemporal ends or by reading a file have no names in the
    // store at this point.
    if (std::string(c.status) == "f") {
      EXPECT_EQ(f.names_of(10), c.names);
    }
  }
}

// A set expression also records which sets lie inside which. A complement lies in its first
// operand, which gives one subset. Both operands of a union lie in the new set, and an
// intersection lies in both operands, so these give two each.
TEST(SetChecker, SetExpressionsDeclareTheirSubsets) {
  struct Case {
    const char* text;
    // The two lists run in parallel: small[s] is a subset of big[s]. For A UNION D they read 1 in
    // 10 and 3 in 10.
    std::vector<int> small, big;
    // 'e' where the element names are known. The complement of UNKN has no names to work with and
    // is marked 'C'.
    char kind;
  };
  const Case cases[] = {
      {"xset c = A - B ;", {10}, {1}, 'e'},
      {"xset c = UNKN - UNKN ;", {10}, {4}, 'C'},
      {"xset u = A UNION D ;", {1, 3}, {10, 10}, 'e'},
      {"xset i = A INTERSECT D ;", {10, 10}, {1, 3}, 'e'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetStatementFixture f;
    f.check_set(c.text);
    ASSERT_TRUE(f.sound()) << f.env.terminal.text();
    const int added = static_cast<int>(c.small.size());
    // Three subsets exist beforehand, so a union ends with five. Each added subset also makes one
    // entry in the IG table, which starts empty.
    EXPECT_EQ(f.tables.NUMSS, 3 + added);
    EXPECT_EQ(f.tables.NUMIG, added);
    EXPECT_EQ(f.out.last_subset, f.tables.NUMSS);
    EXPECT_EQ(f.out.subset_kind, c.kind);
    for (int s = 0; s < added; ++s) {
      // New subsets follow the three known ones, so the first is at index 3, while its IG entry is
      // at index s.
      EXPECT_EQ(f.tables.SSLTSN[static_cast<std::size_t>(3 + s)], c.small[static_cast<std::size_t>(s)]);
      EXPECT_EQ(f.tables.SSBGSN[static_cast<std::size_t>(3 + s)], c.big[static_cast<std::size_t>(s)]);
      EXPECT_EQ(f.tables.IGTP[static_cast<std::size_t>(s)], "ss");
    }
  }
}

// The first message line of each report shown: the line after the one that says where.
std::vector<std::string> first_message_lines(const SetStatementFixture& f) {
  std::vector<std::string> out;
  const std::vector<std::string>& lines = f.env.terminal.lines;
  // Written as k + 1 < size because the size is unsigned: with no lines at all, size - 1 would
  // wrap round to a huge number.
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    if (lines[k].find("character number") != std::string::npos) out.push_back(lines[k + 1]);
  }
  return out;
}

// The report of NAME used before in the same set; of the name itself when NAME is empty.
std::string used(const std::string& name = "") {
  const std::string which = name.empty() ? "This name" : "'" + name + "'";
  return " " + which + " has been used for an earlier element of this set.";
}

// Each statement must be refused by its reports alone: errmes stays free of error and the set
// table does not grow. Checking can go on after a fault, so one statement may give several
// reports; "xset 5s SIZE 0" is told off for both its name and its size.
TEST(SetChecker, RefusesFaultyStatements) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;  // message lines shown, in order, after the window
    // When false, the lines only have to be shown and other reports may stand beside them. When
    // true, a report that is missing, extra or out of order fails the case.
    bool every = false;              // the lines are the first lines of every report, in order
  };
  // A range is compared with the names before it by number: a02 in the list makes the a2 of a1 -
  // a5 a repeat. A single name after a range is compared by its spelling, which is why the sound
  // cases accept a09 after a8 - a10. In (a1 - a3 - a5) the reports of 'a2' and 'a3' show the
  // second range starting again from a1 and not from a3.
  const Case cases[] = {
      {"xset s ;", {"Looking for information, 'MAXIMUM', 'SIZE' or '('."}},
      {"xset s #i# ;", {"Expecting 'MAXIMUM', 'SIZE' or '('."}},
      {"xset s MAXIMUM SIZE 3 ;", {"Expecting 'SIZE <coef>' or 'READ ELEMENTS FROM ...'."}},
      {"xset s SIZE 0 ;", {" At present, size zero is not allowed."}},
      {"xset s SIZE 1234567890 ;", {" Set sizes are restricted to 9 characters."}},
      {"xset s SIZE 2.5 ;", {" Set sizes cannot contain a decimal point."}},
      {"xset abcdefghijklm SIZE 2 ;", {" Set names are restricted to 12 characters."}},
      {"xset 5s SIZE 0 ;",
       {" Set names must begin with a letter.", " At present, size zero is not allowed."}},
      {"xset a SIZE 2 ;", {" This has already been used as a set."}},
      {"xset (sideways) s SIZE 2 ;",
       {" Unexpected SET qualifier. Expected 'INTERTEMPORAL' or 'NON_INTERTEMPORAL'."}},
      {"xset s SIZE R ;", {" This is not an integer coefficient."}},
      {"xset s SIZE M ;", {" Set size coefficients must have no arguments."}},
      {"xset s SIZE V ;", {" Set size coefficients must be parameters."}},
      {"xset s SIZE Q ;", {" Unknown coefficient."}},
      {"xset s SIZE H ;",
       {" Coefficient 'H' cannot be used in the definition of",
        "  an \"extra\" set since it is not in memory."}},
      {"xset s (a1 - a010) ;",
       {" Digits before and after the common stem do not match.",
        "   Expected 'a1 - a10' or 'a01 - a10'"}},
      {"xset s (a10 - a9) ;",
       {" After the common stem, expected first integer to be less than the second."}},
      {"xset s (c1 - c1) ;",
       {" After the common stem, expected first integer to be less than the second."}},
      {"xset s (c3 - c1) ;",
       {" After the common stem, expected first integer to be less than the second."}},
      {"xset s (a1 - b3) ;", {" Element names before and after this have no common stem."}},
      {"xset s (ab - ab1) ;",
       {" Expected at least one digit after common stem in names before and after this."}},
      {"xset s (a1x - a2) ;",
       {" Expected digits only after common stem in names before and after this."}},
      {"xset s (a1 - a1234567890) ;",
       {" Integers in \"extra\" statements are restricted to 9 digits."}},
      {"xset s (a3, a1 - a4) ;", {" 'a3' has been used for an earlier element of this set."}},
      {"xset s (a1 - a2 - a3) ;", {" 'a2' has been used for an earlier element of this set."}},
      {"xset s (a1 - a3 - a5) ;",
       {" 'a2' has been used for an earlier element of this set.",
        " 'a3' has been used for an earlier element of this set."}},
      {"xset s (abc, ABC) ;", {" This name has been used for an earlier element of this set."}},
      // Earlier names are found by their stem in any case and by their number, and reported
      // in the order given, however long the list before them.
      {"xset s (A4, a02, b1, a1 - a5) ;",
       {" 'a4' has been used for an earlier element of this set.",
        " 'a2' has been used for an earlier element of this set."}},
      {"xset s (a1 - a3, A2) ;", {" This name has been used for an earlier element of this set."}},
      // The range's bounds differ in their digits; the names have nine closing digits.
      {"xset s (a1 - a12, a11) ;", {used()}, true},
      {"xset s (a123456789, a123456788 - a123456790) ;", {used("a123456789")}, true},
      {"xset s (a123456788 - a123456790, a123456789) ;", {used()}, true},
      // Ranges that overlap: each name reported once, in the order of the list.
      {"xset s (a1 - a5, a3 - a8) ;", {used(), used("a4"), used("a5")}, true},
      {"xset s (a01 - a05, a03 - a08) ;", {used(), used("a04"), used("a05")}, true},
      {"xset s (a1 - a3, a5 - a8, a2 - a9) ;",
       {used(), used("a3"), used("a5"), used("a6"), used("a7"), used("a8")}, true},
      {"xset s (a, ) ;", {"Expecting a set element name [or \")\" if defining empty set]."}},
      {"xset (intertemporal) s SIZE 10 (p[0] - p[10]) ;",
       {" Number of elements 11 does not agree with set size 10 specified."}},
      {"xset (intertemporal) s SIZE 20 (p[0] - p[N]) ;",
       {" Set size fixed but not a fixed number of elements.",
        "  [ Use 'MAXIMUM SIZE', not 'SIZE'. ]"}},
      {"xset (intertemporal) s MAXIMUM SIZE 20 (p[0] - p[10]) ;",
       {" The fixed number 11 of elements does not agree with the",
        "  MAXIMUM SIZE 20 specified. [ Use just 'SIZE', not 'MAXIMUM SIZE'. ]"}},
      {"xset (intertemporal) s SIZE 2 (p[0] - q[1]) ;",
       {" Intertemporal elements stems are different."}},
      {"xset (intertemporal) s SIZE 2 (p[2 + N]) ;",
       {"Expecting ']' as part of intertemporal element specification."}},
      {"xset (intertemporal) s SIZE 2 (p[1234567890]) ;",
       {" Integers in \"extra\" statements are restricted to 9 digits."}},
      {"xset (intertemporal) s SIZE 2 (periods[0] - periods[1]) ;",
       {" Intertemporal element stem names are restricted to 6 characters."}},
      {"xset (intertemporal) s SIZE 2 ;", {"Expecting '(', ';' or 'READ ELEMENTS FROM ...'."}},
      {"xset c = A + B ;", {"Expecting '-' aspart of set complement statement."}},
      {"xset c = A - D ;", {" Set 'D' is not a subset of set 'A'."}},
      {"xset c = A - E ;", {" Element 'q' of set 'E' is not in set 'A'."}},
      {"xset c = A - UNKN ;",
       {" Sets in set complement statements must have element names.",
        "   But this set 'UNKN' has unknown elements."}},
      {"xset c = A UNION UNKN ;",
       {" Sets in set union/intersect statements must have element names.",
        "   But this set 'UNKN' has unknown elements."}},
      {"xset c = UNKN INTERSECT A ;",
       {" Sets in set union/intersect statements must have element names.",
        "   But the earlier set 'UNKN' has unknown elements."}},
      {"xset i = B INTERSECT D ;", {" This intersection set has no elements."}},
      {"xset c = T - T2 ;",
       {" Intertemporal sets are not allowed in SET statements",
        "  of the form \"set1 = set2 -/UNION/INTERSECT set3\"."}},
      {"xset (intertemporal) c = A - B ;",
       {" The set qualifier 'INTERTEMPORAL' is not allowed in SET",
        "  statements of the form \"set1 = set2 -/UNION/INTERSECT set3\"."}},
      {"xset s READ ELEMENT FROM FILE basedata HEADER \"ZONM\" ;", {" Expecting 'ELEMENTS'."}},
      {"xset s READ ELEMENTS FILE basedata HEADER \"ZONM\" ;", {" Expecting 'FROM'."}},
      {"xset s READ ELEMENTS FROM TERMINAL ;", {" Header Array file required here."}},
      {"xset s READ ELEMENTS FROM FILE basedata ;",
       {" Header not specified but file is Header Array file."}},
      {"xset s READ ELEMENTS FROM FILE zonetext HEADER \"ZONM\" ;",
       {" Header Array file expected.", " Header specified but file is not Header Array file."}},
      {"xset s READ ELEMENTS FROM FILE summary HEADER \"ZONM\" ;",
       {" Wrong file type to read from."}},
      {"xset s READ ELEMENTS FROM FILE nofile HEADER \"ZONM\" ;", {" Unknown logical file."}},
      {"xset s READ ELEMENTS FROM FILE basedata HEADER \"ZONM\" now ;", {"Expecting ';'."}},
      {"xset s READ ELEMENTS FROM FILE basedata% HEADER \"ZONM\" ;",
       {" Unexpected character '%'."}},
      {"xset c = (all, j, A) ;",
       {" At present, sets defined by a condition are not",
        "  allowed in \"extra\" statements (that is, those on a Command file)."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetStatementFixture f;
    f.check_set(c.text);
    // A mistake in the statement must not look like a failure of the program; that is kept for the
    // count test below.
    EXPECT_FALSE(is_error(f.errmes)) << f.errmes;
    EXPECT_FALSE(f.sound());
    // Still the nine sets of the fixture, even when the fault came late, as with a word between
    // the header and the semicolon.
    EXPECT_EQ(f.tables.NUMST, 9);
    for (const std::string& line : c.lines) EXPECT_TRUE(f.showed(line)) << f.env.terminal.text();
    if (c.every) {
      std::vector<std::string> want;
      // This comparison is exact, and the terminal shows each message with one more blank in front
      // than the case gives.
      for (const std::string& line : c.lines) want.push_back(" " + line);
      EXPECT_EQ(first_message_lines(f), want) << f.env.terminal.text();
    }
  }
}

// Element names are counted in 4-byte integers: the names already in the
// store, those the statement lists and those its ranges make. A name that
// would pass the count is refused. The store file is sparse, so that names
// can be written at the last numbers a count holds.
TEST(SetChecker, RefusesMoreElementNamesThanACountHolds) {
  struct Case {
    const char* text;
    int stored;                      // names already in the store
    std::vector<std::string> names;  // those of the new set; empty when refused
  };
  // Accepted and refused cases differ by one name. Five names after INT_MAX - 5 end exactly on
  // INT_MAX and pass; after INT_MAX - 4 they would need one number more. With x and y there are
  // seven names, so the edge moves to INT_MAX - 7. The last case puts the range first, so that the
  // single names after it are the ones that pass the limit.
  const Case cases[] = {
      {"xset s (a1 - a5) ;", INT_MAX - 5, {"a1", "a2", "a3", "a4", "a5"}},
      {"xset s (a1 - a5) ;", INT_MAX - 4, {}},
      {"xset s (a1 - a5) ;", INT_MAX, {}},
      {"xset s (x, y, a1 - a5) ;", INT_MAX - 7, {"x", "y", "a1", "a2", "a3", "a4", "a5"}},
      {"xset s (x, y, a1 - a5) ;", INT_MAX - 6, {}},
      {"xset s (a1 - a5, x, y) ;", INT_MAX - 6, {}},
  };
  for (const Case& c : cases) {
    // Several cases share the same text, so the trace adds the stored count to tell them apart.
    SCOPED_TRACE(std::string(c.text) + " after " + std::to_string(c.stored));
    SetStatementFixture f;
    // The store must be filled before the statement is checked, because the new names are numbered
    // on from this total.
    f.store_holds(c.stored);
    f.check_set(c.text);
    if (!c.names.empty()) {
      EXPECT_FALSE(is_error(f.errmes)) << f.errmes;
      ASSERT_TRUE(f.sound()) << f.env.terminal.text();
      // The accepted cases are chosen to use up the count to its last number.
      EXPECT_EQ(f.element_total, INT_MAX);
      EXPECT_EQ(f.names_of(10), c.names);
      continue;
    }
    EXPECT_EQ(trimmed(f.errmes), "E-Too many element names");
    EXPECT_TRUE(f.showed(" %% The sets would have more than 2147483647 element names."))
        << f.env.terminal.text();
    // No part of the refused set may stay counted. In (x, y, a1 - a5) after INT_MAX - 6, x and y
    // would still fit, yet the total must be the one from before the statement.
    EXPECT_EQ(f.element_total, c.stored);
    EXPECT_EQ(f.tables.NUMST, 9);
  }
}

}  // namespace
