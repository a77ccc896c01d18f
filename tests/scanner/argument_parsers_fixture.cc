/*
 * Builds a small model in memory and takes one stored statement through the parsers in the order
 * they depend on: quantifiers, then a name, then its argument list. The index names and active
 * indices that MRSGQ fills are what MRSGA looks up, and both write to one stream of cells. An
 * error in errmes or an abandoned quantifier skips the later stages, but the cells, reports and
 * tables gathered so far are still returned.
 */
#include "scanner/argument_parsers_fixture.h"

#include "run/text/text_primitives.h"
#include "scanner/character_source.h"
#include "scanner/name_lookups.h"
#include "scanner/report_lines.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "scanner/statement_parsing.h"
#include "scanner/tokenizer.h"
#include "support/command_text.h"

namespace {

// Ample for the tests: the longest expected list, that of eleven arguments, takes 22 cells.
constexpr int kCells = 50;

// Appends one entry to each parallel vector, so a set's number is its place counted from 1 and the
// order of the calls fixes it. FIRST is the place of its first name in STEL, also from 1, or 0 for
// a set whose names are not there.
void add_set(ModelTables& t, const char* name, const char* status, const char* type, int first,
             int size, const char* stem = "") {
  t.STNM.push_back(pad_text(name, 12));
  t.STELST.push_back(status);
  t.STTP.push_back(type);
  t.ELAD.push_back(first);
  t.SSZ.push_back(size);
  t.SZUB.push_back(size);
  t.STISTM.push_back(pad_text(stem, 6));
  t.NUMST = t.MMNST = static_cast<int>(t.STNM.size());
}

// The sets of all coefficients lie in one array, and each coefficient keeps a start counted from
// 1. GDP with two sets starts at 1, so SAVE starts at 3. There must be room in the table, as
// nothing here makes it grow.
void add_coefficient(CoefficientTable& c, const char* name, std::vector<int> sets, int md = 0,
                     int mc = 0) {
  const std::size_t k = static_cast<std::size_t>(c.NUMCS);
  c.names[k] = pad_text(name, 12);
  c.argument_counts[k] = static_cast<int>(sets.size());
  c.argument_starts[k] = c.argument_length + 1;
  for (int s : sets) c.argument_sets[static_cast<std::size_t>(c.argument_length++)] = s;
  c.CSMD[k] = md;
  c.CSMC[k] = mc;
  ++c.NUMCS;
}

}  // namespace

// Seven coefficients are added; the eighth slot is left for one that a test declares.
SmallModel::SmallModel() : coefficients(make_coefficient_table(8, 30)) {
  add_set(sets, "ZONE", "f", "n", 1, 3);
  add_set(sets, "SUBZONE", "f", "n", 4, 2);
  add_set(sets, "SRC", "f", "n", 6, 2);
  add_set(sets, "TIME", "i", "i", 8, 3, "t");
  add_set(sets, "RUNSET", "r", "n", 0, 2);
  add_set(sets, "UNKSET", "u", "n", 0, 2);
  add_set(sets, "OTHER", "f", "n", 11, 1);
  sets.MMNSS = sets.NUMSS = 1;
  // One subset pair: set 2, SUBZONE, lies in set 1, ZONE.
  sets.SSLTSN = {2};
  sets.SSBGSN = {1};
  // The order must match the first places and sizes above: 1-3 ZONE, 4-5 SUBZONE with its own
  // copies, 6-7 SRC, 8-10 TIME, 11 OTHER.
  for (const char* e : {"north", "south", "east", "north", "south", "wages", "profits", "t0", "t1",
                        "t2", "otherelement"}) {
    elements.STEL.push_back(pad_text(e, 12));
  }
  elements.MMEL = static_cast<int>(elements.STEL.size());
  add_coefficient(coefficients, "GDP", {1, 3});
  add_coefficient(coefficients, "SAVE", {1});
  add_coefficient(coefficients, "CAP", {4});
  add_coefficient(coefficients, "ZMAP", {1}, 1, 3);
  add_coefficient(coefficients, "WIDE", {1, 1, 1, 1, 1, 1, 1});
  add_coefficient(coefficients, "RX", {5});
  add_coefficient(coefficients, "UX", {6});
}

