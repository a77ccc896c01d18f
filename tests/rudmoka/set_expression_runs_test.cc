// Whole runs with xset statements that derive a set from others: every
// statement the checker accepts is built by the passes (complements of sets
// whose names are not known included), or refused against its statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/aux_file_edits.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_files.h"

namespace {

// QQ and RR have sizes but no names; RR sits in QQ at the element numbers
// given at header "RRNM" of nums.har.
const std::string kSetsWithoutNames =
    "xfile nf \"nums.har\" ;\n"
    "xset QQ size 4 ;\n"
    "xset RR size 2 ;\n"
    "xsubset (by_numbers) RR is subset of QQ read element numbers from file nf header \"RRNM\" ;\n";

// The sample run with the extra STATEMENTS, in DIR; nums.har holds NUMBERS
// (the places of RR in QQ) when there are any.
Outcome run_with(const ScratchDir& dir, const std::string& statements,
                 const std::vector<int>& numbers = {}) {
  write_sample(dir);
  if (!numbers.empty()) {
    axedit::write_records(
        (dir.path() / "nums.har").string(),
        axedit::integers_array("RRNM", numbers, static_cast<int>(numbers.size()), 1),
        RecordFraming::kOstry);
  }
  dir.write("run.cmf", axfiles::sample_command_file() + statements);
  return run_program(dir, "-cmf run.cmf", "");
}

}  // namespace

TEST(SetExpressionRuns, ComplementsAreBuiltOrRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::string more;
    int code;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"first operand without names: built without names",
       "xset Q2 = QQ - RR ;\n",
       0,
       {" Set 'QQ'", " Set 'RR'", " 'RR' as a subset of 'QQ'", " Set 'Q2'",
        " 'Q2' as a subset of 'QQ'", kGood}},
      {"second operand without names: refused by the checker",
       "xsubset (by_numbers) RR is subset of ZONE read element numbers from file nf header "
       "\"RRNM\" ;\nxset Z2 = ZONE - RR ;\n",
       1,
       {"  xset Z2 = ZONE - RR ;\n",
        "\n  Sets in set complement statements must have element names.\n"
        "    But this set 'RR' has unknown elements.\n",
        "%% Stopping because errors have been found in", kFailed}},
      {"both operands with names: built with the first set's other names",
       "xset NM = PRIMARY - MOBILE ;\nxwrite (set) NM to terminal ;\n",
       0,
       {" Set 'NM'", " 'NM' as a subset of 'PRIMARY'", "primary3", kGood}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const Outcome run = run_with(dir, kSetsWithoutNames + c.more, {2, 4});
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    expect_in_order(run.out, c.want);
  }
}

// An empty set takes its place after the names placed before it; that place
// can fall one past the end of the element table, wherever the sets before
// it bring the element total. L of each size from 2 to 40 names moves that
// total past several ends of the growing table: each time the empty sets
// and a coefficient over one are written as empty arrays.
TEST(SetExpressionRuns, EmptySetsAreWrittenWhereverTheElementTotalFalls) {
  for (int names = 2; names <= 40; ++names) {
    SCOPED_TRACE(names);
    ScratchDir dir;
    const Outcome run = run_with(dir, "xfile (new) hh \"hh.har\" ;\n"
                                      "xset L (a1 - a" + std::to_string(names) + ") ;\n"
                                      "xset E () ;\n"
                                      "xset NOZONE = ZONE - ZONE ;\n"
                                      "xwrite (set) E to file hh header \"S001\" ;\n"
                                      "xwrite (set) NOZONE to file hh header \"S002\" ;\n"
                                      "xwrite (all,z,NOZONE) SAVINGS(z) to file hh header \"S003\" ;\n");
    ASSERT_EQ(run.code, 0) << run.out;
    expect_in_order(run.out, {"Writing elements of set 'E'", "Writing elements of set 'NOZONE'",
                              "(Written real array, size 0, header 'S003'.)", kGood});
    std::vector<std::string> headers;
    for (const auto& [header, records] : arrays_of(dir, "hh.har")) headers.push_back(header);
    EXPECT_NE(std::find(headers.begin(), headers.end(), "S003"), headers.end());
  }
}

