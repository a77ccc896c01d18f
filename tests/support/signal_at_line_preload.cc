// Loaded into the built program by an end-to-end test (LD_PRELOAD), never
// linked into it. It sees the program's output line by line: each line it
// writes to the terminal (standard output or error) or to a file, whatever
// call hands it on (writev, write, fwrite, fputs, fputc, putc, puts,
// putchar) and in however many pieces (a terminal line's text and its end,
// the last words' pieces), is one line, seen once its end is written; the
// texts looked for are at most 256 bytes long.
// When the program writes a line that holds RUD_SIGTERM_AT (to the terminal
// or a file, whichever comes first; or the Nth such line,
// RUD_SIGTERM_AT_NTH=N, as when a line is copied), it gets a signal at that
// moment, once, as from a user's kill at exactly that line: SIGTERM, or the
// signal numbered RUD_SIGNAL. The program's own handler runs before the
// write that ended the line returns; the file RUD_SIGTERM_SEEN (when given)
// then says whether the signal was caught ("caught": the program's handler
// took it) or not, so that a test knows the signal really came there.
// RUD_SIGNAL_AGAIN_MS sends the same signal once more that many
// milliseconds after the program's handler has taken the first, while the
// program goes on (a second kill, Ctrl-C pressed twice).
// When the program writes a line that holds RUD_PAUSE_AT (to the terminal
// or a file, whichever comes first; or the Nth such line,
// RUD_PAUSE_AT_NTH=N), it is held there, after the signal of the same line
// if any, for RUD_PAUSE_MS milliseconds, as a run whose stop takes that
// long; with RUD_PAUSE_UNTIL_UNREAD set, only until its standard output (a
// pipe) has no reader left; with RUD_PAUSE_UNTIL_AGAIN set, only until the
// second signal has been sent, so that it comes during the pause however
// slowly the machine runs.
// The settings below act on writes, not lines. When the program writes
// text that holds RUD_FILL_AT through a stream, its standard output (a pipe
// nobody reads) is first
// filled to the brim, as a full pipe; RUD_FILL_BEFORE_AT does the same
// just before the first write of text that holds it (to the terminal, a
// file, or either of them first), so that the terminal's copy of that text
// waits for room, and RUD_FILLED_NOTE names a file that then gets "filled".
// RUD_SIGNAL_TIME names a file that gets the moment of the first signal
// (monotonic clock, ns). From the first write of text that holds
// RUD_FULL_FROM to standard output on, standard output takes nothing
// (ENOSPC), as a terminal output to a disk that has filled up; the first
// write of text that holds RUD_FAIL_ONCE_AT through a stream (a file's line)
// fails once the same way, as on a disk full for a moment, and the first write of
// text that holds RUD_OUTPUT_FAIL_ONCE_AT to standard output likewise (the terminal
// redirected to such a disk). RUD_FAIL_BYTE_OF=END with RUD_FAIL_BYTE=N: the write through
// a stream that would put byte N (from 0) of all that the program writes through streams to files
// whose names end with END, counted together in the order written, fails once at that byte (the
// bytes before it are written), as on a disk full for a moment. RUD_PEAK_NOTE names
// a file that gets, as the program ends, the most memory it held (VmHWM, in
// KiB): its own, without what its parent held when it forked, which the
// system's count for an ended child (ru_maxrss) takes in.
// RUD_WAIT_NOTE names a file that gets, in order, what a test needs to see
// how long the program waits for room once stopped, by its own clock rather
// than the test's: "stop B" and "taken E" around each run of the program's
// handler of the signal RUD_SIGNAL (monotonic clock, ns), and "wake W" for
// each moment at which the program sets its wake timer off (timer_settime
// with an absolute time). RUD_WAKE_HELD keeps that timer from being set off,
// so that a wait for room lasts until a reader makes room, however slowly
// the test's reader comes back.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace {

using Fwrite = std::size_t (*)(const void*, std::size_t, std::size_t, std::FILE*);

