// Writing the "how much data" statement with its comment lines, and
// reading and checking it.
#include "textfiles/how_much_data_line.h"

#include <algorithm>
#include <cstdint>

#include "files/array_echo.h"
#include "files/real_array_get.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "textfiles/how_much_data_parser.h"
#include "textfiles/text_data_layout.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kTxphmd = "TXPHMD";

// Writes TEXT to IUNIT (0: the terminal) with FORMAT; false after a failure.
bool write_text(int iunit, const char* format, const std::string& text, std::string& errmes) {
  VXTOG('u', iunit, format, "\\x", "\\x", text, " ", " ", 0, 0, 0.0f, 0.0f, errmes);
  return !is_error(errmes);
}

// The file form of SIZES: dimensions of size 1 dropped, or kept up to the last that is not 1.
void file_form(int alldim, const Sizes7& sizes, Sizes7& flsz, int& nflsz, Sizes7& fldim) {
  // With sizes 3,1,4 followed by ones, ALLDIM 0 gives FLSZ 3,4 with FLDIM 1,3 and NFLSZ 2, while
  // another ALLDIM gives FLSZ 3,1,4 with FLDIM 1,2,3 and NFLSZ 3. A size of 0 counts as shown, so
  // an empty dimension stays in the statement.
  flsz.fill(1);
  fldim.fill(0);
  nflsz = 0;
  for (int d = 1; d <= 7; ++d) {
    const int size = sizes[static_cast<std::size_t>(d - 1)];
    const bool shown = size > 1 || size == 0;
    if (alldim != 0) {
      flsz[static_cast<std::size_t>(d - 1)] = size;
      fldim[static_cast<std::size_t>(d - 1)] = d;
      // Moves up to the last dimension that is not 1, so ones between shown sizes stay inside the
      // count and trailing ones fall outside it.
      if (shown) nflsz = d;
    } else if (shown) {
      // NFLSZ serves here as the 0-based index of the next free slot and is raised only after both
      // entries are stored.
      flsz[static_cast<std::size_t>(nflsz)] = size;
      fldim[static_cast<std::size_t>(nflsz)] = d;
      ++nflsz;
    }
  }
  // The parser refuses a statement without sizes, so an array of ones still shows a single size,
  // the 1 left by the fill. In the dropping form FLDIM[0] then stays 0.
  if (nflsz == 0) nflsz = 1;
}

// The comment line about the entries per line; empty when there is none.
std::string entries_comment(const std::string& dftopt, int solns, const std::string& n) {
  if (is_word(dftopt, kColOrder)) {
    return solns == 0 ? " ! (Entries are written one \"column\" at a time - maximum of " + n +
                            " per line.)"
                      : " ! Solutions in rows, each column is a different component (max of " +
                            n + "/line),";
  }
  if (is_word(dftopt, kRowOrder)) {
    return solns == 0 ? " ! (Entries are written one \"row\" at a time - maximum of " + n +
                            " per line.)"
                      : " ! Solutions in columns (max of " + n + "/line) - " +
                            "each row is a different component";
  }
  if (is_word(dftopt, kSpreadsheet) && solns != 0) {
    return " ! Solutions in columns - each row is a different component";
  }
  // A spreadsheet without solutions and a labelled spreadsheet end here, and the caller then
  // writes no line at all.
  return "";
}

