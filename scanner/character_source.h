// The scanner's character source: one stored Command-file statement read
// character by character from the scanner state's position, and the one save
// slot that a look-ahead brackets its tokens with (save, tokens, restore).
#pragma once

#include <string>

#include "modules/statement_store.h"

/// CH = the character after RDCPOS (up to CMEND), else a blank with EOS = 1.
void MRSGNC(int mfunit, int& eos, int& eol, char& ch, const StatementStore& store, int cmend,
            bool extras, std::string& errmes);
/// Saves the scanner position in the one save slot.
void MRSSRP();
/// Puts the saved position back; fails with "E-values not stored" when nothing is saved.
void MRSRRP(std::string& errmes);
