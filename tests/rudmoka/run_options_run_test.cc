// Whole runs of the sample with each run option that changes what a
// modeller gets: given as an option statement of the Command file, and as
// the same choice on the start-up menu (the DTO screen for the display and
// text options) answered from a Stored-input file. Each case also runs the
// sample without the option, and the expectations are worked out from the
// layout rules of the Display file, the text data files and the terminal:
// column blocks and their headings, decimals, pages, new-page titles and
// footers, a one-dimensional array as a column, identical-row messages,
// element labels, the order of terminal writes and the style of element
// names read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_data.h"
#include "tools/axfiles/sample_files.h"

namespace {

// What one run left: its exit code, console, Display file and text file.
struct Ran {
  int code = 0;
  std::string out;
  std::string dis;
  std::string text;
  std::vector<std::string> files;
};

struct Sample {
  int zones = 3;
  bool equal_zones = false;   // every zone holds the same values: identical rows
  bool number_first = false;  // zone names such as 1zone
  std::string extra;          // statements added to the sample Command file
};

// Runs the sample; OPTION is added to the Command file, or MENU (answers of
// the start-up menu before the Command file is chosen) goes to a Stored-input file.
Ran run_sample(const Sample& s, const std::string& option, const std::string& menu) {
  ScratchDir dir;
  write_aux(dir);
  axfiles::DataOptions data;
  data.zones = s.zones;
  data.equal_zones = s.equal_zones;
  data.number_first = s.number_first;
  axfiles::write_base_data(dir.path(), data);
  dir.write("run.cmf", axfiles::sample_command_file() + s.extra + option);
  dir.write("a.sti", menu + "cmf\nrun.cmf\n");
  const Outcome o = run_program(dir, menu.empty() ? "-cmf run.cmf" : "-sti a.sti", "");
  return {o.code, o.out, dir.read("sample.dis"), dir.read("zonetext.txt"), files_left(dir)};
}

std::vector<std::string> trimmed_lines(const std::string& text) {
  std::vector<std::string> lines = lines_of(text);
  for (std::string& line : lines) line = trimmed(line);
  return lines;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : blanks(width - text.size()) + text;
}

// The lines of one coefficient's display: from its first title to the next
// '+' line (continuous mode) or to the end of the file.
std::vector<std::string> section(const std::string& dis, const std::string& name) {
  const std::vector<std::string> lines = trimmed_lines(dis);
  std::vector<std::string> part;
  bool in = false;
  for (const std::string& line : lines) {
    if (has(line, "Display of (all of) '" + name + "(")) in = true;
    if (in && !line.empty() && line[0] == '+') break;
    if (in) part.push_back(line);
  }
  return part;
}

std::size_t starting(const std::vector<std::string>& lines, const std::string& prefix) {
  std::size_t n = 0;
  for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

std::size_t equal_to(const std::vector<std::string>& lines, const std::string& text) {
  std::size_t n = 0;
  for (const std::string& line : lines) n += line == text ? 1 : 0;
  return n;
}

// The first line of LINES that begins with PREFIX (empty when none does).
std::string line_at(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) return line;
  }
  return "";
}

// The first heading line of a block of COLUMNS columns of width W + 1, the
// last block also carrying the totals column.
std::string column_heading(int first, int columns, int w, bool totals) {
  const std::size_t a = static_cast<std::size_t>(w - 3) / 2;
  const std::size_t b = static_cast<std::size_t>(w - 3) - a;
  std::string line = "  COLUMN" + blanks(9);
  for (int k = first; k < first + columns; ++k) {
    line += blanks(a) + right(std::to_string(k), 4) + blanks(b);
  }
  return trimmed(totals ? line + blanks(a) + "ROW" : line);
}

std::string totals_heading(int columns, int w) {
  const std::size_t a = static_cast<std::size_t>(w - 3) / 2;
  return "  ROW" + blanks(12) + blanks(static_cast<std::size_t>(columns * (w + 1))) + blanks(a) +
         "TOTALS";
}

