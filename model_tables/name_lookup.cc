/*
 * Reduces stored and sought names to the same key, then maps each key to its first position in the
 * block.
 */
#include "model_tables/name_lookup.h"

#include "run/text/text_primitives.h"

std::string name_key(std::string_view name) { return lower_case(trim_right(name)); }

ElementNameIndex::ElementNameIndex(std::span<const std::string> names, int first, int count) {
  first_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  // An existing key is left alone, so the earliest duplicate wins; FIRST=5 makes i=1 read
  // names[4].
  for (int i = 1; i <= count; ++i) first_.try_emplace(name_key(names[first + i - 2]), i);
}

int ElementNameIndex::find(std::string_view name) const {
  const auto found = first_.find(name_key(name));
  return found == first_.end() ? 0 : found->second;
}
