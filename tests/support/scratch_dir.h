// A fresh scratch directory per test: the program writes temporary files
// where it runs, so every test that touches files works in its own folder
// and changes back when it ends.
#pragma once

#include <filesystem>
#include <string>

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  /// The folder's path.
  const std::filesystem::path& path() const { return path_; }
  /// Writes a file under the folder (binary, exactly the bytes given).
  void write(const std::string& name, const std::string& bytes) const;
  /// Reads a whole file under the folder; empty when missing.
  std::string read(const std::string& name) const;
  /// True when a file of that name exists under the folder.
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};