// Names made from a stem and numbers are never cut: a set whose names would
// pass 12 characters, even of one element, is refused against its statement; at 12 it is built.
TEST(SetExpressionRuns, StemNamesPastTwelveCharactersAreRefused) {
  struct Case {
    const char* range;
    int code;
    std::vector<std::string> want;
  };
  const std::vector<std::string> refused = {
      "\n  Element names of set 'T' made from its stem and numbers\n"
      "   would be longer than 12 characters.\n",
      "%% Stopping because errors have been found in", kFailed};
  const Case cases[] = {
      {"size 2 (abcdef[9999] - abcdef[10000])", 1, refused},
      {"size 2 (abc[99999998] - abc[99999999])", 1, refused},
      {"size 10 (abcdef[999990] - abcdef[999999])", 1, refused},
      {"size 1000000 (abcdef[1] - abcdef[1000000])", 1, refused},
      {"size 1 (abcdef[123456789])", 1, refused},
      {"size 2 (abcdef[9998] - abcdef[9999])", 0,
       {" Set 'T'", "abcdef[9998]", "abcdef[9999]", kGood}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    ScratchDir dir;
    const std::string statement = std::string("xset (intertemporal) T ") + c.range + " ;";
    const Outcome run = run_with(dir, statement + "\nxwrite (set) T to terminal ;\n");
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    std::vector<std::string> want = c.want;
    // A refusal shows the statement first.
    if (c.code != 0) want.insert(want.begin(), "\n  " + statement + "\n");
    expect_in_order(run.out, want);
  }
}

// An empty set is a subset of any set, intertemporal or not: the passes
// place it and the run goes on to write it; a subset with elements beside.
TEST(SetExpressionRuns, EmptySetsAreSubsetsOfAnySet) {
  struct Case {
    const char* name;
    std::string sets;
    std::vector<std::string> want;
  };
  const std::string written_empty = "   (0 character strings, each of length 12 written. Header 'S002')\n";
  const Case cases[] = {
      {"empty intertemporal sets",
       "xset (intertemporal) T0 () ;\nxset (intertemporal) T1 () ;\nxsubset T0 is subset of T1 ;\n",
       {" 'T0' as a subset of 'T1'", "  0 strings length 12 ;\n",
        "   (0 character strings, each of length 12 written. Header 'S001')\n", written_empty}},
      {"an empty intertemporal set in one of two elements",
       "xset (intertemporal) T0 () ;\nxset (intertemporal) T1 (y0, y1) ;\nxsubset T0 is subset of T1 ;\n",
       {" 'T0' as a subset of 'T1'", "  0 strings length 12 ;\n",
        "   (2 character strings, each of length 12 written. Header 'S001')\n", written_empty}},
      {"an empty intertemporal set declared after the one it is in",
       "xset (intertemporal) T1 (y0, y1) ;\nxset (intertemporal) T0 () ;\nxsubset T0 is subset of T1 ;\n",
       {" 'T0' as a subset of 'T1'", "  0 strings length 12 ;\n",
        "   (2 character strings, each of length 12 written. Header 'S001')\n", written_empty}},
      {"an intertemporal set of one element in one of two",
       "xset (intertemporal) T0 (y1) ;\nxset (intertemporal) T1 (y0, y1) ;\nxsubset T0 is subset of T1 ;\n",
       {" 'T0' as a subset of 'T1'", "  1 strings length 12 ;\n", "y1",
        "   (2 character strings, each of length 12 written. Header 'S001')\n",
        "   (1 character strings, each of length 12 written. Header 'S002')\n"}},
      {"an empty set in a set with elements",
       "xset T0 () ;\nxset T1 (a, b) ;\nxsubset T0 is subset of T1 ;\nxsubset T0 is subset of ZONE ;\n",
       {" 'T0' as a subset of 'T1'", " 'T0' as a subset of 'ZONE'", "  0 strings length 12 ;\n",
        "   (2 character strings, each of length 12 written. Header 'S001')\n", written_empty}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const Outcome run = run_with(dir, "xfile (new) hh \"hh.har\" ;\n" + c.sets +
                                          "xwrite (set) T0 to terminal ;\n"
                                          "xwrite (set) T1 to file hh header \"S001\" ;\n"
                                          "xwrite (set) T0 to file hh header \"S002\" ;\n");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    EXPECT_FALSE(has(run.out, "(E-")) << run.out;
    std::vector<std::string> want = c.want;
    want.push_back(kGood);
    expect_in_order(run.out, want);
  }
}

// The element numbers of a subset are the values of their integer array, a
// column or a row: one of no values gives an empty subset and the run goes
// on; a count that differs from the subset's size is named as it is.
TEST(SetExpressionRuns, ElementNumbersAreCountedByTheValuesOfTheirArray) {
  struct Case {
    const char* name;
    const char* small;  // the statement of the small set E0
    int rows;
    int cols;
    std::vector<int> numbers;
    int code;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"an empty column for the empty set", "xset E0 () ;\n", 0, 1, {}, 0,
       {"   (Integer matrix with 0 rows and 1 columns read. Header 'NUM0')\n",
        "  0 strings length 12 ;\n", kGood}},
      {"an empty row for the empty set", "xset E0 () ;\n", 1, 0, {}, 0,
       {"   (Integer matrix with 1 rows and 0 columns read. Header 'NUM0')\n",
        "  0 strings length 12 ;\n", kGood}},
      {"one number for one element", "xset E0 (x1) ;\n", 1, 1, {2}, 0,
       {"  1 strings length 12 ;\n", "x1", kGood}},
      {"an empty column for one element", "xset E0 (x1) ;\n", 0, 1, {}, 1,
       {"At header 'NUM0' expected 1 integers but found 0.\n", "   (E-Size mismatch)\n",
        kFailed}},
      {"an empty row for one element", "xset E0 (x1) ;\n", 1, 0, {}, 1,
       {"At header 'NUM0' expected 1 integers but found 0.\n", "   (E-Size mismatch)\n",
        kFailed}},
      {"one number for the empty set", "xset E0 () ;\n", 1, 1, {2}, 1,
       {"At header 'NUM0' expected 0 integers but found 1.\n", "   (E-Size mismatch)\n",
        kFailed}},
      {"a row of two numbers for one element", "xset E0 (x1) ;\n", 1, 2, {1, 2}, 1,
       {"At header 'NUM0' expected 1 integers but found 2.\n", "   (E-Size mismatch)\n",
        kFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    axedit::write_records((dir.path() / "ex.har").string(),
                          axedit::integers_array("NUM0", c.numbers, c.rows, c.cols),
                          RecordFraming::kOstry);
    const Outcome run = run_with(dir, "xfile (old) ex \"ex.har\" ;\n" + std::string(c.small) +
                                          "xset B3 size 3 ;\n"
                                          "xsubset (by_numbers) E0 is subset of B3 read element "
                                          "numbers from file ex header \"NUM0\" ;\n"
                                          "xwrite (set) E0 to terminal ;\n");
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    expect_in_order(run.out, c.want);
  }
}