ScannedStatement ready_statement(const std::string& text, RunEnvForTest& env) {
  const StatementStore& store = store_of(text, env.terminal);
  start_extra_statements();
  // The result points to the store and holds no copy of it.
  return {{0, 0, 1, &store, true}, start_statement(store, 1), 0};
}

std::string coded_cells(const TokenCells& stream) {
  std::string out;
  for (int k = 0; k < stream.used; ++k) {
    if (!out.empty()) out += ' ';
    out += std::string(trim_right(stream.cells[static_cast<std::size_t>(k)]));
  }
  return out;
}

ParsedStatement parse_statement(const std::string& igtype, const std::string& text,
                                RunEnvForTest& env, const ParseOptions& options) {
  ParsedStatement out;
  const StatementStore& store = options.store_as_is ? store_directly("xwrite " + text)
                                            : store_of("xwrite " + text + " ;", env.terminal);
  out.statement = stored_statement(store, 1);
  start_extra_statements();
  const int cmend = start_statement(store, 1);
  const ScannedStatement st{{0, 0, 1, &store, true}, cmend, 0};
  SmallModel model;
  for (int k = 1; k <= options.names_before; ++k) out.names.names.push_back(pad_text("n" + std::to_string(k), kIndexNameRoom));
  out.names.count = options.names_before;
  std::vector<std::string> cells(kCells, "    ");
  TokenCells stream{kCells, 0, cells};
  std::string errmes = errmes70();
  // With ask_first off, the first pass goes straight to MRSGQ, whatever the text begins with;
  // later passes ask first. The loop ends when no quantifier follows, on an error, or after a
  // quantifier that is abandoned or has a condition.
  for (bool ask = options.ask_first;; ask = true) {
    if (ask) {
      MRSSRP();
      int errflg = 0;
      int isquan = 0;
      MRSIQ(3, errflg, isquan, 1, store, cmend, true, errmes);
      if (!is_error(errmes)) MRSRRP(errmes);
      if (is_error(errmes) || isquan == 0) break;
    }
    // Starts afresh, so that no flag of the quantifier before is left over.
    out.last_quantifier = Quantifier{};
    MRSGQ(igtype, 0, out.last_quantifier, model.sets, stream, out.names, out.active, st, errmes);
    if (is_error(errmes) || out.last_quantifier.abandon != 0 ||
        out.last_quantifier.condition != 0) {
      break;
    }
  }
  // Tested again because the loop has several exits, and only the one where no quantifier follows
  // may go on to the name.
  if (!is_error(errmes) && out.last_quantifier.abandon == 0 &&
      out.last_quantifier.condition == 0) {
    char type = ' ';
    int pos = 0;
    int length = 0;
    std::string name(80, ' ');
    MRSNT2(0, type, pos, name, length, 1, store, cmend, true, errmes);
    int found = 0;
    char kind = ' ';
    int c = 0;
    if (!is_error(errmes)) {
      MRSMCV(name.substr(0, static_cast<std::size_t>(length)), found, kind, c,
             model.coefficients.MMNCS, model.coefficients.NUMCS, model.coefficients.names, 0, 0,
             {}, errmes);
    }
    // The lookup cannot give the number of a name still being declared, so the caller's number
    // replaces its result.
    if (options.owner != 0) {
      // A coefficient being declared: its sets go after those of the others.
      c = options.owner;
      CoefficientTable& co = model.coefficients;
      co.argument_starts[static_cast<std::size_t>(c - 1)] = co.argument_length + 1;
    }
    ArgumentOwner owner{igtype, c, 'c', 1, 1, 0};
    // $POS stands where a coefficient's name would, but has no number, hence 0 and the kind 'p'.
    if (options.position_function) owner = {igtype, 0, 'p', 0, 0, 0};
    const ArgumentTables tables{model.coefficients, model.sets, model.elements, {},
                                &model.coefficients};
    if (!is_error(errmes)) {
      out.reached_list = true;
      MRSGA(owner, out.list, tables, out.names, out.active, stream, st, errmes);
    }
  }
  out.cells = coded_cells(stream);
  out.reports = short_reports(env.terminal.lines);
  // Copied after MRSGA has run, since a declaration changes the table and the local model ends
  // with this function.
  out.coefficients = model.coefficients;
  out.errmes = std::string(trim_right(errmes));
  return out;
}
