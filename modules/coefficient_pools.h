// The coefficient memory pools: the real and integer pools (module FXINC4),
// the further real pool UCMEM (module FXINC7) and the coefficient work store
// (module FXINC8). The adapters ask for a pool with '?' before every
// statement, which keeps a pool that is already large enough.
#pragma once

#include <string>
#include <vector>

#include "modules/zeroed_array.h"

struct CoefficientPools {
  ZeroedReals RCMEM;  ///< DRCMEM reals; position p is RCMEM[p - 1]
  std::vector<int> ICMEM;    ///< DICMEM integers
  int DRCMEM = 0;
  int DICMEM = 0;
  bool real_allocated = false;
  bool integer_allocated = false;
};

struct UpdatePool {
  ZeroedReals UCMEM;  ///< DUCMEM reals
  int DUCMEM = 0;
  bool allocated = false;
};

struct CoefficientWorkStore {
  ZeroedReals RCOW;  ///< DRCOW reals
  int DRCOW = 0;
  bool allocated = false;
};

/// The run's real and integer coefficient pools.
CoefficientPools& coefficient_pools();
/// The run's further real pool.
UpdatePool& update_pool();
/// The run's coefficient work store.
CoefficientWorkStore& coefficient_work_store();

/// Allocates the real pool RCMEM: action 'p', 'd' or '?', size.
void ALLRCM(const std::string& action, int size, std::string& ERRMES);
/// ALLRCM into the given CoefficientPools; the form above fills the run's own.
void ALLRCM(CoefficientPools& p, const std::string& action, int size, std::string& ERRMES);
/// Allocates the integer pool ICMEM: action 'p', 'd' or '?', size.
void ALLICM(const std::string& action, int size, std::string& ERRMES);
/// ALLICM into the given CoefficientPools; the form above fills the run's own.
void ALLICM(CoefficientPools& p, const std::string& action, int size, std::string& ERRMES);
/// Allocates the further real pool UCMEM: action 'p', 'd' or '?', size.
void ALLUCM(const std::string& action, int size, std::string& ERRMES);
/// ALLUCM into the given UpdatePool; the form above fills the run's own.
void ALLUCM(UpdatePool& p, const std::string& action, int size, std::string& ERRMES);
/// Allocates the coefficient work store RCOW: action 'p' or 'd', size.
void ALLCOW(const std::string& action, int size, std::string& ERRMES);
/// ALLCOW into the given CoefficientWorkStore; the form above fills the run's own.
void ALLCOW(CoefficientWorkStore& s, const std::string& action, int size, std::string& ERRMES);
