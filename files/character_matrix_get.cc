// The get routines. Each finds its header from where the file stands, checks
// the descriptor against the type and sizes the caller expects and against
// the room in the caller's array, and only then reads the data records.
#include "files/character_matrix_get.h"

#include <array>
#include <cstdint>
#include <limits>

#include "files/array_echo.h"
#include "files/framing_conversion.h"
#include "files/ha_read_failures.h"
#include "files/ha_codec_support.h"
#include "files/header_array_chain_readers.h"
#include "files/header_array_format.h"
#include "files/header_array_layout.h"
#include "files/header_search.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

using Sizes = std::array<int, hafmt::kMaxDimensions>;

const std::string kLead(hafmt::kLead);

// Prints one message (two format pieces, one text, two integers); false,
// with the trace line of NAME, when printing failed.
struct Say {
  const std::string& name;
  std::string& errmes;
  // True after a successful print lets callers chain lines with && or ||, so that the first
  // failure stops the rest. Any error found in errmes is taken for a failed print, so messages
  // must be printed before the caller sets its own error.
  bool operator()(const std::string& f1, const std::string& f2 = "\\x",
                  const std::string& c1 = " ", int i1 = 0, int i2 = 0) {
    VXTO2(f1, f2, c1, " ", i1, i2, errmes);
    if (!is_error(errmes)) return true;
    PERET(name);
    return false;
  }
};

// Finds HEADER and reads its descriptor, which must be of type "1C"
// (STRINGS) or "2I"; false after an error.
bool find_descriptor(int unit, const std::string& header, bool strings, Sizes& dims,
                     std::string& longname, const std::string& name, std::string& errmes) {
  // On success the file has been read past the descriptor, dims holds the sizes declared there,
  // and the data records come next. The callers still have to compare dims with their own sizes
  // and room.
  Say say{name, errmes};
  if (!find_header_traced(unit, header, name, errmes)) return false;
  std::string type(hafmt::kTypeLength, ' ');
  std::string storage(hafmt::kStorageLength, ' ');
  int ndim = 0;
  RDR2HA(unit, header, type, storage, hafmt::kMaxDimensions, ndim, dims, longname, errmes);
  if (damage_passed_on(unit, header, name, errmes)) return false;
  const std::string_view wanted = strings ? hafmt::kTypeStrings : hafmt::kTypeIntegerMatrix;
  if (type != wanted) {
    std::string line = strings ? "\\n Expected character data, found "
                               : "\\n Expected integer data, found ";
    // The type found differs from the one wanted, so this names the other kind; a type that is
    // neither "1C" nor "2I" is described as real data.
    if (type == hafmt::kTypeStrings) {
      line += "character data";
    } else if (type == hafmt::kTypeIntegerMatrix) {
      line += "integer data";
    } else {
      line += "real data";
    }
    if (!say(line) || !say("  at header '%s'.", "\\x", header)) return false;
    return fail_traced(name, "E-Unexpected data type and storage method", errmes);
  }
  // The readers below handle full storage only, so a header of the right type stored in another
  // way is refused before any data is read.
  if (storage != hafmt::kStorageFull) {
    return fail_traced(name, "E-UNEXPECTED STORAGE METHOD", errmes);
  }
  return true;
}

// The closing lines of a room message: OPENING, then LEAST (how far the
// array in (ii) must grow, I1 and I2 in it) and the hint on parameters.
bool say_remedy(Say& say, const char* opening, const char* least, int i1, int i2 = 0) {
  // The opening line carries no numbers; i1 and i2 fill the least size, one number for a vector
  // and two for a matrix.
  return say(opening) && say(least, "\\x", " ", i1, i2) &&
         say("   (You may be able to do this by increasing one or more\\n%s", "\\x",
             "    parameter values, as declared in the main program.)");
}

