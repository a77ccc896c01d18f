/*
 * Builds a model of nine sets, three subset relations and five coefficients, with a direct-access
 * file of element names beside it, so that a checker can run on a single statement. The
 * constructor sizes the tables first, then fills them and the file together, because a set's
 * address depends on how many names were written before it. The file's unit number is kept in the
 * shared words behind extra_statement_words(), where store_holds(), names_of() and the destructor
 * find it. Two fixtures alive together would therefore compete for that one slot.
 */
#include "extras/set_statement_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/direct_records.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/command_text.h"
#include "support/test_units.h"

namespace {

// S may not be longer than N: the subtraction is unsigned, so a longer text would wrap to a huge
// count and the string constructor would throw.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

struct ModelSet {
  const char* name;
  const char* type;
  const char* status;
  int size;
  std::vector<std::string> names;
};

}  // namespace

std::vector<std::string> records_on(int unit) {
  std::vector<std::string> records;
  unit_rewind(unit);
  std::string bytes;
  while (unit_read_record(unit, bytes) == 0) records.push_back(bytes);
  unit_close(unit, false);
  return records;
}

SetStatementFixture::SetStatementFixture() : errmes(private_errmes()) {
  // Row order fixes the one-based set numbers used by the relations below and by the tests;
  // inserting a row would shift them.
  const ModelSet sets[] = {
      {"A", "n", "f", 3, {"x", "y", "z"}},  {"B", "n", "f", 1, {"y"}},
      {"D", "n", "f", 2, {"Z", "w"}},       {"UNKN", "n", "u", 5, {}},
      {"T", "i", "i", 3, {}},               {"T2", "i", "i", 2, {}},
      {"E", "n", "f", 2, {"q", "x"}},       {"W", "n", "f", 4, {"a1", "a2", "a3", "a5"}},
      {"NOTIN", "n", "f", 2, {"a2", "a4"}},
  };
  ALLST(tables, "p", 12, errmes);
  ALLSS(tables, "p", 8, errmes);
  ALLIG(tables, 8, errmes);
  ALLRIG(tables, 8, errmes);
  ALLFL(tables, numfl, errmes);
  const char* const files[][3] = {
      {"basedata", "old", "h"}, {"zonetext", "old", "t"}, {"summary", "new", "h"}};
  for (std::size_t k = 0; k < 3; ++k) {
    tables.FLLNAM[k] = pad(files[k][0], 20);
    tables.FLTYP[k] = files[k][1];
    tables.FLFM[k] = files[k][2];
  }
  const int store = open_test_unit("elements.bin", UnitForm::kDirectFormatted,
                                   UnitAccess::kCreate, 12);
  extra_statement_words().element_store_unit = store;
  for (const ModelSet& s : sets) {
    const std::size_t k = static_cast<std::size_t>(tables.NUMST++);
    tables.STNM[k] = pad(s.name, 12);
    tables.STTP[k] = s.type;
    tables.STELST[k] = s.status;
    tables.SZUB[k] = s.size;
    tables.STISTM[k] = "t     ";
    tables.STISCN[k] = tables.STIECN[k] = 0;
    tables.STISIN[k] = 0;
    tables.STIEIN[k] = s.size - 1;
    // One-based record of the set's first name, taken before its names are written. A gets 1, B 4
    // and D 5; UNKN, T and T2 write no names, so they share address 7 with E.
    tables.ELAD[k] = element_total + 1;
    for (const std::string& name : s.names) MRPTRC(store, ++element_total, pad(name, 12), errmes);
  }
  const int relations[][2] = {{2, 1}, {7, 1}, {9, 8}};
  for (const auto& r : relations) {
    const std::size_t k = static_cast<std::size_t>(tables.NUMSS++);
    tables.SSLTSN[k] = r[0];
    tables.SSBGSN[k] = r[1];
  }
  coefficients = make_coefficient_table(5, 5);
  coefficients.NUMCS = 5;
  const char* names[] = {"N", "R", "M", "V", "H"};
  const char* types[] = {"i", "r", "i", "i", "i"};
  for (std::size_t k = 0; k < 5; ++k) {
    coefficients.names[k] = pad(names[k], 12);
    coefficients.CSTP[k] = types[k];
    coefficients.CSAS[k] = "a";
  }
  coefficients.argument_counts[2] = 1;
  coefficients.CSDI[3] = 1;
  coefficients.CSOW[4] = 1;
}

SetStatementFixture::~SetStatementFixture() {
  unit_close(extra_statement_words().element_store_unit, false);
}

void SetStatementFixture::check_set(const std::string& text) {
  const StatementStore& store = store_of(text, env.terminal);
  const int cmend = start_statement(store, 1);
  start_extra_statements();
  MRSST(eot, x, StatementAt{1, &store, cmend}, out, errmes);
}

void SetStatementFixture::check_subset(const std::string& text) {
  const StatementStore& store = store_of(text, env.terminal);
  const int cmend = start_statement(store, 1);
  start_extra_statements();
  MRSSS(eot, x, StatementAt{1, &store, cmend}, subset_out, errmes);
}

void SetStatementFixture::store_holds(int names) {
  // Held by reference so that the unit number from reopening replaces the old one for names_of()
  // and the destructor.
  int& store = extra_statement_words().element_store_unit;
  unit_close(store, true);
  // Twelve bytes are kept per name, so 20 names make 240 bytes. The unit is closed before the size
  // changes and opened again afterwards.
  std::filesystem::resize_file(dir.path() / "elements.bin", std::uintmax_t{12} * names);
  store = open_test_unit("elements.bin", UnitForm::kDirectFormatted, UnitAccess::kReadWrite, 12);
  element_total = names;
}

std::vector<std::string> SetStatementFixture::names_of(int s) {
  std::vector<std::string> names;
  const std::size_t k = static_cast<std::size_t>(s - 1);
  // The loop goes by the set's size, not its status. It suits sets whose names are stored; for
  // UNKN it would read records 7 to 11, which belong to E and W.
  for (int e = 0; e < tables.SZUB[k]; ++e) {
    std::string name(12, ' ');
    MRGTRC(extra_statement_words().element_store_unit, tables.ELAD[k] + e, name, errmes);
    names.emplace_back(trimmed(name));
  }
  return names;
}

bool SetStatementFixture::showed(const std::string& line) const {
  // Terminal lines begin with a blank, which is added here so that callers leave it out.
  return holds_line(env.terminal.lines, " " + line);
}

bool SetStatementFixture::sound() const { return extra_statement_words().statement_ok == 1; }
