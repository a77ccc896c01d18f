// The fuzzer's bytes as the extra statements of a Command file: appended to
// the sample's Command file and read, counted, then checked and coded
// against the sample model's tables as a run does before its passes. Any
// refusal is a sound outcome; the internal-error box is not, since the
// tables are sized from the count and every checker reports bad input as a
// statement fault of its own.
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

}  // namespace

std::string fuzz_extra_statements(std::string_view data) {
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
