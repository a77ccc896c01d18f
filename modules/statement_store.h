// The statement store: the canonical text of every Command-file statement,
// with the first and last position of each. The reader fills it once; later
// steps find statements in it and mark them consumed (a negative start).
#pragma once

#include <string>
#include <vector>

/// The statement store (module VXCM). Positions are 1-based: character p of
/// the store is CMCH[p - 1], statement i starts at |CMST[i - 1]| and ends
/// at CMEN[i - 1], its ';'.
struct StatementStore {
  std::string CMCH;       ///< MMCMCH characters, the statements back to back
  std::vector<int> CMST;  ///< MMCM first positions, negated once consumed
  std::vector<int> CMEN;  ///< MMCM last positions
  int NCM = 0;            ///< statements stored
  int MMCM = 0;           ///< capacity in statements
  int MMCMCH = 0;         ///< capacity in characters
  bool allocated = false;
};

/// The run's statement store.
StatementStore& statement_store();

/// Allocates the statement store: action 'p' or 'd', its statements and characters.
void VXALCM(const std::string& action, int statements, int characters, std::string& ERRMES);
/// VXALCM into the given StatementStore; the form above fills the run's own.
void VXALCM(StatementStore& s, const std::string& action, int statements, int characters, std::string& ERRMES);
