// The element-name table (module FXINC3): the 12-character names of all set
// elements, each set's names contiguous from its ELAD entry.
#pragma once

#include <string>
#include <vector>

/// Length of an element name.
inline constexpr int kElementNameLength = 12;

struct ElementTable {
  std::vector<std::string> STEL;  ///< MMEL names; name i is STEL[i - 1]
  int MMEL = 0;                   ///< capacity
  bool allocated = false;
};

/// The run's element-name table.
ElementTable& element_table();

/// Allocates the element-name table: action 'p' or 'd', size.
void ALLEL(const std::string& action, int size, std::string& ERRMES);
/// ALLEL into the given ElementTable; the form above fills the run's own.
void ALLEL(ElementTable& t, const std::string& action, int size, std::string& ERRMES);
