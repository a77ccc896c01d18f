// Text files attached to unit numbers for writing lines.
#include "files/unit_files.h"

#include <cerrno>
#include <cstdio>
#include <map>

namespace {

// Keeps one table of open streams by unit number: attaching adds an entry, writing and naming look
// it up, and detaching closes the stream and removes it.
struct OpenFile {
  std::FILE* stream = nullptr;
  std::string name;
};

std::map<int, OpenFile>& open_files() {
  static std::map<int, OpenFile> files;
  return files;
}

}  // namespace

int attach_text_file(int unit, const std::string& path) {
  // Comes before the open, so a failed open leaves the unit with no file, not its old one.
  detach_unit_file(unit);
  errno = 0;
  std::FILE* stream = std::fopen(path.c_str(), "w");
  if (stream == nullptr) return errno != 0 ? errno : EIO;
  open_files()[unit] = OpenFile{stream, path};
  return 0;
}

int write_unit_line(int unit, std::string_view line) {
  auto it = open_files().find(unit);
  if (it == open_files().end()) return EBADF;
  std::FILE* stream = it->second.stream;
  errno = 0;
  std::size_t written = line.empty() ? 0 : std::fwrite(line.data(), 1, line.size(), stream);
  // Flushing every line lets a buffered write error show in this call's status.
  if (written != line.size() || std::fputc('\n', stream) == EOF || std::fflush(stream) != 0) {
    std::clearerr(stream);
    // EIO stands in when errno stayed 0, since 0 would report success.
    return errno != 0 ? errno : EIO;
  }
  return 0;
}

std::string unit_file_name(int unit) {
  auto it = open_files().find(unit);
  return it == open_files().end() ? std::string() : it->second.name;
}

void detach_unit_file(int unit) {
  auto it = open_files().find(unit);
  if (it == open_files().end()) return;
  std::fclose(it->second.stream);
  open_files().erase(it);
}