// The values of a table line after its 17-character stub, fields of WIDTH.
std::vector<std::string> fields(const std::string& line, std::size_t width) {
  std::vector<std::string> values;
  for (std::size_t at = 17; at < line.size(); at += width) {
    std::string field = line.substr(at, width);
    values.push_back(field.substr(field.find_first_not_of(' ')));
    values.back() = trimmed(values.back());
  }
  return values;
}

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string stub(const std::string& start) { return start + blanks(17 - start.size()); }

// The page headings of the continuous mode.
std::size_t continuous_pages(const std::string& dis) {
  std::size_t n = 0;
  for (const std::string& line : trimmed_lines(dis)) {
    n += line.rfind("Page ", 0) == 0 && has(line, " of this Display file") ? 1 : 0;
  }
  return n;
}

const std::string kGdpexp = "GDPEXP(ZONE,SPENDING)";
const std::string kCapital = "CAPITALACCT(ZONE,CAPACCT)";

// Checks a run WITH the option against the run WITHOUT it on a sample of ZONES zones.
using Check = void (*)(const Ran& with, const Ran& without, int zones);

struct Case {
  const char* name;
  Sample sample;
  std::string statement;  // the option statement
  std::string menu;       // the same choice on the start-up menu (empty: none there)
  Check check;
};

// Page width 200: (200 - 17) div 13 = 14 slots take GDPEXP's five
// columns and its totals in one block; at 80 there are 4 slots a block.
void wide_page(const Ran& with, const Ran& without, int) {
  const std::vector<std::string> wide = section(with.dis, "GDPEXP");
  EXPECT_EQ(starting(wide, "  COLUMN"), 1u);
  EXPECT_EQ(equal_to(wide, column_heading(1, 5, 12, true)), 1u);
  EXPECT_EQ(equal_to(wide, totals_heading(5, 12)), 1u);
  EXPECT_EQ(equal_to(trimmed_lines(with.dis), std::string(199, '+')), 2u);
  const std::vector<std::string> narrow = section(without.dis, "GDPEXP");
  EXPECT_EQ(starting(narrow, "  COLUMN"), 2u);
  EXPECT_EQ(equal_to(narrow, column_heading(1, 4, 12, false)), 1u);
  EXPECT_EQ(equal_to(narrow, column_heading(5, 1, 12, true)), 1u);
}

// Page width 70: still 4 slots a block, and no line longer than the page;
// framing lines are cut at 69 characters, the page heading's dash line has 66.
void narrow_page(const Ran& with, const Ran&, int zones) {
  const std::vector<std::string> lines = trimmed_lines(with.dis);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 70u) << line;
  EXPECT_EQ(equal_to(lines, std::string(69, '+')), 2u);
  EXPECT_EQ(starting(section(with.dis, "GDPEXP"), "  COLUMN"), 2u);
  EXPECT_EQ(equal_to(lines, column_heading(1, 4, 12, false)), 1u);
  if (zones > 3) {
    EXPECT_EQ(equal_to(lines, std::string(66, '-')), continuous_pages(with.dis));
  }
}

// Two decimals: W = 9, (80 - 17) div 10 = 6 slots, one block; each value
// is the six-decimal one of the default run rounded to two.
void two_decimals(const Ran& with, const Ran& without, int) {
  const std::vector<std::string> two = section(with.dis, "GDPEXP");
  EXPECT_EQ(starting(two, "  COLUMN"), 1u);
  EXPECT_EQ(equal_to(two, column_heading(1, 5, 9, true)), 1u);
  const std::vector<std::string> six = section(without.dis, "GDPEXP");
  for (const char* row : {"   1 zone1", "   2 zone2", "   3 zone3"}) {
    std::vector<std::string> values;
    for (const std::string& line : six) {
      if (line.rfind(row, 0) != 0) continue;
      for (const std::string& v : fields(line, 13)) values.push_back(v);
    }
    ASSERT_EQ(values.size(), 6u) << row;
    std::string want = stub(row);
    for (const std::string& v : values) want += right(fixed(std::stod(v), 2), 9) + " ";
    EXPECT_EQ(line_at(two, row), trimmed(want));
  }
}

