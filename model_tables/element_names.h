// The element names of the sets whose elements are listed in the model:
// MQRFE puts them aside in the element store file, a temporary direct-access
// file of 12-character records (record k = name k of the element-name
// table), until MQTEM creates the element-name table, loads it from the
// file and deletes the file. A run that stops before MQTEM deletes the file
// at its end.
#pragma once

#include <string>

#include "modules/model_tables.h"

/// Suffix of the element store file.
inline constexpr const char* kElementStoreSuffix = ".el2";

/// Writes the listed names behind "BFE " on AXS_UNIT to a new element store file (unit out).
void MQRFE(int axs_unit, ModelTables& tables, int& el2_unit, std::string& ERRMES);
/// Creates the element-name table of NUMEL names from the element store file and deletes the file.
void MQTEM(int el2_unit, std::string& ERRMES);
