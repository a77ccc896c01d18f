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
/// Once the run knows the names of its files (the Command file CMF_NAME, blank when none, with
/// STEM; the Auxiliary files; the files the statements of STORE name): refuses the name of the
/// LOG named before the Command file (options.TMPLOG 0) or of the Report file that is one of
/// them, deleting the run's own Report file then; else puts a LOG or Report whose name is held
/// in place of its old version (replaced as an output is) with the lines written so far.
void settle_files_named_before(const RunOptions& options, const std::string& cmf_name,
                               const std::string& stem, const std::string& axs_name,
                               const std::string& axt_name, StatementStore& store,
                               std::string& errmes);
/// At the end of a run that did not put them in place: says that the files of the held names
/// are left as they were, and where the LOG and the Report of the run are.
void tell_held_files_left();
/// The value word (at VALUE_POSITION) of the statement led by WORDS; FOUND 0 when absent.
std::string statement_value_word(const char* words, int value_position, int& found,
                                 StatementStore& store, std::string& errmes);
/// True, after the refusal (trace MQOPCF), when NAME is longer than a statement may give.
bool refuse_long_statement_name(const std::string& name, std::string& errmes);
