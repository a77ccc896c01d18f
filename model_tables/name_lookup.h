// Case-blind lookup of element names in a block of the element-name table.
// The set operations, the duplicate test and the maps by names all ask
// "where does this name first occur?"; an index answers in constant time
// with the same first match as a search from the block's start would give.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

/// The comparison key of an element name: small letters, trailing blanks dropped.
std::string name_key(std::string_view name);

class ElementNameIndex {
 public:
  /// Indexes COUNT names of NAMES from position FIRST (1-based); the first of equal names counts.
  ElementNameIndex(std::span<const std::string> names, int first, int count);
  /// Position of NAME within the block (1 .. COUNT); 0 when absent.
  int find(std::string_view name) const;

 private:
  std::unordered_map<std::string, int> first_;
};
