// The run-control store: the run-control string VXRCON (128 one-letter
// settings) and the 50 run-control integers, with their setters, getters
// and the routines for duplicate headers, delete-at-end files and the
// warnings count. One struct, one accessor; start-up sets the defaults.
#pragma once

#include <array>
#include <string>

/// The positions of VXRCON that hold a setting (1-based).
namespace rcpos {
inline constexpr int kRecovery = 1;            // 'r' recovery mode, 'n' batch
inline constexpr int kProgramKind = 2;
inline constexpr int kPosition3 = 3;           // 'c' or 'n'; nothing reads it
inline constexpr int kPromptStyle = 5;         // 'f' full, 'b' brief
inline constexpr int kCommandFile = 7;         // 'y' a Command file is in use
inline constexpr int kSilent = 8;              // 's' silent terminal
inline constexpr int kStoredInput = 9;         // 'u', 'a' or 'n'
inline constexpr int kFramingTest = 10;
inline constexpr int kStoringAnswers = 11;
inline constexpr int kFramingConversion = 12;  // 'n', 'y' or 'Y' (reported)
inline constexpr int kHeaderArrayEcho = 13;    // 'y' on, 'n' off, 'l' local
inline constexpr int kEchoOpenings = 15;
inline constexpr int kDuplicatePolicy = 16;    // 'd', 'k', 'w' or 'i'
inline constexpr int kEchoCreation = 17;
inline constexpr int kDuplicatesSeen = 18;
inline constexpr int kLogMode = 19;            // 'n', 'l' or 'b'
inline constexpr int kDeleteIfOk = 20;
inline constexpr int kStopping = 21;
inline constexpr int kDeleteIfError = 22;
inline constexpr int kReportFile = 23;
inline constexpr int kWriteErrorSeen = 25;
}  // namespace rcpos

/// The run-control integers that hold something (1-based).
namespace rcint {
inline constexpr int kStoredInputUnit = 1;
inline constexpr int kStoringAnswersUnit = 2;
inline constexpr int kLogUnit = 3;
inline constexpr int kWarnings = 4;
inline constexpr int kReportUnit = 5;
inline constexpr int kDeleteIfOkUnit = 6;
inline constexpr int kDeleteIfErrorUnit = 7;
inline constexpr int kReleaseNumber = 14;
inline constexpr int kProgramVersion = 15;
inline constexpr int kStartDay = 49;
inline constexpr int kStartYear = 50;
}  // namespace rcint

/// The common storage of the run-control settings.
struct RunControlStore {
  /// VXRCON: position p (1-based) is vxrcon[p - 1]; '?' until start-up sets it.
  std::string vxrcon = std::string(128, '?');
  /// Run-control integer k (1-based) is ints[k - 1].
  std::array<int, 50> ints = filled_ints();
  /// First file on which duplicate headers were found (256 characters).
  std::string first_duplicate_file = std::string(256, ' ');
  /// Names of the files to delete at the end of a run without / with an error.
  std::string delete_if_ok_file = std::string(256, ' ');
  std::string delete_if_error_file = std::string(256, ' ');

  /// Position P of VXRCON (1-based).
  char& pos(int p) { return vxrcon[p - 1]; }
  /// Run-control integer K (1-based).
  int& integer(int k) { return ints[k - 1]; }

 private:
  static std::array<int, 50> filled_ints() {
    std::array<int, 50> a{};
    a.fill(-1);
    return a;
  }
};

/// The run's one run-control store.
RunControlStore& run_control_store();
/// Puts the store back into its state before start-up (for tests).
void reset_run_control_store();

// Plain setters; none fails.
/// Recovery mode (1) or batch mode (0).
void VXSREC(int flag, std::string& errmes);
/// Program kind: the first character of KIND.
void VXSAPN(const std::string& kind);
/// Flag of position 3: 'c' or 'n'.
void VXSSCC(int flag, std::string& errmes);
/// Full (1) or brief (0) prompts.
void VXSFPR(int flag, std::string& errmes);
/// A Command file is in use (1) or not.
void VXSCMF(int flag, std::string& errmes);
/// The terminal is silent (1) or not.
void VXSSIL(int flag, std::string& errmes);
/// Test every unformatted file for the other record framing (1) or not.
void VXSTLF(int flag, std::string& errmes);
/// Store this run's answers on the file open on UNIT (1) or not.
void VXSSIF(int flag, int unit, std::string& errmes);
/// Convert files of the other framing (FLAG), reporting each conversion (REPORT).
void VXSCLF(int flag, int report, std::string& errmes);
/// Echo file openings (1) or not.
void VXSEFO(int flag, std::string& errmes);
/// Echo creation information (1) or not.
void VXSECI(int flag, std::string& errmes);
/// The run is stopping (1) or not.
void VXSSTP(int flag);
/// A Report file is open on UNIT (1) or none.
void VXSRPT(int flag, int unit, std::string& errmes);
/// A write error has been seen (1) or not.
void VXSWER(int flag, std::string& errmes);
/// Stores the program version (integer 15).
void VXSPVI(int version);

