// Prompted openers of a new Equations file (with the three items that
// identify the model in it) and of a new Display file. Neither writes into
// the file it opens: the caller writes the creation information.
#pragma once

#include <functional>
#include <string>

/// Checks the full name of a new file before it is created; an error in ERRMES refuses it.
using NewNameCheck = std::function<void(const std::string& name, std::string& errmes)>;

/// Opens the new file under its checked full name in the opener's stead when it returns true
/// (OPENED 1 once open; a failure in ERRMES); false leaves the opening to the opener.
using OpenInstead = std::function<bool(const std::string& name, int& opened, std::string& errmes)>;

/// A new file named at a prompt: the suffix appended to the answer (blank: the answer is the
/// full name), the kind of file, its record width and whether it is essential in batch mode.
struct PromptedNewFile {
  std::string suffix = " ";
  std::string kind = "unformatted";
  int recwid = 0;
  int essential = 0;
};

/// Asks for the name of a new file, refuses it through CHECK (which ends the asking), and opens
/// it on UNIT; in recovery mode a name not opened may be given again. OPENED 0: given up.
/// RECLEN, when given, receives the record length a formatted file was opened with. INSTEAD,
/// when given, may open the file in the opener's stead (NAME is then the checked full name).
void open_prompted_new_file(int unit, const PromptedNewFile& file, const NewNameCheck& check,
                            std::string& name, int& name_length, int& opened,
                            std::string& errmes, int* reclen = nullptr, const OpenInstead& instead = {});
/// The holding step of an OpenInstead: a new file NAME whose name leads to an existing file is
/// opened on UNIT under a name of the run's own beside it (KIND, records RECWID wide, RECLEN as
/// opened; OPENED 1, and "Opened new file" echoed under NAME), so that the old version stays
/// until the caller puts the file in place; true also after a failure (in ERRMES, trace ROUTINE;
/// FAILURE names one of opening). False when NAME has no old version: it is opened as it is.
bool open_beside_old_version(const std::string& name, const char* routine, const char* failure, int unit,
                             int recwid, int& opened, std::string& errmes, const char* kind = "formatted",
                             int* reclen = nullptr);

/// Opens a new Equations file named at a prompt (SUFFIX appended; the name passes CHECK), then
/// asks for the model's name, version and identifier.
void MROPEQ(int unit, const std::string& suffix, std::string& name, int& name_length,
            std::string& model, int& version, std::string& identifier, std::string& ERRMES,
            const NewNameCheck& check = {});
/// Opens a new Display file named at a prompt.
void MROPDS(int unit, std::string& name, int& name_length, std::string& ERRMES);
