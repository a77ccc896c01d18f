// Expected records of the '3t' group of an xwrite or xdisplay statement,
// encoded field by field (little-endian, blank-padded texts) apart from the
// writer, for the tests that pin the group byte for byte.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

/// Little-endian fields of an expected record, after the record's four blanks.
struct Bytes {
  std::string s = "    ";
  Bytes& i(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) s += static_cast<char>((u >> (8 * k)) & 0xFFu);
    return *this;
  }
  Bytes& t(const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    s += field;
    return *this;
  }
  Bytes& ints(std::initializer_list<std::int32_t> values) {
    for (std::int32_t v : values) i(v);
    return *this;
  }
};

/// The type record of group G of type TYPE.
inline std::string type_record(const std::string& type, int g) {
  return Bytes{}.t(type, 2).i(g).s;
}

/// The main record's common part up to the long-name length.
inline Bytes main_start(char access, int item, std::initializer_list<std::int32_t> sets, int file,
                        int new_file, char kind, const std::string& header, int name_length) {
  Bytes b;
  b.t(std::string(1, access), 1).i(item).i(static_cast<std::int32_t>(sets.size())).ints(sets);
  b.i(file).i(new_file).t(std::string(1, kind), 1).t(header, 4).t(header, 4).i(name_length);
  return b;
}

/// The rest of the main record of a coefficient of type TYPE at memory position POSITION.
inline std::string coefficient_part(Bytes b, const std::string& name,
                                    const std::string& orientation, const std::string& label = "",
                                    char type = 'r', int position = 1) {
  b.t(std::string(1, type), 1).i(0).i(position).t(name, 12).i(0).t("y", 1).t(orientation, 3);
  return b.t(" ", 1).i(0).t(" ", 1).i(0).t(label, 80).s;
}

/// The rest of the main record of a set (KIND 's') or of all sets ('S').
inline std::string set_part(Bytes b, char kind, const std::string& name) {
  b.t(std::string(1, kind), 1).i(0).i(0).t(name, 12).i(0).t("y", 1).t("???", 3).t(" ", 1);
  return b.i(0).t("n", 1).i(0).t("", 80).s;
}

/// The long-name record.
inline std::string long_name(const std::string& text) { return Bytes{}.t(text, text.size()).s; }
