// The scanner's state lives in the run state, created with its first use.
#include "scanner/scanner_state.h"

#include "run/state/run_state.h"

ScannerState& scanner_state() { return state_part(run_state().scanner); }

ExtraStatementWords& extra_statement_words() { return scanner_state().driver; }
