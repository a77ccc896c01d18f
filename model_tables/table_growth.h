// Growing one of the stores that fill up while the model's statements run
// (the element-name table, the real and integer coefficient pools and the
// subset map) to a larger size, keeping what it held.
#pragma once

#include <string>

/// The size a store of CURRENT elements grows to when REQUIRED are needed (64-bit, capped).
int grown_capacity(int required, int current);
/// Grows the store NAME ("MMEL", "DRCMEM", "DICMEM", "DSSMP") of CURRENT elements to hold REQUIRED.
void MQINCP(int required, int current, const std::string& name, std::string& ERRMES);
