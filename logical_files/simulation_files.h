// The parts of the opening of the run files that act only when the model
// provides equations or the run simulates: the simulation settings (method,
// multi-step solutions, subintervals, automatic accuracy, range tests of
// updated values, scaling), the Equations and BCV files, the Solution file
// with its SLC companion, the Extrapolation Accuracy file and the work
// files named after the Solution file. Each new file's name is checked
// against the data files, the run's inputs and the files in use before the
// file is created.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logical_files/data_file_name_checks.h"
#include "logical_files/data_file_words.h"
#include "logical_files/prompted_run_file_openers.h"
#include "logical_files/run_file_state.h"
#include "logical_files/run_files_opening.h"
#include "modules/model_tables.h"
#include "modules/statement_store.h"

/// The suffixes of the run files' codewords.
struct RunFileSuffixes {
  std::string eq, bcv, sln, xac, cwk, ewk, swk, pwk, dwk, iwk;
};

/// What the steps of the run-file opening share while it runs.
struct RunFileOpening {
  RunFileRequest& rq;
  StatementStore& store;
  ModelTables& t;
  RunFiles& rf;
  std::string& errmes;
  int numfl = 0;
  int dowr = 0;
  int cmf = 0;       ///< a Command file is in use
  int recovery = 0;  ///< recovery mode (else batch)
  std::string cmf_name{};
  std::string stem{};  ///< the Command-file stem
  int stem_flag = 0;
  RunFileSuffixes suffix{};
  std::string equations_stem{};
  std::string solution_stem{};
  bool data_checked = false;         ///< the data files' names have been checked among themselves
  std::vector<DataFileName> data{};  ///< the names the data files will take
  std::optional<std::string> display{};  ///< the Display file's name from the Command file, once read
};

/// The trace name of the run-file opening.
inline constexpr const char* kRunFilesRoutine = "MQONDF";

/// True (error in ERRMES) when the new run file NAME, described by LABEL, may
/// not be created: it is named as a data file, an input of the run or a file in
/// use.
bool new_run_file_refused(RunFileOpening& o, const std::string& name, const std::string& label);
/// The check of new_run_file_refused under LABEL, for a name typed at a prompt.
NewNameCheck new_name_check(RunFileOpening& o, const char* label);
/// Opens a new file NAME of KIND on UNIT after the name check under LABEL
/// (none: a temporary name, which no file has); OPENED 0 when it did not open.
void open_checked_file(RunFileOpening& o, int unit, const std::string& name,
                       const std::string& kind, const char* label, int& opened);

/// The value of a single-value statement of the Command file: FOUND 0 when
/// there is none.
struct StatementValue {
  int found = 0;
  std::string text = std::string(kStatedNameRoom, ' ');
  int integer = 0;
  float real = 0.0f;
};
/// The value of the statement KEYWRD whose value is word POSITION, of KIND 'c',
/// 'i' or 'r'.
StatementValue value_of(RunFileOpening& o, const char* keywrd, char kind, int position);
/// The text value in lower case, without trailing blanks.
std::string lower_word(const StatementValue& v);
/// After an explanation was printed: stores TEXT (or passes on a failed
/// printing); false.
bool refuse_printed(RunFileOpening& o, const char* text);
/// NAME = the Command-file WORD with "<cmf>" replaced, quotes and a trailing
/// SUFFIX removed; false (error) when the name with SUFFIX would be too long.
bool stated_name(RunFileOpening& o, const std::string& word, const std::string& suffix,
                 std::string& name);
/// NAME without its trailing SUFFIX's length; blank when nothing is left.
std::string stem_of(const std::string& name, const std::string& suffix);
/// Opens STEM + SUFFIX on UNIT with STATUS "old", or "new" after the name check
/// under LABEL; NAME (its declared length kept) receives the full name when it
/// opened.
bool open_named(RunFileOpening& o, int unit, const std::string& stem, const std::string& suffix,
                const char* status, const char* kind, const char* label, std::string& name,
                int& opened);

/// The simulation settings, from the Command file or asked for (the run
/// simulates).
void settle_simulation_settings(RunFileOpening& o);
/// The Equations and BCV files (equations are worked out and the model can
/// create the file).
void open_equations_files(RunFileOpening& o);
/// The Solution, SLC and Extrapolation Accuracy files and the SWK and PWK work
/// files.
void open_solution_files(RunFileOpening& o);
/// The PN and EN work files, when the generated program enables them and the
/// run asks for them.
void open_pn_en_files(RunFileOpening& o);
