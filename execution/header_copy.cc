// The copy of one array goes through the work array of its kind, sized at
// the array's values plus one, and the writer of that kind; the work array
// is freed once the array is written. What a reader refuses in the array is
// damage of the file it is copied from, named with its header and the file.
#include "execution/header_copy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "files/array_echo.h"
#include "files/character_matrix_put.h"
#include "files/framing_conversion.h"
#include "files/ha_read_failures.h"
#include "files/header_array_chain_readers.h"
#include "files/header_array_format.h"
#include "files/header_array_layout.h"
#include "files/header_search.h"
#include "files/real_array_blocks.h"
#include "files/real_array_labelling.h"
#include "files/real_array_put.h"
#include "files/record_bytes.h"
#include "modules/storage_allocation.h"
#include "modules/work_arrays.h"
#include "run/text/installation_constants.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

const std::string kName = "VXTRHD";
const std::string kLead(hafmt::kLead);

// What the descriptor says of the array being copied.
struct ArrayHead {
  std::string header;  // as written on the from-file
  std::string type = std::string(hafmt::kTypeLength, ' ');
  Sizes7 dims{1, 1, 1, 1, 1, 1, 1};
  std::string longname = std::string(hafmt::kLongNameLength, ' ');
};

std::int64_t values_of(const Sizes7& dims, int count) {
  std::int64_t values = 1;
  for (int k = 0; k < count; ++k) {
    values =
        std::min<std::int64_t>(values * std::max(dims[static_cast<std::size_t>(k)], 0), INT32_MAX);
  }
  return values;
}

// The work-array size for the VALUES values of the array A on FROM (one more
// than they); false after the refusal when that is beyond a 4-byte count:
// the sizes that the file declares are then more than a work array holds.
bool work_size(const ArrayHead& a, int from, std::int64_t values, int& size,
               std::string& errmes) {
  if (values + 1 > INT32_MAX) {
    std::string text(80, ' ');
    int ndim = -1;
    int length = 0;
    VXCXSZ(ndim, a.dims, text, length, errmes);
    if (error_passed_on(kName, errmes)) return false;
    return declared_too_large(from, a.header, text.substr(0, static_cast<std::size_t>(length)),
                              kName, errmes);
  }
  size = static_cast<int>(std::max<std::int64_t>(values, 0) + 1);
  return true;
}

// The VALUES values of A, 4 bytes each (and NAMES element names of its
// labels), must be on the rest of the file FROM before room is taken for them.
bool on_file(const ArrayHead& a, int from, std::int64_t values, std::int64_t names,
             std::string& errmes) {
  std::string what = std::to_string(values) + " values";
  if (names > 0) what += " and " + std::to_string(names) + " element names";
  return file_holds_declared(from, a.header, values * 4 + names * hafmt::kNameLength, what,
                             kName, errmes);
}

// True, after the trace line and the line naming the array, when a reader
// of the array A on FROM failed: what it read is the file's.
bool read_failed(const ArrayHead& a, int from, const std::string& errmes) {
  return damage_passed_on(from, a.header, kName, errmes);
}

// A size read from the data records of A on FROM is the descriptor's; TAG
// names the check. Any other size is damage of the file.
bool same_size(const ArrayHead& a, int from, int got, int want, const std::string& tag,
               std::string& errmes) {
  TSTEQI(got, want, tag, errmes);
  return !damage_check_traced(from, a.header, kName, errmes);
}

// True when the first character data record of A on FROM says the array
// holds the COUNT strings that its descriptor declares (the unit then
// stands where it stood). Else the file is damaged: the work array is sized
// by the descriptor, and a record that speaks of more strings would be
// taken for a fault of the program.
bool strings_as_declared(const ArrayHead& a, int from, int count, std::string& errmes) {
  std::string bytes;
  if (unit_read_prefix(from, hafmt::kCharacterFixedBytes, bytes) != kIoOk) return true;
  VXBSP(from, 1, errmes);
  if (error_passed_on(kName, errmes)) return false;
  // Lead, records to come, strings in the array.
  RecordReader in(std::string_view(bytes).substr(hafmt::kLeadLength + 4));
  int total = 0;
  in.get_i32(total);
  if (total == count) return true;
  VXTOG('t', 0, "\\n Header \\b'%s'\\b of file \\b'%s'\\b is damaged:",
        "\\n its strings' record says the array holds %i strings,",
        "\\n not the %i that its descriptor declares.", std::string(trim_right(a.header)),
        shown_file_name(from), " ", total, count, 0.0f, 0.0f, errmes);
  if (error_passed_on(kName, errmes)) return false;
  return fail_traced(kName, "E-Strings not as declared", errmes);
}

