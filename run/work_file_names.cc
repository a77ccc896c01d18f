// The noted work files: a table that only the run's own thread changes, and
// only with the stop signals blocked, so that their handler, which runs on
// that thread between any two of its steps, finds the table whole. The
// handler only reads it; the table grows as the run makes files, and the
// room for each is had before its file is made.
#include "run/work_file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "run/stop_signals.h"

namespace {

struct NotedFile {
  std::string name;
  FileIdentity id;
};

// Process-wide, as a signal is: the handler reaches nothing else. Never
// destroyed: a signal may still come while the process ends.
std::vector<NotedFile>& noted = *new std::vector<NotedFile>();

}  // namespace

bool name_leads_to_file(const std::string& name, const FileIdentity& id) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && static_cast<std::uintmax_t>(st.st_dev) == id.device &&
         static_cast<std::uintmax_t>(st.st_ino) == id.inode;
}

void make_room_for_work_file() {
  if (noted.size() < noted.capacity()) return;
  // The names move to their new place while no handler can look at them.
  const StopSignalsBlocked blocked;
  noted.reserve(noted.empty() ? 16 : 2 * noted.size());
}

void note_work_file(std::string name, const FileIdentity& id) {
  if (name.empty()) return;
  make_room_for_work_file();
  const StopSignalsBlocked blocked;
  for (NotedFile& file : noted) {
    if (file.name == name) {
      file.id = id;
      return;
    }
  }
  noted.push_back({std::move(name), id});
}

void forget_work_file(std::string_view name) {
  const StopSignalsBlocked blocked;
  std::erase_if(noted, [&](const NotedFile& file) { return file.name == name; });
}

void forget_all_work_files() {
  const StopSignalsBlocked blocked;
  noted.clear();
}

void delete_work_files_now() {
  // A name that another program has given to a file of its own since
  // (removed and made again, or a link put there) keeps that file.
  for (const NotedFile& file : noted) {
    if (name_leads_to_file(file.name, file.id)) ::unlink(file.name.c_str());
  }
}

bool work_file_noted(std::string_view name) {
  return std::ranges::any_of(noted, [&](const NotedFile& file) { return file.name == name; });
}
