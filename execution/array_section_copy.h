// Moving a section of a coefficient between its full array (the block) and a
// packed work vector that holds exactly the section, first index fastest:
// MQTRSS for real arrays of up to 7 dimensions, MQTISS for integer arrays of
// at most 2. Per dimension the section position is turned into a block
// position through a chain of steps: a map step looks the index up in the
// subset map, an offset step adds an entry of the offset table.
//
// Every check runs before anything moves: the vector's capacity, the section
// against the block bounds, the section's shape, the action, the step list
// and every mapped position against its block bound. A failure leaves the
// vector and the block as they were.
#pragma once

#include <array>
#include <span>
#include <string>

#include "files/real_array_blocks.h"

/// The index maps of a section: per dimension a step count (c > 0: c map
/// steps, -c: c offset steps), the step list (capacity LIST_CAPACITY; the
/// entries of dimension 1 first), the subset map SSMP (size DSSMP) and the
/// offset table (size OFFSET_SIZE).
struct SectionMaps {
  std::span<const int> counts;
  int list_capacity = 0;
  std::span<const int> list;
  int DSSMP = 0;
  std::span<const int> SSMP;
  int offset_size = 0;
  std::span<const int> offsets;
};

/// ACT 't' copies the vector (capacity DSVECT, named VNAME) into the section of the block; 'f' the other way.
void MQTRSS(char act, int DSVECT, const std::string& vname, std::span<float> vector,
            const Sizes7& n, const Sizes7& bd, std::span<float> block, const Sizes7& bs,
            const SectionMaps& maps, std::string& ERRMES);
/// The integer twin of MQTRSS for at most 2 dimensions.
void MQTISS(char act, int DSVECT, const std::string& vname, std::span<int> vector,
            const std::array<int, 2>& n, const std::array<int, 2>& bd, std::span<int> block,
            const std::array<int, 2>& bs, const SectionMaps& maps, std::string& ERRMES);
