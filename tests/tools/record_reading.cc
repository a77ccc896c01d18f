// Test-side decoder of 1C and 2I arrays (see record_reading.h).
#include "tools/record_reading.h"

#include <gtest/gtest.h>

namespace axtest {

// Builds the value from the highest byte down in unsigned arithmetic, so the bytes 92 FF FF FF
// become -110 on the final cast. An offset past the end throws.
std::int32_t int_at(const axfiles::Bytes& record, std::size_t offset) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = (value << 8) | record.at(offset + k);
  return static_cast<std::int32_t>(value);
}

// Does no bounds check: offset + width must not exceed the record's size.
std::string text_at(const axfiles::Bytes& record, std::size_t offset, std::size_t width) {
  return std::string(record.begin() + offset, record.begin() + offset + width);
}

std::string as_string(const axfiles::Bytes& record) {
  return std::string(record.begin(), record.end());
}

std::map<std::string, Array> decode_arrays(const std::vector<axfiles::Bytes>& records) {
  std::map<std::string, Array> arrays;
  std::size_t at = 0;
  // An array takes at least three records: header, descriptor and one data record.
  while (at + 2 < records.size()) {
    const std::string header = as_string(records[at++]);
    const axfiles::Bytes& descriptor = records[at++];
    Array array;
    array.type = text_at(descriptor, 4, 2);
    EXPECT_EQ(text_at(descriptor, 6, 4), "FULL") << header;
    for (int d = 0; d < int_at(descriptor, 80); ++d)
      array.sizes.push_back(int_at(descriptor, 84 + 4 * d));
    std::int32_t to_come = 0;
    // Follows the chain until a record's count is 1. A chain that runs past the list throws from
    // at().
    do {
      const axfiles::Bytes& record = records.at(at++);
      EXPECT_EQ(text_at(record, 0, 4), "    ") << header;
      const std::int32_t count = int_at(record, 4);
      // Zero marks the first record, which has no earlier count to compare with.
      if (to_come != 0) {
        EXPECT_EQ(count, to_come - 1) << header;
      }
      to_come = count;
      if (array.type == "1C") {
        const int length = array.sizes.at(1);
        for (int k = 0; k < int_at(record, 12); ++k)
          array.strings.push_back(text_at(record, 16 + k * length, length));
      } else {
        // Both ranges are inclusive: rows 1 to 100 and columns 1 to 79 give 7900 values.
        const int values = (int_at(record, 20) - int_at(record, 16) + 1) *
                           (int_at(record, 28) - int_at(record, 24) + 1);
        for (int k = 0; k < values && array.sizes[0] > 0; ++k)
          array.integers.push_back(int_at(record, 32 + 4 * k));
      }
    } while (to_come > 1);
    // A repeated header replaces the earlier array.
    arrays[header] = array;
  }
  return arrays;
}

}  // namespace axtest
