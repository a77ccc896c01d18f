// What every fuzz entry shares: a fresh run state for one input, and the
// checks of an error text and of the guard elements after an array.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "run/state/run_state.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

/// One input's run: a run state of its own (the one before comes back
/// afterwards), the LOG off, the terminal captured, echoes on, and a scratch
/// folder of its own.
struct FuzzRun {
  FuzzRun();
  ~FuzzRun();
  FuzzRun(const FuzzRun&) = delete;
  FuzzRun& operator=(const FuzzRun&) = delete;
  RunState state;
  UseRunState use{state};
  ScratchDir dir;
  RunEnvForTest env;
};

/// A file of the sample, kept as bytes.
struct SampleFile {
  std::string name;
  std::string bytes;
};
/// Every file in the folder DIR, kept as bytes.
std::vector<SampleFile> files_as_bytes(const std::filesystem::path& dir);
/// Lays FILES into the folder DIR, each where no file of its name is yet.
void lay_files(const std::vector<SampleFile>& files, const ScratchDir& dir);

/// A blank error text of the main program's length.
std::string fresh_errmes();
/// "" when ERRMES is blank or begins with 'E' or 'W'; else what is wrong, naming WHO.
std::string error_text_fault(const std::string& who, const std::string& errmes);

/// Elements past the room given to a reader, which it must never touch.
inline constexpr int kGuard = 4;

/// A vector of ROOM elements and kGuard guards, all MARK.
template <typename T>
std::vector<T> guarded(int room, const T& mark) {
  return std::vector<T>(static_cast<std::size_t>(room + kGuard), mark);
}

/// "" when the guards of V (its last kGuard elements) still hold MARK; else a fault naming WHO.
template <typename T>
std::string guard_fault(const std::string& who, const std::vector<T>& v, const T& mark) {
  for (std::size_t k = v.size() - kGuard; k < v.size(); ++k) {
    if (!(v[k] == mark)) return who + " stored past the room it was given";
  }
  return "";
}
