// Keyword expectation, set and coefficient lookups, and the quantifier
// look-ahead of the scanner.
#include "scanner/name_lookups.h"

#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"

namespace {

/// Length of the token text the scanner's own look-ahead reads into.
constexpr std::size_t kTokenText = 80;

// FOUND/POSITION of NAME among the first COUNT entries of LIST (declared size SIZE).
void find_name(const std::string& name, int size, std::span<const std::string> list, int count,
               int& found, int& position, std::string& errmes) {
  // The declared size cannot exceed what the caller holds.
  const int held = static_cast<int>(list.size());
  // The smaller of the two sizes is passed: a declared 500 over a list of 120 entries becomes 120.
  // The search starts at entry 1 and positions count from 1.
  GICFD(name, size < held ? size : held, list, 1, count, found, position, errmes);
}

}  // namespace

void MRSXW(const std::string& toktxt, char toktyp, int lineno, int pos, const std::string& word,
           int iunit, int& mismatch, int icm, const StatementStore& store, bool extras,
           std::string& errmes) {
  // The token counts as refused until the comparison succeeds, so a return on error also leaves
  // MISMATCH at 1. A token that is not a name goes straight to the report.
  mismatch = 1;
  if (toktyp == kTokName) {
    int equal = 0;
    ICCHEQ(toktxt, word, equal, errmes);
    if (error_passed_on("MRSXW ", errmes)) return;
    if (equal == 1) {
      mismatch = 0;
      return;
    }
  }
  MRSSE2(lineno, pos, icm, store, extras, errmes);
  if (error_passed_on("MRSXW ", errmes)) return;
  scanner_message(iunit, " Expecting '%s'.", word, 0, errmes);
  error_passed_on("MRSXW ", errmes);
}

void MRSMST(const std::string& name, int pos, int mmnst, int numst,
            std::span<const std::string> setnam, NameIndex* setindex, int store_flag, int mmarr, int index,
            std::span<int> arr, int lineno, int iunit, int& setnum, int icm,
            const StatementStore& store, bool extras, std::string& errmes) {
  // This runs before the lookup because both outcomes write to ARR, the number or -1. INDEX counts
  // from 1 and must fit the declared size as well as the span. With STORE_FLAG 0 the array is not
  // touched, so the quantifier parser can pass an empty one.
  if (store_flag != 0 && (index < 1 || index > mmarr || index > static_cast<int>(arr.size()))) {
    fail_internal_inf("MRSMST", "E-INDEX out of range", errmes);
    return;
  }
  int found = 0;
  int k = 0;
  if (setindex != nullptr) {
    const int held = static_cast<int>(setnam.size());
    setindex->find(name, mmnst < held ? mmnst : held, setnam, numst, found, k, errmes);
  } else {
    find_name(name, mmnst, setnam, numst, found, k, errmes);
  }
  if (error_passed_on("MRSMST", errmes)) return;
  if (found == 1) {
    setnum = k;
    if (store_flag != 0) arr[static_cast<std::size_t>(index - 1)] = k;
    return;
  }
  // An unknown set can be reported only while SEMCHK is set; otherwise MRSME2 fails with an
  // internal error and neither SETNUM nor ARR is written.
  MRSME2(lineno, pos, icm, store, extras, errmes);
  if (error_passed_on("MRSMST", errmes)) return;
  scanner_message(iunit, " Unknown set.", " ", 0, errmes);
  if (error_passed_on("MRSMST", errmes)) return;
  // The array marks an unknown set with -1 while SETNUM gives 0, the same pair of values that
  // MRSGQ uses for active indices.
  if (store_flag != 0) arr[static_cast<std::size_t>(index - 1)] = -1;
  setnum = 0;
}

void MRSMCV(const std::string& name, int& found, char& kind, int& number, int mmncoe, int numcoe,
            std::span<const std::string> coenam, int mmnvar, int numvar,
            std::span<const std::string> varnam, std::string& errmes) {
  int k = 0;
  // Coefficients are searched first, so a name present in both lists comes back as 'c'. A name in
  // neither is not reported here; FOUND 0 leaves that to the caller.
  find_name(name, mmncoe, coenam, numcoe, found, k, errmes);
  if (error_passed_on("MRSMCV", errmes)) return;
  if (found == 1) {
    kind = 'c';
    number = k;
    return;
  }
  find_name(name, mmnvar, varnam, numvar, found, k, errmes);
  if (error_passed_on("MRSMCV", errmes)) return;
  if (found == 1) {
    kind = 'v';
    number = k;
    return;
  }
  found = 0;
  kind = ' ';
  number = 0;
}

void MRSIQ(int nmchrq, int& errflg, int& isquan, int icm, const StatementStore& store, int cmend,
           bool extras, std::string& errmes) {
  errflg = 0;
  isquan = 0;
  // NMCHRQ sets how much of the opening is tested: 1 checks "(", 2 checks "(ALL" and 3 checks
  // "(ALL,".
  if (nmchrq < 1 || nmchrq > 3) {
    fail_internal_inf("MRSIQ ", "E-Unexpected value of NMCHRQ", errmes);
    return;
  }
  char toktyp = ' ';
  int tokpos = 0;
  int toklen = 0;
  std::string toktxt(kTokenText, ' ');
  for (int k = 1; k <= nmchrq; ++k) {
    MRSNT2(0, toktyp, tokpos, toktxt, toklen, icm, store, cmend, extras, errmes);
    if (error_passed_on("MRSIQ ", errmes)) return;
    // The end of the statement merely means no quantifier, so ERRFLG stays 0; only an error token
    // sets it.
    if (toktyp == kTokEnd) return;
    if (toktyp == kTokError) {
      errflg = 1;
      return;
    }
    // The buffer starts as 80 blanks, so the text is cut to the token's length before the exact
    // comparison with "(" or ",".
    const std::string_view text(toktxt.data(), static_cast<std::size_t>(toklen));
    const bool fits = (k == 1 && toktyp == kTokOperator && text == "(") ||
                      (k == 2 && toktyp == kTokName && same_text(text, "ALL")) ||
                      (k == 3 && toktyp == kTokOperator && text == ",");
    // The first token that does not fit ends the look-ahead. For "(sum" with NMCHRQ 3, two tokens
    // have been read and ISQUAN remains 0.
    if (!fits) return;
  }
  isquan = 1;
}
