// The fuzzer's bytes as the extra statements of a Command file: appended to
// the sample's Command file and read, counted, then checked and coded
// against the sample model's tables (with a few integer coefficients and set
// mappings added) as a run does before its passes. Any refusal is a sound
// outcome; the internal-error box is not, since the tables are sized from
// the count and every checker reports bad input as a statement fault of its
// own.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "extras/extra_statement_counts.h"
#include "extras/extra_statement_driver.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_run.h"
#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "support/aux_model_load.h"
#include "support/command_text.h"
#include "tools/axfiles/sample_files.h"

namespace {

// The sample's Auxiliary files and base data, written once and kept as
// bytes: every input then lays them into its own scratch folder.
const std::vector<SampleFile>& sample_files(const ScratchDir& dir) {
  static const std::vector<SampleFile> files = [&dir] {
    axfiles::write_aux_files(dir.path());
    axfiles::write_base_data(dir.path(), axfiles::DataOptions{});
    return files_as_bytes(dir.path());
  }();
  return files;
}

// A set's element range makes every name between its ends, as many as the
// modeller asks for: up to nine digits after the stem, so a billion names.
// Such a set is no fault but would hold the fuzzer for hours, so inputs with
// a name that ends in a number of a million or more are left out. Numbers
// that stand alone (sizes, bounds, offsets) are kept.
bool names_a_huge_range(std::string_view data) {
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  auto in_name = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '@';
  };
  std::size_t k = 0;
  while (k < data.size()) {
    if (!is_digit(data[k]) || k == 0 || !in_name(data[k - 1])) {
      ++k;
      continue;
    }
    const std::size_t first = k;
    while (k < data.size() && is_digit(data[k])) ++k;
    std::string_view digits = data.substr(first, k - first);
    if (digits.size() > 9) continue;
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    if (digits.size() >= 7) return true;
  }
  return false;
}

// Integer coefficients and set mappings that the sample model lacks, so
// that sizes and bounds named by a coefficient and writes BY_ELEMENTS reach
// their checks: sound ones and one of each kind the checkers refuse.
struct AddedCoefficient {
  const char* name;
  char type;
  char assigned;
  int outside;
  int dimension;  // "CSDI"
  std::vector<int> sets;
  int domain;
  int codomain;
};

void add_coefficients(CoefficientTable& c) {
  // Sets 1 ZONE (names read at run time), 2 WARE, 5 MOBILE (names listed).
  const AddedCoefficient added[] = {
      {"NSIZE", 'i', 'a', 0, 0, {}, 0, 0},       {"NSOME", 'i', 's', 0, 0, {}, 0, 0},
      {"NNONE", 'i', 'n', 0, 0, {}, 0, 0},       {"NAWAY", 'i', 'a', 1, 0, {}, 0, 0},
      {"NVARIES", 'i', 'a', 0, 1, {}, 0, 0},     {"RSIZE", 'r', 'a', 0, 0, {}, 0, 0},
      {"ZMAP", 'i', 'a', 0, 0, {1}, 1, 1},       {"MMAP", 'i', 'a', 0, 0, {5}, 5, 5},
      {"WMAP", 'i', 'a', 0, 0, {2}, 2, 5},       {"ICUBE", 'i', 'a', 0, 0, {2, 1, 5}, 0, 0},
  };
  for (const AddedCoefficient& a : added) {
    const std::size_t k = static_cast<std::size_t>(c.NUMCS);
    const std::size_t n = k + 1;
    auto grow = [n](auto&... columns) { (columns.resize(n), ...); };
    grow(c.names, c.argument_counts, c.argument_starts, c.CSOW, c.CSTP, c.CSPOS, c.CSAS, c.CSNU,
         c.CSMD, c.CSMC, c.CSDI, c.labels, c.DWKP);
    c.names[k] = pad_text(a.name, 12);
    c.argument_counts[k] = static_cast<int>(a.sets.size());
    c.argument_starts[k] = c.argument_length + 1;
    for (const int set : a.sets) {
      c.argument_sets.resize(static_cast<std::size_t>(c.argument_length) + 1);
      c.argument_sets[static_cast<std::size_t>(c.argument_length)] = set;
      ++c.argument_length;
    }
    c.CSOW[k] = a.outside;
    c.CSTP[k] = std::string(1, a.type);
    c.CSAS[k] = std::string(1, a.assigned);
    c.CSNU[k] = "n";
    c.CSMD[k] = a.domain;
    c.CSMC[k] = a.codomain;
    c.CSDI[k] = a.dimension;
    c.labels[k] = pad_text(a.name, 80);
    c.NUMCS = static_cast<int>(n);
  }
  c.MMNCS = std::max(c.MMNCS, c.NUMCS);
  c.argument_capacity = std::max(c.argument_capacity, c.argument_length);
}

// Where the steps of one input stopped: the step and its error text.
struct StepsOutcome {
  std::string who;
  std::string errmes;
};

// Reads DATA after the sample's Command file, counts the extra statements,
// loads the model and checks them, stopping at the first step that fails.
StepsOutcome read_count_and_check(std::string_view data) {
  StepsOutcome out{"the Command-file reader",
                   read_command_text(axfiles::sample_command_file() + std::string(data))};
  if (is_error(out.errmes)) return out;
  AuxModelLoad load;
  out.who = "MQCEXS";
  MQCEXS(1, statement_store(), load.extra, 0, {}, out.errmes);
  if (is_error(out.errmes)) return out;
  load_aux_files(load, "MQRFE");
  if (is_error(load.errmes)) return {"the sample model's load", load.errmes};
  add_coefficients(load.coefficients);
  ExtraStatementFile exs;
  int numfl = load.heads.NUMFL();
  out.who = "MQPEAC";
  MQPEAC(exs, load.heads.extras_allowed(), model_tables(), numfl, load.coefficients, load.reads,
         load.heads.bpnf2[8], statement_store(), load.el2_unit, out.errmes);
  if (exs.opened != 0) unit_close(exs.unit, true);
  return out;
}

}  // namespace

std::string fuzz_extra_statements(std::string_view data) {
  if (names_a_huge_range(data)) return "";
  FuzzRun run;
  lay_files(sample_files(run.dir), run.dir);
  const StepsOutcome out = read_count_and_check(data);
  // For reducing a finding by hand: what the run printed.
  if (std::getenv("RUD_FUZZ_SHOW") != nullptr) {
    std::fprintf(stderr, "%s%s: (%s)\n", run.env.terminal.text().c_str(), out.who.c_str(),
                 out.errmes.c_str());
  }
  if (out.who == "the sample model's load") return "the sample model did not load: " + out.errmes;
  if (std::string fault = error_text_fault(out.who, out.errmes); !fault.empty()) return fault;
  if (trim_right(out.errmes) == "E-Parameter value problem") {
    return "a table or list of the extra statements ran out of room";
  }
  // The box's own line, unless the input holds it: the reader echoes each line it reads.
  const std::string_view box = "A fatal error has occurred while running this program.";
  if (data.find(box) != std::string_view::npos) return "";
  for (const std::string& line : run.env.terminal.lines) {
    if (trim(line) == box) {
      return out.who + " reached the internal-error box: " + std::string(trim_right(out.errmes));
    }
  }
  return "";
}
