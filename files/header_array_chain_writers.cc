// Record-chain writers. Every check on the caller's arguments runs before the
// first record is written, in 64-bit arithmetic, so a refused call leaves
// nothing on the file; the records-to-come counter then falls by one per
// record and must end at 0.
#include "files/header_array_chain_writers.h"

#include <algorithm>
#include <cstdint>

#include "files/ha_codec_support.h"
#include "files/header_array_layout.h"
#include "files/record_bytes.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

using std::int64_t;

// Turns matrices and string arrays held in memory into chains of file records. A public writer
// first runs its check function and, if that passes, hands over to an emitter, which builds one
// record at a time in a string and gives it to write_ha_record. The three matrix writers share
// emit_matrix_chain and differ in the accessor that maps a 1-based (i, j) to a place in the
// caller's array; the two string writers share emit_string_chain. The emitters divide by sizes
// that the checks have proved positive, so they must not be called without them. The put_value
// overloads let the matrix code encode integers and reals alike.
void put_value(std::string& record, int value) { put_i32(record, value); }
void put_value(std::string& record, float value) { put_f32(record, value); }

// The seven fields after a four-byte lead make up the 32 fixed bytes of a matrix record. The
// ranges i0 to i1 and j0 to j1 are 1-based and inclusive, and state which cells the values
// appended afterwards belong to.
std::string matrix_head(const std::string& lead, int64_t count, int rows, int cols, int64_t i0,
                        int64_t i1, int64_t j0, int64_t j1) {
  std::string record = lead;
  for (int64_t field : {count, int64_t{rows}, int64_t{cols}, i0, i1, j0, j1}) {
    put_i32(record, static_cast<std::int32_t>(field));
  }
  return record;
}

// Writes the chain of a ROWS x COLS matrix whose value (i, j) is AT(i, j);
// PER_RECORD is the values a record may hold (the limit less its fields).
template <typename T, typename At>
void emit_matrix_chain(int unit, int rows, int cols, int64_t per_record, const std::string& lead,
                       At at, const std::string& name, std::string& errmes) {
  // An empty matrix still gets one record, with count 1 and no values, so that a chain exists
  // after its descriptor. With 0 rows and 5 columns the ranges read 1 to 0 and 1 to 5. Leaving
  // here also keeps a zero row count away from the division below.
  if (rows == 0 || cols == 0) {
    write_ha_record(unit, matrix_head(lead, 1, rows, cols, 1, rows, 1, cols), name, errmes);
    return;
  }
  int64_t counter = 0;
  if (rows <= per_record) {
    // Whole columns, as many as fit.
    const int64_t k = per_record / rows;
    // Rounds up, since the first record must already carry the full count. With 100 values a
    // record, 30 rows and 10 columns, k is 3 and the count is 9 / 3 + 1 = 4: columns 1-3, 4-6, 7-9
    // and 10.
    counter = (cols - 1) / k + 1;
    for (int64_t j0 = 1; j0 <= cols; j0 += k) {
      const int64_t j1 = std::min<int64_t>(j0 + k - 1, cols);
      std::string record = matrix_head(lead, counter, rows, cols, 1, rows, j0, j1);
      for (int64_t j = j0; j <= j1; ++j) {
        for (int64_t i = 1; i <= rows; ++i) put_value(record, at(i, j));
      }
      if (!write_ha_record(unit, record, name, errmes)) return;
      --counter;
    }
    TSTEQI(static_cast<int>(counter), 0, "E 4 210", errmes);
  } else {
    // Columns cut into pieces of PER_RECORD rows.
    counter = ((rows - 1) / per_record + 1) * cols;
    // A record here never spans two columns, so a short last piece is not topped up from the next
    // one. With 250 rows, 2 columns and 100 values a record, each column gives rows 1-100, 101-200
    // and 201-250, and the count starts at 6.
    for (int64_t j = 1; j <= cols; ++j) {
      for (int64_t i0 = 1; i0 <= rows; i0 += per_record) {
        const int64_t i1 = std::min<int64_t>(i0 + per_record - 1, rows);
        std::string record = matrix_head(lead, counter, rows, cols, i0, i1, j, j);
        for (int64_t i = i0; i <= i1; ++i) put_value(record, at(i, j));
        if (!write_ha_record(unit, record, name, errmes)) return;
        --counter;
      }
    }
    TSTEQI(static_cast<int>(counter), 0, "E 4 310", errmes);
  }
  check_traced(name, errmes);
}

