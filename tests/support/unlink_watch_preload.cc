// Loaded into the built program by an end-to-end test (LD_PRELOAD), never
// linked into it: just before the program deletes a file by name (unlink),
// or renames another file over it (rename, renameat2), it asks for the
// file's lock, as another run would, and appends to the file
// RUD_UNLINK_NOTES a line "held NAME" when the lock is still taken, or
// "free NAME" when another run could have taken the file at that moment.
// The first time the program deletes, or renames a file over, a file whose
// name holds RUD_SIGTERM_AT_UNLINK, it gets SIGTERM as the file goes, once,
// as from a user's kill at exactly that moment.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Unlink = int (*)(const char*);

void note(const char* path) {
  const char* notes = std::getenv("RUD_UNLINK_NOTES");
  if (notes == nullptr || *notes == '\0') return;
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  // A lock had here is let go with the descriptor.
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  const std::string line = std::string(free ? "free " : "held ") + path + "\n";
  const int out = open(notes, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (out < 0) return;
  (void)!write(out, line.data(), line.size());
  close(out);
}

// True the first time PATH holds RUD_SIGTERM_AT_UNLINK.
bool signal_here(const char* path) {
  static bool sent = false;
  const char* at = std::getenv("RUD_SIGTERM_AT_UNLINK");
  if (sent || at == nullptr || *at == '\0') return false;
  if (std::string_view(path).find(at) == std::string_view::npos) return false;
  sent = true;
  return true;
}

// Sends the signal when the file PATH, just gone, is the one to signal at.
void signal_if_here(const char* path) {
  if (!signal_here(path)) return;
  // The program's handler runs before the deletion returns.
  const int saved = errno;
  raise(SIGTERM);
  errno = saved;
}

}  // namespace

extern "C" {

int unlink(const char* path) {
  static const auto next = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlink"));
  note(path);
  const int rc = next(path);
  signal_if_here(path);
  return rc;
}

int rename(const char* from, const char* to) {
  static const auto next = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  note(to);
  const int rc = next(from, to);
  signal_if_here(to);
  return rc;
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) {
  static const auto next =
      reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned int)>(dlsym(RTLD_NEXT, "renameat2"));
  note(to);
  const int rc = next(from_folder, from, to_folder, to, flags);
  signal_if_here(to);
  return rc;
}

}  // extern "C"
