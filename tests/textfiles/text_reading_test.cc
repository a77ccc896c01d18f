// Reading arrays from small text data files through the statement check
// and the value readers, as the real entry point strings them together.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "text_test_support.h"
#include "textfiles/array_text_entry.h"
#include "textfiles/array_value_readers.h"
#include "textfiles/how_much_data_line.h"

namespace texttest {
namespace {

// What reading one array gave. Values the read did not set are still -99, and the terminal lines
// are those of this array alone.
struct Read {
  int ok = 0;
  std::vector<float> values;
  std::string errmes;
  std::vector<std::string> terminal;
  // Looks for a whole line, so the wanted text must carry its leading blanks.
  bool shows(const std::string& line) const {
    return std::find(terminal.begin(), terminal.end(), line) != terminal.end();
  }
};

// Reads the arrays of SIZES one after another from a file holding TEXT.
std::vector<Read> read_reals(const std::string& text, const std::vector<Sizes7>& sizes,
                             bool recovery, char type = 'r') {
  RunEnvForTest env;
  set_default_run_settings();
  std::string errmes(70, ' ');
  // The default settings leave recovery on, so only the batch mode needs a call.
  if (!recovery) VXSREC(0, errmes);
  TextFileForTest file;
  const int unit = file.open_for_reading(text);
  std::vector<Read> reads;
  // The arrays share one unit, so each read starts where the one before it stopped.
  for (const Sizes7& s : sizes) {
    Read r;
    // Set afresh for each array, since the check of the statement replaces it with the order the
    // statement names. An order given for one array thus does not carry over to the next.
    std::string dftopt = "row";
    int isread = 0;
    int iswrit = 0;
    int isterm = 0;
    int nflsz = 0;
    int exact = 0;
    Sizes7 flsz{};
    Sizes7 fldim{};
    // A size of 0 makes the product 0, and the array of values is then empty.
    std::int64_t total = 1;
    for (int v : s) total *= v;
    // The fill of -99 tells an element that was never set from one that was read as 0.
    r.values.assign(static_cast<std::size_t>(total), -99.0f);
    TXPHMD('r', unit, type, 1, 0, dftopt, ' ', 0, 0, s, isread, iswrit, isterm, flsz, nflsz,
           fldim, 0, exact, r.ok, 0, " ", " ", errmes);
    // The values are read only after the statement was accepted. The sizes and the order found by
    // the check tell the reader how the values are laid out.
    if (r.ok == 1 && !is_error(errmes)) {
      R7RVTX(unit, dftopt, flsz, nflsz, r.values, static_cast<int>(total), 1, r.ok, errmes);
    }
    r.errmes = std::string(trim_right(errmes));
    r.terminal = env.terminal.lines;
    // Without this the next array would also show the lines of this one.
    env.terminal.clear();
    reads.push_back(r);
    // An error ends the series, so the result can be shorter than the list of sizes. The array
    // that failed is still included, which lets callers with a single array take element 0.
    if (is_error(errmes)) break;
  }
  return reads;
}

// The wanted values are in storage order, first subscript fastest. The rows 1 2 3 and 4 0 0 are
// therefore expected as 1, 4, 2, 0, 3, 0, while data given by columns keeps the order it has on
// the file.
TEST(TextReading, ValidFormsGiveValuesInStorageOrder) {
  struct Case {
    const char* name;
    std::string text;
    Sizes7 sizes;
    std::vector<float> want;
  };
  // The line is 600 columns wide, but nothing except blanks stands past column 500, so it is
  // accepted.
  const std::string long_blank_line = "5 ;" + std::string(597, ' ') + "\n";
  // Inside quotes a semicolon does not end the statement, and "!!" stands for one mark and starts
  // no comment. Sizes of 1 on the file are passed over in the comparison, so "3 1 2" fits an array
  // of 3 by 2. In the cases for column 500 the last value sits exactly there: 3 characters and 496
  // blanks come before it, or 4 and 495 in the spreadsheet row.
  const Case cases[] = {
      {"a vector", "5 ;\n1 2 3 4 5\n", {5, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}},
      {"one number", "1 ;\n2.5\n", {1, 1, 1, 1, 1, 1, 1}, {2.5f}},
      {"rows with a comment and a repeat", "! two rows\n2  3  real  row_order ;\n1.0  2.0  3.0\n4.0  2*0\n",
       {2, 3, 1, 1, 1, 1, 1}, {1, 4, 2, 0, 3, 0}},
      {"columns on one line", "2,3,real,col_order;\n1 2\n3 4\n5 6\n", {2, 3, 1, 1, 1, 1, 1},
       {1, 2, 3, 4, 5, 6}},
      {"the statement over five lines", "2 ! sizes\n,3\n! between\nREAL\nCol_Order ;\n1 2\n3 4\n5 6\n",
       {2, 3, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6}},
      {"values after the semicolon are not read", "3 ; 1 2 3\n4 5 6\n", {3, 1, 1, 1, 1, 1, 1},
       {4, 5, 6}},
      {"a row over two lines", "2 3 ;\n1 2\n3\n4 5 6\n", {2, 3, 1, 1, 1, 1, 1}, {1, 4, 2, 5, 3, 6}},
      {"lines ended by CR-LF, blank and empty lines, a comment after values",
       "2 3 ;\r\n1 2 3 \r\n\r\n   \n4 5! the last\r\n6\r\n", {2, 3, 1, 1, 1, 1, 1}, {1, 4, 2, 5, 3, 6}},
      {"repeats, commas and tabs", "4 ;\n2*7.5,\n0\t1.5E-3\n", {4, 1, 1, 1, 1, 1, 1},
       {7.5f, 7.5f, 0, 1.5e-3f}},
      {"numbers against commas and tabs", "4 ;\n1.5,2.5e1,\t-3E-2\t,+4\n", {4, 1, 1, 1, 1, 1, 1},
       {1.5f, 25, -3e-2f, 4}},
      {"spreadsheet rows with trailing commas", "2 3 real spreadsheet ;\n1,2,3,\n\n4 , 5 6,\n",
       {2, 3, 1, 1, 1, 1, 1}, {1, 4, 2, 5, 3, 6}},
      {"spreadsheet row over two lines", "2 3 real spreadsheet ;\n1,2,\n3\n4,5,6\n",
       {2, 3, 1, 1, 1, 1, 1}, {1, 4, 2, 5, 3, 6}},
      {"header and long name", "2 header\n\"A;B\" LONGNAME \"Sales!! (net)\" ;\n1 2\n",
       {2, 1, 1, 1, 1, 1, 1}, {1, 2}},
      {"coefficient clause", "2 coefficient VFA(COM,REG) ;\n1 2\n", {2, 1, 1, 1, 1, 1, 1}, {1, 2}},
      {"coefficient clause of one letter in brackets", "2 coefficient V(c) ;\n1 2\n", {2, 1, 1, 1, 1, 1, 1},
       {1, 2}},
      {"a long name of 70 characters", "2 longname \"" + std::string(70, 'n') + "\" ;\n1 2\n",
       {2, 1, 1, 1, 1, 1, 1}, {1, 2}},
      {"a statement line of one character", "2\n;\n1 2\n", {2, 1, 1, 1, 1, 1, 1}, {1, 2}},
      {"sizes of 1 on the file", "3 1 2 real col_order ;\n1 2 3\n4 5 6\n", {3, 2, 1, 1, 1, 1, 1},
       {1, 2, 3, 4, 5, 6}},
      {"three dimensions by rows", "2 2 2 ;\n1 3\n2 4\n5 7\n6 8\n", {2, 2, 2, 1, 1, 1, 1},
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"size 0 reads nothing", "0 ;\n", {0, 1, 1, 1, 1, 1, 1}, {}},
      {"blanks beyond column 500", long_blank_line + "1 2 3 4 5\n", {5, 1, 1, 1, 1, 1, 1},
       {1, 2, 3, 4, 5}},
      {"a value in column 500", "3 ;\n1 2" + std::string(496, ' ') + "3\n", {3, 1, 1, 1, 1, 1, 1}, {1, 2, 3}},
      {"a spreadsheet value in column 500", "1 3 real spreadsheet ;\n1,2," + std::string(495, ' ') + "3\n",
       {1, 3, 1, 1, 1, 1, 1}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Read> reads = read_reals(c.text, {c.sizes}, false);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].ok, 1);
    EXPECT_EQ(reads[0].errmes, "");
    EXPECT_EQ(reads[0].values, c.want);
  }
  // A lone comma before the coefficient's name is passed over as elsewhere.
  for (const char* statement : {"2 coefficient VFA(COM,REG) ;", "2 coefficient , VFA(COM,REG) ;"}) {
    SCOPED_TRACE(statement);
    const Read clause = read_reals(std::string(statement) + "\n1 2\n", {{2, 1, 1, 1, 1, 1, 1}}, true)[0];
    // Both spellings must give the same line, with the name set apart from its bracket.
    EXPECT_TRUE(clause.shows("  Coefficient = VFA (COM,REG).")) << ::testing::PrintToString(clause.terminal);
  }
  // An argument text past its 100 bytes is kept up to the last whole letter within them.
  std::string letters;
  // Sixty letters of two bytes make 120 bytes, more than the 100 that are kept.
  for (int k = 0; k < 60; ++k) letters += "\xc3\xa9";
  const Read long_clause =
      read_reals("2 coefficient VFA(" + letters + ") ;\n1 2\n", {{2, 1, 1, 1, 1, 1, 1}}, true)[0];
  std::string shown;
  // A long message is spread over several terminal lines, so the lines are joined before the
  // search.
  for (const std::string& line : long_clause.terminal) shown += line;
  // Just the first 58 bytes, 29 whole letters, are looked for, which leaves out the part where the
  // message may run on to another line.
  EXPECT_NE(shown.find("Coefficient = VFA (" + letters.substr(0, 58)), std::string::npos) << shown;
  // A letter directly before the full stop shows that the cut took the closing bracket away but
  // left the last letter whole. Half a letter would appear as "<code", which the next check rules
  // out.
  EXPECT_NE(shown.find(letters.substr(0, 2) + "."), std::string::npos) << shown;
  EXPECT_EQ(shown.find("<code"), std::string::npos) << shown;
}

// The second statement is found after a blank line and a comment. Its column order takes 3 4 and 5
// 6 as columns, so the values stay in file order.
TEST(TextReading, TwoArraysInTurnFromOneFile) {
  const std::vector<Read> reads = read_reals(
      "! first\n2 ;\n1 2\n\n! second\n2 2 real col_order ;\n3 4\n5 6\n",
      {{2, 1, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1}}, false);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].values, (std::vector<float>{1, 2}));
  EXPECT_EQ(reads[1].values, (std::vector<float>{3, 4, 5, 6}));
}

