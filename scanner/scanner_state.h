// The scanner's part of the run state: where the scanner stands in the
// statement store, its one save slot, and the words of the extra-statement
// driver that the scanner's reporters read and clear. The driver owns those
// words (it sets them before the statements and reads them afterwards); they
// are kept here, below the driver, so that the scanner reaches them without
// calling upwards. Nothing keeps a copy of any of them.
#pragma once

#include <string>

/// Length of the line buffer of the translator's model-file reading.
inline constexpr int kScannerLineLength = 80;

/// Where the scanner stands: the position of the last character read and the
/// model-file line of the translator's other mode (blank and 0 here).
struct ScannerPosition {
  int RDCPOS = 0;       ///< store position of the last character read
  int line_number = 0;  ///< model-file line number (other mode only)
  int line_length = 0;  ///< characters in the model-file line (other mode only)
  std::string line = std::string(kScannerLineLength, ' ');
};

/// The extra-statement driver's words (set by the driver, read and cleared below it).
struct ExtraStatementWords {
  int statement_ok = 0;      ///< the current statement is sound so far
  int all_ok = 0;            ///< every statement so far is sound
  int SEMCHK = 0;            ///< semantic checks wanted
  int inf_unit = 0;          ///< unit of the INF file (0: none open)
  int element_store_unit = 0;  ///< unit of the element store file (0: names in STEL)
  int token_stream_unit = 0;   ///< 0: the token stream is an array in memory
};

struct ScannerState {
  ScannerPosition current;
  ScannerPosition saved;
  int saved_flag = 0;
  ExtraStatementWords driver;
};

/// The scanner's part of the current run state, created on first use.
ScannerState& scanner_state();
/// The extra-statement driver's words in the current run state.
ExtraStatementWords& extra_statement_words();
