// Loaded into the built program by an end-to-end test (LD_PRELOAD), never
// linked into it: just before the program deletes a file by name (unlink),
// it asks for the file's lock, as another run would, and appends to the
// file RUD_UNLINK_NOTES a line "held NAME" when the lock is still taken, or
// "free NAME" when another run could have taken the file at that moment.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

}  // namespace

extern "C" int unlink(const char* path) {
  static const auto next = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlink"));
  note(path);
  return next(path);
}
