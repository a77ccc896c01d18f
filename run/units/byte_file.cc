// A plain byte file over the C stream library, with its own position and
// size so that callers never see the stream's read/write switching rules.
#include "run/units/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "run/text/io_status.h"
#include "run/text/line_keeping.h"
#include "run/state/stop_flags.h"

namespace fs = std::filesystem;

namespace {

// The error number of the last failed C library call, or our own code when
// the library left none.
int last_error() { return errno != 0 ? errno : kIoSystemFailure; }

// Bytes of a pipe or device kept for stepping back; beyond them the reader
// can only go on.
constexpr std::int64_t kKeptBytes = std::int64_t{1} << 20;

// A read-write stream on a duplicate of DESCRIPTOR, the file emptied first
// when EMPTIED; nullptr (errno set) when that fails.
std::FILE* stream_on_copy_of(int descriptor, bool emptied) {
  errno = 0;
  const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return nullptr;
  if (emptied && ::ftruncate(own, 0) != 0) {
    ::close(own);
    return nullptr;
  }
  std::FILE* f = ::fdopen(own, "r+b");
  if (f == nullptr) ::close(own);
  return f;
}

// A stream that only reads the file open on DESCRIPTOR, with a position of
// its own: opened on the file itself, never by its name, which may lead
// elsewhere by now (where the system shows open files as names of their
// own); nullptr when that cannot be had.
std::FILE* reopened_for_reading(int descriptor) {
  const std::string own = "/proc/self/fd/" + std::to_string(descriptor);
  std::FILE* f = std::fopen(own.c_str(), "rb");
  struct stat mine {};
  struct stat theirs {};
  if (f != nullptr && (::fstat(descriptor, &mine) != 0 || ::fstat(fileno(f), &theirs) != 0 ||
                       mine.st_ino != theirs.st_ino || mine.st_dev != theirs.st_dev)) {
    std::fclose(f);
    f = nullptr;
  }
  return f;
}

// A stream that only reads the file open on DESCRIPTOR: with a position of
// its own where it can be had, else on a duplicate; nullptr (errno set) when
// neither can.
std::FILE* reading_stream_on(int descriptor) {
  if (std::FILE* f = reopened_for_reading(descriptor)) return f;
  errno = 0;
  const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return nullptr;
  std::FILE* f = ::fdopen(own, "rb");
  if (f == nullptr) ::close(own);
  return f;
}

// The bytes of a plain file read at a time into its window.
constexpr std::size_t kWindowBytes = std::size_t{1} << 16;
// The write buffer of a file being written.
constexpr std::size_t kWriteBufferBytes = std::size_t{1} << 16;
// The window's size after a jump.
constexpr std::size_t kFirstWindowBytes = std::size_t{1} << 9;

}  // namespace

