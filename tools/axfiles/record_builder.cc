// Field encoders of the Auxiliary-file writer: explicit byte order by shifts,
// never by copying native structs, so the files are the same on any host.
#include "tools/axfiles/record_builder.h"

#include <bit>
#include <cstring>

namespace axfiles {

RecordBuilder& RecordBuilder::i32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) {
    bytes_.push_back(static_cast<unsigned char>((bits >> shift) & 0xFFu));
  }
  return *this;
}

RecordBuilder& RecordBuilder::f32(float value) {
  return i32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

RecordBuilder& RecordBuilder::text(std::string_view value, std::size_t width) {
  return text(padded(value, width));
}

RecordBuilder& RecordBuilder::text(std::string_view value) {
  bytes_.insert(bytes_.end(), value.begin(), value.end());
  return *this;
}

std::string padded(std::string_view value, std::size_t width) {
  std::string out(value.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace axfiles
