// The character source and the save slot of the scanner.
#include "scanner/character_source.h"

#include <cstddef>

#include "run/text/error_trace.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/translator_only.h"

void MRSGNC(int /*mfunit*/, int& eos, int& eol, char& ch, const StatementStore& store, int cmend,
            bool extras, std::string& errmes) {
  eos = 0;
  eol = 0;
  ScannerPosition& at = scanner_state().current;
  if (extras) {
    // The statement's end is its ';' and never lies beyond the store.
    const int end = cmend < store.MMCMCH ? cmend : store.MMCMCH;
    if (at.RDCPOS < end && at.RDCPOS >= 0) {
      ++at.RDCPOS;
      ch = store.CMCH[static_cast<std::size_t>(at.RDCPOS - 1)];
      return;
    }
    ch = ' ';
    eos = 1;
    return;
  }
  // The translator's model-file line: its characters, then one blank for the
  // line's end, then the next line.
  if (at.RDCPOS >= 0 && at.RDCPOS < at.line_length && at.line_length <= kScannerLineLength) {
    ++at.RDCPOS;
    ch = at.line[static_cast<std::size_t>(at.RDCPOS - 1)];
  } else if (at.RDCPOS == at.line_length) {
    ++at.RDCPOS;
    eol = 1;
    ch = ' ';
  } else if (at.RDCPOS == at.line_length + 1) {
    int end_of_file = 0;
    MRSGNL(at.line_number, 0, end_of_file, at.line, at.line_length, errmes);
    error_passed_on("MRSGNC", errmes);
  } else {
    fail_internal_inf("MRSGNC", "E-Unexpected value of RDCPOS", errmes);
  }
}

void MRSSRP() {
  ScannerState& state = scanner_state();
  state.saved = state.current;
  state.saved_flag = 1;
}

void MRSRRP(std::string& errmes) {
  ScannerState& state = scanner_state();
  if (state.saved_flag == 0) {
    fail_internal_inf("MRSRRP", "E-values not stored", errmes);
    return;
  }
  state.current = state.saved;
  state.saved_flag = 0;
}