// Page length 20 in continuous mode: A = 20 - 2 - 2 = 16 lines a page and 9
// rows kept together; the page heading and a block's opening lines, column
// headings and names take 14 of them (the '+' line, title, size, label and
// blank only before a coefficient's first block). The small sample takes five pages (GDPEXP: row 1, rows 2-3
// with the totals, the second block; CAPITALACCT: row 1, rows 2-3), the
// 40-zone sample 28; at the default 58 lines the small sample needs none and
// the 40-zone one two.
void short_pages(const Ran& with, const Ran& without, int zones) {
  EXPECT_EQ(continuous_pages(with.dis), zones == 3 ? 5u : 28u);
  EXPECT_EQ(continuous_pages(without.dis), zones == 3 ? 0u : 2u);
  const std::vector<std::string> lines = lines_of(with.dis);
  std::size_t on_page = 0;
  for (const std::string& line : lines) {
    on_page = line == "\f" ? 1 : on_page + 1;
    EXPECT_LE(on_page, 20u);
  }
}

// New-page mode: every coefficient starts at page 1 with its title as the
// page heading, and every page ends with the dash line and the title. In the
// small sample the page runs from the form feed through 30 lines of heading
// and tables, 22 fill lines and the two footer lines: 55 lines. With 40
// zones GDPEXP takes three pages and CAPITALACCT two.
void new_pages(const Ran& with, const Ran& without, int zones) {
  const std::vector<std::string> lines = trimmed_lines(with.dis);
  const auto title = [](int page, const std::string& name) {
    return "Page " + std::to_string(page) + " of Display of (all of) '" + name + "'.";
  };
  const int gdp_pages = zones == 3 ? 1 : 3;
  const int capital_pages = zones == 3 ? 1 : 2;
  for (int page = 1; page <= gdp_pages; ++page) EXPECT_EQ(equal_to(lines, title(page, kGdpexp)), 2u);
  EXPECT_EQ(equal_to(lines, title(gdp_pages + 1, kGdpexp)), 0u);
  for (int page = 1; page <= capital_pages; ++page) {
    EXPECT_EQ(equal_to(lines, title(page, kCapital)), 2u);
  }
  EXPECT_EQ(equal_to(lines, title(capital_pages + 1, kCapital)), 0u);
  EXPECT_EQ(continuous_pages(with.dis), 0u);
  EXPECT_EQ(starting(trimmed_lines(without.dis), "Page 1 of Display of"), 0u);
  if (zones == 3) {
    std::size_t feed = 0;
    std::vector<std::size_t> titles;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (lines[k] == "\f" && titles.empty()) feed = k;
      if (lines[k] == title(1, kGdpexp)) titles.push_back(k);
    }
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1] - feed + 1, 55u);
    EXPECT_EQ(lines[titles[1] - 1], std::string(76, '-'));
  }
}

// SAVINGS as a column: one row line per zone with its element name, no
// row totals, then the column totals; as a row (the default) one line of
// the three values and their total.
void one_dimension_as_column(const Ran& with, const Ran& without, int) {
  const std::vector<std::string> row = section(without.dis, "SAVINGS");
  EXPECT_EQ(equal_to(row, column_heading(1, 3, 12, true)), 1u);
  const std::vector<std::string> values = fields(line_at(row, "         1"), 13);
  ASSERT_EQ(values.size(), 4u);
  const std::vector<std::string> column = section(with.dis, "SAVINGS");
  std::vector<std::string> want = {column_heading(1, 1, 12, false), "  ROW"};
  for (int k = 1; k <= 3; ++k) {
    const std::string name = " " + right(std::to_string(k), 3) + " zone" + std::to_string(k);
    want.push_back(stub(name) + right(values[static_cast<std::size_t>(k - 1)], 12));
  }
  want.insert(want.end(), {"", "   COLUMN", stub("   TOTALS") + right(values[3], 12)});
  const std::size_t at = column.size() - want.size();
  ASSERT_GE(column.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(column.begin() + static_cast<std::ptrdiff_t>(at), column.end()),
            want);
}

