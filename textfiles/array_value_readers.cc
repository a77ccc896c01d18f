// Reading an array's values group by group: row_order and col_order
// groups through the free-form readers, spreadsheet rows through the row
// readers, each group at the terminal announced by a prompt.
#include "textfiles/array_value_readers.h"

#include <cstdint>

#include "files/real_array_shape.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/dialogue/integer_answers.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "textfiles/free_form_values.h"
#include "textfiles/heading_texts.h"
#include "textfiles/text_data_layout.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kR2iatx = "R2IATX";
constexpr const char* kR7rvtx = "R7RVTX";

// Announces a group of R7RVTX at the terminal with its position text.
bool prompt_group(int nrdsz, const Sizes7& starts, const Sizes7& counts, std::string& errmes) {
  std::string where(62, ' ');
  int length = 0;
  VXCPSZ(nrdsz, starts, counts, where, length, errmes);
  if (is_error(errmes)) return false;
  VXTO1("\\n%s", " Please input the " + where.substr(0, static_cast<std::size_t>(length)) +
                     " entries.",
        0, errmes);
  return !is_error(errmes);
}

// Reads one group of reals: a spreadsheet row from a file, else through VXINRA.
bool read_real_group(int iunit, bool spreadsheet, std::span<float> x, int xdim, int start, int n,
                     int stride, int& ok, std::string& errmes) {
  if (spreadsheet && iunit != 0) {
    read_spreadsheet_row("R7RVTX", iunit, x, start, n, stride, ok, errmes);
  } else {
    VXINRA(iunit, "vx", xdim, x, start, n, stride, ok, errmes);
  }
  return !is_error(errmes);
}

// Reads one group of integers: a spreadsheet row from a file, else through VXINI2.
bool read_integer_group(int iunit, bool spreadsheet, std::span<int> ivals, int capacity,
                        int start, int n, int stride, int& ok, std::string& errmes) {
  if (spreadsheet && iunit != 0) {
    read_spreadsheet_row("R2IATX", iunit, ivals, start, n, stride, ok, errmes);
  } else {
    VXINI2(iunit, "vx", capacity, ivals, start, n, stride, ok, errmes);
  }
  return !is_error(errmes);
}

}  // namespace

