// The fuzzer's bytes as one of the two Auxiliary files, beside the sample's
// other one: the first byte picks the file ('t' the Table file, anything
// else the Statement file) and the rest are its bytes. Both are opened and
// loaded as the run driver does (open, head records, tables sized by their
// counts, stamps, the Table file, the listed element names, the element
// store). Any refusal is a sound outcome; the checks are the error text and
// the fuzzer's own limits on storage, which a count that the files cannot
// hold must not reach.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_run.h"
#include "run/units/unit_io.h"
#include "support/aux_model_load.h"
#include "tools/axfiles/sample_files.h"

namespace {

struct AuxBytes {
  std::string statement;
  std::string table;
};

// The sample's two Auxiliary files, written once and kept as bytes.
const AuxBytes& sample_aux(const ScratchDir& dir) {
  static const AuxBytes bytes = [&dir] {
    axfiles::write_aux_files(dir.path());
    auto read = [&dir](const char* name) {
      std::ifstream in(dir.path() / name, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    return AuxBytes{read("rudmoka.axs"), read("rudmoka.axt")};
  }();
  return bytes;
}

}  // namespace

std::string fuzz_aux_files(std::string_view data) {
  if (data.empty()) return "";
  FuzzRun run;
  const AuxBytes& sound = sample_aux(run.dir);
  const bool table = data[0] == 't';
  const std::string damaged(data.substr(1));
  run.dir.write("rudmoka.axs", table ? sound.statement : damaged);
  run.dir.write("rudmoka.axt", table ? damaged : sound.table);
  fresh_model_storage();
  AuxModelLoad load;
  load_aux_files(load);
  for (int unit : {load.axs_unit, load.axt_unit, load.el2_unit}) {
    if (unit > 0 && unit_connected(unit)) unit_close(unit, true);
  }
  return error_text_fault("the Auxiliary-file loaders", load.errmes);
}
