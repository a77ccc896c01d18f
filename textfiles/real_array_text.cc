// RWR7TX: a real array of up to 7 dimensions read from or written to a
// text data file or the terminal, cut into 2-D matrices written in
// row_order, col_order or spreadsheet form.
#include <algorithm>
#include <cstdint>

#include "files/array_echo.h"
#include "files/real_array_shape.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "textfiles/array_text_entry.h"
#include "textfiles/array_value_readers.h"
#include "textfiles/how_much_data_line.h"
#include "textfiles/text_data_layout.h"
#include "textfiles/value_fields.h"
#include "textfiles/value_line_writers.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kRwr7tx = "RWR7TX";

// Per dimension 0..7 (0 stands for "no dimension" and always holds 0).
using PerDimension = std::array<int, 8>;

// Drops the unused entry 0, so dimension d moves from index d to index d - 1, the numbering of
// Sizes7.
Sizes7 dims_1_to_7(const PerDimension& v) {
  Sizes7 out{};
  std::copy(v.begin() + 1, v.end(), out.begin());
  return out;
}

// What the value lines of one call are written from.
struct Writing {
  int iunit = 0;
  std::span<const float> rvec;
  // Usable length of rvec: the smaller of the caller's capacity and the span's size.
  int mxrwk = 0;
  int ndim = 0;
  int labels = 0;
  int labon = 0;
  char argsep = ',';
  char sepch = ' ';
  int reclen = 0;
  std::string cname;
  SetLabels tables;
  Sizes7 orst{};
  Sizes7 flsz{};
  int nflsz = 1;
  // For each size in flsz, the array dimension it runs over, or 0 for none; its entries index sets
  // and positions.
  Sizes7 fldim{};
  // Label set of each dimension. Entry 0 stays 0, which known_set rejects, so a size without a
  // dimension needs no test of its own.
  PerDimension sets{};
  PerDimension positions{};
};

// Works on a shifted copy of the positions and stores it back from index 1, so that a change made
// by TXSMHD is kept while entry 0 remains 0.
bool heading(Writing& w, std::string& errmes) {
  Sizes7 positions = dims_1_to_7(w.positions);
  TXSMHD(w.iunit, w.ndim, w.labels, w.cname, w.argsep, dims_1_to_7(w.sets), positions, w.fldim,
         w.flsz, w.tables, errmes);
  std::copy(positions.begin(), positions.end(), w.positions.begin() + 1);
  return !is_error(errmes);
}

// Sets the label position of dimension D (0: none) to its first position plus INDEX - 1.
void stand_at(Writing& w, int d, int index) {
  // The test keeps entry 0 at 0 for sizes that have no dimension. A dimension that starts at 3
  // stands at 4 for index 2.
  if (d >= 1) w.positions[static_cast<std::size_t>(d)] = w.orst[static_cast<std::size_t>(d - 1)] + index - 1;
}

// One matrix in row_order or col_order, from BASE (0-based offset in RVEC).
bool write_lines(Writing& w, bool by_columns, std::int64_t base, std::string& errmes) {
  const int r = w.flsz[0];
  const int k = w.flsz[1];
  if (w.nflsz > 1 && !heading(w, errmes)) return false;
  const int moving = by_columns ? w.fldim[1] : w.fldim[0];  // the dimension a group stands at
  const int along = by_columns ? w.fldim[0] : w.fldim[1];   // the dimension its values run over
  const int groups = by_columns ? k : r;
  for (int g = 1; g <= groups; ++g) {
    stand_at(w, moving, g);
    // The matrix is column-major with r values a column. With r 2, k 3 and base 6, row 2 takes
    // places 8, 10 and 12, while column 2 takes 9 and 10.
    const std::int64_t start = by_columns ? base + std::int64_t{g - 1} * r + 1 : base + g;
    VXOARE('u', w.iunit, w.mxrwk, w.rvec, clamp_to_int(start), by_columns ? r : k,
           by_columns ? 1 : r, w.labon, w.labels, g == 1 ? 1 : 0, by_columns ? '2' : '1',
           w.nflsz < 2 ? ' ' : (by_columns ? '1' : '2'), w.sets[static_cast<std::size_t>(moving)],
           w.positions[static_cast<std::size_t>(moving)], w.sets[static_cast<std::size_t>(along)],
           w.tables, errmes);
    if (is_error(errmes)) return false;
  }
  return write_text('u', w.iunit, " ", errmes);
}