void copy_strings(const ArrayHead& a, int from, int to, std::string& errmes) {
  const int nstr = a.dims[0];
  const int length = a.dims[1];
  if (length > kLongestCopiedString) {
    VXTO2("\\n \\%\\% This routine cannot handle strings of length %i.",
          "\\n  [Maximum length is %i at present.]", " ", " ", length, kLongestCopiedString,
          errmes);
    if (error_passed_on(kName, errmes)) return;
    fail_internal(kName, "E-Cannot handle strings of length " + int_text(length), errmes);
    return;
  }
  int size = 0;
  if (!work_size(a, from, values_of(a.dims, 1), size, errmes)) return;
  // Room for the count is taken only when the records hold that many
  // strings at their length, and each string of the work array is as long
  // as the array's own.
  if (!file_holds_strings(from, a.header, size - 1, length, kName, errmes)) return;
  if (!strings_as_declared(a, from, nstr, errmes)) return;
  VXACW(size, length, errmes);
  if (error_passed_on(kName, errmes)) return;
  WorkArrays& w = work_arrays();
  std::string buffer(hafmt::kLeadLength, ' ');
  int nread = 0;
  XMRCBD(from, w.DCWORK, "DCWORK", w.CWORK, 1, length, nread, kLead, buffer, errmes);
  if (read_failed(a, from, errmes)) return;
  if (!same_size(a, from, nread, nstr, "E 3 520", errmes)) return;
  PUTCV(to, a.header, w.CWORK, w.DCWORK, 1, nstr, length, a.longname, errmes);
  if (error_passed_on(kName, errmes)) return;
  VXDCW(errmes);
  error_passed_on(kName, errmes);
}

// A 2I (T int) or 2R (T float) matrix through IWORK or RWORK.
template <typename T>
void copy_matrix(const ArrayHead& a, int from, int to, std::string& errmes) {
  constexpr bool integers = std::is_same_v<T, int>;
  int size = 0;
  if (!work_size(a, from, values_of(a.dims, 2), size, errmes)) return;
  if (!on_file(a, from, size - 1, 0, errmes)) return;
  if constexpr (integers) {
    VXAIW(size, errmes);
  } else {
    VXARW(size, errmes);
  }
  if (error_passed_on(kName, errmes)) return;
  WorkArrays& w = work_arrays();
  std::span<T> work = [&]() -> std::span<T> {
    if constexpr (integers) {
      return w.IWORK;
    } else {
      return w.RWORK;
    }
  }();
  const int capacity = integers ? w.DIWORK : w.DRWORK;
  std::string buffer(hafmt::kLeadLength, ' ');
  int rows = 0;
  int cols = 0;
  if constexpr (integers) {
    XR2I1B(from, capacity, work, 1, rows, cols, kLead, buffer, errmes);
  } else {
    XR2R1B(from, capacity, work, 1, rows, cols, kLead, buffer, errmes);
  }
  if (read_failed(a, from, errmes)) return;
  if (!same_size(a, from, rows, a.dims[0], integers ? "E 3 110" : "E 3 310", errmes)) return;
  if (!same_size(a, from, cols, a.dims[1], integers ? "E 3 120" : "E 3 320", errmes)) return;
  if constexpr (integers) {
    PUTIV(to, a.header, work, capacity, 1, rows, cols, a.longname, errmes);
    if (!is_error(errmes)) VXDIW(errmes);
  } else {
    PUTRV(to, a.header, work, capacity, 1, rows, cols, a.longname, errmes);
    if (!is_error(errmes)) VXDRW(errmes);
  }
  error_passed_on(kName, errmes);
}

