// Loaded into the built program by an end-to-end test (LD_PRELOAD), never
// linked into it: it plays another program working in the run's folder at
// one exact moment, so that a race the test needs is certain.
//
// RUD_ACT is done once, at the moment RUD_ACT_AT names:
//   TEXT            when the program writes a piece of text that holds TEXT (a
//                   line it prints, on the terminal or a file);
//   "making:END"    right before the program makes a file exclusively whose
//                   name ends with END: it has found the name free;
//   "new:END"       right as the program makes a file exclusively whose name
//                   ends with END: the file is there, not yet locked by the run;
//   "made:END"      right after the program has made such a file (and closed
//                   the stream it made it with);
//   "unlink:END"    right before the program deletes such a file, or renames
//                   another file over it;
//   "left:END"      right after such a file has left its name that way;
//   "resolved:N"    right after the program has resolved its Nth name through
//                   its links (realpath), as it does where it checks a name
//                   against its other files.
// RUD_ACT2 is done once at RUD_ACT2_AT, a later moment named the same way,
// and RUD_ACT3 at RUD_ACT3_AT after that.
// An act is one or more actions separated by "; ", in which "@" stands for
// the name of the file that fired the first moment:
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
//   "take NAME"            another run takes NAME as it would for a new file:
//                          makes it exclusively and locks it (kept until the
//                          process ends); nothing when the name is taken;
//   "lock NAME"            another program locks the file NAME as it is
//                          (kept until the process ends);
//   "trysymlink TARGET NAME" NAME is made a symbolic link to TARGET where it
//                          is free, as another user who keeps trying to take
//                          the name does; nothing when it is taken;
//   "readonly NAME"        the folder NAME is made read-only (mode 0555), as
//                          its owner does with chmod (the program must run as
//                          that owner, and not as the superuser, whom no mode
//                          stops);
//   "signal N"             the program gets the signal numbered N, as from a
//                          user's kill at that moment.
// RUD_COUNT_NOTE names a file that gets, as the program ends, what it did
// after the first act: "made M" (files made exclusively) and "resolved R"
// (names resolved through their links, realpath), so that a test sees how
// far a program went on after a signal without looking at a clock.
// RUD_FLOCK_ENOLCK, when set, makes every flock fail with ENOLCK, as on a
// file system that offers no locks. RUD_REFUSE_OPEN=END makes the program's
// own opens (open, not fopen) of a file whose name ends with END fail with
// EACCES, as for another user's file that this user may not read or write.
// RUD_EXCHANGE_FAILS=N makes every swap of two names (renameat2 with
// RENAME_EXCHANGE) fail with the error number N, as on a file system that
// cannot swap names (EINVAL on most).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The acts done so far (0 to 3), and the name that fired the first;
// while an act is done, its own calls are no moments.
int acts_done = 0;
bool acting = false;
// The stream the program made its last file with, until it closes it.
std::FILE* made_stream = nullptr;
std::string made_name;
std::string fired_by;
// What the program did after the first act (RUD_COUNT_NOTE).
long made_after = 0;
long resolved_after = 0;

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

std::string with_name(std::string text) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + fired_by.size())) {
    text.replace(at, 1, fired_by);
  }
  return text;
}

void take(const std::string& name) {
  const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) close(fd);
}

