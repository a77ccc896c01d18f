// Record framing of the files this tool writes (see framed_file.h for the
// byte layout of the markers).
#include "tools/axfiles/framed_file.h"

#include <stdexcept>

namespace axfiles {
namespace {

// The marker bytes of value X in writing order of a leading marker.
Bytes marker_bytes(std::size_t value) {
  if (value < 64) return {static_cast<unsigned char>(4 * value)};
  Bytes extra;
  for (std::size_t rest = value / 64; rest != 0; rest >>= 8) {
    extra.push_back(static_cast<unsigned char>(rest & 0xFFu));
  }
  Bytes out{static_cast<unsigned char>(4 * (value % 64) + extra.size())};
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

}  // namespace

Bytes leading_marker(std::size_t length) { return marker_bytes(length); }

Bytes trailing_marker(std::size_t length) {
  Bytes out = marker_bytes(length + leading_marker(length).size());
  return Bytes(out.rbegin(), out.rend());
}

FramedFile::FramedFile(const std::filesystem::path& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot create " + path.string());
  write(Bytes{0xFD});
}

void FramedFile::put(const Bytes& record) {
  if (record.size() > kMaxRecordLength) {
    throw std::runtime_error("record too long for " + path_.string());
  }
  write(leading_marker(record.size()));
  write(record);
  write(trailing_marker(record.size()));
}

void FramedFile::close() {
  out_.close();
  if (out_.fail()) throw std::runtime_error("cannot write " + path_.string());
}

void FramedFile::write(const Bytes& bytes) {
  out_.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!out_) throw std::runtime_error("cannot write " + path_.string());
}

}  // namespace axfiles
