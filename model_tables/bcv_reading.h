// Reading the set and subset tables and the element names from an existing
// Base Coefficient Values (BCV) file, a Header Array file left by an earlier
// simulating run. The main program calls, in this order: MQNTB1 (are the
// counts compatible?), MQRTB1 (set and subset tables), MQSZUB (sizes become
// size bounds) and MQRTB2 (element names, through RDSTE2). Every value read
// that later indexes a table is checked first: a bad one is an internal
// error, never a write outside a table.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/subset_map.h"

/// The numbers of sets, subsets and map entries on the BCV file; fewer sets or subsets than the model's refuses it.
void MQNTB1(int unit, int NUMST, int NUMSS, int& NUMSTF, int& NUMSSF, int& NSSMPF,
            std::string& ERRMES);
/// Reads the set and subset tables (size bounds into ELAD) and the map of NSSMP entries; NUMELF out.
void MQRTB1(int unit, ModelTables& tables, int NUMSTF, SubsetMap& map, int NSSMP, int ECHO1,
            int& NUMELF, std::string& ERRMES);
/// Action 'e': every set's size bound becomes its size; 'o': only the sets beyond NUMST; NUMST = NUMSTF.
void MQSZUB(char action, ModelTables& tables, int NUMSTF, std::span<const int> SZUBF,
            std::string& ERRMES);
/// Reads the element names of the sets with status 'k' into consecutive blocks of STEL.
void MQRTB2(int unit, ModelTables& tables, ElementTable& elements, int ECHO1, std::string& ERRMES);
/// Mode 'a' (all sets): gives places and reads the names; FOUND 0 when "ELST" or a set's names are absent.
void RDSTE2(int unit, ModelTables& tables, char WHICH, int& found, ElementTable& elements,
            std::string& ERRMES);