int ByteFile::open(const std::string& name, Mode mode, std::unique_ptr<ByteFile>& out,
                   int through) {
  out.reset();
  if (name.empty()) return kIoBadArgument;
  // A pipe or a device (a Stored-input file given as /dev/stdin) is only
  // read. (A folder fails below, with the platform's reason.)
  // A file opened through the run's own descriptor is the plain file it was
  // made as, whatever its name leads to now.
  const bool own = through >= 0 && mode != Mode::kCreate;
  std::error_code ec;
  const fs::file_status st = own ? fs::file_status(fs::file_type::regular) : fs::status(name, ec);
  const bool plain = !fs::exists(st) || fs::is_regular_file(st) || fs::is_directory(st);
  if (!plain && mode != Mode::kRead) return kIoNotPlainFile;
  const char* how = mode == Mode::kRead        ? "rb"
                    : mode == Mode::kReadWrite ? "r+b"
                    : mode == Mode::kReplace   ? "w+b"
                                               : "w+bx";
  // The object's memory is had before the file may be made, so that a
  // failure to get it never leaves a new file behind that nobody knows of.
  std::unique_ptr<ByteFile> file(new ByteFile());
  file->path_ = name;
  // The open of a FIFO waits for its writer: a signal that does not stop
  // the run leaves it waiting.
  std::FILE* f = nullptr;
  // Once a stop has come, no open waits again (an opener that let the
  // interrupted one go would otherwise wait for a writer anew).
  if (!plain && stop_is_waiting()) return EINTR;
  if (own) {
    f = mode == Mode::kRead ? reading_stream_on(through) : stream_on_copy_of(through, mode == Mode::kReplace);
    if (f == nullptr) return last_error();
  }
  while (f == nullptr) {
    errno = 0;
    f = std::fopen(name.c_str(), how);
    if (f == nullptr && (errno != EINTR || stop_is_waiting())) return last_error();
  }
  file->file_ = f;
  // A plain file opened only for reading is read through the window kept
  // here, so the stream keeps no buffer of its own: each window is one read
  // and each jump one positioning, with no partial block read ahead.
  if (plain && mode == Mode::kRead) std::setvbuf(f, nullptr, _IONBF, 0);
  // A file made or emptied here has no bytes to ask about.
  const bool existing = mode == Mode::kRead || mode == Mode::kReadWrite;
  // The size of the file open, not of whatever its name leads to by now.
  std::int64_t bytes = 0;
  if (plain && existing) {
    struct stat opened {};
    errno = 0;
    if (::fstat(fileno(f), &opened) != 0) return last_error();
    if (S_ISDIR(opened.st_mode)) return EISDIR;
    bytes = static_cast<std::int64_t>(opened.st_size);
  }
  file->mode_ = mode;
  file->size_ = static_cast<std::int64_t>(bytes);
  file->flushed_ = file->size_;
  file->plain_ = plain;
  file->buffer_writes();
  // A stream is at its start: it is read without ever being positioned.
  if (!plain) file->last_op_ = 1;
  out = std::move(file);
  return kIoOk;
}

ByteFile::~ByteFile() { close(); }

int ByteFile::descriptor() const { return file_ == nullptr ? -1 : fileno(file_); }

// A file being written collects what it is given in a buffer of its own
// size, larger than the stream's, so that records and lines reach the
// operating system in few large pieces. Without the memory for it the file
// keeps the stream's own smaller buffer (which the C library does without
// in turn), so that a file made or opened is never lost for want of a buffer.
void ByteFile::buffer_writes() {
  if (!plain_ || !writable() || file_ == nullptr) return;
  if (!write_buffer_) write_buffer_.reset(new (std::nothrow) char[kWriteBufferBytes]);
  if (write_buffer_) std::setvbuf(file_, write_buffer_.get(), _IOFBF, kWriteBufferBytes);
}

int ByteFile::close() {
  if (file_ == nullptr) return kIoOk;
  // What the stream still holds is handed on first, so that a failure can
  // be undone before the file is let go.
  int rc = writable() ? hand_on() : kIoOk;
  if (file_ == nullptr) return rc;
  errno = 0;
  if (std::fclose(file_) != 0 && rc == kIoOk) rc = last_error();
  file_ = nullptr;
  if (reader_ != nullptr) std::fclose(reader_);
  reader_ = nullptr;
  return rc;
}

// After a failed write the file keeps what was handed on before the last
// good flush (whole lines, for the text files that are flushed line by line)
// and nothing after it: no cut line, and no gap of zero bytes that a later
// write beyond the real end would leave. The stream is opened afresh, since
// what it still buffers can no longer be trusted.
int ByteFile::drop_unwritten(int code) {
  // The file goes on through a copy of its descriptor, never opened again
  // by name: a file the run made may be read-only by its permissions.
  const int own = ::fcntl(fileno(file_), F_DUPFD_CLOEXEC, 0);
  std::fclose(file_);  // its own flush may fail again; what it adds is cut below
  file_ = nullptr;
  if (own >= 0) {
    (void)::ftruncate(own, static_cast<off_t>(flushed_));
    file_ = ::fdopen(own, "r+b");
    if (file_ == nullptr) ::close(own);
  }
  buffer_writes();
  ++changes_;
  changed_from_ = std::min(changed_from_, flushed_);
  forget_window();
  reader_pos_ = -1;
  pos_ = size_ = flushed_;
  last_op_ = 0;
  return code;
}

