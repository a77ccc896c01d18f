// The run-control store: the run-control string VXRCON (128 one-letter
// settings) and the 50 run-control integers, one struct with one accessor,
// and the setters and getters that touch the store alone and never fail.
// The checking and repairing ones, which report a fault, are in
// run/run_control.h.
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
inline constexpr int kDialect = 27;            // two letters, the build dialect's code
inline constexpr int kProgramName = 31;        // eight letters, the program's name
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

/// The run is stopping (1) or not.
void VXSSTP(int flag);
/// A write error has been seen (1) or not.
void VXSWER(int flag, std::string& errmes);
/// FLAG = 1 when the run is stopping; never fails.
void VXISTP(int& flag);
/// The build dialect whose code positions 27-28 hold ("QUNA", "QUNE", "QUNOR"; "??" when none).
const char* build_dialect();
/// Warnings count: ACTION "st" sets it to N, "in" adds N, "hm" returns it in N.
void VXWRN(const std::string& action, int& n);
/// Adds one to the warnings count (VXWRN "in" with 1).
void count_warning();
