// Record-chain readers. Each record is read whole; a record too short for the
// fields and values it announces is a read error, as a read past the end of
// a record is. Its fixed fields are then checked, in 64-bit arithmetic, and
// only a record that passes stores its values.
#include "files/header_array_chain_readers.h"

#include <algorithm>
#include <cstdint>

#include "files/ha_codec_support.h"
#include "files/ha_read_failures.h"
#include "run/text/io_status.h"
#include "files/record_bytes.h"
#include "run/units/unit_io.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

using std::int64_t;

// These overloads let the chain reader, a template on the element type, pick the 4-byte integer or
// 4-byte real decoding from the type of VALUE.
bool get_value(RecordReader& in, int& value) { return in.get_i32(value); }
bool get_value(RecordReader& in, float& value) { return in.get_f32(value); }

// Where the values of a chain go: consecutive positions of a vector.
template <typename T>
struct VectorTarget {
  std::span<T> arr;
  int dimarr;
  int start;
  // START counts from 1, so the last position needed is rows * cols + start - 1: a 3 x 4 chain
  // from position 5 ends at 16, and DIMARR must be at least that. The product is taken in 64 bits,
  // so large declared sizes cannot wrap round and pass.
  void check_room(int64_t rows, int64_t cols, std::string& errmes) const {
    check_not_above(rows * cols + start - 1, dimarr, "E 3 310", errmes);
  }
  // Columns follow one another, so ROWS, the row count of the chain, is the stride. With start 5
  // and rows 3, element (2, 2) goes to index 4 + 3 + 1 = 8, counted from 0.
  void store(int64_t i, int64_t j, int64_t rows, T value) const {
    arr[static_cast<std::size_t>(start - 1 + (j - 1) * rows + i - 1)] = value;
  }
};

// Where the values of a chain go: a block of a matrix.
template <typename T>
struct BlockTarget {
  std::span<T> arr;
  int dimr;
  int dimc;
  int strow;
  int stcol;
  // Rows and columns are checked apart, since a block can fit by its element count and still run
  // over one edge. The first failure returns at once so that its error text is kept.
  void check_room(int64_t rows, int64_t cols, std::string& errmes) const {
    check_not_above(rows + strow - 1, dimr, "E 3 310", errmes);
    if (is_error(errmes)) return;
    check_not_above(cols + stcol - 1, dimc, "E 3 320", errmes);
  }
  // The stride here is DIMR, the row count of the whole matrix, so the chain's own row count is
  // not needed and stays unnamed. In a matrix of 10 rows with the block at (3, 2), element (1, 1)
  // goes to index 10 + 2 = 12.
  void store(int64_t i, int64_t j, int64_t, T value) const {
    const int64_t row = strow + i - 1;
    const int64_t col = stcol + j - 1;
    if (row <= dimr && col <= dimc) arr[static_cast<std::size_t>((col - 1) * dimr + row - 1)] = value;
  }
};

// COUNT is the records still to come, this one included, and falls to 1 in the last record. I0 to
// I1 and J0 to J1 are the inclusive ranges of rows and columns that the record carries, counted
// from 1.
struct MatrixFields {
  int count = 0, rows = 0, cols = 0, i0 = 0, i1 = 0, j0 = 0, j1 = 0;
};

// The checks of one record's fixed fields; the first record also fixes the
// sizes of the chain and checks the room for them.
template <typename Target>
void check_matrix_record(const MatrixFields& f, bool first, int previous, const std::string& lead,
                         const std::string& buffer, const Target& target, int& rows, int& cols,
                         std::string& errmes) {
  TSTEQC(buffer, lead, "E 2 205", errmes);
  if (is_error(errmes)) return;
  // The first count is taken as it stands, as there is nothing to compare it with. Each later one
  // must be one less than the count before, so a lost or repeated record is noticed.
  if (!first) {
    check_equal(f.count, int64_t{previous} - 1, "E 2 210", errmes);
    if (is_error(errmes)) return;
  }
  TSTLEI(1, f.i0, "E 2 220", errmes);
  if (is_error(errmes)) return;
  TSTLEI(1, f.j0, "E 2 230", errmes);
  if (is_error(errmes)) return;
  // An order of the range is asked for only when there are rows. An empty matrix may thus say i0 =
  // 1 and i1 = 0, which passes the lower check above and the upper check below.
  if (f.rows > 0) {
    TSTLEI(f.i0, f.i1, "E 2 240", errmes);
    if (is_error(errmes)) return;
  }
  if (f.cols > 0) {
    TSTLEI(f.j0, f.j1, "E 2 250", errmes);
    if (is_error(errmes)) return;
  }
  // With the checks above, a record that carries values now has 1 <= i0 <= i1 <= rows, and the
  // next check gives the same for columns. The store step relies on this, because it tests no
  // lower bound.
  TSTLEI(f.i1, f.rows, "E 2 260", errmes);
  if (is_error(errmes)) return;
  TSTLEI(f.j1, f.cols, "E 2 270", errmes);
  if (is_error(errmes)) return;
  // Room is checked once, for the whole chain. This covers later records too, because the checks
  // after this block make them repeat the same sizes. ROWS and COLS are the caller's outputs, and
  // they are set even when the room check then fails.
  if (first) {
    rows = f.rows;
    cols = f.cols;
    target.check_room(f.rows, f.cols, errmes);
    if (is_error(errmes)) return;
  }
  TSTEQI(f.rows, rows, "E 3 330", errmes);
  if (is_error(errmes)) return;
  TSTEQI(f.cols, cols, "E 3 340", errmes);
}

