// The stop signals: a handler that only records the signal (run/state/stop_flags.h),
// or ends the run at once when a later one comes; and the program's own
// settings of the signals and standard streams.
#include "run/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "run/state/stop_flags.h"
#include "run/story/signal_view.h"

namespace {

// A signal that comes while a stop is under way, later than the same stop's
// own: the run ends at once, its work files deleted first and the files
// that keep its LOG named, with the status of that signal.
[[noreturn]] void end_at_once(int number) {
  delete_work_files_now();
  // What keeps the LOG's lines stays, named where the user still looks.
  tell_kept_files_now();
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(number, &plain, nullptr);
  unblock_signal(number);
  raise(number);
  // A signal whose default is to be ignored cannot reach here.
  _exit(128 + number);
}

// Only signal-safe steps: the flag and the time of the first signal; a
// later one deletes the work files by their names and ends the process.
extern "C" void on_stop_signal(int number) {
  const int saved_errno = errno;
  if (!note_stop_signal(number)) end_at_once(number);
  errno = saved_errno;
}

}  // namespace

void catch_stop_signals() {
  forget_stop_signal_times();
  // Without SA_RESTART: a run waiting for a console answer, a pipe, the
  // open of a FIFO or room in a full pipe is woken by the signal (EINTR),
  // and looks at once whether it must stop. All of them are blocked while
  // the handler runs, so that two that come together are taken in turn.
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  action.sa_mask = stop_signal_set();
  action.sa_flags = 0;
  // A signal ignored when the run starts stays ignored: what `nohup`, a
  // batch scheduler or a shell that starts a background job asked for.
  for_each_stop_signal([&](int number) {
    struct sigaction was {};
    if (sigaction(number, nullptr, &was) == 0 && (was.sa_flags & SA_SIGINFO) == 0 &&
        was.sa_handler == SIG_IGN) {
      return;
    }
    sigaction(number, &action, nullptr);
  });
  // The wake of a wait for room is caught from the start too: a run behaves
  // the same whatever it has printed, and one from outside does nothing.
  make_wake_timer();
}

void ignore_write_signals() {
  // By default SIGXFSZ and SIGPIPE end the process without a word, leaving
  // work files behind and outputs cut anywhere. Ignored, a write past the
  // file-size limit fails with EFBIG, and one into a pipe that nobody reads
  // any more (a pager or `head` that has ended) with EPIPE: both take the
  // write-error path of a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

void open_closed_standard_streams() {
  // Started with a standard stream closed (by cron, a daemon, `>&-`), the
  // run's first files would take the stream's number, and terminal lines
  // would be written into them. /dev/null takes the lowest free number.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) close(opened);
  }
}
