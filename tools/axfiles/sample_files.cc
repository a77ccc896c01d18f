// File writers of the sample run (see sample_files.h).
#include "tools/axfiles/sample_files.h"

#include <fstream>
#include <stdexcept>

#include "tools/axfiles/aux_statement_file.h"
#include "tools/axfiles/aux_table_file.h"
#include "tools/axfiles/framed_file.h"

namespace axfiles {

std::string sample_command_file() {
  return "! Sample run of rudmoka: reads the sample data base, computes the\n"
         "! summary coefficients, writes them and lays out two displays.\n"
         "file basedata = basedata.har ;\n"
         "file summary = summary.har ;\n"
         "file zonetext = zonetext.txt ;\n"
         "display file = sample.dis ;\n";
}

void write_aux_files(const std::filesystem::path& folder, const AuxVariant& variant) {
  FramedFile statements(folder / kStatementFileName);
  put_aux_statement_file(statements, sample_model(), variant);
  statements.close();
  FramedFile tables(folder / kTableFileName);
  put_aux_table_file(tables, sample_model(), variant);
  tables.close();
}

void write_base_data(const std::filesystem::path& folder, const DataOptions& options) {
  const SampleData data = make_sample_data(sample_model(), options);
  FramedFile file(folder / kBaseDataName);
  put_sample_data(file, sample_model(), data);
  file.close();
}

void write_command_file(const std::filesystem::path& folder) {
  const auto path = folder / kCommandFileName;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << sample_command_file();
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace axfiles
