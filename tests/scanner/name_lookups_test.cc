// Keyword expectation, set and coefficient lookups, and the quantifier look-ahead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/text/text_primitives.h"
#include "run/units/unit_files.h"
#include "run/units/unit_pool.h"
#include "scanner/character_source.h"
#include "scanner/name_lookups.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/command_text.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

// Stored names are filled with blanks to 12 characters, while the names looked up come without
// padding.
const std::vector<std::string> kSetNames = {"ZONE        ", "WARE        "};

}  // namespace

TEST(NameLookups, ExpectedKeyword) {
  struct Case {
    const char* name;
    std::string toktxt;
    char toktyp;
    int mismatch;
  };
  // The whole word must match in either case of letters, so "fromx" is refused although it begins
  // with FROM. The type counts as well: the same letters as quoted text, type 'q', do not pass.
  const Case cases[] = {
      {"the keyword in small letters", "from", 'n', 0},
      {"a longer name", "fromx", 'n', 1},
      {"a quoted text that reads FROM", "FROM", 'q', 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    RunEnvForTest env;
    // The statement serves the report's window. Text and type go to MRSXW as arguments, so the 'q'
    // case needs no quotes here.
    const StatementStore& store = store_of("xwrite " + c.toktxt + " ;", env.terminal);
    start_extra_statements();
    std::string errmes = errmes70();
    int inf = 0;
    VXUNIT("new", inf, errmes);
    ASSERT_EQ(attach_text_file(inf, "run.inf"), 0);
    int mismatch = -1;
    // The unit is passed as an argument here, not through the shared words. Position 8 is the
    // first character after "xwrite ".
    MRSXW(c.toktxt, c.toktyp, 0, 8, "FROM", inf, mismatch, 1, store, true, errmes);
    detach_unit_file(inf);
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(mismatch, c.mismatch);
    // A match has to be silent: nothing on the terminal and the flag still 1.
    if (c.mismatch == 0) {
      EXPECT_TRUE(env.terminal.lines.empty());
      EXPECT_EQ(extra_statement_words().statement_ok, 1);
      continue;
    }
    EXPECT_TRUE(holds_line(env.terminal.lines,
                           "  %% Syntax error in Command file statement number 1 near"));
    EXPECT_EQ(env.terminal.lines.back(), "  Expecting 'FROM'.");
    // Only the message line goes to the file, with one leading blank; the window stays on the
    // terminal.
    EXPECT_EQ(dir.read("run.inf"), " Expecting 'FROM'.\n");
    EXPECT_EQ(extra_statement_words().statement_ok, 0);
  }
}

TEST(NameLookups, SetByName) {
  struct Case {
    const char* name;
    std::string set;
    int store_flag;
    int setnum;
    // An unknown name gives -1 here but 0 in setnum. When the flag is 0 the cell keeps its 99.
    int stored;  // ARR(2) afterwards
  };
  const Case cases[] = {
      {"other capitals", "wArE", 1, 2, 2},
      {"not stored", "zone", 0, 1, 99},
      {"unknown, stored", "zone2", 1, 0, -1},
      {"unknown, not stored", "region", 0, 0, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const StatementStore& store = store_of("xset " + c.set + " ;", env.terminal);
    start_extra_statements();
    // The 99s show which cells were written. Only the second may change, so a write to the wrong
    // place is caught by the comparison below.
    std::vector<int> arr = {99, 99, 99};
    int setnum = -7;
    std::string errmes = errmes70();
    MRSMST(c.set, 6, 2, 2, kSetNames, nullptr, c.store_flag, 3, 2, arr, 0, 0, setnum, 1, store, true,
           errmes);
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(setnum, c.setnum);
    EXPECT_EQ(arr, (std::vector<int>{99, c.stored, 99}));
    const bool unknown = c.setnum == 0;
    // Comparing with the flag tests both ways: the report must appear for an unknown set and must
    // be absent for a known one.
    EXPECT_EQ(holds_line(env.terminal.lines,
                         "  %% Semantic error in Command file statement number 1 near"),
              unknown);
    if (unknown) {
      EXPECT_EQ(env.terminal.lines.back(), "  Unknown set.");
    }
  }
}

TEST(NameLookups, CoefficientOrVariable) {
  // "BOTH" is coefficient 2 and also variable 1. The expected answer 'c', 2 shows that
  // coefficients win over variables.
  const std::vector<std::string> coefficients = {"ALPHA       ", "BOTH        "};
  // "vee" is stored in small letters and asked for as "VEE", so case is ignored on the stored side
  // too.
  const std::vector<std::string> variables = {"BOTH        ", "vee         "};
  struct Case {
    std::string name;
    int found;
    char kind;
    int number;
  };
  const Case cases[] = {
      {"alpha", 1, 'c', 1}, {"Both", 1, 'c', 2}, {"VEE", 1, 'v', 2}, {"gamma", 0, ' ', 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    int found = -1;
    char kind = '?';
    int number = -1;
    std::string errmes = errmes70();
    MRSMCV(c.name, found, kind, number, 2, 2, coefficients, 2, 2, variables, errmes);
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(number, c.number);
    // An unknown name is not reported here either; it shows only as found 0, kind blank and number
    // 0.
    EXPECT_TRUE(env.terminal.lines.empty());
  }
}

TEST(NameLookups, QuantifierLookAheadWithTheCallerRestoring) {
  struct Case {
    const char* name;
    std::string statement;
    // How many tokens must fit the start of a quantifier, counted from the bracket. "( ;" passes
    // when one is asked for and fails when three are.
    int nmchrq;
    int isquan;
    int errflg;
  };
  // In "(ALL) c" the first two tokens fit, but the third is ')' where a comma is due, so the
  // answer is 0. This keeps a bracketed name ALL from being taken for a quantifier.
  const Case cases[] = {
      {"three tokens", "xwrite (all, i, s) c ;", 3, 1, 0},
      {"ALL then )", "xwrite (ALL) c ;", 3, 0, 0},
      {"one token", "xwrite ( ;", 1, 1, 0},
      {"two tokens", "xwrite (All ;", 2, 1, 0},
      {"statement ends after (", "xwrite ( ;", 3, 0, 0},
      {"no bracket", "xwrite c ;", 1, 0, 0},
      {"error token", "xwrite (% ;", 3, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const StatementStore& store = store_of(c.statement, env.terminal);
    start_extra_statements();
    const int cmend = start_statement(store, 1);
    const int start = scanner_state().current.RDCPOS;
    std::string errmes = errmes70();
    int errflg = -1;
    int isquan = -1;
    // MRSIQ reads forward and does not go back by itself. The caller has to save first and restore
    // afterwards, or the tokens looked at would be lost to the real parse.
    MRSSRP();
    MRSIQ(c.nmchrq, errflg, isquan, 1, store, cmend, true, errmes);
    EXPECT_NE(scanner_state().current.RDCPOS, start);
    MRSRRP(errmes);
    // A blank message also shows that the save was still in the slot after the look-ahead.
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(isquan, c.isquan);
    EXPECT_EQ(errflg, c.errflg);
    EXPECT_EQ(scanner_state().current.RDCPOS, start);
    // The bad character is reported during the look-ahead itself and sets errflg; the other cases
    // must not show this line.
    EXPECT_EQ(holds_line(env.terminal.lines, "  Unexpected character '%'."), c.errflg == 1);
  }
}

TEST(NameLookups, QuantifierLookAheadOfNoTokensIsAnInternalError) {
  // The values just outside the range 1 to 3 used above.
  for (int nmchrq : {0, 4}) {
    SCOPED_TRACE(nmchrq);
    RunEnvForTest env;
    const StatementStore& store = store_of("xwrite (all, i, s) c ;", env.terminal);
    const int cmend = start_statement(store, 1);
    std::string errmes = errmes70();
    int errflg = -1;
    int isquan = -1;
    MRSIQ(nmchrq, errflg, isquan, 1, store, cmend, true, errmes);
    EXPECT_EQ(trim_right(errmes), "E-Unexpected value of NMCHRQ");
    EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
    const std::vector<std::string> tail(env.terminal.lines.end() - 3, env.terminal.lines.end());
    // The routine name carries a blank to reach six characters, the length of the other names in
    // the traces.
    EXPECT_EQ(tail, raised_in("MRSIQ ", "E-Unexpected value of NMCHRQ"));
  }
}
