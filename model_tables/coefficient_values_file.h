// The All Coefficient Values file (first subinterval) and the Interval Work
// file (later subintervals) of a simulating run: MQWACV writes the set,
// subset and READ headers (first subinterval only) and, in a build whose
// coefficient memory pools hold every coefficient, the retained
// coefficients; or reads them back. The file is the run files' SLC unit.
#pragma once

#include <span>
#include <string>

#include "model_tables/coefficient_table.h"
#include "modules/coefficient_pools.h"
#include "modules/model_tables.h"
#include "modules/subset_map.h"

/// What MQWACV writes or reads: the tables, the READ records and the coefficients.
struct CoefficientValuesParts {
  const ModelTables& tables;
  const SubsetMap& map;
  int NSSMP = 0;
  const CoefficientTable& coefficients;
  std::span<const std::string> CSRTN;  ///< 'n' skips a coefficient
  ReadLists& reads;
  CoefficientPools& pools;
  bool pools_hold_all = false;  ///< the pools hold every coefficient (not in this build)
  int mmrlr = 0;                ///< record limit for real arrays
  int ECHO1 = 0;
};

/// ACTION 'w' writes, 'r' reads the file of SUBINTERVAL (1: All Coefficient Values); NCOEF = "NUCS".
void MQWACV(const std::string& caller, char action, int subinterval, int axt_unit, int& ncoef,
            CoefficientValuesParts& parts, std::string& ERRMES);
