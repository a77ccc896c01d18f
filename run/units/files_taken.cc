// What another program did to a file of the run's: the name looked at, and
// the locks on what it leads to asked of the system.
#include "run/units/files_taken.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "run/text/io_status.h"

#if __has_include(<sys/stat.h>) && __has_include(<sys/sysmacros.h>) && __has_include(<fcntl.h>) && \
    __has_include(<unistd.h>)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#define RUD_FILES_TAKEN 1
#endif

#ifdef RUD_FILES_TAKEN

namespace {

// True when a line of the system's list of locks (/proc/locks) is a lock on the file of device
// DEVICE_MAJOR:DEVICE_MINOR and INODE: "1: FLOCK  ADVISORY  WRITE 6023 fe:00:10952793 0 EOF",
// the file being the one word of the form MAJOR:MINOR:INODE (hexadecimal, hexadecimal, decimal).
bool lists_lock_on(const char* line, unsigned device_major, unsigned device_minor, std::uintmax_t inode) {
  for (const char* word = line; *word != '\0';) {
    unsigned major = 0;
    unsigned minor = 0;
    std::uintmax_t number = 0;
    int used = 0;
    if (std::sscanf(word, "%x:%x:%ju%n", &major, &minor, &number, &used) == 3 &&
        (word[used] == ' ' || word[used] == '\n' || word[used] == '\0')) {
      return major == device_major && minor == device_minor && number == inode;
    }
    while (*word != '\0' && *word != ' ') ++word;
    while (*word == ' ') ++word;
  }
  return false;
}

// True when another run or program locks the plain file NAME leads to: a record lock that F_GETLK
// shows, or any lock in the system's list of locks, which also names the whole-file locks (flock)
// that F_GETLK does not see. Only asks: no lock is taken, so that another run between the making
// and the locking of its file never finds it held.
bool locked_by_another(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Not blocking: the name may have come to lead to a pipe since.
  if (const int asking = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); asking >= 0) {
    struct flock asked {};
    asked.l_type = F_WRLCK;
    asked.l_whence = SEEK_SET;
    const bool record_lock = ::fcntl(asking, F_GETLK, &asked) == 0 && asked.l_type != F_UNLCK;
    ::close(asking);
    if (record_lock) return true;
  }
  std::FILE* locks = std::fopen("/proc/locks", "re");
  if (locks == nullptr) return false;
  char line[256];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, locks) != nullptr) {
    found = lists_lock_on(line, major(st.st_dev), minor(st.st_dev), static_cast<std::uintmax_t>(st.st_ino));
  }
  std::fclose(locks);
  return found;
}

}  // namespace

int taken_status(const std::string& name, int removed, int replaced) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return removed;
  return locked_by_another(name) ? kIoHeldByAnotherRun : replaced;
}

bool last_name_other_than(int descriptor, const std::string& own) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
  char path[4096];
  const ssize_t length = ::readlink(link, path, sizeof path - 1);
  if (length <= 0) return false;
  std::string_view last(path, static_cast<std::size_t>(length));
  // The name a file that has none now had last.
  constexpr std::string_view kGone = " (deleted)";
  if (last.ends_with(kGone)) last.remove_suffix(kGone.size());
  const std::size_t slash = own.rfind('/');
  return last.substr(last.rfind('/') + 1) != std::string_view(own).substr(slash == std::string::npos ? 0 : slash + 1);
}

#else

// Without the system's questions: a name that leads to a file was replaced, and no lock is seen.
int taken_status(const std::string& name, int removed, int replaced) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(name, ec)) ? replaced : removed;
}

bool last_name_other_than(int, const std::string&) { return false; }

#endif
