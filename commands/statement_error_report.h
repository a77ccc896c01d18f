// The statement error report: shows a stored Command-file statement in a
// window of 76 characters with a '?' under the faulty character, then the
// line that names the statement and the character. The caller adds its own
// explanation and error text.
#pragma once

#include <string>

#include "modules/statement_store.h"

/// Width of the window in which a statement is shown.
inline constexpr int kStatementWindow = 76;

/// Shows STATEMENT with a marker at store position CMCHPS; KIND "sy" syntax, "sm" semantic.
void CMSEP(const std::string& kind, int statement, int cmchps, const StatementStore& store,
           std::string& errmes);

/// Store position of position P (from 1 at its first character) of statement STATEMENT.
int statement_store_position(const StatementStore& store, int statement, int p);
/// CMSEP "sm" at CMCHPS, FORMAT with TEXT and VALUE, then fails with ERROR_TEXT under NAME.
void refuse_statement(const std::string& name, int statement, int cmchps, const std::string& format,
                      const std::string& text, int value, const std::string& error_text,
                      const StatementStore& store, std::string& errmes);
