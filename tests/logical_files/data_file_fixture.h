// A run's state for the tests of the run files and the data files: a fresh
// folder, terminal, run-control store, unit pool and run files, and a
// logical-file table filled by hand as the Auxiliary Table file would fill
// it: basedata (old Header Array), summary (new Header Array) and zonetext
// (new text file), with room for three rows more.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "logical_files/data_file_words.h"
#include "modules/model_tables.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

/// One logical file of the table.
struct LogicalFile {
  std::string name;   ///< FLLNAM
  std::string type;   ///< "old", "new" or "wuv"
  char form = 'h';    ///< FLFM
  std::string fixed;  ///< FLANAM, with FLSTAT 'a' when not empty
  int record_length = 0;
};

/// The sample model's three logical files.
std::vector<LogicalFile> sample_logical_files();
/// A logical-file table holding FILES, MMNFL = their number + 3, every status 'n'.
ModelTables file_table(const std::vector<LogicalFile>& files);
/// Writes a Header Array file NAME holding only creation information.
void write_header_array_file(const std::string& name);

class DataFileRun {
 public:
  DataFileRun();
  /// As above, in a scratch folder whose path is at most LONGEST bytes long (for names in it
  /// that must fit a field).
  explicit DataFileRun(std::size_t longest);
  ~DataFileRun();
  /// Reads TEXT as the Command file CMF_NAME, which is marked in use.
  void use_command_file(const std::string& text, const std::string& cmf_name = "sim.cmf");
  /// Writes the Auxiliary Table file m.axt with the headers a Solution file copies from
  /// it (TSFN only when WITH_NAMES), opens it as the run does and returns its unit.
  int open_aux_table_file(bool with_names = true);
  /// Opens a Report file named NAME.
  void use_report_file(const std::string& name);
  /// Whether the terminal showed TEXT.
  bool shown(const std::string& text) const;
  /// The slot-1 status letter of row I.
  char status(int i) const;
  /// AFN(i, 1) without trailing blanks.
  std::string name(int i) const;

  ScratchDir dir;
  RunEnvForTest env;
  ModelTables t = file_table(sample_logical_files());
  DataFileWords w;
  std::string errmes = std::string(70, ' ');
  int report_unit = 0;

 private:
  void start();
};