// The first three lines of the room message of the integer readers.
bool say_matrix_room(Say& say, const std::string& header, int rows, int cols) {
  return say("\\n  ** Unable to read matrix with header '%s'.", "\\x", header) &&
         say("\\n Insufficient memory has been allocated to read this\\n%s", "\\x",
             "  integer matrix, because") &&
         say("    (i) the matrix on the file has %i rows", "\\n        and %i columns, but", " ",
             rows, cols);
}

}  // namespace

// Reads nstr strings of exactly the given length into arr, the first at position start, counted
// from 1. Both numbers must equal those on the file; a smaller request does not read a part. The
// caller's own arguments are tested first, then the descriptor, then the room, so arr is untouched
// when one of these tests fails.
void GETCVC(int unit, const std::string& header, std::span<std::string> arr, int dimarr,
            int start, int nstr, int length, std::string& longname, std::string& errmes) {
  const std::string name = "GETCVC";
  Say say{name, errmes};
  TSTLEI(0, nstr, "E 1 110", errmes);
  // Zero strings are allowed but a string length of zero is not. The guard keeps the first failure
  // from being overwritten by the second test.
  if (!is_error(errmes)) TSTLEI(1, length, "E 1 120", errmes);
  if (check_traced(name, errmes)) return;
  const int declared_length = element_length(arr);
  // With no strings to store, the width of the array's elements does not matter, so the test is
  // skipped.
  if (nstr >= 1 && length > declared_length) {
    // The file is named too: the length may be the one that it declares.
    const std::string file = shown_file_name(unit);
    if (!say("\\n  ** Unable to read character data with header '%s'.", "\\x", header) ||
        !say("  The length of the strings to be read is specified as %i%s", "\\x", " but",
             length) ||
        !say("   you are attempting to read them into memory as ") ||
        !say("    substrings of an array of strings of length %i.", "\\x", " ",
             declared_length) ||
        (!file.empty() && !say("  The header is on file '%s'.", "\\x", file))) {
      // A failed print has already left its trace line through Say, so a plain return is enough
      // here and after the other messages.
      return;
    }
    fail_traced(name, "E-LENGTH ERROR IN SUBROUTINE GETCVC", errmes);
    return;
  }
  Sizes dims{};
  if (!find_descriptor(unit, header, true, dims, longname, name, errmes)) return;
  // The descriptor comes from the file, so its sizes are tested for sense before they are compared
  // with the request.
  TSTLEI(0, dims[0], "E 3 340", errmes);
  if (!is_error(errmes)) TSTLEI(1, dims[1], "E 3 350", errmes);
  if (check_traced(name, errmes)) return;
  if (dims[0] != nstr) {
    if (!say("\\n  ** Unable to read character data with header '%s'.", "\\x", header) ||
        !say("\\n  ** Unexpected number of strings.") ||
        !say("  Array on file contains %i strings but", "\\n   number of strings specified is %i.",
             " ", dims[0], nstr)) {
      return;
    }
    fail_traced(name, "E-UNEXPECTED NUMBER OF STRINGS", errmes);
    return;
  }
  if (dims[1] != length) {
    if (!say("\\n  ** Unable to read character data with header '%s'.", "\\x", header) ||
        !say("  The strings on the file have length %i but",
             "\\n   the length of the strings was specified as %i.", " ", dims[1], length)) {
      return;
    }
    fail_traced(name, "E-UNEXPECTED LENGTH OF STRINGS", errmes);
    return;
  }
  // The last position filled, worked out in 64 bits so that a large start cannot overflow. Ten
  // strings from position 5 end at 14; with dimarr 12 the read is refused and the message asks for
  // at least 14.
  const std::int64_t last = std::int64_t{nstr} + start - 1;
  if (last > dimarr) {
    if (!say("\\n  ** Unable to read character data with header '%s'.", "\\x", header) ||
        !say("\\n Insufficient memory has been allocated to read these\\n%s", "\\x",
             "  character strings, because") ||
        !say("    (i) there are %i strings on the file but\\n%s", "\\x",
             "   (ii) you are attempting to read them into a character", dims[0]) ||
        !say("        vector of total size %i,", "\\n        starting in position %i.", " ",
             dimarr, start) ||
        !say_remedy(say, "\\n This can only be remedied by increasing the size of the",
                    "  vector in (ii) to at least %i.", clamp_to_int(last))) {
      return;
    }
    fail_traced(name, "E-INSUFFICIENT MEMORY TO READ DATA", errmes);
    return;
  }
  std::string buffer(hafmt::kLeadLength, ' ');
  int nread = 0;
  // Receives the number of strings actually read in nread, which is then held against the
  // descriptor, since the data records could disagree with it.
  XMRCBD(unit, dimarr, " DIMARR in call to subroutine GETCVC    ", arr, start, length, nread,
         kLead, buffer, errmes);
  if (damage_passed_on(unit, header, name, errmes)) return;
  TSTEQI(nread, dims[0], "E 3 510", errmes);
  if (damage_check_traced(unit, header, name, errmes)) return;
  echo_array("  (%i character strings, each of length %i", false, header, nread, length, errmes);
  if (is_error(errmes)) PERET(name);
}

