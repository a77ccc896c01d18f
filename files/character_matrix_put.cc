// The put routines. Everything that could refuse the call (the header and
// long name, the sizes and positions that the codec checks) is checked
// before the header record is written, so a refused call leaves nothing on
// the file; a long name cut to 70 characters only warns.
#include "files/character_matrix_put.h"

#include <array>
#include <type_traits>

#include "files/array_echo.h"
#include "files/ha_codec_support.h"
#include "files/header_array_chain_writers.h"
#include "files/header_array_format.h"
#include "files/header_array_layout.h"
#include "run/text/installation_constants.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

// One shared lead for the three codec calls in this file, so integer, real and string data records
// all get the same value.
const std::string kLead(hafmt::kLead);

// The record limit of the key and the 70-character long name; false after an error.
bool prepare(const std::string& key, const std::string& header, const std::string& longname,
             int& limit, std::string& ndname, const std::string& name, std::string& errmes) {
  // CKHLN runs only when VXBNF1 left no error, so errmes keeps the first failure. On a false
  // return PERET(name) has already been called, and the caller only has to return.
  VXBNF1(key, limit, errmes);
  if (!is_error(errmes)) CKHLN(header, longname, ndname, errmes);
  if (!is_error(errmes)) return true;
  PERET(name);
  return false;
}

// Shared body of PUTIV and PUTRV. T picks the codec, while type, key, codec and echo arrive as
// separate arguments that nothing here compares with T, so a new caller must pass a set that
// belongs together. Any T other than int takes the XW1R2B branch.
template <typename T>
void put_vector_matrix(int unit, const std::string& header, std::span<const T> arr, int dimarr,
                       int start, int rows, int cols, const std::string& longname,
                       std::string& errmes, std::string_view type, const std::string& key,
                       const std::string& codec, const std::string& name,
                       const std::string& echo) {
  int limit = 0;
  std::string ndname(hafmt::kLongNameLength, ' ');
  if (!prepare(key, header, longname, limit, ndname, name, errmes)) return;
  // The checks get the limit that prepare fetched and the name of the codec that will run later.
  // That name must match the branch chosen below, or a message would name the wrong routine.
  if (!vector_chain_checks(dimarr, arr.size(), start, rows, cols, limit, codec, errmes)) {
    return PERET(name);
  }
  const std::array<int, 2> dims{rows, cols};
  // From here on the file has been written to, so a later failure can leave a header without all
  // its data. The early return adds no PERET, because write_array_head was given name itself.
  if (!write_array_head(unit, header, type, ndname, dims, name, errmes)) return;
  if constexpr (std::is_same_v<T, int>) {
    XW1I2B(unit, dimarr, arr, start, rows, cols, limit, kLead, errmes);
  } else {
    XW1R2B(unit, dimarr, arr, start, rows, cols, limit, kLead, errmes);
  }
  // The echo can fail as well, so errmes is tested again after it and one PERET covers both the
  // codec and the echo.
  if (!is_error(errmes)) echo_array(echo, true, header, rows, cols, errmes);
  if (is_error(errmes)) PERET(name);
}

}  // namespace

void PUTCV(int unit, const std::string& header, std::span<const std::string> arr, int dimarr,
           int start, int nstr, int length, const std::string& longname, std::string& errmes) {
  const std::string name = "PUTCV ";
  int limit = 0;
  std::string ndname(hafmt::kLongNameLength, ' ');
  if (!prepare("mmrlch", header, longname, limit, ndname, name, errmes)) return;
  // The length must fit between 1 and the element length of arr. The second test is skipped when
  // the first has failed, so errmes keeps the earlier error.
  TSTLEI(1, length, "E 1 110", errmes);
  if (!is_error(errmes)) TSTLEI(length, element_length(arr), "E 1 120", errmes);
  if (check_traced(name, errmes)) return;
  if (!string_chain_checks(dimarr, arr, start, nstr, length, false, limit, "XMPWCB", errmes)) {
    return PERET(name);
  }
  // For strings the two sizes are the count and then the length: 5 strings of 12 characters give
  // {5, 12}. The codec call and the echo take them in the same order.
  const std::array<int, 2> dims{nstr, length};
  if (!write_array_head(unit, header, hafmt::kTypeStrings, ndname, dims, name, errmes)) return;
  XMPWCB(unit, dimarr, arr, start, nstr, length, limit, kLead, errmes);
  if (!is_error(errmes)) {
    echo_array("  (%i character strings, each of length %i", true, header, nstr, length, errmes);
  }
  if (is_error(errmes)) PERET(name);
}

void PUTIV(int unit, const std::string& header, std::span<const int> arr, int dimarr, int start,
           int rows, int cols, const std::string& longname, std::string& errmes) {
  put_vector_matrix(unit, header, arr, dimarr, start, rows, cols, longname, errmes,
                    hafmt::kTypeIntegerMatrix, "mmrli", "XW1I2B", "PUTIV ",
                    "  (Integer matrix with %i rows and %i columns");
}

void PUTRV(int unit, const std::string& header, std::span<const float> arr, int dimarr, int start,
           int rows, int cols, const std::string& longname, std::string& errmes) {
  put_vector_matrix(unit, header, arr, dimarr, start, rows, cols, longname, errmes,
                    hafmt::kTypeRealMatrix, "mmrlr", "XW1R2B", "PUTRV ",
                    "  (Real matrix with %i rows and %i columns");
}

void PUTIS(int unit, const std::string& header, std::span<const int> arr, int dimr, int dimc,
           int strow, int stcol, int rows, int cols, const std::string& longname,
           std::string& errmes) {
  const std::string name = "PUTIS ";
  int limit = 0;
  std::string ndname(hafmt::kLongNameLength, ' ');
  if (!prepare("mmrli", header, longname, limit, ndname, name, errmes)) return;
  // Here arr is a whole dimr x dimc matrix and only a block of it is written, so the checks need
  // both dimensions and both start positions, where PUTIV has a single start.
  if (!block_chain_checks(dimr, dimc, arr.size(), strow, stcol, rows, cols, limit, errmes)) {
    return PERET(name);
  }
  // The file records the size of the block, not of the matrix around it: a 2 x 3 block out of a 10
  // x 10 matrix is stored as {2, 3}.
  const std::array<int, 2> dims{rows, cols};
  if (!write_array_head(unit, header, hafmt::kTypeIntegerMatrix, ndname, dims, name, errmes)) {
    return;
  }
  XW2I2B(unit, dimr, dimc, arr, strow, stcol, rows, cols, limit, kLead, errmes);
  if (!is_error(errmes)) {
    echo_array("  (Integer matrix with %i rows and %i columns", true, header, rows, cols, errmes);
  }
  if (is_error(errmes)) PERET(name);
}

void PUTIM(int unit, const std::string& header, std::span<const int> arr, int dimr, int dimc,
           int rows, int cols, const std::string& longname, std::string& errmes) {
  PUTIS(unit, header, arr, dimr, dimc, 1, 1, rows, cols, longname, errmes);
  // PUTIS has already called PERET for itself, so this second call adds the outer routine to the
  // trace.
  if (is_error(errmes)) PERET("PUTIM ");
}