// An RE array keeps its labelling and the header found; an RL array is
// written under the header as the caller names it.
void copy_real_array(const ArrayHead& a, const std::string& named, bool labelled, int from, int to,
                     std::string& errmes) {
  // The array is written with every dimension at least 1. The work array
  // holds the values alone: an array with a size 0 has none, and the writer
  // takes no value from it, whatever its other sizes declare.
  Sizes7 declared{};
  std::transform(a.dims.begin(), a.dims.end(), declared.begin(),
                 [](int n) { return std::max(n, 1); });
  int size = 0;
  if (!work_size(a, from, values_of(a.dims, 7), size, errmes)) return;
  HaLabelling lab(7);
  std::vector<std::string> names;
  int listed = 1;
  if (labelled) {
    RDHSET(from, a.dims, 1, lab, errmes);
    if (read_failed(a, from, errmes)) return;
    listed = lab.element_total + 1;
  }
  if (!on_file(a, from, values_of(a.dims, 7), listed - 1, errmes)) return;
  VXARW(size, errmes);
  if (error_passed_on(kName, errmes)) return;
  if (const int status = create_array(names, listed, std::string(hafmt::kNameLength, ' '));
      status != 0) {
    VXAERR(status, errmes);
    PERETM(kName, errmes);
    return;
  }
  if (labelled) {
    RDHSEB(from, a.dims, 1, lab, listed, "MMEL", names, errmes);
    if (read_failed(a, from, errmes)) return;
  }
  WorkArrays& w = work_arrays();
  Sizes7 got{};
  RD7RB1(from, a.header, kLead, w.DRWORK, w.RWORK, 1, got, errmes);
  if (read_failed(a, from, errmes)) return;
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (!same_size(a, from, got[k], a.dims[k], "E 3 510", errmes)) return;
  }
  int limit = 0;
  VXBNF1("mmrlr", limit, errmes);
  if (error_passed_on(kName, errmes)) return;
  const Sizes7 ones{1, 1, 1, 1, 1, 1, 1};
  if (labelled) {
    PUT7RE(to, a.header, w.RWORK, declared, ones, a.dims, 1, lab.trailing_ones, lab.ACDIM,
           lab.coef_name, lab.elnames, lab.DDSET, lab.set_names, lab.status, lab.elnums, lab.starts,
           listed, names, a.longname, limit, 1, errmes);
  } else {
    PUT7R(to, named, w.RWORK, declared, ones, a.dims, a.longname, limit, 1, errmes);
  }
  if (error_passed_on(kName, errmes)) return;
  free_array(names);
  VXDRW(errmes);
  error_passed_on(kName, errmes);
}

}  // namespace

void VXTRHD(const std::string& header, int from_unit, int to_unit, std::string& ERRMES) {
  start_array_read();
  ArrayHead a;
  std::string buffer(header.size(), ' ');
  std::string found_text(header.size(), ' ');
  int found = 0;
  PSFIL2(from_unit, header, buffer, 1, 1, found, found_text, ERRMES);
  if (error_passed_on(kName, ERRMES)) return;
  a.header = found_text;
  std::string storage(hafmt::kStorageLength, ' ');
  int ndim = 0;
  RDR2HA(from_unit, a.header, a.type, storage, 7, ndim, a.dims, a.longname, ERRMES);
  if (read_failed(a, from_unit, ERRMES)) return;
  if (!sizes_not_negative(from_unit, a.header, a.dims, kName, ERRMES)) return;
  if (a.type == hafmt::kTypeStrings) {
    copy_strings(a, from_unit, to_unit, ERRMES);
  } else if (a.type == hafmt::kTypeIntegerMatrix) {
    copy_matrix<int>(a, from_unit, to_unit, ERRMES);
  } else if (a.type == hafmt::kTypeRealMatrix) {
    copy_matrix<float>(a, from_unit, to_unit, ERRMES);
  } else if (a.type == hafmt::kTypeLabelledReal || a.type == hafmt::kTypePlainReal) {
    copy_real_array(a, header, a.type == hafmt::kTypeLabelledReal, from_unit, to_unit, ERRMES);
  } else {
    fail_internal(kName, "E-unexpectedDTYPE", ERRMES);
  }
}
