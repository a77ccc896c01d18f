// Header and long-name check before a write, and the descriptor reader that
// guards every read: it reads no more sizes than its caller can hold and
// validates the record before any data is touched.
#include "files/header_array_format.h"

#include <algorithm>

#include "run/text/error_trace.h"
#include "files/ha_codec_support.h"
#include "files/ha_read_failures.h"
#include "files/header_array_layout.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "files/record_bytes.h"
#include "run/state/run_control_store.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// Guards an array's first two records on both sides of the file. Before a write, CKHLN checks the
// header and makes the fixed-width long name, which write_array_head then puts into the descriptor
// behind the header record. Before a read, RDR2HA takes the descriptor from a unit that already
// stands past the header record, and checks it so that the caller can rely on the type and sizes.
// Failures travel in ERRMES, and each step returns as soon as one is found there.
const std::string kCkhln = "CKHLN ";
const std::string kRdr2ha = "RDR2HA";

}  // namespace

// The messages are printed in pieces, and an error from one print ends the call before the next.
// NDNAME keeps its old value on each path that refuses the arguments.
void CKHLN(const std::string& header, const std::string& longname, std::string& ndname,
           std::string& errmes) {
  const int header_length = static_cast<int>(header.size());
  if (header_length != hafmt::kHeaderLength) {
    VXTO1("\\n Headers on Header Array files must have exactly %i%s", " characters,",
          hafmt::kHeaderLength, errmes);
    if (error_passed_on(kCkhln, errmes)) return;
    VXTO2("  but, in one call to subroutine '%t', the", "\\n   header '%t' has %i characters.",
          "CKHLN", header, header_length, 0, errmes);
    fail_after_print(kCkhln, "E-UNEXPECTED HEADER LENGTH", errmes);
    return;
  }
  if (is_blank(header)) {
    VXTO1("  ** ERROR in subroutine '%t'.", "CKHLN", 0, errmes);
    if (error_passed_on(kCkhln, errmes)) return;
    VXTO1("   When called in that subroutine, the variable HEADER%s\\n",
          "    contained only blank characters.", 0, errmes);
    if (error_passed_on(kCkhln, errmes)) return;
    print_then_fail(kCkhln, {"   This is not a valid header."}, "E-INVALID HEADER", errmes);
    return;
  }
  // This measures NDNAME as it came in, not LONGNAME: the caller must pass a string already 70
  // long, and an empty one is refused.
  const int out_length = static_cast<int>(ndname.size());
  if (out_length != hafmt::kLongNameLength) {
    VXTO1("\\n Long names on Header Array files must have exactly %i%s", " characters,",
          hafmt::kLongNameLength, errmes);
    if (error_passed_on(kCkhln, errmes)) return;
    VXTO2("  but, in one call to subroutine '%t', the",
          "\\n   long name NDNAME has %i characters.", "CKHLN", " ", out_length, 0, errmes);
    fail_after_print(kCkhln, "E-UNEXPECTED LONG NAME LENGTH", errmes);
    return;
  }
  ndname = pad_letters(longname, hafmt::kLongNameLength);
  // NDNAME is complete by now, so what follows only warns. A name of exactly 70 bytes returns
  // quietly; one of 75 is reported together with its cut form.
  const int given_length = static_cast<int>(longname.size());
  if (given_length <= hafmt::kLongNameLength) return;
  VXTO("\\n  \\%\\%WARNING **", errmes);
  if (error_passed_on(kCkhln, errmes)) return;
  VXTO1("\\n Long names on Header Array files must have exactly %i%s", " characters,",
        hafmt::kLongNameLength, errmes);
  if (error_passed_on(kCkhln, errmes)) return;
  VXTO2("  but, in one call to subroutine '%t', the", "\\n   long name has %i characters.",
        "CKHLN", " ", given_length, 0, errmes);
  if (error_passed_on(kCkhln, errmes)) return;
  VXTO1(" It has been truncated to:\\n   '%t'.", ndname, 0, errmes);
  if (error_passed_on(kCkhln, errmes)) return;
  VXTO("  ** END OF WARNING **", errmes);
  if (error_passed_on(kCkhln, errmes)) return;
  int one = 1;
  VXWRN("in", one);
  // The text starts with W, not E: the name was shortened and stored, and the call did its work.
  set_error(errmes, "W-Long name truncated");
}

void RDR2HA(int unit, std::string& type, std::string& storage, int maxdim, int& ndim,
            std::span<int> dims, std::string& longname, std::string& errmes) {
  RDR2HA(unit, std::string(), type, storage, maxdim, ndim, dims, longname, errmes);
}

