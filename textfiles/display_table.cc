// The two-dimensional display table and its row stubs.
#include "textfiles/display_table.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "run/text/installation_constants.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "textfiles/display_lines.h"
#include "textfiles/display_numbers.h"
#include "textfiles/display_paging.h"
#include "textfiles/value_fields.h"

namespace {

// The most columns a block may hold.
constexpr int kMaxColumnsPerBlock = 100;
// Field width of integer values.
constexpr int kIntegerWidth = 11;
// Places of a column number in the column headings.
constexpr int kColumnNumberWidth = 4;
// Digits of a row number that fit before the name in a stub.
constexpr int kShortRowNumber = 3;

// The values of one table line, as WR2D1R takes them.
struct LineValues {
  // Both vectors get an entry for each value, the one of the other type being 0; DTYPE decides
  // which is written.
  std::vector<float> reals;
  std::vector<std::int64_t> ints;
};

// A row or column total: 4-byte real sums, 64-bit integer sums.
struct Total {
  float real = 0.0f;
  std::int64_t integer = 0;
  // The sum of the type not in use stays 0 on both sides, so one comparison serves both types.
  bool operator!=(const Total& other) const {
    return real != other.real || integer != other.integer;
  }
};

// One column block: relative columns FIRST..LAST, and which kind of block it is.
struct Block {
  // A totals-only block has FIRST one above LAST, which leaves loops over its columns empty.
  int first = 1;
  int last = 0;
  bool partial = false;      // the last block, carrying the row-totals column
  bool totals_only = false;  // only the row-totals column
};

class TableWriter {
 public:
  // Keeps references to all arguments except CODE, so they must outlive the writer. PAGE, GROUPS,
  // FLOW and ERRMES are changed while the table is written.
  TableWriter(const DisplayMatrix& matrix, DisplayPage& page, int code, const DisplayLayout& layout,
              const DisplayTableSettings& settings, DisplayLineGroups& groups, DisplayFlow& flow,
              const DisplayAxes& axes, const SetLabels& tables, std::string& errmes)
      : m_(matrix), page_(page), code_(code), layout_(layout), settings_(settings),
        groups_(groups), flow_(flow), axes_(axes), tables_(tables), errmes_(errmes) {}

  // Lays out every block and closes the page when asked; false on an error.
  bool run(int available, char ff) {
    available_ = available;
    ff_ = ff;
    // With 2 decimals and a minimum width of 3 a real field has 8 positions; the blank between
    // fields is added separately as WIDTH + 1.
    width_ = m_.dtype == 'i' ? kIntegerWidth
                             : std::max({6, settings_.min_width, settings_.decimals + 6});
    // An 80-character page less the 17-character stub leaves 63, which is 7 fields of 8 + 1. At
    // least one column is taken, even if the page is too narrow.
    per_block_ = std::max((page_.width - kRowStubWidth) / (width_ + 1), 1);
    const bool totals_column = code_ == 1 || code_ == 5;
    const int columns = m_.shown_columns;
    per_block_ = std::min(per_block_, totals_column ? columns + 1 : columns);
    if (per_block_ > kMaxColumnsPerBlock) {
      INCPAR(per_block_, kMaxColumnsPerBlock, "MMNCE", errmes_);
      return !error_passed_on("WR2DMT", errmes_);
    }
    // A remainder of 0 means that the last block of columns is full and the totals column needs a
    // block of its own. With 7 fields per block, 16 columns give 1-7, 8-14 and 15-16 with totals;
    // 14 columns give 1-7, 8-14 and a block of totals only.
    const int remainder = totals_column ? columns % per_block_ : 0;
    // Centres the 4-place column number in a field of WIDTH + 1: width 8 gives 2 blanks, 4 places
    // and 3 blanks, 9 in all.
    before_ = (width_ - 3) / 2;
    after_ = width_ - 3 - before_;
    new_page_ = (page_.mode & 1) != 0 ? 1 : 0;
    // A table that begins a new page has none of its own yet, so the first page change writes no
    // footer. One that continues a page counts as started.
    page_started_ = (page_.mode & 1) != 0 ? 0 : 1;
    // The totals column takes one slot after the last column, so the loop reaches it even when it
    // stands alone.
    const int slots = totals_column ? columns + 1 : columns;
    for (int s = 1; s <= slots && !stopped_; s += per_block_) {
      Block block;
      block.first = s;
      block.last = std::min(s + per_block_ - 1, columns);
      block.totals_only = s > columns;
      block.partial = totals_column && !block.totals_only && block.last == columns && remainder > 0;
      if (!write_block(block)) return false;
    }
    if (stopped_ || (page_.mode & 2) == 0) return true;
    // Asks the page control only for the fill and the footer; no new page or heading follows.
    new_page_ = 2;
    const int last_row = m_.first_row + m_.shown_rows - 1;
    CHKNPG(last_row, m_.first_row, last_row, available_, page_, new_page_, page_started_, groups_,
           flow_, heading_, ff_, errmes_);
    return !error_passed_on("WR2DMT", errmes_);
  }

