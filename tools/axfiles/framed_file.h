// Unformatted sequential files in this build's framing, written byte by
// byte: the file starts with the byte 0xFD, and each record stands between a
// leading marker (its length) and a trailing marker (its length plus the
// leading marker's size), both of 1 to 4 bytes:
//
//   marker value X:  X < 64   -> one byte 4*X
//                    else     -> first byte 4*(X mod 64) + n, then the n
//                                low-order bytes of X div 64 (n = 1..3)
//   leading marker:  X = L, bytes in that order
//   trailing marker: X = L + size of leading marker, bytes in reverse order
#pragma once

#include <filesystem>
#include <fstream>

#include "tools/axfiles/record_builder.h"

namespace axfiles {

/// Largest record the framing can carry.
inline constexpr std::size_t kMaxRecordLength = (std::size_t{1} << 30) - 5;

/// The leading marker of a record of `length` bytes.
Bytes leading_marker(std::size_t length);
/// The trailing marker of a record of `length` bytes.
Bytes trailing_marker(std::size_t length);

/// Writes records in this build's framing to a new file; throws
/// std::runtime_error when the file cannot be written.
class FramedFile : public RecordSink {
 public:
  /// Creates (or replaces) the file and writes its leading 0xFD byte.
  explicit FramedFile(const std::filesystem::path& path);
  /// Frames and writes one record.
  void put(const Bytes& record) override;
  /// Flushes and closes the file, throwing when a write failed.
  void close();

 private:
  void write(const Bytes& bytes);
  std::filesystem::path path_;
  std::ofstream out_;
};

}  // namespace axfiles