// The spreadsheet layout of one call.
struct Sheet {
  bool labelled = false;    // 'sse' with element labels
  bool row_labels = false;  // each record starts with a 12-character row label
  int per_record = 1;       // values a record
  bool ok = true;           // false once a record could not be written
};

// The range tests come first, so names_known is asked only about set numbers that the tables can
// hold.
bool known_set(const Writing& w, int s) {
  return s > 0 && s <= std::min(w.tables.mmset, static_cast<int>(w.tables.setsta.size())) &&
         names_known(s, w.tables);
}

// Writes one record; a failed write is reported and ends the call without an error.
bool put_record(Writing& w, Sheet& sheet, const std::string& record, std::string& errmes) {
  // Both kinds of failure clear sheet.ok. A plain write failure leaves errmes without an error
  // unless the message itself fails, and write_values then reports it through ok alone.
  if (write_text_record(w.iunit, record, errmes) == 0 && !is_error(errmes)) return true;
  if (!is_error(errmes)) VXTO("\\n Error writing data to a text file.", errmes);
  sheet.ok = false;
  return false;
}

// One matrix as spreadsheet records, from BASE (0-based offset in RVEC).
bool write_sheet(Writing& w, Sheet& sheet, std::int64_t base, std::string& errmes) {
  const int r = w.flsz[0];
  const int k = w.flsz[1];
  const int p = sheet.per_record;
  const int row_set = w.sets[static_cast<std::size_t>(w.fldim[0])];
  const int column_set = w.sets[static_cast<std::size_t>(w.fldim[1])];
  if (sheet.labelled && w.nflsz > 2 && !heading(w, errmes)) return false;
  const std::string sep(1, w.sepch);
  if (sheet.labelled && known_set(w, column_set)) {
    // The column names are cut into records in the same steps of p as the values below, so each
    // name stands over its column. A name takes 12 characters, 3 blanks and the separator, the
    // same 16 as a 15-character real with its separator.
    for (int first = 1; first <= k; first += p) {
      std::string record = sheet.row_labels ? " " + std::string(12, ' ') + sep : " ";
      for (int j = first; j <= std::min(k, first + p - 1); ++j) {
        std::string name;
        // The matrix index serves as the element number; set_labels makes sure that a dimension
        // running over its set starts at 1.
        if (!element_name_checked("RWR7TX", column_set, j, w.tables, name, errmes)) return false;
        record += pad_text(name, 12) + "   " + sep;
      }
      if (!put_record(w, sheet, record, errmes)) return false;
    }
  }
  for (int i = 1; i <= r; ++i) {
    for (int first = 1; first <= k; first += p) {
      std::string record = " ";
      if (sheet.row_labels) {
        std::string label;
        // Only the first record of a row carries its label; continuation records get 12 blanks so
        // that the values stay in line. Without known names row 3 is labelled #3.
        if (first > 1) {
          label.assign(12, ' ');
        } else if (known_set(w, row_set)) {
          if (!element_name_checked("RWR7TX", row_set, i, w.tables, label, errmes)) return false;
        } else {
          label = "#" + int_text(i);
        }
        record += pad_text(label, 12) + sep;
      }
      for (int j = first; j <= std::min(k, first + p - 1); ++j) {
        // 1-based place in rvec: with base 6 and r 2, row 2 and column 3 give 6 + 2 + 4 = 12, read
        // as rvec[11].
        const std::int64_t at = base + i + std::int64_t{j - 1} * r;
        record += real_field(w.rvec[static_cast<std::size_t>(at - 1)]) + sep;
      }
      if (!put_record(w, sheet, record, errmes)) return false;
    }
  }
  return write_text('u', w.iunit, " ", errmes);
}