// Equal zones make equal rows: by default each block reports the rows after
// the first as identical with row 1; with DOI every row is shown.
void identical_rows(const Ran& with, const Ran& without, int zones) {
  const std::string message = "                      NEXT " + std::to_string(zones - 1) +
                              " ROWS ARE IDENTICAL WITH ROW 1.";
  EXPECT_EQ(equal_to(trimmed_lines(without.dis), message), 3u);
  EXPECT_FALSE(has(with.dis, "IDENTICAL"));
  const std::string last = " " + right(std::to_string(zones), 3) + " zone" + std::to_string(zones);
  EXPECT_EQ(starting(section(with.dis, "GDPEXP"), last), 2u);
  EXPECT_EQ(starting(section(with.dis, "CAPITALACCT"), last), 1u);
}

// The text file without element labels: the default file less its label
// lines (with the empty line before each group's first) and its trailers;
// the comment on the entries per line gives the 5 values a line then holds.
void no_element_labels(const Ran& with, const Ran& without, int) {
  std::vector<std::string> want;
  for (const std::string& line : trimmed_lines(without.text)) {
    const bool label_line = (line.rfind(" !%", 0) == 0 && line.size() > 4 && line[4] == '=') ||
                            (line.rfind(" !    ", 0) == 0 && line.size() > 6 && line[6] != ' ');
    if (label_line) {
      if (!want.empty() && want.back().empty()) want.pop_back();
      continue;
    }
    const std::size_t trailer = line.find(" !%");
    std::string kept = trailer == std::string::npos ? line : trimmed(line.substr(0, trailer));
    const std::size_t most = kept.find("maximum of 4 per line");
    if (most != std::string::npos) kept.replace(most, 12, "maximum of 5");
    want.push_back(kept);
  }
  std::vector<std::string> got = trimmed_lines(with.text);
  ASSERT_EQ(got.size(), want.size()) << with.text;
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (!has(want[k], "This file was created")) {
      EXPECT_EQ(got[k], want[k]);
    }
  }
  EXPECT_TRUE(has(without.text, "!%1=zone1"));
}

// GDPSRC written to the terminal in column order.
void terminal_columns(const Ran& with, const Ran& without, int) {
  EXPECT_TRUE(has(with.out, "\n  3 3  real col_order;\n")) << with.out;
  EXPECT_FALSE(has(with.out, "real row_order;"));
  EXPECT_TRUE(has(with.out, "(Entries are written one \"column\" at a time - maximum of 4"));
  EXPECT_TRUE(has(without.out, "\n  3 3  real row_order;\n"));
}

// Zone names that begin with a digit: refused in the translator's style,
// read and shown with the flexible one.
void flexible_names(const Ran& with, const Ran& without, int) {
  EXPECT_EQ(with.code, 0) << with.out;
  EXPECT_TRUE(has(with.dis, "\n   1 1zone "));
  EXPECT_EQ(without.code, 1);
  EXPECT_TRUE(has(without.out, "   (E-Illegal element name (MERIX style))\n"));
}

void cpu_lines(const Ran& with, const Ran& without, int) {
  EXPECT_EQ(count_of(with.out, "[CPU for reads, formulas etc is "), 2u);
  EXPECT_EQ(count_of(with.out, " [Total CPU is "), 1u);
  EXPECT_FALSE(has(without.out, "CPU for"));
  EXPECT_FALSE(has(without.out, "Total CPU"));
}

void no_displays(const Ran& with, const Ran& without, int) {
  EXPECT_FALSE(has(with.out, " DISPLAYs"));
  EXPECT_EQ(with.dis, "");
  EXPECT_TRUE(has(without.out, "     o can produce 2 DISPLAYs\n"));
  EXPECT_TRUE(has(without.dis, "Display of (all of) '" + kGdpexp + "'."));
}

void no_writes(const Ran& with, const Ran& without, int) {
  EXPECT_FALSE(has(with.out, " WRITEs"));
  for (const char* name : {"summary.har", "zonetext.txt"}) {
    EXPECT_EQ(std::count(with.files.begin(), with.files.end(), name), 0) << name;
    EXPECT_EQ(std::count(without.files.begin(), without.files.end(), name), 1) << name;
  }
}

void no_echo(const Ran& with, const Ran& without, int) {
  EXPECT_FALSE(has(with.out, "  Formula for 'VFA'\n"));
  EXPECT_FALSE(has(with.out, " Reading 'PRIMPAY'\n"));
  EXPECT_TRUE(has(without.out, "  Formula for 'VFA'\n"));
  EXPECT_TRUE(has(with.out, std::string(kGood) + "\n"));
}