bool sent = false;
int signal_lines_at = 0;  // the lines so far that hold RUD_SIGTERM_AT
bool paused = false;
int pause_lines_at = 0;  // the lines so far that hold RUD_PAUSE_AT
bool filled = false;
bool filled_before = false;
bool output_full = false;
bool failed_once = false;
bool byte_failed = false;
// The bytes written so far to the files that RUD_FAIL_BYTE_OF names.
long long bytes_of_named = 0;
bool output_failed_once = false;

// The system's write: this library's own writes never pass through its write below.
ssize_t real_write(int fd, const void* data, std::size_t bytes) {
  using Write = ssize_t (*)(int, const void*, std::size_t);
  static const auto next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  return next(fd, data, bytes);
}

int env_number(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : otherwise;
}

bool holds(const void* data, std::size_t bytes, const char* variable) {
  const char* at = std::getenv(variable);
  return at != nullptr && *at != '\0' &&
         std::string_view(static_cast<const char*>(data), bytes).find(at) != std::string_view::npos;
}

// Sleeps MS milliseconds, whatever signals come meanwhile.
void sleep_ms(int ms) {
  timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0) {
  }
}

// Writes TEXT into the file named by the variable NAME, when given.
void note_in(const char* name, std::string_view text) {
  const char* path = std::getenv(name);
  if (path == nullptr) return;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  (void)!real_write(fd, text.data(), text.size());
  close(fd);
}

void note_what_happened(int number) {
  struct sigaction now {};
  sigaction(number, nullptr, &now);
  sigset_t pending;
  sigpending(&pending);
  const bool caught = now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN &&
                      sigismember(&pending, number) == 0;
  note_in("RUD_SIGTERM_SEEN", caught ? "caught\n" : "still handled\n");
}

// Fills the pipe on standard output until it takes not one byte more, through a description of
// its own that does not wait.
void fill_output() {
  const int fd = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK);
  if (fd < 0) return;
  const std::string filler(4096, '.');
  while (real_write(fd, filler.data(), filler.size()) > 0) {
  }
  while (real_write(fd, filler.data(), 1) > 0) {
  }
  close(fd);
}

// Holds the program until its standard output has no reader, or MS milliseconds have passed.
void pause_until_unread(int ms) {
  pollfd out{1, 0, 0};
  while (poll(&out, 1, ms) < 0) {
  }
}

struct Again {
  int number;
  int ms;
};

// Set once the second signal has been sent.
std::atomic<bool> sent_again{false};

void* send_again(void* what) {
  const Again again = *static_cast<Again*>(what);
  sleep_ms(again.ms);
  kill(getpid(), again.number);
  sent_again = true;
  return nullptr;
}

// Holds the program until the second signal has been sent, or MS milliseconds have passed.
void pause_until_sent_again(int ms) {
  for (int waited = 0; !sent_again && waited < ms; ++waited) sleep_ms(1);
}

// Fills standard output before the first write of text that holds RUD_FILL_BEFORE_AT.
void fill_before(const void* data, std::size_t bytes) {
  if (filled_before || !holds(data, bytes, "RUD_FILL_BEFORE_AT")) return;
  filled_before = true;
  fill_output();
  note_in("RUD_FILLED_NOTE", "filled\n");
}

// True when the write of BYTES at DATA to FD finds standard output full, for good or once.
bool output_is_full(int fd, const void* data, std::size_t bytes) {
  if (fd == STDOUT_FILENO && !output_full) output_full = holds(data, bytes, "RUD_FULL_FROM");
  if (fd == STDOUT_FILENO && !output_full && !output_failed_once &&
      holds(data, bytes, "RUD_OUTPUT_FAIL_ONCE_AT")) {
    output_failed_once = true;
    errno = ENOSPC;
    return true;
  }
  if (fd != STDOUT_FILENO || !output_full) return false;
  errno = ENOSPC;
  return true;
}

