// A fresh scratch directory per test: the program writes temporary files
// where it runs, so every test that touches files works in its own folder
// and changes back when it ends. Every scratch folder under one temporary
// folder has a path of the same length: what a run writes of its folder's
// path, and where its allocations fall, do not change from one test to the
// next.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

class ScratchDir {
 public:
  /// A folder under the temporary folder (TMPDIR, else /tmp).
  ScratchDir();
  /// A folder whose path is at most LONGEST bytes long, for a test whose names of files in it
  /// must fit a field (a Command-file line, a file statement's name): under TMPDIR when that
  /// leaves the room, else under /tmp. (Under a long TMPDIR the path can still be longer: the
  /// test's own checks then say so.)
  explicit ScratchDir(std::size_t longest);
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
  void make_under(const std::filesystem::path& base);

  std::filesystem::path path_;
  std::filesystem::path previous_;
};