 private:
  float real_at(int row, int column) const {
    return m_.reals[index(row, column)];
  }
  std::int64_t int_at(int row, int column) const { return m_.ints[index(row, column)]; }
  // Array row ROW, relative column COLUMN.
  std::size_t index(int row, int column) const {
    // Values are stored column by column. ROW is an array row counted from 1, while COLUMN counts
    // from the first shown column: with 10 rows, first column 3, row 4 and column 1 the element is
    // (3 + 1 - 2) * 10 + 3 = 23.
    return static_cast<std::size_t>(m_.first_column + column - 2) * m_.rows + (row - 1);
  }

  Total row_total(int row) const {
    Total total;
    // Sums all shown columns, not just those of the current block, so each row is complete
    // wherever its total is printed.
    for (int c = 1; c <= m_.shown_columns; ++c) add(total, row, c);
    return total;
  }
  void add(Total& total, int row, int column) const {
    if (m_.dtype == 'i') {
      total.integer += int_at(row, column);
    } else {
      total.real += real_at(row, column);
    }
  }
  void push(LineValues& line, const Total& total) const {
    line.reals.push_back(total.real);
    line.ints.push_back(total.integer);
  }

  // Reads row ROW - 1, so ROW must lie after the first shown row; write_block tests for the first
  // row before calling it. Only the columns of BLOCK are compared, so a row can be held back in
  // one block and printed in another.
  bool same_as_row_before(int row, const Block& block) const {
    for (int c = block.first; c <= block.last; ++c) {
      if (m_.dtype == 'i' ? int_at(row, c) != int_at(row - 1, c)
                          : real_at(row, c) != real_at(row - 1, c)) {
        return false;
      }
    }
    return true;
  }

  int row_label(int row) const { return layout_.first_row_label + row - m_.first_row; }
  int column_label(int column) const { return layout_.first_column_label + column - 1; }

  bool fail_passed_on() { return !error_passed_on("WR2DMT", errmes_); }

  // The column headings and the element names of BLOCK.
  bool compose_heading(const Block& block) {
    // 8 characters and 9 blanks fill the 17-character stub, which puts the numbers above the value
    // fields.
    const std::string lead = "  COLUMN" + std::string(9, ' ');
    std::string numbers;
    for (int c = block.first; c <= block.last; ++c) {
      numbers += std::string(before_, ' ') + integer_field(column_label(c), kColumnNumberWidth) +
                 std::string(after_, ' ');
    }
    const std::string row_word = "  ROW";
    if (block.totals_only) {
      heading_.line1 = std::string(kRowStubWidth + before_, ' ') + "ROW";
      heading_.line2 = row_word + std::string(12 + before_, ' ') + "TOTALS";
    } else if (block.partial) {
      const int count = block.last - block.first + 1;
      heading_.line1 = lead + numbers + std::string(before_, ' ') + "ROW";
      // The 5 characters of the row word and 12 blanks fill the stub; the COUNT value fields are
      // then skipped so that the word stands over the totals column.
      heading_.line2 = row_word + std::string(12 + count * (width_ + 1) + before_, ' ') + "TOTALS";
    } else {
      heading_.line1 = lead + numbers;
      heading_.line2 = row_word;
    }
    // The page control knows array rows only; it adds this offset to get the label shown in the
    // framing lines.
    heading_.row_label_offset = layout_.first_row_label - m_.first_row;
    heading_.first_column_label = column_label(block.first);
    // For a totals-only block LAST is below FIRST, so the larger one is taken.
    heading_.last_column_label = column_label(std::max(block.first, block.last));
    heading_.names.clear();
    bool columns_named = false;
    bool rows_named = false;
    if (!element_names_shown("WR2DMT", flow_.show_names, axes_.column_set, axes_.column_choice,
                             tables_, columns_named, errmes_) ||
        !element_names_shown("WR2DMT", flow_.show_names, axes_.row_set, axes_.row_choice, tables_,
                             rows_named, errmes_)) {
      return false;
    }
    // The names line exists only for named columns. Named rows alone leave it empty, and the page
    // control then writes and counts no line for it.
    if (!columns_named) return true;
    heading_.names = pad_text(rows_named ? " No. Name" : " No.", kRowStubWidth);
    for (int c = block.first; c <= block.last; ++c) {
      std::string name;
      // As wide as a value field with its blank, so each name stands over its column.
      std::string field(static_cast<std::size_t>(width_ + 1), ' ');
      if (!element_name_checked("WR2DMT", axes_.column_set, column_label(c), tables_, name,
                                errmes_)) {
        return false;
      }
      VXPTCS('c', name, field, errmes_);
      if (error_passed_on("WR2DMT", errmes_)) return false;
      heading_.names += field;
    }
    return true;
  }

