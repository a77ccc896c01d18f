// The subset map (module FXINC6): for each subset the positions of its
// elements in the big set, the maps of all subsets one after the other.
#pragma once

#include <string>
#include <vector>

struct SubsetMap {
  std::vector<int> SSMP;  ///< DSSMP positions; entry i is SSMP[i - 1]
  int DSSMP = 0;          ///< capacity
  bool allocated = false;
};

/// The run's subset map.
SubsetMap& subset_map();

/// Allocates the subset map: action 'p' or 'd', size.
void ALLSSM(const std::string& action, int size, std::string& ERRMES);
/// ALLSSM into the given SubsetMap; the form above fills the run's own.
void ALLSSM(SubsetMap& m, const std::string& action, int size, std::string& ERRMES);
