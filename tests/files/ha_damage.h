// Damage for the damaged-file tests of the Header Array readers: one record
// of a sound file has a 4-byte field set to an odd value, or is cut short,
// dropped or repeated.
#pragma once

#include <cstddef>
#include <random>
#include <span>

#include "ha_test_encoder.h"
#include "ha_test_files.h"

namespace hatest {

// Gives RECORDS one kind of damage chosen by GEN; a field takes one of ODD.
inline void damage_records(Records& records, std::mt19937& gen, std::span<const int> odd) {
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen);
  };
  const std::size_t r = pick(records.size());
  std::string& record = records[r];
  switch (pick(5)) {
    case 0:
    case 1:
      if (record.size() >= 8) {
        const std::size_t at = 4 * pick(record.size() / 4);
        record.replace(at, 4, i4(odd[pick(odd.size())]));
      }
      break;
    case 2:
      record.resize(pick(record.size() + 1));
      break;
    case 3:
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(r));
      break;
    default:
      records.insert(records.begin() + static_cast<std::ptrdiff_t>(r), record);
  }
}

}  // namespace hatest
