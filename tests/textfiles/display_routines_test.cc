/*
 * Checks the exact text the display routines write: template lines, number fields, row stubs,
 * tables with identical-row messages, and page breaks. The tests call a routine against a scratch
 * unit or a test terminal and mostly compare the whole output with the expected lines, so one
 * extra blank or line fails. Errors come back in a 70-character message buffer that starts blank,
 * and a buffer still blank means success. Routines also change state passed to them, such as the
 * page counters and the pause flag, so that state is built anew for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "run/text/text_primitives.h"
#include "run/units/unit_pool.h"
#include "support/run_settings.h"
#include "text_test_support.h"
#include "textfiles/display_numbers.h"
#include "textfiles/display_paging.h"
#include "textfiles/display_table.h"
#include "textfiles/framing_lines.h"

namespace texttest {
namespace {

// A file on a unit whose lines may be 200 characters wide.
struct WideFile {
  // Members are built in declared order, so the environment exists before the file takes its unit
  // and is destroyed after it. Swapping the two would reverse both.
  RunEnvForTest env;
  TextFileForTest file;
  WideFile() {
    set_default_run_settings();
    std::string errmes(70, ' ');
    int unit = file.unit();
    VXUNIT("w200", unit, errmes);
  }
};

// In these cases a reference is replaced when ordinary text follows its blank, or when a closing
// directive follows it directly. Before a parenthesis, or before a blank and an opening directive,
// it stays as written.
TEST(FramingLines, TemplatesGiveTheirLines) {
  struct Case {
    const char* name;
    std::string templ;
    std::string want;
  };
  // Width 80 leaves columns 1 to 79 for text. Centring uses the full 80 and counts from the line
  // start: "abcd" gets (80 - 4) / 2 = 38 blanks, and the nested "ab" follows 39 columns, two
  // holding "xy" and 37 blank. Centred text does not move the place where later text goes, so the
  // 45 z's start in column 1 and cover the "ab" in columns 40 and 41.
  const Case cases[] = {
      {"page number", "Page %1 of this Display file", "Page 12 of this Display file"},
      {"a long line is cut at width - 1", std::string(200, '+'), std::string(79, '+')},
      {"reference before a parenthesis", "(row %2)", "(row %2)"},
      {"reference ending a nested segment", "%L(Page %1%L) end", "Page 12 end"},
      {"numbers outside 1..2 and no number", "%3 %0 %x % end", "%3 %0 %x % end"},
      {"reference before a directive stays", "%1 %L(x%L)", "%1 x"},
      {"right-aligned ends at the field limit", "%R(x%R)%R(y%R)", std::string(78, ' ') + "y"},
      {"centred on the page width", "%C(abcd%C)", std::string(38, ' ') + "abcd"},
      {"centred inside another directive", "%L(xy%C(ab%C)%L)",
       "xy" + std::string(37, ' ') + "ab"},
      {"later text overwrites centred text", "%C(ab%C)" + std::string(45, 'z'),
       std::string(45, 'z')},
      {"two directives of one depth", "%L(ab%L)%L(cd%L)", "abcd"},
      {"an opener without closer is text", "%L(abc", "%L(abc"},
      {"an empty directive gives nothing", "a%L(%L)b", "ab"},
      {"blank template", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new file for each case, so the text compared below holds that case's line alone.
    WideFile out;
    const std::vector<std::string> templates{pad_text(c.templ, 200)};
    const std::vector<std::string> params{"12", "7"};
    const std::vector<int> lengths{2, 1};
    std::string errmes(70, ' ');
    WRPARL(out.file.unit(), 1, templates, 1, 1, params, 2, lengths, 80, errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    // A blank template still writes a line, which reads back as a single blank, not as an empty
    // string.
    EXPECT_EQ(out.file.text(), joined({c.want.empty() ? " " : c.want}));
  }
  // The range from template 2 to template 1 is empty, so nothing at all is written, not even a
  // blank line.
  WideFile out;
  const std::vector<std::string> templates{"a", "b"};
  std::string errmes(70, ' ');
  WRPARL(out.file.unit(), 2, templates, 2, 1, {}, 0, {}, 80, errmes);
  EXPECT_EQ(out.file.text(), "");
}

// A parameter cut before a letter that its field would split fills the field: the bytes the
// letter leaves over take no later text.
TEST(FramingLines, AParameterCutBeforeALetterFillsItsField) {
  WideFile out;
  // The letter takes four bytes in UTF-8. After 77 x's only 2 of the 79 usable bytes are left, so
  // the cut falls before it. If those 2 bytes were given back, the following " ab" would put an
  // "a" at the end of the line.
  const std::string param = std::string(77, 'x') + "\xf0\x9d\x84\x9e" + "yy";
  const std::vector<std::string> templates{pad_text("%1 ab", 200)};
  const std::vector<std::string> params{param};
  const std::vector<int> lengths{static_cast<int>(param.size())};
  std::string errmes(70, ' ');
  WRPARL(out.file.unit(), 1, templates, 1, 1, params, 1, lengths, 80, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(out.file.text(), joined({std::string(77, 'x')}));
}

// An expected field has W + 1 characters, the last being the marker position. Zero is flagged by
// an asterisk in place of its last decimal, or in the marker position when there are no decimals.
// An exponent field that is one character too long loses the zero before its point.
TEST(DisplayNumbers, FieldsOfATableLine) {
  struct Case {
    const char* name;
    int width;
    int decimals;
    float value;
    std::string field;  // W characters and the marker position
  };
  // With W = 12 and D = 6, five places remain before the point, one of them needed for a minus
  // sign. Values strictly between these bounds take the fixed form; the bounds themselves take the
  // G form, which ends in four blanks where an exponent would stand.
  const float upper = 99999.0f;
  // The nearest float to -9999.9 is about -9999.900391, and its neighbour towards zero is about
  // -9999.899414, which is why the inside case shows that figure.
  const float lower = -9999.9f;
  const Case cases[] = {
      {"fixed form", 12, 6, 1234.5f, " 1234.500000 "},
      {"upper bound takes G", 12, 6, upper, " 99999.0     "},
      {"just below the upper bound, tie away from zero", 12, 6, std::nextafter(upper, 0.0f),
       "99998.992188 "},
      {"lower bound takes G", 12, 6, lower, "-9999.90     "},
      {"just inside the lower bound", 12, 6, std::nextafter(lower, 0.0f), "-9999.899414 "},
      {"as many figures before the point as decimals", 12, 6, 123456.0f, " 123456.     "},
      {"exponent form", 12, 6, 1234567.0f, "0.123457E+07 "},
      {"exponent form without its zero", 12, 6, -1234567.0f, "-.123457E+07 "},
      {"one digit with no decimals", 9, 0, 1.2e8f, "  0.1E+09 "},
      {"zero with decimals", 12, 6, 0.0f, "    0.00000* "},
      {"negative zero", 12, 6, -0.0f, "    0.00000* "},
      {"zero without decimals", 9, 0, 0.0f, "       0.*"},
      {"zero with one decimal", 9, 1, 0.0f, "      0.* "},
      {"a zero before the point kept at the field's width", 9, 6, -0.5f, "-0.500000 "},
      {"a zero before the point dropped one past it", 8, 6, -0.5f, "-.500000 "},
      {"rounding without decimals, ties away", 9, 0, 2.5f, "       3. "},
      {"widest field", 39, 6, 1.5f, std::string(31, ' ') + "1.500000 "},
      {"not finite", 12, 6, std::numeric_limits<float>::infinity(), "************ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WideFile out;
    std::string errmes(70, ' ');
    const float values[] = {c.value};
    WR2D1R('r', out.file.unit(), c.decimals, c.width, "R", values, {}, 1, errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    // The stub fills 17 columns ahead of the field. The expected line is trimmed because trailing
    // blanks, including an unused marker position, do not appear in the file's text.
    EXPECT_EQ(out.file.text(), joined({std::string(trim_right(pad_text("R", 17) + c.field))}));
  }
}

// Integers are refused by range, not by width: 2147483648 has ten characters and would fit the
// 11-character field, yet it is shown as asterisks. The shift is done on a 64-bit value because
// the result does not fit a 32-bit int.
TEST(DisplayNumbers, IntegersAndRefusals) {
  WideFile out;
  std::string errmes(70, ' ');
  // The 4-byte range's ends are shown, the totals one past them are not.
  const std::int64_t ints[] = {0, -5, std::int64_t{1} << 31, (std::int64_t{1} << 31) - 1,
                               -(std::int64_t{1} << 31), -(std::int64_t{1} << 31) - 1};
  WR2D1R('i', out.file.unit(), 6, 11, "   TOTALS", {}, ints, 6, errmes);
  EXPECT_TRUE(is_blank(errmes));
  struct Refusal {
    char dtype;
    int width;
    int n;
    std::string want;
  };
  // Width 40 is one more than the widest field accepted above. Fifteen fields of 12 + 1 characters
  // after a 17-character stub need 17 + 195 = 212 characters, more than the 200-character line.
  for (const Refusal& r : {Refusal{'r', 40, 1, "E-VALWID problem"},
                           Refusal{'x', 12, 1, "E-Unexpected DTYPE"},
                           Refusal{'r', 12, 15, "E-TMPLIN too short"}}) {
    SCOPED_TRACE(r.want);
    // The message from the previous refusal has to be cleared, or it could pass for the result of
    // this call.
    errmes = std::string(70, ' ');
    const std::vector<float> values(15, 1.0f);
    WR2D1R(r.dtype, out.file.unit(), 6, r.width, "R", values, {}, r.n, errmes);
    EXPECT_EQ(std::string(trim_right(errmes)), r.want);
  }
  // Only the totals line is in the file, so the three refused calls wrote nothing.
  EXPECT_EQ(out.file.text(),
            joined({"   TOTALS                  0          -5 ***********  2147483647 -2147483648 ***********"}));
}

TEST(DisplayTable, RowStubs) {
  std::vector<std::string> big;
  // Element 1000 has a 12-character name. Its stub of 17 spends 6 on " 1000 ", leaving 11, so the
  // name is cut to 9 characters and two dots.
  for (int k = 1; k <= 1000; ++k) big.push_back(k == 1000 ? "twelvecharsX" : "e" + int_text(k));
  const TestSets sets({{"BIG", true, big}, {"NONAMES", false, {"a", "b"}}});
  struct Case {
    const char* name;
    int label;
    int set;
    int choice;
    int show_names;
    std::string want;
    std::string want_error;
  };
  const Case cases[] = {
      {"number and name", 7, 1, 0, 1, "   7 e7          ", ""},
      {"below 1000", 999, 1, 0, 1, " 999 e999        ", ""},
      {"from 1000 a long name is cut", 1000, 1, 0, 1, " 1000 twelvecha..", ""},
      {"no set", 3, 0, 0, 1, "         3       ", ""},
      {"names not known", 2, 2, 0, 1, "         2       ", ""},
      {"a fixed element", 2, 1, 2, 1, "         2       ", ""},
      {"names not asked for", 2, 1, 0, 0, "         2       ", ""},
      {"label below 1", 0, 1, 0, 1, "", "E-ROWINT problem"},
      {"set outside the tables", 1, 3, 0, 1, "", "E-Bad SETNO"},
      {"element outside the set table", 1001, 1, 0, 1, "", "E-Bad element index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    // Filling the stub with question marks shows that a successful call sets all 17 characters,
    // blanks included.
    std::string stub(17, '?');
    std::string errmes(70, ' ');
    SetLabels tables = sets.labels();
    // Sets the table's element limit to 1000, so element 1001 is the first one refused.
    tables.mmel = 1000;
    WR2DRS(stub, c.label, c.set, c.choice, c.show_names, tables, errmes);
    EXPECT_EQ(std::string(trim_right(errmes)), c.want_error);
    // After an error the stub's content is left unchecked; callers should not rely on it.
    if (c.want_error.empty()) {
      EXPECT_EQ(stub, c.want);
    }
  }
}

// One column of values laid out on pages of 15 lines with a one-line heading (12 lines available).
std::string one_column_table(const std::vector<float>& values, int identical, int keep_rows) {
  WideFile out;
  DisplayLineGroups groups{{{pad_text("Page %1", 200)}, 1}, {{}, 0}, {{}, 0}};
  DisplayFlow flow;
  flow.unit = out.file.unit();
  // The page number starts at 0 and the first page shows no heading line; the heading after the
  // first break therefore reads "Page 1".
  DisplayPage page{15, 80, 0, 0, 0, keep_rows};
  const int rows = static_cast<int>(values.size());
  const DisplayMatrix matrix{'r', values, {}, rows, 1, rows, 1, 1, 1};
  std::string errmes(70, ' ');
  WR2DMT(matrix, page, DisplayLayout{}, DisplayTableSettings{9, 6, identical}, groups, flow,
         DisplayAxes{}, SetLabels{}, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  return out.file.text();
}

TEST(DisplayTable, IdenticalRowsAtPageBreaksAndBelowTheThreshold) {
  // Row 10 equals row 9 but starts the new page (K = 2 leaves no single row behind).
  std::vector<std::string> want{" ", "  COLUMN                1", "  ROW"};
  for (int i = 1; i <= 8; ++i) want.push_back("         " + int_text(i) + "           " + int_text(i) + ".000000");
  // Three heading lines and rows 1 to 8 use 11 of the 12 lines. Row 9 is held back as a repeat of
  // row 8, and its message comes out only after the break. Row 10 is printed in full so that the
  // new page shows the value, and rows 11 and 12 then refer to it. The total still counts the
  // hidden rows: 36 + 4 * 8 = 68.
  want.insert(want.end(), {"\f", "Page 1", " ", "  COLUMN                1", "  ROW",
                           "                      NEXT 1 ROWS ARE IDENTICAL WITH ROW 8.",
                           "        10           8.000000",
                           "                      NEXT 2 ROWS ARE IDENTICAL WITH ROW 10.", " ",
                           "   COLUMN", "   TOTALS           68.000000"});
  EXPECT_EQ(one_column_table({1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8}, 1, 2), joined(want));
  // A negative threshold becomes 2: one held-back row is printed late, two give a message.
  EXPECT_EQ(one_column_table({1, 1, 2, 2, 2, 3}, -1, 9),
            joined({" ", "  COLUMN                1", "  ROW", "         1           1.000000",
                    "         2           1.000000", "         3           2.000000",
                    "                      NEXT 2 ROWS ARE IDENTICAL WITH ROW 3.",
                    "         6           3.000000", " ", "   COLUMN",
                    "   TOTALS           11.000000"}));
  // Rows kept together may take every line available.
  EXPECT_NE(one_column_table({1, 2, 3}, 0, 12), "");
}

// Page control over a page with 40 lines available, K = 9, one heading and one footer line.
TEST(DisplayPaging, BreaksFillsAndHeadings) {
  struct Case {
    const char* name;
    int row;
    int first_row;
    int last_row;
    int used;
    int new_page;
    int footer_count;
    std::vector<std::string> want;
    int want_used;
    int want_page;
  };
  const std::vector<std::string> block{" ", "H1", "H2"};
  // Takes its first list by value, so the shared block and fill lists stay unchanged from case to
  // case.
  auto then = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Before a footer the page is filled with the unused lines plus two: 40 - 37 + 2 = 5 here, 11
  // when 31 are used and 12 when 30 are.
  const std::vector<std::string> fill5(5, " ");
  const Case cases[] = {
      {"the rest of the block fits", 10, 1, 14, 35, 0, 1, {}, 35, 3},
      {"page nearly full, the last rows move together", 10, 1, 14, 37, 0, 1,
       then(then(fill5, {"foot 3", "\f", "Page 4 head"}), block), 4, 4},
      {"page full", 10, 1, 100, 40, 0, 1,
       then({" ", " ", "foot 3", "\f", "Page 4 head"}, block), 4, 4},
      {"page not full, many rows left", 10, 1, 100, 35, 0, 1, {}, 35, 3},
      // Rows 10 to 20 from K lines before the end: the two past it move with the last K.
      {"the last rows move together from K lines before the end", 10, 1, 20, 31, 0, 1,
       then(then(std::vector<std::string>(11, " "), {"foot 3", "\f", "Page 4 head"}), block), 4, 4},
      {"one line earlier: no break yet", 10, 1, 20, 30, 0, 1, {}, 30, 3},
      {"block start that does not fit", 1, 1, 50, 30, 0, 1,
       then(then(std::vector<std::string>(12, " "), {"foot 3", "\f", "Page 4 head"}), block), 4,
       4},
      {"block start that fits", 1, 1, 50, 29, 0, 1, block, 32, 3},
      {"no footer, no fill", 10, 1, 100, 40, 0, 0, then({"\f", "Page 4 head"}, block), 4, 4},
      {"closing the page", 10, 1, 100, 30, 2, 1,
       then(std::vector<std::string>(12, " "), {"foot 3"}), 40, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    set_default_run_settings();
    TextFileForTest file;
    DisplayLineGroups groups{{{pad_text("Page %1 head", 200)}, 1},
                             {{pad_text("foot %1", 200)}, c.footer_count},
                             {{}, 0}};
    DisplayFlow flow;
    flow.unit = file.unit();
    flow.first_submatrix = 0;
    DisplayPage page{60, 80, 3, 0, c.used, 9};
    const BlockHeading heading{"H1", "H2", " ", 0, 1, 4};
    int new_page = c.new_page;
    int started = 1;
    std::string errmes(70, ' ');
    // The footer is written before the page number goes up, so it shows 3 while the heading shows
    // 4. After a break the used count restarts at 4: one page heading line and the three block
    // lines. Closing the page with a request of 2 writes the fill and footer but keeps number 3
    // and sets the count to 40.
    CHKNPG(c.row, c.first_row, c.last_row, 40, page, new_page, started, groups, flow, heading,
           '\f', errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(file.text(), joined(c.want));
    EXPECT_EQ(page.used, c.want_used);
    EXPECT_EQ(page.number, c.want_page);
  }
}

// On the terminal a line carries one leading blank, and no form feed is written. The page-start
// blank line appears only without pausing. Replies are matched by letter whatever their case, so
// "F" gives 'f', while an answer such as "go" leaves the reply blank.
TEST(DisplayPaging, TerminalPagesAndPauses) {
  struct Case {
    const char* name;
    int pausing;
    std::string answer;
    std::vector<std::string> want;
    char want_reply;
    int want_pausing;
    int want_footer;
  };
  const Case cases[] = {
      {"no pausing: one blank line for the fill and for the page start", 0, "",
       {"  ", " foot 3", "  ", " Page 4 head", "  ", " H1", " H2"}, ' ', 0, 1},
      // The reply is read as a dialogue answer: its prompt (two blank lines) and its echo.
      {"f ends the matrix", 1, "F", {"  ", " foot 3", "  ", "  ", " F"}, 'f', 1, 1},
      {"n stops pausing and footers", 1, "n",
       {"  ", " foot 3", "  ", "  ", " n", " Page 4 head", "  ", " H1", " H2"}, 'n', 0, 0},
      {"anything else shows the next page", 1, "go",
       {"  ", " foot 3", "  ", "  ", " go", " Page 4 head", "  ", " H1", " H2"}, ' ', 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    set_default_run_settings();
    env.terminal.answers.push_back(c.answer);
    // Built inside the loop because the reply n sets the footer count to 0 in this object, which
    // would otherwise carry over into the next case.
    DisplayLineGroups groups{{{pad_text("Page %1 head", 200)}, 1},
                             {{pad_text("foot %1", 200)}, 1},
                             {{}, 0}};
    DisplayFlow flow;
    flow.unit = 0;
    flow.first_submatrix = 0;
    flow.pausing = c.pausing;
    DisplayPage page{60, 80, 3, 0, 40, 9};
    const BlockHeading heading{"H1", "H2", " ", 0, 1, 4};
    int new_page = 0;
    int started = 1;
    std::string errmes(70, ' ');
    CHKNPG(10, 1, 100, 40, page, new_page, started, groups, flow, heading, '\f', errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(env.terminal.text(), joined(c.want));
    EXPECT_EQ(flow.reply, c.want_reply);
    EXPECT_EQ(flow.pausing, c.want_pausing);
    EXPECT_EQ(groups.footer.count, c.want_footer);
  }
}

}  // namespace
}  // namespace texttest