// A matrix is stored by columns, so a group is either a column (n1 values, stride 1) or a row (n2
// values, stride n1). ok stays 0 until the last group has been read, so a return with ok 0 and no
// error means that a reader stopped early.
void R7RVTX(int iunit, const std::string& dftopt, const Sizes7& rdsz, int nrdsz,
            std::span<float> x, int xdim, int start, int& ok, std::string& errmes) {
  ok = 0;
  // Sizes from a file: their products are held at a bound rather than overflow.
  std::int64_t total = 1;
  // Only the first nrdsz sizes count here. One zero among them makes the array empty, which
  // succeeds with ok 1 before anything is read, prompted for or checked.
  for (int d = 0; d < nrdsz && d < 7; ++d) {
    total = real_shape::times(total, rdsz[static_cast<std::size_t>(d)]);
  }
  if (total == 0) {
    ok = 1;
    return;
  }
  const bool spreadsheet = is_word(dftopt, kSpreadsheet);
  // A one-dimensional array from a file is a single group in any order, so dftopt is not checked
  // on this path; it only selects the spreadsheet reader. Sizes 2 to 7 must multiply to 1.
  if (iunit != 0 && nrdsz == 1) {
    std::int64_t rest = 1;
    for (int d = 1; d < 7; ++d) rest = real_shape::times(rest, rdsz[static_cast<std::size_t>(d)]);
    if (rest != 1) {
      fail_internal(kR7rvtx, "E-Unexpected RDSZ(2..7)", errmes);
      return;
    }
    if (!read_real_group(iunit, spreadsheet, x, xdim, start, rdsz[0], 1, ok, errmes)) {
      PERET(kR7rvtx);
    }
    return;
  }
  const bool by_columns = is_word(dftopt, kColOrder);
  if (!by_columns && !is_word(dftopt, kRowOrder) && !spreadsheet) {
    fail_internal(kR7rvtx, "E- Bad value of data format option DFTOPT on file", errmes);
    return;
  }
  // From here on all seven sizes are used, whatever nrdsz is, so those past nrdsz must be 1. A
  // one-dimensional array typed at the terminal is then an n1 x 1 matrix: one group by columns, n1
  // groups of one value by rows.
  const int n1 = rdsz[0];
  const int n2 = rdsz[1];
  std::int64_t matrices = 1;
  for (int d = 2; d < 7; ++d) matrices = real_shape::times(matrices, rdsz[static_cast<std::size_t>(d)]);
  // base is the number of elements of x before the current matrix, and start is 1-based, so
  // element (i, j) lies at position base + (j - 1) * n1 + i.
  std::int64_t base = start - 1;
  Sizes7 starts{1, 1, 1, 1, 1, 1, 1};
  Sizes7 counts{1, 1, 1, 1, 1, 1, 1};
  for (std::int64_t m = 0; m < matrices; ++m) {
    // Indices 3 to 7 of this matrix, index 3 fastest.
    std::int64_t rest = m;
    // Splits m into indices by repeated division. With sizes 2 and 3 for dimensions 3 and 4, m = 5
    // gives 5 % 2 + 1 = 2 and then, from rest 2, 2 % 3 + 1 = 3.
    for (int d = 2; d < 7; ++d) {
      const int size = rdsz[static_cast<std::size_t>(d)];
      starts[static_cast<std::size_t>(d)] = static_cast<int>(rest % size) + 1;
      rest /= size;
    }
    const int groups = by_columns ? n2 : n1;
    for (int g = 1; g <= groups; ++g) {
      // The position is needed only for the prompt. The varying index runs over the whole row or
      // column, the other is fixed at g, and starts[2] to starts[6] already name the matrix.
      if (iunit == 0) {
        starts[0] = by_columns ? 1 : g;
        starts[1] = by_columns ? g : 1;
        counts[0] = by_columns ? n1 : 1;
        counts[1] = by_columns ? 1 : n2;
        if (!prompt_group(nrdsz, starts, counts, errmes)) {
          PERET(kR7rvtx);
          return;
        }
      }
      // With n1 = 3, n2 = 4 and base = 0, column 2 begins at 4 and fills 4, 5, 6; row 2 begins at
      // 2 and, with stride 3, fills 2, 5, 8, 11.
      const std::int64_t first = by_columns ? base + std::int64_t{g - 1} * n1 + 1 : base + g;
      const bool read = read_real_group(iunit, spreadsheet, x, xdim, static_cast<int>(first),
                                        by_columns ? n1 : n2, by_columns ? 1 : n1, ok, errmes);
      if (!read) {
        PERET(kR7rvtx);
        return;
      }
      // No error is set here, so nothing is traced; the caller learns of the early stop from ok
      // alone, and the groups already read remain in x.
      if (ok == 0) return;
    }
    base += std::int64_t{n1} * n2;
  }
  ok = 1;
}

