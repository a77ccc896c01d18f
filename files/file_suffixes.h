// File-kind suffixes and temporary file names: each kind of file the
// package writes has a codeword that stands for one four-character suffix,
// and temporary files get names that no existing file has, taken in one step
// with making the file, so that runs side by side in one folder never share one.
#pragma once

#include <array>
#include <string_view>
#include <string>

struct FileKindSuffix {
  std::string_view codeword;
  std::string_view suffix;
};

/// The suffix table in its order of search.
extern const std::array<FileKindSuffix, 46> kFileKindSuffixes;

/// SUFFIX = the suffix of CODEWORD (exact, trailing blanks ignored); LENGTH = 4.
void VXSUF(const std::string& codeword, std::string& suffix, int& length, std::string& errmes);
/// NAME = "vxxxx" + SUFFIX with 1..99 written over its end: the first such name no file has,
/// held for this run by an empty file made in the same step.
void VXTMPN(const std::string& suffix, std::string& name, std::string& errmes);
/// Makes an empty file NAME in one step with taking the name (create_empty_file) and holds
/// the name for this run; CREATED false (status 0) when another file has it.
int hold_temporary_name(const std::string& name, bool& created);
/// As hold_temporary_name, for the free name of an output taken at the hold before any change:
/// the output's opener puts its file in place of the empty one, and the end of the run deletes
/// the empty file when the run never opened the output.
int hold_output_name(const std::string& name, bool& created);
/// Makes an empty file of the run's own in NAME's folder under a fresh name (OWN: "vxxx-", eight
/// random letters and digits, ".new", made exclusively) and holds it as hold_output_name does.
int make_own_file_beside(const std::string& name, std::string& own);
/// Puts an empty file of the run's own in place of the old version of NAME in one step that
/// never leaves the name free: the file is made under a temporary name of its own in NAME's
/// folder ("vxxx-" and eight random letters and digits, ".new", made exclusively), held, and
/// swapped for the old version, which the run holds
/// (put_own_file_in_place). NAME is then held as hold_output_name holds a free name, and the old
/// version is gone, unless FREE: the name led nowhere, and nothing was done. Nothing is changed
/// when it fails. The empty file under NAME is no work file: a run that ends before its opener
/// takes it leaves it there, named retained (run/story/files_deleted_at_end.h).
int replace_old_version(const std::string& name, bool& free);
/// True when NAME is a temporary name this run holds: its opener puts the new file in place
/// of the empty one (UnitAccess::kReplace) instead of deleting an old version.
bool holds_temporary_name(const std::string& name);
/// The file of NAME is open in place of the empty one: the name is no longer held.
void release_temporary_name(const std::string& name);
