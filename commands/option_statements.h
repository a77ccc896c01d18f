// The option statements of the Command file: after the start-up options
// menu, a Command file's statements override the run option flags, may
// send the LOG to a file of its own, set the check-on-read levels and the
// duplicate-header policy. Each statement read is consumed.
#pragma once

#include <string>

#include "commands/run_options.h"
#include "modules/statement_store.h"

/// Longest file name that a LOG, closure-information or SVI statement may give.
inline constexpr int kOptionStatementNameLength = 80;

/// Settles the option statements in STORE into OPTIONS for program kind CALLER.
/// CMF_NAME is the Command file's name; AXS_NAME and AXT_NAME the Auxiliary
/// files' names without suffix, which a new LOG file must not replace.
void MQOPCF(const std::string& caller, RunOptions& options, StatementStore& store,
            const std::string& progid, const std::string& cmf_name, const std::string& axs_name,
            const std::string& axt_name, std::string& errmes);

/// The Command-file stem: the name less a final ".cmf" (any case), or blank when it has none.
std::string command_file_stem(const std::string& cmf_name);
