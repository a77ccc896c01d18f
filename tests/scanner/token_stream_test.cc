// The token stream: tokens coded into cells, the cells read back, the
// capacity, the items assembled for the record writer and every consistency
// fault of the decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/text/text_primitives.h"
#include "scanner/scanner_test_support.h"
#include "scanner/token_stream_reader.h"
#include "scanner/token_stream_writer.h"
#include "support/test_terminal.h"

namespace {

using Cells = std::vector<std::string>;

constexpr int kStream = 50;  // cells of the write and display checker's stream

Cells blank_stream() { return Cells(kStream, "####"); }

// LINES must hold at least three entries, or the range would start before its beginning. Three is
// also the number of lines raised_in gives, so the two can be compared directly.
std::vector<std::string> tail(const std::vector<std::string>& lines) {
  return {lines.end() - 3, lines.end()};
}

// The set tables of the decoder tests: ZONE (3 fixed names), WARE (names read
// at run time), REG (2 fixed names), and two more fixed sets.
struct Sets {
  // Entry k describes set k + 1 in all three vectors, so they must stay equally long and in step.
  // The fault cases lean on set 2 being the one marked "r" and on set 3 having 2 elements.
  std::vector<std::string> stelst = {"f", "r", "f", "f", "f"};
  std::vector<int> size = {3, 4, 2, 2, 6};
  // Each name is padded with blanks to 12 characters.
  std::vector<std::string> names = {"ZONE        ", "WARE        ", "REG         ",
                                    "FOUR        ", "FIVE        "};
  StreamSetTables view() const { return {5, 5, stelst, size, names}; }
};

// The coefficients' argument counts: 1 has one argument, 4 two, the others none.
const std::vector<int> kCoefficientArguments = {1, 0, 0, 2, 0};

// One token read back by MRNXPT into a text of 70 characters.
struct DecodedToken {
  int next = 0;
  std::string tktp = "  ";
  // Starts at -1, as offset does, so that an expected 0 proves the decoder stored it.
  int tkint = -1;
  std::string optext = std::string(6, ' ');
  int offset = -1;
  std::string tkcha = std::string(70, ' ');
  int nch = 0;
  std::string errmes = errmes70();
};

// POS and MAXPOS count cells from 1, and MAXPOS is the last cell the decoder may use, not one past
// it.
DecodedToken decode_token(const Cells& stream, int pos, int maxpos) {
  DecodedToken t;
  MRNXPT(0, kStream, stream, pos, maxpos, t.next, t.tktp, t.tkint, t.optext, t.offset, t.tkcha,
         t.nch, t.errmes);
  return t;
}

struct Decoded {
  StreamItem item;
  int next = 0;
  std::vector<int> mapnum = std::vector<int>(3, 0);
  std::vector<int> mapoff = std::vector<int>(3, 0);
  std::string errmes = errmes70();
};

// MMMAP is the number of mappings the decoder may store. Lowering it tests that limit, while
// mapnum and mapoff keep three entries, so a write past the limit would show.
Decoded read_item(const Cells& cells, int mmmap = 3) {
  Decoded d;
  Cells stream = cells;
  // The stream is filled up with blank cells to its full size, but the last position passed below
  // is the number of cells given. An item cut short therefore meets the end and does not run on
  // into the filling.
  stream.resize(kStream, "    ");
  const Sets sets;
  MRNXT2(0, kStream, stream, 1, static_cast<int>(cells.size()), d.next, d.item, mmmap,
         "DSTMAP declared locally in MRCD3T", d.mapnum, d.mapoff, 5, kCoefficientArguments, 0, {},
         sets.view(), d.errmes);
  return d;
}

}  // namespace