// Checking setters.
/// Header Array echo: "on", "off" or "local".
void VXSEHA(const std::string& eha, std::string& errmes);
/// LOG mode: FLAG 0 no LOG; else LOG unit UNIT and mode OUTCH 'l' or 'b'.
void VXSLOG(int flag, int unit, char outch, std::string& errmes);
/// Stored input: 'u', 'a' (with UNIT) or 'n'.
void VXSSTI(char issti, int unit, std::string& errmes);
/// Program name: first eight characters of NAME in capitals.
void VXSPRN(const std::string& name, std::string& errmes);
/// Stores the build's record-framing dialect code.
void VXSCMP(std::string& errmes);

// Getters (plain ones leave the store alone on a bad letter, repairing ones set it to 'n').
/// FLAG = 1 in recovery mode (repairing).
void VXREC(int& flag, std::string& errmes);
/// The error of a routine that meets an answer it must not take in non-recovery (batch) mode.
inline constexpr const char* kNonRecoveryRefusal = "E-Unexpected input in non-recovery mode";
/// True in recovery mode; else false, after kNonRecoveryRefusal (or VXREC's own error) with the trace of ROUTINE.
bool recovery_or_refusal(const std::string& routine, std::string& errmes);
/// KIND = the program kind, blank-padded.
void VXAPN(std::string& kind);
/// FLAG = 1 when a Command file is in use (plain).
void VXCMDF(int& flag, std::string& errmes);
/// FLAG = 1 when the terminal is silent (repairing).
void VXSIL(int& flag, std::string& errmes);
/// ISSTI = stored-input letter; UNIT its unit for 'u' and 'a' (repairing).
void VXSTI(char& issti, int& unit, std::string& errmes);
/// FLAG = 1 when the framing test is on (repairing).
void VXTLF(int& flag, std::string& errmes);
/// FLAG = 1 and UNIT when answers are being stored (repairing).
void VXSIF(int& flag, int& unit, std::string& errmes);
/// FLAG = framing conversion on, REPORT = conversions reported (repairing).
void VXCLF(int& flag, int& report, std::string& errmes);
/// EHA = "on", "off" or "local" (plain).
void VXEHA(std::string& eha, std::string& errmes);
/// FLAG = 1 when file openings are echoed (plain).
void VXEFO(int& flag, std::string& errmes);
/// FLAG = 1 when creation information is echoed (plain).
void VXECI(int& flag, std::string& errmes);
/// OUTCH = LOG mode; UNIT the LOG unit for 'l' and 'b' (repairing).
void VXLOG(char& outch, int& unit, std::string& errmes);
/// FLAG = 1 when the run is stopping; never fails.
void VXISTP(int& flag);
/// FLAG = 1 and UNIT when a Report file is open (repairing).
void VXRPT(int& flag, int& unit, std::string& errmes);
/// VERSION = the program version, 1 when negative; never fails.
void VXPVI(int& version, std::string& errmes);
/// NAME = the build dialect name ("QUNA", "QUNE", "QUNOR" or "??"); never fails.
void VXCCMP(std::string& name, std::string& errmes);
/// NAME = the program name of positions 31-38, blank-padded; never fails.
void VXPRN(std::string& name);

/// Duplicate headers: ACTION 's' set, 'o' occurrence on UNIT, '?' query, 'm' end-of-run note.
void VXDPHS(char action, char& dupfat, char& dupocc, int unit, std::string& errmes);
/// Delete-at-end files: ACTION "so"/"se" set, "?o"/"?e" query FLAG, UNIT and FNAME.
void VXDFRO(const std::string& action, int& flag, int& unit, std::string& fname,
            std::string& errmes);
/// Warnings count: ACTION "st" sets it to N, "in" adds N, "hm" returns it in N.
void VXWRN(const std::string& action, int& n);
/// Adds one to the warnings count (VXWRN "in" with 1).
void count_warning();
/// UNIT = the temporary LOG file's unit; the LOG must be in mode 'b' (else an internal error of ROUTINE).
bool temporary_log_unit(const std::string& routine, int& unit, std::string& errmes);