// LINES lines that hold RUD_PAUSE_AT have just been written: the program is held at the Nth.
void pause_at_lines(int lines) {
  if (paused || lines == 0) return;
  pause_lines_at += lines;
  if (pause_lines_at < env_number("RUD_PAUSE_AT_NTH", 1)) return;
  paused = true;
  if (std::getenv("RUD_PAUSE_UNTIL_UNREAD") != nullptr) {
    pause_until_unread(env_number("RUD_PAUSE_MS", 0));
  } else if (std::getenv("RUD_PAUSE_UNTIL_AGAIN") != nullptr) {
    pause_until_sent_again(env_number("RUD_PAUSE_MS", 0));
  } else {
    sleep_ms(env_number("RUD_PAUSE_MS", 0));
  }
}

// What RUD_WAIT_NOTE and RUD_WAKE_HELD ask for, read before the program
// starts: the handler and the timer below must not call getenv or dlsym.
const char* wait_note = nullptr;
bool wake_held = false;
using Handler = void (*)(int);
using Sigaction = int (*)(int, const struct sigaction*, struct sigaction*);
using TimerSettime = int (*)(timer_t, int, const itimerspec*, itimerspec*);
using Close = int (*)(int);
Sigaction real_sigaction = nullptr;
TimerSettime real_timer_settime = nullptr;
// (The notes of the handler close their files through this library's close.)
Close real_close = nullptr;
// The program's own handler of the signal RUD_SIGNAL, which noting_handler runs.
int noted_signal = SIGTERM;
Handler program_handler = nullptr;

// The system's calls, found before the program's first signal.
void find_real_calls() {
  if (real_sigaction == nullptr) real_sigaction = reinterpret_cast<Sigaction>(dlsym(RTLD_NEXT, "sigaction"));
  if (real_timer_settime == nullptr) {
    real_timer_settime = reinterpret_cast<TimerSettime>(dlsym(RTLD_NEXT, "timer_settime"));
  }
  if (real_close == nullptr) real_close = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "close"));
}

__attribute__((constructor)) void read_settings() {
  find_real_calls();
  const char* note = std::getenv("RUD_WAIT_NOTE");
  wait_note = note != nullptr && *note != '\0' ? note : nullptr;
  wake_held = std::getenv("RUD_WAKE_HELD") != nullptr;
  noted_signal = env_number("RUD_SIGNAL", SIGTERM);
}

// Adds the line "WHAT N" to the file RUD_WAIT_NOTE names: only steps a signal handler may take.
void note_line(const char* what, std::int64_t n) {
  if (wait_note == nullptr) return;
  char line[64];
  std::size_t at = 0;
  for (; what[at] != '\0'; ++at) line[at] = what[at];
  line[at++] = ' ';
  char digits[24];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) line[at++] = digits[--count];
  line[at++] = '\n';
  const int fd = open(wait_note, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return;
  (void)!real_write(fd, line, at);
  close(fd);
}

std::int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

extern "C" void noting_handler(int number) {
  const int saved = errno;
  note_line("stop", monotonic_ns());
  errno = saved;
  program_handler(number);
  const int after = errno;
  note_line("taken", monotonic_ns());
  errno = after;
}

// The program's own peak memory, into the file RUD_PEAK_NOTE names, as it ends.
__attribute__((destructor)) void note_peak() {
  if (std::getenv("RUD_PEAK_NOTE") == nullptr) return;
  char status[8192];
  const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  const ssize_t got = read(fd, status, sizeof status);
  close(fd);
  if (got <= 0) return;
  const std::string_view text(status, static_cast<std::size_t>(got));
  const std::size_t at = text.find("VmHWM:");
  if (at == std::string_view::npos) return;
  const long long kib = std::atoll(std::string(text.substr(at + 6, 32)).c_str());
  note_in("RUD_PEAK_NOTE", std::to_string(kib) + "\n");
}

// True when STREAM's file has a name that ends with TEXT.
bool named_with_end(std::FILE* stream, std::string_view end) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(stream));
  char path[4096];
  const ssize_t length = readlink(link, path, sizeof path);
  return length > 0 && std::string_view(path, static_cast<std::size_t>(length)).ends_with(end);
}