  // Calls the page control before array row ROW; false on an error.
  bool page_check(int row) {
    const int last_row = m_.first_row + m_.shown_rows - 1;
    CHKNPG(row, m_.first_row, last_row, available_, page_, new_page_, page_started_, groups_,
           flow_, heading_, ff_, errmes_);
    if (error_passed_on("WR2DMT", errmes_)) return false;
    // Once set, this ends the row and block loops without an error; the closing footer is left out
    // too.
    stopped_ = flow_.reply == 'f' && flow_.pausing != 0;
    return true;
  }

  bool write_line(const std::string& stub, const LineValues& line) {
    const int n = static_cast<int>(m_.dtype == 'i' ? line.ints.size() : line.reals.size());
    WR2D1R(m_.dtype, flow_.unit, settings_.decimals, width_, stub, line.reals, line.ints, n,
           errmes_);
    if (error_passed_on("WR2DMT", errmes_)) return false;
    page_.used += 1;
    return true;
  }

  bool print_row(int row, const Block& block) {
    std::string stub(kRowStubWidth, ' ');
    WR2DRS(stub, row_label(row), axes_.row_set, axes_.row_choice, flow_.show_names, tables_,
           errmes_);
    if (error_passed_on("WR2DMT", errmes_)) return false;
    LineValues line;
    for (int c = block.first; c <= block.last && !block.totals_only; ++c) {
      line.reals.push_back(m_.dtype == 'r' ? real_at(row, c) : 0.0f);
      line.ints.push_back(m_.dtype == 'i' ? int_at(row, c) : 0);
    }
    // The row total is added as one more value and so takes the same field width as the others.
    if (block.partial || block.totals_only) push(line, row_total(row));
    return write_line(stub, line);
  }

  // The K rows after LAST_PRINTED that were held back: one message, or the rows themselves.
  bool settle(int k, int last_printed, const Block& block) {
    if (k <= 0) return true;
    if (k >= settings_.identical) {
      VXTOG('u', flow_.unit, "%s %i %s %i.", "\\x", "\\x", "                      NEXT",
            "ROWS ARE IDENTICAL WITH ROW", " ", k, row_label(last_printed), 0.0f, 0.0f, errmes_);
      if (error_passed_on("WR2DMT", errmes_)) return false;
      page_.used += 1;
      return true;
    }
    for (int row = last_printed + 1; row <= last_printed + k && !stopped_; ++row) {
      // Each late row still passes the page control, since printing it uses a line that was not
      // counted while it was held back.
      if (!page_check(row)) return false;
      if (!stopped_ && !print_row(row, block)) return false;
    }
    return true;
  }

  bool write_totals(const Block& block) {
    LineValues line;
    for (int c = block.first; c <= block.last && !block.totals_only; ++c) {
      Total column;
      for (int row = m_.first_row; row < m_.first_row + m_.shown_rows; ++row) add(column, row, c);
      // Blocks are written from left to right and each adds its column sums here, so the grand
      // total is complete when the last block, the one with the totals column, prints it.
      matrix_total_.real += column.real;
      matrix_total_.integer += column.integer;
      push(line, column);
    }
    if (block.partial || block.totals_only) push(line, matrix_total_);
    if (!write_blank_line(flow_.unit, errmes_) ||
        !write_display_line(flow_.unit, block.totals_only ? "   MATRIX" : "   COLUMN", errmes_)) {
      return fail_passed_on();
    }
    page_.used += 2;
    return write_line(block.totals_only ? "   TOTAL" : "   TOTALS", line);
  }

