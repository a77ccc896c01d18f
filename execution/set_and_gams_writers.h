// The writers of WRITE statements where the thing written is a set, or where
// the file is a text file in GAMS form: the element names of one set (as a
// character array on a Header Array file, as text data, or as a GAMS SET
// declaration), every set with known elements on a Header Array file, and a
// real or integer coefficient as a GAMS PARAMETER (or, with no arguments,
// SCALAR) declaration holding its non-zero values. GAMS lines go through the
// message formatter to the given unit (0: the terminal).
#pragma once

#include <span>
#include <string>

#include "files/real_array_blocks.h"
#include "textfiles/heading_texts.h"

/// Width of the value field of a GAMS value line.
inline constexpr int kGamsValueWidth = 20;

/// VALUE as 0.dddddddddddd with a two-digit exponent (12 digits, rounded to nearest),
/// right-justified in 20 columns, such as "  0.150000000000E+01".
std::string gams_value_field(float value);

/// Writes the element names of set SETNO (sizes SSZ) to UNIT in file form FLFORM:
/// 'h' a character array under HEADER and LONGNAME, 't' text data, 'g' a GAMS declaration.
void MQWSE(char flform, int unit, int setno, const SetLabels& sets, std::span<const int> SSZ,
           const std::string& header, const std::string& longname, std::string& ERRMES);

/// Writes every set from 1 to LAST_SET (0: all NUMST sets) with known elements to the
/// Header Array file on UNIT, each under its element header (STELHD) or a number.
void MQWASE(char flform, int unit, int last_set, int NUMST, const SetLabels& sets,
            std::span<const int> SSZ, std::span<const std::string> STLB,
            std::span<const std::string> STELHD, std::string& ERRMES);

/// Writes set SETNO (sizes SSZ) as a GAMS set declaration to UNIT.
void MQWSEG(int unit, int setno, const SetLabels& sets, std::span<const int> SSZ,
            std::string& ERRMES);

/// Writes a coefficient as a GAMS declaration with its non-zero values.
///
/// DATTP 'r' takes the values from RVALS, 'i' from IVALS, both shaped by the
/// declared bounds D (first index fastest); argument k runs over set
/// SETS[k - 1], of size SSZ. With SETS_FIRST on, every argument set whose
/// letter in SET_WRITTEN (capacity MMNST2, which must equal the set tables'
/// capacity) is 'n' is declared first and marked 'w'. SET_LIST on puts the
/// argument sets in the header line. ECHO on prints the echo line of a real
/// array written.
void MQWRIG(int unit, char dattp, int ndim, const Sizes7& d, std::span<const float> rvals,
            std::span<const int> ivals, const std::string& cname, const Sizes7& sets,
            const SetLabels& tables, std::span<const int> SSZ, int echo, int sets_first,
            int MMNST2, std::span<std::string> set_written, int set_list,
            const std::string& longname, std::string& ERRMES);
