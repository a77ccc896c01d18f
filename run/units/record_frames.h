// The two record framings of unformatted sequential files, the facts that
// their readers and writers share.
//
// Ostry framing (this build's own):
//   file:     FD | record | record | ...
//   record:   leading marker (1-4 bytes) | data (L bytes) | trailing marker (1-4 bytes)
//   marker of value X: first byte = 4*(X mod 64) + E, then E extra bytes holding
//     X div 64 least significant byte first (E = 0 for X < 64, 1 below 16384,
//     2 below 4194304, else 3). The leading marker holds X = L and is written
//     first byte first; the trailing marker holds X = T = L + size of the leading
//     marker and is written in reverse, so that its first byte comes last and a
//     reader going backwards meets it first.
// Kavenor framing (common Fortran run-times):
//   record:   length L (4 bytes, little-endian) | data | length L again; no file mark.
#pragma once

#include <cstdint>
#include <string>

enum class RecordFraming { kOstry, kKavenor };

/// The byte that opens every file in the Ostry framing.
inline constexpr unsigned char kOstryFileMark = 0xFD;
/// The largest value that an Ostry marker holds (2^30 - 1).
inline constexpr std::int64_t kOstryMaxMarker = (std::int64_t{1} << 30) - 1;
/// The longest record of the Ostry framing: its trailing value must fit a marker.
inline constexpr std::int64_t kOstryMaxRecord = kOstryMaxMarker - 4;
/// The size of a Kavenor length field.
inline constexpr int kKavenorLengthBytes = 4;
/// The longest record of the Kavenor framing (a positive 4-byte length).
inline constexpr std::int64_t kKavenorMaxRecord = 0x7FFFFFFF;

/// The number of extra bytes (0 to 3) of an Ostry marker of value x; -1 when x does not fit.
inline int ostry_extra_bytes(std::int64_t x) {
  if (x < 0 || x > kOstryMaxMarker) return -1;
  std::int64_t q = x >> 6;
  return q == 0 ? 0 : q < 0x100 ? 1 : q < 0x10000 ? 2 : 3;
}

/// Appends an Ostry marker of value x: first byte then extras, or reversed for a trailing one.
inline void put_ostry_marker(std::string& out, std::int64_t x, bool trailing) {
  int extra = ostry_extra_bytes(x);
  char bytes[4];
  bytes[0] = static_cast<char>(4 * (x & 63) + extra);
  for (int k = 1; k <= extra; ++k) bytes[k] = static_cast<char>((x >> (6 + 8 * (k - 1))) & 0xFF);
  if (trailing) {
    for (int k = extra; k >= 0; --k) out.push_back(bytes[k]);
  } else {
    out.append(bytes, static_cast<std::size_t>(extra) + 1);
  }
}

/// The value of an Ostry marker from its first byte and extra bytes (in the order of significance).
inline std::int64_t ostry_marker_value(unsigned char first, const unsigned char* extra, int count) {
  std::int64_t v = first & 0xFC;
  for (int k = 1; k <= count; ++k) v += std::int64_t{extra[k - 1]} << (8 * k);
  return v >> 2;
}

/// Appends a 4-byte little-endian integer.
inline void put_le32(std::string& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

/// Reads a 4-byte little-endian integer from four bytes.
inline std::uint32_t get_le32(const char* p) {
  std::uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= std::uint32_t{static_cast<unsigned char>(p[k])} << (8 * k);
  return v;
}
