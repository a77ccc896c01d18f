// Writing a real array of up to seven dimensions as one Header Array: type
// RE with the set and element labelling of its dimensions, or RL without.
// The array in memory is seven-dimensional (declared D, first index
// fastest); the part written is the section from S with sizes N.
#pragma once

#include <span>
#include <string>

#include "files/real_array_blocks.h"

/// Writes the section as an RE array (LABELLED nonzero) or RL array under HEADER, with its echo line.
///
/// The labelling of an RE array: the first ACDIM entries of the per-dimension
/// lists (declared length LISTLEN) give each labelled dimension its set name,
/// status letter ('k', 'e' or 'u'), element number and the position ELAD of
/// its first (or single) element in the element-name table STEL (declared
/// size STELSZ).
void PUT7RE(int unit, const std::string& header, std::span<const float> array, const Sizes7& d,
            const Sizes7& s, const Sizes7& n, int labelled, int trailing_ones, int acdim,
            const std::string& coef_name, int elnames, int listlen,
            std::span<const std::string> set_names, std::span<const std::string> status,
            std::span<const int> elnums, std::span<const int> elad, int stelsz,
            std::span<const std::string> stel, const std::string& longname, int mmrecl, int echo,
            std::string& errmes);
/// The labelling of an RE array as PUT7RE takes it (see PUT7RE for each item).
struct PutLabelling {
  int trailing_ones = 0;
  int acdim = 0;
  std::string coef_name;
  int elnames = 0;
  int listlen = 0;
  std::span<const std::string> set_names;
  std::span<const std::string> status;
  std::span<const int> elnums;
  std::span<const int> elad;
  int stelsz = 0;
  std::span<const std::string> stel;
};

/// PUT7RE over named parts: the SECTION of ARRAY and, when LABELLED is nonzero, its LABELLING.
void PUT7RE(int unit, const std::string& header, std::span<const float> array,
            const ArraySection& section, int labelled, const PutLabelling& labelling,
            const std::string& longname, int mmrecl, int echo, std::string& errmes);
/// Writes the section as an RL array (PUT7RE without labelling).
void PUT7R(int unit, const std::string& header, std::span<const float> array, const Sizes7& d,
           const Sizes7& s, const Sizes7& n, const std::string& longname, int mmrecl, int echo,
           std::string& errmes);