  bool write_block(const Block& block) {
    if (!compose_heading(block)) return false;
    const int first_row = m_.first_row;
    const int last_row = first_row + m_.shown_rows - 1;
    const bool with_totals = block.partial || block.totals_only;
    // One before the first row, so that the first row finds no rows held back.
    int last_printed = first_row - 1;
    Total before;
    for (int row = first_row; row <= last_row; ++row) {
      const Total total = with_totals ? row_total(row) : Total{};
      // Called for held rows too, because a page change must print the row in full: a new page
      // cannot begin by referring to a row on the page before.
      if (!page_check(row)) return false;
      if (stopped_) return true;
      bool printed = new_page_ == 1 || row == first_row || settings_.identical < 1;
      if (!printed && block.totals_only) printed = total != before;
      // A row whose shown columns repeat can still differ in a column of another block; its total
      // then differs and the row is printed.
      if (!printed && block.partial && total != before) printed = true;
      if (!printed && !block.totals_only) printed = !same_as_row_before(row, block);
      // Updated for held rows as well, so each total is compared with that of the row directly
      // before.
      before = total;
      if (!printed) continue;
      // The page change is settled; rows printed late below must not start another.
      new_page_ = 0;
      // Rows held since the last printed one are settled first to keep the order. If row 3 was
      // printed last and row 7 is next, rows 4 to 6 make K = 3.
      if (!settle(row - last_printed - 1, last_printed, block)) return false;
      if (stopped_) return true;
      if (!print_row(row, block)) return false;
      last_printed = row;
    }
    // Rows still held at the end of the block have no printed row after them to settle them.
    if (!settle(last_row - last_printed, last_printed, block)) return false;
    // Only codes 1 and 4 have the line of column totals.
    if (stopped_ || (code_ != 1 && code_ != 4)) return true;
    return write_totals(block);
  }

  const DisplayMatrix& m_;
  DisplayPage& page_;
  int code_;
  const DisplayLayout& layout_;
  const DisplayTableSettings& settings_;
  DisplayLineGroups& groups_;
  DisplayFlow& flow_;
  const DisplayAxes& axes_;
  const SetLabels& tables_;
  std::string& errmes_;
  int available_ = 0;
  char ff_ = '\f';
  int width_ = 0;
  int per_block_ = 1;
  int before_ = 0;
  int after_ = 0;
  int new_page_ = 0;
  int page_started_ = 0;
  bool stopped_ = false;
  Total matrix_total_;
  BlockHeading heading_;
};

// The layout code for a table of ROWS and COLUMNS, from the caller's CODE.
int layout_code(int code, int rows, int columns) {
  // Code 1 has both kinds of totals, 4 only column totals, 5 only row totals and 2 none; other
  // values count as 1. Totals over a single row or column would repeat the values, so they are
  // dropped: one row turns 1 into 5, one column turns 1 into 4, and a single cell goes from 1
  // through 5 to 2.
  if (code != 2 && code != 4 && code != 5) code = 1;
  if (rows == 1) code = code == 1 ? 5 : code == 4 ? 2 : code;
  if (columns == 1) code = code == 1 ? 4 : code == 5 ? 2 : code;
  return code;
}

// The section shown lies inside the declared matrix; else the error text.
const char* matrix_fault(const DisplayMatrix& m) {
  if (m.rows < 1 || m.columns < 1) return "E - Array dimensions non positive";
  if (m.shown_rows < 0 || m.shown_columns < 0) return "E - Sub array dimensions non positive";
  if (m.first_row < 1 || m.first_column < 1) return "E - Start positions non positive";
  const std::int64_t cells = std::int64_t{m.rows} * m.columns;
  const std::size_t held = m.dtype == 'i' ? m.ints.size() : m.reals.size();
  // Added in 64 bits, so large positions cannot overflow. The size of the values is tested only
  // for the two known types; another type is reported later by WR2DMT.
  if (std::int64_t{m.first_row} + m.shown_rows - 1 > m.rows ||
      std::int64_t{m.first_column} + m.shown_columns - 1 > m.columns ||
      ((m.dtype == 'r' || m.dtype == 'i') && static_cast<std::int64_t>(held) < cells)) {
    return "E - End positions outside array bounds";
  }
  return nullptr;
}

}  // namespace