// The label sets and positions of the data model; false after an error.
bool set_labels(Writing& w, const Sizes7& orsz, const Sizes7& argset, const Sizes7& elcho,
                std::string& errmes) {
  // Without labels every dimension gets set 1 and a position only if its size is 1. With labels,
  // elcho below 1 means the dimension runs over its set and must start at 1, while elcho of 1 or
  // more names one fixed element and the size must be 1. Dimensions above ndim keep set and
  // position 0.
  for (int d = 1; d <= 7; ++d) {
    const std::size_t i = static_cast<std::size_t>(d - 1);
    if (d > w.ndim) continue;
    if (w.labels == 0) {
      w.sets[static_cast<std::size_t>(d)] = 1;
      w.positions[static_cast<std::size_t>(d)] = orsz[i] == 1 ? w.orst[i] : 0;
    } else if (elcho[i] < 1) {
      if (w.orst[i] != 1) return fail_internal(kRwr7tx, "E-Expect ORST=1", errmes);
      w.sets[static_cast<std::size_t>(d)] = argset[i];
    } else {
      if (orsz[i] != 1) return fail_internal(kRwr7tx, "E-Expect ORSZ=1", errmes);
      w.sets[static_cast<std::size_t>(d)] = argset[i];
      w.positions[static_cast<std::size_t>(d)] = elcho[i];
    }
  }
  return true;
}

// Writes the value lines of the whole block held in RVEC from VPOS.
// False after an error; OK 0 when a spreadsheet record could not be written.
bool write_values(Writing& w, const std::string& dftopt, int alldim, int vpos, int& ok,
                  std::string& errmes) {
  const bool plain_sheet = is_word(dftopt, kSpreadsheet) ||
                           (is_word(dftopt, kLabelledSpreadsheet) && w.labels == 0);
  const int r = w.flsz[0];
  const int k = w.flsz[1];
  std::int64_t matrices = 1;
  // The first two sizes form a matrix and the rest count the matrices: sizes 2, 3, 4, 5 give 4 * 5
  // = 20. With one or two sizes the count stays 1.
  for (int d = 2; d < w.nflsz; ++d) matrices *= w.flsz[static_cast<std::size_t>(d)];
  if (w.nflsz > 2 && !plain_sheet) {
    const std::string size = array_size_text(2, w.flsz, errmes);
    if (is_error(errmes)) return false;
    VXTOG('u', w.iunit, "%t\\n", "\\x", "\\x",
          " ! (This array is shown as " + std::to_string(matrices) +
              " matrices - each of size " + size + ".)",
          " ", " ", 0, 0, 0.0f, 0.0f, errmes);
    if (is_error(errmes)) return false;
  }
  // A vector in row_order with alldim 0 is written as one column, which makes the whole vector a
  // single group instead of one group for each value.
  const bool by_columns = is_word(dftopt, kColOrder) ||
                          (w.nflsz == 1 && is_word(dftopt, kRowOrder) && alldim == 0);
  const bool sheet_form = is_word(dftopt, kSpreadsheet) || is_word(dftopt, kLabelledSpreadsheet);
  if (!by_columns && !sheet_form && !is_word(dftopt, kRowOrder)) {
    return fail_internal(kRwr7tx, "E-Bad value of data format option DFTOPT", errmes);
  }
  Sheet sheet;
  if (sheet_form) {
    sheet.labelled = !plain_sheet;
    const int row_set = w.sets[static_cast<std::size_t>(w.fldim[0])];
    // Row labels are left out of a labelled sheet only for a single row of a vector whose row set
    // has no known names.
    sheet.row_labels = sheet.labelled && !(r < 2 && w.nflsz < 2 && !known_set(w, row_set));
    // The leading blank, the 12-character label and its separator use 14 columns, and each value
    // uses 16. With reclen 100 that gives 86 / 16 = 5 values, or 99 / 16 = 6 without labels. The
    // minimum of 1 keeps the loops that step by per_record moving.
    sheet.per_record = std::max(1, sheet.row_labels ? (w.reclen - 14) / 16 : (w.reclen - 1) / 16);
  }
  std::int64_t base = vpos - 1;
  for (std::int64_t m = 0; m < matrices; ++m) {
    // Splits the matrix number into one index for each further size, the third size changing
    // fastest. With further sizes 4 and 5, m 6 gives index 3 (6 % 4 + 1), then index 2 (1 % 5 +
    // 1). A zero size makes matrices 0, so the division is never reached with it.
    std::int64_t rest = m;
    for (int e = 2; e < w.nflsz; ++e) {
      const int size = w.flsz[static_cast<std::size_t>(e)];
      stand_at(w, w.fldim[static_cast<std::size_t>(e)], static_cast<int>(rest % size) + 1);
      rest /= size;
    }
    const bool written = sheet_form ? write_sheet(w, sheet, base, errmes)
                                    : write_lines(w, by_columns, base, errmes);
    // A record that could not be written gives ok 0 and a true result, while an error gives false;
    // the caller tests the two separately.
    if (!written) {
      if (!sheet.ok) ok = 0;
      return !is_error(errmes);
    }
    // The matrices lie one after another in rvec, so the next one starts r * k values further on.
    base += std::int64_t{r} * k;
  }
  return true;
}

}  // namespace