// Reads records until one has a count of 1 or less, each going through the same steps: decode the
// fields, check the length, check the fields, store. T appears in no argument, so callers must
// name it, while Target is deduced. BUFFER is overwritten by the leading text of each record.
template <typename T, typename Target>
void read_matrix_chain(int unit, const Target& target, int& rows, int& cols,
                       const std::string& lead, std::string& buffer, const std::string& name,
                       std::string& errmes) {
  int64_t values_read = 0;
  int previous = 0;
  for (bool first = true;; first = false) {
    std::string record;
    int status = unit_read_record(unit, record);
    RecordReader in(record);
    MatrixFields f;
    int64_t here = 0;
    if (status == kIoOk) {
      // The fields must be taken in the order they lie in the record, and the chain of conditions
      // stops at the first one that is cut off. The length of BUFFER decides where the numbers
      // begin.
      if (!in.get_text(static_cast<int>(buffer.size()), buffer) || !in.get_i32(f.count) ||
          !in.get_i32(f.rows) || !in.get_i32(f.cols) || !in.get_i32(f.i0) ||
          !in.get_i32(f.i1) || !in.get_i32(f.j0) || !in.get_i32(f.j1)) {
        status = kIoShortRecord;
      } else {
        // A record for rows 1 to 100 and columns 3 to 5 announces 100 * 3 = 300 values, or 1200
        // bytes. A reversed range leaves HERE at 0, and the field checks then decide whether it is
        // allowed.
        if (f.i1 >= f.i0 && f.j1 >= f.j0) {
          here = (int64_t{f.i1} - f.i0 + 1) * (int64_t{f.j1} - f.j0 + 1);
        }
        if (!in.holds(here, 4)) status = kIoShortRecord;
      }
    }
    // Read failures are handled before the field checks, because after a short record some fields
    // may still hold their initial zeros.
    if (status != kIoOk) return chain_read_failed(unit, status, name, errmes);
    check_matrix_record(f, first, previous, lead, buffer, target, rows, cols, errmes);
    if (check_traced(name, errmes)) return;
    // Checked: every (i, j) of the record lies inside the target.
    for (int64_t j = f.j0; j <= f.j1 && here > 0; ++j) {
      // Rows run fastest, as the values lie column by column in the record. Swapping the loops
      // would store them at the wrong places.
      for (int64_t i = f.i0; i <= f.i1; ++i) {
        T value{};
        // The result needs no test: the record was found to hold HERE values of 4 bytes, and the
        // two loops take exactly that many.
        get_value(in, value);
        target.store(i, j, f.rows, value);
      }
    }
    values_read += here;
    previous = f.count;
    if (f.count <= 1) break;
  }
  // A chain may end properly by its counts and still not cover the matrix; a 4 x 5 matrix needs 20
  // values in all. When this fails the values are already stored, so the caller must look at
  // ERRMES before using them.
  check_equal(values_read, int64_t{rows} * cols, "E 4 360", errmes);
  check_traced(name, errmes);
}

// The arguments of a reader into a vector of DIMARR from START: START
// within the vector, LEAD and BUFFER of one length (checked with LEAD_TAG),
// and room for DIMARR in the HELD elements. False, traced, when one fails.
bool vector_call_ok(int dimarr, std::size_t held, int start, const std::string& lead,
                    const std::string& buffer, const char* lead_tag, const std::string& name,
                    std::string& errmes) {
  TSTLEI(1, start, "E 1 110", errmes);
  if (check_traced(name, errmes)) return false;
  // An empty vector may be named from position 1; only an empty chain fits it.
  TSTLEI(start, std::max(dimarr, 1), "E 1 120", errmes);
  if (check_traced(name, errmes)) return false;
  // The record's leading text is read at the length of BUFFER and compared with LEAD, so unequal
  // lengths would also shift every number read after it.
  TSTEQI(static_cast<int>(lead.size()), static_cast<int>(buffer.size()), lead_tag, errmes);
  if (check_traced(name, errmes)) return false;
  return holds_declared(held, dimarr, name, errmes);
}