void R2IATX(int iunit, int idim1, int idim2, std::span<int> ivals, int row1, int col1, int nrows,
            int ncols, int nflsz, int flsz1, int flsz2, const std::string& dftopt, int& ok,
            std::string& errmes) {
  const bool by_columns = is_word(dftopt, kColOrder);
  const bool spreadsheet = is_word(dftopt, kSpreadsheet);
  if (!by_columns && !spreadsheet && !is_word(dftopt, kRowOrder)) {
    fail_internal(kR2iatx, "E-Unexpected DFTOPT", errmes);
    return;
  }
  // The sums are formed in 64 bits so that large sizes cannot wrap and pass the test. With idim1 =
  // 6, row1 = 4 and nrows = 3 the last row is 6, which just fits.
  if (std::int64_t{row1} + nrows - 1 > idim1 || std::int64_t{col1} + ncols - 1 > idim2) {
    fail_internal(kR2iatx, "E-Not enough room in array", errmes);
    return;
  }
  const bool terminal = iunit == 0;
  const int capacity = clamp_to_int(std::int64_t{idim1} * idim2);
  // At the terminal a true matrix needs two rows and two columns; anything thinner is typed as one
  // vector. For a file, true means that its two sizes equal those of the rectangle, so its groups
  // map one to one onto rows or columns.
  const bool matrix = terminal ? nrows >= 2 && ncols >= 2
                               : nflsz == 2 && flsz1 == nrows && flsz2 == ncols;
  // Position (1-based) of element (i, j) of the rectangle.
  auto at = [&](int i, int j) {
    // With idim1 = 10, row1 = 3 and col1 = 2, element (2, 3) of the rectangle is row 4, column 4
    // of the array: 3 * 10 + 3 + 2 - 1 = 34.
    return clamp_to_int(std::int64_t{col1 + j - 2} * idim1 + row1 + i - 1);
  };
  auto group = [&](int start, int n, int stride) {
    return read_integer_group(iunit, spreadsheet, ivals, capacity, start, n, stride, ok, errmes);
  };
  // Either an error or ok 0 ends the reading, but only an error is handed to PERET.
  auto failed = [&](bool read) {
    if (!read) PERET(kR2iatx);
    return !read || ok == 0;
  };
  if (terminal || nflsz == 2) {
    if (matrix) {
      const int groups = by_columns ? ncols : nrows;
      for (int g = 1; g <= groups; ++g) {
        if (terminal) {
          VXTO2("\\n Please input the %i entries in",
                by_columns ? " column %i of this matrix." : " row %i of this matrix.", " ", " ",
                by_columns ? nrows : ncols, g, errmes);
          if (error_passed_on(kR2iatx, errmes)) return;
        }
        // The stride along a row is idim1, the declared column length, and not nrows, because the
        // rectangle may be smaller than the array around it.
        const bool read = by_columns ? group(at(1, g), nrows, 1) : group(at(g, 1), ncols, idim1);
        if (failed(read)) return;
      }
    } else if (terminal) {
      VXTO1("\\n Please input the %i integers.", " ", clamp_to_int(std::int64_t{nrows} * ncols),
            errmes);
      if (error_passed_on(kR2iatx, errmes)) return;
      // The vector is one group whatever dftopt says: along the row when there are fewer than two
      // rows, else down the column.
      if (failed(nrows < 2 ? group(at(1, 1), ncols, idim1) : group(at(1, 1), nrows, 1))) return;
    } else if (nrows == 1) {
      // The file holds an n x 1 array: a column of the file is the target row.
      if (by_columns) {
        if (failed(group(at(1, 1), ncols, idim1))) return;
      } else {
        // In row order or a spreadsheet each row of an n x 1 file holds one value, so every target
        // element is a group of its own.
        for (int j = 1; j <= ncols; ++j) {
          if (failed(group(at(1, j), 1, 1))) return;
        }
      }
    } else {
      // The file holds a 1 x n array: a row of the file is the target column.
      if (by_columns) {
        for (int i = 1; i <= nrows; ++i) {
          if (failed(group(at(i, 1), 1, 1))) return;
        }
      } else if (failed(group(at(1, 1), nrows, 1))) {
        return;
      }
    }
    ok = 1;
    return;
  }
  // Only a file with other than two sizes gets here; it is read as one vector of flsz1 values, so
  // dftopt matters only for spreadsheets.
  if (flsz2 != 1) {
    fail_internal(kR2iatx, "E-Unexpected FLSZ2", errmes);
    return;
  }
  // The row count is tried first, so when nrows and ncols both equal flsz1 the values go down the
  // first column.
  if (nrows == flsz1) {
    if (failed(group(at(1, 1), nrows, 1))) return;
  } else if (ncols == flsz1) {
    if (failed(group(at(1, 1), ncols, idim1))) return;
  } else {
    fail_internal(kR2iatx, "E-FLSZ1 problem", errmes);
    return;
  }
  ok = 1;
}

void TXORTR(int nflsz, std::string& dftopt, std::string& errmes) {
  // With fewer than two dimensions the order makes no difference to the user, so no question is
  // put and column order is set.
  if (nflsz < 2) {
    store_text(dftopt, kColOrder);
    return;
  }
  VXTO2("\\n Are you going to input the data in row order [R] %s",
        "\\n                       or in column order     [c] ?", "  (the default)", " ", 0, 0,
        errmes);
  char answer = ' ';
  if (!is_error(errmes)) ANSCK(answer, "rc ", errmes);
  if (error_passed_on("TXORTR", errmes)) return;
  // Every answer but 'c' gives row order, a blank included, which keeps to the default the
  // question announces.
  store_text(dftopt, answer == 'c' ? kColOrder : kRowOrder);
}
