// Little-endian items of unformatted records, written out by shifts so the
// bytes never depend on the machine's own order; runs of reals are copied
// whole where the machine's own order is already the file's.
#include "files/record_bytes.h"

#include <bit>
#include <cstring>

#include "run/units/record_frames.h"

// Writers append items to the end of a string, and RecordReader takes them off the front of a
// view, so items must be read in the order they were written. Single reals pass through the
// integer routines as bit patterns. The reader owns no bytes, so the record must outlive it; a
// refused take leaves its place and the caller's value unchanged.
static_assert(sizeof(float) == 4, "a real of the files is a 4-byte float");

void put_i32(std::string& record, std::int32_t value) {
  put_le32(record, static_cast<std::uint32_t>(value));
}

void put_f32(std::string& record, float value) {
  put_i32(record, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

void put_f32s(std::string& record, std::span<const float> values) {
  if constexpr (std::endian::native == std::endian::little) {
    record.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
  } else {
    for (float value : values) put_f32(record, value);
  }
}

void put_text(std::string& record, std::string_view text, int width) {
  if (width <= 0) return;
  const auto size = static_cast<std::size_t>(width);
  const std::string_view kept = text.substr(0, size);
  record.append(kept);
  // With width 5, "abc" gains two blanks; longer text was cut to 5 above, so this difference
  // cannot wrap below zero.
  record.append(size - kept.size(), ' ');
}

bool RecordReader::get_i32(std::int32_t& value) {
  if (rest_.size() < 4) return false;
  value = static_cast<std::int32_t>(get_le32(rest_.data()));
  rest_.remove_prefix(4);
  return true;
}

bool RecordReader::get_f32(float& value) {
  std::int32_t bits = 0;
  if (!get_i32(bits)) return false;
  value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
  return true;
}

bool RecordReader::get_f32s(std::span<float> values) {
  // Dividing avoids an overflowing product: with 10 bytes left, 10 / 4 = 2, so three reals are
  // refused.
  if (rest_.size() / 4 < values.size()) return false;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(values.data(), rest_.data(), values.size() * sizeof(float));
  } else {
    for (std::size_t k = 0; k < values.size(); ++k) {
      values[k] = std::bit_cast<float>(get_le32(rest_.data() + 4 * k));
    }
  }
  rest_.remove_prefix(4 * values.size());
  return true;
}

bool RecordReader::get_text(int width, std::string& text) {
  // Width zero succeeds with an empty text.
  if (width < 0 || rest_.size() < static_cast<std::size_t>(width)) return false;
  text.assign(rest_.substr(0, static_cast<std::size_t>(width)));
  rest_.remove_prefix(static_cast<std::size_t>(width));
  return true;
}

bool RecordReader::holds(std::int64_t count, std::int64_t size) const {
  // Such requests need no bytes, and returning here keeps zero out of the division below.
  if (count <= 0 || size <= 0) return true;
  return count <= static_cast<std::int64_t>(rest_.size()) / size;
}
