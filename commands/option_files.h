// The new files that the options open (LOG, store-inputs and Report files
// of the basic options, the LOG file of the Command file) are checked
// against the run's input files and the files it is writing before anything
// is deleted: a new file of the name of the Stored-input file, the Command
// file or another file the run reads would delete that input before it is
// read, one of the name of a file in use would delete what it holds.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "run/story/file_ledger.h"

/// A further file of the run that a new file must not replace, named by the caller.
struct NamedRunFile {
  std::string kind;  ///< as the refusal names it, e.g. "Auxiliary Statement file"
  std::string name;
  bool input;        ///< an input of the run (else a file it writes)
};

/// Compares file names, for one check that compares many: each name is looked at once (whether
/// it exists, and where it leads), however many it is compared with.
class NamePlaces {
 public:
  /// True when names A and B are one file, the same name, or the same last name in the same
  /// folder (links followed) without regard to case.
  bool same(const std::string& a, const std::string& b);

 private:
  struct Place {
    bool exists = false;
    bool looked = false;  // resolved yet
    bool unresolved = false;
    std::filesystem::path resolved;
  };
  Place& place_of(const std::filesystem::path& name);
  const Place& resolved(const std::filesystem::path& name);
  std::map<std::string, Place> places_;
};
/// Fails (trace of ROUTINE) when NAME is the Stored-input or Command file, one of OTHERS, or a file open on a unit.
void refuse_input_file_name(const std::string& routine, const std::string& name,
                            std::span<const NamedRunFile> others, std::string& errmes);
/// As refuse_input_file_name for NAME, that of the LOG or Report named before the Command file
/// was read (open, or its name held), which is no further file the run is writing.
void refuse_open_log_name(const std::string& routine, const std::string& name,
                          std::span<const NamedRunFile> others, std::string& errmes);
/// Opens a new formatted file on UNIT: NAME when NAMED, else a full name asked for; refuses the names above.
/// For an OPTIONAL file the refusal of batch mode after a failed opening leaves OPENED 0 and no error.
/// Given HELD (a file named before the run knows its inputs), a name that leads to an existing
/// plain file is not opened: its old version is held as an output's is (hold_outputs_before_change),
/// *HELD is true and NAME holds the name. The file made is ROLE's (run/story/file_ledger.h).
void open_new_output_file(int unit, bool named, std::string& name, int& opened, std::string& errmes,
                          MadeFileRole role, bool optional = false, bool* held = nullptr);
/// True when the file NAME, named before the run knows its inputs, leads to an existing plain
/// file, which is then held instead of replaced (HELD), or could not be held (ERRMES, traced as
/// ROUTINE). A free name, a link, a FIFO or a folder goes to the opener, which makes or refuses
/// it as ever.
bool hold_existing_file(const std::string& name, const char* routine, bool& held, std::string& errmes);
/// True (ERRMES blanked) when a file not OPENED was refused only because the run is in batch mode.
bool refusal_of_optional_file(int opened, std::string& errmes);
