// The LOG statements of the Command file ("log file = ... ;" and "log only =
// ... ;"), which move the LOG to a file of their own, and two helpers that
// the option statements share with them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "commands/option_files.h"
#include "commands/run_options.h"
#include "modules/statement_store.h"

/// Settles the LOG statements: checks the name, opens the new LOG file and moves the LOG into it.
void settle_log_statements(RunOptions& options, StatementStore& store, const std::string& progid,
                           const std::string& cmf_name, const std::string& stem,
                           const std::string& axs_name, const std::string& axt_name,
                           std::string& errmes);
/// The files of the run that a file named before the Command file must not be: the Command file
/// CMF_NAME (blank when none), the Auxiliary files, and the files the statements of STORE name
/// ("<cmf>" replaced by STEM).
std::vector<NamedRunFile> named_run_files(const std::string& cmf_name, const std::string& stem,
                                          const std::string& axs_name, const std::string& axt_name,
                                          StatementStore& store, std::string& errmes);
/// Refuses (trace MQOPCF) a LOG named before the Command file (options.TMPLOG 0), a Report or a
/// store-inputs file that is the Stored-input file, the Command file or one of OTHERS, as
/// settle_files_named_before does, and puts nothing in place: a run without a Command file checks
/// so as soon as each of its inputs is known, before it opens an output after it.
void refuse_files_named_before(const RunOptions& options, std::span<const NamedRunFile> others,
                               std::string& errmes);
/// Once the run knows the names of its files (the Command file CMF_NAME, blank when none, with
/// STEM; the Auxiliary files; the files the statements of STORE name; the files KNOWN, such as
/// the data files named at prompts): refuses the name of the
/// LOG named before the Command file (options.TMPLOG 0) or of the Report file that is one of
/// them, deleting the run's own Report file then; else puts a LOG or Report whose name is held
/// in place of its old version (replaced as an output is) with the lines written so far.
void settle_files_named_before(const RunOptions& options, const std::string& cmf_name,
                               const std::string& stem, const std::string& axs_name,
                               const std::string& axt_name, StatementStore& store,
                               std::span<const NamedRunFile> known, std::string& errmes);
/// Opens on UNIT, without an echo, a new file of the run's own beside the file NAME, whose old
/// version is held: it takes NAME's lines until put_held_output_in_place (RECWID: the record
/// width, 0 for the default); false after a failure, which FAILURE names.
bool open_own_file_beside(const std::string& name, const char* failure, int unit, int recwid,
                          std::string& errmes, const char* kind = "formatted", int* reclen = nullptr);
/// Puts the run's own file on UNIT in place of the old version of the held file NAME in one
/// step, blanks NAME and says the old version is deleted (and, when ECHO, that the new file is
/// opened); false after a failure, which FAILURE names (the old version then stays), or a stop
/// (taken before the old version goes when it has come).
bool put_held_output_in_place(std::string& name, int unit, const char* failure, bool echo,
                              std::string& errmes);
/// Puts the run's own file OWN, closed, in place of the old version of the held file NAME in one
/// step, blanks OWN and says the old version is deleted; false after a failure, which FAILURE
/// names (the old version then stays, and OWN with it), or a stop (taken before the old version
/// goes when it has come).
bool put_closed_output_in_place(const std::string& name, std::string& own, const char* failure,
                                std::string& errmes);
/// Why a held LOG, Report, store-inputs, Display or data file is left as it was
/// (tell_file_left_as_it_was, note_name_kept).
inline constexpr const char* kLogNotPutThere = "this run's LOG was not put there";
inline constexpr const char* kReportNotPutThere = "this run's Report was not put there";
inline constexpr const char* kNoInputsStoredThere = "no inputs were stored there";
inline constexpr const char* kDisplayNotPutThere = "this run's Display file was not put there";
inline constexpr const char* kDataFileNotPutThere = "this run's new data file was not put there";
/// A closing line, after a blank line and by the writer that never fails, of a held file NAME
/// that the run did not put in place: "(File 'NAME' is left as it was: WHY.)".
void tell_file_left_as_it_was(const std::string& name, const char* why);
/// At the end of a run that did not put them in place: says that the files of the held names
/// are left as they were, and where the LOG and the Report of the run are.
void tell_held_files_left();
/// The value word (at VALUE_POSITION) of the statement led by WORDS; FOUND 0 when absent.
std::string statement_value_word(const char* words, int value_position, int& found,
                                 StatementStore& store, std::string& errmes);
/// True, after the refusal (trace MQOPCF), when NAME is longer than a statement may give.
bool refuse_long_statement_name(const std::string& name, std::string& errmes);
