// The submatrix splitter: checks, the heading lines of each submatrix, the
// copy into a work array and the call of the table routine.
#include "textfiles/display_submatrices.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "textfiles/display_lines.h"
#include "textfiles/display_table.h"

namespace {

// The opening group's lines must hold the heading lines of a submatrix.
constexpr std::size_t kShortestHeadingLine = 70;
// Room for an argument text and a position text of up to 7 dimensions.
constexpr std::size_t kHeadingTextRoom = 160;

// Restores the counts of the three line groups when the splitter returns.
class CountsKept {
 public:
  // Keeps a reference, so GROUPS must outlive this object. Only the counts are restored: the two
  // heading lines written into the opening group keep their text.
  explicit CountsKept(DisplayLineGroups& groups)
      : groups_(groups), heading_(groups.heading.count), footer_(groups.footer.count),
        opening_(groups.opening.count) {}
  ~CountsKept() {
    groups_.heading.count = heading_;
    groups_.footer.count = footer_;
    groups_.opening.count = opening_;
  }
  CountsKept(const CountsKept&) = delete;
  CountsKept& operator=(const CountsKept&) = delete;

 private:
  DisplayLineGroups& groups_;
  int heading_;
  int footer_;
  int opening_;
};

// Checks all 7 dimensions whatever PART.ndim says. With size 10, start 4 and 7 shown, the last
// position is 4 + 7 - 1 = 10 and passes; start 5 fails. A shown count of 0 passes here, because
// the caller reports it as no data rather than as an error.
bool inputs_sound(const DisplayArray& array, const DisplayPart& part) {
  std::int64_t cells = 1;
  for (std::size_t d = 0; d < 7; ++d) {
    const int size = array.dims[d];
    if (size < 1 || part.shown[d] < 0 || part.starts[d] < 1 ||
        std::int64_t{part.starts[d]} + part.shown[d] - 1 > size) {
      return false;
    }
    cells *= size;
    if (cells > (std::int64_t{1} << 40)) return false;
  }
  const std::size_t held = array.dtype == 'i' ? array.ints.size() : array.reals.size();
  return static_cast<std::int64_t>(held) >= cells;
}

// The argument text of PART's shown sets with CHOICES, in ROOM characters.
bool argument_text(int nd, const DisplayPart& part, const Sizes7& choices,
                   const SetLabels& tables, std::string& text, std::string& errmes) {
  std::string sech(kHeadingTextRoom, ' ');
  int length = 0;
  VXSESZ(nd, part.shwset, choices, tables, sech, length, errmes);
  if (error_passed_on("WR7DMT", errmes)) return false;
  text = sech.substr(0, static_cast<std::size_t>(length));
  return true;
}

}  // namespace

