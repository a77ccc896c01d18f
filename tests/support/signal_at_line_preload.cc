// Loaded into the built program by an end-to-end test (LD_PRELOAD), never
// linked into it: when the program writes a piece of text that holds
// RUD_SIGTERM_AT, it gets SIGTERM at that moment, once, as from a user's
// kill at exactly that line. The program's own handler runs before the
// write returns; the file RUD_SIGTERM_SEEN (when given) then says whether
// the signal was caught ("caught": the handler has put the default back) or
// not, so that a test knows the signal really came there.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using Fwrite = std::size_t (*)(const void*, std::size_t, std::size_t, std::FILE*);

bool sent = false;

void note_what_happened() {
  const char* seen = std::getenv("RUD_SIGTERM_SEEN");
  if (seen == nullptr) return;
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  const std::string_view text = now.sa_handler == SIG_DFL ? "caught\n" : "still handled\n";
  const int fd = open(seen, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  (void)!write(fd, text.data(), text.size());
  close(fd);
}

}  // namespace

extern "C" std::size_t fwrite(const void* data, std::size_t size, std::size_t count,
                              std::FILE* stream) {
  static const auto next = reinterpret_cast<Fwrite>(dlsym(RTLD_NEXT, "fwrite"));
  const std::size_t done = next(data, size, count, stream);
  const char* at = std::getenv("RUD_SIGTERM_AT");
  if (!sent && at != nullptr && *at != '\0' &&
      std::string_view(static_cast<const char*>(data), size * count).find(at) !=
          std::string_view::npos) {
    sent = true;
    std::raise(SIGTERM);
    note_what_happened();
  }
  return done;
}
