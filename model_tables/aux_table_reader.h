// Reading the Auxiliary Table file into the model tables, the coefficient
// table and the read lists (MQRXT1). Every header must hold exactly the
// entries that the head records of the Auxiliary Statement file predict.
#pragma once

#include <string>

#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"

/// Loads the Auxiliary Table file on UNIT; counts from the tables, CSRIG_LENGTH and NUMFL.
void MQRXT1(int unit, const std::string& tag, std::string& stamp, int csrig_length, int NUMFL,
            CoefficientTable& coefficients, ReadLists& reads, ModelTables& tables,
            std::string& ERRMES);
