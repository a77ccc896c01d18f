// The LOG statements of the Command file ("log file = ... ;" and "log only =
// ... ;"), which move the LOG to a file of their own, and two helpers that
// the option statements share with them.
#pragma once

#include <string>

#include "commands/run_options.h"
#include "modules/statement_store.h"

/// Settles the LOG statements: checks the name, opens the new LOG file and moves the LOG into it.
void settle_log_statements(RunOptions& options, StatementStore& store, const std::string& progid,
                           const std::string& cmf_name, const std::string& stem,
                           const std::string& axs_name, const std::string& axt_name,
                           std::string& errmes);
/// The value word (at VALUE_POSITION) of the statement led by WORDS; FOUND 0 when absent.
std::string statement_value_word(const char* words, int value_position, int& found,
                                 StatementStore& store, std::string& errmes);
/// True, after the refusal (trace MQOPCF), when NAME is longer than a statement may give.
bool refuse_long_statement_name(const std::string& name, std::string& errmes);