template <typename T>
void write_vector_matrix(int unit, int dimarr, std::span<const T> arr, int start, int rows,
                         int cols, int limit, const std::string& lead, const std::string& name,
                         std::string& errmes) {
  if (!vector_chain_checks(dimarr, arr.size(), start, rows, cols, limit, name, errmes)) return;
  // START is 1-based and rows run fastest. With START 5 and 3 rows, value (2, 2) is arr[4 + 3 + 1]
  // = arr[8].
  auto at = [&](int64_t i, int64_t j) { return arr[start - 1 + (j - 1) * rows + i - 1]; };
  emit_matrix_chain<T>(unit, rows, cols, int64_t{limit} - hafmt::kMatrixLimitOverhead, lead, at,
                       name, errmes);
}

// Writes the first LENGTH characters of NSTR strings from START; the
// arguments have passed string_chain_checks.
void emit_string_chain(int unit, std::span<const std::string> arr, int start, int nstr,
                       int length, int limit, const std::string& lead, const std::string& name,
                       std::string& errmes) {
  const int per_record = hafmt::strings_per_record(limit, length);
  // Rounds up as for matrices. A limit of 100 and length 12 allow (100 - 4) / 12 = 8 strings a
  // record, so 20 strings need 19 / 8 + 1 = 3 records, holding 8, 8 and 4.
  int64_t counter = (int64_t{nstr} - 1) / per_record + 1;
  int64_t next = start - 1;  // index of the next string to write
  int64_t left = nstr;
  const auto width = static_cast<std::size_t>(length);
  // The test stands at the end so that a request for no strings still writes one record, with none
  // in it and without touching ARR.
  do {
    const int64_t here = std::min<int64_t>(per_record, left);
    std::string record = lead;
    put_i32(record, static_cast<std::int32_t>(counter));
    put_i32(record, nstr);
    put_i32(record, static_cast<std::int32_t>(here));
    for (int64_t s = 0; s < here; ++s) {
      const std::string& text = arr[static_cast<std::size_t>(next++)];
      // The cut to WIDTH comes first, so a longer string cannot push the later ones out of their
      // fixed places; substr accepts a string shorter than WIDTH.
      put_text(record, std::string_view(text).substr(0, width), length);
    }
    if (!write_ha_record(unit, record, name, errmes)) return;
    left -= here;
    --counter;
  } while (left > 0);
  TSTEQI(static_cast<int>(counter), 0, "E 4 210", errmes);
  check_traced(name, errmes);
}

// Whole elements have their declared length; an empty array has none, and
// then no string is written, so any positive length serves.
int whole_element_length(std::span<const std::string> arr) {
  return arr.empty() ? 1 : static_cast<int>(arr.front().size());
}

}  // namespace

// Stops at the first failed test, so one fault gives one tag. The order matters: the extent test
// further down means something only once START is known to be positive and both sizes not
// negative.
bool vector_chain_checks(int dimarr, std::size_t arrsize, int start, int rows, int cols,
                         int limit, const std::string& name, std::string& errmes) {
  TSTLEI(1, start, "E 1 110", errmes);
  if (check_traced(name, errmes)) return false;
  TSTLEI(0, rows, "E 1 120", errmes);
  if (check_traced(name, errmes)) return false;
  TSTLEI(0, cols, "E 1 130", errmes);
  if (check_traced(name, errmes)) return false;
  // Compares the last position used with the declared size: 4 x 5 values from position 11 end at
  // 30. The product is widened first, since 100000 x 100000 would overflow an int.
  check_not_above(int64_t{rows} * cols + start - 1, dimarr, "E 1 140", errmes);
  if (check_traced(name, errmes)) return false;
  // The limit must leave room for at least one value, so 10 is the smallest accepted;
  // emit_matrix_chain divides by what is left.
  check_not_above(1, int64_t{limit} - hafmt::kMatrixLimitOverhead, "E 1 150", errmes);
  if (check_traced(name, errmes)) return false;
  // DIMARR is what the caller declares and ARRSIZE what the span really holds, so both go into
  // this last test.
  return holds_cells_written(arrsize, dimarr, int64_t{rows} * cols, name, errmes);
}

bool block_chain_checks(int dimr, int dimc, std::size_t arrsize, int strow, int stcol, int rows,
                        int cols, int limit, std::string& errmes) {
  const std::string name = "XW2I2B";
  TSTLEI(1, strow, "E 1 110", errmes);
  if (check_traced(name, errmes)) return false;
  TSTLEI(1, stcol, "E 1 120", errmes);
  if (check_traced(name, errmes)) return false;
  // An empty matrix may be named from row or column 1: nothing is read from it.
  TSTLEI(strow, std::max(dimr, 1), "E 1 130", errmes);
  if (check_traced(name, errmes)) return false;
  TSTLEI(stcol, std::max(dimc, 1), "E 1 140", errmes);
  if (check_traced(name, errmes)) return false;
  TSTLEI(0, rows, "E 1 150", errmes);
  if (check_traced(name, errmes)) return false;
  TSTLEI(0, cols, "E 1 160", errmes);
  if (check_traced(name, errmes)) return false;
  // The block must end inside the matrix: with DIMR 10 and STROW 8, 3 rows end at row 10 and pass,
  // while 4 would end at row 11.
  check_not_above(int64_t{rows} + strow - 1, dimr, "E 1 170", errmes);
  if (check_traced(name, errmes)) return false;
  check_not_above(int64_t{cols} + stcol - 1, dimc, "E 1 180", errmes);
  if (check_traced(name, errmes)) return false;
  check_not_above(1, int64_t{limit} - hafmt::kMatrixLimitOverhead, "E 1 190", errmes);
  if (check_traced(name, errmes)) return false;
  return holds_cells_written(arrsize, int64_t{dimr} * dimc, int64_t{rows} * cols, name, errmes);
}

