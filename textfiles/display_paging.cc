// Page breaks of a display table: the break rules, the page change with its
// fill, footer, page start and heading, and the heading of a column block.
#include "textfiles/display_paging.h"

#include <array>

#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "textfiles/display_lines.h"
#include "textfiles/framing_lines.h"

namespace {

// The framing-line parameters: page number, row label, (empty), first and last column label.
struct HeadingParameters {
  std::array<std::string, 5> texts;
  // Each length stays equal to the size of its text because set() writes both. Index 2 is never
  // set and stays an empty text of length 0, which keeps the column labels at indexes 3 and 4.
  std::array<int, 5> lengths{};

  void set(int k, int value) {
    texts[k] = value >= 0 ? int_text(value) : "0";
    lengths[k] = static_cast<int>(texts[k].size());
  }
};

// Writes lines FIRST..count of GROUP; false on failure.
bool write_group(int iunit, const DisplayLineGroup& group, int first, const HeadingParameters& p,
                 int width, std::string& errmes) {
  WRPARL(iunit, static_cast<int>(group.lines.size()), group.lines, first, group.count, p.texts,
         5, p.lengths, width, errmes);
  return !is_error(errmes);
}

// True when the rows from ROW on need a new page (the new-page switch being 0).
bool page_is_due(int row, int first_row, int last_row, int available, const DisplayPage& page,
                 int opening_due, int name_lines) {
  const int used = page.used;
  const int keep = page.keep_rows;
  // The 3 stands for the blank line and two column heading lines. With 50 lines available and 2 to
  // keep, 46 used lines still pass (49 > 49 is false), while 47 force a new page.
  if (row == first_row) return used + opening_due + name_lines + 3 > available - keep + 1;
  // All remaining rows fit, so the keep rule is not applied: 4 free lines for rows 17 to 20 give 4
  // > 3.
  if (available - used > last_row - row) return false;
  // Avoids leaving too few rows for the next page. With 50 available, 48 used, 2 to keep and row
  // 10 of 12, rows 10 and 11 would fit and leave row 12 alone; 12 - 12 < 2 moves all three.
  if (used >= available - keep && last_row - (available + row - used) < keep) return true;
  return used >= available;
}

}  // namespace

void VXPAUS(char& reply, std::string& errmes) {
  std::string answer(1, ' ');
  VXINCS(answer, errmes);
  if (error_passed_on("VXPAUS", errmes)) return;
  reply = first_char(answer);
}

namespace {

// CHKNPG's steps; false when a line could not be written or the reply not read.
bool page_control(int row, int first_row, int last_row, int available, DisplayPage& page,
                  int& new_page, int& page_started, DisplayLineGroups& groups, DisplayFlow& flow,
                  const BlockHeading& block, char ff, std::string& errmes) {
  // Cleared on entry so that a reply from an earlier pause cannot stop the table again.
  flow.reply = ' ';
  const int skip = flow.first_submatrix != 0 ? 0 : flow.once_count;
  const int name_lines = is_blank(block.names) ? 0 : 1;
  HeadingParameters params;
  params.set(0, page.number);
  params.set(1, row + block.row_label_offset);
  params.lengths[2] = 0;
  params.set(3, block.first_column_label);
  params.set(4, block.last_column_label);
  const int unit = flow.unit;

  if (new_page == 0 && page_is_due(row, first_row, last_row, available, page,
                                   groups.opening.count - skip, name_lines)) {
    // The caller sees this 1 and prints the row even when it repeats the one before.
    new_page = 1;
  }
  bool started = false;
  if (new_page == 1 || new_page == 2) {
    if (page_started == 1 && groups.footer.count > 0) {
      // The loop writes one line more than FILL: with 50 available and 45 used, FILL is 6 and 7
      // blank lines precede the footer. The terminal gets one.
      const int fill = unit == 0 ? 0 : std::max(available - page.used + 1, 0);
      for (int k = 0; k <= fill; ++k) {
        if (!write_blank_line(unit, errmes)) return false;
      }
      if (!write_group(unit, groups.footer, 1, params, page.width, errmes)) return false;
    }
    if (new_page == 2) {
      // Marks the page as full, so a following table with the same AVAILABLE breaks before its
      // first row.
      page.used = available;
      return true;
    }
    // Raised only after the footer is written, so the footer carries the old number and the
    // heading the new one.
    ++page.number;
    params.set(0, page.number);
    if (unit == 0 && flow.pausing != 0) {
      char reply = ' ';
      VXPAUS(reply, errmes);
      if (is_error(errmes)) return false;
      if (reply == 'f' || reply == 'F') {
        flow.reply = 'f';
        return true;
      }
      if (reply == 'n' || reply == 'N') {
        flow.reply = 'n';
        // Later page changes no longer ask and take the page start branch instead, without a
        // footer.
        flow.pausing = 0;
        groups.footer.count = 0;
      }
    } else if (!write_page_start(unit, ff, errmes)) {
      return false;
    }
    page_started = 1;
    if (groups.heading.count > 0 &&
        !write_group(unit, groups.heading, 1, params, page.width, errmes)) {
      return false;
    }
    page.used = groups.heading.count;
    started = true;
  }
  // Within a block only a page change repeats the headings; the first row writes them even when
  // the page goes on.
  if (!started && row != first_row) return true;

  if (skip < groups.opening.count) {
    if (!write_blank_line(unit, errmes) ||
        !write_group(unit, groups.opening, skip + 1, params, page.width, errmes)) {
      return false;
    }
    page.used += groups.opening.count - skip + 1;
    flow.first_submatrix = 0;
  }
  if (!write_blank_line(unit, errmes) || !write_display_line(unit, block.line1, errmes) ||
      !write_display_line(unit, block.line2, errmes)) {
    return false;
  }
  page.used += 3;
  if (name_lines == 1) {
    if (!write_display_line(unit, block.names, errmes)) return false;
    page.used += 1;
  }
  return true;
}

}  // namespace

void CHKNPG(int row, int first_row, int last_row, int available, DisplayPage& page,
            int& new_page, int& page_started, DisplayLineGroups& groups, DisplayFlow& flow,
            const BlockHeading& block, char ff, std::string& errmes) {
  if (!page_control(row, first_row, last_row, available, page, new_page, page_started, groups,
                    flow, block, ff, errmes)) {
    PERET("CHKNPG");
  }
}