void act_one(const std::string& action) {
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
  if (kind == "take") {
    take(first);
    return;
  }
  if (kind == "lock") {
    const int fd = open(first.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) close(fd);
    return;
  }
  if (kind == "readonly") {
    chmod(first.c_str(), 0555);
    return;
  }
  if (kind == "signal") {
    kill(getpid(), std::atoi(first.c_str()));
    return;
  }
  if (kind == "trysymlink") {
    (void)!symlink(first.c_str(), second.c_str());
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

void act(const char* what) {
  if (what == nullptr) return;
  const std::string actions = with_name(what);
  for (std::size_t at = 0; at <= actions.size();) {
    std::size_t end = actions.find("; ", at);
    if (end == std::string::npos) end = actions.size();
    act_one(actions.substr(at, end - at));
    at = end + 2;
  }
}

bool ends_with(std::string_view text, std::string_view end) {
  return !end.empty() && text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// True when MOMENT (the value of RUD_ACT_AT or RUD_ACT2_AT) is now: text TEXT
// written, or the file NAME made, about to leave its name or gone from it
// (KIND "making", "new", "made", "unlink" or "left").
bool is_now(const char* moment, std::string_view kind, std::string_view text) {
  if (moment == nullptr || *moment == '\0') return false;
  const std::string_view at(moment);
  const std::size_t colon = at.find(':');
  const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : at.substr(0, colon);
  const bool named = prefix == "making" || prefix == "new" || prefix == "made" || prefix == "unlink" ||
                     prefix == "left" || prefix == "resolved";
  if (!named) return kind.empty() && text.find(at) != std::string_view::npos;
  return at.substr(0, colon) == kind && ends_with(text, at.substr(colon + 1));
}

void moment(std::string_view kind, std::string_view text) {
  if (acting || acts_done == 3) return;
  acting = true;
  const int saved = errno;
  static const char* const kMoments[] = {"RUD_ACT_AT", "RUD_ACT2_AT", "RUD_ACT3_AT"};
  static const char* const kActs[] = {"RUD_ACT", "RUD_ACT2", "RUD_ACT3"};
  if (is_now(std::getenv(kMoments[acts_done]), kind, text)) {
    if (acts_done == 0) fired_by = std::string(text);
    act(std::getenv(kActs[acts_done]));
    ++acts_done;
  }
  errno = saved;
  acting = false;
}

// What the program did after the first act, into the file RUD_COUNT_NOTE names, as it ends.
__attribute__((destructor)) void note_counts() {
  const char* note = std::getenv("RUD_COUNT_NOTE");
  if (note == nullptr || *note == '\0') return;
  std::FILE* out = std::fopen(note, "w");
  if (out == nullptr) return;
  std::fprintf(out, "made %ld\nresolved %ld\n", made_after, resolved_after);
  std::fclose(out);
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool refused(const char* path) {
  const char* end = std::getenv("RUD_REFUSE_OPEN");
  if (path == nullptr || end == nullptr || !ends_with(path, end)) return false;
  errno = EACCES;
  return true;
}

int mode_of(int flags, va_list pieces) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(pieces, int) : 0;
}

}  // namespace

extern "C" {

std::size_t fwrite(const void* data, std::size_t size, std::size_t count, std::FILE* stream) {
  static const auto real = next<std::size_t (*)(const void*, std::size_t, std::size_t, std::FILE*)>("fwrite");
  const std::size_t written = real(data, size, count, stream);
  moment("", std::string_view(static_cast<const char*>(data), size * count));
  return written;
}

ssize_t writev(int fd, const struct iovec* pieces, int count) {
  static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  const ssize_t written = real(fd, pieces, count);
  for (int k = 0; k < count; ++k) {
    moment("", std::string_view(static_cast<const char*>(pieces[k].iov_base), pieces[k].iov_len));
  }
  return written;
}

// A file made exclusively is made once the program has closed the stream
// it made it with (having locked it and checked its name meanwhile).
std::FILE* fopen(const char* path, const char* how) {
  static const auto real = next<std::FILE* (*)(const char*, const char*)>("fopen");
  const bool exclusive = std::strchr(how, 'x') != nullptr;
  if (exclusive) moment("making", path);
  std::FILE* f = real(path, how);
  if (f != nullptr && exclusive && acts_done > 0 && !acting) ++made_after;
  if (f != nullptr && exclusive) {
    made_stream = f;
    made_name = path;
    moment("new", made_name);
  }
  return f;
}

int fclose(std::FILE* stream) {
  static const auto real = next<int (*)(std::FILE*)>("fclose");
  const bool made = stream != nullptr && stream == made_stream;
  const int closed = real(stream);
  if (made) {
    made_stream = nullptr;
    moment("made", made_name);
  }
  return closed;
}

std::FILE* fopen64(const char* path, const char* how) { return fopen(path, how); }

int unlink(const char* path) {
  static const auto real = next<int (*)(const char*)>("unlink");
  moment("unlink", path);
  const int done = real(path);
  if (done == 0) moment("left", path);
  return done;
}

int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  moment("unlink", to);
  const int done = real(from, to);
  if (done == 0) moment("left", to);
  return done;
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) {
  static const auto real = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  const char* swap_fails = std::getenv("RUD_EXCHANGE_FAILS");
  if (swap_fails != nullptr && (flags & RENAME_EXCHANGE) != 0) {
    errno = std::atoi(swap_fails);
    return -1;
  }
  moment("unlink", to);
  const int done = real(from_folder, from, to_folder, to, flags);
  if (done == 0) moment("left", to);
  return done;
}

int open(const char* path, int flags, ...) {
  static const auto real = next<int (*)(const char*, int, ...)>("open");
  va_list pieces;
  va_start(pieces, flags);
  const int mode = mode_of(flags, pieces);
  va_end(pieces);
  return refused(path) ? -1 : real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list pieces;
  va_start(pieces, flags);
  const int mode = mode_of(flags, pieces);
  va_end(pieces);
  return open(path, flags, mode);
}

char* realpath(const char* path, char* resolved) {
  static const auto real = next<char* (*)(const char*, char*)>("realpath");
  static long resolved_so_far = 0;
  if (acts_done > 0 && !acting) ++resolved_after;
  char* done = real(path, resolved);
  if (!acting) moment("resolved", std::to_string(++resolved_so_far));
  return done;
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
