// How the scanner reports: a syntax or semantic error shows the stored
// Command-file statement with a '?' under the place and marks the statement,
// and the extra statements as a whole, as bad; neither stops anything. The
// caller prints its own message line afterwards (scanner_message). Internal
// errors of the scanner show the box on the terminal and on the INF file.
#pragma once

#include <string>
#include <string_view>

#include "modules/statement_store.h"

/// Syntax error at store position POS of statement ICM; clears both OK flags.
void MRSSE2(int lineno, int pos, int icm, const StatementStore& store, bool extras,
            std::string& errmes);
/// Semantic error at store position POS of statement ICM (only while SEMCHK is set).
void MRSME2(int lineno, int pos, int icm, const StatementStore& store, bool extras,
            std::string& errmes);
/// Reports that the routine NAME should not be called here and fails.
void VXNCAL(const std::string& name, std::string& errmes);

/// Prints FORMAT (with TEXT and VALUE) on the terminal and on the file of IUNIT (when not 0).
void scanner_message(int iunit, const std::string& format, const std::string& text, int value,
                     std::string& errmes);
/// An internal error: the box on the terminal and on the INF file, then TEXT under NAME.
bool fail_internal_inf(const std::string& name, std::string_view text, std::string& errmes);
