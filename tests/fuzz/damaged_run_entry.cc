// The fuzzer's bytes as the sample's base data file (basedata.har), with the
// sample's Auxiliary files and Command file: a whole run, in process. Any
// refusal is a sound outcome; the exit code must agree with the closing line
// (0 with the line of a run without error, 1 with that of a failed run), and
// damaged data is never a fault of the program, so the internal-error box
// appears only where it is shown by design: the real-array readers' checks of
// block and labelling records that no writer of the format produces, and the
// capacity check that a count read from the file can meet.
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_run.h"
#include "rudmoka/run_start_end.h"
#include "run/text/text_primitives.h"
#include "tools/axfiles/sample_files.h"

namespace {

// The sample's Auxiliary files and Command file, written once and kept as bytes.
const std::vector<SampleFile>& sample_files(const ScratchDir& dir) {
  static const std::vector<SampleFile> files = [&dir] {
    axfiles::write_aux_files(dir.path());
    axfiles::write_command_file(dir.path());
    return files_as_bytes(dir.path());
  }();
  return files;
}

// The texts shown with the box by design that damaged data can lead to.
constexpr std::string_view kBoxedDamage[] = {
    "E-Blanks too long",         "E-DIM out of range",         "E-Unexpected value of DIM",
    "E-NREC not as expected",    "E-Unexpected HMTORD",        "E-DDSET problem",
    "E-ACDIM problem",           "E-NELTRD problem",           "E-Size problem",
    "E-Unexpected RDELST",       "E-TPSTEL problem",           "E-Not implemented",
    "E-Size mismatch",           "E-Parameter value problem",
};

// True when the first error text after the box's line is one of kBoxedDamage.
bool boxed_damage(const std::vector<std::string>& lines, std::string_view box) {
  std::size_t k = 0;
  while (k < lines.size() && trim(lines[k]) != box) ++k;
  for (; k < lines.size(); ++k) {
    const std::string_view line = trim(lines[k]);
    if (line.size() < 3 || line.substr(0, 3) != "(E-") continue;
    const std::string_view text = trim(line.substr(1, line.size() - 2));
    for (std::string_view damage : kBoxedDamage) {
      if (text.substr(0, damage.size()) == damage) return true;
    }
    return false;
  }
  return false;
}

bool shows(const std::vector<std::string>& lines, std::string_view wanted) {
  for (const std::string& line : lines) {
    if (trim(line) == wanted) return true;
  }
  return false;
}

}  // namespace

std::string fuzz_damaged_run(std::string_view data) {
  FuzzRun run;
  lay_files(sample_files(run.dir), run.dir);
  run.dir.write("basedata.har", std::string(data));
  const int code = run_rudmoka({"-cmf", "sample.cmf"});
  const std::vector<std::string>& lines = run.env.terminal.lines;
  const bool good = shows(lines, "(The program has completed without error.)");
  const bool failed = shows(lines, "(The program terminated with an error.)");
  if (code == 0 && (!good || failed)) return "exit code 0 without the closing line of a sound run";
  if (code == 1 && (!failed || good)) return "exit code 1 without the closing line of a failed run";
  if (code != 0 && code != 1) return "exit code " + std::to_string(code);
  // The box's own line, unless the data holds it (a long name is echoed).
  const std::string_view box = "A fatal error has occurred while running this program.";
  if (data.find(box) == std::string_view::npos && shows(lines, box) && !boxed_damage(lines, box)) {
    return "the run reached the internal-error box";
  }
  return "";
}