bool string_chain_checks(int dimarr, std::span<const std::string> arr, int start, int nstr,
                         int length, bool whole, int limit, const std::string& name,
                         std::string& errmes) {
  TSTLEI(1, start, "E 1 110", errmes);
  if (check_traced(name, errmes)) return false;
  // An empty array may be named from position 1: nothing is read from it.
  TSTLEI(start, std::max(dimarr, 1), "E 1 120", errmes);
  if (check_traced(name, errmes)) return false;
  TSTLEI(0, nstr, "E 1 130", errmes);
  if (check_traced(name, errmes)) return false;
  check_not_above(int64_t{nstr} + start - 1, dimarr, "E 1 140", errmes);
  if (check_traced(name, errmes)) return false;
  // A caller's own LENGTH must lie between 1 and the element length. Whole elements skip this, as
  // their length was taken from the array itself.
  if (!whole) {
    TSTLEI(1, length, "E 1 142", errmes);
    if (error_passed_on(name, errmes)) return false;
    TSTLEI(length, element_length(arr), "E 1 145", errmes);
    if (check_traced(name, errmes)) return false;
  }
  // Whole elements may be empty strings, and a zero length must not reach the division. The 0 used
  // instead fails the next test, as does a limit too small for one string: limit 100 with length
  // 97 gives 96 / 97 = 0.
  const int per_record = length >= 1 ? hafmt::strings_per_record(limit, length) : 0;
  TSTLEI(1, per_record, "E 1 150", errmes);
  if (check_traced(name, errmes)) return false;
  return holds_cells_written(arr.size(), dimarr, nstr, name, errmes);
}

// The chain itself does not say whether its values are reals or integers; the type in the
// descriptor does, so the caller must have written the matching one.
void XW1R2B(int unit, int dimarr, std::span<const float> arr, int start, int rows, int cols,
            int limit, const std::string& lead, std::string& errmes) {
  write_vector_matrix(unit, dimarr, arr, start, rows, cols, limit, lead, "XW1R2B", errmes);
}

void XW1I2B(int unit, int dimarr, std::span<const int> arr, int start, int rows, int cols,
            int limit, const std::string& lead, std::string& errmes) {
  write_vector_matrix(unit, dimarr, arr, start, rows, cols, limit, lead, "XW1I2B", errmes);
}

void XW2I2B(int unit, int dimr, int dimc, std::span<const int> arr, int strow, int stcol,
            int rows, int cols, int limit, const std::string& lead, std::string& errmes) {
  if (!block_chain_checks(dimr, dimc, arr.size(), strow, stcol, rows, cols, limit, errmes)) {
    return;
  }
  // The stride is the full DIMR, not the block's ROWS, because the block lies inside a larger
  // matrix stored by columns. With DIMR 10, STROW 3 and STCOL 2, value (1, 1) is arr[10 + 2] =
  // arr[12].
  auto at = [&](int64_t i, int64_t j) {
    return arr[(stcol + j - 2) * dimr + strow + i - 2];
  };
  emit_matrix_chain<int>(unit, rows, cols, int64_t{limit} - hafmt::kMatrixLimitOverhead, lead, at,
                         "XW2I2B", errmes);
}

void XMPWCB(int unit, int dimarr, std::span<const std::string> arr, int start, int nstr,
            int length, int limit, const std::string& lead, std::string& errmes) {
  const std::string name = "XMPWCB";
  if (!string_chain_checks(dimarr, arr, start, nstr, length, false, limit, name, errmes)) return;
  emit_string_chain(unit, arr, start, nstr, length, limit, lead, name, errmes);
}

void WR1C1B(int unit, int dimarr, std::span<const std::string> arr, int start, int nstr,
            int limit, const std::string& lead, std::string& errmes) {
  const std::string name = "WR1C1B";
  // The first element sets the width for the whole chain, so longer elements after it are cut to
  // that width.
  const int length = whole_element_length(arr);
  if (!string_chain_checks(dimarr, arr, start, nstr, length, true, limit, name, errmes)) return;
  emit_string_chain(unit, arr, start, nstr, length, limit, lead, name, errmes);
}
