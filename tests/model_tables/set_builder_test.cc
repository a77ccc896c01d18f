/*
 * Drives MQST, which builds one set from its statement records, and checks the size, the names,
 * the printed text and the error it leaves. A case fills a SetFields, statement() turns it into
 * the two records of a statement, and build() runs them in a SetWorld whose set 3 is still to be
 * built. The names of the sets share one element table, so building set 3 also moves the block of
 * set 4, which is why many tests look at set 4 afterwards. The count of placed names and the pass
 * switches live in pass_control(), which the SetWorld constructor resets. build_kept() runs
 * statements that follow each other on one unit and hands a SetPlaces from build to build.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model_tables/set_builder.h"
#include "set_test_world.h"

namespace settest {
namespace {

// Runs the set statement of RECORDS for set SETNO; returns the error text, trimmed.
std::string build(SetWorld& w, const Records& records, int setno = 3,
                  const std::string& caller = "mq", int fstpas = 0) {
  // Each call opens its records on a new unit, so the builder starts at the first of them.
  const int unit = w.statements(records);
  std::string errmes = hatest::errmes70();
  // The two fours are the room in the set table and the number of sets counted. The 3 is the
  // length of ICMEM, so a case that replaces ICMEM has to give three values.
  MQST(caller, unit, setno, 4, 4, w.SSZ, w.SZUB, w.STIST, w.ELAD, w.elements, 3, w.ICMEM, w.read,
       fstpas, 0, {}, static_cast<int>(w.SSMP.size()), w.SSMP, 4, w.SSMPST, w.SERSTY, errmes);
  return hatest::trimmed_text(errmes);
}

// A statement is two records, the group code first; MQST refuses the pair if the code is not st.
Records statement(const SetFields& f) { return {group_code("st"), set_record(f)}; }

// Starts from the defaults of SetFields and applies CHANGE. The parameter is a plain function
// pointer, so the lambdas in the table below must capture nothing.
SetFields with(void (*change)(SetFields&)) {
  SetFields f;
  change(f);
  return f;
}

TEST(SetBuilder, SizesAndElementNamesByTheirSource) {
  struct Case {
    const char* name;
    SetFields fields;
    std::vector<int> icmem;
    int size;
    std::vector<std::string> names;  // empty: the set gets no place
    int stist;
  };
  // The three values of icmem are the staged size, start and end, whatever coefficient numbers the
  // record names: szcn is 7 in the second case, yet the size 6 comes from the first value. Sets 1
  // and 2 hold a b c d e and b D, so the union that begins with set 2 gives b D a c e, with D kept
  // as set 2 spells it.
  const Case cases[] = {
      {"fixed size", with([](SetFields& f) { f.szub0 = 4; }), {0, 0, 0}, 4, {}, 0},
      {"size from a coefficient",
       with([](SetFields& f) { f.szst = 'c', f.szcn = 7; }), {6, 0, 0}, 6, {}, 0},
      {"union keeps the first operand's order",
       with([](SetFields& f) { f.szst = 'U', f.elst = 'U', f.iscomp = 'u', f.opst1 = 2, f.opst2 = 1; }),
       {0, 0, 0}, 5, {"b", "D", "a", "c", "e"}, 0},
      {"union with a later listed set",
       with([](SetFields& f) { f.szst = 'U', f.elst = 'U', f.iscomp = 'u', f.opst1 = 1, f.opst2 = 4; }),
       {0, 0, 0}, 7, {"a", "b", "c", "d", "e", "x", "y"}, 0},
      {"intersection, case ignored",
       with([](SetFields& f) { f.szst = 'I', f.elst = 'I', f.iscomp = 'i', f.opst1 = 1, f.opst2 = 2; }),
       {0, 0, 0}, 2, {"b", "d"}, 0},
      {"complement keeps the order of the first operand",
       with([](SetFields& f) { f.szst = 'C', f.elst = 'C', f.iscomp = 'c', f.opst1 = 1, f.opst2 = 2; }),
       {0, 0, 0}, 3, {"a", "c", "e"}, 0},
      {"stem and numbers",
       with([](SetFields& f) { f.type = 'i', f.szst = 'c', f.elst = 'i', f.stem = "p", f.iein = 2; }),
       {0, 0, 0}, 3, {"p[0]", "p[1]", "p[2]"}, 0},
      {"stem from coefficients with offsets",
       with([](SetFields& f) {
         // The staged values are added to the fixed ones: the start is -1 + 0 = -1 and the end is
         // 1 + 3 = 4, which makes six names. STIST keeps the start.
         f.type = 'i', f.szst = 'c', f.elst = 'i', f.stem = "t", f.isin = -1, f.iein = 1,
         f.iscn = 5, f.iecn = 6;
       }),
       {0, 0, 3}, 6, {"t[-1]", "t[0]", "t[1]", "t[2]", "t[3]", "t[4]"}, -1},
      {"range ending before its start is empty",
       with([](SetFields& f) { f.type = 'i', f.szst = 'c', f.elst = 'i', f.stem = "p", f.isin = 5, f.iein = 2; }),
       {0, 0, 0}, 0, {}, 5},
      {"a 12-character number form without brackets",
       with([](SetFields& f) {
         // The stem and six digits fill the 12 characters exactly; brackets would need 14. With
         // 10000 names the builder leaves the brackets out. The case lists just the first name.
         f.type = 'i', f.szst = 'c', f.elst = 'i', f.stem = "abcdef", f.isin = 100000,
         f.iein = 109999;
       }),
       {0, 0, 0}, 10000, {"abcdef100000"}, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    w.ICMEM = c.icmem;
    // The bound in the table has to agree with the one in the record, or MQST stops with an SZUB0
    // error.
    w.SZUB[2] = c.fields.szub0;
    EXPECT_EQ(build(w, statement(c.fields)), "");
    EXPECT_EQ(w.SSZ[2], c.size);
    EXPECT_EQ(w.STIST[2], c.stist);
    // A set with a size but no names keeps ELAD at 0. For the empty range neither a place nor the
    // printed text is checked.
    if (c.names.empty()) {
      if (c.size > 0) {
        EXPECT_EQ(w.ELAD[2], 0);
      }
      continue;
    }
    std::vector<std::string> got = w.names_of(3);
    // Cuts the result to the names the case lists, so a long set can be checked by its beginning.
    // If fewer names were placed, the result stays short and the comparison fails.
    got.resize(std::min(got.size(), c.names.size()));
    EXPECT_EQ(got, names12(c.names));
    EXPECT_EQ(w.env.printed(), " Set 'NEWSET'\n");
  }
}

// Sets 1, 2 and 4 begin at 1, 6 and 8. The three names of set 3 go in at 8, so set 4 moves to 11
// and the count of names rises from 9 to 12.
TEST(SetBuilder, ABuiltSetMovesTheListedNamesOfLaterSetsUp) {
  SetWorld w;
  SetFields f;
  f.szst = 'C', f.elst = 'C', f.iscomp = 'c', f.opst1 = 1, f.opst2 = 2;
  EXPECT_EQ(build(w, statement(f)), "");
  EXPECT_EQ(w.ELAD, (std::vector<int>{1, 6, 8, 11}));
  EXPECT_EQ(pass_control().NUMEL, 12);
  EXPECT_EQ(w.names_of(4), names12({"x", "y"}));
  EXPECT_EQ(w.names_of(3), names12({"a", "c", "e"}));
  EXPECT_EQ(w.names_of(2), names12({"b", "D"}));
}

// The record of set SETNO made from the stem p and the numbers 0 .. SIZE - 1.
Records stem_statement(int setno, int size, int szub0) {
  SetFields f;
  f.number = setno, f.szub0 = szub0, f.type = 'i', f.szst = 'c', f.elst = 'i', f.stem = "p";
  // The numbers start at 0, so size 3 gives p[0], p[1] and p[2].
  f.iein = size - 1;
  return statement(f);
}

// Runs the next set statement on UNIT for set SETNO, NUMST sets counted, with what PLACES kept.
std::string build_kept(SetWorld& w, int unit, int setno, int numst, SetPlaces& places) {
  // The caller opens the unit once and calls this for each statement in turn, so the sets must be
  // built in the order of their records. NUMST may be smaller than the arrays; the sets beyond it
  // are then not counted by this build.
  std::string errmes = hatest::errmes70();
  MQST("mq", unit, setno, numst, numst, w.SSZ, w.SZUB, w.STIST, w.ELAD, w.elements, 3, w.ICMEM,
       w.read, 0, 0, {}, static_cast<int>(w.SSMP.size()), w.SSMP, 4, w.SSMPST, w.SERSTY, places,
       errmes);
  return hatest::trimmed_text(errmes);
}

// Each set's block follows the one of the set before it.
bool blocks_in_set_order(const SetWorld& w) {
  // Sizes 2, 1 and 3 need the starts 1, 3 and 4. A gap or an overlap breaks the chain, and so does
  // a set without a place, since its ELAD of 0 never equals the running position.
  int at = 1;
  for (std::size_t s = 0; s < w.ELAD.size(); ++s) {
    if (w.ELAD[s] != at) return false;
    at += w.SSZ[s];
  }
  return true;
}

// Sets built in turn among sets with listed names: each build looks at the
// later sets that have a place, not at every later set, so four times the
// sets cost four times the looking.
TEST(SetBuilder, SetsBuiltInTurnLookAtTheLaterSetsWithAPlaceOnly) {
  long long looked_at[2] = {};
  for (int scale = 0; scale < 2; ++scale) {
    SCOPED_TRACE(scale);
    const int n = scale == 0 ? 1000 : 4000;
    SetWorld w;
    // Only the first set, the one after the middle and the last have listed names. The others get
    // their places during the run, so few later sets have one at a given time.
    std::vector<std::vector<std::string>> lists(static_cast<std::size_t>(n));
    lists[0] = {"a", "b"};
    lists[static_cast<std::size_t>(n / 2)] = {"m"};
    lists[static_cast<std::size_t>(n - 1)] = {"y", "z"};
    w.define(lists);
    Records records;
    for (int s = 2; s <= n; ++s) {
      // The building loop below passes over the same sets; otherwise records and set numbers would
      // get out of step.
      if (!lists[static_cast<std::size_t>(s - 1)].empty()) continue;
      // The sizes run through 1, 2 and 3, so a block moved by a wrong amount shows up in
      // blocks_in_set_order().
      const Records one = stem_statement(s, 1 + s % 3, 0);
      records.insert(records.end(), one.begin(), one.end());
    }
    const int unit = w.statements(records);
    // Declared outside the loop so that each build finds what the one before it kept; a new one
    // for each scale starts the count of looks again.
    SetPlaces places;
    for (int s = 2; s <= n; ++s) {
      if (!lists[static_cast<std::size_t>(s - 1)].empty()) continue;
      ASSERT_EQ(build_kept(w, unit, s, n, places), "");
    }
    // The places are checked too, because a builder that looked at too few sets would pass the
    // count below and leave blocks unmoved.
    EXPECT_TRUE(blocks_in_set_order(w));
    EXPECT_EQ(w.names_of(1), names12({"a", "b"}));
    EXPECT_EQ(w.names_of(n / 2 + 1), names12({"m"}));
    EXPECT_EQ(w.names_of(n), names12({"y", "z"}));
    EXPECT_EQ(w.names_of(n - 2), names12({"p[0]", "p[1]", "p[2]"}));  // n - 2 = 2 (mod 3)
    looked_at[scale] = places.looked_at;
  }
  // Looking at every later set each time would cost about 16 times as much for four times the
  // sets. The bound of 4.5 leaves a little room above the expected factor of 4.
  EXPECT_LE(looked_at[1], 4.5 * static_cast<double>(looked_at[0]));
}

// What a build keeps serves the next one only in the same table, for a
// later set, with no names placed since by other means; otherwise the next
// build looks at the table afresh.
TEST(SetBuilder, KeptLaterSetsServeOnlyTheNextSetOfTheSameTable) {
  std::vector<int> old_column;  // keeps the first table's storage apart from the second's
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> lists;  // the sets' listed names
    // Build BUILT with NUMST sets counted, CHANGE the tables, build NEXT: one name each.
    int built, numst;
    // A std::function rather than a function pointer, because one of the changes captures
    // old_column. An empty one means that the tables stay as the first build left them.
    std::function<void(SetWorld&)> change;
    int next;
    std::vector<int> want;  // ELAD
  };
  // In the first case a stands at 1 and z at 2. Building set 3 puts it at 2 and moves z to 3;
  // building set 2 then takes place 2 and has to move both later sets, to 3 and 4. Set 3 got its
  // place after the first look, so a list kept from that look would miss it.
  const Case cases[] = {
      {"an earlier set than the last one built", {{"a"}, {}, {}, {"z"}}, 3, 4, nullptr, 2,
       {1, 2, 3, 4}},
      {"another table of as many sets", {{"a"}, {}, {}, {}}, 2, 4,
       [&](SetWorld& w) {
         // The move keeps the old buffer allocated in old_column, so define() has to take other
         // storage for the new ELAD. The new table has z at 2, and building set 3 moves it to 3.
         old_column = std::move(w.ELAD);
         w.define({{"a"}, {}, {}, {"z"}});
       },
       3, {1, 0, 2, 3}},
      // Set 4 was out of sight of the first build.
      {"another number of sets", {{"a"}, {}, {}, {"z"}}, 2, 3, nullptr, 3, {1, 3, 2, 3}},
      {"names placed since by other means", {{"a"}, {}, {}, {}}, 2, 4,
       [](SetWorld& w) {
         // Set 4 gets a listed name at the end, as listed names are loaded.
         int& numel = pass_control().NUMEL;
         // Set 2 was built at 2, so z goes to place 3 and the next build has to move it to 4. The
         // size, the place, the table and both counts change together; resizing to the new count
         // makes back() the very cell that ELAD names.
         w.SZUB[3] = w.SSZ[3] = 1;
         w.ELAD[3] = numel + 1;
         w.elements.STEL.resize(static_cast<std::size_t>(++numel));
         w.elements.STEL.back() = chars("z", 12);
         w.elements.MMEL = numel;
       },
       3, {1, 2, 3, 4}},
      // The kept set no longer counts; the next set goes after the names placed.
      {"a later set that has lost its place", {{"a"}, {}, {}, {"z"}}, 2, 4,
       [](SetWorld& w) { w.ELAD[3] = 0; }, 3, {1, 2, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    w.define(c.lists);
    // The first statement carries a bound of 1 and the second one of 0, and SZUB has to agree with
    // each when it is built.
    w.SZUB[static_cast<std::size_t>(c.built - 1)] = 1;
    Records records = stem_statement(c.built, 1, 1);
    const Records next = stem_statement(c.next, 1, 0);
    records.insert(records.end(), next.begin(), next.end());
    const int unit = w.statements(records);
    SetPlaces places;
    ASSERT_EQ(build_kept(w, unit, c.built, c.numst, places), "");
    if (c.change) c.change(w);
    ASSERT_EQ(build_kept(w, unit, c.next, 4, places), "");
    EXPECT_EQ(w.ELAD, c.want);
    // The last case took the place of set 4 away, so there are no names of it to compare.
    if (w.ELAD[3] > 0) {
      EXPECT_EQ(w.names_of(4), names12({"z"}));
    }
  }
}

TEST(SetBuilder, StemNamesAtTheLimitsOfTwelveCharacters) {
  struct Case {
    const char* name;
    std::string stem;
    int first, last;
    std::string want;  // error text, or the last name
  };
  // Brackets take two characters, so with a stem of six a bracketed number has room for four:
  // abcdef[9998] just fits. Going without brackets depends on the number of names and not on their
  // width: 100000 and 100001 are two names, so they keep their brackets, need 14 characters and
  // are refused. With a stem of four, [-99998] takes the other eight characters.
  const Case cases[] = {
      {"bracketed up to 10^(10-L) - 1 names", "abcdef", 0, 9998, "abcdef[9998]"},
      {"20 thousand names carry no brackets", "abcdef", 0, 19999, "abcdef19999"},
      {"a million names are too many", "abcdef", 0, 999999, "E-Element names too long"},
      {"bracketed numbers wider than the name", "abcdef", 100000, 100001,
       "E-Element names too long"},
      {"a negative number that does not fit", "abcdef", -99999, -99998,
       "E-Element names too long"},
      {"a negative number that fits", "abcd", -99999, -99998, "abcd[-99998]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    SetFields f;
    f.type = 'i', f.szst = 'c', f.elst = 'i', f.stem = c.stem, f.isin = c.first, f.iein = c.last;
    const std::string err = build(w, statement(f));
    // A wanted text that begins with E- stands for an error; no stem in the table begins that way.
    if (c.want.rfind("E-", 0) == 0) {
      // The set is refused with its name, not as a fault of the program.
      EXPECT_EQ(err, c.want);
      EXPECT_EQ(w.env.printed(), " Set 'NEWSET'\n  \n   Element names of set 'NEWSET' made from its "
                                 "stem and numbers\n   would be longer than 12 characters.\n  \n"
                                 "   (ERROR RETURN FROM ROUTINE: MQST  )\n"
                                 "   (E-Element names too long)\n");
      continue;
    }
    EXPECT_EQ(err, "");
    // The last name has the largest number of the range, which is the one that reaches the limit
    // in the cases from 0 on.
    EXPECT_EQ(w.names_of(3).back(), chars(c.want, 12));
  }
}

TEST(SetBuilder, NamesReadFromAFileAreCountedPaddedAndChecked) {
  struct Case {
    const char* name;
    std::vector<std::string> names;
    int length;
    char szst;
    int szub0;
    int sersty;
    std::string error;
    std::string lines;  // expected in the printed text
  };
  // The length is counted in bytes: zon, a letter of two bytes and 2 make 6. That literal is split
  // because a 2 right after the escape would be read as one more hexadecimal digit. The last
  // number before the error is the name style: with 0 the same kinds of names pass that 1 refuses,
  // except those with blanks inside.
  const Case cases[] = {
      {"short names are padded", {"zone1", "zone2"}, 5, 'e', 0, 1, "", "Set 'NEWSET'"},
      {"a name of 12 characters stays whole", {"abcdefghijkl"}, 12, 'e', 0, 1, "", ""},
      {"fixed size with another count", {"a1", "a2", "a3", "a4"}, 2, 'f', 3, 1,
       "E-Unexpected number of names", " At header 'NAMS' expected 3 names but found 4."},
      {"fixed size with fewer names", {"a1", "a2"}, 2, 'f', 3, 1, "E-Unexpected number of names",
       " At header 'NAMS' expected 3 names but found 2."},
      {"a blank name", {"a1", "  "}, 2, 'e', 0, 1, "E-One name blank",
       "  Element name number 2 is all blanks.\n   This is not allowed."},
      {"an inner blank", {"a b"}, 3, 'e', 0, 1, "E-Space inside element name",
       " Element number 1 \"a b\" has a space in its name."},
      {"a digit first", {"1abc"}, 4, 'e', 0, 1, "E-Illegal element name (MERIX style)",
       " Element number 1 \"1abc\" does not begin with a letter."},
      {"a hyphen", {"a-b"}, 3, 'e', 0, 1, "E-Illegal element name (MERIX style)",
       " Element number 1 \"a-b\" contains character \"-\"."},
      {"a byte outside ASCII", {"a\xe9"}, 2, 'e', 0, 1, "E-Illegal element name (MERIX style)",
       "\"set elements read style = flexible ;\""},
      // A letter of several bytes is named whole.
      {"a letter outside ASCII", {"zon\xc3\xa9" "2"}, 6, 'e', 0, 1,
       "E-Illegal element name (MERIX style)",
       " Element number 1 \"zon\xc3\xa9" "2\" contains character \"\xc3\xa9\"."},
      {"a letter of four bytes", {"zone\xf0\x9d\x84\x9e"}, 8, 'e', 0, 1,
       "E-Illegal element name (MERIX style)",
       " Element number 1 \"zone\xf0\x9d\x84\x9e\" contains character \"\xf0\x9d\x84\x9e\"."},
      {"flexible style takes them", {"1abc", "a-b", "a\xe9"}, 4, 'e', 0, 0, "", ""},
      {"flexible style still refuses blanks", {"a b"}, 3, 'e', 0, 0,
       "E-Space inside element name", ""},
      {"duplicates ignoring case", {"AGR", "x", "agr"}, 3, 'e', 0, 1, "E-Duplicate names",
       " Element numbers 1 and 3 are the same 'AGR' (ignoring case)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    w.SERSTY = c.sersty;
    w.data_file(names_header("NAMS", c.names, c.length));
    SetFields f;
    // elst r takes the names from the header elhd on logical file elfn, and SetWorld has bound
    // file 1 to the data file written above.
    f.szst = c.szst, f.elst = 'r', f.elfn = 1, f.elhd = "NAMS", f.szub0 = c.szub0;
    w.SZUB[2] = c.szub0;
    EXPECT_EQ(build(w, statement(f)), c.error);
    // An empty text is found in any output, so such cases check the error alone.
    EXPECT_NE(w.env.printed().find(c.lines), std::string::npos) << w.env.printed();
    if (!c.error.empty()) continue;
    EXPECT_EQ(w.names_of(3), names12(c.names));
    // Reading leaves the number of the logical file in LFNORD and turns its entry in AFS from n to
    // r.
    EXPECT_EQ(w.LFNORD, 1);
    EXPECT_EQ(w.AFS[0], "r");
    // Set 4 has moved behind the new names, and its place must have moved with it.
    EXPECT_EQ(w.names_of(4), names12({"x", "y"}));
  }
}

TEST(SetBuilder, AMissingHeaderOfNamesIsReported) {
  SetWorld w;
  // The file exists and can be read but holds another header, so the search itself has to fail.
  w.data_file(names_header("OTHR", {"a"}, 1));
  SetFields f;
  f.szst = 'e', f.elst = 'r', f.elfn = 1, f.elhd = "NAMS";
  EXPECT_EQ(build(w, statement(f)), "E-HEADER NOT FOUND");
  EXPECT_NE(w.env.printed().find("There is no header 'NAMS' on the file."), std::string::npos)
      << w.env.printed();
  EXPECT_EQ(w.names_of(4), names12({"x", "y"}));
}

TEST(SetBuilder, AConditionTurnsItsFlagsIntoPositions) {
  SetWorld w;
  // Positions in SSMP count from 1, so start 3 is index 2, where the flags are copied.
  w.SSMPST[1] = 3;  // relation 2: the flags of set 1 from SSMP(3) on
  const std::vector<int> flags = {1, 0, 1, 1, 0};
  std::copy(flags.begin(), flags.end(), w.SSMP.begin() + 2);
  SetFields f;
  // For a condition opst1 is a set but opst2 is the number of a relation, whose start is looked up
  // in SSMPST.
  f.szst = 'F', f.elst = 'F', f.setcnd = 1, f.opst1 = 1, f.opst2 = 2;
  EXPECT_EQ(build(w, statement(f)), "");
  EXPECT_EQ(w.SSZ[2], 3);
  // The flags are overwritten in place: 1 0 1 1 0 becomes the positions 1, 3 and 4, and the rest
  // is cleared. These positions pick a, c and d from set 1.
  EXPECT_EQ(std::vector<int>(w.SSMP.begin() + 2, w.SSMP.begin() + 7),
            (std::vector<int>{1, 3, 4, 0, 0}));
  EXPECT_EQ(pass_control().NSSMP, 3);
  EXPECT_EQ(w.names_of(3), names12({"a", "c", "d"}));
}

TEST(SetBuilder, RefusesRecordsAndTablesThatDoNotFit) {
  struct Case {
    const char* name;
    Records records;
    std::string error;
  };
  // The record agrees with the world in its set number and its size bound, both of which MQST
  // compares, so each variant below is refused for what it changes.
  SetFields fixed;
  fixed.szub0 = 0;
  SetFields wrong_n1 = fixed;
  wrong_n1.number = 2;
  SetFields bound = fixed;
  // The table has a bound of 0 for set 3.
  bound.szub0 = 9;
  SetFields no_szcn = fixed;
  no_szcn.szst = 'c';
  SetFields unknown = fixed;
  unknown.type = 'i', unknown.elst = 'r';
  SetFields intertemporal_union = fixed;
  intertemporal_union.type = 'i', intertemporal_union.iscomp = 'u';
  SetFields bad_operand = fixed;
  // The world has four sets, so operand 9 does not exist.
  bad_operand.szst = 'U', bad_operand.elst = 'U', bad_operand.iscomp = 'u', bad_operand.opst1 = 9;
  SetFields stem_fixed = fixed;
  // The numbers 0 to 4 make five names, but the fixed size is 0.
  stem_fixed.type = 'i', stem_fixed.elst = 'i', stem_fixed.iein = 4;
  SetFields flags_outside = fixed;
  // Relation 1 has a start of 0 in SSMPST, which lies before the first cell of SSMP.
  flags_outside.elst = 'F', flags_outside.setcnd = 1, flags_outside.opst1 = 1,
  flags_outside.opst2 = 1;
  SetFields complement_without = fixed;
  complement_without.elst = 'C';
  const Case cases[] = {
      {"group code not st", {group_code("ss"), set_record(fixed)}, "E-Expected ST"},
      {"set number differs", statement(wrong_n1), "E-Unexpected N1"},
      {"size bound differs", statement(bound), "E-SZUB0 problem"},
      {"no size coefficient", statement(no_szcn), "E-Unexpected SZCN"},
      {"no size rule", statement(unknown), "E-Unexpected TYPE, SZST and/or ELST"},
      {"operation on an intertemporal set", statement(intertemporal_union),
       "E-Unexpected ISCOMP/SETCND,TYPE"},
      {"operand outside the set table", statement(bad_operand), "E-OPST1 out of range"},
      {"fixed range of another size", statement(stem_fixed), "E-Size and Max size expected equal"},
      {"condition flags outside SSMP", statement(flags_outside), "E-Condition flags outside SSMP"},
      {"complement without the operation", statement(complement_without), "E-Expect ISCOMP true"},
      {"record cut short", {group_code("st"), set_record(fixed).substr(0, 60)}, "E-Read error"},
      {"end of file", {group_code("st")}, "E--END OF FILE DURING READ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorld w;
    EXPECT_EQ(build(w, c.records), c.error);
    EXPECT_NE(w.env.printed().find("(ERROR RETURN FROM ROUTINE: MQST"), std::string::npos);
    // A refused statement must leave the names of the other sets where they were.
    EXPECT_EQ(w.names_of(4), names12({"x", "y"}));
  }
}

TEST(SetBuilder, OutsideThePreliminaryPassOnlyReadsTheRecords) {
  SetWorld w;
  pass_control().PRELIM = 0;
  pass_control().memory_assigned = 1;
  SetFields f;
  f.szst = 'C', f.elst = 'C', f.iscomp = 'c', f.opst1 = 1, f.opst2 = 2;
  // The first call reads the group code and one set record. The second has the caller fx and reads
  // a set record with no group code before it. The last record shows that neither call read too
  // far.
  const int unit = w.statements({group_code("st"), set_record(f), set_record(f), "next"});
  std::string errmes = hatest::errmes70();
  int setno = 3;
  const auto before = w.elements.STEL;
  MQST("mq", unit, setno, 4, 4, w.SSZ, w.SZUB, w.STIST, w.ELAD, w.elements, 3, w.ICMEM, w.read, 1,
       0, {}, 20, w.SSMP, 4, w.SSMPST, 1, errmes);
  // Set to 0 so that the 3 expected below can come only from the record that the second call
  // reads.
  setno = 0;
  MQST("fx", unit, setno, 4, 4, w.SSZ, w.SZUB, w.STIST, w.ELAD, w.elements, 3, w.ICMEM, w.read, 1,
       0, {}, 20, w.SSMP, 4, w.SSMPST, 1, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(setno, 3);
  EXPECT_EQ(hatest::next_record(unit), "next");
  // The size and the element table are unchanged and not even the line naming the set is printed,
  // although the record describes a complement that would give three names.
  EXPECT_EQ(w.SSZ[2], 0);
  EXPECT_EQ(w.elements.STEL, before);
  EXPECT_EQ(w.env.printed(), "");
}

}  // namespace
}  // namespace settest
