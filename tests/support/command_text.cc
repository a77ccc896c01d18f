/*
 * Reads command text in two passes over the same source, the first to count and the second to
 * store, and gives the tests one-based access to the result. Everything goes through the run's
 * single statement store, so a new read replaces the previous one.
 */
#include "support/command_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "commands/command_source.h"
#include "commands/statement_forms.h"
#include "run/text/text_primitives.h"

std::string read_command_text(const std::string& text) {
  std::string errmes = private_errmes();
  StatementStore& store = statement_store();
  store = StatementStore{};
  VXALCM("p", 1, 1, errmes);
  TextCommandSource source(text);
  MQRCMF(source, store, 1, errmes);
  if (is_error(errmes)) return errmes;
  // After the counting pass this element holds the number of characters needed, not a start
  // position.
  const int characters = store.CMST[0];
  VXALCM("d", store.NCM, characters, errmes);
  if (is_error(errmes)) return errmes;
  MQRCMF(source, store, 0, errmes);
  return errmes;
}

StatementStore& store_of(const std::string& text, TestTerminal& terminal) {
  EXPECT_EQ(read_command_text(text), private_errmes());
  terminal.clear();
  return statement_store();
}

std::string stored_statement(const StatementStore& store, int i) {
  // A start may be stored negative, hence abs. Both ends are one-based and included: 3 to 7 gives
  // substr(2, 5).
  int s = std::abs(store.CMST[static_cast<std::size_t>(i - 1)]);
  int e = store.CMEN[static_cast<std::size_t>(i - 1)];
  return store.CMCH.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(e - s + 1));
}

std::vector<std::string> stored_statements(const StatementStore& store) {
  std::vector<std::string> all;
  for (int i = 1; i <= store.NCM; ++i) all.push_back(stored_statement(store, i));
  return all;
}
