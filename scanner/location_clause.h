// The location clause of a statement that reads or writes: FROM FILE name
// [HEADER "hdr"], TO FILE name [HEADER "hdr" [LONGNAME "text"]], FROM
// TERMINAL or TO TERMINAL. The calling checker reads each token itself and
// hands it to MRSLOC with a substate that MRSLOC advances; a token the clause
// did not use (USED clear) belongs to the caller.
#pragma once

#include <span>
#include <string>

#include "modules/statement_store.h"
#include "run/text/name_index.h"

/// Marker stored as the long name of a write to a new file given an empty LONGNAME.
inline constexpr const char* kBlankLongName = " % Blank long name %";

/// The logical-file table as the clause reads it: capacity, count, names, kind texts, forms.
struct LogicalFileColumns {
  int MMNFL = 0;
  int NUMFL = 0;
  std::span<const std::string> FLLNAM, FLTYP, FLFM;
  /// The index of FLLNAM, when the columns have one.
  NameIndex* names = nullptr;
};

/// Where the statement stands, for the error reporters.
struct ReportedStatement {
  int lineno = 0;  ///< model-file line (0 for a Command-file statement)
  int iunit = 0;   ///< INF unit for the message lines (0: terminal only)
  int icm = 0;     ///< statement number
  const StatementStore* store = nullptr;
  bool extras = true;
};

/// The results of the clause, written as it goes on.
struct LocationResult {
  int file = 0;           ///< logical file number; -1 for TERMINAL
  std::string header;     ///< 4 characters, blank when none
  std::string long_name;  ///< 70 characters, blank when none
  int complete = 0;       ///< the clause is complete
  int failed = 0;         ///< the token was refused (syntax error reported)
  int used = 0;           ///< the token belongs to the clause
};

/// Takes one token (TOKTXT cut to its length) of a location clause of KIND ('r', 'w', 'W', 'S').
void MRSLOC(char& kind, int& substate, const std::string& toktxt, char toktyp, int tokpos,
            int harreq, LocationResult& result, const LogicalFileColumns& files,
            const ReportedStatement& at, std::string& errmes);
