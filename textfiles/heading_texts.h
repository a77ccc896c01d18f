// The texts that headings are made of: the argument text of a coefficient
// such as (COM,REG) or (%1,%2,"food"), the bracketed position text of
// prompts and submatrix headings such as (1, 1-2, 1), a text placed in a
// field of fixed width, and the comment line that heads each matrix of an
// array written to a text data file. The text writers and the displays
// share them.
#pragma once

#include <span>
#include <string>

#include "files/real_array_blocks.h"

/// The set tables as the text writers and displays read them (all 1-based).
///
/// Element e of set s is elnam[e + eloff[s] - 1]; a set whose status letter
/// is 'k' has its element names known.
struct SetLabels {
  int mmset = 0;                        ///< capacity of the set tables
  std::span<const std::string> setnam;  ///< 12-character set names
  std::span<const std::string> setsta;  ///< one status letter per set
  std::span<const int> eloff;           ///< per set the index of its first element name
  int mmel = 0;                         ///< capacity of the element-name table
  std::span<const std::string> elnam;   ///< 12-character element names
};

/// The argument text of NDIM dimensions, separated by SEP, into SECH (its length the room).
///
/// Per dimension d: position 0 shows the name of set SETS[d], a negative
/// position a placeholder %1, %2, ..., a position k >= 1 element k in double
/// quotes when the set's names are known, else the number k. A text longer than the room is
/// cut to it between whole letters; SECHLN is then the length kept.
void VXSES2(int ndim, char sep, const Sizes7& sets, const Sizes7& positions,
            const SetLabels& tables, std::string& sech, int& sechln, std::string& errmes);
/// VXSES2 with the separator ','.
void VXSESZ(int ndim, const Sizes7& sets, const Sizes7& positions, const SetLabels& tables,
            std::string& sech, int& sechln, std::string& errmes);
/// Places TEXT in FIELD (its length the width): 'c' centred, 'l' left, 'r' right; ".." marks a
/// cut, made between whole letters and padded with blanks to the width.
void VXPTCS(char posch, const std::string& text, std::string& field, std::string& errmes);
/// The position text of ACDIM dimensions, such as (1, 1-2, %1), into TEXT (LENGTH used).
void VXCPSZ(int acdim, const Sizes7& starts, const Sizes7& counts, std::string& text,
            int& length, std::string& errmes);
/// Writes the heading line(s) of one matrix to IUNIT (0: the terminal).
///
/// LABEL_POSITIONS of the two matrix dimensions FLDIM[0] and FLDIM[1] are
/// set to -1; LABELS 0 shows positions as numbers, else set and element names.
void TXSMHD(int iunit, int ndim, int labels, const std::string& cname, char argsep,
            const Sizes7& label_sets, Sizes7& label_positions, const Sizes7& fldim,
            const Sizes7& flsz, const SetLabels& tables, std::string& errmes);

/// True when set S lies in 1..MMSET of TABLES; else "E-Bad SETNO" with the box and the trace of ROUTINE.
bool set_number_checked(const std::string& routine, int s, const SetLabels& tables,
                        std::string& errmes);
/// The element name of position P of set S, after checking S and the element index;
/// on failure "E-Bad SETNO" or "E-Bad element index" with the box and the trace of ROUTINE.
bool element_name_checked(const std::string& routine, int s, int p, const SetLabels& tables,
                          std::string& name, std::string& errmes);
/// True when set S (already checked) has its element names known (status 'k').
bool names_known(int s, const SetLabels& tables);
