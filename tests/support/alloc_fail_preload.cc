// Loaded into the built program by an end-to-end test (LD_PRELOAD), never
// linked into it: once RUD_ALLOCATIONS_LEFT allocations from the C library's
// heap (malloc, calloc, realloc, and operator new through them) have been
// had, the next one fails; of those after it, the first
// RUD_ALLOCATIONS_SPARED (default 0) are had, as with the memory a program
// gives back, and every further one fails, as on a machine whose memory has
// run out for good. Without RUD_ALLOCATIONS_LEFT nothing fails. The file
// RUD_ALLOCATIONS_COUNT (when given) receives the number of allocations
// asked for when the process ends normally, so that a test knows how many a
// run takes.
// RUD_ALLOCATIONS_FROM, when given, names the moment from which the
// allocations are counted (none fails before it): "open:END" as the program
// opens a stream on a file whose name ends with END (its own allocations the
// first counted), "new:END" right after it has made such a file exclusively,
// "rename:END" right after it has renamed a file to, or swapped one with, a
// name that ends with END, and "line:TEXT" right after it has written a
// terminal line that holds TEXT; RUD_ALLOCATIONS_FROM_NTH (default 1) names
// which time that moment comes is the one.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

std::atomic<long long> asked{0};
// The allocations asked for before the moment of RUD_ALLOCATIONS_FROM (-1 until it comes).
std::atomic<long long> before_moment{-1};
// How often the moment of RUD_ALLOCATIONS_FROM has come.
std::atomic<long long> moments{0};

long long number_from(const char* name) {
  const char* text = std::getenv(name);  // getenv takes no memory
  return text != nullptr && *text != '\0' ? std::atoll(text) : -1LL;
}

bool number_from_moment() {
  const char* from = std::getenv("RUD_ALLOCATIONS_FROM");
  return from != nullptr && *from != '\0';
}

// The moment of RUD_ALLOCATIONS_FROM has come once more: from its RUD_ALLOCATIONS_FROM_NTH time
// on, the allocations are counted.
void moment_came() {
  const long long nth = std::max(number_from("RUD_ALLOCATIONS_FROM_NTH"), 1LL);
  if (++moments == nth) before_moment = asked.load();
}

// The text of RUD_ALLOCATIONS_FROM after "KIND:"; empty when it names another kind of moment or
// the moment has come.
std::string_view moment_text(std::string_view kind) {
  const char* from = std::getenv("RUD_ALLOCATIONS_FROM");
  if (from == nullptr || before_moment.load() >= 0) return {};
  const std::string_view at(from);
  const std::size_t colon = at.find(':');
  if (colon == std::string_view::npos || at.substr(0, colon) != kind) return {};
  return at.substr(colon + 1);
}

// The moment of RUD_ALLOCATIONS_FROM is now (KIND "open", "new" or "rename", the file PATH): the
// allocations are counted from here on.
void moment(std::string_view kind, const char* path) {
  const std::string_view end = moment_text(kind);
  if (end.empty() || path == nullptr) return;
  const std::string_view name(path);
  if (name.size() >= end.size() && name.substr(name.size() - end.size()) == end) moment_came();
}

// Allocation number `first` (from 0, or from the moment; -1: none) fails, the `spared` after it
// are had, and every later one fails.
bool permitted() {
  static const long long first = number_from("RUD_ALLOCATIONS_LEFT");
  static const long long spared = std::max(number_from("RUD_ALLOCATIONS_SPARED"), 0LL);
  static const bool from_moment = number_from_moment();
  const long long all = asked.fetch_add(1);
  if (from_moment && before_moment.load() < 0) return true;
  const long long number = from_moment ? all - before_moment.load() : all;
  if (first < 0 || number < first || (number > first && number <= first + spared)) return true;
  errno = ENOMEM;
  return false;
}

__attribute__((destructor)) void tell_count() {
  const char* name = std::getenv("RUD_ALLOCATIONS_COUNT");
  if (name == nullptr || *name == '\0') return;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%lld\n", asked.load());
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!write(fd, text, static_cast<std::size_t>(n));
  close(fd);
}

}  // namespace

extern "C" void* malloc(std::size_t size) { return permitted() ? __libc_malloc(size) : nullptr; }

extern "C" void* calloc(std::size_t count, std::size_t size) {
  return permitted() ? __libc_calloc(count, size) : nullptr;
}

extern "C" void* realloc(void* block, std::size_t size) {
  return permitted() ? __libc_realloc(block, size) : nullptr;
}

extern "C" std::FILE* fopen(const char* path, const char* how) {
  static const auto real = reinterpret_cast<std::FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen"));
  moment("open", path);
  std::FILE* f = real(path, how);
  if (f != nullptr && std::strchr(how, 'x') != nullptr) moment("new", path);
  return f;
}

extern "C" std::FILE* fopen64(const char* path, const char* how) { return fopen(path, how); }

extern "C" int renameat2(int from_at, const char* from, int to_at, const char* to, unsigned int flags) {
  using Renameat2 = int (*)(int, const char*, int, const char*, unsigned int);
  static const auto real = reinterpret_cast<Renameat2>(dlsym(RTLD_NEXT, "renameat2"));
  const int done = real(from_at, from, to_at, to, flags);
  if (done == 0) moment("rename", to);
  return done;
}

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  const int done = real(from, to);
  if (done == 0) moment("rename", to);
  return done;
}

// The terminal's lines are written whole with writev (run/units/terminal.cc).
extern "C" ssize_t writev(int fd, const struct iovec* pieces, int count) {
  using Writev = ssize_t (*)(int, const struct iovec*, int);
  static const auto real = reinterpret_cast<Writev>(dlsym(RTLD_NEXT, "writev"));
  const ssize_t done = real(fd, pieces, count);
  const std::string_view text = moment_text("line");
  for (int k = 0; !text.empty() && k < count; ++k) {
    const std::string_view piece(static_cast<const char*>(pieces[k].iov_base), pieces[k].iov_len);
    if (piece.find(text) != std::string_view::npos) {
      moment_came();
      break;
    }
  }
  return done;
}
