// Opening sequential files. OPSEQ opens one file by name with status "old",
// "wro", "new" or "nwk" and never leaves a file half-made nor a name free: a
// new file's empty file takes the place of an old one in one step
// (replace_old_version), and is proved writable with a test record first
// before the new file is opened in its place. OPSFPN stands
// above it for every named file: it explains a failed opening in plain words,
// echoes the opening and reads the creation information of an old file.
// A file that cannot be opened is no error: the opened flag is 0, ERRMES
// stays blank and the open status word says why.
#pragma once

#include <string>
#include <vector>

/// Why the most recent opening failed, and the converted copy it opened (common storage).
struct OpenStatus {
  /// 0 no particular reason; 1 an existing file could not be kept open; 2 the old version
  /// of a new file could not be deleted; 3 a new file could not be written; 4 the name of a new
  /// file is no plain file (said already); 21 / 22 an unformatted file in the second / first
  /// supported run-time's framing.
  int word = 0;
  /// 'y' when the file opened is a converted copy of the named file, else 'n'.
  char converted = 'n';
  /// The name of the file actually opened (511 characters).
  std::string opened_name = std::string(511, ' ');
  /// The name the caller gave (512 characters).
  std::string given_name = std::string(512, ' ');
};

/// The open status word of a new file whose name is no plain file (a link, a FIFO, a device).
inline constexpr int kNameNotPlainFile = 4;

/// The run's one open status word and converted-copy record.
OpenStatus& open_status();
/// Puts the open status back into its state at process start (for tests).
void reset_open_status();

/// Opens FNAME on IUNIT with STATUS and FORM ("formatted"/"unformatted"); RECWID > 0 sets a record length.
void OPSEQ(int iunit, const std::string& fname, const std::string& status, const std::string& form,
           int recwid, int& reclen, int& opened, std::string& errmes);
/// OPSEQ with a QUIET flag that leaves out the status-code lines of a failure.
void OPSEQ2(int iunit, const std::string& fname, const std::string& status,
            const std::string& form, int recwid, int& reclen, int& opened, int quiet,
            std::string& errmes);
/// Opens FNAME with file KIND "header", "formatted", "unformatted" or "print", explaining a failure.
void OPSFPN(int iunit, const std::string& fname, const std::string& status,
            const std::string& kind, int recwid, int& reclen, int& opened, std::string& errmes);
/// The error of a file that another run holds to write it.
inline constexpr char kFileInUseError[] = "E-File in use by another run";
/// The error of an output name that is no plain file (a link, a FIFO, a device, a socket).
inline constexpr char kNotPlainFileError[] = "E-Output name is not a plain file";
/// The error of an output whose old version cannot be opened to hold it, or whose free name
/// cannot be taken by making its file.
inline constexpr char kOutputNotHeldError[] = "E-Output cannot be held";
/// When STATUS says that another run or program holds the file FNAME, prints so and returns
/// true: the caller fails with kFileInUseError.
bool explain_file_in_use(const std::string& fname, int status, std::string& errmes);
/// The error of a new file that another program removed or put a file of its own in place of,
/// before it was in place or just as it went in.
inline constexpr char kOwnFileLostError[] = "E-New file removed or replaced by another program";
/// The error the run fails with when STATUS says that another program took a file of the run's
/// (explain_file_taken): kOwnFileLostError for the run's new file, kOutputsAstrayError for an old
/// version it held or a name it found free; nullptr for any other status.
const char* taken_file_error(int status);
/// When STATUS says that another program took a file of the run's as it was to be FNAME (the
/// run's new file made there, or under the name OWN of the run's own to take the old version's
/// place, or just put in that place; the old version the run held; the name found free), prints
/// what it did, and where the old version is left when the run moved it aside and could not put
/// it back, and returns true: the caller fails with taken_file_error(STATUS).
bool explain_file_taken(const std::string& fname, int status, const std::string& own, std::string& errmes);
/// How explain_folder_bar says why: a sentence of its own after "**UNABLE TO OPEN ... FILE 'x'.",
/// or lines that go on from "**UNABLE TO OPEN NEW FILE 'x':" for a new file or for the file that
/// is to replace an old version.
enum class FolderWords { kSentence, kNewFile, kOldVersion };
/// When the folder of FNAME keeps this run from making the file there or replacing its old
/// version (replace_bar: it does not exist, it is not a folder, it may not be written, or a
/// sticky folder keeps another user's file), prints why in WORDS and returns true, in place of a
/// guess at another cause; false, with nothing printed, when the folder is not the cause.
bool explain_folder_bar(const std::string& fname, FolderWords words, std::string& errmes);
/// When the name FNAME of a file to write is no plain file (unit_name_kind), prints what it is
/// and returns true: the run neither deletes nor replaces it.
bool explain_odd_name(const std::string& fname, std::string& errmes);
/// The error of a data file to read that is no plain file (a FIFO, a device, a socket).
inline constexpr char kNotPlainDataFileError[] = "E-Data file is not a plain file";
/// When the name FNAME of a data file to read leads to no plain file (unit_file_kind), prints
/// what it is and returns true: a data file is opened again and again, and a FIFO or a device
/// gives what it holds only once.
bool explain_odd_data_file(const std::string& fname, std::string& errmes);
/// Before anything of the run's outputs is changed: refuses (under ROUTINE) an output name of
/// NAMES that is no plain file (a folder too), whose file another run or program holds, or
/// whose old version cannot be opened to hold it or may not be replaced by this run
/// (replace_bar); holds the others' old versions until they are
/// deleted, and takes each free name by making its empty file (hold_output_name), which the
/// output's opener replaces. Blank names are passed over.
void hold_outputs_before_change(const std::vector<std::string>& names, const char* routine,
                                std::string& errmes);
/// Says once, on the terminal and the LOG, that a file system gave the run's files no locks.
void tell_unlocked_files(std::string& errmes);
/// The LOG is set up: says what tell_unlocked_files has to say, and from now on at once.
void unlocked_note_from_now(std::string& errmes);
/// The status CODE of the opening of a new file NAME whose name was found free, or whose old
/// version was deleted, just before: a plain file there now (the name taken) was made since by
/// another run or program, which holds it (kIoHeldByAnotherRun) when it locks it, else
/// kIoNameTaken.
int new_file_status(const std::string& name, int code);
/// Prints the advice and fails with "E - Not enough file handles" when STATUS means no handle was free.
void OPNOFH(const std::string& fname, int length, int status, std::string& errmes);