bool element_names_shown(const std::string& routine, int show_names, int set, int choice,
                         const SetLabels& tables, bool& shown, std::string& errmes) {
  // False is returned only for an error; that names are not wanted or not known is told by SHOWN.
  // A chosen element (CHOICE not 0) also means no names.
  shown = false;
  if (show_names == 0 || set <= 0 || choice != 0) return true;
  if (!set_number_checked(routine, set, tables, errmes)) return false;
  shown = names_known(set, tables);
  return true;
}

void WR2DRS(std::string& stub, int label, int row_set, int row_choice, int show_names,
            const SetLabels& tables, std::string& errmes) {
  if (label < 1) {
    fail_internal("WR2DRS", "E-ROWINT problem", errmes);
    return;
  }
  bool named = false;
  if (!element_names_shown("WR2DRS", show_names, row_set, row_choice, tables, named, errmes)) {
    return;
  }
  if (!named) {
    store_text(stub, std::string(5, ' ') + right_aligned(label, 5));
    return;
  }
  std::string name;
  if (!element_name_checked("WR2DRS", row_set, label, tables, name, errmes)) return;
  const std::string number = right_aligned(label, kShortRowNumber);
  // The rest of the stub after the number and two blanks: 17 - 2 - 3 = 12 characters for the name.
  std::string field(kRowStubWidth - 2 - number.size(), ' ');
  VXPTCS('l', name, field, errmes);
  if (error_passed_on("WR2DRS", errmes)) return;
  store_text(stub, " " + number + " " + field);
}

void WR2DMT(const DisplayMatrix& matrix, DisplayPage& page, const DisplayLayout& layout,
            const DisplayTableSettings& settings, DisplayLineGroups& groups, DisplayFlow& flow,
            const DisplayAxes& axes, const SetLabels& tables, std::string& errmes) {
  if (const char* fault = matrix_fault(matrix)) {
    fail_traced("WR2DMT", fault, errmes);
    return;
  }
  if (matrix.shown_rows == 0 || matrix.shown_columns == 0) {
    if (!report_no_data(flow.unit, errmes)) PERET("WR2DMT");
    return;
  }
  // Limits are applied to copies, so the caller's page and settings keep their values; just the
  // number and the used lines are handed back at the end.
  DisplayPage work = page;
  work.length = std::max(work.length, 15);
  work.width = std::max(work.width, 40);
  work.number = std::max(work.number, 0);
  if (work.mode < 0 || work.mode > 3) work.mode = 0;
  work.used = std::clamp(work.used, 0, work.length);
  work.keep_rows = std::max(work.keep_rows, 2);
  DisplayTableSettings table = settings;
  table.min_width = std::max(table.min_width, 3);
  table.decimals = std::max(table.decimals, 0);
  // A negative limit selects the default of 2, while 0 stays and prints every row.
  if (table.identical < 0) table.identical = 2;
  const int code = layout_code(layout.code, matrix.shown_rows, matrix.shown_columns);
  // A page of 60 lines with 3 heading and 2 footer lines leaves 53.
  const int available = work.length - groups.footer.count - groups.heading.count - 2;
  // The opening lines and the rows to keep together must fit on one page.
  if (work.keep_rows + groups.opening.count > available) {
    store_text(flow.errsec, "E-Page length too small");
    fail_traced("WR2DMT", "E-Page length too small", errmes);
    return;
  }
  int ff = 12;
  VXBNF1("ff", ff, errmes);
  if (error_passed_on("WR2DMT", errmes)) return;
  if (matrix.dtype != 'r' && matrix.dtype != 'i') {
    fail_internal("WR2DMT", "E-Unexpected DTYPE", errmes);
    return;
  }
  TableWriter writer(matrix, work, code, layout, table, groups, flow, axes, tables, errmes);
  writer.run(available, static_cast<char>(ff));
  // Handed back even when the writer failed; the error itself is in ERRMES.
  page.number = work.number;
  page.used = work.used;
}
