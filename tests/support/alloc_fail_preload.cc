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
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

std::atomic<long long> asked{0};

long long number_from(const char* name) {
  const char* text = std::getenv(name);  // getenv takes no memory
  return text != nullptr && *text != '\0' ? std::atoll(text) : -1LL;
}

// Allocation number `first` (from 0; -1: none) fails, the `spared` after it
// are had, and every later one fails.
bool permitted() {
  static const long long first = number_from("RUD_ALLOCATIONS_LEFT");
  static const long long spared = std::max(number_from("RUD_ALLOCATIONS_SPARED"), 0LL);
  const long long number = asked.fetch_add(1);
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