template <typename T>
void read_into_vector(int unit, int dimarr, std::span<T> arr, int start, int& rows, int& cols,
                      const std::string& lead, std::string& buffer, const std::string& name,
                      std::string& errmes) {
  if (!vector_call_ok(dimarr, arr.size(), start, lead, buffer, "E 1 150", name, errmes)) return;
  read_matrix_chain<T>(unit, VectorTarget<T>{arr, dimarr, start}, rows, cols, lead, buffer, name,
                       errmes);
}

template <typename T>
void read_into_block(int unit, int dimr, int dimc, std::span<T> arr, int strow, int stcol,
                     int& rows, int& cols, const std::string& lead, std::string& buffer,
                     const std::string& name, std::string& errmes) {
  TSTLEI(1, strow, "E 1 110", errmes);
  if (check_traced(name, errmes)) return;
  TSTLEI(1, stcol, "E 1 120", errmes);
  if (check_traced(name, errmes)) return;
  TSTLEI(strow, std::max(dimr, 1), "E 1 130", errmes);
  if (check_traced(name, errmes)) return;
  TSTLEI(stcol, std::max(dimc, 1), "E 1 140", errmes);
  if (check_traced(name, errmes)) return;
  TSTEQI(static_cast<int>(lead.size()), static_cast<int>(buffer.size()), "E 1 150", errmes);
  if (check_traced(name, errmes)) return;
  // The product is widened before multiplying, as 65536 x 65536 does not fit in an int.
  if (!holds_declared(arr.size(), int64_t{dimr} * dimc, name, errmes)) return;
  read_matrix_chain<T>(unit, BlockTarget<T>{arr, dimr, dimc, strow, stcol}, rows, cols, lead,
                       buffer, name, errmes);
}

// Reads a chain of strings, LENTOREAD characters of each, from START on.
void read_string_chain(int unit, int dimarr, const std::string& dimname,
                       std::span<std::string> arr, int start, int lentoread, int& nstr,
                       const std::string& lead, std::string& buffer, const std::string& name,
                       std::string& errmes) {
  int64_t next = start;  // position of the next string
  int64_t strings_read = 0;
  int previous = 0;
  for (bool first = true;; first = false) {
    std::string record;
    int status = unit_read_record(unit, record);
    RecordReader in(record);
    int count = 0, total = 0, here = 0;
    // The number of strings to store from this record: those it announces, cut to the positions
    // left. With DIMARR 10, NEXT 9 and 5 strings announced it is 2. A negative announced number is
    // raised to 0 first, because std::clamp needs its lower limit not above its upper one.
    int64_t stored = 0;
    if (status == kIoOk) {
      if (!in.get_text(static_cast<int>(buffer.size()), buffer) || !in.get_i32(count) ||
          !in.get_i32(total) || !in.get_i32(here)) {
        status = kIoShortRecord;
      } else {
        // Never an element beyond the declared size; the rest stays unread.
        stored = std::clamp<int64_t>(int64_t{dimarr} - next + 1, 0, std::max(here, 0));
        // Only the strings that will be stored must be present in the record.
        if (!in.holds(stored, lentoread)) status = kIoShortRecord;
      }
    }
    if (status != kIoOk) return chain_read_failed(unit, status, name, errmes);
    // A negative number here would move NEXT backwards, over strings already stored.
    TSTLEI(0, here, "E 1 210", errmes);
    if (check_traced(name, errmes)) return;
    TSTLEI(here, total, "E 1 220", errmes);
    if (check_traced(name, errmes)) return;
    TSTEQC(buffer, lead, "E 2 225", errmes);
    if (check_traced(name, errmes)) return;
    if (!first) {
      check_equal(count, int64_t{previous} - 1, "E 2 230", errmes);
      if (check_traced(name, errmes)) return;
    }
    if (first) {
      // NSTR is set before the room check, so the caller gets the declared number even when it is
      // refused.
      nstr = total;
      // The caller has room for the strings the array declares: a count
      // beyond it is the record's, not the caller's, so no internal error.
      if (!room_for_count(int64_t{total} + start - 1, dimarr, dimname, name, errmes)) return;
    }
    TSTEQI(total, nstr, "E 4 250", errmes);
    if (check_traced(name, errmes)) return;
    std::string text;
    for (int64_t s = 0; s < stored; ++s) {
      in.get_text(lentoread, text);
      store_prefix(arr[static_cast<std::size_t>(next - 1 + s)], text);
    }
    // NEXT moves on by the announced number, not the stored one, so once the array is full later
    // records store nothing.
    next += here;
    strings_read += here;
    previous = count;
    if (count <= 1) break;
  }
  // The records must add up to the declared total: 7 strings may come as 4 and 3, but 4 and 4 is
  // an error.
  check_equal(strings_read, nstr, "E 4 260", errmes);
  check_traced(name, errmes);
}

}  // namespace

