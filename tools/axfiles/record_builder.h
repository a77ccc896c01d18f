// Byte-level building blocks of the Auxiliary-file writer: a record is built
// field by field (4-byte little-endian integers and reals, blank-padded
// texts) and handed to a sink, which either frames it onto a file or keeps it
// in memory for inspection. The tool stands in for the model translator, so
// it shares none of this with the program's own readers on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace axfiles {

using Bytes = std::vector<unsigned char>;

/// Appends fields to one record in the order they are given.
class RecordBuilder {
 public:
  /// Appends a 4-byte two's-complement integer, least significant byte first.
  RecordBuilder& i32(std::int32_t value);
  /// Appends a 4-byte IEEE single-precision real, least significant byte first.
  RecordBuilder& f32(float value);
  /// Appends the text cut or blank-padded to exactly `width` bytes.
  RecordBuilder& text(std::string_view value, std::size_t width);
  /// Appends the text as it stands.
  RecordBuilder& text(std::string_view value);
  /// The bytes built so far.
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

/// Receives the records of one file in order.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  /// Takes one record.
  virtual void put(const Bytes& record) = 0;
};

/// Keeps every record in memory (for tests and for checking counts).
class RecordList : public RecordSink {
 public:
  void put(const Bytes& record) override { records.push_back(record); }
  std::vector<Bytes> records;
};

/// The text cut or blank-padded to exactly `width` characters.
std::string padded(std::string_view value, std::size_t width);

}  // namespace axfiles
