// Reading a token stream back (the cell layout is drawn in
// scanner/token_stream_layout.h): MRNXT2 returns one item at a time,
// assembled and checked against the model's tables; below it MRNXPT decodes
// one token, MRNXTI an integer value and MRNXTC a text value. A stream that
// does not hold what the checkers produce is an internal error.
#pragma once

#include <array>
#include <span>
#include <string>

#include "scanner/token_stream_layout.h"

/// The most arguments an occurrence may have (a coefficient has at most seven).
inline constexpr int kMaxArguments = 7;

/// One item of a token stream as MRNXT2 assembles it.
struct StreamItem {
  std::string TKTP = "  ";                     ///< the item's type ("op", "rv", "ie", ...)
  int TKINT = 0;                               ///< the first token's integer value
  std::string OPTEXT = std::string(6, ' ');    ///< the operator text of an "op" item
  int QINDEX = 0;                              ///< ALL, VSUM, RSUM: index number (negative: star form)
  int QSET = 0;                                ///< the quantifier's set; the set after $POS
  int HASCND = 0;                              ///< ALL, VSUM, RSUM, BCE: BCOND comes next
  int NARG = 0;                                ///< arguments of an occurrence
  std::array<char, kMaxArguments> ARGKND{};    ///< 'i' index, 'e' element, '*' star-form index
  std::array<int, kMaxArguments> ARGNUM{};     ///< index or element number
  std::array<int, kMaxArguments> ARGOFF{};     ///< offset
  std::array<int, kMaxArguments> ARGSET{};     ///< an element's set (0 for an index)
  std::array<int, kMaxArguments> ARGNMP{};     ///< set mappings applied to each argument
  std::string TKCHA = std::string(kMaxTokenText, ' ');  ///< the first token's text
  int NCH = 0;                                 ///< its length (a multiple of 3; 1 for integers)
  int NMAP = 0;                                ///< set mappings met in all the arguments
};

/// The set tables MRNXT2 checks elements against (declared size, count, columns).
struct StreamSetTables {
  int MMNST = 0;
  int NUMST = 0;
  std::span<const std::string> STELST;  ///< 'f' when the element names are fixed
  std::span<const int> SETSIZ;
  std::span<const std::string> STNM;
};

/// TKINT = the integer of the token whose first cell CELL stands at POS; NCELLS 1 or 2.
void MRNXTI(int tkunit, int mmrec, std::span<const std::string> tk, int pos, int maxpos,
            const std::string& cell, int& tkint, int& ncells, std::string& errmes);
/// TKCHA, NCH = the text of the token whose first cell CELL stands at POS; NCELLS its cells.
void MRNXTC(int tkunit, int mmrec, std::span<const std::string> tk, int pos, int maxpos,
            const std::string& cell, std::string& tkcha, int& nch, int& ncells,
            std::string& errmes);
/// Decodes the token at POS; NEXT = the cell after it, OFFSET the offset folded into it.
void MRNXPT(int tkunit, int mmrec, std::span<const std::string> tk, int pos, int maxpos,
            int& next, std::string& tktp, int& tkint, std::string& optext, int& offset,
            std::string& tkcha, int& nch, std::string& errmes);
/// Reads the item at POS into ITEM (mappings into MAPNUM/MAPOFF, MMMAP of them named MAPNAM).
void MRNXT2(int tkunit, int mmrec, std::span<const std::string> tk, int pos, int maxpos,
            int& next, StreamItem& item, int mmmap, const std::string& mapnam,
            std::span<int> mapnum, std::span<int> mapoff, int mmcoe, std::span<const int> coenar,
            int mmvar, std::span<const int> varnar, const StreamSetTables& sets,
            std::string& errmes);
