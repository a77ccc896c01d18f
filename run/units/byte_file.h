// One open file seen as a plain run of bytes with a current position: the
// bottom of the unit layer. It keeps its own position and size so that
// reads and writes may follow each other freely, and it can cut the file
// at the current position (the end-file of a sequential file). A pipe or a
// device is opened for reading only and read once from its start; the
// bytes read are kept, so that a reader may step back over them. Reads of
// a plain file come through a window of the file held here, so that a
// reader stepping forward over records finds the next one in memory rather
// than positioning the stream, which would throw the stream's buffer away.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

class LineKeeper;

class ByteFile {
 public:
  enum class Mode {
    kRead,       // an existing file, read only
    kReadWrite,  // an existing file, read and write
    kCreate,     // a new file (it must not exist yet), read and write
    kReplace,    // a file emptied, or made when it does not exist; read and write
  };

  /// Opens a file; returns a status code (io_status.h) and the file in `out`. THROUGH, when
  /// not -1, is a descriptor of the run's own on the plain file it made under NAME (open to
  /// read and write, but for kRead): the file is opened on it (on a duplicate, emptied for
  /// kReplace; read with a position of its own for kRead), never by its name, which may lead
  /// elsewhere by now; and a file the run made stays writable whatever its permissions (umask).
  static int open(const std::string& name, Mode mode, std::unique_ptr<ByteFile>& out,
                  int through = -1);
  ~ByteFile();
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;

  /// Flushes and closes the file; returns a status code. Later calls do nothing.
  int close();
  /// The path the file was opened with.
  const std::string& path() const { return path_; }
  /// The descriptor of the open file (the one its lock is taken through); -1 when closed.
  int descriptor() const;
  /// True when the file was opened for writing.
  bool writable() const { return mode_ != Mode::kRead; }
  /// The current position, in bytes from the start.
  std::int64_t position() const { return pos_; }
  /// The size of the file in bytes, as this object has made it (0 for a pipe or device).
  std::int64_t size() const { return size_; }
  /// False for a pipe or device, which is read from its start to its end only.
  bool plain() const { return plain_; }
  /// True when the next read or write may start at POS.
  bool reachable(std::int64_t pos) const {
    return plain_ || pos == stream_pos_ || (pos < stream_pos_ && !kept_lost_);
  }
  /// Moves the current position (not past the end is the caller's duty).
  void seek(std::int64_t pos) { pos_ = pos; }
  /// Reads up to `n` bytes at the current position; `got` tells how many came.
  int read(char* buf, std::size_t n, std::size_t& got);
  /// Reads exactly `n` bytes or fails: kIoEnd when the file ends first.
  int read_exact(char* buf, std::size_t n);
  /// Reads up to and including the next `delim` (not shown); `found` tells whether it came
  /// (or, for a last line without it, that bytes came that were passed over).
  /// Of the bytes before it the first `keep` are kept, the rest passed over (LineKeeper). When
  /// they lie wholly in the read window, fit `keep` and end in no tab, `line` shows them there
  /// (until the next read or write); otherwise `spill` holds them and `line` shows `spill`
  /// (trailing tabs made blanks). EINTR when a stop signal came while the line was awaited or
  /// passed over.
  int read_until_view(char delim, std::size_t keep, std::string_view& line, std::string& spill,
                      bool& found);
  /// Writes `n` bytes at the current position.
  int write(const char* buf, std::size_t n);
  /// Hands buffered bytes to the operating system.
  int flush();
  /// Cuts the file at the current position.
  int truncate();
  /// Counts the writes and cuts made through this object, so that what a
  /// reader learned of the file's bytes can be told out of date.
  std::uint64_t changes() const { return changes_; }
  /// The first byte that a write or cut through this object may have changed (the largest
  /// position when none has): every byte before it is as the file held it when opened.
  std::int64_t changed_from() const { return changed_from_; }
  /// Test seam: the file holds no more than BYTES; handing on more fails as on a full disk.
  void limit_for_test(std::int64_t bytes) { room_ = bytes; }

 private:
  ByteFile() = default;
  int sync_for(bool writing);
  int read_stream(char* buf, std::size_t n, std::size_t& got);
  std::FILE* reading_stream(int& rc);
  int read_stream_at(std::int64_t at, char* buf, std::size_t n, std::size_t& got);
  void buffer_writes();
  int fill_window(std::size_t& came);
  bool in_window() const {
    return pos_ >= window_at_ && pos_ < window_at_ + static_cast<std::int64_t>(window_size_);
  }
  std::string_view window_part(char delim, bool& found);
  int append_until(char delim, LineKeeper& keeper, bool& found);
  void forget_window() { window_size_ = 0; }
  int drop_unwritten(int code);
  int hand_on();

  // The stream's buffer while the file is written; it outlives the stream.
  std::unique_ptr<char[]> write_buffer_;
  std::FILE* file_ = nullptr;
  std::string path_;
  Mode mode_ = Mode::kRead;
  std::int64_t pos_ = 0;
  std::int64_t size_ = 0;
  // Position of the C stream when the last operation was a read (1) or a
  // write (2); 0 when the stream must be positioned before the next one.
  int last_op_ = 0;
  std::int64_t stream_pos_ = 0;
  // The size known to be handed to the operating system: the file is cut
  // back to it after a failed write.
  std::int64_t flushed_ = 0;
  bool plain_ = true;
  // The stream a plain file being written is read through, and where it
  // stands (-1: not known). A file only read is read through file_.
  std::FILE* reader_ = nullptr;
  bool reader_failed_ = false;
  std::int64_t reader_pos_ = -1;
  // The window of a plain file: window_size_ bytes from window_at_, as read last.
  std::unique_ptr<char[]> window_;
  std::int64_t window_at_ = 0;
  std::size_t window_size_ = 0;
  std::uint64_t changes_ = 0;
  std::int64_t changed_from_ = std::numeric_limits<std::int64_t>::max();
  // The test seam's limit in bytes; -1 for none.
  std::int64_t room_ = -1;
  // A pipe or device: the bytes read so far, until there are too many.
  std::string kept_;
  bool kept_lost_ = false;
};
