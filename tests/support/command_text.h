// Reading a Command file held in a string as the main program reads one:
// a store of one statement and one character, the counting pass, the store
// sized exactly, the storing pass. For the tests of the Command file and of
// the steps that read its statements.
#pragma once

#include <string>
#include <vector>

#include "modules/statement_store.h"
#include "support/test_terminal.h"

/// Reads TEXT into the run's statement store; returns ERRMES after both passes.
std::string read_command_text(const std::string& text);
/// Reads TEXT (which must be accepted) and forgets the lines the reader printed.
StatementStore& store_of(const std::string& text, TestTerminal& terminal);
/// The stored text of statement I (consumed or not).
std::string stored_statement(const StatementStore& store, int i);
/// Every stored statement in order.
std::vector<std::string> stored_statements(const StatementStore& store);
