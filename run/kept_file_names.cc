// The kept files' table: each entry holds the line that names its file,
// made while memory is had, so that the handler of a late signal writes it
// with write(2) alone. Only the run's own thread changes the table, with the
// stop signals blocked; the handler only reads it.
#include "run/kept_file_names.h"

#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include "run/file_holds.h"
#include "run/file_name_text.h"
#include "run/stop_signals.h"
#include "run/terminal.h"
#include "run/utf8_letters.h"
#include "run/work_file_names.h"

namespace {

struct KeptFile {
  std::string name;
  FileIdentity id;
  const char* label;
  std::string line;  // with its end of line
  // False while the file is a copy that does not yet hold every line (prepare_kept_copy).
  bool in_force;
};

// Process-wide, as a signal is: the handler reaches nothing else. Never
// destroyed: a signal may still come while the process ends.
std::vector<KeptFile>& kept = *new std::vector<KeptFile>();

// How long the lines may wait for room on standard error, all of them (a
// full pipe that nobody reads): the end at once must not wait for a reader.
constexpr std::int64_t kWaitForRoomMs = 1000;

// The entry of the file NAME, made here; false when NAME leads to no file.
bool entry_of(const std::string& name, const char* label, bool in_force, KeptFile& entry) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return false;
  std::string line = " (" + std::string(label) + " '" + name + "'.)";
  show_control_characters(line);
  show_bytes_of_no_letter(line);
  entry = {name, {static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino)}, label,
           std::move(line) + '\n', in_force};
  return true;
}

// Puts ENTRY in the table, in place of an earlier one of its name, with room for it; a file so
// noted in force is no work file any more.
void put_entry(KeptFile&& entry) {
  if (kept.size() == kept.capacity()) {
    // The entries move to their new place while no handler can look at them.
    const StopSignalsBlocked blocked;
    kept.reserve(kept.empty() ? 4 : 2 * kept.size());
  }
  const StopSignalsBlocked blocked;
  if (entry.in_force) forget_work_file(entry.name);
  for (KeptFile& file : kept) {
    if (file.name == entry.name) {
      file = std::move(entry);
      return;
    }
  }
  kept.push_back(std::move(entry));
}

std::int64_t now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

// Writes the SIZE bytes at TEXT to standard error whole, waiting for room until UNTIL_MS (as
// now_ms counts); false when it could not. Only steps a signal handler may take.
bool write_error_bytes(const char* text, std::size_t size, std::int64_t until_ms) {
  while (size > 0) {
    pollfd out{STDERR_FILENO, POLLOUT, 0};
    const std::int64_t left = std::max<std::int64_t>(until_ms - now_ms(), 0);
    const int ready = ::poll(&out, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (out.revents & POLLOUT) == 0) return false;
    const ssize_t put = ::write(STDERR_FILENO, text, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

void note_kept_file(const std::string& name, const char* label) {
  KeptFile entry;
  if (entry_of(name, label, true, entry)) put_entry(std::move(entry));
}

void prepare_kept_copy(const std::string& from, const std::string& to) {
  const auto source = std::ranges::find(kept, from, &KeptFile::name);
  if (source == kept.end() || !work_file_noted(to)) return;
  KeptFile entry;
  if (entry_of(to, source->label, false, entry)) put_entry(std::move(entry));
}

void carry_kept_file(std::string_view to) {
  const auto copy = std::ranges::find(kept, to, &KeptFile::name);
  if (copy == kept.end()) return;
  // In one step for a signal: the copy is kept from when it is no work file.
  const StopSignalsBlocked blocked;
  forget_work_file(to);
  copy->in_force = true;
}

void forget_kept_file(std::string_view name) {
  const StopSignalsBlocked blocked;
  std::erase_if(kept, [&](const KeptFile& file) { return file.name == name; });
}

void forget_all_kept_files() {
  const StopSignalsBlocked blocked;
  kept.clear();
}

void tell_kept_files_now() {
  // A background job on a terminal that stops its writers would stop here, at its end.
  if (kept.empty() || would_stop_process(STDERR_FILENO)) return;
  const std::int64_t until = now_ms() + kWaitForRoomMs;
  for (const KeptFile& file : kept) {
    if (!file.in_force || !name_leads_to_file(file.name, file.id)) continue;
    if (!write_error_bytes(file.line.data(), file.line.size(), until)) return;
  }
}
