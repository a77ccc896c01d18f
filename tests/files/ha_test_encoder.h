// A small encoder of Header Array records for the tests, written from the
// record layouts alone and sharing no code with the program's writers: the
// readers are fed its bytes and the writers compared against them, so a
// misreading of the format shared by writer and reader cannot hide.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace hatest {

inline std::string i4(std::int32_t v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  std::string s(4, '\0');
  s[0] = static_cast<char>(u & 0xFF);
  s[1] = static_cast<char>((u >> 8) & 0xFF);
  s[2] = static_cast<char>((u >> 16) & 0xFF);
  s[3] = static_cast<char>((u >> 24) & 0xFF);
  return s;
}

inline std::string r4(float v) {
  std::int32_t u;
  std::memcpy(&u, &v, 4);
  return i4(u);
}

inline std::string chars(const std::string& text, std::size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

inline const std::string kBlank4 = "    ";

// Header record: the four characters alone.
inline std::string header(const std::string& h) { return h; }

// Array descriptor: blanks, type, FULL, long name (70), ndim, sizes.
inline std::string descriptor(const std::string& type, const std::string& name,
                              const std::vector<int>& sizes,
                              const std::string& storage = "FULL") {
  std::string s = kBlank4 + type + storage + chars(name, 70) +
                  i4(static_cast<int>(sizes.size()));
  for (int d : sizes) s += i4(d);
  return s;
}

// Character data record: blanks, to come, all strings, here, the strings.
inline std::string strings(int to_come, int total,
                           const std::vector<std::string>& here) {
  std::string s = kBlank4 + i4(to_come) + i4(total) +
                  i4(static_cast<int>(here.size()));
  for (const auto& t : here) s += t;
  return s;
}

// Matrix data record with its values already encoded.
inline std::string matrix(int to_come, int rows, int cols, int i0, int i1,
                          int j0, int j1, const std::string& values) {
  return kBlank4 + i4(to_come) + i4(rows) + i4(cols) + i4(i0) + i4(i1) +
         i4(j0) + i4(j1) + values;
}

inline std::string ints(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += i4(x);
  return s;
}

inline std::string reals(const std::vector<float>& v) {
  std::string s;
  for (float x : v) s += r4(x);
  return s;
}

}  // namespace hatest
