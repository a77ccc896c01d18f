// A plain byte file over the C stream library, with its own position and
// size so that callers never see the stream's read/write switching rules.
#include "run/byte_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "run/io_status.h"

namespace fs = std::filesystem;

namespace {

// The error number of the last failed C library call, or our own code when
// the library left none.
int last_error() { return errno != 0 ? errno : kIoSystemFailure; }

// Bytes of a pipe or device kept for stepping back; beyond them the reader
// can only go on.
constexpr std::int64_t kKeptBytes = std::int64_t{1} << 20;

// The bytes of a plain file read at a time into its window.
constexpr std::size_t kWindowBytes = std::size_t{1} << 16;

}  // namespace

int ByteFile::open(const std::string& name, Mode mode, std::unique_ptr<ByteFile>& out) {
  out.reset();
  if (name.empty()) return kIoBadArgument;
  // A pipe or a device (a Stored-input file given as /dev/stdin) is only
  // read. (A folder fails below, with the platform's reason.)
  std::error_code ec;
  const fs::file_status st = fs::status(name, ec);
  const bool plain = !fs::exists(st) || fs::is_regular_file(st) || fs::is_directory(st);
  if (!plain && mode != Mode::kRead) return kIoNotPlainFile;
  const char* how = mode == Mode::kRead        ? "rb"
                    : mode == Mode::kReadWrite ? "r+b"
                    : mode == Mode::kReplace   ? "w+b"
                                               : "w+bx";
  errno = 0;
  std::FILE* f = std::fopen(name.c_str(), how);
  if (f == nullptr) return last_error();
  std::uintmax_t bytes = plain ? fs::file_size(name, ec) : 0;
  if (ec) {
    std::fclose(f);
    return ec.value() != 0 ? ec.value() : kIoSystemFailure;
  }
  std::unique_ptr<ByteFile> file(new ByteFile());
  file->file_ = f;
  file->path_ = name;
  file->mode_ = mode;
  file->size_ = static_cast<std::int64_t>(bytes);
  file->flushed_ = file->size_;
  file->plain_ = plain;
  // A stream is at its start: it is read without ever being positioned.
  if (!plain) file->last_op_ = 1;
  out = std::move(file);
  return kIoOk;
}

ByteFile::~ByteFile() { close(); }

int ByteFile::close() {
  if (file_ == nullptr) return kIoOk;
  // What the stream still holds is handed on first, so that a failure can
  // be undone before the file is let go.
  int rc = writable() ? hand_on() : kIoOk;
  if (file_ == nullptr) return rc;
  errno = 0;
  if (std::fclose(file_) != 0 && rc == kIoOk) rc = last_error();
  file_ = nullptr;
  return rc;
}

// After a failed write the file keeps what was handed on before the last
// good flush (whole lines, for the text files that are flushed line by line)
// and nothing after it: no cut line, and no gap of zero bytes that a later
// write beyond the real end would leave. The stream is opened afresh, since
// what it still buffers can no longer be trusted.
int ByteFile::drop_unwritten(int code) {
  std::fclose(file_);  // its own flush may fail again; what it adds is cut below
  file_ = nullptr;
  std::error_code ec;
  fs::resize_file(path_, static_cast<std::uintmax_t>(flushed_), ec);
  file_ = std::fopen(path_.c_str(), "r+b");
  forget_window();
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
  if (got == n) return kIoOk;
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
  if (short_read && std::ferror(file_)) {
    std::clearerr(file_);
    return last_error();
  }
  std::clearerr(file_);
  return kIoOk;
}

// Reads up to N bytes from the stream at the current position.
int ByteFile::read_stream_at(char* buf, std::size_t n, std::size_t& got) {
  got = 0;
  if (int rc = sync_for(false); rc != kIoOk) return rc;
  if (n == 0) return kIoOk;
  errno = 0;
  got = std::fread(buf, 1, n, file_);
  stream_pos_ = pos_ + static_cast<std::int64_t>(got);
  if (got < n && std::ferror(file_)) {
    std::clearerr(file_);
    last_op_ = 0;
    return last_error();
  }
  std::clearerr(file_);
  return kIoOk;
}

// Bytes inside the window come from it; a large read goes straight to the
// caller, a small one fills the window afresh from the current position.
int ByteFile::read(char* buf, std::size_t n, std::size_t& got) {
  got = 0;
  if (!plain_) return read_stream(buf, n, got);
  if (file_ == nullptr) return kIoNotConnected;
  while (got < n) {
    if (pos_ >= window_at_ && pos_ < window_at_ + static_cast<std::int64_t>(window_size_)) {
      const auto from = static_cast<std::size_t>(pos_ - window_at_);
      const std::size_t take = std::min(n - got, window_size_ - from);
      std::memcpy(buf + got, window_.get() + from, take);
      got += take;
      pos_ += static_cast<std::int64_t>(take);
      continue;
    }
    std::size_t came = 0;
    if (n - got >= kWindowBytes) {
      const int rc = read_stream_at(buf + got, n - got, came);
      got += came;
      pos_ += static_cast<std::int64_t>(came);
      return rc;
    }
    if (!window_) window_ = std::make_unique<char[]>(kWindowBytes);
    forget_window();
    if (int rc = read_stream_at(window_.get(), kWindowBytes, came); rc != kIoOk) return rc;
    if (came == 0) return kIoOk;
    window_at_ = pos_;
    window_size_ = came;
  }
  return kIoOk;
}

int ByteFile::read_exact(char* buf, std::size_t n) {
  std::size_t got = 0;
  if (int rc = read(buf, n, got); rc != kIoOk) return rc;
  return got == n ? kIoOk : kIoEnd;
}

int ByteFile::read_until(char delim, std::string& out, bool& found) {
  out.clear();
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
      out.push_back(c);
    }
  }
  if (int rc = sync_for(false); rc != kIoOk) return rc;
  errno = 0;
  for (;;) {
    int c = std::getc(file_);
    if (c == EOF) break;
    ++pos_;
    if (static_cast<char>(c) == delim) {
      found = true;
      break;
    }
    out.push_back(static_cast<char>(c));
  }
  stream_pos_ = pos_;
  if (std::ferror(file_)) {
    std::clearerr(file_);
    last_op_ = 0;
    return last_error();
  }
  std::clearerr(file_);
  return kIoOk;
}

int ByteFile::write(const char* buf, std::size_t n) {
  if (!writable()) return kIoReadOnly;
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
  forget_window();
  if (int rc = hand_on(); rc != kIoOk) return rc;
  last_op_ = 0;
  if (pos_ == size_) return kIoOk;
  std::error_code ec;
  fs::resize_file(path_, static_cast<std::uintmax_t>(pos_), ec);
  if (ec) return ec.value() != 0 ? ec.value() : kIoSystemFailure;
  size_ = pos_;
  flushed_ = size_;
  return kIoOk;
}