// How many of the BYTES to write to STREAM come before the byte that RUD_FAIL_BYTE names, when
// they hold it (the write fails there); BYTES otherwise.
std::size_t bytes_before_failure(std::FILE* stream, std::size_t bytes) {
  const char* end = std::getenv("RUD_FAIL_BYTE_OF");
  if (byte_failed || end == nullptr || *end == '\0' || !named_with_end(stream, end)) return bytes;
  const long long at = std::atoll(std::getenv("RUD_FAIL_BYTE") == nullptr ? "0" : std::getenv("RUD_FAIL_BYTE"));
  const long long from = bytes_of_named;
  bytes_of_named += static_cast<long long>(bytes);
  if (at < from || at >= bytes_of_named) return bytes;
  byte_failed = true;
  bytes_of_named = at;
  return static_cast<std::size_t>(at - from);
}

// LINES lines that hold RUD_SIGTERM_AT have just been written: the program gets its signal at
// the Nth.
void signal_at_lines(int lines) {
  if (sent || lines == 0) return;
  signal_lines_at += lines;
  if (signal_lines_at < env_number("RUD_SIGTERM_AT_NTH", 1)) return;
  sent = true;
  const int number = env_number("RUD_SIGNAL", SIGTERM);
  const int again_ms = env_number("RUD_SIGNAL_AGAIN_MS", -1);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  note_in("RUD_SIGNAL_TIME", std::to_string(std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec));
  std::raise(number);
  note_what_happened(number);
  // The second counts from when the first was taken, not from whenever this thread runs.
  if (again_ms >= 0) {
    // The thread keeps the signals away from itself: the program's own thread takes them.
    static Again again;
    again = {number, again_ms};
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    pthread_t thread;
    if (pthread_create(&thread, nullptr, send_again, &again) == 0) pthread_detach(thread);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
}

// The texts that lines are looked at for.
enum Watched { kSignalText, kPauseText, kWatched };
constexpr const char* kWatchedVariables[kWatched] = {"RUD_SIGTERM_AT", "RUD_PAUSE_AT"};
// The last bytes of a line kept while it is written: a text looked for may begin in one piece
// and end in a later one.
constexpr std::size_t kTailBytes = 256;
// The descriptors whose line so far is kept at one time (files with a line under way).
constexpr int kLinesUnderWay = 256;

// The line under way on one file descriptor: what it holds so far of the texts looked for, and
// its last bytes. Kept without taking memory: the program may be short of it.
struct LineSoFar {
  int fd = -1;  // -1: free
  bool holds[kWatched] = {};
  std::size_t tail_size = 0;
  char tail[kTailBytes];

  bool empty() const { return tail_size == 0 && !holds[kSignalText] && !holds[kPauseText]; }
};

LineSoFar lines_so_far[kLinesUnderWay];

// The lines that a write ended, by the text they hold.
struct LinesSeen {
  int with[kWatched] = {};
};

// The line under way on FD, made when there is none and room for it; nullptr otherwise.
LineSoFar* line_under_way(int fd, bool make) {
  LineSoFar* free = nullptr;
  for (LineSoFar& line : lines_so_far) {
    if (line.fd == fd) return &line;
    if (free == nullptr && line.fd < 0) free = &line;
  }
  if (!make || free == nullptr) return nullptr;
  free->fd = fd;
  return free;
}

// True when a line whose bytes so far end with TAIL holds TEXT once PIECE follows them: TEXT
// in PIECE, or begun in TAIL and ended in PIECE.
bool holds_after(std::string_view tail, std::string_view piece, std::string_view text) {
  if (piece.find(text) != std::string_view::npos) return true;
  for (std::size_t begun = 1; begun < text.size(); ++begun) {
    if (tail.ends_with(text.substr(0, begun)) && piece.starts_with(text.substr(begun))) return true;
  }
  return false;
}

// PIECE follows the bytes of LINE so far: its tail keeps the last of them.
void keep_tail(LineSoFar& line, std::string_view piece) {
  if (piece.size() >= kTailBytes) {
    std::memcpy(line.tail, piece.data() + piece.size() - kTailBytes, kTailBytes);
    line.tail_size = kTailBytes;
    return;
  }
  const std::size_t kept = std::min(line.tail_size, kTailBytes - piece.size());
  std::memmove(line.tail, line.tail + line.tail_size - kept, kept);
  std::memcpy(line.tail + kept, piece.data(), piece.size());
  line.tail_size = kept + piece.size();
}

// The BYTES at DATA have been written to FD: the lines they end, counted by the texts they hold
// (into SEEN), and the line they leave under way kept.
void see_lines(int fd, const char* data, std::size_t bytes, LinesSeen& seen) {
  std::string_view texts[kWatched];
  bool looked_for = false;
  for (int k = 0; k < kWatched; ++k) {
    const char* text = std::getenv(kWatchedVariables[k]);
    texts[k] = text != nullptr ? std::string_view(text) : std::string_view();
    looked_for = looked_for || !texts[k].empty();
  }
  if (!looked_for || bytes == 0) return;
  // With no room to keep a line under way, each write is taken as whole lines.
  LineSoFar unkept;
  LineSoFar* line = line_under_way(fd, true);
  if (line == nullptr) line = &unkept;
  std::string_view rest(data, bytes);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view piece = rest.substr(0, end);
    for (int k = 0; k < kWatched; ++k) {
      if (!texts[k].empty() && !line->holds[k]) {
        line->holds[k] = holds_after(std::string_view(line->tail, line->tail_size), piece, texts[k]);
      }
    }
    if (end == std::string_view::npos) {
      keep_tail(*line, piece);
      break;
    }
    for (int k = 0; k < kWatched; ++k) {
      if (line->holds[k]) ++seen.with[k];
      line->holds[k] = false;
    }
    line->tail_size = 0;
    rest.remove_prefix(end + 1);
  }
  if (line->empty()) line->fd = -1;
}

