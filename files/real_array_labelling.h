// Reading the set and element labelling of an RE array: the set/element
// record and the element-name blocks after it. A caller reads the record
// first (mode 'T', which also counts the element names), makes room for
// that many names and then reads the blocks (mode 'B'); or passes over
// both ('t' then 'b'). Either pair leaves the file at the array's data.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "files/real_array_blocks.h"

/// The labelling of an RE array as the readers hold it. The per-dimension
/// lists have DDSET entries; entry i - 1 belongs to labelled dimension i.
struct HaLabelling {
  /// Lists of DDSET entries, blank names and letters, zero numbers.
  explicit HaLabelling(int ddset = 7);

  int DDSET;
  int stored_sets = 0;    ///< element-name blocks that follow the set/element record
  int trailing_ones = 0;  ///< 1: every dimension after the labelled ones has size 1
  int ACDIM = 0;          ///< labelled dimensions
  std::string coef_name;  ///< 12 characters
  int elnames = 0;        ///< 1: element names are stored
  int single_count = 0;   ///< 'e' dimensions
  std::vector<std::string> single_names;  ///< the elements of the 'e' dimensions (12 each)
  std::vector<std::string> set_names;     ///< 12 characters each
  std::vector<int> dim_map;               ///< a repeated 'k' set maps to its first dimension
  std::vector<std::string> status;        ///< 'k', 'e' or 'u' (texts of 1)
  std::vector<int> elnums;                ///< single element's position in its set, 0 whole set
  std::vector<int> starts;                ///< position of the dimension's first name in the list
  int blocks_read = 0;                    ///< element-name blocks read
  std::vector<int> block_sizes;           ///< names held by each block read, in block order
  int element_total = 0;                  ///< entries of the element list that the labelling fills
};

/// Reads or passes over the labelling by HMTORD ('t', 'b', 'T' or 'B'); SIZES are the descriptor's.
void RDHSE(int unit, const Sizes7& sizes, char hmtord, HaLabelling& lab, int mmel,
           const std::string& mmel_name, std::span<std::string> element_list,
           std::string& errmes);
/// Reads the set/element record ('T', FLAG nonzero) or just its block count ('t').
void RDHSET(int unit, const Sizes7& sizes, int flag, HaLabelling& lab, std::string& errmes);
/// Reads the element-name blocks into ELEMENT_LIST ('B', FLAG nonzero) or passes over them ('b').
void RDHSEB(int unit, const Sizes7& sizes, int flag, HaLabelling& lab, int mmel,
            const std::string& mmel_name, std::span<std::string> element_list,
            std::string& errmes);
/// RDHSET, then RDHSEB, with the same FLAG.
void RDHASE(int unit, const Sizes7& sizes, int flag, HaLabelling& lab, int mmel,
            const std::string& mmel_name, std::span<std::string> element_list,
            std::string& errmes);