// Takes the number and length of the strings from the file and hands them to GETCVC as the
// request, so the caller needs to know neither. Both are set before the room is tested, so they
// can hold the file's values even when the read is refused.
void GETCVN(int unit, const std::string& header, std::span<std::string> arr, int dimarr,
            int start, int& nstr, int& length, std::string& longname, std::string& errmes) {
  const std::string name = "GETCVN";
  std::string type(hafmt::kTypeLength, ' ');
  int found = 0;
  FNDARR(unit, header, type, nstr, length, longname, found, errmes);
  if (error_passed_on(name, errmes)) return;
  if (found == 0) {
    report_missing_header(header, name, errmes);
    return;
  }
  // GETCVC looks for the header again and tests its type, which is why the type found above is not
  // examined here.
  GETCVC(unit, header, arr, dimarr, start, nstr, length, longname, errmes);
  if (is_error(errmes)) PERET(name);
}

// Reads a whole matrix from the file into a block of arr, which is dimr by dimc, with the block's
// first element at row strow and column stcol. The sizes asked for must match the file exactly;
// zero rows or columns are accepted.
void GETISC(int unit, const std::string& header, std::span<int> arr, int dimr, int dimc,
            int strow, int stcol, int rows, int cols, std::string& longname,
            std::string& errmes) {
  const std::string name = "GETISC";
  Say say{name, errmes};
  TSTLEI(0, rows, "E 1 110", errmes);
  if (!is_error(errmes)) TSTLEI(0, cols, "E 1 120", errmes);
  if (check_traced(name, errmes)) return;
  Sizes dims{};
  if (!find_descriptor(unit, header, false, dims, longname, name, errmes)) return;
  if (dims[0] != rows || dims[1] != cols) {
    if (!say("\\n  ** Unable to read matrix with header '%s'.", "\\x", header) ||
        !say("  The integer matrix on the file has ", "\\n    %i rows and %i columns.", " ",
             dims[0], dims[1]) ||
        !say("  This does not match the specified size of", "\\n    %i rows and %i columns.",
             " ", rows, cols)) {
      return;
    }
    fail_traced(name, "E-SIZES DO NOT MATCH", errmes);
    return;
  }
  const std::int64_t last_row = std::int64_t{rows} + strow - 1;
  const std::int64_t last_col = std::int64_t{cols} + stcol - 1;
  // One direction out of room is enough to refuse the read. Three rows starting in row 2 end in
  // row 4, so dimr 3 fails even if the columns fit. The message then gives the least size for both
  // directions.
  if (last_row > dimr || last_col > dimc) {
    if (!say_matrix_room(say, header, dims[0], dims[1]) ||
        !say("   (ii) you are attempting to read into an integer matrix in ",
             "\\n        memory with %i rows and %i %s", "columns altogether,", dimr, dimc) ||
        !say("        starting in row %i and column %i.", "\\x", " ", strow, stcol) ||
        !say_remedy(say, " This can only be remedied by increasing the size of the",
                    "  matrix in (ii) to at least %i rows and %i columns.", clamp_to_int(last_row),
                    clamp_to_int(last_col))) {
      return;
    }
    fail_traced(name, "E-INSUFFICIENT MEMORY TO READ DATA", errmes);
    return;
  }
  std::string buffer(hafmt::kLeadLength, ' ');
  int nrows = 0;
  int ncols = 0;
  XR2I2B(unit, dimr, dimc, arr, strow, stcol, nrows, ncols, kLead, buffer, errmes);
  if (damage_passed_on(unit, header, name, errmes)) return;
  // The counts delivered by the data records must agree with the descriptor; a difference is
  // handled as damage to the file, not as a wrong request.
  TSTEQI(nrows, dims[0], "E 3 510", errmes);
  if (!is_error(errmes)) TSTEQI(ncols, dims[1], "E 3 520", errmes);
  if (damage_check_traced(unit, header, name, errmes)) return;
  echo_array("  (Integer matrix with %i rows and %i columns", false, header, nrows, ncols, errmes);
  if (is_error(errmes)) PERET(name);
}

