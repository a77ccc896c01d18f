// A plain byte file over the C stream library, with its own position and
// size so that callers never see the stream's read/write switching rules.
#include "run/byte_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "run/io_status.h"

namespace fs = std::filesystem;

namespace {

// The error number of the last failed C library call, or our own code when
// the library left none.
int last_error() { return errno != 0 ? errno : kIoSystemFailure; }

}  // namespace

int ByteFile::open(const std::string& name, Mode mode, std::unique_ptr<ByteFile>& out) {
  out.reset();
  if (name.empty()) return kIoBadArgument;
  const char* how = mode == Mode::kRead ? "rb" : mode == Mode::kReadWrite ? "r+b" : "w+bx";
  errno = 0;
  std::FILE* f = std::fopen(name.c_str(), how);
  if (f == nullptr) return last_error();
  std::error_code ec;
  std::uintmax_t bytes = fs::file_size(name, ec);
  if (ec) {
    std::fclose(f);
    return ec.value() != 0 ? ec.value() : kIoSystemFailure;
  }
  std::unique_ptr<ByteFile> file(new ByteFile());
  file->file_ = f;
  file->path_ = name;
  file->mode_ = mode;
  file->size_ = static_cast<std::int64_t>(bytes);
  out = std::move(file);
  return kIoOk;
}

ByteFile::~ByteFile() { close(); }

int ByteFile::close() {
  if (file_ == nullptr) return kIoOk;
  errno = 0;
  int rc = std::fclose(file_);
  file_ = nullptr;
  return rc == 0 ? kIoOk : last_error();
}

int ByteFile::sync_for(bool writing) {
  if (file_ == nullptr) return kIoNotConnected;
  int op = writing ? 2 : 1;
  if (last_op_ == op && stream_pos_ == pos_) return kIoOk;
  errno = 0;
  if (std::fseek(file_, static_cast<long>(pos_), SEEK_SET) != 0) {
    last_op_ = 0;
    return last_error();
  }
  last_op_ = op;
  stream_pos_ = pos_;
  return kIoOk;
}

int ByteFile::read(char* buf, std::size_t n, std::size_t& got) {
  got = 0;
  if (int rc = sync_for(false); rc != kIoOk) return rc;
  if (n == 0) return kIoOk;
  errno = 0;
  got = std::fread(buf, 1, n, file_);
  pos_ += static_cast<std::int64_t>(got);
  stream_pos_ = pos_;
  if (got < n && std::ferror(file_)) {
    std::clearerr(file_);
    last_op_ = 0;
    return last_error();
  }
  std::clearerr(file_);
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
  if (int rc = sync_for(true); rc != kIoOk) return rc;
  if (n == 0) return kIoOk;
  errno = 0;
  std::size_t put = std::fwrite(buf, 1, n, file_);
  pos_ += static_cast<std::int64_t>(put);
  stream_pos_ = pos_;
  if (pos_ > size_) size_ = pos_;
  if (put < n) {
    std::clearerr(file_);
    last_op_ = 0;
    return last_error();
  }
  return kIoOk;
}

int ByteFile::flush() {
  if (file_ == nullptr) return kIoNotConnected;
  errno = 0;
  return std::fflush(file_) == 0 ? kIoOk : last_error();
}

int ByteFile::truncate() {
  if (file_ == nullptr) return kIoNotConnected;
  if (!writable()) return kIoReadOnly;
  errno = 0;
  if (std::fflush(file_) != 0) return last_error();
  last_op_ = 0;
  if (pos_ == size_) return kIoOk;
  std::error_code ec;
  fs::resize_file(path_, static_cast<std::uintmax_t>(pos_), ec);
  if (ec) return ec.value() != 0 ? ec.value() : kIoSystemFailure;
  size_ = pos_;
  return kIoOk;
}