// Hands what the stream holds to the operating system. A failure there is
// a failed write, whichever step of the caller's it comes at.
int ByteFile::hand_on() {
  if (room_ >= 0 && size_ > room_) return drop_unwritten(ENOSPC);
  errno = 0;
  if (std::fflush(file_) != 0) return drop_unwritten(last_error());
  flushed_ = size_;
  return kIoOk;
}

int ByteFile::sync_for(bool writing) {
  if (file_ == nullptr) return kIoNotConnected;
  int op = writing ? 2 : 1;
  if (last_op_ == op && stream_pos_ == pos_) return kIoOk;
  // Moving the stream hands on what it holds: that is done here, where a
  // failure can be told for what it is.
  if (last_op_ == 2) {
    if (int rc = hand_on(); rc != kIoOk) return rc;
  }
  errno = 0;
  if (std::fseek(file_, static_cast<long>(pos_), SEEK_SET) != 0) {
    last_op_ = 0;
    return last_error();
  }
  last_op_ = op;
  stream_pos_ = pos_;
  return kIoOk;
}

// A pipe or device: the bytes before the stream's position come from those
// kept, the rest from the stream, which is never positioned.
int ByteFile::read_stream(char* buf, std::size_t n, std::size_t& got) {
  got = 0;
  if (file_ == nullptr) return kIoNotConnected;
  if (!reachable(pos_)) return kIoNotPlainFile;
  if (pos_ < stream_pos_) {
    got = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), stream_pos_ - pos_));
    kept_.copy(buf, got, static_cast<std::size_t>(pos_));
    pos_ += static_cast<std::int64_t>(got);
  }
  while (got < n) {
    errno = 0;
    const std::size_t more = std::fread(buf + got, 1, n - got, file_);
    if (!kept_lost_ && stream_pos_ + static_cast<std::int64_t>(more) > kKeptBytes) {
      kept_lost_ = true;
      kept_ = std::string();
    }
    if (!kept_lost_) kept_.append(buf + got, more);
    const bool short_read = more < n - got;
    got += more;
    pos_ += static_cast<std::int64_t>(more);
    stream_pos_ = pos_;
    if (!short_read) break;
    const bool failed = std::ferror(file_) != 0;
    const int error = last_error();
    std::clearerr(file_);
    if (!failed) break;
    // A wait for the writer of a pipe that a signal interrupted: it goes on
    // unless the signal stops the run.
    if (error == EINTR && !stop_is_waiting()) continue;
    return error;
  }
  return kIoOk;
}

// The stream reads of a plain file come from: the file's own stream when it
// is only read, or a second one without a buffer on the same file, so that
// a file being written keeps its write buffer while reads bypass it. What
// the writing stream holds is handed on first. When the second stream
// cannot be had, reads share the writing stream (nullptr).
std::FILE* ByteFile::reading_stream(int& rc) {
  rc = kIoOk;
  if (!writable()) return file_;
  if (last_op_ == 2) {
    if (rc = hand_on(); rc != kIoOk) return nullptr;
    last_op_ = 0;
  }
  if (reader_ == nullptr && !reader_failed_) {
    reader_ = reopened_for_reading(fileno(file_));
    reader_failed_ = reader_ == nullptr;
    if (reader_ != nullptr) std::setvbuf(reader_, nullptr, _IONBF, 0);
    reader_pos_ = -1;
  }
  return reader_;
}