// TEXT without its creation line.
std::vector<std::string> undated(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : lines_of(text)) {
    if (!has(line, "This file was created at ")) lines.push_back(line);
  }
  return lines;
}

// Options that this model gives nothing to act on (it has no equations,
// updates, assertions, variables or formula(initial)s, cannot simulate and
// has one step): the run writes what it writes without them.
void as_without(const Ran& with, const Ran& without, int) {
  EXPECT_EQ(undated(with.dis), undated(without.dis));
  EXPECT_EQ(undated(with.text), undated(without.text));
  EXPECT_EQ(with.files, without.files);
  EXPECT_FALSE(with.dis.empty());
}

TEST(SampleRun, RunOptionsTakeEffect) {
  const Sample small;
  Sample forty;
  forty.zones = 40;
  Sample savings;
  savings.extra = "xdisplay SAVINGS ;\n";
  Sample equal = small;
  equal.equal_zones = true;
  Sample equal40 = forty;
  equal40.equal_zones = true;
  Sample terminal;
  terminal.extra = "xwrite GDPSRC to terminal ;\n";
  Sample numbered;
  numbered.number_first = true;
  const Case cases[] = {
      {"width 200", small, "display width = 200 ;\n", "dto\ndpw\n200\n\n", wide_page},
      {"width 200, 40 zones", forty, "display width = 200 ;\n", "dto\ndpw\n200\n\n", wide_page},
      {"width 70", small, "display width = 70 ;\n", "dto\ndpw\n70\n\n", narrow_page},
      {"width 70, 40 zones", forty, "display width = 70 ;\n", "dto\ndpw\n70\n\n", narrow_page},
      {"decimals 2", small, "display decimals = 2 ;\n", "dto\nddc\n2\n\n", two_decimals},
      {"length 20", small, "display length = 20 ;\n", "dto\ndpl\n20\n\n", short_pages},
      {"length 20, 40 zones", forty, "display length = 20 ;\n", "dto\ndpl\n20\n\n", short_pages},
      {"new pages", small, "DPN = no ;\n", "dto\n-dpn\n\n", new_pages},
      {"new pages, 40 zones", forty, "DPN = no ;\n", "dto\n-dpn\n\n", new_pages},
      {"1-D as column", savings, "D1C = yes ;\n", "dto\nd1c\n\n", one_dimension_as_column},
      {"identical rows", equal, "DOI = yes ;\n", "dto\ndoi\n\n", identical_rows},
      {"identical rows, 40 zones", equal40, "DOI = yes ;\n", "dto\ndoi\n\n", identical_rows},
      {"no element labels", small, "NEL = yes ;\n", "dto\nnel\n\n", no_element_labels},
      {"terminal in columns", terminal, "TWC = yes ;\n", "dto\ntwc\n\n", terminal_columns},
      {"flexible element names", numbered, "set elements read style = flexible ;\n", "",
       flexible_names},
      {"CPU times", small, "CPU = yes ;\n", "cpu\n", cpu_lines},
      {"no displays", small, "NDS = yes ;\n", "nds\n", no_displays},
      {"no writes", small, "NWR = yes ;\n", "nwr\n", no_writes},
      {"no echo", small, "EAA = no ;\n", "-eaa\n", no_echo},
      {"nothing to act on", small,
       "NEQ = yes ;\nNUD = yes ;\nNAS = yes ;\nsimulation = no ;\nNWT = yes ;\nSUI = yes ;\n"
       "DWS = yes ;\nlevels results = no ;\nSSL = all ;\nrandomize = no ;\n",
       "neq\nnud\nnas\nnsm\nnwt\nsui\ndto\ndws\n\n", as_without},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ran without = run_sample(c.sample, "", "");
    for (const bool by_statement : {true, false}) {
      if (!by_statement && c.menu.empty()) continue;
      SCOPED_TRACE(by_statement ? "option statement" : "start-up menu");
      const Ran with = run_sample(c.sample, by_statement ? c.statement : "",
                                  by_statement ? "" : c.menu);
      EXPECT_EQ(with.code, 0) << with.out;
      c.check(with, without, c.sample.zones);
    }
  }
}

}  // namespace