// The case of GETISC in which the block starts in the first row and column of arr; all tests and
// messages are those of GETISC, and only a trace line is added.
void GETIMC(int unit, const std::string& header, std::span<int> arr, int dimr, int dimc,
            int rows, int cols, std::string& longname, std::string& errmes) {
  GETISC(unit, header, arr, dimr, dimc, 1, 1, rows, cols, longname, errmes);
  if (is_error(errmes)) PERET("GETIMC");
}

// Reads a matrix of any size into a vector from position start, and returns its size in rows and
// cols. These two are outputs only: they are set by the data reader, so a call refused earlier
// leaves them as they were.
void GETIVN(int unit, const std::string& header, std::span<int> arr, int dimarr, int start,
            int& rows, int& cols, std::string& longname, std::string& errmes) {
  const std::string name = "GETIVN";
  Say say{name, errmes};
  Sizes dims{};
  if (!find_descriptor(unit, header, false, dims, longname, name, errmes)) return;
  TSTLEI(0, dims[0], "E 3 340", errmes);
  // Negative sizes must be ruled out before the product below, where two of them would give a
  // positive count.
  if (!is_error(errmes)) TSTLEI(0, dims[1], "E 3 350", errmes);
  if (check_traced(name, errmes)) return;
  // A 3 by 4 matrix from position 5 fills up to position 16. The product needs 64 bits: 50000 by
  // 50000 is 2500000000, more than a 32-bit integer holds. For the message the value is clamped
  // back to an int.
  const std::int64_t last = std::int64_t{dims[0]} * dims[1] + start - 1;
  if (last > dimarr) {
    if (!say_matrix_room(say, header, dims[0], dims[1]) ||
        !say("   (ii) you are attempting to read into an integer vector in ",
             "\\n        memory of total size %i,", " ", dimarr) ||
        !say("        starting in position %i.", "\\x", " ", start) ||
        !say_remedy(say, " This can only be remedied by increasing the size of the",
                    "  vector in (ii) to at least %i.", clamp_to_int(last))) {
      return;
    }
    fail_traced(name, "E-INSUFFICIENT MEMORY TO READ DATA", errmes);
    return;
  }
  std::string buffer(hafmt::kLeadLength, ' ');
  XR2I1B(unit, dimarr, arr, start, rows, cols, kLead, buffer, errmes);
  if (damage_passed_on(unit, header, name, errmes)) return;
  // Here rows and cols hold what the data records gave, and must equal the descriptor's sizes on
  // which the room test was based.
  TSTEQI(rows, dims[0], "E 3 510", errmes);
  if (!is_error(errmes)) TSTEQI(cols, dims[1], "E 3 520", errmes);
  if (damage_check_traced(unit, header, name, errmes)) return;
  echo_array("  (Integer matrix with %i rows and %i columns", false, header, rows, cols, errmes);
  if (is_error(errmes)) PERET(name);
}
