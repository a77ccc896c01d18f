// The end at once: the ledger's entries walked by a signal handler, which
// only reads them (the run's own thread changes them with the stop signals
// blocked, so the handler, which runs on that thread, finds them whole).
#include "run/story/signal_view.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "run/state/run_state.h"
#include "run/story/ledger_entries.h"
#include "run/state/stop_flags.h"

namespace {

// How long the lines may wait for room on standard error, all of them (a
// full pipe that nobody reads): the end at once must not wait for a reader.
constexpr std::int64_t kWaitForRoomMs = 1000;

std::int64_t now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

// Writes the SIZE bytes at TEXT to standard error whole, waiting for room until UNTIL_MS (as
// now_ms counts); false when it could not. Only steps a signal handler may take.
bool write_error_bytes(const char* text, std::size_t size, std::int64_t until_ms) {
  while (size > 0) {
    pollfd out{STDERR_FILENO, POLLOUT, 0};
    const std::int64_t left = std::max<std::int64_t>(until_ms - now_ms(), 0);
    const int ready = ::poll(&out, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (out.revents & POLLOUT) == 0) return false;
    const ssize_t put = ::write(STDERR_FILENO, text, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

void delete_work_files_now() {
  const FileLedger* ledger = ledger_for_signals();
  if (ledger == nullptr) return;
  // A name that another program has given to a file of its own since
  // (removed and made again, or a link put there) keeps that file.
  for (const LedgerEntry& file : ledger->entries) {
    if (file.work && name_leads_to_file(file.name, file.id)) ::unlink(file.name.c_str());
  }
}

void tell_kept_files_now() {
  const FileLedger* ledger = ledger_for_signals();
  // A background job on a terminal that stops its writers would stop here, at its end.
  if (ledger == nullptr || would_stop_process(STDERR_FILENO)) return;
  const std::int64_t until = now_ms() + kWaitForRoomMs;
  for (const LedgerEntry& file : ledger->entries) {
    if (!file.lines_kept || !file.lines_kept_in_force || !name_leads_to_file(file.name, file.id)) continue;
    if (!write_error_bytes(file.lines_line.data(), file.lines_line.size(), until)) return;
  }
}