// Reads up to N bytes from the stream at position AT.
int ByteFile::read_stream_at(std::int64_t at, char* buf, std::size_t n, std::size_t& got) {
  got = 0;
  if (file_ == nullptr) return kIoNotConnected;
  int rc = kIoOk;
  std::FILE* from = reading_stream(rc);
  if (rc != kIoOk) return rc;
  if (from == nullptr) {
    if (rc = sync_for(false); rc != kIoOk) return rc;
    from = file_;
    reader_pos_ = stream_pos_;
  }
  if (reader_pos_ != at) {
    errno = 0;
    if (std::fseek(from, static_cast<long>(at), SEEK_SET) != 0) {
      reader_pos_ = -1;
      if (from == file_) last_op_ = 0;
      return last_error();
    }
    reader_pos_ = at;
  }
  if (n == 0) return kIoOk;
  errno = 0;
  got = std::fread(buf, 1, n, from);
  reader_pos_ = at + static_cast<std::int64_t>(got);
  if (from == file_) stream_pos_ = reader_pos_;
  if (got < n && std::ferror(from)) {
    std::clearerr(from);
    reader_pos_ = -1;
    if (from == file_) last_op_ = 0;
    return last_error();
  }
  std::clearerr(from);
  return kIoOk;
}

// Fills the window with bytes that hold the current position. A reader that
// lands a little past the window's end (over a short record, say) is going
// through the file in order: the window goes on from where the last one
// ended, so that the stream is never positioned and the few bytes passed
// over cost less than a positioning would; each such window is twice the
// last, up to the full size, as a reader going on in order is likely to go
// on further. One that jumps further (over the body of a record it does not
// need, as a header search does) gets a small window where it lands, since
// it may read no more than a few bytes there before it jumps again: the
// bytes jumped over are never read. `came` is 0 when the file ends before
// the current position.
int ByteFile::fill_window(std::size_t& came) {
  came = 0;
  // Taken before anything changes: without the memory the std::bad_alloc
  // leaves the file as it was, for the run's error exit to close.
  if (!window_) window_ = std::make_unique<char[]>(kWindowBytes);
  const std::int64_t window_end = window_at_ + static_cast<std::int64_t>(window_size_);
  const bool in_order = window_size_ > 0 && pos_ >= window_end &&
                        pos_ - window_end < static_cast<std::int64_t>(kFirstWindowBytes);
  const std::int64_t at = in_order ? window_end : pos_;
  const std::size_t size =
      in_order ? std::clamp(2 * window_size_, kFirstWindowBytes, kWindowBytes) : kFirstWindowBytes;
  forget_window();
  if (int rc = read_stream_at(at, window_.get(), size, came); rc != kIoOk) return rc;
  window_at_ = at;
  window_size_ = came;
  if (pos_ >= at + static_cast<std::int64_t>(came)) came = 0;
  return kIoOk;
}

// Bytes inside the window come from it; a large read goes straight to the
// caller, a small one fills the window afresh from the current position.
int ByteFile::read(char* buf, std::size_t n, std::size_t& got) {
  got = 0;
  if (!plain_) return read_stream(buf, n, got);
  if (file_ == nullptr) return kIoNotConnected;
  while (got < n) {
    if (in_window()) {
      const auto from = static_cast<std::size_t>(pos_ - window_at_);
      const std::size_t take = std::min(n - got, window_size_ - from);
      std::memcpy(buf + got, window_.get() + from, take);
      got += take;
      pos_ += static_cast<std::int64_t>(take);
      continue;
    }
    std::size_t came = 0;
    if (n - got >= kWindowBytes) {
      const int rc = read_stream_at(pos_, buf + got, n - got, came);
      got += came;
      pos_ += static_cast<std::int64_t>(came);
      return rc;
    }
    if (int rc = fill_window(came); rc != kIoOk) return rc;
    if (came == 0) return kIoOk;
  }
  return kIoOk;
}

int ByteFile::read_exact(char* buf, std::size_t n) {
  std::size_t got = 0;
  if (int rc = read(buf, n, got); rc != kIoOk) return rc;
  return got == n ? kIoOk : kIoEnd;
}

