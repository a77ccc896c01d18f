// What the set builder keeps with the set table from one build to the next:
// the later sets that have a place in the element-name table.
#pragma once

#include <cstddef>
#include <vector>

/// The sets after the set last placed by the set builder that had a place then, kept from one
/// build to the next (ModelTables' set_places): sets are built in increasing number, so that
/// a build looks only at the later sets with a place, not at every later set.
struct SetPlaces {
  const int* column = nullptr;  // the ELAD column they were taken from
  int count = 0;                // the number of sets then
  int built = 0;                // the set last placed
  int names = 0;                // the names placed (NUMEL) once it was
  std::vector<int> later;       // from `next` on: the later sets with a place, increasing
  std::size_t next = 0;
  long long looked_at = 0;      // ELAD entries looked at by every build so far
};