// Passes the block through rvec, where it lies packed from the 1-based place vpos. With avch 'a'
// the block is copied between rvec and a window of rvals; with 'v' rvec itself is the caller's
// data and rvals is not touched. entry_statement has to run first, because it supplies the sizes
// that the capacity checks and the value lines rely on. An array that is too small is reported in
// messages and by ok 0.
void RWR7TX(char acttp, int iunit, char avch, int knowsz, int alldim, int ndim, const Sizes7& dims,
            std::span<float> rvals, const Sizes7& orst, int mxrwk, const std::string& nmrwk,
            std::span<float> rvec, int vpos, Sizes7& orsz, std::string& dftopt, char sepch,
            int solns, int reclen, int nel, int labels, const std::string& cname,
            const Sizes7& argset, const Sizes7& elcho, const SetLabels& tables, int echofl,
            int& ok, int hdgivn, const std::string& header, const std::string& longnm,
            std::string& errmes) {
  ok = 1;
  if (avch != 'a' && avch != 'v') {
    fail_internal(kRwr7tx, "E-Unexpected AVCH", errmes);
    return;
  }
  const bool array_mode = avch == 'a';
  if (acttp != 'r' && acttp != 'w') {
    fail_internal(kRwr7tx, "E-Unexpected ACTTP", errmes);
    return;
  }
  const bool writing = acttp == 'w';
  if (writing) knowsz = 1;
  const bool sheet_form = is_word(dftopt, kSpreadsheet) || is_word(dftopt, kLabelledSpreadsheet);
  // The heading puts ':' between arguments when the comma already separates the values of the
  // sheet.
  const char argsep = writing && sheet_form && sepch == ',' ? ':' : ',';
  if (array_mode && std::any_of(orst.begin(), orst.end(), [](int s) { return s < 1; })) {
    fail_internal(kRwr7tx, "E-Start pos error", errmes);
    return;
  }
  EntryStatement form;
  entry_statement(acttp, iunit, 'r', knowsz, alldim, dftopt, sepch, solns, ndim, nel, orsz, form,
                  ok, hdgivn, header, longnm, errmes);
  if (error_passed_on(kRwr7tx, errmes) || ok == 0) return;
  const Sizes7& flsz = form.flsz;
  const int nflsz = form.nflsz;
  // With unknown sizes the statement in the file decides them. They go back to the caller through
  // orsz, and this must come before the total is formed.
  if (!writing && knowsz == 0) orsz = flsz;
  if (!writing && form.isterm != 0) {
    TXORTR(nflsz, dftopt, errmes);
    if (error_passed_on(kRwr7tx, errmes)) return;
  }
  const std::int64_t total = real_shape::product(orsz);
  // Values in front of vpos count as well: 24 values from vpos 5 need a length of 28.
  const std::int64_t needed = total + vpos - 1;
  const int held = std::min(mxrwk, clamp_to_int(static_cast<std::int64_t>(rvec.size())));
  if (held < needed) {
    VXTO2("\\n The vector array in subroutine '%s' is not large ",
          "\\n  enough to complete this read/write.", "RWR7TX", " ", 0, 0, errmes);
    if (!is_error(errmes)) {
      VXTO2("\\n For this to succeed, the value of the parameter '%s' %s", "\\x", nmrwk,
            "would need to", 0, 0, errmes);
    }
    if (!is_error(errmes)) {
      VXTO2("  be increased from its present value of %i %s %i.", "\\x", "to at least", " ",
            mxrwk, clamp_to_int(needed), errmes);
    }
    error_passed_on(kRwr7tx, errmes);
    ok = 0;
    return;
  }
  Sizes7 hi{};
  // Last position in each dimension, inclusive. A size of 0 gives a last position just below the
  // first.
  for (std::size_t d = 0; d < 7; ++d) hi[d] = orst[d] + orsz[d] - 1;
  if (array_mode) {
    // A block of no values copies none, from or into an array of any length.
    const std::int64_t array_held = real_shape::product(dims);
    bool fits = total == 0 || static_cast<std::int64_t>(rvals.size()) >= array_held;
    for (std::size_t d = 0; d < 7; ++d) fits = fits && hi[d] <= dims[d];
    if (!fits) {
      VXTO2("\\n The array in subroutine '%s' is not large ",
            "\\n  enough to complete this read/write.", "RWR7TX", " ", 0, 0, errmes);
      if (!is_error(errmes)) {
        VXTO1("\\n For this to succeed, at least one of its %s",
              "dimesnions would need to be increased.", 0, errmes);
      }
      error_passed_on(kRwr7tx, errmes);
      ok = 0;
      return;
    }
  }
  // Strides come from the full dims, not from the block, since the block may be a window inside a
  // larger array.
  const auto strides = real_shape::strides(dims);
  if (writing) {
    if (array_mode) {
      std::int64_t next = vpos - 1;
      // The order of this walk fixes the order of the values in rvec; reading uses the same walk
      // to put them back.
      real_shape::walk_block(orst, hi, strides, [&](std::int64_t offset) {
        rvec[static_cast<std::size_t>(next++)] = rvals[static_cast<std::size_t>(offset)];
      });
    }
    Writing w;
    w.iunit = iunit;
    w.rvec = rvec;
    w.mxrwk = held;
    w.ndim = ndim;
    w.labels = labels;
    w.labon = form.labon;
    w.argsep = argsep;
    w.sepch = sepch;
    w.reclen = reclen;
    w.cname = cname;
    w.tables = tables;
    w.orst = orst;
    w.flsz = flsz;
    w.nflsz = nflsz;
    w.fldim = form.fldim;
    if (!set_labels(w, orsz, argset, elcho, errmes)) return;
    if (!write_values(w, dftopt, alldim, vpos, ok, errmes)) {
      error_passed_on(kRwr7tx, errmes);
      return;
    }
    // A spreadsheet record that failed has already been reported, so only the echo is skipped.
    if (ok == 0) return;
  } else {
    R7RVTX(iunit, dftopt, flsz, nflsz, rvec, held, vpos, ok, errmes);
    // Returning before the copy leaves rvals unchanged when the read fails, although rvec may
    // already hold some new values.
    if (error_passed_on(kRwr7tx, errmes) || ok == 0) return;
    if (array_mode) {
      std::int64_t next = vpos - 1;
      real_shape::walk_block(orst, hi, strides, [&](std::int64_t offset) {
        rvals[static_cast<std::size_t>(offset)] = rvec[static_cast<std::size_t>(next++)];
      });
    }
  }
  if (iunit != 0 && echofl != 0) {
    RPRWHS(acttp, 'r', nflsz, flsz, 0, "    ", 78, errmes);
    error_passed_on(kRwr7tx, errmes);
  }
}