// The window's bytes from the current position up to DELIM (which is then
// stepped over too, and FOUND set) or else to the window's end.
std::string_view ByteFile::window_part(char delim, bool& found) {
  const char* from = window_.get() + (pos_ - window_at_);
  const auto left = static_cast<std::size_t>(window_at_ + static_cast<std::int64_t>(window_size_) - pos_);
  const void* hit = std::memchr(from, delim, left);
  found = hit != nullptr;
  const std::size_t take = found ? static_cast<std::size_t>(static_cast<const char*>(hit) - from) : left;
  pos_ += static_cast<std::int64_t>(take) + (found ? 1 : 0);
  return std::string_view(from, take);
}

int ByteFile::append_until(char delim, LineKeeper& keeper, bool& found) {
  found = false;
  if (!plain_) {
    for (;;) {
      char c = 0;
      std::size_t got = 0;
      if (int rc = read_stream(&c, 1, got); rc != kIoOk) return rc;
      if (got == 0) return kIoOk;
      if (c == delim) {
        found = true;
        return kIoOk;
      }
      if (!keeper.take(c)) return EINTR;
    }
  }
  // A plain file: the line end is searched for in the window, which is
  // filled afresh from the current position whenever it is used up.
  if (file_ == nullptr) return kIoNotConnected;
  for (;;) {
    if (in_window()) {
      if (!keeper.take(window_part(delim, found))) return EINTR;
      if (found) return kIoOk;
      continue;
    }
    std::size_t came = 0;
    if (int rc = fill_window(came); rc != kIoOk) return rc;
    if (came == 0) return kIoOk;
  }
}

int ByteFile::read_until_view(char delim, std::size_t keep, std::string_view& line,
                              std::string& spill, bool& found) {
  found = false;
  LineKeeper keeper(spill, keep);
  line = std::string_view();
  if (plain_ && file_ != nullptr && in_window()) {
    const std::string_view part = window_part(delim, found);
    // A line that ends in a tab goes through the keeper, which makes the tab a blank.
    if (found && part.size() <= keep && !ends_in_tab(part)) {
      line = part;
      return kIoOk;
    }
    if (!keeper.take(part)) return EINTR;
  }
  int rc = found ? kIoOk : append_until(delim, keeper, found);
  if (rc == kIoOk) keeper.finish();
  // A last line without its end, all of it passed over and blank, came all
  // the same: it is a line, not the end of the file.
  if (rc == kIoOk && keeper.cut()) found = true;
  line = spill;
  return rc;
}

int ByteFile::write(const char* buf, std::size_t n) {
  if (!writable()) return kIoReadOnly;
  ++changes_;
  changed_from_ = std::min(changed_from_, pos_);
  forget_window();
  if (int rc = sync_for(true); rc != kIoOk) return rc;
  if (n == 0) return kIoOk;
  errno = 0;
  std::size_t put = std::fwrite(buf, 1, n, file_);
  pos_ += static_cast<std::int64_t>(put);
  stream_pos_ = pos_;
  if (pos_ > size_) size_ = pos_;
  if (put < n) return drop_unwritten(last_error());
  return kIoOk;
}

int ByteFile::flush() {
  if (file_ == nullptr) return kIoNotConnected;
  // A file that is only read holds nothing to hand on.
  return writable() ? hand_on() : kIoOk;
}

int ByteFile::truncate() {
  if (file_ == nullptr) return kIoNotConnected;
  if (!writable()) return kIoReadOnly;
  ++changes_;
  changed_from_ = std::min(changed_from_, pos_);
  forget_window();
  if (int rc = hand_on(); rc != kIoOk) return rc;
  last_op_ = 0;
  if (pos_ == size_) return kIoOk;
  errno = 0;
  if (::ftruncate(fileno(file_), static_cast<off_t>(pos_)) != 0) return last_error();
  size_ = pos_;
  flushed_ = size_;
  return kIoOk;
}