// Builds and writes the statement line(s) of the file form.
bool write_statement(int iunit, char rqdtp, const std::string& dftopt, char sepch,
                     const Sizes7& flsz, int nflsz, int hdgivn, const std::string& header,
                     const std::string& longnm, std::string& errmes) {
  const bool spreadsheet = is_word(dftopt, kSpreadsheet);
  // After each size the separator stands only where it reads back as one.
  const char after = spreadsheet && (sepch == ',' || sepch == '\t') ? sepch : ' ';
  // A real 3x4 array in row order gives the sizes, then "real row_order;". As a comma spreadsheet
  // the sizes stand as "3,4,", which reads back because the parser skips commas between words.
  std::string line = " ";
  for (int k = 0; k < nflsz; ++k) {
    line += int_text(flsz[static_cast<std::size_t>(k)]);
    line += after;
  }
  line += ' ';
  if (rqdtp == 'r') line += "real ";
  if (rqdtp == 'i') line += "integer ";
  if (spreadsheet) {
    // A single size gets no order word except for a spreadsheet, since the parser falls back to
    // row order when none was given.
    line += "spreadsheet";
  } else if (nflsz > 1) {
    line += is_word(dftopt, kColOrder) ? "col_order" : "row_order";
  }
  if (hdgivn == 0) {
    if (!write_text(iunit, "\\n", " ", errmes)) return false;
    return write_text(iunit, "%t\\n", line + ";", errmes);
  }
  // The statement goes on over a second line that holds the long name. The parser remembers across
  // the line break that a quoted text is due, but it looks for both quotes on one line, so they
  // must be written together.
  line += " header \"" + header + "\" longname";
  if (!write_text(iunit, "\\n%t", line, errmes)) return false;
  return write_text(iunit, "%t\\n", " \"" + std::string(trim_right(longnm)) + "\" ;", errmes);
}

}  // namespace