// Each case goes both ways: MRTTK1 codes the token, the cells are compared with the table, and
// MRNXPT reads the same cells back. A change to the coding must therefore keep both the exact
// cells and the returned values.
TEST(TokenStream, TokensCellsAndTokensReadBack) {
  struct Case {
    const char* name;
    std::string tktp;
    int tkint;
    std::string text;
    Cells cells;
    std::string decoded;  // the type MRNXPT returns
    std::string value;    // TKCHA up to NCH for text tokens, OPTEXT for operators
    int nch;
    int offset = 0;
  };
  const std::string long70 = std::string(69, 'n') + "z";
  // The first cell holds its code and three characters, and each later one a '*' and three more.
  // One cell and 22 continuations take the 69 n's, and the last takes the z and two blanks. That
  // makes 24 cells of three characters, which is why NCH comes back as 72 for a text of 70.
  Cells long_cells = {"Lnnn"};
  for (int k = 1; k < 23; ++k) long_cells.push_back("*nnn");
  long_cells.push_back("*z  ");
  // A number too long for one cell ends its first cell with '*', fills the second with four
  // digits, and starts any further cell with '*'. So 2147483647 becomes "E21*", "4748", "*364",
  // "*7  ", which joins to 21 4748 364 7. Two cells hold six characters, and a minus sign uses one
  // of them: 999999 and -99999 still fit, while 1000000 and -100000 need a third cell.
  const Case cases[] = {
      {"set 7", "st", 7, "", {"S7  "}, "st", "", 1},
      {"coefficient 1234", "rv", 1234, "", {"C12*", "34  "}, "rv", "", 1},
      {"value -1234", "rv", -1234, "", {"C-1*", "234 "}, "rv", "", 1},
      {"coefficient 12345", "rv", 12345, "", {"C12*", "345 "}, "rv", "", 1},
      {"highest of two cells", "ar", 999999, "", {"A99*", "9999"}, "ar", "", 1},
      {"lowest of two cells", "ln", -99999, "", {"F-9*", "9999"}, "ln", "", 1},
      {"set 1000000", "st", 1000000, "", {"S10*", "0000", "*0  "}, "st", "", 1},
      {"set 100000 written", "ar", -100000, "", {"A-1*", "0000", "*0  "}, "ar", "", 1},
      {"highest value", "el", 2147483647, "", {"E21*", "4748", "*364", "*7  "}, "el", "", 1},
      {"minus the highest count", "ar", -2147483647, "", {"A-2*", "1474", "*836", "*47 "}, "ar",
       "", 1},
      {"element 0", "el", 0, "", {"E0  "}, "el", "", 1},
      {"operator LT", "op", 0, "LT", {"OLT "}, "op", "LT", 3},
      {"operator ALL", "op", 0, "ALL", {"OALL"}, "op", "ALL", 3},
      {"operator EALL", "op", 0, "EALL", {"XEAL"}, "op", "EALL", 3},
      {"operator BWRIT", "op", 0, "BWRIT", {"XBWR"}, "op", "BWRIT", 3},
      {"$POS", "$p", 0, "", {"p   "}, "$p", "   ", 3},
      {"header of four", "hd", 0, "ABCD", {"HABC", "*D  "}, "hd", "ABCD  ", 6},
      {"long name of 70", "lg", 0, long70, long_cells, "lg", long70 + "  ", 72},
      {"mapping", "mp", 12, "", {"m12 "}, "mp", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    Cells stream = blank_stream();
    std::string errmes = errmes70();
    int ncells = 0;
    // The token starts at cell 3, which leaves marked cells on both sides to show a write outside
    // its own range.
    MRTTK1(0, kStream, "MMREC", stream, 3, c.tktp, c.tkint, c.text, ncells, errmes);
    ASSERT_EQ(errmes, errmes70());
    ASSERT_EQ(ncells, static_cast<int>(c.cells.size()));
    // Cells count from 1 and the vector from 0, so cell 3 is begin() + 2.
    EXPECT_EQ(Cells(stream.begin() + 2, stream.begin() + 2 + ncells), c.cells);
    // The cells before and after the token are untouched.
    EXPECT_EQ(stream[1], "####");
    EXPECT_EQ(stream[static_cast<std::size_t>(2 + ncells)], "####");

    // The cell after the token, within the stream, is not read as a part of it.
    const DecodedToken t = decode_token(stream, 3, 3 + ncells);
    ASSERT_EQ(t.errmes, errmes70());
    EXPECT_EQ(t.tktp, c.decoded);
    EXPECT_EQ(t.next, 3 + ncells);
    EXPECT_EQ(t.nch, c.nch);
    EXPECT_EQ(t.offset, c.offset);
    // Operators must be sorted out first: their NCH is 3, so they would also pass the test for
    // text tokens below. $POS does take the text branch, with three blanks as its text. What is
    // left carries a number in TKINT and has an NCH of 1.
    if (c.tktp == "op") {
      EXPECT_EQ(trim_right(t.optext), c.value);
    } else if (c.nch > 1) {
      EXPECT_EQ(t.tkint, 0);
      const std::string padded = t.tkcha + "  ";  // NCH may run past TKCHA's length
      EXPECT_EQ(padded.substr(0, static_cast<std::size_t>(t.nch)), c.value);
    } else {
      EXPECT_EQ(t.tkint, c.tkint);
      EXPECT_EQ(t.optext, std::string(6, ' '));
    }
  }
}

// An index takes a second cell only when its offset is not 0. The two indexes are written one
// behind the other, so that reading the first also shows where it ends.
TEST(TokenStream, IndexWithOffset) {
  RunEnvForTest env;
  Cells stream = blank_stream();
  std::string errmes = errmes70();
  int ncells = 0;
  MRTIO(0, kStream, "MMREC", stream, 1, 0, 5, -1, ncells, errmes);
  EXPECT_EQ(ncells, 2);
  EXPECT_EQ(Cells(stream.begin(), stream.begin() + 3), (Cells{"J5  ", "o-1 ", "####"}));
  MRTIO(0, kStream, "MMREC", stream, 3, 0, 6, 0, ncells, errmes);
  EXPECT_EQ(ncells, 1);
  EXPECT_EQ(stream[2], "I6  ");
  // MAXPOS 3 lets the decoder reach the second index as well, yet next must come back as 3, the
  // cell where that index begins.
  const DecodedToken t = decode_token(stream, 1, 3);
  EXPECT_EQ(t.errmes, errmes70());
  EXPECT_EQ(t.tktp, "in");
  EXPECT_EQ(t.tkint, 5);
  EXPECT_EQ(t.offset, -1);
  EXPECT_EQ(t.next, 3);
}

// The first case fits exactly; the others must be refused without touching the last cell of the
// stream.
TEST(TokenStream, EncoderRefusals) {
  struct Case {
    const char* name;
    std::string capacity_name;
    int next;
    std::string tktp;
    int tkint;
    std::string text;
    std::string error;
    std::string raised_by;
    Cells written;  // cells 50-51 afterwards
  };
  const std::string long129(129, 'x');
  // With 50 cells, a token of two cells at 50 or of three at 49 would need cell 51, hence the "at
  // least 51" checked below. Starting at 51 is also a lack of room, since a full stream goes on
  // there, but 52 skips a cell and is reported as an impossible position.
  const Case cases[] = {
      {"one cell at the last cell fits", "MMREC", 50, "st", 3, "", "", "", {"S3  "}},
      {"two cells at the last cell", "MMREC", 50, "rv", 1234, "", "E-Parameter value problem",
       "MRTTK0", {"####"}},
      {"one cell past the last", "MMREC", 51, "st", 3, "", "E-Parameter value problem",
       "MRTTK0", {"####"}},
      {"no such starting position", "MMREC", 52, "st", 3, "", "E-Impossible starting position",
       "MRTTK0", {"####"}},
      {"unknown type", "MMREC", 49, "zz", 3, "", "E-Unexpected TKTP", "MRTTK0", {"####"}},
      {"text of 129 characters", "MMREC", 1, "lg", 0, long129, "E-TKCHA2 too short", "MRTTK0",
       {"####"}},
      {"three cells at the last two", "MMREC", 49, "st", 1000000, "",
       "E-Parameter value problem", "MRTTK0", {"####"}},
      {"another capacity name", "MMOTHER", 1, "st", 3, "", "E-Routine should not be called",
       "MRTTK9", {"####"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    Cells stream = blank_stream();
    std::string errmes = errmes70();
    int ncells = 0;
    MRTTK(0, kStream, c.capacity_name, stream, c.next, c.tktp, c.tkint, c.text, ncells, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    // Cell 50 is index 49. A refused token that would have covered it must leave "####" there, so
    // no part of the token has reached that cell.
    EXPECT_EQ(stream[49], c.written[0]);
    if (c.error.empty()) continue;
    const std::vector<std::string>& lines = env.terminal.lines;
    EXPECT_TRUE(holds_line(lines, kBoxLine));
    // Names in a trace fill six characters, which is why a blank follows MRTTK.
    EXPECT_EQ(lines.back(), "   (ERROR RETURN FROM ROUTINE: MRTTK )");
    if (c.error == "E-Parameter value problem") {
      EXPECT_TRUE(holds_line(lines, "  (Parameter problem with 'MMREC'.)"));
      EXPECT_TRUE(holds_line(lines, "  (Current value is 50 but should be at least 51.)"));
    }
    // The last line belongs to MRTTK itself, so the three lines before it are those of the inner
    // routine that found the fault. Capacity faults are checked by their parameter lines above,
    // and the MRTTK9 case only by its box and last line.
    if (c.raised_by == "MRTTK0" && c.error != "E-Parameter value problem") {
      const std::vector<std::string> want = raised_in("MRTTK0", c.error);
      EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end() - 1), want);
    }
  }
}

// MRNXT2 joins several cells into one item. In each block next must point just past the cells the
// item used, so that the following call can start there.
TEST(TokenStream, ItemsAssembled) {
  {
    SCOPED_TRACE("quantifier");
    const Decoded d = read_item({"OALL", "I3  ", "S2  ", "C5  "});
    EXPECT_EQ(d.errmes, errmes70());
    EXPECT_EQ(d.item.TKTP, "op");
    EXPECT_EQ(trim_right(d.item.OPTEXT), "ALL");
    EXPECT_EQ(d.item.QINDEX, 3);
    EXPECT_EQ(d.item.QSET, 2);
    // The cell after the set decides HASCND but is not used up: "C5  " gives 0 here and "XBCO"
    // gives 1 in the next block, and next is 4 both times.
    EXPECT_EQ(d.item.HASCND, 0);
    EXPECT_EQ(d.next, 4);
  }
  {
    SCOPED_TRACE("sum over a star-form index with a condition next");
    const Decoded d = read_item({"XVSU", "i3  ", "S2  ", "XBCO"});
    EXPECT_EQ(d.errmes, errmes70());
    // The lower-case i marks the star form, which is returned as a negative index number.
    EXPECT_EQ(d.item.QINDEX, -3);
    EXPECT_EQ(d.item.HASCND, 1);
    EXPECT_EQ(d.next, 4);
  }
  {
    SCOPED_TRACE("coefficient with an index and an element");
    // Entry 4 of kCoefficientArguments is 2, so two arguments are read: the index in cells 2 and 3
    // with its offset, and the element in cells 4 and 5 with its set. That leaves next at 6, one
    // past the last cell given.
    const Decoded d = read_item({"C4  ", "J4  ", "o-1 ", "E2  ", "S5  "});
    EXPECT_EQ(d.errmes, errmes70());
    EXPECT_EQ(d.item.TKTP, "rv");
    EXPECT_EQ(d.item.TKINT, 4);
    EXPECT_EQ(d.item.NARG, 2);
    EXPECT_EQ(d.item.ARGKND[0], 'i');
    EXPECT_EQ(d.item.ARGKND[1], 'e');
    EXPECT_EQ(d.item.ARGNUM[0], 4);
    EXPECT_EQ(d.item.ARGNUM[1], 2);
    EXPECT_EQ(d.item.ARGOFF[0], -1);
    EXPECT_EQ(d.item.ARGOFF[1], 0);
    // An index argument has no set cell, so its set stays 0; an element must bring one.
    EXPECT_EQ(d.item.ARGSET[0], 0);
    EXPECT_EQ(d.item.ARGSET[1], 5);
    EXPECT_EQ(d.next, 6);
  }
  {
    SCOPED_TRACE("a lone element");
    // Set 1 has 3 elements, so element 3 is the highest one accepted. Outside a coefficient the
    // element becomes an item of type "ie" with itself as its single argument.
    const Decoded d = read_item({"E3  ", "S1  "});
    EXPECT_EQ(d.errmes, errmes70());
    EXPECT_EQ(d.item.TKTP, "ie");
    EXPECT_EQ(d.item.NARG, 1);
    EXPECT_EQ(d.item.ARGKND[0], 'e');
    EXPECT_EQ(d.item.ARGSET[0], 1);
    EXPECT_EQ(d.next, 3);
  }
  {
    SCOPED_TRACE("$POS with its set");
    const Decoded d = read_item({"p   ", "I3  ", "S4  "});
    EXPECT_EQ(d.errmes, errmes70());
    EXPECT_EQ(d.item.TKTP, "$p");
    EXPECT_EQ(d.item.QSET, 4);
    EXPECT_EQ(d.next, 4);
  }
  {
    SCOPED_TRACE("a mapped argument");
    // The n cell is a mapping with an offset cell behind it, while the m cells used elsewhere have
    // none. Mapping 7 and offset 2 go to the first entries of the lists, and ARGNMP counts one
    // mapping for the argument that I2 completes.
    const Decoded d = read_item({"C1  ", "n7  ", "o2  ", "I2  "});
    EXPECT_EQ(d.errmes, errmes70());
    EXPECT_EQ(d.item.NMAP, 1);
    EXPECT_EQ(d.item.ARGNMP[0], 1);
    EXPECT_EQ(d.mapnum[0], 7);
    EXPECT_EQ(d.mapoff[0], 2);
    EXPECT_EQ(d.next, 5);
  }
  {
    SCOPED_TRACE("a plain token");
    // The second cell does not begin with '*', so it starts a new token and the header ends after
    // one cell.
    const Decoded d = read_item({"HAB ", "C1  "});
    EXPECT_EQ(d.item.TKTP, "hd");
    EXPECT_EQ(d.next, 2);
  }
}

// Each case breaks one rule of the stream and names the routine that must notice it. Faults within
// a token are found by MRNXPT or MRNXTI, and faults in the order or range of tokens by MRNXT2.
TEST(TokenStream, DecoderConsistencyFaults) {
  struct Case {
    const char* name;
    Cells cells;
    int mmmap;
    std::string explanation;  // the line before the box, if any
    std::string routine;
    std::string error;
  };
  // The range cases follow from Sets: set 9 is beyond the five sets, and REG has 2 elements, so
  // both 0 and 3 are refused. Set 2 is refused for element 1 because its elements are not fixed.
  const Case cases[] = {
      {"offset cell where a token begins", {"o-1 "}, 3, "", "MRNXPT", "E-Unexpected next token"},
      {"index without its offset", {"J5  ", "S1  "}, 3, "", "MRNXPT", "E-Expected offset"},
      {"unknown operator code", {"XZZZ"}, 3, "", "MRNXPT", "E-Unexpected operator"},
      {"cell without digits", {"S1x "}, 3, "", "MRNXTI", "E-Cell holds no integer"},
      {"two-cell value cut by the end", {"C12*"}, 3, "", "MRNXTI", "E-MAXPOS too small"},
      {"quantifier without an index", {"OALL", "S2  "}, 3, "", "MRNXT2", "E-Index expected"},
      {"quantifier without a set", {"OALL", "I3  ", "I4  "}, 3, "", "MRNXT2", "E-Set expected"},
      {"star-form index alone", {"i3  "}, 3, "", "MRNXT2", "E-Index pointers not expected here"},
      {"argument that is a set", {"C1  ", "S2  "}, 3, "", "MRNXT2", "E-Unexpected TKTP1"},
      {"element without its set", {"C1  ", "E1  ", "I1  "}, 3, "", "MRNXT2",
       "E-Expect set following element"},
      {"$POS without its set", {"p   ", "I3  ", "C1  "}, 3, "", "MRNXT2",
       "E-Expect set for $POS"},
      {"element of a set out of range", {"E1  ", "S9  "}, 3, "  ELSTN(1)=9 is out of range.",
       "MRNXT2", "ELSTN out of range"},
      {"element 0", {"E0  ", "S3  "}, 3, "  Element number 0 is out of range for set 'REG'.",
       "MRNXT2", "ELSTN out of range"},
      {"element above the set's size", {"E3  ", "S3  "}, 3,
       "  Element number 3 is out of range for set 'REG'.", "MRNXT2", "ELSTN out of range"},
      {"element of a set read at run time", {"E1  ", "S2  "}, 3,
       "  Set 'WARE' does not have fixed elements.", "MRNXT2",
       "E-Set does not have fixed elements"},
      {"coefficient with too many arguments", {"C-9 "}, 3, "", "MRNXT2",
       "E-Unexpected number of arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const Decoded d = read_item(c.cells, c.mmmap);
    EXPECT_EQ(trim_right(d.errmes), c.error);
    const std::vector<std::string>& lines = env.terminal.lines;
    EXPECT_TRUE(holds_line(lines, kBoxLine));
    if (!c.explanation.empty()) {
      EXPECT_TRUE(holds_line(lines, c.explanation));
    }
    // The trace of the routine that found it, then of each caller up to MRNXT2.
    const std::vector<std::string> raised = raised_in(c.routine, c.error);
    // The position of the three lines is searched for because callers add their own trace lines
    // after them.
    auto at = std::search(lines.begin(), lines.end(), raised.begin(), raised.end());
    EXPECT_NE(at, lines.end());
    if (c.routine == "MRNXT2") {
      EXPECT_EQ(tail(lines), raised);
    } else {
      EXPECT_EQ(lines.back(), "   (ERROR RETURN FROM ROUTINE: MRNXT2)");
    }
  }
}

// Both blocks fill the available room exactly and then offer one piece more.
TEST(TokenStream, FullMappingListAndTextWithoutRoom) {
  {
    SCOPED_TRACE("second mapping with room for one");
    RunEnvForTest env;
    // Mapping 7 takes the single place and mapping 8 is refused.
    const Decoded d = read_item({"C1  ", "m7  ", "m8  ", "I2  "}, 1);
    EXPECT_EQ(trim_right(d.errmes), "E-Parameter value problem");
    EXPECT_TRUE(holds_line(env.terminal.lines,
                           "  (Parameter problem with 'DSTMAP declared locally in MRCD3T'.)"));
    // The vector has room for a second entry, so the 0 shows that the limit passed in was obeyed
    // and not the vector's size.
    EXPECT_EQ(d.mapnum[1], 0);
  }
  {
    SCOPED_TRACE("continuation without room");
    RunEnvForTest env;
    const Cells stream = {"Labc", "*def", "*ghi"};
    // Six characters take "abc" and "def", and "ghi" has no room. The part already read stays in
    // place after the error.
    std::string tkcha(6, ' ');
    int nch = 0;
    int ncells = 0;
    std::string errmes = errmes70();
    MRNXTC(0, 3, stream, 1, 3, stream[0], tkcha, nch, ncells, errmes);
    EXPECT_EQ(trim_right(errmes), "E-No room for continuation");
    EXPECT_EQ(tail(env.terminal.lines), raised_in("MRNXTC", "E-No room for continuation"));
    EXPECT_EQ(tkcha, "abcdef");
  }
}

TEST(TokenStream, PositionsOutsideTheStreamAreRefusedBeforeAnyRead) {
  struct Case {
    const char* name;
    int pos;
    int maxpos;
    std::string routine;
    std::string error;
  };
  // The stream has three cells. The first case starts after its own last cell, the second allows a
  // fourth cell, and the third starts before cell 1.
  const Case cases[] = {
      {"text token past its last cell", 2, 1, "MRNXTC", "E-MAXPOS too small"},
      {"last cell beyond the stream", 1, 4, "MRNXTC", "E-Position outside the token stream"},
      {"position 0", 0, 2, "MRNXTC", "E-Position outside the token stream"},
  };
  const Cells stream = {"HAB ", "Habc", "*d  "};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string tkcha(8, ' ');
    int nch = 0;
    int ncells = 0;
    std::string errmes = errmes70();
    // The first cell's text is passed in by value of its own, so only the positions can cause the
    // refusal.
    MRNXTC(0, 3, stream, c.pos, c.maxpos, "Habc", tkcha, nch, ncells, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    EXPECT_EQ(tail(env.terminal.lines), raised_in(c.routine, c.error));
    // The text is still blank, so not even the characters of the cell passed in were copied before
    // the check.
    EXPECT_EQ(tkcha, std::string(8, ' '));
  }
  // The item reader refuses a position beyond the stream it holds.
  RunEnvForTest env;
  // Both positions are 51 in a stream of 50 cells, so comparing them with each other would find
  // nothing wrong; the stream's size has to be checked.
  const DecodedToken t = decode_token(blank_stream(), kStream + 1, kStream + 1);
  EXPECT_EQ(trim_right(t.errmes), "E-Position outside the token stream");
}
