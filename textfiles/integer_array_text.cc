// RWI2TX: an integer array of at most 2 dimensions read from or written to
// a text data file or the terminal.
#include <cstdint>

#include "files/array_echo.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "textfiles/array_text_entry.h"
#include "textfiles/array_value_readers.h"
#include "textfiles/how_much_data_line.h"
#include "textfiles/text_data_layout.h"
#include "textfiles/value_line_writers.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kRwi2tx = "RWI2TX";

}  // namespace

// Checks the window given by orst (1-based first position) and orsz (size) against dims, lets
// entry_statement handle the statement, then moves the values straight between ivals and the unit
// with no work array. ivals is column-major, so neighbours in a row lie dims[0] apart. A step can
// set ok to 0 without an error text, so both ok and errmes are tested before going on.
void RWI2TX(char acttp, int iunit, std::string& dftopt, int ndim, std::span<int> ivals,
            char sepch, int reclen, const std::array<int, 2>& dims, const std::array<int, 2>& orst,
            const std::array<int, 2>& orsz, int nel, int labels, const std::string& cname,
            const std::array<int, 2>& argset, const std::array<int, 2>& /*elcho*/,
            const SetLabels& tables, int echofl, int& ok, int hdgivn, const std::string& header,
            const std::string& longnm, std::string& errmes) {
  ok = 1;
  const Sizes7 sizes{orsz[0], orsz[1], 1, 1, 1, 1, 1};
  if (orst[0] < 1 || orst[1] < 1) {
    fail_internal(kRwi2tx, "E-Start pos error", errmes);
    return;
  }
  const std::int64_t held = std::min<std::int64_t>(std::int64_t{dims[0]} * dims[1],
                                                   static_cast<std::int64_t>(ivals.size()));
  // The window must end inside dims, and ivals must hold the whole of dims, not just the window.
  // With dims 4 by 5, start (2,3) and size (3,2), the ends are 4 and 4, which fit. The sums are
  // taken in 64 bits so that large sizes cannot wrap round.
  if (std::int64_t{orst[0]} + orsz[0] - 1 > dims[0] ||
      std::int64_t{orst[1]} + orsz[1] - 1 > dims[1] || std::int64_t{dims[0]} * dims[1] > held) {
    fail_traced(kRwi2tx, "E-End pos error", errmes);
    return;
  }
  const bool writing = acttp == 'w';
  const bool sheet = is_word(dftopt, kSpreadsheet);
  const char argsep = writing && sheet && sepch == ',' ? ':' : ',';
  EntryStatement form;
  entry_statement(acttp, iunit, 'i', 1, 0, dftopt, sepch, 0, std::min(ndim, 2), nel, sizes, form,
                  ok, hdgivn, header, longnm, errmes);
  if (error_passed_on(kRwi2tx, errmes) || ok == 0) return;
  const int capacity = clamp_to_int(held);
  if (!writing) {
    if (form.isterm != 0) {
      TXORTR(form.nflsz, dftopt, errmes);
      if (error_passed_on(kRwi2tx, errmes)) return;
    }
    R2IATX(iunit, dims[0], dims[1], ivals, orst[0], orst[1], orsz[0], orsz[1], form.nflsz, form.flsz[0],
           form.flsz[1], dftopt, ok, errmes);
    if (error_passed_on(kRwi2tx, errmes) || ok == 0) return;
  } else if (is_word(dftopt, kRowOrder) || is_word(dftopt, kColOrder)) {
    // The 1-based place of the first value: with dims[0] 4 and start (2,3) it is 2 * 4 + 2 = 10.
    const int first = clamp_to_int(std::int64_t{orst[1] - 1} * dims[0] + orst[0]);
    // One row or one column goes out as a single vector, without the TXSMHD heading. A row steps
    // by dims[0], a column by 1. A 1 by 1 window counts as a row and passes label set 0.
    if (orsz[0] == 1 || orsz[1] == 1) {
      const bool one_row = orsz[0] == 1;
      VXOAIE('u', iunit, capacity, ivals, first, one_row ? orsz[1] : orsz[0],
             one_row ? dims[0] : 1, form.labon, labels, 1, ' ', ' ', 0, 0,
             one_row ? (orsz[1] >= 2 ? argset[1] : 0) : argset[0], tables, errmes);
      if (error_passed_on(kRwi2tx, errmes)) return;
    } else {
      const bool by_columns = is_word(dftopt, kColOrder);
      Sizes7 positions{};
      TXSMHD(iunit, ndim, labels, cname, argsep, {argset[0], argset[1], 0, 0, 0, 0, 0}, positions,
             form.fldim, form.flsz, tables, errmes);
      if (error_passed_on(kRwi2tx, errmes)) return;
      const int groups = by_columns ? orsz[1] : orsz[0];
      for (int g = 1; g <= groups; ++g) {
        // From first 10 with dims[0] 4, group 2 starts at 14 by columns and at 11 by rows.
        const int start = by_columns ? clamp_to_int(first + std::int64_t{g - 1} * dims[0])
                                     : first + g - 1;
        // The flag after labels is 1 for the first group only. The group's position is counted in
        // the full array, so with a start of 3 group 2 is passed as 4.
        VXOAIE('u', iunit, capacity, ivals, start, by_columns ? orsz[0] : orsz[1],
               by_columns ? 1 : dims[0], form.labon, labels, g == 1 ? 1 : 0, by_columns ? '2' : '1',
               by_columns ? '1' : '2', by_columns ? argset[1] : argset[0],
               (by_columns ? orst[1] : orst[0]) + g - 1, by_columns ? argset[0] : argset[1],
               tables, errmes);
        if (error_passed_on(kRwi2tx, errmes)) return;
      }
    }
  } else if (sheet) {
    if (iunit == 0) {
      fail_internal(kRwi2tx, "E-Spreadsheet to terminal not allowed", errmes);
      return;
    }
    const int first = clamp_to_int(std::int64_t{orst[1] - 1} * dims[0] + orst[0]);
    if (orsz[0] == 1) {
      TXWISS(iunit, capacity, ivals, first, orsz[1], dims[0], reclen, sepch, ok, errmes);
    } else if (orsz[1] == 1) {
      TXWISS(iunit, capacity, ivals, first, orsz[0], 1, reclen, sepch, ok, errmes);
    } else {
      // Each row is its own call, and the loop stops at the first one that clears ok or sets an
      // error.
      for (int i = 1; i <= orsz[0] && ok == 1 && !is_error(errmes); ++i) {
        TXWISS(iunit, capacity, ivals, first + i - 1, orsz[1], dims[0], reclen, sepch, ok, errmes);
      }
    }
    if (error_passed_on(kRwi2tx, errmes) || ok == 0) return;
  }
  // Reached only when the transfer succeeded; unit 0, the terminal, gets no echo.
  if (iunit != 0 && echofl != 0) {
    RPRWHS(acttp, 'i', form.nflsz, form.flsz, 0, "    ", 78, errmes);
    error_passed_on(kRwi2tx, errmes);
  }
}
