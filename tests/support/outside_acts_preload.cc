// Loaded into the built program by an end-to-end test (LD_PRELOAD), never
// linked into it: it plays another program working in the run's folder at
// one exact moment, so that a race the test needs is certain.
//
// When the program writes a piece of text that holds RUD_ACT_AT (a line it
// prints, on the terminal or a file), the action RUD_ACT is done at that moment, once:
//   "symlink TARGET NAME"  NAME becomes a symbolic link to TARGET (put in its
//                          place in one step, as `mv -T` does);
//   "hardlink TARGET NAME" NAME becomes a second name of TARGET, the same way;
//   "remake NAME SOURCE"   NAME is removed and made again as a copy of SOURCE
//                          (another run's file of that name);
//   "remove NAME"          NAME is removed;
//   "append NAME"          a line is added at the end of NAME;
//   "close FD"             the descriptor FD is closed: given to the program by
//                          the test as the only reader of the pipe that is its
//                          terminal, the pipe's reader has gone (as `head` ends).
// RUD_FLOCK_ENOLCK, when set, makes every flock fail with ENOLCK, as on a
// file system that offers no locks.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool done = false;

std::string word(const std::string& text, int n) {
  std::size_t at = 0;
  for (int k = 0; k < n; ++k) {
    at = text.find(' ', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  const std::size_t end = n == 2 ? std::string::npos : text.find(' ', at);
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void act() {
  const char* what = std::getenv("RUD_ACT");
  if (what == nullptr) return;
  const std::string action(what);
  const std::string kind = word(action, 0);
  const std::string first = word(action, 1);
  const std::string second = word(action, 2);
  if (kind == "remove") {
    unlink(first.c_str());
    return;
  }
  if (kind == "append") {
    const int to = open(first.c_str(), O_WRONLY | O_APPEND);
    static constexpr char kLine[] = "another program's line\n";
    if (to >= 0) (void)!write(to, kLine, sizeof kLine - 1);
    close(to);
    return;
  }
  if (kind == "close") {
    close(std::atoi(first.c_str()));
    return;
  }
  if (kind == "remake") {
    unlink(first.c_str());
    const int from = open(second.c_str(), O_RDONLY);
    const int to = open(first.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buffer[65536];
    for (ssize_t got = 0; from >= 0 && to >= 0 && (got = read(from, buffer, sizeof buffer)) > 0;) {
      (void)!write(to, buffer, static_cast<std::size_t>(got));
    }
    close(from);
    close(to);
    return;
  }
  const std::string temporary = second + ".outside";
  unlink(temporary.c_str());
  const int made = kind == "symlink" ? symlink(first.c_str(), temporary.c_str())
                                     : link(first.c_str(), temporary.c_str());
  if (made == 0) rename(temporary.c_str(), second.c_str());
}

void after_text(std::string_view text) {
  const char* at = std::getenv("RUD_ACT_AT");
  if (done || at == nullptr || *at == '\0' || text.find(at) == std::string_view::npos) return;
  done = true;
  const int saved = errno;
  act();
  errno = saved;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

std::size_t fwrite(const void* data, std::size_t size, std::size_t count, std::FILE* stream) {
  static const auto real = next<std::size_t (*)(const void*, std::size_t, std::size_t, std::FILE*)>("fwrite");
  const std::size_t written = real(data, size, count, stream);
  after_text(std::string_view(static_cast<const char*>(data), size * count));
  return written;
}

ssize_t writev(int fd, const struct iovec* pieces, int count) {
  static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  const ssize_t written = real(fd, pieces, count);
  for (int k = 0; k < count; ++k) {
    after_text(std::string_view(static_cast<const char*>(pieces[k].iov_base), pieces[k].iov_len));
  }
  return written;
}

int flock(int fd, int operation) {
  static const auto real = next<int (*)(int, int)>("flock");
  if (std::getenv("RUD_FLOCK_ENOLCK") != nullptr) {
    errno = ENOLCK;
    return -1;
  }
  return real(fd, operation);
}

}  // extern "C"