// FD is closed: a line it left under way is no line of the next file on that number.
void forget_line(int fd) {
  if (LineSoFar* line = line_under_way(fd, false); line != nullptr) {
    line->fd = -1;
    line->tail_size = 0;
    for (bool& holds : line->holds) holds = false;
  }
}

// What SEEN counts has just been written: the signal and the pause of its lines come now.
void act_on(const LinesSeen& seen) {
  const int status = errno;
  signal_at_lines(seen.with[kSignalText]);
  pause_at_lines(seen.with[kPauseText]);
  errno = status;
}

// The BYTES at DATA have been written to FD.
void written(int fd, const void* data, std::size_t bytes) {
  LinesSeen seen;
  see_lines(fd, static_cast<const char*>(data), bytes, seen);
  act_on(seen);
}

// The C library's own NAME, which this library's stands before.
template <typename Call>
Call next_call(const char* name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

// A character written to STREAM by NEXT (fputc, putc).
int put_character(int (*next)(int, std::FILE*), int c, std::FILE* stream) {
  const int done = next(c, stream);
  const char byte = static_cast<char>(done);
  if (done != EOF) written(fileno(stream), &byte, 1);
  return done;
}

}  // namespace

extern "C" std::size_t fwrite(const void* data, std::size_t size, std::size_t count,
                              std::FILE* stream) {
  static const auto next = next_call<Fwrite>("fwrite");
  fill_before(data, size * count);
  if (!failed_once && holds(data, size * count, "RUD_FAIL_ONCE_AT")) {
    failed_once = true;
    errno = ENOSPC;
    return 0;
  }
  if (size == 1) {
    const std::size_t before = bytes_before_failure(stream, count);
    if (before < count) {
      const std::size_t put = before == 0 ? 0 : next(data, 1, before, stream);
      errno = ENOSPC;
      return put;
    }
  }
  const std::size_t done = next(data, size, count, stream);
  if (!filled && holds(data, size * count, "RUD_FILL_AT")) {
    filled = true;
    fill_output();
  }
  written(fileno(stream), data, size * done);
  return done;
}

extern "C" int fputs(const char* text, std::FILE* stream) {
  static const auto next = next_call<int (*)(const char*, std::FILE*)>("fputs");
  const int done = next(text, stream);
  if (done != EOF) written(fileno(stream), text, std::strlen(text));
  return done;
}