void XR2R1B(int unit, int dimarr, std::span<float> arr, int start, int& rows, int& cols,
            const std::string& lead, std::string& buffer, std::string& errmes) {
  read_into_vector(unit, dimarr, arr, start, rows, cols, lead, buffer, "XR2R1B", errmes);
}

void XR2I1B(int unit, int dimarr, std::span<int> arr, int start, int& rows, int& cols,
            const std::string& lead, std::string& buffer, std::string& errmes) {
  read_into_vector(unit, dimarr, arr, start, rows, cols, lead, buffer, "XR2I1B", errmes);
}

void XR2R2B(int unit, int dimr, int dimc, std::span<float> arr, int strow, int stcol,
            int& rows, int& cols, const std::string& lead, std::string& buffer,
            std::string& errmes) {
  read_into_block(unit, dimr, dimc, arr, strow, stcol, rows, cols, lead, buffer, "XR2R2B",
                  errmes);
}

void XR2I2B(int unit, int dimr, int dimc, std::span<int> arr, int strow, int stcol, int& rows,
            int& cols, const std::string& lead, std::string& buffer, std::string& errmes) {
  read_into_block(unit, dimr, dimc, arr, strow, stcol, rows, cols, lead, buffer, "XR2I2B",
                  errmes);
}

void XMRCBD(int unit, int dimarr, const std::string& dimname, std::span<std::string> arr,
            int start, int lentoread, int& nstr, const std::string& lead, std::string& buffer,
            std::string& errmes) {
  const std::string name = "XMRCBD";
  TSTLEI(1, start, "E 1 110", errmes);
  if (check_traced(name, errmes)) return;
  TSTEQI(static_cast<int>(lead.size()), static_cast<int>(buffer.size()), "E 1 130", errmes);
  if (check_traced(name, errmes)) return;
  // START has no upper check among these tests; the room check on the first record does that work,
  // as total + start - 1 may not pass DIMARR.
  TSTLEI(1, lentoread, "E 1 140", errmes);
  if (check_traced(name, errmes)) return;
  if (!holds_declared(arr.size(), dimarr, name, errmes)) return;
  const int declared_length = element_length(arr);
  // With no elements there is no length to compare, so the test is left out.
  if (dimarr >= 1 && lentoread > declared_length) {
    const char* lines[] = {"\\n  **STOP because of attempt to read",
                           "  more characters from unit %i",
                           "   than there is room for in the receiving",
                           "    character variables.", "    LENTOREAD = %i",
                           "    LEN(ARR(1)) = %i"};
    // Each value belongs to the line at the same index, with 0 where the line has no %i. The two
    // lists and the loop limit of 6 must change together.
    const int values[] = {0, unit, 0, 0, lentoread, declared_length};
    for (int k = 0; k < 6; ++k) {
      VXTO1(lines[k], " ", values[k], errmes);
      if (error_passed_on(name, errmes)) return;
    }
    fail_traced(name, "E-ATTEMPT TO READ TOO MANY CHARACTERS", errmes);
    return;
  }
  read_string_chain(unit, dimarr, dimname, arr, start, lentoread, nstr, lead, buffer, name,
                    errmes);
}

void R1C1BD(int unit, int dimarr, const std::string& dimname, std::span<std::string> arr,
            int start, int& nstr, const std::string& lead, std::string& buffer,
            std::string& errmes) {
  const std::string name = "R1C1BD";
  if (!vector_call_ok(dimarr, arr.size(), start, lead, buffer, "E 1 130", name, errmes)) return;
  // Whole elements: their declared length (an empty array stores nothing).
  const int length = arr.empty() ? 1 : static_cast<int>(arr.front().size());
  // The size of the first element stands for all of them, so the caller must pass strings already
  // sized to their declared length. The length 1 for an empty array only avoids asking for a first
  // element that does not exist.
  read_string_chain(unit, dimarr, dimname, arr, start, length, nstr, lead, buffer, name, errmes);
}