// Each text is read in both modes. The wanted terminal line and OK 0 are the same in the two; the
// difference lies in the message, which stays blank in recovery mode.
TEST(TextReading, RefusalsInBothModes) {
  struct Case {
    const char* name;
    std::string text;
    std::string want;           // a whole terminal line
    // False marks the refusals that leave the message blank in batch mode too, such as sizes that
    // differ or a failed spreadsheet row.
    bool refused_in_batch = true;  // else OK 0 and no error in both modes
    Sizes7 sizes = {3, 1, 1, 1, 1, 1, 1};
    char type = 'r';
  };
  // The stray letter is in column 602, after the digit and 600 blanks.
  const std::string junk_beyond_512 = "3" + std::string(600, ' ') + "x ;\n";
  // Five characters and 495 blanks fill the 500 columns allowed, so the letter is in column 501,
  // the first one past the limit. The spreadsheet line below is built to the same length.
  const std::string junk_at_501 = "3 ;\n1 2 3" + std::string(495, ' ') + "x\n";
  const std::string spreadsheet_at_501 = "1 3 real spreadsheet ;\n1,2,3" + std::string(495, ' ') + "x\n";
  // A repeat counts as the numbers it stands for, so 5*7.5 is refused as five numbers where three
  // are expected. The count 99999999999 does not fit an integer of four bytes, and 1e39 is above
  // the largest real of four bytes, about 3.4e38. For data of type 'c' the sizes are the number of
  // strings and their length.
  const Case cases[] = {
      {"unexpected word", "3 reals ;\n", "   encoutered unexpected word 'reals'."},
      {"no run-together keywords", "3 roworder ;\n", "   encoutered unexpected word 'roworder'."},
      {"eighth size", "1 2 3 4 5 6 7 8 real ;\n", "   found more than 7 sizes."},
      {"integer data of 3 sizes", "3 4 5 integer ;\n",
       "   more than 2 sizes were specified for integer data.", true, {3, 1, 1, 1, 1, 1, 1}, 'i'},
      {"long header", "3 header \"AB CD\" ;\n", "   found header name with more than 4 characters."},
      {"long name too long", "3 longname \"" + std::string(71, 'n') + "\" ;\n",
       "   found a long name with more than 70 characters."},
      {"header without quote", "3 header AB ;\n", "   was expecting \"."},
      {"quote not closed", "3 header \"AB ;\n", "   was expecting closing \"."},
      {"empty quote", "3 header \"\" ;\n", "   did not expect two adjacent \"."},
      {"type twice", "3 real real ;\n", "   type was specified twice."},
      {"order twice", "3 row_order col_order ;\n", "   order found specified twice."},
      {"size after type", "real 3 ;\n", "   found an integer after one of order, type etc was specified."},
      {"no size", "real ;\n", "   no sizes were specified."},
      {"coefficient without name", "3 coefficient ;\n", "   no coefficient name was specified."},
      {"strings without length", "4 strings 12 ;\n", "   expecting 'length'.", true,
       {4, 12, 1, 1, 1, 1, 1}, 'c'},
      {"strings after two sizes", "4 5 strings length 12 ;\n",
       "   more than one size was given before the word 'strings'.", true, {4, 12, 1, 1, 1, 1, 1}, 'c'},
      {"bracket not closed", "3 coefficient V (COM ;\n", "  Expecting closing )"},
      {"empty brackets", "3 coefficient V() ;\n", "  Did not expect adjacent brackets ()"},
      {"other type on the file", "3 ;\n1 2 3\n", " Expected integer data but found real data on the file.",
       true, {3, 1, 1, 1, 1, 1, 1}, 'i'},
      {"file ends inside the statement", "3 real\n",
       "   End of file reached unexpectedly while reading data from a text file."},
      {"statement text beyond column 512", junk_beyond_512,
       "  above line from the file has more than 500 characters."},
      {"too many values", "3 ;\n1 2 3 4\n", " Expecting 3 real numbers but found (at least) 4."},
      {"repeat past the group", "3 ;\n5*7.5\n", " Expecting 3 real numbers but found (at least) 5."},
      {"second comma", "3 ;\n1,,2 3\n", " Expecting one or more real numbers."},
      {"comma first", "3 ;\n,1 2 3\n", " Expecting one or more real numbers."},
      {"bad repeat", "3 ;\n*1.5 1 2\n", " Expecting one or more real numbers."},
      {"repeat without value", "3 ;\n3*\n", " Expecting one or more real numbers."},
      {"digits beyond an integer", "3 ;\n99999999999*1\n", " Expecting one or more real numbers."},
      {"real beyond a 4-byte real", "3 ;\n1 2 1e39\n", " Expecting one or more real numbers."},
      {"exponent without digits", "3 ;\n1 2 1.5e\n", " Expecting one or more real numbers."},
      {"values run out", "3 ;\n1 2\n", "  Error reading from file."},
      {"value line beyond column 500", junk_at_501,
       "  %% Line is too long. Line length should not exceed 500."},
      {"value line beyond column 500, said to be from a text file", junk_at_501,
       "  (Reading real data from a text file.)"},
      {"spreadsheet line beyond column 500", spreadsheet_at_501,
       "  %% Line is too long. Line length should not exceed 500.", false, {1, 3, 1, 1, 1, 1, 1}},
      {"spreadsheet line beyond column 500, said to be from a text file", spreadsheet_at_501,
       "  (Reading real data from a text file.)", false, {1, 3, 1, 1, 1, 1, 1}},
      {"only comments", "! nothing here\n\n",
       "  There is no \"how much data\" information on the file.", false},
      {"sizes that differ", "4 ;\n1 2 3 4\n",
       "  Expecting data of size 3 but found data of size 4 on the file.", false},
      {"spreadsheet ends early", "1 3 real spreadsheet ;\n1,2,\n",
       "   End of file reached unexpectedly while reading data from a text file.", false,
       {1, 3, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool recovery : {true, false}) {
      SCOPED_TRACE(recovery ? "recovery" : "batch");
      const Read r = read_reals(c.text, {c.sizes}, recovery, c.type)[0];
      EXPECT_EQ(r.ok, 0);
      EXPECT_TRUE(r.shows(c.want)) << ::testing::PrintToString(r.terminal);
      // In batch mode the refusal becomes an error for the caller; in recovery mode OK 0 is the
      // sole sign of it, next to the terminal lines.
      if (!recovery && c.refused_in_batch) {
        EXPECT_EQ(r.errmes, "E-Unexpected input in non-recovery mode");
      } else {
        EXPECT_EQ(r.errmes, "");
      }
    }
  }
}

// A statement line refused for its length is echoed as it was read, each
// "!!" pair as the one '!' it stands for: 200 pairs past column 500 give 200
// marks in the echo (over several terminal lines), in both modes.
TEST(TextReading, ARefusedLineOfMarkPairsIsEchoedWhole) {
  // The digit and 499 blanks fill 500 columns, so the pairs begin right after the limit.
  std::string line = "3" + std::string(499, ' ');
  for (int k = 0; k < 200; ++k) line += "!!";
  for (bool recovery : {true, false}) {
    SCOPED_TRACE(recovery ? "recovery" : "batch");
    const Read r = read_reals(line + "\n", {{3, 1, 1, 1, 1, 1, 1}}, recovery)[0];
    EXPECT_EQ(r.ok, 0);
    std::string echo;
    for (const std::string& shown : r.terminal) {
      // The echo ends where the explanation begins; marks in later lines must not be counted.
      if (shown.find("Unable to read the file") != std::string::npos) break;
      echo += shown;
    }
    EXPECT_EQ(std::count(echo.begin(), echo.end(), '!'), 200) << echo;
    EXPECT_TRUE(r.shows("  above line from the file has more than 500 characters."));
  }
}

// Spreadsheet rows are read list-directed: an empty field keeps the earlier
// value, a row may run on over lines, and whatever follows a row's last
// value on its line is skipped. A failure gives OK 0 in both modes.
TEST(TextReading, SpreadsheetRowsAreReadListDirected) {
  const float k = -99.0f;  // an element the read leaves as it was
  // These are complete terminal outputs, not lines to be found among others: a failed spreadsheet
  // read shows these two lines and nothing more.
  const std::vector<std::string> read_error = {
      "  ", "   There was an error reading data from a text file."};
  const std::vector<std::string> end_of_file = {
      "  ", "   End of file reached unexpectedly while reading data from a text file."};
  struct Case {
    const char* name;
    std::string text;
    Sizes7 sizes;
    std::vector<float> want;
    std::vector<std::string> terminal;  // empty when the read succeeds
  };
  // In "2*1.5 5*2 x" the row takes 1.5, 1.5 and the first 2; the rest of the repeat and the x are
  // skipped. The next row, 3 and 2*4, gives 3, 4, 4. In the row that runs on, 1 and 2 are
  // completed by the 3 of the next line, whose 4 and 5 are then skipped, so the second row starts
  // at 6. A comment is passed over after the last value of a row, but before it the mark is an
  // error.
  const Case cases[] = {
      {"empty field", "1 3 real spreadsheet ;\n1,,3\n", {1, 3, 1, 1, 1, 1, 1}, {1, k, 3}, {}},
      {"empty fields first and last", "1 3 real spreadsheet ;\n,2,,\n", {1, 3, 1, 1, 1, 1, 1},
       {k, 2, k}, {}},
      {"empty field across a line end", "1 3 real spreadsheet ;\n1,\n,2,3\n",
       {1, 3, 1, 1, 1, 1, 1}, {1, k, 2}, {}},
      {"values after the row's last skipped", "1 3 real spreadsheet ;\n1,,2,3\n",
       {1, 3, 1, 1, 1, 1, 1}, {1, k, 2}, {}},
      {"a row of 3 written with 4 values", "2 3 real spreadsheet ;\n1,2,3,4\n5,6,7,8,\n",
       {2, 3, 1, 1, 1, 1, 1}, {1, 5, 2, 6, 3, 7}, {}},
      {"comments after the values", "2 3 real spreadsheet ;\n1,2,3 ! c\n\n4 5 6, ! d\n",
       {2, 3, 1, 1, 1, 1, 1}, {1, 4, 2, 5, 3, 6}, {}},
      {"a repeat past the row's end", "2 3 real spreadsheet ;\n2*1.5 5*2 x\n3,2*4\n",
       {2, 3, 1, 1, 1, 1, 1}, {1.5f, 3, 1.5f, 4, 2, 4}, {}},
      {"too few values: the row runs on", "2 3 real spreadsheet ;\n1,2\n3,4,5\n6,7,8\n",
       {2, 3, 1, 1, 1, 1, 1}, {1, 6, 2, 7, 3, 8}, {}},
      {"a vector over lines", "4 real spreadsheet ;\n1,\n\n2\t3,4,5\n", {4, 1, 1, 1, 1, 1, 1},
       {1, 2, 3, 4}, {}},
      {"too few values at the end of the file", "2 3 real spreadsheet ;\n1,2,3\n4,5\n",
       {2, 3, 1, 1, 1, 1, 1}, {1, 4, 2, 5, 3, k}, end_of_file},
      {"a comment before the row's last value", "1 3 real spreadsheet ;\n1,2 ! two\n3\n",
       {1, 3, 1, 1, 1, 1, 1}, {1, 2, k}, read_error},
      {"a comment line between rows", "2 3 real spreadsheet ;\n1 2 3\n! next\n4 5 6\n",
       {2, 3, 1, 1, 1, 1, 1}, {1, k, 2, k, 3, k}, read_error},
      {"a word that is no number", "1 3 real spreadsheet ;\n1,x,3\n", {1, 3, 1, 1, 1, 1, 1},
       {1, k, k}, read_error},
      {"a bad number word", "1 3 real spreadsheet ;\n1,2,d5\n", {1, 3, 1, 1, 1, 1, 1},
       {1, 2, k}, read_error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool recovery : {true, false}) {
      SCOPED_TRACE(recovery ? "recovery" : "batch");
      const Read r = read_reals(c.text, {c.sizes}, recovery)[0];
      // An empty list of wanted lines stands for a read that succeeds.
      EXPECT_EQ(r.ok, c.terminal.empty() ? 1 : 0);
      // The message stays blank on failure as well, in batch mode too, so callers have to look at
      // OK.
      EXPECT_EQ(r.errmes, "");
      // Values read before a failure stay in the array. In "1,x,3" the 1 is stored, while the
      // second and third elements keep -99.
      EXPECT_EQ(r.values, c.want);
      EXPECT_EQ(r.terminal, c.terminal);
    }
  }
}

// A word that has the letters of a number but is none (no digit before the
// exponent, an exponent with a sign but no digits) is a word that is not a
// number: the line, the '?' under it and the problem; no internal error.
TEST(TextReading, BadNumberWordsAreWordsThatAreNoNumbers) {
  // The marker is the line shown under the refused one, with the '?' in the column of the problem.
  struct Case {
    const char* word;
    const char* marker;
  };
  // The '?' stands under the first character of the value. The shown line has a blank in front, so
  // in " 1 d5 3" the word begins in column 4. After a repeat the value begins behind the star,
  // which for 2*d5 is column 6.
  const Case cases[] = {
      {"d5", "   ?"}, {"E+", "   ?"}, {".e1", "   ?"}, {"2*d5", "     ?"}, {".", "   ?"},
      {"1.5.2", "   ?"}, {"1e5e", "   ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string line = std::string("1 ") + c.word + " 3";
    const std::vector<std::string> shown = {"  ", " " + line, c.marker,
                                            " Expecting one or more real numbers."};
    // Batch mode shows the same lines and then the trace, which names the inner routine first and
    // the one that called it after the message.
    std::vector<std::string> batch = shown;
    for (const char* trace : {"  ", "   (ERROR RETURN FROM ROUTINE: VXINRA)",
                              "   (E-Unexpected input in non-recovery mode)",
                              "   (ERROR RETURN FROM ROUTINE: R7RVTX)"}) {
      batch.push_back(trace);
    }
    for (bool recovery : {true, false}) {
      SCOPED_TRACE(recovery ? "recovery" : "batch");
      const Read r = read_reals("3 ;\n" + line + "\n", {{3, 1, 1, 1, 1, 1, 1}}, recovery)[0];
      EXPECT_EQ(r.ok, 0);
      EXPECT_EQ(r.terminal, recovery ? shown : batch);
      EXPECT_EQ(r.errmes, recovery ? "" : "E-Unexpected input in non-recovery mode");
    }
    // Typed at the terminal (here from a Stored-input file) in recovery
    // mode, the values are asked for again.
    RunEnvForTest env;
    set_default_run_settings();
    std::string errmes(70, ' ');
    // The first line is the refused one and the second is the answer to the new request. With one
    // line fewer there would be nothing to read when the values are asked for again.
    TextFileForTest stored;
    VXSSTI('u', stored.open_for_reading(line + "\n4 5 6\n"), errmes);
    std::vector<float> values(3, 0.0f);
    int ok = 0;
    // Unit 0 reads from the terminal, which the call above has pointed at the stored lines. The
    // refused line must leave nothing behind: its 1 may not stay in the first element.
    R7RVTX(0, "col", {3, 1, 1, 1, 1, 1, 1}, 1, values, 3, 1, ok, errmes);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(values, (std::vector<float>{4, 5, 6}));
    const std::vector<std::string>& lines = env.terminal.lines;
    const std::vector<std::string> asked_again = {"  ", " " + line, c.marker,
                                                  " Expecting one or more real numbers.", "  ",
                                                  "  Please input the 3 numbers again."};
    // The lines must stand together and in this order, but others may come before or after them.
    EXPECT_NE(std::search(lines.begin(), lines.end(), asked_again.begin(), asked_again.end()),
              lines.end())
        << ::testing::PrintToString(lines);
  }
}

// The whole output is compared, so the order counts: first the help on the format, then the
// problem, and last the line as it stands on the file.
TEST(TextReading, RefusedStatementShowsHelpAndLine) {
  const Read r = read_reals("3 reals ;\n", {{3, 1, 1, 1, 1, 1, 1}}, true)[0];
  const std::vector<std::string> want = {
      "  For real or integer data, the expected format is",
      "    <sizes>  <type>  <order>  <header>  <longname> ;",
      "   where <sizes> is a list of 1 to 7 positive integers,",
      "         <type> is either 'real' or 'integer', and",
      "         <order> is either 'row_order', 'col_order' or 'spreadsheet'.",
      "   <header> and <longname> are optional.",
      "  They take the form HEADER \"....\" and LONGNAME \".....\" respectively.",
      "  In all cases a semicolon ';' is required at the end.",
      "  Detailed syntax and examples are in VXD-4, Chapter 6.",
      "  ",
      "   When reading \"amount of data\" information from a text file,",
      "   encoutered unexpected word 'reals'.",
      " Line: 3 reals ;",
      "  ",
  };
  EXPECT_EQ(r.terminal, want);
}

// The '?' stands under the word's last character as the word is shown: a letter of several
// bytes one column, a byte of no letter its code's width.
TEST(TextReading, BadWordOfAWideLineShowsTheWordAlone) {
  struct Case {
    const char* word;
    const char* shown;
    const char* marker;
  };
  // The shown word has a blank in front. The last letter of 1.5x is thus in column 5, and the sign
  // of three bytes takes the same single column. The byte that is no letter is shown as <code
  // 233>, ten columns wide, which moves the x to column 15.
  const Case cases[] = {
      {"1.5x", " 1.5x", "    ?"},
      {"1.5\xe2\x82\xac", " 1.5\xe2\x82\xac", "    ?"},
      {"\xe9" "1.5x", " <code 233>1.5x", "              ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // The word begins in column 100 of a line of more than 120 characters. For a line this wide
    // the output has the word alone, and the '?' is placed by the word and not by the line.
    const std::string line = std::string(99, ' ') + c.word + std::string(17, ' ') + "2 3";
    const Read r = read_reals("3 ;\n" + line + "\n", {{3, 1, 1, 1, 1, 1, 1}}, true)[0];
    const std::vector<std::string> want = {c.shown, c.marker, " Expecting one or more real numbers."};
    EXPECT_EQ(r.terminal, want);
  }
}

// The message is kept at its full 70 characters here, so it is tested for blanks and not against
// an empty string. Since 0 marks an untouched element, the texts that are read hold no value of 0.
struct IntegerRead {
  int ok = 0;
  std::vector<int> values;  // the 2 x 6 array, column by column, 0 where untouched
  std::string errmes;
  std::vector<std::string> terminal;
};

// Reads integer data of ORSZ into a 2 x 6 array from a file holding TEXT.
IntegerRead read_integers(const std::string& text, const std::array<int, 2>& orsz) {
  RunEnvForTest env;
  set_default_run_settings();
  TextFileForTest file;
  TestSets sets({{"A"}});
  IntegerRead r;
  r.values.assign(12, 0);
  std::string order = "row";
  std::string errmes(70, ' ');
  // The array is declared 2 x 6 whatever is read, and orsz gives the part to fill, starting at its
  // first element. Values that went outside that part would replace one of the zeros.
  RWI2TX('r', file.open_for_reading(text), order, 2, r.values, ' ', 80, {2, 6}, {1, 1}, orsz, 0, 0,
         "M", {1, 1}, {0, 0}, sets.labels(), 0, r.ok, 0, " ", " ", errmes);
  r.errmes = errmes;
  r.terminal = env.terminal.lines;
  return r;
}

// A target of one row or one column accepts the file's sizes either way round, so 4 x 1 on the
// file fills 1 x 4. Row 1 of an array with two rows uses every second place in storage, which is
// why 1 2 3 4 is expected as 1, 0, 2, 0, 3, 0, 4, 0.
TEST(TextReading, IntegerTargetsOfOneRowOrColumn) {
  struct Case {
    const char* name;
    std::string text;
    std::array<int, 2> orsz;
    std::vector<int> want;  // the 2 x 6 array, column by column, 0 where untouched
  };
  // In the last case the empty field leaves its 0 in place, and the 99 after the sixth value is
  // skipped together with the rest of its line.
  const Case cases[] = {
      {"a row from an n x 1 file, a line each", "4 1 integer row_order ;\n1\n2\n3\n4\n", {1, 4},
       {1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 0, 0}},
      {"a row from an n x 1 file by columns", "4 1 integer col_order ;\n1 2 3 4\n", {1, 4},
       {1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 0, 0}},
      {"a column from a 1 x n file", "1 2 integer row_order ;\n5 6\n", {2, 1},
       {5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"one size fills a row", "6 integer ;\n1 2 3 4 5 6\n", {1, 6},
       {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}},
      {"a spreadsheet matrix", "2 6 integer spreadsheet ;\n1,2,3,4,5,6,\n7 8 9 10 11 12\n", {2, 6},
       {1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12}},
      {"a spreadsheet matrix with a repeat", "2 6 integer spreadsheet ;\n2*1,3,4,5,6,\n7 8 9 10 11 12\n", {2, 6},
       {1, 7, 1, 8, 3, 9, 4, 10, 5, 11, 6, 12}},
      {"a spreadsheet matrix with an empty field, a seventh value and a comment",
       "2 6 integer spreadsheet ;\n1,,3,4,5,6,99\n7 8 9 10 11 12 ! last row\n", {2, 6},
       {1, 7, 0, 8, 3, 9, 4, 10, 5, 11, 6, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IntegerRead r = read_integers(c.text, c.orsz);
    EXPECT_EQ(r.ok, 1);
    EXPECT_TRUE(is_blank(r.errmes)) << r.errmes;
    EXPECT_EQ(r.values, c.want);
  }
}

// The words of integer data refused: on a plain line with the mark under
// the column the problem is found at (a repeat count must stand before its
// star and a value after it), on a spreadsheet row as an error reading.
TEST(TextReading, IntegerWordsRefused) {
  // The reads run in recovery mode, as read_integers leaves the default settings alone.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> want;  // terminal lines, one after another
  };
  const std::string plain = "1 3 integer row_order ;\n";
  const std::string spreadsheet = "1 3 integer spreadsheet ;\n";
  const std::vector<std::string> error_reading = {"   There was an error reading data from a text file."};
  // Columns count from the blank in front of the shown line. In " 1 2*" the mark is under the
  // star, column 5, because no value follows it; in " 1 2*x" it is under the x, column 6. For a
  // bad count the mark is in column 4, under the star that has no count or under the minus sign.
  const Case cases[] = {
      {"repeat without value", plain + "1 2*\n", {" 1 2*", "    ?", " Expecting an integer."}},
      {"repeat without count", plain + "1 *2\n", {" 1 *2", "   ?", " Expecting a (positive) integer."}},
      {"negative repeat", plain + "1 -2*5\n", {" 1 -2*5", "   ?", " Expecting a (positive) integer."}},
      {"value not an integer", plain + "1 2*x\n", {" 1 2*x", "     ?", " Expecting an integer."}},
      {"spreadsheet repeat without value", spreadsheet + "1,2*,3\n", error_reading},
      {"spreadsheet repeat without count", spreadsheet + "1,*2,3\n", error_reading},
      {"spreadsheet value not an integer", spreadsheet + "1,2*x,3\n", error_reading},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IntegerRead r = read_integers(c.text, {1, 3});
    EXPECT_EQ(r.ok, 0);
    const std::vector<std::string>& lines = r.terminal;
    // The wanted lines must follow one another directly, so the mark is tied to the line above it.
    EXPECT_NE(std::search(lines.begin(), lines.end(), c.want.begin(), c.want.end()), lines.end())
        << ::testing::PrintToString(lines);
  }
}

// Sizes whose product passes the range of 64 bits (here 2 to the 64th, which
// wraps round to 0) are no empty array: the read does not end as done with
// nothing read, and the caller's array keeps its values.
TEST(TextReading, SizesWhoseProductWrapsAreNoEmptyArray) {
  RunEnvForTest env;
  set_default_run_settings();
  TextFileForTest file;
  // The file holds four good numbers and no statement, as the reader is called directly. A read
  // that went ahead by mistake would thus find values to store.
  const int unit = file.open_for_reading("1 2 3 4\n");
  std::vector<float> values(4, -99.0f);
  std::string errmes(70, ' ');
  // OK starts at 1, so a return that neither clears it nor sets a message fails the test.
  int ok = 1;
  R7RVTX(unit, "row", {65536, 65536, 65536, 65536, 1, 1, 1}, 4, values, 4, 1, ok, errmes);
  // Either sign of a refusal is accepted; the test does not fix which one is given.
  EXPECT_TRUE(ok == 0 || is_error(errmes));
  EXPECT_EQ(values, std::vector<float>(4, -99.0f));
}

}  // namespace
}  // namespace texttest
