// Items of one unformatted record as bytes: 4-byte integers and reals, least
// significant byte first, and fixed-width character fields. Writers append to
// a record; a reader consumes from the front of a record and answers false
// when the record ends before the item, as the run-time does for a read past
// the end of a record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// Appends a 4-byte integer, least significant byte first.
void put_i32(std::string& record, std::int32_t value);
/// Appends a 4-byte IEEE real, least significant byte first.
void put_f32(std::string& record, float value);
/// Appends 4-byte IEEE reals, each least significant byte first.
void put_f32s(std::string& record, std::span<const float> values);
/// Appends a character field of exactly `width` bytes, cut or blank-padded.
void put_text(std::string& record, std::string_view text, int width);

class RecordReader {
 public:
  explicit RecordReader(std::string_view record) : rest_(record) {}

  /// Takes a 4-byte integer; false when fewer than 4 bytes are left.
  bool get_i32(std::int32_t& value);
  /// Takes a 4-byte real; false when fewer than 4 bytes are left.
  bool get_f32(float& value);
  /// Takes as many 4-byte reals as VALUES holds; false (taking none) when fewer are left.
  bool get_f32s(std::span<float> values);
  /// Takes `width` bytes as a text; false when fewer are left.
  bool get_text(int width, std::string& text);
  /// True when at least `count` items of `size` bytes each are left.
  bool holds(std::int64_t count, std::int64_t size) const;
  /// Bytes not yet taken.
  std::size_t left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};
