// The data blocks of real arrays of up to seven dimensions (types RE and RL):
// a dimension record, then blocks of a range record and a value record each,
// cut so that a value record holds at most the record limit less 4 values.
// The same blocks go to a direct-access work file as one record a block,
// from a record number that the caller chooses (limit less 20 values, no
// leading text). Arrays in memory are seven-dimensional, first index
// fastest; a section of them is named by its starts and sizes.
//
//   sequential                               direct access (record r on)
//   | lead | NREC | 7 | N1 .. N7 |             | NREC | 7 | N1 .. N7 |
//   | lead | to come | 7 x (first, last) |     | to come | 7 x (first, last) | values |
//   | lead | to come | values |                ...
//   ...                                       NREC = 1 + blocks
//   NREC = 1 + 2 x blocks
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

/// Seven sizes, starts or declared dimensions, dimension 1 first.
using Sizes7 = std::array<int, 7>;

/// A section of a seven-dimensional real array: the declared sizes of the
/// whole array, the section's first position and its sizes, per dimension.
struct ArraySection {
  Sizes7 declared;
  Sizes7 start;
  Sizes7 sizes;
};

/// A vector of reals used from a position on: its storage, its declared
/// capacity, the name that capacity is reported under, and the first
/// position used (1-based).
struct RealVector {
  std::span<float> values;
  int capacity = 0;
  std::string capacity_name;
  int start = 1;
};

/// A list of element names with its declared capacity and the name that
/// capacity is reported under.
struct ElementNames {
  std::span<std::string> names;
  int capacity = 0;
  std::string capacity_name;
  /// Room of the caller's own that a reader may grow to the names an array's labels hold,
  /// when they are more than CAPACITY (none: the capacity is a limit).
  std::vector<std::string>* room = nullptr;
};

/// Checks WR7RM's arguments (access, record limit, section inside ARRAY) without writing; NAME traces.
void check_real_section(const std::string& access, const Sizes7& d, std::span<const float> array,
                        const Sizes7& s, const Sizes7& n, int mmrecl, const std::string& name,
                        std::string& errmes);
/// Writes the N-sized section of ARRAY (declared D) at S as real data blocks, ACCESS "seq" or "dir".
void WR7RM(int unit, const std::string& access, const std::string& lead, int recno,
           const Sizes7& d, std::span<const float> array, const Sizes7& s, const Sizes7& n,
           int mmrecl, std::string& errmes);
/// Reads real data blocks into the section of TARGET (declared MD) from S; N receives the sizes found.
void RD7RM(int unit, const std::string& access, const std::string& lead, int recno,
           const Sizes7& md, std::span<float> target, const Sizes7& s, Sizes7& n,
           std::string& errmes);
/// Reads sequential real data blocks into VECTOR (capacity CAPACITY) from position START; N out.
void RD7RB1(int unit, const std::string& lead, int capacity, std::span<float> vector, int start,
            Sizes7& n, std::string& errmes);
/// RD7RM and RD7RB1 for the array at HEADER, which names it when its blocks are damaged.
void RD7RM(int unit, const std::string& header, const std::string& access,
           const std::string& lead, int recno, const Sizes7& md, std::span<float> target,
           const Sizes7& s, Sizes7& n, std::string& errmes);
void RD7RB1(int unit, const std::string& header, const std::string& lead, int capacity,
            std::span<float> vector, int start, Sizes7& n, std::string& errmes);
