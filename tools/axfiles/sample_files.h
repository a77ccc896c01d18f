// Writes the sample run's input: the two Auxiliary files of the model, the
// base data file and the Command files that bind them, into one folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/axfiles/aux_variants.h"
#include "tools/axfiles/sample_data.h"

namespace axfiles {

/// File names of the sample run (the Auxiliary files carry the program's).
inline constexpr const char* kStatementFileName = "rudmoka.axs";
inline constexpr const char* kTableFileName = "rudmoka.axt";
inline constexpr const char* kBaseDataName = "basedata.har";
inline constexpr const char* kCommandFileName = "sample.cmf";
/// The sample Command file with extra xfile and xtransfer statements.
inline constexpr const char* kExtrasFilesCommandName = "extras-files.cmf";
/// The sample Command file with extra xset and xsubset statements, and one with faulty ones.
inline constexpr const char* kExtrasSetsCommandName = "extras-sets.cmf";
inline constexpr const char* kExtrasSetsBadCommandName = "extras-sets-bad.cmf";
/// The sample Command file with extra xwrite and xdisplay statements.
inline constexpr const char* kExtrasWriteCommandName = "extras-write.cmf";
/// The sample Command file with faulty xwrite statements.
inline constexpr const char* kExtrasWriteBadCommandName = "extras-write-bad.cmf";

/// The text of the sample Command file.
std::string sample_command_file();
/// The sample's statements and two extra logical files, with transfers to the first.
std::string extras_files_command_file();
/// The extra set and subset statements (sets 21-28, subsets 9-16) and a text file for them.
std::string extra_set_statements();
/// The sample's statements, the extra set statements and an xwrite of each new set but TIME2.
std::string extras_sets_command_file();
/// The sample's statements and faulty xset and xsubset statements.
std::string extras_sets_bad_command_file();
/// The sample's statements, two extra Header Array files and writes and a display of results.
std::string extras_write_command_file();
/// The sample's statements and faulty xwrite statements, one fault or family of faults each.
std::string extras_write_bad_command_file();
/// The names of the files that the writers below write for PART (aux, data or cmf;
/// every part when blank), in the order written.
std::vector<std::string> sample_file_names(std::string_view part);
/// The paths of the files a writer below wrote, in the order written.
using WrittenFiles = std::vector<std::filesystem::path>;

/// Writes rudmoka.axs and rudmoka.axt into `folder` (as the VARIANT says).
WrittenFiles write_aux_files(const std::filesystem::path& folder,
                             const AuxVariant& variant = sound_aux());
/// Writes the base data file into `folder`.
WrittenFiles write_base_data(const std::filesystem::path& folder, const DataOptions& options);
/// Writes the base data file of DATA into `folder`.
WrittenFiles write_base_data(const std::filesystem::path& folder, const SampleData& data);
/// Writes the Command file into `folder`.
WrittenFiles write_command_file(const std::filesystem::path& folder);
/// Writes extras-files.cmf, extras-sets.cmf, extras-sets-bad.cmf, extras-write.cmf and
/// extras-write-bad.cmf into `folder`.
WrittenFiles write_extras_command_file(const std::filesystem::path& folder);

}  // namespace axfiles
