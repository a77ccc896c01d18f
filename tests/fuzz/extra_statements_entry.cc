// The fuzzer's bytes as the extra statements of a Command file: appended to
// the sample's Command file and read, counted, then checked and coded
// against the sample model's tables as a run does before its passes. Any
// refusal is a sound outcome; the internal-error box is not, since the
// tables are sized from the count and every checker reports bad input as a
// statement fault of its own.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "extras/extra_statement_counts.h"
#include "extras/extra_statement_driver.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_run.h"
#include "modules/model_tables.h"
#include "run/text_primitives.h"
#include "run/unit_io.h"
#include "support/aux_model_load.h"
#include "support/command_text.h"
#include "tools/axfiles/sample_files.h"

namespace {

struct SampleFile {
  std::string name;
  std::string bytes;
};

// The sample's Auxiliary files and base data, written once and kept as
// bytes: every input then lays them into its own scratch folder.
const std::vector<SampleFile>& sample_files(const ScratchDir& dir) {
  static const std::vector<SampleFile> files = [&dir] {
    axfiles::write_aux_files(dir.path());
    axfiles::write_base_data(dir.path(), axfiles::DataOptions{});
    std::vector<SampleFile> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      std::ifstream in(entry.path(), std::ios::binary);
      kept.push_back({entry.path().filename().string(),
                      {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    return kept;
  }();
  return files;
}

// A set's element range makes every name between its ends, as many as the
// modeller asks for: up to nine digits, so a billion names. Such a set is no
// fault but would hold the fuzzer for minutes, so inputs with a number of a
// million or more (within the nine digits a range may have) are left out.
bool names_a_huge_range(std::string_view data) {
  std::size_t k = 0;
  while (k < data.size()) {
    if (data[k] < '0' || data[k] > '9') {
      ++k;
      continue;
    }
    const std::size_t first = k;
    while (k < data.size() && data[k] >= '0' && data[k] <= '9') ++k;
    std::string_view digits = data.substr(first, k - first);
    if (digits.size() > 9) continue;
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    if (digits.size() >= 7) return true;
  }
  return false;
}

}  // namespace

std::string fuzz_extra_statements(std::string_view data) {
  if (names_a_huge_range(data)) return "";
  FuzzRun run;
  for (const SampleFile& file : sample_files(run.dir)) {
    if (!run.dir.exists(file.name)) run.dir.write(file.name, file.bytes);
  }
  std::string errmes = read_command_text(axfiles::sample_command_file() + std::string(data));
  if (std::string fault = error_text_fault("the Command-file reader", errmes); !fault.empty()) {
    return fault;
  }
  if (is_error(errmes)) return "";
  AuxModelLoad load;
  MQCEXS(1, statement_store(), load.extra, 0, {}, errmes);
  if (std::string fault = error_text_fault("MQCEXS", errmes); !fault.empty()) return fault;
  if (is_error(errmes)) return "";
  load_aux_files(load, "MQRFE");
  if (is_error(load.errmes)) return "the sample model did not load: " + load.errmes;
  ExtraStatementFile exs;
  int numfl = load.heads.NUMFL();
  MQPEAC(exs, load.heads.extras_allowed(), model_tables(), numfl, load.coefficients, load.reads,
         load.heads.bpnf2[8], statement_store(), load.el2_unit, errmes);
  if (exs.opened != 0) unit_close(exs.unit, true);
  // For reducing a finding by hand: what the run printed.
  if (std::getenv("RUD_FUZZ_SHOW") != nullptr) {
    std::fprintf(stderr, "%s(%s)\n", run.env.terminal.text().c_str(), errmes.c_str());
  }
  if (std::string fault = error_text_fault("MQPEAC", errmes); !fault.empty()) return fault;
  if (trim_right(errmes) == "E-Parameter value problem") {
    return "the extra statements needed more room than their count gave";
  }
  for (const std::string& line : run.env.terminal.lines) {
    if (trim(line) == "A fatal error has occurred while running this program.") {
      return "the extra statements reached the internal-error box: " +
             std::string(trim_right(errmes));
    }
  }
  return "";
}
