// Records of hand-made extra statement files for the tests of the groups'
// execution, written field by field as the subset writer lays them out.
#pragma once

#include <string>

#include "files/record_bytes.h"

/// The lead record of a subset group: tag, subset, small-set type, small set, kind.
inline std::string subset_lead(int subset, char set_type, int small_set, char kind) {
  std::string r = "    ";
  put_i32(r, subset);
  put_text(r, std::string(1, set_type), 1);
  put_i32(r, small_set);
  put_text(r, std::string(1, kind), 1);
  return r;
}