void WR7DMT(const DisplayArray& array, const DisplayPart& part, DisplayWork& work,
            DisplayPage& page, const DisplayLayout& layout, const DisplayTableSettings& settings,
            DisplayLineGroups& groups, DisplayFlow& flow, int dsprow, const SetLabels& tables,
            std::string& errmes) {
  // Must be taken before anything changes the groups. It undoes the added heading lines and also
  // the footer count that a reply 'n' sets to 0, on every return path.
  const CountsKept kept(groups);
  if (array.dtype != 'r' && array.dtype != 'i') {
    fail_internal("WR7DMT", "E-Unexpected DTYPE", errmes);
    return;
  }
  if (!inputs_sound(array, part)) {
    fail_traced("WR7DMT", "E-Check failure on inputs", errmes);
    return;
  }
  for (int shown : part.shown) {
    if (shown == 0) {
      if (!report_no_data(flow.unit, errmes)) PERET("WR7DMT");
      return;
    }
  }
  // The dimensions shown with more than one position, in order.
  std::vector<int> wide;
  // Without a given dimension count, the last dimension that shows several positions or starts
  // beyond 1 decides. Shown counts 5, 1, 3, 1, 1, 1, 1 with all starts 1 give ND = 3; if every
  // dimension shows only position 1, ND is 0 and no heading lines are made.
  int nd = part.ndim > 0 ? std::min(part.ndim, 7) : 0;
  for (int d = 0; d < 7; ++d) {
    if (part.shown[d] >= 2) wide.push_back(d);
    if (part.ndim <= 0 && (part.shown[d] > 1 || part.starts[d] > 1)) nd = d + 1;
  }
  const int rows = wide.size() >= 1 ? part.shown[wide[0]] : 1;
  const int columns = wide.size() >= 2 ? part.shown[wide[1]] : 1;
  // Index of the first slot after the caller's opening lines. Each submatrix overwrites this slot
  // and the next one.
  const int first_heading = groups.opening.count;
  if (nd > 0) {
    for (const std::string& line : groups.opening.lines) {
      if (line.size() < kShortestHeadingLine) {
        store_text(flow.errsec, "E-Matrix headers too short");
        fail_traced("WR7DMT", "E-Matrix headers too short", errmes);
        return;
      }
    }
    if (first_heading + 2 > static_cast<int>(groups.opening.lines.size())) {
      store_text(flow.errsec, "E-Too many matrix headers already defined");
      fail_traced("WR7DMT", "E-Too many matrix headers already defined", errmes);
      return;
    }
  }
  const std::int64_t cells = std::int64_t{rows} * columns;
  if (work.usewk == 0) {
    // Without a work array the table reads the array in place, which only works when all of it is
    // shown. Dimensions of size 1 do not change the strides, so the first wide dimension is then
    // contiguous and the second follows at a stride of ROWS.
    for (std::size_t d = 0; d < 7; ++d) {
      if (part.shown[d] != array.dims[d] || part.starts[d] != 1) {
        fail_internal("WR7DMT", "E-USEWK problem", errmes);
        return;
      }
    }
  } else {
    const bool real = array.dtype == 'r';
    const std::size_t held = real ? work.rwork.size() : work.iwork.size();
    // The smaller of the declared limit and the size really held counts as the room. One submatrix
    // is enough, as the work array is filled anew for each.
    const int capacity = std::min(real ? work.mxrwk : work.mxiwk, clamp_to_int(held));
    INCPAR(clamp_to_int(cells), capacity, real ? work.nmrwk : work.nmiwk, errmes);
    if (error_passed_on("WR7DMT", errmes)) return;
  }
  // Strides of the array's dimensions.
  Sizes7 stride{};
  std::int64_t step = 1;
  for (std::size_t d = 0; d < 7; ++d) {
    stride[d] = clamp_to_int(step);
    step *= array.dims[d];
  }
  // Stays 1 when at most two dimensions are wide, so even a single value gives one table.
  std::int64_t count = 1;
  for (std::size_t k = 2; k < wide.size(); ++k) count *= part.shown[wide[k]];
  Sizes7 position = part.starts;
  const bool one_row = wide.size() == 1 && dsprow == 1;
  for (std::int64_t sub = 0; sub < count; ++sub) {
    std::int64_t base = 0;
    // Positions count from 1. With strides 1, 4, 12 the position (1, 1, 2) begins at offset 12.
    for (std::size_t d = 0; d < 7; ++d) base += std::int64_t{position[d] - 1} * stride[d];
    const int row_stride = wide.size() >= 1 ? stride[wide[0]] : 0;
    const int column_stride = wide.size() >= 2 ? stride[wide[1]] : 0;
    DisplayMatrix matrix;
    matrix.dtype = array.dtype;
    // Showing a row only swaps the two extents. The values of the single wide dimension lie one
    // after another, and in a matrix of one row consecutive elements are consecutive columns, so
    // nothing has to be transposed.
    matrix.rows = one_row ? 1 : rows;
    matrix.columns = one_row ? rows : columns;
    matrix.shown_rows = matrix.rows;
    matrix.shown_columns = matrix.columns;
    if (work.usewk == 0) {
      if (array.dtype == 'r') matrix.reals = array.reals.subspan(static_cast<std::size_t>(base));
      if (array.dtype == 'i') matrix.ints = array.ints.subspan(static_cast<std::size_t>(base));
    } else {
      for (int j = 0; j < columns; ++j) {
        for (int i = 0; i < rows; ++i) {
          const std::size_t from =
              static_cast<std::size_t>(base + std::int64_t{i} * row_stride +
                                       std::int64_t{j} * column_stride);
          // Packs the columns without gaps: with 4 rows, i = 1 and j = 2 go to element 9.
          const std::size_t to = static_cast<std::size_t>(j) * rows + i;
          if (array.dtype == 'r') work.rwork[to] = array.reals[from];
          if (array.dtype == 'i') work.iwork[to] = array.ints[from];
        }
      }
      matrix.reals = work.rwork;
      matrix.ints = work.iwork;
    }
    if (nd > 0) {
      Sizes7 choices{};
      Sizes7 list_starts{};
      Sizes7 list_counts{};
      for (int d = 0; d < nd; ++d) {
        // The place of dimension D among the wide ones: 0 is the rows, 1 the columns, 2 and up are
        // stepped through, and the size of WIDE means that D shows a single position.
        const int rank = static_cast<int>(std::find(wide.begin(), wide.end(), d) - wide.begin());
        const int start = part.elcho[d] != 0 ? part.elcho[d] : part.starts[d];
        const bool current = rank >= 2 && rank < static_cast<int>(wide.size());
        // A stepped dimension names its current position in the argument text; the others keep the
        // caller's choice, where 0 means that no element was chosen.
        choices[d] = current ? position[d] : part.elcho[d];
        list_starts[d] = current ? (part.elcho[d] != 0 ? part.elcho[d] : position[d]) : start;
        // Only the row and column dimensions list a range of positions; the others count as one.
        list_counts[d] = rank < 2 && rank < static_cast<int>(wide.size()) ? part.shown[d] : 1;
      }
      std::string with_choices;
      std::string whole_sets;
      std::string positions(kHeadingTextRoom, ' ');
      int length = 0;
      // The heading needs the argument twice: first with the current elements filled in, then with
      // all choices 0 for the complete sets the positions refer to.
      if (!argument_text(nd, part, choices, tables, with_choices, errmes) ||
          !argument_text(nd, part, Sizes7{}, tables, whole_sets, errmes)) {
        return;
      }
      VXCPSZ(nd, list_starts, list_counts, positions, length, errmes);
      if (error_passed_on("WR7DMT", errmes)) return;
      const std::string name(trimmed(part.cname));
      std::vector<std::string>& lines = groups.opening.lines;
      // Padded to the size the line already had, so the length check above still holds for a later
      // call.
      lines[first_heading] = pad_text(" Next submatrix contains numbers from " + name +
                                          with_choices + " part, which are",
                                      lines[first_heading].size());
      lines[first_heading + 1] =
          pad_text("  positions " + positions.substr(0, static_cast<std::size_t>(length)) +
                       " of " + name + whole_sets + ".",
                   lines[first_heading + 1].size());
      // Set from the fixed start and not added to, so the group does not grow with each submatrix.
      groups.opening.count = first_heading + 2;
    }
    DisplayPage this_page = page;
    // Bit 1 begins a page and bit 2 closes it. Mode 3 over three submatrices becomes 1, 0, 2; a
    // single submatrix keeps 3.
    this_page.mode = (sub == 0 ? page.mode & 1 : 0) | (sub == count - 1 ? page.mode & 2 : 0);
    DisplayLayout this_layout = layout;
    this_layout.first_row_label = wide.size() >= 1 && !one_row ? part.starts[wide[0]] : 1;
    this_layout.first_column_label =
        one_row ? part.starts[wide[0]] : wide.size() >= 2 ? part.starts[wide[1]] : 1;
    DisplayAxes axes;
    if (one_row) {
      axes.column_set = part.shwset[wide[0]];
      axes.column_choice = part.elcho[wide[0]];
    } else {
      if (wide.size() >= 1) {
        axes.row_set = part.shwset[wide[0]];
        axes.row_choice = part.elcho[wide[0]];
      }
      if (wide.size() >= 2) {
        axes.column_set = part.shwset[wide[1]];
        axes.column_choice = part.elcho[wide[1]];
      }
    }
    WR2DMT(matrix, this_page, this_layout, settings, groups, flow, axes, tables, errmes);
    // Carries the page number and the used lines to the next submatrix, which may continue on the
    // same page. The mode is not copied back, since the next pass derives its own from the
    // original.
    page.number = this_page.number;
    page.used = this_page.used;
    if (error_passed_on("WR7DMT", errmes)) return;
    // From the second submatrix on, the opening lines meant to appear once are skipped.
    flow.first_submatrix = 0;
    // A reply 'f' ends the whole display, not just this table.
    if (flow.reply == 'f' && flow.pausing != 0) return;
    // The next combination of the dimensions beyond the second, the third fastest.
    for (std::size_t k = 2; k < wide.size(); ++k) {
      const int d = wide[k];
      // Counts like an odometer: a dimension that passes its end returns to its start and the next
      // one moves on. Two stepped dimensions of 2 positions each run (1,1), (2,1), (1,2), (2,2);
      // COUNT ends the loop after the last.
      if (++position[d] < part.starts[d] + part.shown[d]) break;
      position[d] = part.starts[d];
    }
  }
}
