// Small services between tokens: expect a keyword, find a set by its name,
// tell a coefficient from a variable, and look ahead for a quantifier.
// Names and keywords are compared without regard to letter case.
#pragma once

#include <span>
#include <string>

#include "modules/statement_store.h"
#include "run/text/name_index.h"

/// MISMATCH = 0 when the token (TOKTXT cut to its length, TOKTYP) is the keyword WORD; else reports.
void MRSXW(const std::string& toktxt, char toktyp, int lineno, int pos, const std::string& word,
           int iunit, int& mismatch, int icm, const StatementStore& store, bool extras,
           std::string& errmes);
/// SETNUM = the number of the set NAME (0 and a report when none); with STORE also ARR(INDEX).
/// The name is found through SETINDEX, the index of SETNAM, when one is given.
void MRSMST(const std::string& name, int pos, int mmnst, int numst,
            std::span<const std::string> setnam, NameIndex* setindex, int store_flag, int mmarr, int index,
            std::span<int> arr, int lineno, int iunit, int& setnum, int icm,
            const StatementStore& store, bool extras, std::string& errmes);
/// Is NAME a coefficient (KIND 'c') or a variable ('v')? NUMBER its position, 0 for neither.
void MRSMCV(const std::string& name, int& found, char& kind, int& number, int mmncoe, int numcoe,
            std::span<const std::string> coenam, int mmnvar, int numvar,
            std::span<const std::string> varnam, std::string& errmes);
/// ISQUAN = 1 when the next NMCHRQ tokens (1 to 3) begin a quantifier "(ALL,"; they stay read.
void MRSIQ(int nmchrq, int& errflg, int& isquan, int icm, const StatementStore& store, int cmend,
           bool extras, std::string& errmes);
