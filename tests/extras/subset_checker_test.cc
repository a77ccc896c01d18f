/*
 * Checks which xsubset statements are entered as relations and which are refused, and with what
 * messages. Most cases go through run_case(), which first enters helper statements that must be
 * sound, clears the terminal, then checks the statement under test and looks for its messages in
 * order. A relation that holds adds an entry to the subset tables and returns its number in
 * subset_out; a refused one leaves the count as it was and the number 0. Each case builds its own
 * fixture, so relations do not carry over between cases.
 */
#include "extras/subset_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "extras/set_statement_fixture.h"
#include "run/text/text_primitives.h"

namespace {

struct Case {
  std::vector<std::string> sets;  // xset and xsubset statements entered first
  const char* text;
  std::vector<std::string> lines;  // message lines shown after the window
};

// The ASSERT macros return from this function alone, so after a fatal failure the caller still
// goes on to its own checks.
void run_case(SetStatementFixture& f, const Case& c) {
  for (const std::string& s : c.sets) {
    if (s.rfind("xsubset", 0) == 0) {
      f.check_subset(s);
    } else {
      f.check_set(s);
    }
    ASSERT_TRUE(f.sound()) << f.env.terminal.text();
  }
  // Messages of the helper statements are dropped here, so that a line they showed cannot satisfy
  // an expectation for the statement under test.
  f.env.terminal.clear();
  f.check_subset(c.text);
  EXPECT_FALSE(is_error(f.errmes)) << f.errmes;
  EXPECT_EQ(f.eot, 0);
  // The lines are shown in the order given, other lines may come between them.
  const std::vector<std::string>& shown = f.env.terminal.lines;
  // The search resumes just past the last match, so expected lines have to appear in order and one
  // shown line cannot serve for two expected ones.
  auto from = shown.begin();
  for (const std::string& line : c.lines) {
    from = std::find(from, shown.end(), " " + line);
    ASSERT_NE(from, shown.end()) << line << "\n" << f.env.terminal.text();
    ++from;
  }
}

TEST(SubsetChecker, EntersSoundRelations) {
  struct Sound {
    Case c;
    const char* small;
    const char* big;
  };
  // V lists X and Z in capitals while A holds x and z, so matching has to ignore case. In the last
  // case V2 is in B and B is in A, which already implies V2 in A; the relation is still entered,
  // with an information message.
  const Sound cases[] = {
      {{{"xset V (X, Z) ;"}, "xsubset V is subset of A ;", {}}, "V", "A"},
      {{{"xset V (X, Z) ;"}, "xsubset (by_elements) V IS SUBSET OF A ;", {}}, "V", "A"},
      {{{}, "xsubset T2 is subset of T ;", {}}, "T2", "T"},
      // Listed intertemporal elements that start after the big set's first one leave no gap.
      {{{"xset (intertemporal) TA (y0, y1, y2) ;", "xset (intertemporal) TB (y1, y2) ;"},
        "xsubset TB is subset of TA ;", {}}, "TB", "TA"},
      {{{"xset V2 (y) ;", "xsubset V2 is subset of B ;"},
        "xsubset V2 is subset of A ;",
        {"Declaration of 'V2' as a SUBSET of 'A'.", "%% Information only.",
         "    This subset relation is a consequence of earlier subset declarations."}},
       "V2", "A"},
  };
  for (const Sound& s : cases) {
    SCOPED_TRACE(s.c.text);
    SetStatementFixture f;
    run_case(f, s.c);
    EXPECT_TRUE(f.sound()) << f.env.terminal.text();
    // A relation is appended at the end, so its one-based number equals the new count. The fixture
    // starts with three.
    const int subset = f.tables.NUMSS;
    EXPECT_EQ(f.subset_out.subset, subset);
    // The kind is 'e' both with the (by_elements) qualifier and with none, so checking by elements
    // is the default.
    EXPECT_EQ(f.subset_out.kind, 'e');
    // Set numbers are one-based, and the stored names are blank-padded, so both are adjusted
    // before comparing.
    const auto name = [&](int set) {
      return std::string(trimmed(f.tables.STNM[static_cast<std::size_t>(set - 1)]));
    };
    const std::size_t k = static_cast<std::size_t>(subset - 1);
    EXPECT_EQ(name(f.tables.SSLTSN[k]), s.small);
    EXPECT_EQ(name(f.tables.SSBGSN[k]), s.big);
  }
}

TEST(SubsetChecker, ByNumbersTakesTheFileAndHeaderOfTheNumbers) {
  SetStatementFixture f;
  f.check_subset(
      "xsubset (BY_NUMBERS) UNKN is subset of A read element numbers from file BaseData "
      "header \"UNUM\" ;");
  EXPECT_FALSE(is_error(f.errmes)) << f.errmes;
  ASSERT_TRUE(f.sound()) << f.env.terminal.text();
  EXPECT_EQ(f.subset_out.subset, 4);
  EXPECT_EQ(f.subset_out.kind, 'n');
  // The statement writes BaseData while the table holds basedata; the file is found regardless of
  // case, as number 1.
  EXPECT_EQ(f.subset_out.element_file, 1);
  EXPECT_EQ(f.subset_out.element_header, "UNUM");
}

// A character the tokenizer refuses inside a location clause: its report is
// the last line, for an xset and an xsubset statement alike.
TEST(SubsetChecker, NothingFollowsARefusedCharacterInALocation) {
  // The '%' comes straight after the file name. Parsing has to stop there: a further "Expecting"
  // line would displace the report from the end and fail the test.
  const char* const cases[] = {
      "xset s READ ELEMENTS FROM FILE basedata% HEADER \"ZONM\" ;",
      "xsubset (BY_NUMBERS) UNKN is subset of A READ ELEMENT NUMBERS FROM FILE basedata% ;",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    SetStatementFixture f;
    if (std::string(text).rfind("xsubset", 0) == 0) {
      f.check_subset(text);
    } else {
      f.check_set(text);
    }
    EXPECT_FALSE(is_error(f.errmes)) << f.errmes;
    EXPECT_FALSE(f.sound());
    const std::string shown = f.env.terminal.text();
    const std::string last = " Unexpected character '%'.";
    // Trailing blanks and line ends are skipped, so that the comparison below starts from the last
    // visible character.
    const std::size_t end = shown.find_last_not_of(" \n");
    // Has to be fatal: npos plus one wraps to 0, and the substr() call below would then be given a
    // nonsensical position.
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(shown.substr(0, end + 1).substr(end + 1 - last.size()), last) << shown;
  }
}

TEST(SubsetChecker, RefusesRelationsThatCannotHold) {
  // Element checks go on after the first miss: NOTIN reports both a2 and a4. For D only w is
  // reported, since its Z matches z. TG holds y0 and y2 but skips the y1 of TL, which makes the
  // gap. Repeating B in A is refused, although the information message about earlier declarations
  // is shown as well.
  const Case cases[] = {
      {{}, "xsubset UNKN is subset of A ;",
       {" Cannot be a subset (BY_ELEMENTS) as no elements of it have been specified."}},
      {{}, "xsubset (by_numbers) T is subset of A ;",
       {" Intertemporal sets are not allowed in SUBSET (BY_NUMBERS)."}},
      {{}, "xsubset (BY_NUMBERS) B is subset of A ;",
       {" Cannot be 'BY_NUMBERS' as both sets have elements specified."}},
      {{}, "xsubset D is subset of A ;", {" Element 'w' of the first set is not in this set."}},
      {{}, "xsubset NOTIN is subset of A ;",
       {" Element 'a2' of the first set is not in this set.",
        " Element 'a4' of the first set is not in this set."}},
      {{}, "xsubset B is subset of T ;",
       {" Sets 'B' and 'T' are of different types; one is", "  intertemporal, the other is not."}},
      {{}, "xsubset B is subset of A ;",
       {" This subset declaration has been made before.", "Declaration of 'B' as a SUBSET of 'A'.",
        "%% Information only.",
        "    This subset relation is a consequence of earlier subset declarations."}},
      {{}, "xsubset B is% subset of A ;", {" Unexpected character '%'.", " Expecting 'SUBSET'."}},
      {{}, "xsubset B subset of A ;", {" Expecting 'IS'."}},
      {{}, "xsubset (BY_NUMBERS) UNKN is subset of A ;", {" Expecting 'READ'."}},
      {{}, "xsubset (BY_NUMBERS) UNKN is subset of A READ ELEMENT NUMBERS FROM TERMINAL ;",
       {" Header Array file required here."}},
      {{},
       "xsubset (BY_NUMBERS) UNKN is subset of A READ ELEMENT NUMBERS FROM FILE zonetext "
       "HEADER \"UNUM\" ;",
       {" Header Array file expected."}},
      {{}, "xsubset (by_names) B is subset of A ;",
       {" Expecting a SUBSET qualifier (BY_ELEMENTS or BY_NUMBERS)."}},
      {{}, "xsubset (by_elements B is subset of A ;", {" Expecting ')'."}},
      {{}, "xsubset B is subset of A now ;", {" Expecting ';'."}},
      {{}, "xsubset ; ", {" Expecting name of the small set."}},
      {{}, "xsubset B is subset of ; ", {" Expecting name of the big set."}},
      {{"xset (intertemporal) TL (y0, y1) ;"}, "xsubset TL is subset of T ;",
       {" Sets 'TL' and 'T' have elements of different kinds; one lists",
        "  its elements, the other makes them from a stem."}},
      {{"xset (intertemporal) TL (y0, y1, y2) ;", "xset (intertemporal) TG (y0, y2) ;"},
       "xsubset TG is subset of TL ;", {" This intertemporal set has a gap in its elements."}},
      {{"xset (intertemporal) Q SIZE 2 (q[0] - q[1]) ;"}, "xsubset Q is subset of T ;",
       {" The sets have different intertemporal elements stems."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetStatementFixture f;
    // Taken before the helper statements run, so the comparison below also shows that the xset
    // statements in c.sets add no relation.
    const int before = f.tables.NUMSS;
    run_case(f, c);
    EXPECT_FALSE(f.sound());
    EXPECT_EQ(f.tables.NUMSS, before);
    // The number 0 cannot be a real subset, as numbering starts at 1.
    EXPECT_EQ(f.subset_out.subset, 0);
  }
}

}  // namespace