extern "C" int puts(const char* text) {
  static const auto next = next_call<int (*)(const char*)>("puts");
  const int done = next(text);
  if (done != EOF) {
    LinesSeen seen;
    see_lines(STDOUT_FILENO, text, std::strlen(text), seen);
    see_lines(STDOUT_FILENO, "\n", 1, seen);
    act_on(seen);
  }
  return done;
}

extern "C" int fputc(int c, std::FILE* stream) {
  static const auto next = next_call<int (*)(int, std::FILE*)>("fputc");
  return put_character(next, c, stream);
}

extern "C" int putc(int c, std::FILE* stream) {
  static const auto next = next_call<int (*)(int, std::FILE*)>("putc");
  return put_character(next, c, stream);
}

extern "C" int putchar(int c) {
  static const auto next = next_call<int (*)(int, std::FILE*)>("putc");
  return put_character(next, c, stdout);
}

extern "C" ssize_t writev(int fd, const struct iovec* pieces, int count) {
  using Writev = ssize_t (*)(int, const struct iovec*, int);
  static const auto next = next_call<Writev>("writev");
  for (int k = 0; k < count; ++k) {
    fill_before(pieces[k].iov_base, pieces[k].iov_len);
    if (output_is_full(fd, pieces[k].iov_base, pieces[k].iov_len)) return -1;
  }
  const ssize_t done = next(fd, pieces, count);
  // Only the bytes written: a line cut short is seen once the rest of it is.
  LinesSeen seen;
  std::size_t left = done > 0 ? static_cast<std::size_t>(done) : 0;
  for (int k = 0; k < count && left > 0; ++k) {
    const std::size_t bytes = std::min(left, pieces[k].iov_len);
    see_lines(fd, static_cast<const char*>(pieces[k].iov_base), bytes, seen);
    left -= bytes;
  }
  act_on(seen);
  return done;
}

extern "C" ssize_t write(int fd, const void* data, std::size_t bytes) {
  fill_before(data, bytes);
  if (output_is_full(fd, data, bytes)) return -1;
  const ssize_t done = real_write(fd, data, bytes);
  if (done > 0) written(fd, data, static_cast<std::size_t>(done));
  return done;
}

extern "C" int fclose(std::FILE* stream) {
  static const auto next = next_call<int (*)(std::FILE*)>("fclose");
  forget_line(fileno(stream));
  return next(stream);
}

extern "C" int close(int fd) {
  find_real_calls();
  forget_line(fd);
  return real_close(fd);
}

// The program's handler of the noted signal is run by noting_handler, which notes when.
extern "C" int sigaction(int number, const struct sigaction* action, struct sigaction* old) {
  const bool wrap = wait_note != nullptr && number == noted_signal && action != nullptr &&
                    (action->sa_flags & SA_SIGINFO) == 0 && action->sa_handler != SIG_DFL &&
                    action->sa_handler != SIG_IGN;
  struct sigaction wrapped {};
  if (wrap) {
    wrapped = *action;
    program_handler = action->sa_handler;
    wrapped.sa_handler = noting_handler;
  }
  // (Another library's set-up may come before this one's.)
  find_real_calls();
  const int done = real_sigaction(number, wrap ? &wrapped : action, old);
  // The program sees its own handler, never the one put in its place.
  if (done == 0 && old != nullptr && (old->sa_flags & SA_SIGINFO) == 0 && old->sa_handler == noting_handler) {
    old->sa_handler = program_handler;
  }
  return done;
}

extern "C" int timer_settime(timer_t timer, int flags, const itimerspec* value, itimerspec* old) {
  const bool set_off = value != nullptr && (flags & TIMER_ABSTIME) != 0 &&
                       (value->it_value.tv_sec != 0 || value->it_value.tv_nsec != 0);
  if (set_off) {
    note_line("wake", std::int64_t{value->it_value.tv_sec} * 1000000000 + value->it_value.tv_nsec);
    if (wake_held) return 0;
  }
  return real_timer_settime(timer, flags, value, old);
}
