// Writes the sample run's input: the two Auxiliary files of the model, the
// base data file and the Command file that binds them, into one folder.
#pragma once

#include <filesystem>
#include <string>

#include "tools/axfiles/aux_variants.h"
#include "tools/axfiles/sample_data.h"

namespace axfiles {

/// File names of the sample run (the Auxiliary files carry the program's).
inline constexpr const char* kStatementFileName = "rudmoka.axs";
inline constexpr const char* kTableFileName = "rudmoka.axt";
inline constexpr const char* kBaseDataName = "basedata.har";
inline constexpr const char* kCommandFileName = "sample.cmf";

/// The text of the sample Command file.
std::string sample_command_file();
/// Writes rudmoka.axs and rudmoka.axt into `folder` (as the VARIANT says).
void write_aux_files(const std::filesystem::path& folder, const AuxVariant& variant = sound_aux());
/// Writes the base data file into `folder`.
void write_base_data(const std::filesystem::path& folder, const DataOptions& options);
/// Writes the Command file into `folder`.
void write_command_file(const std::filesystem::path& folder);

}  // namespace axfiles