std::string array_size_text(int n, const Sizes7& sizes, std::string& errmes) {
  std::string text(kWorkLineLength, ' ');
  int length = 0;
  VXCXSZ(n, sizes, text, length, errmes);
  // The buffer is only working room, and LENGTH says how much of it is used. The lower bound of 0
  // keeps a negative length from turning into a huge unsigned count.
  return text.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

void TXPHMD(char acttp, int iunit, char rqdtp, int knowsz, int alldim, std::string& dftopt,
            char sepch, int solns, int showsz, const Sizes7& sizes, int& isread, int& iswrit,
            int& isterm, Sizes7& flsz, int& nflsz, Sizes7& fldim, int labels, int& exact,
            int& ok, int hdgivn, const std::string& header, const std::string& longnm,
            std::string& errmes) {
  ok = 1;
  isread = acttp == 'r' ? 1 : 0;
  iswrit = acttp == 'w' ? 1 : 0;
  isterm = iunit == 0 ? 1 : 0;
  if (isread == 0 && iswrit == 0) {
    fail_internal(kTxphmd, "E-Unexpected ACTTP", errmes);
    return;
  }
  if (rqdtp != 'r' && rqdtp != 'i' && rqdtp != 'c') {
    fail_internal(kTxphmd, "E-Unexpected RQDTP", errmes);
    return;
  }
  // Only a read from a file can learn the sizes from the statement; a write or a terminal read has
  // nothing but SIZES to go by.
  if (knowsz == 0 && (iswrit != 0 || isterm != 0)) {
    fail_internal(kTxphmd, "E-Unexpected KNOWSZ", errmes);
    return;
  }
  // When the sizes are not known, FLDIM keeps what the caller passed in, because the parser fills
  // FLSZ and NFLSZ but not the mapping.
  if (knowsz != 0) file_form(alldim, sizes, flsz, nflsz, fldim);
  if ((isread != 0 && isterm != 0) || (iswrit != 0 && showsz != 0)) {
    const std::string shown = array_size_text(nflsz, flsz, errmes);
    if (error_passed_on(kTxphmd, errmes)) return;
    const char* prefix = isread != 0 ? " Expecting input of an array of size "
                                     : " ! Showing this as an array of size ";
    if (!write_text(iunit, "\\n%s", prefix + shown, errmes)) {
      PERET(kTxphmd);
      return;
    }
  }
  if (isread != 0 && isterm == 0) {
    // The parser takes the type by reference. With the type check on, as in the call below, this
    // copy is the expected type and stays unchanged.
    char dattyp = rqdtp;
    int noinfo = 0;
    int hdfnd = 0;
    int lnfnd = 0;
    int coffnd = 0;
    std::string found_header(4, ' ');
    std::string found_longnm(70, ' ');
    std::string cofnam(12, ' ');
    TXHMDF(iunit, flsz, nflsz, 1, dattyp, dftopt, noinfo, ok, hdfnd, found_header, lnfnd,
           found_longnm, 0, coffnd, cofnam, errmes);
    if (error_passed_on(kTxphmd, errmes)) return;
    if (noinfo != 0) {
      VXTO("\\n There is no \"how much data\" information on the file.", errmes);
      if (error_passed_on(kTxphmd, errmes)) return;
    }
    // NOINFO comes back together with OK 1, so testing OK alone would let a read go on without a
    // statement.
    if (noinfo != 0 || ok == 0) {
      ok = 0;
      return;
    }
    // FLSZ now holds the sizes from the file, no longer the form computed above, so they are
    // compared with the caller's SIZES. EXACT is handed on only here; on other paths it keeps the
    // caller's value.
    if (knowsz != 0) {
      int agree = 0;
      VXCHMD(sizes, nflsz, flsz, agree, exact);
      if (agree == 0) ok = 0;
    }
    return;
  }
  // A terminal read is finished once its size has been announced; what follows serves writes only.
  if (isread != 0) return;
  if (nflsz > 1) {
    const std::string comment =
        entries_comment(dftopt, solns, rqdtp == 'r' && labels != 0 ? "4" : "5");
    if (!comment.empty() && !write_text(iunit, "\\n%t", comment, errmes)) {
      PERET(kTxphmd);
      return;
    }
  }
  const bool spreadsheet = is_word(dftopt, kSpreadsheet) || is_word(dftopt, kLabelledSpreadsheet);
  if (spreadsheet && nflsz > 2 && solns == 0) {
    std::int64_t matrices = 1;
    // Sizes from the third on are multiplied: 3x4x2x5 is announced as 10 matrices, each of size
    // 3x4. The product is held in 64 bits because it can outgrow an int.
    for (int k = 2; k < nflsz; ++k) matrices *= flsz[static_cast<std::size_t>(k)];
    const std::string matrix = array_size_text(2, flsz, errmes);
    if (error_passed_on(kTxphmd, errmes)) return;
    const std::string line = " ! (The next array is shown as " + std::to_string(matrices) +
                             " matrices - each of size " + matrix + ".)";
    if (!write_text(iunit, "\\n%t", line, errmes)) {
      PERET(kTxphmd);
      return;
    }
  }
  // A labelled spreadsheet gets its comment lines but no statement.
  if (is_word(dftopt, kLabelledSpreadsheet)) return;
  if (!is_word(dftopt, kRowOrder) && !is_word(dftopt, kColOrder) && !is_word(dftopt, kSpreadsheet)) {
    fail_internal(kTxphmd, "E-Unexpected DFTOPT", errmes);
    return;
  }
  if (!write_statement(iunit, rqdtp, dftopt, sepch, flsz, nflsz, hdgivn, header, longnm,
                       errmes)) {
    PERET(kTxphmd);
  }
}

void entry_statement(char acttp, int iunit, char rqdtp, int knowsz, int alldim,
                     std::string& dftopt, char sepch, int solns, int ndim, int nel,
                     const Sizes7& sizes, EntryStatement& form, int& ok, int hdgivn,
                     const std::string& header, const std::string& longnm, std::string& errmes) {
  int showsz = 0;
  for (int d = 0; d < std::min(ndim, 7); ++d) {
    if (acttp == 'w' && sizes[static_cast<std::size_t>(d)] == 1) showsz = 1;
  }
  // Must be settled before the call below, which uses it to name 4 entries a line for labelled
  // real values and 5 otherwise.
  form.labon = ndim > 0 && nel == 0 ? 1 : 0;
  int isread = 0;
  int iswrit = 0;
  int exact = 0;
  TXPHMD(acttp, iunit, rqdtp, knowsz, alldim, dftopt, sepch, solns, showsz, sizes, isread, iswrit,
         form.isterm, form.flsz, form.nflsz, form.fldim, form.labon, exact, ok, hdgivn, header,
         longnm, errmes);
}
