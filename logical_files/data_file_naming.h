// Naming the data files: the "file" statements of the Command file, read
// before any file is opened or created, and the names asked for at the
// terminal when no Command file is in use. A file asked for is opened at its
// prompt: an old one as a test that it can be read, a new one created once
// its name has passed the check against the names known so far.
#pragma once

#include <string>

#include "logical_files/data_file_words.h"
#include "logical_files/prompted_run_file_openers.h"
#include "modules/model_tables.h"
#include "modules/statement_store.h"

/// One statement naming a version of a logical file: the statement, its logical file and the name.
struct FileStatement {
  int statement = 0;
  int row = 0;      ///< the logical file
  int word_at = 0;  ///< where the logical name stands (for the error report)
  std::string name;  ///< "<cmf>" replaced
};
/// The next statement led by KEYWRD, logical name at word NAME_WORD after the first, the file
/// name two words on; false at the end or after an error (an unknown name, a name too long).
bool next_file_statement(const std::string& keywrd, int name_word, const ModelTables& t,
                         int numfl, const std::string& stem, int stem_flag, StatementStore& store,
                         FileStatement& out, std::string& errmes);
/// AFN(i, 1) from every "file" statement ("<cmf>" replaced by STEM when STEM_FLAG is 1).
void name_from_file_statements(ModelTables& t, int numfl, const std::string& stem, int stem_flag,
                               StatementStore& store, std::string& errmes);
/// Asks for the name of logical file I and opens it on UNIT (OPENED = 1): an old file as it is,
/// a new one created once its name passes CHECK; a blank name of a text file is the terminal.
void ask_data_file_name(ModelTables& t, int i, int unit, const NewNameCheck& check, int& opened,
                        std::string& errmes);
/// Asks for the full name of a file to be created, which is not opened here; a refused answer
/// may be given again when the user wants, else the run stops with REFUSAL.
bool ask_new_file_name(const char* refusal, std::string& name, std::string& errmes);
/// The file name of the single-value statement KEYWRD (value the VALUE_POSITION-th word, "<cmf>"
/// replaced); FOUND 0 and NAME empty without one. A name too long is refused, never cut; errors
/// are traced under ROUTINE.
bool single_file_statement(const char* routine, const std::string& keywrd, int value_position,
                           const std::string& stem, int stem_flag, StatementStore& store,
                           int& found, std::string& name, std::string& errmes);