void RDR2HA(int unit, const std::string& header, std::string& type, std::string& storage,
            int maxdim, int& ndim, std::span<int> dims, std::string& longname,
            std::string& errmes) {
  // The three text arguments must arrive at their field widths even though the read replaces their
  // contents; a wrong width is refused before the unit is touched.
  if (type.size() != hafmt::kTypeLength) {
    fail_traced(kRdr2ha, "E-UNEXPECTED DATA TYPE LENGTH", errmes);
    return;
  }
  if (storage.size() != hafmt::kStorageLength) {
    fail_traced(kRdr2ha, "E-UNEXPECTED STORAGE METHOD LENGTH", errmes);
    return;
  }
  if (longname.size() != hafmt::kLongNameLength) {
    fail_traced(kRdr2ha, "E-UNEXPECTED LONG NAME LENGTH", errmes);
    return;
  }
  // The sizes are stored through dims[k] without a bounds check, so the span must really have
  // MAXDIM places. The sign is tested first because a negative MAXDIM would turn into a huge
  // number in the cast.
  if (maxdim < 0 || dims.size() < static_cast<std::size_t>(maxdim)) {
    // The caller promised room for MAXDIM sizes.
    fail_internal(kRdr2ha, "E-UNEXPECTED DIMENSIONS ARGUMENT", errmes);
    return;
  }

  std::string record;
  int status = unit_read_record(unit, record);
  std::string lead;
  if (status == kIoOk) {
    // The fields are taken in file order, and the first one missing ends the chain of reads. A
    // short record can therefore leave some outputs already replaced, so they mean nothing after
    // an error.
    RecordReader in(record);
    if (!in.get_text(hafmt::kLeadLength, lead) || !in.get_text(hafmt::kTypeLength, type) ||
        !in.get_text(hafmt::kStorageLength, storage) ||
        !in.get_text(hafmt::kLongNameLength, longname) || !in.get_i32(ndim)) {
      status = kIoShortRecord;
    }
    // Never more sizes than the caller can hold, nor than the record holds.
    const int wanted = std::min(ndim, maxdim);
    // NDIM comes from the file and may hold anything. With NDIM 7 and MAXDIM 2 two sizes are read
    // and the test below refuses the record; a negative NDIM reads none.
    for (int k = 0; status == kIoOk && k < wanted; ++k) {
      if (!in.get_i32(dims[k])) status = kIoShortRecord;
    }
  }
  if (status != kIoOk) {
    report_header_read_failure(unit, status, errmes);
    if (is_error(errmes)) PERETM(kRdr2ha, errmes);
    return;
  }

  TSTLEI(1, ndim, "E 3 105", errmes);
  if (check_traced(kRdr2ha, errmes)) return;
  // Too many dimensions are an error rather than a cut, since the caller would otherwise work with
  // part of the sizes.
  TSTLEI(ndim, maxdim, "E 3 110", errmes);
  if (check_traced(kRdr2ha, errmes)) return;
  // A lead that is not blank marks a header record, so this also catches a unit that stands at the
  // wrong record.
  TSTEQC(lead, std::string(hafmt::kLead), "E 3 120", errmes);
  if (check_traced(kRdr2ha, errmes)) return;

  const bool matrix = type == hafmt::kTypeIntegerMatrix || type == hafmt::kTypeRealMatrix;
  const bool strings = type == hafmt::kTypeStrings;
  const bool real = type == hafmt::kTypeLabelledReal || type == hafmt::kTypePlainReal;
  if (!matrix && !strings && !real) {
    fail_traced(kRdr2ha, "E-UNEXPECTED DATA TYPE", errmes);
    return;
  }
  if (storage != hafmt::kStorageFull) {
    fail_traced(kRdr2ha, "E-UNEXPECTED STORAGE METHOD", errmes);
    return;
  }
  if (real) return;
  // A negative size is damage of the file: the lines say which array of
  // which file before its check refuses it. The real readers check their
  // seven sizes themselves.
  const auto read = static_cast<std::size_t>(std::clamp(ndim, 0, maxdim));
  // Only the sizes read by this call are passed on. NDIM may still be 1 here, and a second entry
  // would then be whatever the caller left in DIMS.
  if (!is_blank(header) && !negative_sizes_named(unit, header, dims.first(read), kRdr2ha, errmes)) {
    return;
  }
  // NDIM is 2 and at most MAXDIM from here on, so both sizes were read.
  TSTEQI(ndim, hafmt::kMatrixDimensions, strings ? "E 3 230" : "E 3 330", errmes);
  if (check_traced(kRdr2ha, errmes)) return;
  TSTLEI(0, dims[0], strings ? "E 3 240" : "E 3 340", errmes);
  if (check_traced(kRdr2ha, errmes)) return;
  // The second size of strings is their length, which must be at least 1 because the room in a
  // record is divided by it. A matrix may have no columns. The 200 tags belong to strings, the 300
  // tags to matrices.
  TSTLEI(strings ? 1 : 0, dims[1], strings ? "E 3 250" : "E 3 350", errmes);
  if (check_traced(kRdr2ha, errmes)) return;
}

// The header goes out bare, without the blank lead, and that is how a reader tells it from the
// other records, so it should have passed CKHLN first. If the second write fails, the header is
// already on the file.
bool write_array_head(int unit, const std::string& header, std::string_view type,
                      const std::string& ndname, std::span<const int> dims,
                      const std::string& name, std::string& errmes) {
  if (!write_ha_record(unit, header, name, errmes)) return false;
  std::string record(hafmt::kLead);
  put_text(record, type, hafmt::kTypeLength);
  put_text(record, hafmt::kStorageFull, hafmt::kStorageLength);
  put_text(record, ndname, hafmt::kLongNameLength);
  // The count and the sizes come from the same span, so they always agree; two sizes make a record
  // of 84 + 8 = 92 bytes.
  put_i32(record, static_cast<std::int32_t>(dims.size()));
  for (int size : dims) put_i32(record, size);
  return write_ha_record(unit, record, name, errmes);
}
